/*
 * Loads one document's header, lines and extra description fields with three parameterized SQL
 * queries and shows them in a two-page read-only dialog. TFaturaDetay::Ac runs the header query
 * first. The document kind (FTIRSIP) and branch (SUBE_KODU) read from that header then choose and
 * fill in the line and extra-field queries, so every later accessor depends on Ac having found the
 * header. TFrmFaturaDetay owns a TFaturaDetay and reads the document on its first show event,
 * using the FaturaNo, CariKodu and fTarih fields the caller sets. It then fills its boxes, which
 * it finds again by object name. Printing and the e-document button call back into TFaturaDetay
 * for report values and the viewer address.
 */
#include "finance/faturadetay.h"

#include "core/properties.h"
#include "core/text.h"
#include "core/ui.h"
#include "core/yazi.h"
#include "finance/raporlar.h"
#include "ui/dialogs/excel.h"
#include "ui/grid/resultsetmodel.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QUrlQuery>
#include <QVBoxLayout>

#include <cmath>

// Header query: joins the document row to its account row on the account code and matches number,
// account and date exactly. Besides every document column it returns the account's name and
// address fields, EBELGEMI from a database function, and ARATOPLAM as grand total minus VAT.
const QString TFaturaDetay::kBaslikMetni = QStringLiteral(
    "SELECT TB_CARISABIT.CARI_KOD,TB_CARISABIT.CARI_ISIM,TB_CARISABIT.ADRES1,TB_CARISABIT.IL,dbo.af_EBelge(FATIRS_NO,TB_CARISABIT.CARI_KOD) as EBELGEMI,\n"
    "TB_CARISABIT.ILCE,dbo.TBLFATUIRS.GENELTOPLAM - dbo.TBLFATUIRS.KDV AS ARATOPLAM,TBLFATUIRS.* FROM TBLFATUIRS,TB_CARISABIT \n"
    "WHERE TB_CARISABIT.CARI_KOD =  TBLFATUIRS.CARI_KODU\n"
    "AND FATIRS_NO=:NO AND CARI_KODU=:KOD\n"
    "AND TARIH =:TARIH");

// Line query: the stock movements of one document, joined to the stock card for name and producer
// code, in SIRA order. BRUT_TUTAR and NETTUTAR are quantity times gross and net unit price. The
// account code is matched against STHAR_ACIKLAMA, and the movement table is read WITH (NOLOCK), so
// it does not wait on writers' locks.
const QString TFaturaDetay::kSatirMetni = QStringLiteral(
    "SELECT  TBLSTHAR.STOK_KODU,STOK_ADI,URETICI_KODU,STHAR_GCMIK,STHAR_BF,STHAR_NF,STHAR_SATISK,STHAR_SATISK2,\n"
    "STRA_SATISK3,STRA_SATISK4,STRA_SATISK5,STRA_SATISK6,\n"
    "STHAR_GCMIK*STHAR_BF AS BRUT_TUTAR,\n"
    "STHAR_GCMIK*STHAR_NF AS NETTUTAR\n"
    "FROM TB_STOKSABIT,TBLSTHAR WITH (NOLOCK) \n"
    "WHERE TBLSTHAR.STHAR_FTIRSIP =:FTIRSIP\n"
    "AND TBLSTHAR.STHAR_GCKOD = :GCKOD\n"
    "AND TBLSTHAR.STHAR_BGTIP = :BGTIP\n"
    "AND TBLSTHAR.FISNO = :FATIRS_NO\n"
    "AND TBLSTHAR.SUBE_KODU = :SUBEKODU\n"
    "AND TBLSTHAR.STHAR_ACIKLAMA=:CARIKOD\n"
    "AND TB_STOKSABIT.STOK_KODU = TBLSTHAR.STOK_KODU\n"
    "ORDER BY TBLSTHAR.SIRA ");

// Extra-field query: the four description fields of the document, keyed by branch, document kind,
// number and account code.
const QString TFaturaDetay::kEkMetni = QStringLiteral(
    "SELECT  ACIK1,ACIK2,ACIK3,ACIK4  FROM TBLFATUEK\n"
    "WHERE\n"
    "  SUBE_KODU=:SUBE_KODU AND\n"
    "  FKOD=:FKOD AND\n"
    "  FATIRSNO=:FATIRSNO AND\n"
    "  CKOD=:CKOD");

