/*
 * Turns open sales-order balances into one ERP sales waybill. TSiparisBirlestirme reads the open
 * lines by order number, by account, or from the ship requests, and keeps them together with the
 * first line's order explanations. IrsaliyeOlustur checks the input, then through an ERP session
 * builds the header and one line per selected balance, closes the used requests, and commits the
 * company transaction before optional printing. TfrmSiparisBirlestirme fills a Girdi from its
 * boxes, shows the read lines and passes the selected row numbers; the returned Sonuc tells it
 * which box needs attention. Any edit of a code box drops the read list, so a waybill is made only
 * from lines read for the current input.
 */
#include "orders/siparisbirlestirme.h"

#include "core/datamodule.h"
#include "core/properties.h"
#include "core/session/programuser.h"
#include "core/ui.h"
#include "core/yazi.h"
#include "orders/aktarim.h"
#include "orders/erpoturumu.h"
#include "orders/rehberturleri.h"
#include "ui/dialogs/excel.h"
#include "ui/dialogs/rehber.h"
#include "ui/grid/resultsetmodel.h"
#include "ui/rapor/rapor.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>
#include <stdexcept>

namespace {

// The messages shown by the validation steps and on success.
const QString kSecilmedi = QStringLiteral("İrsaliye'ye çevirilecek satırları seçmelisiniz...");
const QString kTeslimYok = QStringLiteral("Teslim edilecek stok bulunamadı......");
const QString kEminmisiniz = QStringLiteral("Sipariş irsaliyeleştirilecek. Eminmisiniz");
const QString kTamam = QStringLiteral("Sipariş hatasız bir şekilde irsaliyeye çevrildi...");
const QString kBulunamadi = QStringLiteral("Sipariş bulunamadı tekrar kontrol ediniz...");

// Qt resource path of the HTML template that OzelIrsaliyeBas fills.
const QString kRaporSablonu = QStringLiteral(":/orders/raporlar/ozelirsaliye.html");

} // namespace

TSiparisBirlestirme::TSiparisBirlestirme(TDataListeModul& data, const TProgramUser& user, const TProperties& p, Ui& ui,
                                         NetsisAyarlari erp)
    : m_data(data), m_db(data.dbSirket), m_user(user), m_p(p), m_ui(ui), m_erp(std::move(erp)) {}

// With an embedded company database, the ERP tables are read from it directly. Otherwise the
// separate ERP connection is opened on first need and reused afterwards.
Database& TSiparisBirlestirme::erpOkuma() {
    if (m_db.isEmbedded()) return m_db;
    if (!m_data.dbNetsis.isOpen()) m_data.NetsisBaglan(m_ui);
    return m_data.dbNetsis;
}

QString TSiparisBirlestirme::SiparisCarisi(const QString& belgeNo) {
    // An order number with no match yields an empty string, which belgeNoBitti treats as not
    // found.
    const ResultSet r = m_db.query(acikkalem::SiparisCarisiSorgusu(), {{QStringLiteral("BELGENO"), belgeNo}});
    return r.empty() ? QString() : r.first().text(QStringLiteral("CARI_KODU"));
}

QString TSiparisBirlestirme::CariSorgusu() {
    // ISKOSUL is 1 when the account has a non-empty condition code, with NULL counting as empty.
    // IrsaliyeOlustur applies ERP conditions only to such accounts.
    return QStringLiteral("SELECT CAST((CASE WHEN ISNULL(TB_CARISABIT.KOSUL_KODU,'') = '' THEN 0 ELSE 1 END) AS BIT) AS ISKOSUL,"
                          "CARI_KOD,PLASIYER_KODU FROM TB_CARISABIT WHERE CARI_KOD =:CARI_KOD");
}

std::optional<TSiparisBirlestirme::Cari> TSiparisBirlestirme::CariKontrol(const QString& cariKodu) {
    const ResultSet r = m_db.query(CariSorgusu(), {{QStringLiteral("CARI_KOD"), cariKodu}});
    // No row means an unknown account; cariKoduBitti uses this to keep the focus in the account
    // box.
    if (r.empty()) return std::nullopt;
    const Row row = r.first();
    return Cari{row.text(QStringLiteral("CARI_KOD")), row.boolean(QStringLiteral("ISKOSUL")),
                row.text(QStringLiteral("PLASIYER_KODU"))};
}

QStringList TSiparisBirlestirme::Subeler() { return acikkalem::Subeler(m_db, m_p.IsCokluSube); }

