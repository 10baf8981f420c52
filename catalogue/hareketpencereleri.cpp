/*
 * Builds the two movement list windows and the detail dialog on top of TStokHareket.
 * StokHareketGoster creates the window of the requested kind. Its constructor calls olustur, which
 * lays out the boxes, the grid and its footer, and the account window then fills its account box.
 * ac loads the product, the years and the previous code with m_hazir false, so filling the boxes
 * runs no query, then calls sorgula once. After that, year, account or code changes each call
 * sorgula, which refills the model and the totals label, and a double-click passes the model's
 * result and current row to TFrmStokHareketDetay.
 */
#include "catalogue/hareketpencereleri.h"

#include "core/properties.h"
#include "core/session/programuser.h"
#include "core/ui.h"
#include "core/yazi.h"
#include "ui/dialogs/excel.h"
#include "ui/grid/gridaltbilgi.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGraphicsDropShadowEffect>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// One grid column: its caption, its result field and the number format handed to the model; an
// empty format string is passed on as it is.
struct KolonTanim {
    const char* baslik;
    const char* alan;
    const char* bicim;
};

// "Stok Hareket", in order; STHAR_GCKOD is read for the row colours but not shown.
const KolonTanim kTumKolonlar[] = {
    {"Tarih", "STHAR_TARIH", ""},
    {"Fiş No", "FISNO", ""},
    {"Tipi", "STHAR_HTUR", ""},
    {"Fiyat", "STHAR_NF", "#,##0.0000"},
    {"Kdv'li Fiyat", "KDVLI", "#,##0.00"},
    {"Doviz Tipi", "STHAR_DOVTIP", "0"},
    {"Döviz Fiyat", "STHAR_DOVFIAT", "#,##0.00"},
    {"Şube Kodu", "SUBE_KODU", "0"},
    {"Depo Kodu", "DEPO_KODU", "0"},
    {"Giriş Miktarı", "CLC_GIRIS_MIK", "#,##0.##"},
    {"Çıkış Miktarı", "CLC_CIKIS_MIK", "#,##0.##"},
    {"Y. Bakiye", "YBAKIYE", "#,##0.##;-#,##0.##"},
    {"Açıklama", "ACIKLAMA", ""},
};

// "Cari Bazda Stok Hareket", in order.
const KolonTanim kCariKolonlar[] = {
    {"Tarih", "STHAR_TARIH", ""},
    {"Belge No", "FISNO", ""},
    {"Tip", "STHAR_HTUR", ""},
    {"Fiyat", "STHAR_NF", "#,##0.0000"},
    {"Kdv'li Fiyat", "KDVLI", "#,##0.00"},
    {"Döviz Tipi", "STHAR_DOVTIP", "0"},
    {"Döviz Fiyat", "STHAR_DOVFIAT", "#,##0.00"},
    {"Şube Kodu", "SUBE_KODU", "0"},
    {"Depo Kodu", "DEPO_KODU", "0"},
    {"Giriş Miktarı", "CLC_GIRIS_MIK", "#,##0.##"},
    {"Çıkış Miktarı", "CLC_CIKIS_MIK", "#,##0.##"},
};

// The fields of the detail window: caption and field of the movement.
const std::pair<const char*, const char*> kDetayAlanlari[] = {
    {"Net Fiyat", "STHAR_NF"},
    {"Brüt Fiyat", "STHAR_BF"},
    {"KDV Oranı", "STHAR_KDV"},
    {"Plasiyer Kodu", "PLASIYER_KODU"},
    {"Har.Açıklama", "STHAR_ACIKLAMA"},
    {"Har.Tipi", "STHAR_HTUR"},
    {"Fiş No", "FISNO"},
    {"İrsaliye No", "IRSALIYE_NO"},
    {"İrsaliye Tarihi", "IRSALIYE_TARIH"},
    {"Sat. İsk.1 ", "STHAR_SATISK1"},
    {"Sat. İsk.2", "STHAR_SATISK2"},
    {"Sat. İsk.3", "STRA_SATISK3"},
    {"Sat. İsk.4", "STRA_SATISK4"},
    {"Sat. İsk.5", "STRA_SATISK5"},
    {"Sat. İsk.6", "STRA_SATISK6"},
    {"Mal Fazlası İsk.", "STHAR_MALFISK"},
    {"Ödeme Günü", "STHAR_ODEGUN"},
    {"Dagıtıcı Kodu", "S_YEDEK2"},
};

