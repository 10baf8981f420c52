/*
 * Transfers company orders into the ERP as sales orders, one order per company transaction.
 * ListeAktar and DetayAktar run their checks and questions, then call aktar. aktar claims the
 * waiting order with a conditional update, reads its header and lines, opens the ERP session when
 * it has no kernel yet, has siparisiYaz fill and save the ERP document, writes the ERP number back
 * through geriYaz and commits. Printing (bas) and closing the session (kapat) come only after a
 * successful commit. m_belgeNo and m_cariKodu carry the last transfer's number and account from
 * aktar to printing and to the caller, and adim is called before each named database step.
 */
#include "orders/aktarim.h"

#include "core/datamodule.h"
#include "core/properties.h"
#include "core/session/programuser.h"
#include "core/ui.h"

#include <exception>
#include <memory>

namespace {

// The messages shown through Ui; kAktarilmis is shown both when the pending test fails before a
// detail transfer and when the claim inside it finds the order already taken.
const QString kSecilmedi = QStringLiteral("İrsaliye'ye çevirilecek satırları seçmelisiniz...");
const QString kEminmisiniz = QStringLiteral("Sipariş Netsis'e Aktarılacak. Eminmisiniz");
const QString kMuhasebeOnay = QStringLiteral("Muhasebe Onayından sonra netsise çevirebilirsiniz....");
const QString kKalemYok = QStringLiteral("Siparişte Kalem Bilgileri Bulunamadı");
const QString kUstYok = QStringLiteral("Sipariş Üst Bilgileri Bulunamadı");
const QString kAktarilmis = QStringLiteral("Sipariş sisteme aktarılmış tekrar aktaramazsınız..");
const QString kAktarildi = QStringLiteral("Sipariş hatasız bir şekilde Netsis'e aktarıldı...");
const QString kCevapUzun = QStringLiteral("Cevap en fazla 280 karakter olabilir...");

// The order is claimed for the transfer while it still waits; the write-back records the ERP
// number. Both inside the company transaction of the transfer.
const QString kSahiplen = QStringLiteral("update tb_siparis set onaylanmis=:onaylanmis where siparis_no=:siparis_no"
                                         " and onaylanmis='H'");
// Sets the state to 'E' together with the ERP number and the transferring user; geriYaz requires
// this to touch exactly one row.
const QString kGeriYaz = QStringLiteral("update tb_siparis set siparis_yanit=:siparis_yanit,onaylanmis=:onaylanmis,"
                                        "onay_tarih=GETDATE(),aktaran=:aktaran,entegre=:entegre,entegre_no=:entegre_no"
                                        " where siparis_no=:siparis_no");

} // namespace

// On the embedded database the ERP gets the company connection itself, otherwise the separate ERP
// connection; the caller's printer is passed through unchanged.
NetsisAyarlari AktarimErpAyarlari(TDataListeModul& data, ErpBelgeYazici* yazici) {
    NetsisAyarlari a;
    a.baglanti = data.dbSirket.isEmbedded() ? &data.dbSirket : &data.dbNetsis;
    a.yazici = yazici;
    return a;
}

TSiparisAktarim::TSiparisAktarim(Database& db, const TProgramUser& user, const TProperties& p, Ui& ui, NetsisAyarlari erp)
    : m_db(db), m_user(user), m_p(p), m_ui(ui), m_erp(std::move(erp)) {}

// detay adds ADRES1, IL and ILCE. satir_isk is the line discounts alone, the total discount less
// the three general discounts: 100 - 20 - 5 - 0 = 75. ISKOSUL is 1 when the account card has a
// non-empty condition code.
QString TSiparisAktarim::UstBilgiSorgusu(bool detay) {
    // The account's columns come from a narrow selection of its card, so that the order's own
    // columns (cari_isim, iskonto, ...) name only the order's.
    return QStringLiteral("select CAST((CASE WHEN ISNULL(TB_CARISABIT.KOSUL_KODU,'') = '' THEN 0 ELSE 1 END) AS BIT) AS ISKOSUL,"
                          "siparis_no,cari_kodu,cari_isim,tarih,plasiyermi,tb_siparis.plasiyer_kodu,muhasebe_onay,"
                          "tb_siparis.kosul_kodu,ISNAKLIYE,")
        + QStringLiteral("tb_carisabit.plasiyer_kodu as kart_plasiyer_kodu,siparis_not,brut_toplam,tb_siparis.iskonto,CARICARPAN,"
                         "SUBE_KODU,DEPO_KODU,NAKLIYE_TUTAR,")
        + (detay ? QStringLiteral("ADRES1,IL,ILCE,") : QString())
        + QStringLiteral("(tb_siparis.iskonto-genel_isk1t-genel_isk2t-genel_isk3t) as satir_isk,"
                         "(brut_toplam-tb_siparis.iskonto) as aratoplam,")
        + QStringLiteral("kdv,genel_toplam,vade,genel_isk1t,genel_isk2t,genel_isk3t,genel_isk1o,genel_isk2o,genel_isk3o,"
                         "kayit_carikodu,SEVKTIPI,SEVKFIRMA"
                         " from tb_siparis inner join (select CARI_KOD,KOSUL_KODU,PLASIYER_KODU,CARICARPAN,ADRES1,IL,ILCE"
                         " from tb_carisabit) tb_carisabit on tb_siparis.cari_kodu=tb_carisabit.cari_kod"
                         " where siparis_no=:siparis_no");
}

