/*
 * Shows one order's header, lines, totals and account balance, and lets the user change or delete
 * lines, approve it for accounting, mark it deleted, print it and transfer it to the ERP.
 * TSiparisDetay holds the database work: deleting a line and recomputing the order's totals run in
 * one transaction, and a score letter is derived from the order's net total against its purchase
 * total. TFrmSiparisDetay builds the window and reads the header and lines through a fresh
 * TSiparisAktarim each time. It keeps the header in m_ust and the account code in m_cariKodu,
 * which the totals, balance and buttons all read. TfrmSepetStokGuncel edits one line's quantity
 * and six discounts, addressed only by its inckeyno.
 */
#include "orders/siparisdetay.h"

#include "core/properties.h"
#include "core/session/programuser.h"
#include "core/ui.h"
#include "orders/aktarim.h"
#include "orders/siparisraporu.h"
#include "ui/dialogs/excel.h"
#include "ui/grid/gridaltbilgi.h"
#include "ui/grid/resultsetmodel.h"
#include "ui/rapor/rapor.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableView>
#include <QVBoxLayout>

#include <cmath>

namespace {

// The confirmation questions passed to m_ui.OnayAl before deleting a line, approving for
// accounting, marking the order deleted and offering the waybill after a transfer.
const QString kSatirSilinecek = QStringLiteral("Satır silinecek eminmisiniz...");
const QString kOnayEmin = QStringLiteral("Sipariş Carinin Muhasebe problemi yoksa onaylanacak eminmisiniz...");
const QString kSilEmin = QStringLiteral("Sipariş Silinecek Eminmisiniz");
const QString kIrsaliye = QStringLiteral("Siparişi ve bakiyeleri irsaliyeye çevirmek istiyormusunuz?");

// Rounds to two decimals with std::round, which rounds halves away from zero: 10.126 gives 1012.6,
// then 1013, then 10.13.
double kurus(double v) { return std::round(v * 100.0) / 100.0; }

// The product of the six line discounts, as an expression over the line's columns.
const QString kSatirCarpani = QStringLiteral("(1-isk1/100.0)*(1-isk2/100.0)*(1-isk3/100.0)*(1-isk4/100.0)*(1-isk5/100.0)*(1-isk6/100.0)");

} // namespace

// ---- the logic ----

TSiparisDetay::TSiparisDetay(Database& db, const TProgramUser& user) : m_db(db), m_user(user) {}

// Debit and credit are each summed over the account's movements and clamped at zero, so a negative
// sum or a NULL sum from an account with no movements both read as 0.
TSiparisDetay::Bakiye TSiparisDetay::CariBakiye(const QString& cariKodu) {
    const ResultSet r = m_db.query(QStringLiteral("SELECT case when sum(borc)>0 then sum(borc) else 0 end TBORC ")
                                       + QStringLiteral(",case when sum(alacak)>0 then sum(alacak) else 0 end TALACAK ")
                                       + QStringLiteral(" from tblcahar where cari_kod=:cari_kod"),
                                   {{QStringLiteral("cari_kod"), cariKodu}});
    Bakiye b;
    // The aggregate query returns a single row even for an unknown account; this guard keeps the
    // zeroed Bakiye when no row comes back at all.
    if (r.empty()) return b;
    b.borc = r.first().number(QStringLiteral("TBORC"));
    b.alacak = r.first().number(QStringLiteral("TALACAK"));
    // The balance is unsigned: debit 1500 and credit 400 give 1100, and debit 400 and credit 1500
    // give 1100 as well.
    b.bakiye = std::abs(b.borc - b.alacak);
    return b;
}

// Maps a margin percent to a letter in bands five points wide: anything at or below 0 is H, (0,5]
// is G, and so on up to (25,30] as B, with anything above 30 as A. For example, 12.5 falls in
// (10,15] and gives E.
QString TSiparisDetay::PuanHarfi(double marj) {
    // Margins are compared to the hundredth of a percent, so that float noise in the totals
    // does not carry an exact 5 % across a band.
    const double m = std::round(marj * 10000.0) / 10000.0;
    if (m <= 0) return QStringLiteral("H");
    if (m <= 5) return QStringLiteral("G");
    if (m <= 10) return QStringLiteral("F");
    if (m <= 15) return QStringLiteral("E");
    if (m <= 20) return QStringLiteral("D");
    if (m <= 25) return QStringLiteral("C");
    if (m <= 30) return QStringLiteral("B");
    return QStringLiteral("A");
}

QString TSiparisDetay::Puan(double netToplam, double alisToplam) {
    // With no net total no margin can be computed. A purchase total alone then scores H as a loss,
    // and an order with neither total gets no letter.
    if (netToplam == 0) return alisToplam > 0 ? QStringLiteral("H") : QString();
    // Net 200 and purchase 150 give (200 - 150) * 100 / 200 = 25, which is C. A purchase total
    // above the net total gives a negative margin and so H.
    return PuanHarfi((netToplam - alisToplam) * 100.0 / netToplam);
}

QString TSiparisDetay::SiparisPuani(qint64 siparisNo) {
    // The inner join with tb_stoksabit leaves out lines whose stock code has no stock card, so
    // such lines count toward neither total.
    const ResultSet r = m_db.query(
        QStringLiteral("select sum(netfiyat*miktar) nettoplam,sum(alis_fiat1*miktar) as alistoplam from tb_siparisdetay,tb_stoksabit "
                       "where siparis_no=:siparis_no and tb_siparisdetay.stok_kodu=tb_stoksabit.stok_kodu"),
        {{QStringLiteral("siparis_no"), siparisNo}});
    if (r.empty()) return QString();
    return Puan(r.first().number(QStringLiteral("nettoplam")), r.first().number(QStringLiteral("alistoplam")));
}