// Creates a read-only text box with the given object name, owned by its parent.
QLineEdit* saltOkunur(const QString& ad, QWidget* parent) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(ad);
    e->setReadOnly(true);
    return e;
}

// Footer figures: quantities keep at most two decimals and amounts exactly two, and the part after
// ';' sets how negative values are written.
QString miktar(double v) { return SayiBicimle(v, QStringLiteral("#,##0.##;-#,##0.##")); }
QString tutar(double v) { return SayiBicimle(v, QStringLiteral("#,##0.00;-#,##0.00")); }

} // namespace

// ---- the grid ----

const QColor StokHareketModeli::StyleStokGiris(QColor(0xd8, 0xf5, 0xd0));
const QColor StokHareketModeli::StyleStokCikis(QColor(0xfd, 0xe4, 0xde));

// The column set is fixed at construction from the window's kind. STHAR_GCKOD is in neither table
// and is looked up in each result instead.
StokHareketModeli::StokHareketModeli(TStokHareket::Tur tur, QObject* parent) : ResultSetModel(parent) {
    QList<Kolon> kolonlar;
    const auto ekle = [&](const KolonTanim& k) { kolonlar.push_back({u8(k.alan), u8(k.baslik), u8(k.bicim)}); };
    if (tur == TStokHareket::Tur::Tum)
        for (const KolonTanim& k : kTumKolonlar) ekle(k);
    else
        for (const KolonTanim& k : kCariKolonlar) ekle(k);
    setKolonlar(kolonlar);
}

// This runs again for each new result, because the position of STHAR_GCKOD can differ between
// results; a negative index means the result lacks that column.
void StokHareketModeli::sonucEslendi() { m_gcKod = sonucKolonu(QStringLiteral("STHAR_GCKOD")); }

QVariant StokHareketModeli::hucreVerisi(int satir, int kolon, int role) const {
    if (role == Qt::BackgroundRole) {
        // Without the in/out column, no row gets a background. Otherwise any code other than G,
        // including an empty one, is drawn as a movement out.
        if (m_gcKod < 0) return {};
        return TStokHareket::girisHareketi(sonucHucresi(satir, m_gcKod).toString()) ? StyleStokGiris : StyleStokCikis;
    }
    return ResultSetModel::hucreVerisi(satir, kolon, role);
}

// ---- the list windows ----

StokHareketPenceresi::StokHareketPenceresi(Database& db, const TProgramUser& user, const TProperties& p, Ui& ui,
                                           TStokHareket::Tur tur, QWidget* parent)
    : QDialog(parent), m_db(db), m_user(user), m_p(p), m_ui(ui), m_hareket(db, user, p, tur) {}