ResultSet TSiparisAktarim::UstBilgi(qint64 siparisNo, bool detay) {
    return m_db.query(UstBilgiSorgusu(detay), {{QStringLiteral("siparis_no"), siparisNo}});
}

ResultSet TSiparisAktarim::Kalemler(qint64 siparisNo) {
    return m_db.query(KalemSorgusu(), {{QStringLiteral("siparis_no"), siparisNo}});
}

// True only while a row with onaylanmis 'H' exists; an unknown order number also gives false.
bool TSiparisAktarim::Bekliyor(qint64 siparisNo) {
    return !m_db.query(BekleyenSorgusu(), {{QStringLiteral("siparis_no"), siparisNo}}).empty();
}

// Cuts at the first "_K" only: "ABC_K2" gives "ABC", "A_KB_K" gives "A", and a code without "_K"
// comes back whole.
QString TSiparisAktarim::ReelCode(const QString& stokKodu) {
    const qsizetype at = stokKodu.indexOf(QLatin1String("_K"));
    return at < 0 ? stokKodu : stokKodu.left(at);
}

// ISNULL turns a null C_YEDEK16 into 'H', so only an explicit 'E' turns condition pricing on for
// the branch.
bool TSiparisAktarim::KosulKontrol(NetsisKernel& kernel, NetsisSirket& sirket, int subeKodu) {
    const std::unique_ptr<NetsisSorgu> q = kernel.YeniSorgu(sirket);
    q->Ac(QStringLiteral("SELECT ISNULL(C_YEDEK16,'H') as C_YEDEK16 FROM TBLSFATUPRM WHERE SUBE_KODU =:SUBE_KODU"),
          {{QStringLiteral("SUBE_KODU"), subeKodu}});
    return q->FieldByName(QStringLiteral("C_YEDEK16")) == QLatin1String("E");
}