// Recomputes and stores the order header's totals from its lines. The general discounts g are
// cascaded on top of each line's own six discounts (kSatirCarpani).
void TSiparisDetay::TutarHesapla(qint64 siparisNo, const QString& cariKodu, const GenelIskonto& g) {
    // F: what the three general discounts leave of a line's net amount.
    const double f = (1 - g[0] / 100.0) * (1 - g[1] / 100.0) * (1 - g[2] / 100.0);
    const QString p = kSatirCarpani;
    // %1 is replaced by the line discount product before binding, and :F is bound once but used
    // twice. iskonto is the whole discount, line plus general, while satiriskonto is the line
    // discounts only. kdv is charged on what remains after both.
    const Row t = m_db.query(QStringLiteral("select ISNULL(sum(brutfiyat*miktar),0) as Bruttutar,"
                                            "ISNULL(sum(miktar*brutfiyat*(1-:F*%1)),0) as iskonto,"
                                            "ISNULL(sum(miktar*brutfiyat*:F*%1*kdv_orani/100.0),0) as kdv,"
                                            "ISNULL(sum(miktar*brutfiyat*(1-%1)),0) as satiriskonto "
                                            "from tb_siparisdetay where cari_kodu=:cari_kodu and siparis_no=:siparis_no")
                                 .arg(p),
                             {{QStringLiteral("F"), f}, {QStringLiteral("cari_kodu"), cariKodu}, {QStringLiteral("siparis_no"), siparisNo}})
                      .first();
    const double brut = t.number(QStringLiteral("Bruttutar")), iskonto = t.number(QStringLiteral("iskonto")),
                 kdv = t.number(QStringLiteral("kdv")), satirIskonto = t.number(QStringLiteral("satiriskonto"));
    // s is the net amount after the line discounts, the base the general discounts apply to.
    const double s = brut - satirIskonto;
    // Each general discount applies to what the one before it left. With s = 1000 and discounts
    // 10, 5 and 0, t1 = 100, t2 = 0.05 * 900 = 45 and t3 = 0, so t1 + t2 + t3 = 145 = s * (1 - f).
    const double t1 = g[0] / 100.0 * s;
    const double t2 = g[1] / 100.0 * (s - t1);
    const double t3 = g[2] / 100.0 * (s - t1 - t2);
    // Each stored figure is rounded to kuruş on its own. genel_toplam is rounded from the
    // unrounded brut - iskonto + kdv, not summed from the rounded parts.
    m_db.exec(QStringLiteral("update tb_siparis set brut_toplam=:brut_toplam,kdv=:kdv,genel_toplam=:genel_toplam,iskonto=:iskonto,"
                             "genel_isk1t=:genel_isk1t,genel_isk2t=:genel_isk2t,genel_isk3t=:genel_isk3t where siparis_no=:siparis_no"),
              {{QStringLiteral("brut_toplam"), kurus(brut)},
               {QStringLiteral("kdv"), kurus(kdv)},
               {QStringLiteral("genel_toplam"), kurus(brut - iskonto + kdv)},
               {QStringLiteral("iskonto"), kurus(iskonto)},
               {QStringLiteral("genel_isk1t"), kurus(t1)},
               {QStringLiteral("genel_isk2t"), kurus(t2)},
               {QStringLiteral("genel_isk3t"), kurus(t3)},
               {QStringLiteral("siparis_no"), siparisNo}});
}

// The line is deleted and the header totals are rewritten from the lines that remain. tx.commit()
// is reached only when both statements succeed, so an exception from TutarHesapla leaves the
// delete uncommitted.
void TSiparisDetay::SatirSil(qint64 inckeyno, qint64 siparisNo, const QString& cariKodu, const GenelIskonto& genel) {
    Transaction tx(m_db);
    m_db.exec(QStringLiteral("DELETE FROM tb_siparisdetay where inckeyno=:inckeyno"), {{QStringLiteral("inckeyno"), inckeyno}});
    TutarHesapla(siparisNo, cariKodu, genel);
    tx.commit();
}

// Writes the quantity and the six discounts, and recomputes netfiyat in SQL from brutfiyat. For
// example, brut 100 with discounts 10 and 5 gives ROUND(100 * 0.9 * 0.95, 2) = 85.5. The header
// totals are not touched here; SatirDegistir recomputes them after the dialog closes.
void TSiparisDetay::SatirGuncelle(qint64 inckeyno, double miktar, const std::array<double, 6>& isk) {
    Transaction tx(m_db);
    const int n = m_db.exec(QStringLiteral("update tb_siparisdetay set miktar=:miktar,ISK1=:ISK1,ISK2=:ISK2,ISK3=:ISK3,ISK4=:ISK4,"
                                           "ISK5=:ISK5,ISK6=:ISK6,netfiyat=ROUND(brutfiyat*(1-:ISK1/100.0)*(1-:ISK2/100.0)"
                                           "*(1-:ISK3/100.0)*(1-:ISK4/100.0)*(1-:ISK5/100.0)*(1-:ISK6/100.0),2) "
                                           "where inckeyno=:inckeyno"),
                            {{QStringLiteral("miktar"), miktar},
                             {QStringLiteral("ISK1"), isk[0]},
                             {QStringLiteral("ISK2"), isk[1]},
                             {QStringLiteral("ISK3"), isk[2]},
                             {QStringLiteral("ISK4"), isk[3]},
                             {QStringLiteral("ISK5"), isk[4]},
                             {QStringLiteral("ISK6"), isk[5]},
                             {QStringLiteral("inckeyno"), inckeyno}});
    // Exactly one row must match inckeyno. When none does, the line was removed meanwhile, and the
    // exception skips the commit and reaches Guncelle's catch.
    if (n != 1) throw DatabaseError(QStringLiteral("Sipariş satırı bulunamadı (silinmiş olabilir)."));
    tx.commit();
}

void TSiparisDetay::MuhasebeOnayla(qint64 siparisNo) {
    // Marks the order approved for accounting with 'E' and records the current user as the
    // approver.
    m_db.exec(QStringLiteral("update tb_siparis set muhasebe_onay='E',onaylayan=:onaylayan where siparis_no=:siparis_no"),
              {{QStringLiteral("onaylayan"), m_user.KullaniciKodu}, {QStringLiteral("siparis_no"), siparisNo}});
}