// This is called from the derived constructors' bodies, where the virtual cariAlanlari already
// resolves to the account window's override. Called from the base constructor, it would reach the
// empty base version.
void StokHareketPenceresi::olustur(const QString& baslik) {
    setWindowTitle(baslik);
    resize(1100, 600);
    auto* ana = new QVBoxLayout(this);
    auto* g = new QGridLayout;
    edtStokKodu = saltOkunur(QStringLiteral("edtStokKodu"), this);
    edtStokAdi = saltOkunur(QStringLiteral("edtStokAdi"), this);
    edtOnceki = saltOkunur(QStringLiteral("edtOnceki"), this);
    cmbYil = new QComboBox(this);
    cmbYil->setObjectName(QStringLiteral("cmbYil"));
    btnOncekiKod = new QPushButton(u8("Önceki kodu ile sorgula"), this);
    btnOncekiKod->setObjectName(QStringLiteral("btnOncekiKod"));
    btnOncekiKod->setAutoDefault(false);
    g->addWidget(new QLabel(u8("Stok Kodu"), this), 0, 0);
    g->addWidget(edtStokKodu, 0, 1);
    g->addWidget(new QLabel(u8("Stok Adı"), this), 0, 2);
    g->addWidget(edtStokAdi, 0, 3);
    g->addWidget(new QLabel(u8("Yıl"), this), 0, 4);
    g->addWidget(cmbYil, 0, 5);
    g->addWidget(new QLabel(u8("Önceki Kodu"), this), 1, 0);
    g->addWidget(edtOnceki, 1, 1);
    g->addWidget(btnOncekiKod, 1, 2);
    // The account window adds its box at row 1, columns 4 to 5, and the account name on row 2 of
    // this grid.
    cariAlanlari(g);
    g->setColumnStretch(3, 1);
    ana->addLayout(g);

    m_grid = new QTableView(this);
    // The grid's object name tells the two kinds of window apart.
    m_grid->setObjectName(m_hareket.tur() == TStokHareket::Tur::Tum ? QStringLiteral("grdTumStokHareketView")
                                                                    : QStringLiteral("grdStokHareketView"));
    m_grid->setAccessibleName(baslik);
    m_model = new StokHareketModeli(m_hareket.tur(), this);
    m_grid->setModel(m_model);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->verticalHeader()->hide();
    m_grid->horizontalHeader()->setStretchLastSection(true);
    ana->addWidget(m_grid, 1);
    m_altBilgi = new GridAltBilgi(m_grid, this);
    ExcelAktarimiEkle(m_grid);
    // The footer is given a total for each quantity column; the balance and the amounts go to
    // lblToplam in sorgula.
    m_altBilgi->ekle(QStringLiteral("CLC_GIRIS_MIK"), GridAltBilgi::Toplam, QStringLiteral("#,##0.##"));
    m_altBilgi->ekle(QStringLiteral("CLC_CIKIS_MIK"), GridAltBilgi::Toplam, QStringLiteral("#,##0.##"));
    ana->addWidget(m_altBilgi);
    lblToplam = new QLabel(this);
    lblToplam->setObjectName(QStringLiteral("lblToplam"));
    lblToplam->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto* alt = new QHBoxLayout;
    alt->addWidget(lblToplam, 1);
    auto* kapat = new QPushButton(QStringLiteral("Kapat"), this);
    kapat->setObjectName(QStringLiteral("btnKapat"));
    kapat->setAutoDefault(false);
    alt->addWidget(kapat);
    ana->addLayout(alt);

    // When TStokHareket reports that the currency columns are hidden, each of the three is found
    // by field name through the model and hidden.
    if (m_hareket.dovizKolonlariGizli())
        for (const char* alan : {"KDVLI", "STHAR_DOVTIP", "STHAR_DOVFIAT"})
            m_grid->setColumnHidden(m_model->kolon(u8(alan)), true);

    connect(kapat, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnOncekiKod, &QPushButton::clicked, this, &StokHareketPenceresi::oncekiKodIleSorgula);
    // Clearing and refilling the year box in ac also fires this signal, and m_hazir keeps those
    // changes from querying.
    connect(cmbYil, &QComboBox::currentIndexChanged, this, [this] {
        if (m_hazir) sorgula();
    });
    connect(m_grid, &QTableView::doubleClicked, this, [this] { detayAc(); });
}

void StokHareketPenceresi::ac(const QString& stokKodu, const QString& stokAdi) {
    // This is set false first so the box changes below do not run sorgula; one explicit query
    // follows at the end.
    m_hazir = false;
    m_hareket.setUrun(stokKodu, stokAdi);
    edtStokKodu->setText(stokKodu);
    edtStokAdi->setText(stokAdi);
    cmbYil->clear();
    for (const HareketYili& y : m_hareket.Yillar()) cmbYil->addItem(y.yil, y.sirket);
    // Index 0 is the newest year. With no years the index is -1, currentData is invalid and the
    // query gets an empty company.
    cmbYil->setCurrentIndex(cmbYil->count() > 0 ? 0 : -1);
    // This must follow setUrun, which clears the previous code.
    edtOnceki->setText(m_hareket.OncekiKoduOku());
    // setUrun switched back to the product's own code, so the shadow goes to the stock code box.
    kutulariCiz();
    m_hazir = true;
    sorgula();
}