TSiparisBirlestirme::Getir TSiparisBirlestirme::StoklariGetir(const QString& belgeNo, const QString& cariKodu, bool talepten,
                                                              int subeKodu) {
    using acikkalem::Amac;
    using acikkalem::Secim;
    // The order number wins over the account: when both are filled, the account and the request
    // box are ignored. Reads by order or by plain account go to the ERP side; only the request
    // read stays on the company database.
    Database* db = &m_db;
    if (!belgeNo.isEmpty()) {
        db = &erpOkuma();
        m_satirlar = acikkalem::Oku(*db, Amac::Irsaliye, Secim::SiparisNo, subeKodu, belgeNo);
    } else if (!cariKodu.isEmpty()) {
        if (!talepten) db = &erpOkuma();
        m_satirlar = acikkalem::Oku(*db, Amac::Irsaliye, talepten ? Secim::Talep : Secim::Cari, subeKodu, cariKodu);
    } else {
        // With nothing to read by, the held lines are left untouched and the caller moves the
        // focus to the account box.
        return Getir::CariKutusu;
    }
    // The list counts as open even when it came back empty. IrsaliyeOlustur then sends the user to
    // the order number box.
    m_listeAcik = true;
    // Explanations from a previous read are dropped first, so an empty result or an explanation
    // query with no match leaves the header without them.
    m_ekAciklama.reset();
    if (!m_satirlar.empty()) {
        // The newest line is listed first: its order's explanations go onto the waybill.
        const Row ilk = m_satirlar.first();
        const ResultSet ek = db->query(acikkalem::EkAciklamaSorgusu(),
                                       {{QStringLiteral("FATIRSNO"), ilk.text(QStringLiteral("FATIRS_NO"))},
                                        {QStringLiteral("CKOD"), ilk.text(QStringLiteral("CARI_KODU"))}});
        if (!ek.empty()) {
            // ACIK1 to ACIK14 of the found row fill the 14 explanation slots in order.
            std::array<QString, 14> a;
            for (int i = 0; i < 14; ++i) a[size_t(i)] = ek.first().text(QStringLiteral("ACIK%1").arg(i + 1));
            m_ekAciklama = a;
        }
    }
    return Getir::Getirildi;
}

void TSiparisBirlestirme::listeyiKapat() {
    m_satirlar = ResultSet();
    m_listeAcik = false;
    m_ekAciklama.reset();
}

// Sums NETTUTAR over the selected rows. Row numbers the list does not have, as after it was
// cleared, add nothing; for example, selected rows worth 100.00 and 25.50 give 125.50.
double TSiparisBirlestirme::SeciliTutar(const QList<int>& secili) const {
    double t = 0;
    for (const int i : secili)
        if (i >= 0 && i < m_satirlar.rowCount()) t += m_satirlar.row(i).number(QStringLiteral("NETTUTAR"));
    return t;
}