void TSiparisDetay::SiparisSil(qint64 siparisNo) {
    // The order's rows stay in place; the order is marked with onaylanmis='S' along with the user
    // and the server's time.
    m_db.exec(QStringLiteral("update tb_siparis set onaylanmis='S',ONAYLAYAN =:ONAYLAYAN,ONAY_TARIH =GETDATE() where siparis_no=:siparis_no"),
              {{QStringLiteral("ONAYLAYAN"), m_user.KullaniciKodu}, {QStringLiteral("siparis_no"), siparisNo}});
}

// The salesman list comes from a stored procedure. Its PLASIYER_KODU and PLASIYER_ACIKLAMA columns
// fill the salesman combo in the window's constructor.
ResultSet TSiparisDetay::Plasiyerler() { return m_db.query(QStringLiteral("EXEC ap_GetPlasiyer")); }

// ---- the line dialog ----

namespace {

// A numeric field without step buttons, used for quantities, discounts and money.
QDoubleSpinBox* sayiKutusu(QWidget* parent, const char* ad, double enAz, double enCok, int ondalik, double deger) {
    auto* k = new QDoubleSpinBox(parent);
    k->setObjectName(QLatin1String(ad));
    // Range and decimals are set before the value, because QDoubleSpinBox clamps a value to its
    // current range and rounds it to its current decimals. Set first, a price above the default
    // maximum of 99.99 would be cut.
    k->setRange(enAz, enCok);
    k->setDecimals(ondalik);
    k->setValue(deger);
    k->setButtonSymbols(QAbstractSpinBox::NoButtons);
    k->setAlignment(Qt::AlignRight);
    return k;
}

// The header fields are created empty through this and filled later by ustuGoster, which finds
// them by the object name given here.
QLineEdit* saltOkunur(QWidget* parent, const char* ad, const QString& metin) {
    auto* e = new QLineEdit(metin, parent);
    e->setObjectName(QLatin1String(ad));
    e->setReadOnly(true);
    return e;
}

// Money as shown in the line dialog: thousands grouped, two decimals.
QString tutar(double v) { return SayiBicimle(v, QStringLiteral("#,##0.00")); }

} // namespace

// Only the line's inckeyno is kept. Everything else in s is shown read-only or seeds the editable
// quantity and discount fields.
TfrmSepetStokGuncel::TfrmSepetStokGuncel(TSiparisDetay& detay, Ui& ui, const Satir& s, bool iskontoKilitli, QWidget* parent)
    : QDialog(parent), m_detay(detay), m_ui(ui), m_inckeyno(s.inckeyno) {
    setObjectName(QStringLiteral("TfrmSepetStokGuncel"));
    setWindowTitle(QStringLiteral("Stok Güncelleme"));
    auto* f = new QFormLayout(this);
    f->addRow(QStringLiteral("Stok Kodu"), saltOkunur(this, "edtStokKodu", s.stokKodu));
    f->addRow(QStringLiteral("Ürün Adı"), saltOkunur(this, "edtStokAdi", s.stokAdi));
    f->addRow(QStringLiteral("Brüt Fiyatı"), saltOkunur(this, "edtBrutFiyat", tutar(s.brutFiyat)));
    f->addRow(QStringLiteral("Stok Bakiye"), saltOkunur(this, "edtStokBakiye", SayiBicimle(s.stokBakiye, QStringLiteral("#,##0"))));
    f->addRow(QStringLiteral("Koli Adedi"), saltOkunur(this, "edtKoliAdedi", SayiBicimle(s.koliAdedi, QStringLiteral("#,##0"))));
    // Quantity is a whole number from 1 up. The spin box clamps anything typed outside that range,
    // so 0 cannot be saved.
    edtMiktar = sayiKutusu(this, "edtMiktar", 1, 9999999, 0, s.miktar);
    f->addRow(QStringLiteral("Miktar"), edtMiktar);
    auto* iskSatiri = new QHBoxLayout;
    for (int i = 0; i < 6; ++i) {
        // The temporary QByteArray lives until the end of the full expression, which includes the
        // call that copies it into the object name.
        edtIsk[i] = sayiKutusu(this, QStringLiteral("ISK%1").arg(i + 1).toLatin1().constData(), 0, 100, 2, s.isk[i]);
        edtIsk[i]->setAccessibleName(QStringLiteral("İsk%1 %").arg(i + 1));
        // When the discounts are locked, the fields are disabled but keep the line's values, so
        // Guncelle writes them back unchanged.
        edtIsk[i]->setEnabled(!iskontoKilitli);
        iskSatiri->addWidget(edtIsk[i]);
    }
    f->addRow(QStringLiteral("İskontolar %"), iskSatiri);
    auto* dugmeler = new QHBoxLayout;
    auto* guncelle = new QPushButton(QStringLiteral("Güncelle"), this);
    guncelle->setObjectName(QStringLiteral("btnGuncelle"));
    guncelle->setDefault(true);
    auto* iptal = new QPushButton(QStringLiteral("İptal"), this);
    iptal->setObjectName(QStringLiteral("btnIptal"));
    dugmeler->addStretch();
    dugmeler->addWidget(guncelle);
    dugmeler->addWidget(iptal);
    f->addRow(dugmeler);
    connect(guncelle, &QPushButton::clicked, this, &TfrmSepetStokGuncel::Guncelle);
    connect(iptal, &QPushButton::clicked, this, &QDialog::reject);
    // The quantity is focused and selected so that typing replaces it at once. Enter triggers the
    // default "Güncelle" button.
    edtMiktar->setFocus();
    edtMiktar->selectAll();
}

// The dialog stays open when the save fails, so the user can retry or cancel. Only DatabaseError
// is caught here; any other exception passes to the caller.
void TfrmSepetStokGuncel::Guncelle() {
    std::array<double, 6> isk{};
    for (int i = 0; i < 6; ++i) isk[i] = edtIsk[i]->value();
    try {
        m_detay.SatirGuncelle(m_inckeyno, edtMiktar->value(), isk);
    } catch (const DatabaseError&) {
        m_ui.MesajGoster(QStringLiteral("İşlem Tamamlanamadı.."), Ui::Dikkat);
        return;
    }
    accept();
}

// ---- the window ----