QString TSiparisAktarim::siparisiYaz(ErpOturumu& erp, NetsisBelge& belge, const Row& ust, const ResultSet& kalemler,
                                     const QString& belgeNo, const QDate& tarih, const QString* secilenPlasiyer) {
    const auto t = [&](const char* kolon) { return ust.text(QLatin1String(kolon)); };
    const qint64 siparisNo = ust.integer(QStringLiteral("siparis_no"));
    const int sube = int(ust.integer(QStringLiteral("SUBE_KODU")));
    // Conditions apply only when both the branch parameter and the account's card ask for them.
    const bool kosullu = KosulKontrol(*erp.kernel, *erp.sirket, sube) && ust.boolean(QStringLiteral("ISKOSUL"));
    const double cariCarpan = ust.number(QStringLiteral("CARICARPAN"));

    belge.setFiyatListesi(false);
    NetsisBelgeUst& u = belge.Ust();
    u.belgeNo = belgeNo;
    u.cariKodu = t("kayit_carikodu");
    const QDateTime gun(tarih, QTime(0, 0));
    // Every date of the header is the chosen day at midnight.
    u.tarih = u.teslimTarihi = u.fiiliTarih = u.odemeTarihi = u.irsaliyeTarihi = gun;
    u.kdvDahil = m_p.KdvDahil;
    // The conditions are looked up and applied before any line is added; with them each line later
    // takes its source values from KosulluKalem at the same index.
    if (kosullu) {
        belge.KosulBul();
        belge.KosulUygula();
    } else {
        belge.setKosulsuz(true);
    }
    // A null pointer keeps the salesman of the account card.
    u.plasiyerKodu = secilenPlasiyer ? *secilenPlasiyer : t("kart_plasiyer_kodu");
    // The header's explanation carries the company order number.
    u.aciklama = QString::number(siparisNo);
    const QString not_ = t("siparis_not");
    u.ACIK(3) = t("SEVKTIPI");
    u.ACIK(4) = t("SEVKFIRMA");
    // The note is split over ACIK 8 to 10 in 100-character pieces: a 250-character note fills 100,
    // 100 and 50, a shorter one leaves the later pieces empty, and anything past 300 is dropped.
    u.ACIK(8) = not_.mid(0, 100);
    u.ACIK(9) = not_.mid(100, 100);
    u.ACIK(10) = not_.mid(200, 100);
    // ACIK 11 holds the record account unless the order was entered by a salesman ('E'), then the
    // order's salesman code.
    u.ACIK(11) = t("plasiyermi") != QLatin1String("E") ? t("kayit_carikodu") : t("plasiyer_kodu");
    if (ust.boolean(QStringLiteral("ISNAKLIYE"))) {
        u.ACIK(14) = QStringLiteral("NAKLİYE YAZILACAK");
        u.nakliyeTutari = ust.number(QStringLiteral("NAKLIYE_TUTAR"));
    }
    if (m_p.FCompanyBr == QLatin1String("Pravoli")) u.ozelKod = QStringLiteral("E");
    if (m_p.ProjeAktif) u.projeKodu = m_p.ProjeKodu;

    int i = 0;
    // i follows the row order of kalemler, so the source line read at i is the one just added for
    // this row.
    for (const Row k : kalemler) {
        NetsisKalem& kalem = belge.YeniKalem(ReelCode(k.text(QStringLiteral("STOK_KODU"))));
        kalem.miktar = k.number(QStringLiteral("MIKTAR"));
        // kaynak is a copy taken after the quantity is set and before the line's other fields are
        // overwritten, so it keeps the currency and price line i had at that moment.
        const NetsisKalem kaynak = kosullu ? belge.KosulluKalem(i) : NetsisKalem(belge.Kalem(i));
        kalem.depoKodu = int(k.integer(QStringLiteral("DEPO_KODU")));
        kalem.dovizTipi = kaynak.dovizTipi;
        kalem.fiyatDovizTipi = kaynak.dovizTipi;
        // The foreign-currency price is scaled by the account's multiplier, e.g. 10.00 x 1.2 =
        // 12.00.
        kalem.dovizFiyati = kaynak.dovizFiyati * cariCarpan;
        kalem.kdvOrani = k.number(QStringLiteral("KDV_ORANI"));
        // Columns isk1 to isk6 go into iskonto[0] to iskonto[5].
        for (int n = 0; n < 6; ++n) kalem.iskonto[size_t(n)] = k.number(QStringLiteral("isk%1").arg(n + 1));
        kalem.brutFiyat = k.number(QStringLiteral("brutfiyat"));
        // Payment days and due date are copied only with conditions; without them they are left
        // untouched.
        if (kosullu) {
            kalem.odemeGunu = kaynak.odemeGunu;
            kalem.vadeTarihi = kaynak.vadeTarihi;
        }
        kalem.aciklama = k.text(QStringLiteral("sp_not"));
        if (m_p.ProjeAktif) kalem.projeKodu = m_p.ProjeKodu;
        ++i;
    }
    // The number is read back from the header after Kaydet, so whatever the save leaves there is
    // what geriYaz writes back.
    belge.Kaydet();
    return belge.Ust().belgeNo;
}

void TSiparisAktarim::geriYaz(qint64 siparisNo, const QString& cevap, const QString& belgeNo) {
    const int n = m_db.exec(kGeriYaz,
                            {{QStringLiteral("siparis_yanit"), cevap},
                             {QStringLiteral("onaylanmis"), QStringLiteral("E")},
                             {QStringLiteral("aktaran"), m_user.KullaniciKodu},
                             {QStringLiteral("entegre"), QStringLiteral("E")},
                             {QStringLiteral("entegre_no"), belgeNo},
                             {QStringLiteral("siparis_no"), siparisNo}});
    // Zero or several touched rows raise; inside aktar this becomes an AktarimHatasi and the
    // transaction is not committed.
    if (n != 1) throw DatabaseError(QStringLiteral("Sipariş bulunamadı: ") + QString::number(siparisNo));
}