TSiparisBirlestirme::Sonuc TSiparisBirlestirme::IrsaliyeOlustur(const Girdi& g, const QList<int>& secili) {
    // Cleared first so that a stop before saving leaves no number from an earlier waybill.
    m_belgeNo.clear();
    // The checks run in this order, and the first one that fails decides which box gets the focus.
    // All of them come before the question and before any write.
    if (m_listeAcik && m_satirlar.empty()) return Sonuc::SiparisNoKutusu;
    if (g.cariKodu.isEmpty()) return Sonuc::CariKutusu;
    // A typed number must be exactly kNumaraUzunlugu characters long. An empty number is left to
    // the series or to the ERP.
    if (!g.irsaliyeNo.isEmpty() && g.irsaliyeNo.size() != kNumaraUzunlugu) return Sonuc::IrsaliyeNoKutusu;
    QList<int> satirlar;
    // Row numbers the current list does not have are dropped, so a stale selection cannot index
    // past the list.
    for (const int i : secili)
        if (i >= 0 && i < m_satirlar.rowCount()) satirlar << i;
    if (satirlar.isEmpty()) {
        m_ui.MesajGoster(kSecilmedi, Ui::Dikkat);
        return Sonuc::Durdu;
    }
    double kesilecek = 0;
    // Negative quantities count as zero, so a line of -3 cannot cancel a line of 5 and the total
    // of 5 passes. Only a selection with nothing positive stops here.
    for (const int i : satirlar) kesilecek += std::max(0.0, m_satirlar.row(i).number(QStringLiteral("KESILECEKMIK")));
    if (kesilecek <= 0) {
        m_ui.MesajGoster(kTeslimYok, Ui::Dikkat);
        return Sonuc::Durdu;
    }
    if (!m_ui.OnayAl(kEminmisiniz)) return Sonuc::Durdu;

    // The account is looked up before the transaction. If it is unknown, cari stays empty, so no
    // conditions are applied and the salesman code stays empty.
    const std::optional<Cari> cari = CariKontrol(g.cariKodu);
    const Bekleme bekleme(m_ui);
    ErpOturumu erp;
    // Starts as the typed account and is replaced by the saved header's account, which the
    // printing uses.
    QString cariKodu = g.cariKodu;
    {
        std::unique_ptr<NetsisBelge> belge;
        try {
            // The company-database writes (removing the temporary lines and closing requests)
            // share this transaction. Leaving the block by return or by exception skips commit().
            Transaction tx(m_db);
            // If the ERP session cannot be opened, KernelYok is returned before any document
            // exists.
            if (!erp.ac(m_erp, m_p, m_user, m_ui, g.subeKodu)) return Sonuc::KernelYok;
            belge = erp.kernel->YeniBelge(erp.acikSirket(), NetsisBelgeTipi::SatisIrsaliyesi);
            QString numara = g.irsaliyeNo;
            // A number is taken from the series only when none was typed and automatic series
            // numbering is on. Otherwise the typed or empty number goes into the header.
            if (numara.isEmpty() && m_p.SeriOtomatik) {
                try {
                    numara = belge->YeniNumara(g.seri);
                } catch (const NetsisHatasi& e) {
                    // A numbering failure is rethrown with the could-not-save message wrapped
                    // around the ERP text.
                    throw NetsisHatasi(NetsisMesaji(netsismesaj::kFaturaKaydedilemedi, e.metin()));
                }
                // Lets the dialog show the fetched number before the document is saved.
                if (numaraAlindi) numaraAlindi(numara);
            }
            m_belgeNo = numara;

            // The header.
            belge->setFiyatListesi(false);
            NetsisBelgeUst& u = belge->Ust();
            u.belgeNo = numara;
            u.cariKodu = g.cariKodu;
            // The document, actual and waybill dates are the chosen day at midnight. The delivery,
            // payment and record times are the moment of saving.
            const QDateTime gun(g.tarih, QTime(0, 0));
            const QDateTime simdi = QDateTime::currentDateTime();
            u.tarih = u.fiiliTarih = u.irsaliyeTarihi = gun;
            u.teslimTarihi = u.odemeTarihi = u.kayitTarihi = simdi;
            u.kdvDahil = false;
            if (m_ekAciklama) u.ekAciklama = *m_ekAciklama;
            // ERP conditions are looked up and applied only when the branch uses conditions and
            // the account has a condition code. Otherwise the document is marked unconditional and
            // takes the account's salesman code, or an empty one for an unknown account.
            if (TSiparisAktarim::KosulKontrol(*erp.kernel, erp.acikSirket(), g.subeKodu) && cari && cari->kosullu) {
                belge->KosulBul();
                belge->KosulUygula();
            } else {
                belge->setKosulsuz(true);
                u.plasiyerKodu = cari ? cari->plasiyerKodu : QString();
            }
            if (m_p.ProjeAktif) u.projeKodu = m_p.ProjeKodu;

            // The lines: what can be shipped now of every selected balance.
            for (const int i : satirlar) {
                const Row r = m_satirlar.row(i);
                const double miktar = r.number(QStringLiteral("KESILECEKMIK"));
                // A selected line with nothing to ship now is left off the waybill.
                if (miktar <= 0) continue;
                NetsisKalem& k = belge->YeniKalem(r.text(QStringLiteral("STOK_KODU")));
                k.miktar = miktar;
                k.brutFiyat = r.number(QStringLiteral("STHAR_BF"));
                k.siparisNo = r.text(QStringLiteral("FISNO"));
                // STRA_SIPKONT ties the waybill line to its order line.
                k.siparisKalemKey = int(r.integer(QStringLiteral("STRA_SIPKONT")));
                adim(birlestirmeadim::TempSil);
                try {
                    // The ACIKLAMA column carries the temporary line's order number as text; text
                    // that is not a number converts to 0.
                    m_db.exec(acikkalem::TempSilmeSorgusu(),
                              {{QStringLiteral("siparis_no"), r.text(QStringLiteral("ACIKLAMA")).toLongLong()},
                               {QStringLiteral("stok_kodu"), r.text(QStringLiteral("STOK_KODU"))}});
                } catch (const DatabaseError&) {
                    // The temporary line is only bookkeeping: the waybill goes on without it.
                }
                k.iskonto = {r.number(QStringLiteral("STHAR_SATISK1")), r.number(QStringLiteral("STHAR_SATISK2")),
                             r.number(QStringLiteral("STRA_SATISK3")),  r.number(QStringLiteral("STRA_SATISK4")),
                             r.number(QStringLiteral("STRA_SATISK5")),  r.number(QStringLiteral("STRA_SATISK6"))};
                k.netFiyat = r.number(QStringLiteral("STHAR_NF"));
                k.depoKodu = int(r.integer(QStringLiteral("DEPO_KODU")));
                k.aciklama = r.text(QStringLiteral("EKALAN1"));
                k.vadeTarihi = r.dateTime(QStringLiteral("VADE_TARIHI"));
                k.odemeGunu = int(r.integer(QStringLiteral("STHAR_ODEGUN")));
                if (m_p.ProjeAktif) k.projeKodu = m_p.ProjeKodu;
                // With the request box ticked, the lines fetched from their ship requests close them.
                if (g.talepten && m_satirlar.columnIndex(QStringLiteral("INC_KEY_NO")) >= 0) {
                    adim(birlestirmeadim::TalepKapat);
                    acikkalem::TalepKapat(m_db, r.integer(QStringLiteral("INC_KEY_NO")), m_user.PlasiyerKodu);
                }
            }
            belge->Kaydet();
            // The number and account are read back from the saved header, because the save may set
            // them.
            m_belgeNo = belge->Ust().belgeNo;
            cariKodu = belge->Ust().cariKodu;
            adim(birlestirmeadim::Onayla);
            tx.commit();
        } catch (const std::exception& e) {
            // Keeps whatever number the document reached so the caller can see it after a failure.
            // Every error leaves as an ERP warning.
            if (belge) m_belgeNo = belge->Ust().belgeNo;
            throw NetsisHatasi(NetsisMesaji(netsismesaj::kUyari, ErpHataMetni(e)));
        }
    }
    // The success message comes after the commit and before printing.
    m_ui.MesajGoster(kTamam, Ui::Olumlu);

    // Printing runs after the commit, so a print failure is reported as an error while the waybill
    // stays saved.
    if (g.basim) {
        try {
            if (m_p.IrsaliyeOzelBasim) {
                OzelIrsaliyeBas(m_belgeNo, cariKodu);
            } else {
                // Without the special-print setting, the ERP's own print of the sales waybill is
                // used.
                erp.kernel->YeniBasim(erp.acikSirket())->Yazdir(NetsisBelgeTipi::SatisIrsaliyesi, m_belgeNo, cariKodu);
            }
        } catch (const std::exception& e) {
            throw NetsisHatasi(NetsisMesaji(netsismesaj::kUyari, NetsisMesaji(netsismesaj::kIrsaliyeBasilamadi, ErpHataMetni(e))));
        }
    }
    try {
        // The ERP session is closed only after printing, and a failure to close it is reported as
        // a warning.
        erp.kapat();
    } catch (const std::exception& e) {
        throw NetsisHatasi(NetsisMesaji(netsismesaj::kUyari, ErpHataMetni(e)));
    }
    return Sonuc::Olusturuldu;
}