namespace {

// Each entry gives a column key, a header and a number format; text columns have an empty format.
QList<ResultSetModel::Kolon> KalemKolonlari() {
    const QString para = QStringLiteral("#,##0.00"), oran = QStringLiteral("0.##"), adet = QStringLiteral("#,##0");
    return {{QStringLiteral("SIRA"), QStringLiteral("Sira"), {}},
            {QStringLiteral("stok_kodu"), QStringLiteral("Stok Kodu"), {}},
            {QStringLiteral("stok_adi"), QStringLiteral("Ürün Adı"), {}},
            {QStringLiteral("sp_not"), QStringLiteral("Not"), {}},
            {QStringLiteral("marka"), QStringLiteral("Marka"), {}},
            {QStringLiteral("URETICI_KODU"), QStringLiteral("Üretici Kodu"), {}},
            {QStringLiteral("RAF_KODU"), QStringLiteral("Raf Kodu"), {}},
            {QStringLiteral("brutfiyat"), QStringLiteral("Brüt Fiyatı"), para},
            {QStringLiteral("miktar"), QStringLiteral("Miktar"), adet},
            {QStringLiteral("genel_isk1"), QStringLiteral("Genel 1 %"), oran},
            {QStringLiteral("genel_isk2"), QStringLiteral("Genel 2 %"), oran},
            {QStringLiteral("genel_isk3"), QStringLiteral("Genel 3 %"), oran},
            {QStringLiteral("isk1"), QStringLiteral("İsk1 %"), oran},
            {QStringLiteral("isk2"), QStringLiteral("İsk2 %"), oran},
            {QStringLiteral("isk3"), QStringLiteral("İsk3 %"), oran},
            {QStringLiteral("isk4"), QStringLiteral("İsk4 %"), oran},
            {QStringLiteral("isk5"), QStringLiteral("İsk5 %"), oran},
            {QStringLiteral("isk6"), QStringLiteral("İsk6 %"), oran},
            {QStringLiteral("netfiyat"), QStringLiteral("Net Fiyat"), para},
            {QStringLiteral("nettoplam"), QStringLiteral("Net Toplam"), para},
            {QStringLiteral("stok_bakiye"), QStringLiteral("Stok Bakiye"), adet},
            // The amounts the footer sums.
            {QStringLiteral("tutar"), QStringLiteral("Tutar"), para},
            {QStringLiteral("iskonto_yapilmis_tutar"), QStringLiteral("İskontolu Tutar"), para},
            {QStringLiteral("kdv_tutar"), QStringLiteral("KDV Tutarı"), para}};
}

// A line with a fourth discount is drawn red.
class KalemGorunumu : public QIdentityProxyModel {
public:
    // An identity proxy keeps row numbers unchanged, so a row of the view is also a row of
    // m_kaesynak and can be read directly from it.
    KalemGorunumu(ResultSetModel* kaynak, QObject* parent) : QIdentityProxyModel(parent), m_kaynak(kaynak) { setSourceModel(kaynak); }
    QVariant data(const QModelIndex& i, int role) const override {
        // Only the text color changes; all other roles and rows pass through unchanged.
        if (role == Qt::ForegroundRole && i.isValid() && m_kaynak->sayi(i.row(), QStringLiteral("isk4")) > 0) return QColor(Qt::red);
        return QIdentityProxyModel::data(i, role);
    }

private:
    ResultSetModel* m_kaynak;
};

// The wide range keeps large totals and negative figures from being clamped. These fields only
// display values.
QDoubleSpinBox* paraKutusu(QWidget* parent, const char* ad) {
    auto* k = sayiKutusu(parent, ad, -1e12, 1e12, 2, 0);
    k->setReadOnly(true);
    k->setGroupSeparatorShown(true);
    return k;
}

} // namespace