bool TSiparisAktarim::aktar(ErpOturumu& erp, qint64 siparisNo, const QString& belgeNo, const QString& seri, const QDate& tarih,
                            const QString* secilenPlasiyer, const QString& cevap, bool numaraAl) {
    // Set first, so a failure before any ERP document exists reports the number the caller gave.
    m_belgeNo = belgeNo;
    std::unique_ptr<NetsisBelge> belge;
    try {
        Transaction tx(m_db);
        // adim runs before each step, so a test hook that throws there fails the transfer at
        // exactly that point.
        adim(aktarimadim::Sahiplen);
        // The update matches only while the order is still 'H'; 0 rows means another user took it,
        // and returning here leaves tx uncommitted.
        if (m_db.exec(kSahiplen, {{QStringLiteral("onaylanmis"), QStringLiteral("E")}, {QStringLiteral("siparis_no"), siparisNo}}) != 1)
            return false;
        // Read after the claim: what is written is what the order holds now.
        const ResultSet ust = UstBilgi(siparisNo);
        if (ust.empty()) throw NetsisHatasi(kUstYok);
        const ResultSet kalemler = Kalemler(siparisNo);
        if (kalemler.empty()) throw NetsisHatasi(kKalemYok);
        // The session is opened on the order's branch only when it has no kernel yet; a failure
        // sets m_erpYok, which lets the callers tell it from a taken order.
        if (!erp.kernel && !erp.ac(m_erp, m_p, m_user, m_ui, int(ust.first().integer(QStringLiteral("SUBE_KODU"))))) {
            m_erpYok = true;
            return false;
        }
        belge = erp.kernel->YeniBelge(erp.acikSirket(), NetsisBelgeTipi::SatisSiparisi);
        QString numara = belgeNo;
        // With numaraAl the number comes from the series and is stored at once, so a later failure
        // reports it.
        if (numaraAl) m_belgeNo = numara = GetFaturaNo(*belge, seri);
        m_belgeNo = siparisiYaz(erp, *belge, ust.first(), kalemler, numara, tarih, secilenPlasiyer);
        adim(aktarimadim::GeriYaz);
        geriYaz(siparisNo, cevap, m_belgeNo);
        adim(aktarimadim::Onayla);
        // The commit comes last, after the ERP save and the write-back; any throw before it leaves
        // the transaction uncommitted.
        tx.commit();
        // Set only after the commit; bas prints for this account.
        m_cariKodu = ust.first().text(QStringLiteral("cari_kodu"));
        return true;
    } catch (const std::exception& e) {
        // Once the document exists, the reported number is what its header holds at the failure,
        // which the detail window puts back in its number box.
        if (belge) m_belgeNo = belge->Ust().belgeNo;
        throw AktarimHatasi(NetsisMesaji(netsismesaj::kUyari, ErpHataMetni(e)), siparisNo, m_belgeNo);
    }
}

// Creating the print object and printing are guarded apart; the handlers are tried in order, so
// the ERP's own print error is only shown while any other failure is raised, after the commit.
void TSiparisAktarim::bas(ErpOturumu& erp, qint64 siparisNo, const QString& belgeNo, const QString& cariKodu) {
    const auto basilamadi = [&](const std::exception& e) {
        return AktarimHatasi(NetsisMesaji(netsismesaj::kUyari, NetsisMesaji(netsismesaj::kSiparisBasilamadi, ErpHataMetni(e))),
                             siparisNo, belgeNo);
    };
    std::unique_ptr<NetsisBasim> basim;
    try {
        basim = erp.kernel->YeniBasim(*erp.sirket);
    } catch (const std::exception& e) {
        throw basilamadi(e);
    }
    try {
        basim->Yazdir(NetsisBelgeTipi::SatisSiparisi, belgeNo, cariKodu);
    } catch (const NetsisHatasi& e) {
        m_ui.MesajGoster(NetsisMesaji(netsismesaj::kBasim, e.metin()), Ui::Dikkat);
    } catch (const std::exception& e) {
        throw basilamadi(e);
    }
}

void TSiparisAktarim::kapat(ErpOturumu& erp, qint64 siparisNo) {
    try {
        erp.kapat();
    } catch (const std::exception& e) {
        throw AktarimHatasi(NetsisMesaji(netsismesaj::kUyari, ErpHataMetni(e)), siparisNo, m_belgeNo);
    }
}