bool TSiparisBirlestirme::OzelIrsaliyeBas(const QString& belgeNo, const QString& cariKodu) {
    const Params p{{QStringLiteral("NO"), belgeNo}, {QStringLiteral("CARI"), cariKodu}};
    // The header is the sales waybill (FTIRSIP '3') with this number and account, joined with the
    // account's address data and four explanations from the waybill's extra record.
    const ResultSet ust = m_db.query(QStringLiteral("SELECT F.FATIRS_NO,F.TARIH,F.CARI_KODU,C.CARI_ISIM,"
                                                    "(ISNULL(C.CARI_ILCE,'') + ' / ' + ISNULL(C.CARI_IL,'')) AS ILCE_IL,"
                                                    "C.CARI_ADRES,C.CARI_TEL,C.PLASIYER_KODU,E.ACIK4,E.ACIK8,E.ACIK9,E.ACIK10"
                                                    " FROM TBLFATUIRS F LEFT JOIN TBLCASABIT C ON C.CARI_KOD=F.CARI_KODU"
                                                    " LEFT JOIN TBLFATUEK E ON E.FATIRSNO=F.FATIRS_NO AND E.CKOD=F.CARI_KODU AND E.FKOD='3'"
                                                    " WHERE F.FTIRSIP='3' AND F.FATIRS_NO=:NO AND F.CARI_KODU=:CARI"),
                                     p);
    // If no waybill matches the number and account, the method stops with a message and prints
    // nothing.
    if (ust.empty()) {
        m_ui.MesajGoster(kBulunamadi, Ui::Dikkat);
        return false;
    }
    // The line note is the waybill line's explanation when the ERP left its own note empty.
    const ResultSet kalemler = m_db.query(
        QStringLiteral("SELECT H.STOK_KODU,S.URETICI_KODU,S.STOK_ADI,S.GRUP_KODU AS MARKA,H.STHAR_GCMIK AS MIKTAR,"
                       "S.KULL1S AS RAF,ISNULL(NULLIF(H.EKALAN,''),H.EKALAN1) AS EKALAN,H.STHAR_SIPNUM"
                       " FROM TBLSTHAR H LEFT JOIN TB_STOKSABIT S ON S.STOK_KODU=H.STOK_KODU"
                       " WHERE H.STHAR_FTIRSIP='3' AND H.FISNO=:NO AND H.STHAR_ACIKLAMA=:CARI ORDER BY H.SIRA"),
        p);
    // The orders the waybill delivers, and the date of the newest of them.
    const ResultSet siparisler = m_db.query(
        QStringLiteral("SELECT M.FATIRS_NO,M.TARIH FROM TBLSIPAMAS M WHERE M.FTIRSIP='6' AND M.CARI_KODU=:CARI"
                       " AND M.FATIRS_NO IN (SELECT H.STHAR_SIPNUM FROM TBLSTHAR H WHERE H.STHAR_FTIRSIP='3' AND H.FISNO=:NO"
                       " AND H.STHAR_ACIKLAMA=:CARI) ORDER BY M.TARIH, M.FATIRS_NO"),
        p);
    QString numaralar;
    QStringList gorulen;
    // Order numbers are joined in line order, each only once and each preceded by a space: lines
    // of S1, S2, S1 give " S1 S2". Empty numbers are skipped.
    for (const Row k : kalemler) {
        const QString no = k.text(QStringLiteral("STHAR_SIPNUM"));
        if (no.isEmpty() || gorulen.contains(no)) continue;
        gorulen << no;
        numaralar += u' ' + no;
    }
    const Row u = ust.first();
    Rapor r(kRaporSablonu, m_ui);
    r.setBaslik(QStringLiteral("Satış İrsaliyesi ") + belgeNo);
    r.setSayfa(QPageSize::A4, QPageLayout::Portrait, {10, 10, 10, 10});
    for (const char* ad : {"FATIRS_NO", "CARI_KODU", "CARI_ISIM", "ILCE_IL", "CARI_ADRES", "CARI_TEL", "PLASIYER_KODU", "ACIK4",
                           "ACIK8", "ACIK9", "ACIK10"})
        r.setDegisken(QLatin1String(ad), u.text(QLatin1String(ad)));
    r.setDegisken(QStringLiteral("TARIH"), Rapor::tarih(u.value(QStringLiteral("TARIH"))));
    r.setDegisken(QStringLiteral("SiparisNumaralari"), numaralar);
    // The last row is the newest order because of ORDER BY M.TARIH. Without any orders the field
    // stays empty.
    r.setDegisken(QStringLiteral("SiparisTarihi"),
                  siparisler.empty() ? QString()
                                     : QLocale().toString(siparisler.row(siparisler.rowCount() - 1).dateTime(QStringLiteral("TARIH")),
                                                          QStringLiteral("dd.MM.yyyy HH:mm:ss")));
    r.setDegisken(QStringLiteral("Yazdiran"), m_user.KullaniciKodu);
    // MIKTAR is printed as a whole number.
    r.setSatirlar(QStringLiteral("Kalemler"), kalemler, {{QStringLiteral("MIKTAR"), RaporBicim::Tam}});
    // A set raporGoster hook receives the report instead of the preview. Without the hook, a
    // report that cannot be prepared throws.
    if (raporGoster) {
        raporGoster(r);
    } else {
        if (!r.hazirla()) throw std::runtime_error("İrsaliye raporu hazırlanamadı");
        r.onizle();
    }
    return true;
}