// Builds the window first and then loads the order. The delete, approval and salesman controls are
// set up only once the load succeeds.
TFrmSiparisDetay::TFrmSiparisDetay(Database& db, const TProgramUser& user, const TProperties& p, Ui& ui, NetsisAyarlari erp,
                                   qint64 siparisNo, QWidget* parent)
    : QDialog(parent), m_db(db), m_user(user), m_p(p), m_ui(ui), m_erp(std::move(erp)), m_detay(db, user), m_siparisNo(siparisNo) {
    setObjectName(QStringLiteral("TFrmSiparisDetay"));
    setWindowTitle(QStringLiteral("Sipariş Detay"));
    auto* l = new QVBoxLayout(this);
    auto* ust = new QHBoxLayout;
    l->addLayout(ust);

    // Header.
    auto* bilgi = new QGroupBox(QStringLiteral("Sipariş Bilgileri"), this);
    bilgi->setObjectName(QStringLiteral("grbSiparisBilgileri"));
    auto* bf = new QGridLayout(bilgi);
    // Places a caption and a read-only field pair on the grid: caption at column sutun*2, field
    // next to it. For example, (4, 1) puts "Firma" in column 2 and its field in column 3. The
    // returned field is not used; ustuGoster finds it by name.
    const auto alan = [this, bilgi, bf](int satir, int sutun, const QString& baslik, const char* ad) {
        auto* e = saltOkunur(bilgi, ad, QString());
        auto* lbl = new QLabel(baslik, bilgi);
        lbl->setBuddy(e);
        bf->addWidget(lbl, satir, sutun * 2);
        bf->addWidget(e, satir, sutun * 2 + 1);
        return e;
    };
    alan(0, 0, QStringLiteral("Sipariş No"), "dbSiparisNo");
    alan(0, 1, QStringLiteral("Tarih"), "dbTarih");
    alan(1, 0, QStringLiteral("Cari Kodu"), "dbCariKodu");
    alan(1, 1, QStringLiteral("Cari İsim"), "dbCariIsim");
    alan(2, 0, QStringLiteral("Plasiyer"), "dbPlasiyer");
    alan(2, 1, QStringLiteral("Plasiyer Kodu"), "dbPlasiyerKodu");
    alan(3, 0, QStringLiteral("Sevkiyat Tipi"), "dbSevkTipi");
    alan(3, 1, QStringLiteral("Sevk"), "dbSevkFirma");
    alan(4, 0, QStringLiteral("Şube / Depo "), "dbSubeDepo");
    alan(4, 1, QStringLiteral("Firma"), "dbFirma");
    alan(5, 0, QStringLiteral("Not:"), "dbNot");
    ust->addWidget(bilgi, 3);

    // Totals.
    auto* toplam = new QGroupBox(QStringLiteral("Alt Toplamlar"), this);
    toplam->setObjectName(QStringLiteral("grbAltToplamlar"));
    auto* tf = new QFormLayout(toplam);
    tf->addRow(QStringLiteral("Brüt Tutar"), paraKutusu(toplam, "dbBrutToplam"));
    tf->addRow(QStringLiteral("İskonto"), paraKutusu(toplam, "dbIskonto"));
    tf->addRow(QStringLiteral("Ara Toplam"), paraKutusu(toplam, "dbAraToplam"));
    tf->addRow(QStringLiteral("KDV"), paraKutusu(toplam, "dbKdv"));
    tf->addRow(QStringLiteral("Genel Toplam"), paraKutusu(toplam, "dbGenelToplam"));
    ust->addWidget(toplam, 1);

    // Finance.
    auto* finans = new QGroupBox(QStringLiteral("Finans"), this);
    finans->setObjectName(QStringLiteral("grbFinans"));
    auto* ff = new QFormLayout(finans);
    numBorc = paraKutusu(finans, "numBorc");
    numAlacak = paraKutusu(finans, "numAlacak");
    numBakiye = paraKutusu(finans, "numBakiye");
    ff->addRow(QStringLiteral("Borç"), numBorc);
    ff->addRow(QStringLiteral("Alacak"), numAlacak);
    ff->addRow(QStringLiteral("Bakiye"), numBakiye);
    edtPuan = saltOkunur(finans, "edtPuan", QString());
    edtPuan->setMaxLength(1);
    ff->addRow(QStringLiteral("PUAN"), edtPuan);
    auto* btnRehber = new QPushButton(QStringLiteral("Borç Yaşlandırma Listesi"), finans);
    btnRehber->setObjectName(QStringLiteral("btnRehber"));
    ff->addRow(btnRehber);
    // Nothing happens until a handler is set and a header has supplied an account code.
    connect(btnRehber, &QPushButton::clicked, this, [this] {
        if (yaslandirmaAc && !m_cariKodu.isEmpty()) yaslandirmaAc(m_cariKodu);
    });
    ust->addWidget(finans, 1);

    // Lines.
    grdSiparisDetayView = new QTableView(this);
    grdSiparisDetayView->setObjectName(QStringLiteral("grdSiparisDetayView"));
    grdSiparisDetayView->setAccessibleName(QStringLiteral("Stok Bilgileri"));
    grdSiparisDetayView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdSiparisDetayView->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdSiparisDetayView->setSelectionMode(QAbstractItemView::SingleSelection);
    grdSiparisDetayView->verticalHeader()->hide();
    // The grid view is the parent of both the model and the KalemGorunumu proxy, so they are
    // destroyed with it.
    m_kalemModel = new ResultSetModel(grdSiparisDetayView);
    m_kalemModel->setKolonlar(KalemKolonlari());
    grdSiparisDetayView->setModel(new KalemGorunumu(m_kalemModel, grdSiparisDetayView));
    l->addWidget(grdSiparisDetayView, 1);
    // The footer totals the three amount columns whose keys KalemKolonlari marks.
    m_altBilgi = new GridAltBilgi(grdSiparisDetayView, this);
    for (const char* k : {"tutar", "iskonto_yapilmis_tutar", "kdv_tutar"})
        m_altBilgi->ekle(QLatin1String(k), GridAltBilgi::Toplam, QStringLiteral("#,##0.00"));
    l->addWidget(m_altBilgi);
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("ppSatir"));
    QAction* sil = menu->addAction(QStringLiteral("Satir Sil"));
    sil->setObjectName(QStringLiteral("mnSatirSil"));
    sil->setShortcut(QKeySequence::Delete);
    // With this context, Delete deletes a line only while the focus is in the grid, not in the
    // window's text fields.
    sil->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    grdSiparisDetayView->addAction(sil);
    connect(sil, &QAction::triggered, this, &TFrmSiparisDetay::SatirSil);
    grdSiparisDetayView->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(grdSiparisDetayView, &QWidget::customContextMenuRequested, this,
            [this, menu](const QPoint& at) { menu->popup(grdSiparisDetayView->viewport()->mapToGlobal(at)); });
    ExcelAktarimiEkle(grdSiparisDetayView, menu);
    // The row comes from the proxy index; it matches the source row because the proxy is an
    // identity proxy.
    connect(grdSiparisDetayView, &QTableView::doubleClicked, this, [this](const QModelIndex& i) { SatirDegistir(i.row()); });

    // The transfer.
    auto* aktar = new QGroupBox(QStringLiteral("Netsis Bilgi Ekranı"), this);
    aktar->setObjectName(QStringLiteral("grbNetsis"));
    auto* ag = new QGridLayout(aktar);
    edtSeriNo = new QLineEdit(aktar);
    edtSeriNo->setObjectName(QStringLiteral("edtSeriNo"));
    edtSeriNo->setMaxLength(1);
    edtSeriNo->setMaximumWidth(40);
    edtSiparisNo = new QLineEdit(aktar);
    edtSiparisNo->setObjectName(QStringLiteral("edtSiparisNo"));
    // The number field accepts no more characters than the transfer's own number length.
    edtSiparisNo->setMaxLength(TSiparisAktarim::kNumaraUzunlugu);
    dtSipTarih = new QDateEdit(aktar);
    dtSipTarih->setObjectName(QStringLiteral("dtSipTarih"));
    dtSipTarih->setCalendarPopup(true);
    dtSipTarih->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    chkBasim = new QCheckBox(QStringLiteral("Basım"), aktar);
    chkBasim->setObjectName(QStringLiteral("chkBasim"));
    lblPlasiyerKodu = new QLabel(QStringLiteral("Plasiyer Kodu"), aktar);
    lblPlasiyerKodu->setObjectName(QStringLiteral("lblPlasiyerKodu"));
    cmbPlasiyerKodu = new QComboBox(aktar);
    cmbPlasiyerKodu->setObjectName(QStringLiteral("cmbPlasiyerKodu"));
    lblPlasiyerKodu->setBuddy(cmbPlasiyerKodu);
    // The salesman choice is shown only when the settings allow changing it (see the end of the
    // constructor).
    lblPlasiyerKodu->hide();
    cmbPlasiyerKodu->hide();
    edtCevap = new QPlainTextEdit(aktar);
    edtCevap->setObjectName(QStringLiteral("edtCevap"));
    edtCevap->setAccessibleName(QStringLiteral("Cevap"));
    edtCevap->setMaximumHeight(60);
    auto* seriLbl = new QLabel(QStringLiteral("Seri"), aktar);
    seriLbl->setBuddy(edtSeriNo);
    auto* noLbl = new QLabel(QStringLiteral("Sipariş No"), aktar);
    noLbl->setBuddy(edtSiparisNo);
    auto* tarihLbl = new QLabel(QStringLiteral("Tarih"), aktar);
    tarihLbl->setBuddy(dtSipTarih);
    auto* cevapLbl = new QLabel(QStringLiteral("Cevap"), aktar);
    cevapLbl->setBuddy(edtCevap);
    ag->addWidget(seriLbl, 0, 0);
    ag->addWidget(edtSeriNo, 0, 1);
    ag->addWidget(noLbl, 0, 2);
    ag->addWidget(edtSiparisNo, 0, 3);
    ag->addWidget(tarihLbl, 0, 4);
    ag->addWidget(dtSipTarih, 0, 5);
    ag->addWidget(chkBasim, 0, 6);
    ag->addWidget(lblPlasiyerKodu, 0, 7);
    ag->addWidget(cmbPlasiyerKodu, 0, 8);
    ag->addWidget(cevapLbl, 1, 0);
    ag->addWidget(edtCevap, 1, 1, 1, 8);
    auto* dugmeler = new QHBoxLayout;
    auto* btnNetsisAktarim = new QPushButton(QStringLiteral("Netsis'e Aktar"), aktar);
    btnNetsisAktarim->setObjectName(QStringLiteral("btnNetsisAktarim"));
    // The shortcut is on the window, so Ctrl+Return works from any field. The button triggers the
    // same action, so both go through one path. Printing with Ctrl+P is set up the same way.
    auto* actTicari = new QAction(QStringLiteral("Netsis'e Aktar"), this);
    actTicari->setObjectName(QStringLiteral("actTicari"));
    actTicari->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Return));
    addAction(actTicari);
    connect(actTicari, &QAction::triggered, this, &TFrmSiparisDetay::NetsiseAktar);
    connect(btnNetsisAktarim, &QPushButton::clicked, actTicari, &QAction::trigger);
    auto* btnYazdir = new QPushButton(QStringLiteral("Yazdır"), aktar);
    btnYazdir->setObjectName(QStringLiteral("btnYazdir"));
    btnYazdir->setToolTip(QStringLiteral("Siparişi yazdır (Ctrl+P)"));
    auto* actYazdir = new QAction(QStringLiteral("Yazdır"), this);
    actYazdir->setObjectName(QStringLiteral("actYazdir"));
    actYazdir->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    addAction(actYazdir);
    connect(actYazdir, &QAction::triggered, this, &TFrmSiparisDetay::Yazdir);
    connect(btnYazdir, &QPushButton::clicked, actYazdir, &QAction::trigger);
    btnSiparisSil = new QPushButton(QStringLiteral("Siparişi Sil"), aktar);
    btnSiparisSil->setObjectName(QStringLiteral("btnSiparisSil"));
    connect(btnSiparisSil, &QPushButton::clicked, this, &TFrmSiparisDetay::SiparisiSil);
    btnMuhasebeOnay = new QPushButton(QStringLiteral("Muhasebe Onay"), aktar);
    btnMuhasebeOnay->setObjectName(QStringLiteral("btnMuhasebeOnay"));
    btnMuhasebeOnay->hide();
    connect(btnMuhasebeOnay, &QPushButton::clicked, this, &TFrmSiparisDetay::MuhasebeOnay);
    dugmeler->addWidget(btnNetsisAktarim);
    dugmeler->addStretch();
    dugmeler->addWidget(btnYazdir);
    dugmeler->addWidget(btnMuhasebeOnay);
    dugmeler->addWidget(btnSiparisSil);
    ag->addLayout(dugmeler, 2, 0, 1, 9);
    l->addWidget(aktar);

    // The window opens on today's date, the settings' print choice and series letter, and the
    // order; what it offers besides depends on the order being there.
    edtCevap->clear();
    dtSipTarih->setDate(QDate::currentDate());
    chkBasim->setChecked(m_p.IsPrintCheck);
    edtSeriNo->setText(m_p.SeriNo);
    // When the load fails, the lines stay empty, the approval button and salesman combo stay
    // hidden, and the delete button's visibility is not changed.
    m_yuklendi = Yukle();
    if (m_yuklendi) {
        btnSiparisSil->setVisible(m_p.FCompanyBr != QLatin1String("Kelbrin"));
        btnMuhasebeOnay->setVisible(m_p.MuhasebeOnay);
        if (m_p.IsPlasiyerChange) {
            // The first item has an empty code, which NetsiseAktar sends when no salesman is
            // chosen.
            cmbPlasiyerKodu->addItem(QString(), QString());
            for (const Row& r : m_detay.Plasiyerler())
                cmbPlasiyerKodu->addItem(r.text(QStringLiteral("PLASIYER_KODU")) + QStringLiteral(" - ")
                                             + r.text(QStringLiteral("PLASIYER_ACIKLAMA")),
                                         r.text(QStringLiteral("PLASIYER_KODU")));
            const int kart =
                m_ust.empty() ? 0 : cmbPlasiyerKodu->findData(m_ust.first().text(QStringLiteral("kart_plasiyer_kodu")));
            // findData returns -1 when the account card's salesman is not in the list. qMax turns
            // that into the empty first item, which is also chosen when there is no header.
            cmbPlasiyerKodu->setCurrentIndex(qMax(0, kart));
            lblPlasiyerKodu->show();
            cmbPlasiyerKodu->show();
        }
    }
    resize(1100, 680);
}