namespace {

// Pattern for every amount this file shows: the money columns of the line grid and the amount
// boxes of both pages.
const QString kTutarBicimi = QStringLiteral(",0.00;-,0.00");

// The document's lines with the first discount as a percentage (stored as percent / 100000).
ResultSet IskontoluSatirlar(const ResultSet& satirlar) {
    // A result with no columns is returned unchanged, so no ISK1 column is added to it.
    if (satirlar.columnCount() == 0) return satirlar;
    // The output keeps every input column in the same order and adds ISK1 last, so each row is
    // appended cell by cell in column order.
    QStringList adlar = satirlar.columns();
    adlar << QStringLiteral("ISK1");
    ResultSet out(adlar);
    for (int r = 0; r < satirlar.rowCount(); ++r) {
        // Copies the row's cells first; ISK1 follows them so the row stays aligned with the column
        // list.
        for (int c = 0; c < satirlar.columnCount(); ++c) out.append(satirlar.cell(r, c));
        // Rounded to a millionth: 0.0001 x 100000 is 10, not 10.000000000000002.
        const double isk = satirlar.row(r).number(QStringLiteral("STHAR_SATISK")) * 100000.0;
        // Worked case: STHAR_SATISK 0.00012 times 100000 is a value close to 12, and rounding to
        // six decimals stores exactly 12.
        out.appendReal(std::round(isk * 1e6) / 1e6);
    }
    return out;
}

} // namespace

// Keeps references to the database and the settings, so both must outlive this object; no query
// runs until Ac.
TFaturaDetay::TFaturaDetay(Database& db, const TProperties& p) : m_db(db), m_p(p) {}

// Chooses the line filter from the trimmed kind code: 1 gives out/invoice, 2 in/invoice, 3
// out/waybill, 4 in/waybill. For example " 3 " trims to "3" and gives C and I. Any other code,
// including an empty one, gives no filter.
std::optional<TFaturaDetay::Filtre> TFaturaDetay::SatirFiltresi(const QString& ftirsip) {
    const QString f = ftirsip.trimmed();
    if (f == QLatin1String("1")) return Filtre{QStringLiteral("C"), QStringLiteral("F")};
    if (f == QLatin1String("2")) return Filtre{QStringLiteral("G"), QStringLiteral("F")};
    if (f == QLatin1String("3")) return Filtre{QStringLiteral("C"), QStringLiteral("I")};
    if (f == QLatin1String("4")) return Filtre{QStringLiteral("G"), QStringLiteral("I")};
    return std::nullopt;
}

// The lines and extra fields are cleared before reading and the header is replaced by the query
// result. After a failed call all three are empty, and alan returns an empty value.
bool TFaturaDetay::Ac(const QString& faturaNo, const QString& cariKodu, const QDateTime& tarih) {
    m_cariKodu = cariKodu;
    m_satirlar = ResultSet();
    m_ek = ResultSet();
    // Number and account code are cut to their first 15 characters for the header match, and the
    // date must equal TARIH exactly.
    m_baslik = m_db.query(kBaslikMetni, {{QStringLiteral("NO"), faturaNo.left(15)},
                                         {QStringLiteral("KOD"), cariKodu.left(15)},
                                         {QStringLiteral("TARIH"), tarih}});
    // With no header row the function returns false here, so the line and extra-field queries are
    // not run.
    if (m_baslik.empty()) return false;
    // Kind and branch come from the header row just read and fill in both following queries. A
    // missing SUBE_KODU becomes 0 through toInt.
    const QString ftirsip = alan(QStringLiteral("FTIRSIP")).toString();
    const int sube = alan(QStringLiteral("SUBE_KODU")).toInt();
    // Documents of another kind get no line filter and so no lines.
    if (const std::optional<Filtre> f = SatirFiltresi(ftirsip)) {
        // The filter is chosen on the trimmed kind, but the query gets the kind as read from the
        // header. The result gets the extra ISK1 column.
        m_satirlar = IskontoluSatirlar(m_db.query(kSatirMetni, {{QStringLiteral("FTIRSIP"), ftirsip},
                                                               {QStringLiteral("GCKOD"), f->gckod},
                                                               {QStringLiteral("BGTIP"), f->bgtip},
                                                               {QStringLiteral("FATIRS_NO"), faturaNo},
                                                               {QStringLiteral("SUBEKODU"), sube},
                                                               {QStringLiteral("CARIKOD"), cariKodu}}));
    }
    // Runs for every found header, whatever its kind, so extra fields can be shown for a document
    // that has no lines.
    m_ek = m_db.query(kEkMetni, {{QStringLiteral("SUBE_KODU"), sube},
                                 {QStringLiteral("FKOD"), ftirsip},
                                 {QStringLiteral("FATIRSNO"), faturaNo},
                                 {QStringLiteral("CKOD"), cariKodu}});
    return true;
}