void StokHareketPenceresi::sorgula() {
    // cariKodu is empty in the all-movements window and is ignored there; in the account window it
    // is the box's current text.
    const ResultSet rs = m_hareket.Hareketler(cmbYil->currentData().toString(), cariKodu());
    m_model->setSonuc(rs);
    // The totals are summed over the whole result, whether or not a column is shown.
    m_toplamlar = TStokHareket::Toplamlar(rs);
    if (m_hareket.tur() == TStokHareket::Tur::Tum) {
        lblToplam->setText(u8("Bakiye: ") + miktar(m_toplamlar.bakiye));
    } else {
        lblToplam->setText(u8("Tutar: ") + tutar(m_toplamlar.tutar) + u8("   İskontolu Tutar: ")
                           + tutar(m_toplamlar.iskontoluTutar) + u8("   KDV Tutarı: ") + tutar(m_toplamlar.kdvTutar));
    }
    // This gives the grid a current row from the start; an empty result leaves none.
    if (m_model->rowCount() > 0) m_grid->setCurrentIndex(m_model->index(0, 0));
}

void StokHareketPenceresi::oncekiKodIleSorgula() {
    // Without a previous code the button does nothing. Otherwise the code in use has already
    // switched, and the boxes and the list follow it.
    if (!m_hareket.OncekiKodDegistir()) return;
    kutulariCiz();
    sorgula();
}

void StokHareketPenceresi::kutulariCiz() {
    // The box whose code is queried is drawn with a shadow.
    QLineEdit* kullanilan = m_hareket.gercekKod() ? edtStokKodu : edtOnceki;
    QLineEdit* diger = m_hareket.gercekKod() ? edtOnceki : edtStokKodu;
    // A new effect is made on each call. setGraphicsEffect deletes an effect the box already had,
    // and passing nullptr removes the shadow from the other box.
    auto* golge = new QGraphicsDropShadowEffect(kullanilan);
    golge->setBlurRadius(8);
    golge->setOffset(2, 2);
    kullanilan->setGraphicsEffect(golge);
    // This dynamic property marks which box holds the code being queried.
    kullanilan->setProperty("kullaniliyor", true);
    diger->setGraphicsEffect(nullptr);
    diger->setProperty("kullaniliyor", false);
}

void StokHareketPenceresi::detayAc() {
    // Only a salesman gets the detail, and only on a list that is open and has rows.
    if (!m_hareket.detayAcilir(m_model->acik(), m_model->rowCount())) return;
    // With no current index the row would be -1, so it is clamped to the first row.
    const int satir = std::max(0, m_grid->currentIndex().row());
    // The dialog is built on the stack from the model's whole result and handed to m_ui.DialogAc;
    // it is destroyed when detayAc returns.
    TFrmStokHareketDetay detay(m_model->sonuc(), satir, this);
    m_ui.DialogAc(detay);
}

TfrmTumStokHareket::TfrmTumStokHareket(Database& db, const TProgramUser& user, const TProperties& p, Ui& ui, QWidget* parent)
    : StokHareketPenceresi(db, user, p, ui, TStokHareket::Tur::Tum, parent) {
    setObjectName(QStringLiteral("TfrmTumStokHareket"));
    olustur(QStringLiteral("Stok Hareket"));
}

TfrmStokHareket::TfrmStokHareket(Database& db, const TProgramUser& user, const TProperties& p, Ui& ui, QWidget* parent)
    : StokHareketPenceresi(db, user, p, ui, TStokHareket::Tur::Cari, parent) {
    setObjectName(QStringLiteral("TfrmStokHareket"));
    olustur(QStringLiteral("Cari Bazda Stok Hareket"));
    // The accounts of the user's group, the session's account chosen; picking one queries again.
    const QStringList cariler = m_hareket.Cariler();
    cmbCariKodu->addItems(cariler);
    // indexOf gives -1 when the session account is not listed, for example with an empty CariKodu,
    // and the max picks the first entry instead. An empty list leaves the box with empty text, so
    // the query gets no rows.
    cmbCariKodu->setCurrentIndex(std::max<int>(0, int(cariler.indexOf(m_user.CariKodu))));
    edtCariAdi->setText(m_user.Cariisim);
    // This is connected after the box is filled, and m_hazir stays false until ac finishes, so
    // only later picks query again.
    connect(cmbCariKodu, &QComboBox::currentIndexChanged, this, [this] {
        if (m_hazir) sorgula();
    });
}