TFrmSiparisDetay::~TFrmSiparisDetay() = default;

// Reads the header and then the lines. Only an order with at least one line opens; an order with
// none returns false without a message.
bool TFrmSiparisDetay::Yukle() {
    try {
        ustuOku();
        kalemleriAc();
        if (m_kalemModel->rowCount() == 0) return false;
        // An order whose account card is gone has lines but no header: it opens, and its
        // transfer is refused for the missing header.
        m_subeKodu = m_ust.empty() ? 0 : int(m_ust.first().integer(QStringLiteral("SUBE_KODU")));
        bakiyeVePuan();
        return true;
    } catch (const DatabaseError& e) {
        // A database error while loading is shown with its text, and the window opens with nothing
        // loaded.
        m_ui.MesajGoster(QStringLiteral("Sipariş Açılamadı : ") + e.message(), Ui::Dikkat);
        return false;
    }
}

void TFrmSiparisDetay::ustuOku() {
    // UstBilgi returns the header as a result set, which may be empty. ustuGoster then shows it
    // and sets m_cariKodu from it.
    m_ust = TSiparisAktarim(m_db, m_user, m_p, m_ui, m_erp).UstBilgi(m_siparisNo, true);
    ustuGoster();
}

void TFrmSiparisDetay::ustuGoster() {
    const auto yaz = [this](const char* ad, const QString& metin) {
        if (auto* e = findChild<QLineEdit*>(QLatin1String(ad))) e->setText(metin);
    };
    const auto sayi = [this](const char* ad, double v) {
        if (auto* k = findChild<QDoubleSpinBox*>(QLatin1String(ad))) k->setValue(v);
    };
    // With no header the account code is cleared, so the aging button and the line recomputations
    // work with an empty account. The fields keep what they last showed.
    if (m_ust.empty()) {
        m_cariKodu.clear();
        return;
    }
    const Row r = m_ust.first();
    m_cariKodu = r.text(QStringLiteral("cari_kodu"));
    yaz("dbSiparisNo", r.text(QStringLiteral("siparis_no")));
    yaz("dbCariKodu", m_cariKodu);
    yaz("dbCariIsim", r.text(QStringLiteral("cari_isim")));
    yaz("dbTarih", QLocale().toString(r.dateTime(QStringLiteral("tarih")), QStringLiteral("dd.MM.yyyy HH:mm")));
    // plasiyermi is a flag: 'E' shows as "Evet", and anything else as "Hayır".
    yaz("dbPlasiyer", r.text(QStringLiteral("plasiyermi")) == QLatin1String("E") ? QStringLiteral("Evet") : QStringLiteral("Hayır"));
    yaz("dbPlasiyerKodu", r.text(QStringLiteral("plasiyer_kodu")));
    yaz("dbNot", r.text(QStringLiteral("siparis_not")));
    const QString sevk = r.text(QStringLiteral("SEVKTIPI"));
    // The two known shipping codes N and A are spelled out; any other code is shown as it is
    // stored.
    yaz("dbSevkTipi", sevk == QLatin1String("N")   ? QStringLiteral("NORMAL SEVKİYAT")
                      : sevk == QLatin1String("A") ? QStringLiteral("ACİL SEVKİYAT")
                                                   : sevk);
    yaz("dbSevkFirma", r.text(QStringLiteral("SEVKFIRMA")));
    yaz("dbSubeDepo", r.text(QStringLiteral("SUBE_KODU")) + QStringLiteral(" / ") + r.text(QStringLiteral("DEPO_KODU")));
    // Address parts that are empty or only whitespace are dropped before joining. For example,
    // "Cad. 5", "" and "Ankara" give "Cad. 5 Ankara".
    yaz("dbFirma", QStringList{r.text(QStringLiteral("ADRES1")), r.text(QStringLiteral("ILCE")), r.text(QStringLiteral("IL"))}
                       .filter(QRegularExpression(QStringLiteral("\\S")))
                       .join(QStringLiteral(" ")));
    sayi("dbBrutToplam", r.number(QStringLiteral("brut_toplam")));
    sayi("dbIskonto", r.number(QStringLiteral("iskonto")));
    sayi("dbAraToplam", r.number(QStringLiteral("aratoplam")));
    sayi("dbKdv", r.number(QStringLiteral("kdv")));
    sayi("dbGenelToplam", r.number(QStringLiteral("genel_toplam")));
}