TSiparisAktarim::ListeSonucu TSiparisAktarim::ListeAktar(const QList<SeciliSiparis>& secili) {
    // Cleared on every run, including runs that end with nothing selected or a "no".
    m_aktarilanlar.clear();
    if (secili.isEmpty()) {
        m_ui.MesajGoster(kSecilmedi, Ui::Dikkat);
        return ListeSonucu::Secilmedi;
    }
    if (!m_ui.OnayAl(kEminmisiniz)) return ListeSonucu::Vazgecildi;
    const Bekleme bekleme(m_ui);
    for (const SeciliSiparis& s : secili) {
        // Only rows whose lock column is 'H' are tried; the others are skipped without a message.
        if (s.kilitli != QLatin1String("H")) continue;
        // A missing header or an order no longer waiting is skipped without a message.
        if (UstBilgi(s.siparisNo).empty() || !Bekliyor(s.siparisNo)) continue;
        // Each order gets its own session, opened inside aktar and closed by kapat.
        ErpOturumu erp;
        m_erpYok = false;
        // The list transfer always takes the number from the series m_p.SeriNo, dated today, with
        // the card's salesman and no answer text.
        if (!aktar(erp, s.siparisNo, QString(), m_p.SeriNo, QDate::currentDate(), nullptr, QString(), true)) {
            // A missing kernel stops the whole run; orders transferred before it stay transferred.
            if (m_erpYok) return ListeSonucu::Durdu;
            continue; // taken meanwhile by someone else
        }
        m_aktarilanlar << m_belgeNo;
        // A raise from bas or kapat ends the loop; this order and the earlier ones stay
        // transferred.
        bas(erp, s.siparisNo, m_belgeNo, m_cariKodu);
        kapat(erp, s.siparisNo);
    }
    return ListeSonucu::Tamamlandi;
}

TSiparisAktarim::DetaySonucu TSiparisAktarim::DetayAktar(const DetayGirdisi& g) {
    m_belgeNo = g.belgeNo;
    const ResultSet ust = UstBilgi(g.siparisNo, true);
    // Accounting approval is checked only when the property asks for it and the header exists; 'H'
    // stops the transfer.
    if (m_p.MuhasebeOnay && !ust.empty() && ust.first().text(QStringLiteral("muhasebe_onay")) == QLatin1String("H")) {
        m_ui.MesajGoster(kMuhasebeOnay, Ui::Dikkat);
        return DetaySonucu::Durdu;
    }
    if (Kalemler(g.siparisNo).empty()) {
        m_ui.MesajGoster(kKalemYok, Ui::Dikkat);
        return DetaySonucu::Durdu;
    }
    // A typed number must be exactly 15 characters; 14 gives NumaraKutusu with no message, and
    // this check runs before the header check.
    if (!g.belgeNo.isEmpty() && g.belgeNo.size() != kNumaraUzunlugu) return DetaySonucu::NumaraKutusu;
    if (ust.empty() || ust.first().text(QStringLiteral("cari_kodu")).isEmpty()) {
        m_ui.MesajGoster(kUstYok, Ui::Dikkat);
        return DetaySonucu::Durdu;
    }
    if (g.cevap.size() > kCevapUzunlugu) {
        m_ui.MesajGoster(kCevapUzun, Ui::Dikkat);
        return DetaySonucu::Durdu;
    }
    if (!m_ui.OnayAl(kEminmisiniz)) return DetaySonucu::Kapat;
    // Tested after the question; the claim inside aktar tests it again in the transaction.
    if (!Bekliyor(g.siparisNo)) {
        m_ui.MesajGoster(kAktarilmis, Ui::Dikkat);
        return DetaySonucu::Kapat;
    }
    // A salesman chosen in the window replaces the account card's; none chosen keeps the card's.
    const QString* plasiyer = m_p.IsPlasiyerChange && !g.plasiyerKodu.isEmpty() ? &g.plasiyerKodu : nullptr;
    // The series gives the number only when none was typed and automatic series is on; otherwise
    // the typed, possibly empty, number is used.
    const bool numaraAl = g.belgeNo.isEmpty() && m_p.SeriOtomatik;
    ErpOturumu erp;
    m_erpYok = false;
    if (!aktar(erp, g.siparisNo, g.belgeNo, g.seri, g.tarih, plasiyer, g.cevap, numaraAl)) {
        // false without m_erpYok means the claim found the order already taken.
        if (!m_erpYok) m_ui.MesajGoster(kAktarilmis, Ui::Dikkat);
        return DetaySonucu::Kapat;
    }
    m_ui.MesajGoster(kAktarildi, Ui::Olumlu);
    // Printing is optional, closing the session always follows.
    if (g.basim) bas(erp, g.siparisNo, m_belgeNo, m_cariKodu);
    kapat(erp, g.siparisNo);
    return DetaySonucu::Aktarildi;
}