QVariant TFaturaDetay::alan(const QString& ad) const {
    if (m_baslik.empty()) return {};
    const Row r = m_baslik.first();
    return r.has(ad) ? r.value(ad) : QVariant();
}

// Packs the lines and header values for the print. Text fields are copied as strings, TARIH is
// formatted by raporlar::Tarih, and the money fields go through carihareket::Tutar. With no header
// every value comes out empty or zero.
RaporVerisi TFaturaDetay::BasimVerisi() const {
    RaporVerisi v;
    v.satirlar = m_satirlar;
    for (const char* ad : {"CARI_ISIM", "ADRES1", "ILCE", "IL", "CARI_KOD", "FATIRS_NO"})
        v.degiskenler.insert(QLatin1String(ad), alan(QLatin1String(ad)).toString());
    const QVariant tarih = alan(QStringLiteral("TARIH"));
    v.degiskenler.insert(QStringLiteral("TARIH"), raporlar::Tarih(tarih));
    // Each listed header amount is converted to a number first; a missing field prints as the
    // formatted zero.
    for (const char* ad : {"BRUTTUTAR", "SAT_ISKT", "GEN_ISK1T", "GEN_ISK2T", "GEN_ISK3T", "GEN_ISK1O", "GEN_ISK2O", "GEN_ISK3O",
                           "ARATOPLAM", "KDV", "GENELTOPLAM"})
        v.degiskenler.insert(QLatin1String(ad), carihareket::Tutar(alan(QLatin1String(ad)).toDouble()));
    // Built from GENELTOPLAM alone, with the fixed prefix in front of the text YaziyaCevir
    // returns.
    v.degiskenler.insert(QStringLiteral("YaziIle"),
                         QStringLiteral("YALNIZ : ") + YaziyaCevir(alan(QStringLiteral("GENELTOPLAM")).toDouble(), 0));
    return v;
}

// Only kind 1 documents reach the database. The stored procedure's first row supplies UUID and
// TIP, and raporlar::EBelgeAdresi combines them with the settings.
QUrl TFaturaDetay::EBelgeAdresi(const QString& belgeNo) {
    if (alan(QStringLiteral("FTIRSIP")).toString().trimmed() != QLatin1String("1")) return {};
    // The number comes from the caller (the dialog passes its number box), not from the header.
    const ResultSet rs = m_db.query(QStringLiteral("EXEC ap_eBelgeBilgi :BELGENO"), {{QStringLiteral("BELGENO"), belgeNo}});
    if (rs.empty()) return {};
    const Row r = rs.first();
    return raporlar::EBelgeAdresi(m_p, r.text(QStringLiteral("UUID")), r.text(QStringLiteral("TIP")));
}

// ---- the dialog ----