// ---- the dialog ----

namespace {

// Keys are "grdSiparisBirlestirme" followed by the field name, and stoklariGetir finds the hidden
// columns by these keys. INC_KEY_NO and NETTUTAR have no caption and are hidden after each read,
// but NETTUTAR still feeds the selected total.
QList<ResultSetModel::Kolon> Kolonlar() {
    // Amounts always show two decimals, with a separate pattern for negatives. Quantities drop
    // trailing zeros.
    const QString tutar = QStringLiteral(",0.00;-,0.00");
    const QString miktar = QStringLiteral("#,##0.##");
    const auto k = [](const char* alan, const char* baslik, const QString& bicim = QString()) {
        return ResultSetModel::Kolon{QLatin1String(alan), u8(baslik), bicim,
                                     QStringLiteral("grdSiparisBirlestirme") + QLatin1String(alan)};
    };
    return {k("STHAR_TARIH", "Belge Tarihi"),
            k("FISNO", "Belge No"),
            k("STRA_SIPKONT", "KN"),
            k("STHAR_TESTAR", "Teslim Tarihi"),
            k("STOK_KODU", "Stok Kodu"),
            k("STOK_ADI", "Stok Adı"),
            k("STHAR_GCMIK", "Miktar", miktar),
            k("TESLIMMIK", "Teslim Miktar", miktar),
            k("KALANMIK", "Kalan Miktar", miktar),
            k("BAKIYE", "Stok Bakiye", miktar),
            k("KESILECEKMIK", "Kesilecek Miktar", miktar),
            k("STHAR_BF", "Brüt Fiyat", tutar),
            k("INCKEYNO", "Sıra"),
            k("STHAR_CARIKOD", "Tes.Cari Kodu"),
            k("KOSULKODU", "Koşul Kodu"),
            k("ACIKLAMA", "Açıklama"),
            k("STHAR_SATISK1", "İsk 1", tutar),
            k("STHAR_SATISK2", "İsk 2", tutar),
            k("STRA_SATISK3", "İsk 3", tutar),
            k("STRA_SATISK4", "İsk 4", tutar),
            k("STRA_SATISK5", "İsk 5", tutar),
            k("STRA_SATISK6", "İsk 6", tutar),
            k("STHAR_NF", "Net Fiyat", tutar),
            k("DEPO_KODU", "Depo Kodu"),
            k("INC_KEY_NO", ""),
            k("NETTUTAR", ""),
            k("EKALAN1", "Ek Alan1"),
            k("VADE_TARIHI", "Vade Tarih"),
            k("STHAR_ODEGUN", "Vade Gün")};
}

// The label text for the selected total, with two decimals.
QString tutarMetni(double t) { return QStringLiteral("Seçilenlerin Tutarı : ") + SayiBicimle(t, QStringLiteral("0.00")); }

} // namespace