void TFrmSiparisDetay::kalemleriAc() {
    // The model takes a new result set each time, so the grid and its footer show the lines as
    // they are in the database now.
    m_kalemModel->setSonuc(TSiparisAktarim(m_db, m_user, m_p, m_ui, m_erp).Kalemler(m_siparisNo));
    grdSiparisDetayView->resizeColumnsToContents();
}

void TFrmSiparisDetay::bakiyeVePuan() {
    // The balance uses the header's kayit_carikodu, not cari_kodu. With no header, an empty code
    // is passed.
    const TSiparisDetay::Bakiye b = m_detay.CariBakiye(m_ust.empty() ? QString() : m_ust.first().text(QStringLiteral("kayit_carikodu")));
    numBorc->setValue(b.borc);
    numAlacak->setValue(b.alacak);
    numBakiye->setValue(b.bakiye);
    edtPuan->setText(m_detay.SiparisPuani(m_siparisNo));
}

TSiparisDetay::GenelIskonto TFrmSiparisDetay::genelIskonto() const {
    // With no header all three general discounts are 0, so TutarHesapla uses f = 1 and only line
    // discounts count.
    if (m_ust.empty()) return {};
    const Row r = m_ust.first();
    return {r.number(QStringLiteral("genel_isk1o")), r.number(QStringLiteral("genel_isk2o")), r.number(QStringLiteral("genel_isk3o"))};
}

void TFrmSiparisDetay::Yazdir() {
    // An order with no lines is not printed. The report is built from the header and the lines the
    // grid shows now, and is destroyed once the preview returns.
    if (m_kalemModel->rowCount() == 0) return;
    const std::unique_ptr<Rapor> r = siparis::SiparisRaporu(m_ust, m_kalemModel->sonuc(), m_user, m_ui);
    r->onizle(this);
}