TFrmFaturaDetay::TFrmFaturaDetay(Database& db, const TProperties& p, Ui& ui, QWidget* parent)
    : QDialog(parent), m_ui(ui), m_p(p), m_detay(db, p) {
    // The object names set in this constructor are the keys that kutu and findChild use later, so
    // a renamed widget breaks the lookups in yukle.
    setObjectName(QStringLiteral("TFrmFaturaDetay"));
    setWindowTitle(QStringLiteral("Fatura Detay"));
    resize(1000, 620);
    auto* l = new QVBoxLayout(this);
    auto* sayfalar = new QTabWidget(this);
    sayfalar->setObjectName(QStringLiteral("pgcFatura"));
    l->addWidget(sayfalar, 1);

    // Page one: the fixed fields, the extra fields and the lines.
    auto* ust = new QWidget(sayfalar);
    ust->setObjectName(QStringLiteral("tabUstBilgi"));
    auto* ul = new QVBoxLayout(ust);
    auto* sabit = new QGroupBox(QStringLiteral("Sabit Bilgiler"), ust);
    auto* sg = new QGridLayout(sabit);
    // Eleven label and box pairs, three per grid row. Pair i goes to row i / 3, label column (i %
    // 3) * 2 and the box column right of it. For example i = 4 lands in row 1, columns 2 and 3.
    const std::pair<const char*, const char*> sabitler[] = {
        {"edtBelgeNo", "Numara"},        {"edtTarih", "Tarih"},          {"edtCariKod", "Cari Kod"},
        {"cxDBTextEdit4", "Cari İsim"},  {"edtOzelKod1", "Özel Kod1"},   {"edtOzelKod2", "Özel Kod2"},
        {"edtAciklama", "Açıklama"},     {"edtExpRefNo", "Exp.Ref.No"},  {"edtKayitTarihi", "K Tarihi"},
        {"edtKosulKodu", "Koşul Kodu"},  {"edtTipi", "Tipi"}};
    int i = 0;
    for (const auto& [ad, baslik] : sabitler) {
        auto* e = new QLineEdit(sabit);
        e->setObjectName(u8(ad));
        e->setReadOnly(true);
        sg->addWidget(new QLabel(u8(baslik), sabit), i / 3, (i % 3) * 2);
        sg->addWidget(e, i / 3, (i % 3) * 2 + 1);
        ++i;
    }
    // After the loop i is 11, so the check box takes row 3, column 5, the box slot of a twelfth
    // pair.
    auto* kdv = new QCheckBox(QStringLiteral("KDV Dahil"), sabit);
    kdv->setObjectName(QStringLiteral("chkKdvDahil"));
    // Disabled because it only reflects KDV_DAHILMI, which yukle sets.
    kdv->setEnabled(false);
    sg->addWidget(kdv, i / 3, (i % 3) * 2 + 1);
    ul->addWidget(sabit);

    auto* ek = new QHBoxLayout;
    // Extra description boxes in one row, each box stretching equally; yukle fills them from the
    // first extra-field row.
    const std::pair<const char*, const char*> ekler[] = {
        {"edtKoliAdedi", "Koli Adedi"}, {"edtKargo", "Kargo"}, {"edtBakiyeTakip", "Bakiye Takip"}, {"edtIstenenSevk", "İstenen Sevk"}};
    for (const auto& [ad, baslik] : ekler) {
        auto* e = new QLineEdit(ust);
        e->setObjectName(u8(ad));
        e->setReadOnly(true);
        ek->addWidget(new QLabel(u8(baslik), ust));
        ek->addWidget(e, 1);
    }
    ul->addLayout(ek);

    grdFaturaDetayView = new QTableView(ust);
    grdFaturaDetayView->setObjectName(QStringLiteral("grdFaturaDetayView"));
    grdFaturaDetayView->setAccessibleName(QStringLiteral("Belge satırları"));
    // The model is parented to the grid, so it is deleted with it.
    m_model = new ResultSetModel(grdFaturaDetayView);
    // ISK1 is the column IskontoluSatirlar adds, shown as the first discount in place of the raw
    // STHAR_SATISK.
    m_model->setKolonlar({{QStringLiteral("STOK_KODU"), QStringLiteral("Stok Kodu")},
                          {QStringLiteral("STOK_ADI"), QStringLiteral("Stok Adı")},
                          {QStringLiteral("URETICI_KODU"), QStringLiteral("Üretici Kodu")},
                          {QStringLiteral("STHAR_GCMIK"), QStringLiteral("Miktar")},
                          {QStringLiteral("STHAR_BF"), QStringLiteral("Brüt Fiyat"), kTutarBicimi},
                          {QStringLiteral("STHAR_NF"), QStringLiteral("Net Fiyat"), kTutarBicimi},
                          {QStringLiteral("ISK1"), QStringLiteral("1.İsk."), kTutarBicimi},
                          {QStringLiteral("STHAR_SATISK2"), QStringLiteral("2.İsk."), kTutarBicimi},
                          {QStringLiteral("STRA_SATISK3"), QStringLiteral("3.İsk."), kTutarBicimi},
                          {QStringLiteral("STRA_SATISK4"), QStringLiteral("İsk 4"), kTutarBicimi},
                          {QStringLiteral("STRA_SATISK5"), QStringLiteral("İsk 5"), kTutarBicimi},
                          {QStringLiteral("STRA_SATISK6"), QStringLiteral("İsk 6"), kTutarBicimi},
                          {QStringLiteral("NETTUTAR"), QStringLiteral("Net Tutar"), kTutarBicimi}});
    grdFaturaDetayView->setModel(m_model);
    grdFaturaDetayView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdFaturaDetayView->verticalHeader()->hide();
    grdFaturaDetayView->setContextMenuPolicy(Qt::CustomContextMenu);
    // One menu owned by the dialog, reused for every right-click on the grid.
    auto* pp = new QMenu(this);
    QAction* kopyala = pp->addAction(QStringLiteral("Kopyala"));
    // Copies the display text of the current cell only; nothing is copied when no cell is current.
    connect(kopyala, &QAction::triggered, this, [this] {
        const QModelIndex i = grdFaturaDetayView->currentIndex();
        if (i.isValid()) QApplication::clipboard()->setText(i.data().toString());
    });
    connect(pp->addAction(QStringLiteral("Excel'e Aktar")), &QAction::triggered, this,
            [this] { SaveToExcel(grdFaturaDetayView, this); });
    // The signal reports the click in viewport coordinates, so it is mapped from the viewport to
    // screen coordinates for the popup.
    connect(grdFaturaDetayView, &QWidget::customContextMenuRequested, this,
            [this, pp](const QPoint& at) { pp->popup(grdFaturaDetayView->viewport()->mapToGlobal(at)); });
    ExcelAktarimiEkle(grdFaturaDetayView, pp);
    ul->addWidget(grdFaturaDetayView, 1);

    auto* alt = new QHBoxLayout;
    // Footer boxes for total quantity, total amount and grand total, filled in yukle.
    for (const auto& [ad, baslik] : {std::pair{"pnlTopMiktar", "Top.Mik."}, std::pair{"pnlToplamTutar", "Toplam Tutar"},
                                     std::pair{"pnlGenelToplam", "Genel Toplam"}}) {
        alt->addWidget(new QLabel(u8(baslik), ust));
        auto* e = new QLineEdit(ust);
        e->setObjectName(u8(ad));
        e->setReadOnly(true);
        e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        alt->addWidget(e);
    }
    ul->addLayout(alt);
    sayfalar->addTab(ust, QStringLiteral("Üst Bilgiler / Kalem Bilgileri"));

    // Page two: the totals.
    auto* toplam = new QWidget(sayfalar);
    toplam->setObjectName(QStringLiteral("tabToplam"));
    auto* tf = new QFormLayout(toplam);
    // Second page: one read-only, right-aligned box per form row. yukle maps each box to a header
    // field, except that Ara Toplam is computed.
    const std::pair<const char*, const char*> toplamlar[] = {
        {"numBrutToplam", "Brüt Toplam"},  {"numSatIsk", "İsk. %"},           {"numGenIsk1", "Genel İsk 1"},
        {"numGenIsk1O", "Genel İsk 1 %"},  {"numGenIsk2", "Genel İsk 2"},     {"numGenIsk2O", "Genel İsk 2 %"},
        {"numGenIsk3", "Genel İsk 3"},     {"numGenIsk3O", "Genel İsk 3 %"},  {"numAltMaliyet1", "Alt Maliyet 1"},
        {"numAltMaliyet2", "Alt Maliyet 2"}, {"numVadeGun", "Vade Gün"},      {"edtVadeTarih", "Vade Tarih"},
        {"numAraToplam", "Ara Toplam"},    {"numToplamKdv", "Toplam KDV"},    {"numGenelToplam", "Genel Toplam"}};
    for (const auto& [ad, baslik] : toplamlar) {
        auto* e = new QLineEdit(toplam);
        e->setObjectName(u8(ad));
        e->setReadOnly(true);
        e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        tf->addRow(u8(baslik), e);
    }
    sayfalar->addTab(toplam, QStringLiteral("Toplam Bilgileri"));

    auto* dugmeler = new QHBoxLayout;
    // Adds each button to the button row in call order, so Basım Yap and Tamam sit after the
    // stretch at the right.
    const auto dugme = [&](const char* ad, const char* baslik) {
        auto* b = new QPushButton(u8(baslik), this);
        b->setObjectName(u8(ad));
        dugmeler->addWidget(b);
        return b;
    };
    // Hidden until yukle finds an EBELGEMI above zero in the header.
    btnEBelge = dugme("btnEBelge", "E-Belge Getir");
    btnEBelge->setVisible(false);
    QPushButton* kargo = dugme("btnKargomNerede", "Kargom Nerede");
    // Shown only for one specific FCompanyBr value in the settings.
    kargo->setVisible(p.FCompanyBr == QLatin1String("Gavrel"));
    dugmeler->addStretch(1);
    QPushButton* basim = dugme("btnBasim", "Basım Yap");
    QPushButton* tamam = dugme("btnTamam", "Tamam");
    l->addLayout(dugmeler);
    connect(btnEBelge, &QPushButton::clicked, this, &TFrmFaturaDetay::eBelgeGetir);
    connect(basim, &QPushButton::clicked, this, &TFrmFaturaDetay::basimYap);
    connect(tamam, &QPushButton::clicked, this, &QDialog::accept);
    connect(kargo, &QPushButton::clicked, this, [this] {
        // The carrier's tracking page of the last six characters of the document number.
        QUrl adres(QStringLiteral("https://service.mngkargo.com.tr/iactive/mngkargo_gonderitakip.asp"));
        QUrlQuery q;
        // Both query values are percent-encoded. For example number ABC123456 sends 123456, and a
        // number shorter than six characters is sent whole.
        q.addQueryItem(QStringLiteral("txtSiparisNo"), QString::fromLatin1(QUrl::toPercentEncoding(kutu("edtBelgeNo")->text().right(6))));
        // The customer number comes from the settings, not from the document.
        q.addQueryItem(QStringLiteral("musterino"), QString::fromLatin1(QUrl::toPercentEncoding(m_p.KargoMusteriNo)));
        adres.setQuery(q);
        m_ui.AdresAc(adres);
    });
}