TfrmSiparisBirlestirme::TfrmSiparisBirlestirme(TDataListeModul& veri, const TProgramUser& user, const TProperties& p, Ui& ui,
                                               NetsisAyarlari erp, QWidget* parent)
    : QDialog(parent), m_mantik(veri, user, p, ui, std::move(erp)) {
    setObjectName(QStringLiteral("TfrmSiparisBirlestirme"));
    setWindowTitle(QStringLiteral("Sipariş Birleştirme"));
    resize(1100, 600);
    auto* l = new QVBoxLayout(this);

    // Each field gets a label set as its buddy, so the label's &-letter moves the focus to the
    // field. The accessible name is the label text without the &.
    const auto etiketli = [this](QGridLayout* g, int satir, int kolon, const QString& etiket, QWidget* w) {
        auto* e = new QLabel(etiket, this);
        e->setBuddy(w);
        g->addWidget(e, satir, kolon);
        g->addWidget(w, satir, kolon + 1);
        w->setAccessibleName(QString(etiket).remove(u'&'));
    };
    auto* g = new QGridLayout;
    edtBelgeNo = new QLineEdit(this);
    edtBelgeNo->setObjectName(QStringLiteral("edtBelgeNo"));
    etiketli(g, 0, 0, QStringLiteral("&Sipariş No"), edtBelgeNo);
    edtCariKodu = new QLineEdit(this);
    edtCariKodu->setObjectName(QStringLiteral("edtCariKodu"));
    etiketli(g, 0, 2, QStringLiteral("&Cari Kodu"), edtCariKodu);
    cmbSubeKodu = new QComboBox(this);
    cmbSubeKodu->setObjectName(QStringLiteral("cmbSubeKodu"));
    etiketli(g, 0, 4, QStringLiteral("Şube Kodu"), cmbSubeKodu);
    chkSiparisBakiyeIslem = new QCheckBox(QStringLiteral("Sipariş Bakiye İşlemlerindekini getir"), this);
    chkSiparisBakiyeIslem->setObjectName(QStringLiteral("chkSiparisBakiyeIslem"));
    g->addWidget(chkSiparisBakiyeIslem, 0, 6);
    btnStoklariGetir = new QPushButton(QStringLiteral("Stokları &Getir"), this);
    btnStoklariGetir->setObjectName(QStringLiteral("btnStoklariGetir"));
    g->addWidget(btnStoklariGetir, 0, 7);

    edtIrsaliyeNo = new QLineEdit(this);
    edtIrsaliyeNo->setObjectName(QStringLiteral("edtIrsaliyeNo"));
    // The box accepts no more characters than the logic allows; a shorter number is refused by
    // IrsaliyeOlustur.
    edtIrsaliyeNo->setMaxLength(TSiparisBirlestirme::kNumaraUzunlugu);
    etiketli(g, 1, 0, QStringLiteral("İrsaliye No"), edtIrsaliyeNo);
    // The series box starts with the first character of the configured series.
    edtSeriNo = new QLineEdit(p.SeriNo.left(1), this);
    edtSeriNo->setObjectName(QStringLiteral("edtSeriNo"));
    edtSeriNo->setMaxLength(1);
    etiketli(g, 1, 2, QStringLiteral("Seri"), edtSeriNo);
    dtIrsTarih = new QDateEdit(QDate::currentDate(), this);
    dtIrsTarih->setObjectName(QStringLiteral("dtIrsTarih"));
    dtIrsTarih->setCalendarPopup(true);
    etiketli(g, 1, 4, QStringLiteral("Tarih"), dtIrsTarih);
    chkBasim = new QCheckBox(QStringLiteral("Basım"), this);
    chkBasim->setObjectName(QStringLiteral("chkBasim"));
    chkBasim->setChecked(p.IsPrintCheck);
    g->addWidget(chkBasim, 1, 6);
    btnIrsaliyeOlustur = new QPushButton(QStringLiteral("İrsaliye &Oluştur"), this);
    btnIrsaliyeOlustur->setObjectName(QStringLiteral("btnIrsaliyeOlustur"));
    // Ctrl+Enter creates the waybill. The event filter lets it through because it only takes Enter
    // without modifiers.
    btnIrsaliyeOlustur->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Return));
    btnIrsaliyeOlustur->setToolTip(QStringLiteral("İrsaliye Oluştur (Ctrl+Enter)"));
    g->addWidget(btnIrsaliyeOlustur, 1, 7);
    g->setColumnStretch(8, 1);
    l->addLayout(g);

    grdSiparisBirlestirme = new QTableView(this);
    grdSiparisBirlestirme->setObjectName(QStringLiteral("grdSiparisBirlestirme"));
    grdSiparisBirlestirme->setAccessibleName(QStringLiteral("Sipariş Bakiyeleri"));
    grdSiparisBirlestirme->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdSiparisBirlestirme->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdSiparisBirlestirme->setSelectionMode(QAbstractItemView::ExtendedSelection);
    grdSiparisBirlestirme->verticalHeader()->hide();
    ExcelAktarimiEkle(grdSiparisBirlestirme);
    m_model = new ResultSetModel(grdSiparisBirlestirme);
    m_model->setKolonlar(Kolonlar());
    grdSiparisBirlestirme->setModel(m_model);
    l->addWidget(grdSiparisBirlestirme, 1);
    lblSecilenTutar = new QLabel(tutarMetni(0), this);
    lblSecilenTutar->setObjectName(QStringLiteral("lblSecilenTutar"));
    l->addWidget(lblSecilenTutar);

    // The branch codes come from the logic. The box's text is later converted to an int, and a
    // non-number gives 0.
    cmbSubeKodu->addItems(m_mantik.Subeler());
    if (cmbSubeKodu->count() > 0) cmbSubeKodu->setCurrentIndex(0);

    // Each code box has its lookup; F4 opens it too.
    for (const auto& [kutu, tur] : {std::pair{edtBelgeNo, rbMusteriSiparis}, std::pair{edtCariKodu, rbCari}}) {
        QLineEdit* e = kutu;
        const TRehberListType t = tur;
        // The lookup action sits at the end of the box. The widget shortcut context limits F4 to
        // the box that has the focus.
        QAction* a = e->addAction(style()->standardIcon(QStyle::SP_FileDialogContentsView), QLineEdit::TrailingPosition);
        a->setObjectName(e->objectName() + QStringLiteral("Rehber"));
        a->setToolTip(QStringLiteral("Rehber (F4)"));
        a->setShortcut(QKeySequence(Qt::Key_F4));
        a->setShortcutContext(Qt::WidgetShortcut);
        connect(a, &QAction::triggered, this, [this, e, t] {
            // An unset rehber hook or an empty choice leaves the box unchanged.
            const QString secilen = rehber ? rehber(t) : QString();
            if (secilen.isEmpty()) return;
            e->setText(secilen);
            // The chosen code invalidates the read list. The box's finishing check then runs as if
            // the user had left the box.
            listeyiKapat();
            if (e == edtBelgeNo) belgeNoBitti();
            else cariKoduBitti();
        });
        e->installEventFilter(this);
        // textEdited fires only for the user's typing, not for setText, so codes filled in by the
        // program keep the list.
        connect(e, &QLineEdit::textEdited, this, [this] { listeyiKapat(); });
    }
    connect(edtBelgeNo, &QLineEdit::editingFinished, this, &TfrmSiparisBirlestirme::belgeNoBitti);
    connect(edtCariKodu, &QLineEdit::editingFinished, this, &TfrmSiparisBirlestirme::cariKoduBitti);
    // Enter moves on in these boxes too; they have no lookup.
    for (QWidget* w : {static_cast<QWidget*>(edtIrsaliyeNo), static_cast<QWidget*>(edtSeriNo)}) w->installEventFilter(this);
    connect(btnStoklariGetir, &QPushButton::clicked, this, &TfrmSiparisBirlestirme::stoklariGetir);
    connect(btnIrsaliyeOlustur, &QPushButton::clicked, this, &TfrmSiparisBirlestirme::irsaliyeOlustur);
    // Every selection change recomputes the total label.
    connect(grdSiparisBirlestirme->selectionModel(), &QItemSelectionModel::selectionChanged, this, &TfrmSiparisBirlestirme::tutariYaz);
    m_mantik.numaraAlindi = [this](const QString& no) { edtIrsaliyeNo->setText(no); };
    // The default lookup searches the company database. It is assigned here and can be replaced
    // afterwards.
    rehber = [this, &veri](TRehberListType tur) { return TRehber::RehberCreate(veri.dbSirket, tur, false, {}, this); };
    edtCariKodu->setFocus();
}