void TfrmStokHareket::cariAlanlari(QGridLayout* g) {
    // A choice among the accounts of the group only: no other account can be typed in.
    cmbCariKodu = new QComboBox(this);
    cmbCariKodu->setObjectName(QStringLiteral("cmbCariKodu"));
    cmbCariKodu->setEditable(false);
    edtCariAdi = saltOkunur(QStringLiteral("edtCariAdi"), this);
    g->addWidget(new QLabel(u8("Cari Kodu"), this), 1, 4);
    g->addWidget(cmbCariKodu, 1, 5);
    g->addWidget(new QLabel(u8("Cari Adı"), this), 2, 0);
    g->addWidget(edtCariAdi, 2, 1, 1, 3);
}

// The query takes the text shown, and cariIzinli checks it against the allowed list.
QString TfrmStokHareket::cariKodu() const { return cmbCariKodu->currentText(); }

// ---- the detail ----

TFrmStokHareketDetay::TFrmStokHareketDetay(const ResultSet& hareketler, int satir, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TFrmStokHareketDetay"));
    setWindowTitle(QStringLiteral("Stok Hareket Detay"));
    auto* ana = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    // The default locale formats both numbers and dates.
    const QLocale yerel;
    for (const auto& [baslik, alan] : kDetayAlanlari) {
        // Each field of kDetayAlanlari is read by name from the chosen row.
        const QVariant v = hareketler.value(satir, u8(alan));
        QString metin;
        // A null or missing field leaves its box empty.
        if (v.isNull() || !v.isValid()) {
        } else if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Int) {
            // Integers and floats take one path, shortest digits in the locale, so 18.0 shows as
            // 18.
            metin = yerel.toString(v.toDouble(), 'g', QLocale::FloatingPointShortest);
        } else {
            metin = v.toString();
            // Text whose first 19 characters parse as a timestamp is shown as its date alone, in
            // dd.MM.yyyy; any other text is shown unchanged.
            const QDateTime t = QDateTime::fromString(metin.left(19), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
            if (t.isValid()) metin = yerel.toString(t.date(), QStringLiteral("dd.MM.yyyy"));
        }
        QLineEdit* e = saltOkunur(QStringLiteral("edt") + u8(alan), this);
        e->setText(metin);
        form->addRow(u8(baslik), e);
        // The field names and their boxes are kept for alanMetni.
        m_alanlar.push_back({u8(alan), e});
    }
    ana->addLayout(form);
    auto* bb = new QDialogButtonBox(QDialogButtonBox::Close, this);
    bb->button(QDialogButtonBox::Close)->setText(QStringLiteral("Kapat"));
    connect(bb, &QDialogButtonBox::rejected, this, &QDialog::reject);
    ana->addWidget(bb);
}

// Looks up the fields of kDetayAlanlari without regard to case; a name not among them gives an
// empty string.
QString TFrmStokHareketDetay::alanMetni(const QString& alan) const {
    for (const auto& [ad, e] : m_alanlar)
        if (ad.compare(alan, Qt::CaseInsensitive) == 0) return e->text();
    return QString();
}

// The window lives on the stack, and ac loads its data before m_ui.DialogAc receives it.
void StokHareketGoster(Database& db, const TProgramUser& user, const TProperties& p, Ui& ui, TStokHareket::Tur tur,
                       const QString& stokKodu, const QString& stokAdi, QWidget* parent) {
    if (tur == TStokHareket::Tur::Tum) {
        TfrmTumStokHareket w(db, user, p, ui, parent);
        w.ac(stokKodu, stokAdi);
        ui.DialogAc(w);
    } else {
        TfrmStokHareket w(db, user, p, ui, parent);
        w.ac(stokKodu, stokAdi);
        ui.DialogAc(w);
    }
}