TFrmFaturaDetay::~TFrmFaturaDetay() = default;

// Returns null when no child has that name, and the callers use the result without a check, so
// every name passed must be one created in the constructor.
QLineEdit* TFrmFaturaDetay::kutu(const char* ad) { return findChild<QLineEdit*>(QLatin1String(ad)); }

// The account name box is filled only through this setter; yukle does not touch it.
void TFrmFaturaDetay::setCariIsim(const QString& isim) { kutu("cxDBTextEdit4")->setText(isim); }

// Loads once, on the first show; later shows keep what was loaded.
void TFrmFaturaDetay::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!m_yuklendi) yukle();
}

void TFrmFaturaDetay::yukle() {
    // The flag is set before reading, so a failed read is not retried on the next show.
    m_yuklendi = true;
    // On failure every box keeps its empty text and the grid stays unfilled.
    if (!m_detay.Ac(FaturaNo, CariKodu, fTarih)) return;
    const auto metin = [this](const char* alan) { return m_detay.alan(QLatin1String(alan)).toString(); };
    const auto tutar = [this](const char* alan) { return SayiBicimle(m_detay.alan(QLatin1String(alan)).toDouble(), kTutarBicimi); };
    const auto tarih = [this](const char* alan) { return raporlar::Tarih(m_detay.alan(QLatin1String(alan))); };
    kutu("edtBelgeNo")->setText(metin("FATIRS_NO"));
    kutu("edtTarih")->setText(tarih("TARIH"));
    kutu("edtCariKod")->setText(metin("CARI_KODU"));
    kutu("edtOzelKod1")->setText(metin("KOD1"));
    kutu("edtOzelKod2")->setText(metin("KOD2"));
    kutu("edtAciklama")->setText(metin("ACIKLAMA"));
    kutu("edtKayitTarihi")->setText(tarih("KAYITTARIHI"));
    kutu("edtKosulKodu")->setText(metin("KOSULKODU"));
    // TIPI 1 to 5 index these names; for example 4 gives İade. Any other value, including a
    // missing one read as 0, leaves the box empty.
    static const char* const kTipler[] = {"Kapalı", "Açık", "Muhtelif", "İade", "Zayi İade"};
    const int tip = m_detay.alan(QStringLiteral("TIPI")).toInt();
    kutu("edtTipi")->setText(tip >= 1 && tip <= 5 ? u8(kTipler[tip - 1]) : QString());
    // Only the exact value E checks the box.
    findChild<QCheckBox*>(QStringLiteral("chkKdvDahil"))->setChecked(metin("KDV_DAHILMI") == QLatin1String("E"));
    kutu("pnlTopMiktar")->setText(metin("FATKALEM_ADEDI"));
    kutu("pnlToplamTutar")->setText(tutar("BRUTTUTAR"));
    kutu("pnlGenelToplam")->setText(tutar("GENELTOPLAM"));
    // Box name to header field; every entry is shown with the amount pattern.
    const std::pair<const char*, const char*> toplamlar[] = {
        {"numBrutToplam", "BRUTTUTAR"}, {"numSatIsk", "SAT_ISKT"},     {"numGenIsk1", "GEN_ISK1T"},   {"numGenIsk1O", "GEN_ISK1O"},
        {"numGenIsk2", "GEN_ISK2T"},    {"numGenIsk2O", "GEN_ISK2O"},  {"numGenIsk3", "GEN_ISK3T"},   {"numGenIsk3O", "GEN_ISK3O"},
        {"numAltMaliyet1", "FAT_ALTM1"}, {"numAltMaliyet2", "FAT_ALTM2"}, {"numToplamKdv", "KDV"},    {"numGenelToplam", "GENELTOPLAM"}};
    for (const auto& [kutuAdi, alan] : toplamlar) kutu(kutuAdi)->setText(tutar(alan));
    // A missing ODEMEGUNU shows as 0.
    kutu("numVadeGun")->setText(QString::number(m_detay.alan(QStringLiteral("ODEMEGUNU")).toInt()));
    kutu("edtVadeTarih")->setText(tarih("ODEMETARIHI"));
    // Computed here as GENELTOPLAM minus KDV; for example 1180 and 180 give 1000.
    kutu("numAraToplam")->setText(SayiBicimle(m_detay.alan(QStringLiteral("GENELTOPLAM")).toDouble()
                                                  - m_detay.alan(QStringLiteral("KDV")).toDouble(),
                                              kTutarBicimi));
    btnEBelge->setVisible(m_detay.eBelgeVar());
    // The grid gets the lines with the ISK1 column, or an empty result for kinds without a filter.
    m_model->setSonuc(m_detay.satirlar());
    const ResultSet& ek = m_detay.ekBilgiler();
    // Only the first extra-field row is used; with none the four boxes stay empty.
    if (!ek.empty()) {
        const Row r = ek.first();
        kutu("edtKoliAdedi")->setText(r.text(QStringLiteral("ACIK1")));
        kutu("edtKargo")->setText(r.text(QStringLiteral("ACIK2")));
        kutu("edtBakiyeTakip")->setText(r.text(QStringLiteral("ACIK3")));
        kutu("edtIstenenSevk")->setText(r.text(QStringLiteral("ACIK4")));
    }
    grdFaturaDetayView->setFocus();
}

void TFrmFaturaDetay::basimYap() {
    // Does nothing when no header was read, for example before the first show or after a failed
    // Ac.
    if (m_detay.baslik().empty()) return;
    raporlar::Goster(m_ui, QStringLiteral("FaturaReport"), m_detay.BasimVerisi(), this);
}

void TFrmFaturaDetay::eBelgeGetir() {
    // Uses the number shown in the box. An empty address, for a non-sales document or one with no
    // e-document record, does nothing.
    const QUrl adres = m_detay.EBelgeAdresi(kutu("edtBelgeNo")->text());
    if (!adres.isEmpty()) m_ui.AdresAc(adres);
}
