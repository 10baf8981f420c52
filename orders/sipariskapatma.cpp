/*
 * Backs the two order-closing dialogs: it checks typed order numbers, accounts and brands against
 * the database, fetches the open lines to list, and closes the selected lines in the ERP. Fetching
 * goes through the acikkalem helpers with the closing purpose and the chosen branch. Kapat asks
 * first, then opens an ErpOturumu for that branch and runs two closing statements per selected
 * line through one kernel query object, also closing the line's request when the lines came from
 * the requests. An exception from the ERP work, or from closing the session, is raised again
 * through uyari as a NetsisHatasi carrying the warning text.
 */
#include "orders/sipariskapatma.h"

#include "core/properties.h"
#include "core/session/programuser.h"
#include "core/text.h"
#include "core/ui.h"
#include "orders/erpoturumu.h"

#include <exception>
#include <memory>

namespace {

// Messages of Kapat: the empty-selection text differs between the order dialog and the brand
// dialog (the marka flag), while the question and the closing report are shared.
const QString kSecilmedi = QStringLiteral("İrsaliye'ye çevirilecek satırları seçmelisiniz...");
const QString kMarkaSecilmedi = QStringLiteral("Kapatılacak satırları seçmelisiniz...");
const QString kEminmisiniz = QStringLiteral("Siparişler Kapatılacak. Eminmisiniz");
const QString kKapatildi = QStringLiteral("Siparişler Kapatıldı");

// Any failure of the ERP work, as the program's error window shows it.
[[noreturn]] void uyari(const std::exception& e) { throw NetsisHatasi(NetsisMesaji(netsismesaj::kUyari, ErpHataMetni(e))); }

} // namespace

TSiparisKapatma::TSiparisKapatma(Database& db, const TProgramUser& user, const TProperties& p, Ui& ui, NetsisAyarlari erp)
    : m_db(db), m_user(user), m_p(p), m_ui(ui), m_erp(std::move(erp)) {}

QStringList TSiparisKapatma::Subeler() { return acikkalem::Subeler(m_db, m_p.IsCokluSube); }

bool TSiparisKapatma::SiparisVar(const QString& belgeNo) {
    return !m_db.query(acikkalem::SiparisCarisiSorgusu(), {{QStringLiteral("BELGENO"), belgeNo}}).empty();
}

bool TSiparisKapatma::CariVar(const QString& cariKodu) {
    return !m_db.query(CariSorgusu(), {{QStringLiteral("CARI_KOD"), cariKodu}}).empty();
}

QString TSiparisKapatma::Marka(const QString& yazilan) {
    const QString cevrilmis = TurkceCevir(yazilan);
    ResultSet r = m_db.query(MarkaSorgusu(), {{QStringLiteral("MARKA"), cevrilmis}});
    // The second query runs only when TurkceCevir changed the text; if the conversion left it as
    // it was, asking again could find nothing new.
    if (r.empty() && cevrilmis != yazilan) r = m_db.query(MarkaSorgusu(), {{QStringLiteral("MARKA"), yazilan}});
    return r.empty() ? QString() : r.first().text(QStringLiteral("MARKA"));
}

bool TSiparisKapatma::Getir(const QString& belgeNo, const QString& cariKodu, bool talepten, int subeKodu, ResultSet& sonuc) {
    using namespace acikkalem;
    // An order number wins over an account: with both filled, the account and the request tick are
    // ignored.
    if (!belgeNo.isEmpty()) sonuc = Oku(m_db, Amac::Kapatma, Secim::SiparisNo, subeKodu, belgeNo);
    else if (!cariKodu.isEmpty()) sonuc = Oku(m_db, Amac::Kapatma, talepten ? Secim::Talep : Secim::Cari, subeKodu, cariKodu);
    else return false;
    return true;
}

ResultSet TSiparisKapatma::MarkaGetir(const QString& marka, int subeKodu) {
    return acikkalem::Oku(m_db, acikkalem::Amac::Kapatma, acikkalem::Secim::Marka, subeKodu, marka);
}

TSiparisKapatma::Satir TSiparisKapatma::SatirOku(const Row& r) {
    Satir s;
    s.fisNo = r.text(QStringLiteral("FISNO"));
    s.stokKodu = r.text(QStringLiteral("STOK_KODU"));
    s.sipKont = int(r.integer(QStringLiteral("STRA_SIPKONT")));
    s.cariKodu = r.text(QStringLiteral("STHAR_ACIKLAMA"));
    // Only the lines fetched from the requests carry their request's key.
    if (r.has(QStringLiteral("INC_KEY_NO"))) s.talep = r.integer(QStringLiteral("INC_KEY_NO"));
    return s;
}

TSiparisKapatma::Sonuc TSiparisKapatma::Kapat(const QList<Satir>& secili, bool listeAcik, int satirSayisi, bool talepten,
                                              int subeKodu, bool marka) {
    // An open but empty list returns before the selection check, so no message is shown; the
    // dialog moves the focus instead.
    if (listeAcik && satirSayisi == 0) return Sonuc::ListeBos;
    if (secili.isEmpty()) {
        m_ui.MesajGoster(marka ? kMarkaSecilmedi : kSecilmedi, Ui::Dikkat);
        return Sonuc::Secilmedi;
    }
    // No ERP session is opened until the user confirms, so a "no" costs nothing.
    if (!m_ui.OnayAl(kEminmisiniz)) return Sonuc::Vazgecildi;

    ErpOturumu erp;
    // A failed open has already told the user, and no line has been touched yet.
    if (!erp.ac(m_erp, m_p, m_user, m_ui, subeKodu)) return Sonuc::Durdu;
    try {
        // One query object serves every line, so the kernel is asked for it once per run.
        const std::unique_ptr<NetsisSorgu> q = erp.kernel->YeniSorgu(erp.acikSirket());
        for (const Satir& s : secili) {
            q->Calistir(acikkalem::SiparisKalemKapatmaSorgusu(),
                        {{QStringLiteral("FISNO"), s.fisNo},
                         {QStringLiteral("STOK_KODU"), s.stokKodu},
                         {QStringLiteral("STRA_SIPKONT"), s.sipKont},
                         {QStringLiteral("STHAR_ACIKLAMA"), s.cariKodu}});
            // The order line is closed first, then the movements that deliver it, for the same
            // line.
            q->Calistir(acikkalem::HareketKapatmaSorgusu(),
                        {{QStringLiteral("FISNO"), s.fisNo},
                         {QStringLiteral("STOK_KODU"), s.stokKodu},
                         {QStringLiteral("STRA_SIPKONT"), s.sipKont}});
            // A line without a request key (0) is skipped even when talepten is set; the request
            // is closed in the program's database with the salesman's code, not through the ERP
            // query.
            if (talepten && s.talep != 0) acikkalem::TalepKapat(m_db, s.talep, m_user.PlasiyerKodu);
        }
    } catch (const std::exception& e) {
        // uyari never returns, so a failure skips the success message and the session close below;
        // lines handled before the failing one are not undone here.
        uyari(e);
    }
    // The report is shown before the session is closed; a failure while closing it is still raised
    // as a warning afterwards.
    m_ui.MesajGoster(kKapatildi, Ui::Olumlu);
    try {
        erp.kapat();
    } catch (const std::exception& e) {
        uyari(e);
    }
    return Sonuc::Kapatildi;
}