void TFrmSiparisDetay::SatirSil() {
    const QModelIndex c = grdSiparisDetayView->currentIndex();
    // A line is deleted only when a row is current and the user confirms. Its inckeyno is read
    // from the model row before the grid is reloaded.
    if (c.isValid() && m_kalemModel->rowCount() > 0 && m_ui.OnayAl(kSatirSilinecek)) {
        m_detay.SatirSil(m_kalemModel->deger(c.row(), QStringLiteral("inckeyno")).toLongLong(), m_siparisNo, m_cariKodu, genelIskonto());
        // Lines are reloaded before the header, so the header shows the totals SatirSil has just
        // written.
        kalemleriAc();
        ustuOku();
    }
    // The score is refreshed even when nothing was deleted.
    edtPuan->setText(m_detay.SiparisPuani(m_siparisNo));
}

void TFrmSiparisDetay::SatirDegistir(int satir) {
    // Editing is allowed only when the settings permit it, and the row must be inside the model.
    if (!m_p.SiparisDegisim || satir < 0 || satir >= m_kalemModel->rowCount()) return;
    const ResultSetModel& m = *m_kalemModel;
    TfrmSepetStokGuncel::Satir s;
    s.inckeyno = m.deger(satir, QStringLiteral("inckeyno")).toLongLong();
    s.stokKodu = m.metin(satir, QStringLiteral("stok_kodu"));
    s.stokAdi = m.metin(satir, QStringLiteral("stok_adi"));
    s.brutFiyat = m.sayi(satir, QStringLiteral("brutfiyat"));
    s.stokBakiye = m.sayi(satir, QStringLiteral("stok_bakiye"));
    // The case count shown in the dialog comes from br1_payda, a column that is not displayed in
    // the grid.
    s.koliAdedi = m.sayi(satir, QStringLiteral("br1_payda"));
    s.miktar = m.sayi(satir, QStringLiteral("miktar"));
    for (int i = 0; i < 6; ++i) s.isk[i] = m.sayi(satir, QStringLiteral("isk%1").arg(i + 1));
    TfrmSepetStokGuncel d(m_detay, m_ui, s, m_p.SiparisIskontoDegistiremesin, this);
    m_ui.DialogAc(d);
    // Whatever the dialog did, the lines and the totals are read and written again.
    kalemleriAc();
    // Totals are rewritten even when the dialog was cancelled, because SatirGuncelle changes the
    // line but not the header. The header is read after this so that it shows the new totals.
    m_detay.TutarHesapla(m_siparisNo, m_cariKodu, genelIskonto());
    ustuOku();
    edtPuan->setText(m_detay.SiparisPuani(m_siparisNo));
}

void TFrmSiparisDetay::MuhasebeOnay() {
    // Only an order whose muhasebe_onay is 'H' can be approved; the button does nothing for any
    // other order or for an order without a header.
    if (m_ust.empty() || m_ust.first().text(QStringLiteral("muhasebe_onay")) != QLatin1String("H")) return;
    // When the settings ask for it, the aging list opens before the confirmation question so the
    // account can be checked first.
    if (m_p.Yaslandirma && yaslandirmaAc) yaslandirmaAc(m_cariKodu);
    if (!m_ui.OnayAl(kOnayEmin)) return;
    m_detay.MuhasebeOnayla(m_siparisNo);
    accept();
}

void TFrmSiparisDetay::SiparisiSil() {
    // Both confirmed actions close the window with Accepted, telling the opener that the order
    // changed.
    if (!m_ui.OnayAl(kSilEmin)) return;
    m_detay.SiparisSil(m_siparisNo);
    accept();
}

void TFrmSiparisDetay::NetsiseAktar() {
    TSiparisAktarim aktarim(m_db, m_user, m_p, m_ui, m_erp);
    TSiparisAktarim::DetayGirdisi g;
    g.siparisNo = m_siparisNo;
    g.belgeNo = edtSiparisNo->text();
    g.seri = edtSeriNo->text();
    g.tarih = dtSipTarih->date();
    // With the empty item or no items in the combo, this is an empty code.
    g.plasiyerKodu = cmbPlasiyerKodu->currentData().toString();
    g.cevap = edtCevap->toPlainText();
    g.basim = chkBasim->isChecked();
    TSiparisAktarim::DetaySonucu sonuc;
    try {
        sonuc = aktarim.DetayAktar(g);
    } catch (const AktarimHatasi& e) {
        // A failed transfer leaves the order waiting: the window stays open with the number
        // the ERP header held. A failure of the printing after the commit leaves it done: the
        // window closes. Either way the program's error window tells why.
        if (aktarim.Bekliyor(m_siparisNo)) {
            // While the order still waits for transfer, the window stays open and shows the number
            // carried by the error. Otherwise the transfer was done and only the printing failed,
            // so the window closes as accepted.
            edtSiparisNo->setText(e.belgeNo());
        } else {
            done(QDialog::Accepted);
        }
        // The error is rethrown after the window's state is set, so the caller still sees and
        // reports it.
        throw;
    }
    switch (sonuc) {
    case TSiparisAktarim::DetaySonucu::Durdu:
        // A check stopped the transfer and already told the user; the window stays open with its
        // fields as they are.
        return;
    case TSiparisAktarim::DetaySonucu::NumaraKutusu:
        edtSiparisNo->setFocus();
        edtSiparisNo->selectAll();
        return;
    case TSiparisAktarim::DetaySonucu::Aktarildi:
        edtSiparisNo->setText(aktarim.belgeNo());
        // After a transfer, the user may be offered to turn the order and its balances into a
        // waybill, through the handler, with the order's account.
        if (m_p.IsIrsaliye && irsaliyeyeCevir && m_ui.OnayAl(kIrsaliye)) irsaliyeyeCevir(m_cariKodu);
        break;
    case TSiparisAktarim::DetaySonucu::Kapat:
        break;
    }
    // Only a completed transfer closes the window as Accepted; Kapat closes it as Rejected.
    done(sonuc == TSiparisAktarim::DetaySonucu::Aktarildi ? QDialog::Accepted : QDialog::Rejected);
}