TfrmSiparisBirlestirme::~TfrmSiparisBirlestirme() = default;

bool TfrmSiparisBirlestirme::eventFilter(QObject* watched, QEvent* event) {
    // Enter moves to the next field.
    if (event->type() == QEvent::KeyPress && qobject_cast<QLineEdit*>(watched)) {
        const int tus = static_cast<QKeyEvent*>(event)->key();
        // Only Return or Enter without modifiers is handled. It is consumed so that the dialog
        // does not also treat it as pressing a button.
        if ((tus == Qt::Key_Return || tus == Qt::Key_Enter) && static_cast<QKeyEvent*>(event)->modifiers() == Qt::NoModifier) {
            focusNextChild();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Fills the account and the request box and reads at once. An order number already in its box
// still takes precedence in StoklariGetir.
void TfrmSiparisBirlestirme::cariIcinAc(const QString& cariKodu, bool talepten) {
    edtCariKodu->setText(cariKodu);
    chkSiparisBakiyeIslem->setChecked(talepten);
    stoklariGetir();
}

void TfrmSiparisBirlestirme::belgeNoBitti() {
    const QString no = edtBelgeNo->text().trimmed();
    if (no.isEmpty()) return;
    // An unknown order keeps the focus in the order box; a known one fills in its account and
    // moves on.
    const QString cari = m_mantik.SiparisCarisi(no);
    if (cari.isEmpty()) {
        edtBelgeNo->setFocus();
        return;
    }
    edtCariKodu->setText(cari);
    edtCariKodu->setFocus();
}

void TfrmSiparisBirlestirme::cariKoduBitti() {
    const QString cari = edtCariKodu->text().trimmed();
    if (cari.isEmpty()) return;
    if (!m_mantik.CariKontrol(cari)) edtCariKodu->setFocus();
}

void TfrmSiparisBirlestirme::listeyiKapat() {
    m_mantik.listeyiKapat();
    // The logic, the grid and the total are cleared together, so the grid never shows lines the
    // logic no longer holds.
    m_model->temizle();
    tutariYaz();
}

void TfrmSiparisBirlestirme::tutariYaz() { lblSecilenTutar->setText(tutarMetni(m_mantik.SeciliTutar(seciliSatirlar()))); }

QList<int> TfrmSiparisBirlestirme::seciliSatirlar() const {
    QList<int> s;
    for (const QModelIndex& i : grdSiparisBirlestirme->selectionModel()->selectedRows()) s << i.row();
    // Sorted so the waybill lines follow the grid order, not the order in which the rows were
    // clicked.
    std::sort(s.begin(), s.end());
    return s;
}

void TfrmSiparisBirlestirme::stoklariGetir() {
    const auto sonuc = m_mantik.StoklariGetir(edtBelgeNo->text().trimmed(), edtCariKodu->text().trimmed(),
                                              chkSiparisBakiyeIslem->isChecked(), cmbSubeKodu->currentText().toInt());
    if (sonuc == TSiparisBirlestirme::Getir::CariKutusu) {
        edtCariKodu->setFocus();
        return;
    }
    m_model->setSonuc(m_mantik.satirlar());
    // The request key and the net amount stay in the model but are hidden from view.
    for (const char* gizli : {"INC_KEY_NO", "NETTUTAR"}) {
        const int k = m_model->kolon(QStringLiteral("grdSiparisBirlestirme") + QLatin1String(gizli));
        if (k >= 0) grdSiparisBirlestirme->setColumnHidden(k, true);
    }
    // Column widths are fitted only when lines came back.
    if (!m_mantik.satirlar().empty()) grdSiparisBirlestirme->resizeColumnsToContents();
    tutariYaz();
}

// Clears the inputs and the list after a saved or failed waybill. The branch, series, print and
// request settings are kept.
void TfrmSiparisBirlestirme::sifirla() {
    edtBelgeNo->clear();
    edtCariKodu->clear();
    edtIrsaliyeNo->clear();
    dtIrsTarih->setDate(QDate::currentDate());
    listeyiKapat();
    edtCariKodu->setFocus();
}

void TfrmSiparisBirlestirme::irsaliyeOlustur() {
    TSiparisBirlestirme::Girdi g;
    g.cariKodu = edtCariKodu->text().trimmed();
    g.irsaliyeNo = edtIrsaliyeNo->text().trimmed();
    g.seri = edtSeriNo->text();
    g.tarih = dtIrsTarih->date();
    g.basim = chkBasim->isChecked();
    g.talepten = chkSiparisBakiyeIslem->isChecked();
    g.subeKodu = cmbSubeKodu->currentText().toInt();
    TSiparisBirlestirme::Sonuc sonuc;
    try {
        sonuc = m_mantik.IrsaliyeOlustur(g, seciliSatirlar());
    } catch (...) {
        // Rolled back (or saved, when only the printing failed): the dialog starts again either
        // way, and the program's error window tells why.
        sifirla();
        throw;
    }
    switch (sonuc) {
    case TSiparisBirlestirme::Sonuc::SiparisNoKutusu: edtBelgeNo->setFocus(); return;
    case TSiparisBirlestirme::Sonuc::CariKutusu: edtCariKodu->setFocus(); return;
    case TSiparisBirlestirme::Sonuc::IrsaliyeNoKutusu:
        edtIrsaliyeNo->setFocus();
        edtIrsaliyeNo->selectAll();
        return;
    // The logic has already told the user why it stopped, so the inputs stay for another try.
    case TSiparisBirlestirme::Sonuc::Durdu: return;
    case TSiparisBirlestirme::Sonuc::KernelYok:
    // An ERP session that could not be opened resets the dialog in the same way as a saved
    // waybill.
    case TSiparisBirlestirme::Sonuc::Olusturuldu: sifirla(); return;
    }
}
