/*
 * Works with the open balances of sales-order lines. TSiparisBakiye holds the SQL texts and the
 * database work: listing balances, moving one line's balance into the basket together with a
 * cancel record, and saving cancel or ship requests in one transaction. SiparisBakiyeSayfasi reads
 * the signed-in account's balances for a date range on Getir, when the program shows it and when
 * the account changes. Its context menu sends the current line to the basket or to the follow
 * list, and islemler opens TfrmSiparisBakiyeIslem over the current result.
 * TfrmSiparisBakiyeListesi shows a given result in a read-only dialog, by account or by product.
 * PlasiyerSiparisBakiyeSayfasi reads the plasiyer's balances from a stream in chunks.
 */
#include "orders/siparisbakiye.h"

#include "core/sepetyazimi.h"
#include "core/session/oturumbildirici.h"
#include "core/session/programuser.h"
#include "core/ui.h"
#include "orders/bakiyeislem.h"
#include "ui/dialogs/excel.h"
#include "ui/grid/gridaltbilgi.h"
#include "ui/grid/resultsetmodel.h"

#include <QDateEdit>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QPushButton>
#include <QShowEvent>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

// ---- the logic ----

namespace {

// A quantity in its shortest form ("5", "2,5").
QString miktarMetni(double m) { return QLocale().toString(m, 'f', QLocale::FloatingPointShortest); }

} // namespace

// The object keeps references only, so the database, user and Ui must outlive it.
TSiparisBakiye::TSiparisBakiye(Database& db, const TProgramUser& user, Ui& ui) : m_db(db), m_user(user), m_ui(ui) {}

// The :names are bound by name in Bakiyeler: the account code and the two dates.
QString TSiparisBakiye::BakiyeMetni() { return QStringLiteral("EXEC ap_MSiparisBak :CARKODS,:ILKTARIH,:SONTARIH"); }

// StokBakiyeleri binds branch 0 to SUBEKODU.
QString TSiparisBakiye::StokBakiyeMetni() { return QStringLiteral("EXEC ap_StokMusteriSiparis :STOKKODU,:SUBEKODU"); }

// PlasiyerBakiyeleri binds SUBEKODU as null, and PLASIYERKODU as null when the user has no account
// plasiyer code.
QString TSiparisBakiye::PlasiyerBakiyeMetni() { return QStringLiteral("EXEC ap_PlsSiparisBakiye :PLASIYERKODU,:SUBEKODU"); }

// Shared by SepeteEkle, which always writes IPTAL, and by IstekleriKaydet, which writes IPTAL or
// SEVK. Every request row is written with durum A.
QString TSiparisBakiye::IstekEkleMetni() {
    return QStringLiteral("INSERT INTO tb_siparisbakiyeislem\n"
                          "(cari_kod,islem_tarih,stok_kodu,siparis_no,kalan_miktar,islem,durum,ACIKLAMA,KAYITID,TERMINALNO)\n"
                          "VALUES\n"
                          "(:cari_kod,:islem_tarih,:stok_kodu,:siparis_no,:kalan_miktar,:islem,:durum,:ACIKLAMA,:KAYITID,:TERMINALNO)");
}

// The basket check is shared with other parts of the program; sepetteVar binds its stok_kodu and
// cari_kodu.
QString TSiparisBakiye::SepetKontrolMetni() { return sepet::KontrolMetni(); }

// SepeteEkle reads the first column of the first row. INCKEYNO, account, product and order number
// together pick a single line.
QString TSiparisBakiye::AcikMiktarMetni() {
    // The line as the balance lists see it now: no row when it is closed or fully delivered.
    return QStringLiteral("SELECT KALANMIK FROM VW_SIPARISBAKIYE\n"
                          "WHERE INCKEYNO = :INCKEYNO AND STHAR_ACIKLAMA = :CARIKOD AND STOK_KODU = :STOKKODU AND FISNO = :FISNO");
}

// The dates come in as QDate values. The account is always the signed-in user's, never one chosen
// by the caller.
ResultSet TSiparisBakiye::Bakiyeler(const QDate& bas, const QDate& bit) {
    return m_db.query(
        BakiyeMetni(),
        {{QStringLiteral("CARKODS"), m_user.CariKodu}, {QStringLiteral("ILKTARIH"), bas}, {QStringLiteral("SONTARIH"), bit}});
}

// Bakiyeler with the fixed bounds written here rather than the page's dates, so any line dated
// between them is included.
ResultSet TSiparisBakiye::TumBakiyeler() { return Bakiyeler(QDate(1900, 1, 1), QDate(2050, 12, 31)); }

// The whole result is read at once, unlike PlasiyerBakiyeleri.
ResultSet TSiparisBakiye::StokBakiyeleri(const QString& stokKodu) {
    return m_db.query(StokBakiyeMetni(), {{QStringLiteral("STOKKODU"), stokKodu}, {QStringLiteral("SUBEKODU"), 0}});
}

// Gives a stream instead of a full result, and the caller fetches it in chunks. An empty
// CariPlasiyerKodu is sent as null, not as an empty string.
std::unique_ptr<ResultStream> TSiparisBakiye::PlasiyerBakiyeleri() {
    const QVariant kod = m_user.CariPlasiyerKodu.isEmpty() ? QVariant() : QVariant(m_user.CariPlasiyerKodu);
    return m_db.stream(PlasiyerBakiyeMetni(), {{QStringLiteral("PLASIYERKODU"), kod}, {QStringLiteral("SUBEKODU"), QVariant()}});
}

// True when the basket check returns at least one row for this product and the user's account.
bool TSiparisBakiye::sepetteVar(const QString& stokKodu) {
    return !m_db.query(SepetKontrolMetni(), {{QStringLiteral("stok_kodu"), stokKodu}, {QStringLiteral("cari_kodu"), m_user.CariKodu}})
                .empty();
}

// Flow: a quick basket check with a message, then the confirmation, then a transaction that checks
// the line again and writes both rows, and finally one message for the outcome. The confirmation
// is asked before listeAcik is looked at, so a false listeAcik still shows the question and then
// gives Vazgecildi.
TSiparisBakiye::SepeteAlma TSiparisBakiye::SepeteEkle(const BakiyeSatiri& s, bool listeAcik) {
    const QString sepetteMesaji = QStringLiteral("Bu ürün daha önce sepete eklenmiş..");
    if (sepetteVar(s.stokKodu)) {
        m_ui.MesajGoster(sepetteMesaji, Ui::Dikkat);
        return SepeteAlma::SepetteVar;
    }
    if (!m_ui.OnayAl(QStringLiteral("Sipariş bakiyesi sepete eklenecek onaylıyormusunuz")) || !listeAcik)
        return SepeteAlma::Vazgecildi;

    // Both rows carry the plasiyer code for a plasiyer user and the account code otherwise.
    const QString kayitId = m_user.plasiyer() ? m_user.PlasiyerKodu : m_user.CariKodu;
    SepeteAlma sonuc = SepeteAlma::Eklendi;
    // Kept outside the block because the MiktarFazla message prints it after the transaction is
    // gone.
    double acik = 0;
    {
        // The write lock first: the checks below see what another user has committed, and
        // nobody writes between them and the two inserts.
        Transaction tx(m_db);
        // The line's open quantity as of now. A missing row counts as 0, which leads to AcikDegil
        // below.
        const ResultSet acikSatir = m_db.query(AcikMiktarMetni(),
                                               {{QStringLiteral("INCKEYNO"), s.inckeyno},
                                                {QStringLiteral("CARIKOD"), m_user.CariKodu},
                                                {QStringLiteral("STOKKODU"), s.stokKodu},
                                                {QStringLiteral("FISNO"), s.siparisNo}});
        acik = acikSatir.empty() ? 0 : acikSatir.first().number(0);
        // True when an earlier add has already left an active IPTAL record with the text the
        // insert below writes. The match uses account, product and order number only, not
        // INCKEYNO.
        const bool alindi = !m_db.query(QStringLiteral(
                                            "SELECT 1 FROM tb_siparisbakiyeislem WHERE cari_kod = :CARIKOD AND stok_kodu = :STOKKODU"
                                            " AND siparis_no = :FISNO AND islem = 'IPTAL' AND durum = 'A' AND ACIKLAMA = :ACIKLAMA"),
                                        {{QStringLiteral("CARIKOD"), m_user.CariKodu},
                                         {QStringLiteral("STOKKODU"), s.stokKodu},
                                         {QStringLiteral("FISNO"), s.siparisNo},
                                         {QStringLiteral("ACIKLAMA"), QStringLiteral("Sepete eklendi.")}})
                                 .empty();
        // The first matching case wins. With kalanMiktar 5 and acik 3 the result is MiktarFazla.
        // With kalanMiktar 3 and acik 5 it is Eklendi, and 3 goes into the basket. With acik 0 it
        // is AcikDegil. The basket is checked again here because another user may have added the
        // product since the first check.
        if (sepetteVar(s.stokKodu)) sonuc = SepeteAlma::SepetteVar;
        else if (alindi) sonuc = SepeteAlma::ZatenAlindi;
        else if (acik <= 0 || s.kalanMiktar <= 0) sonuc = SepeteAlma::AcikDegil;
        else if (s.kalanMiktar > acik) sonuc = SepeteAlma::MiktarFazla;
        // Both inserts are committed together, and only on Eklendi. Every other outcome leaves the
        // block without a commit.
        if (sonuc == SepeteAlma::Eklendi) {
            // The cancel record carries the line's full remaining quantity from the grid row, not
            // acik.
            m_db.exec(IstekEkleMetni(),
                      {{QStringLiteral("cari_kod"), m_user.CariKodu},
                       {QStringLiteral("islem_tarih"), QDate::currentDate()},
                       {QStringLiteral("stok_kodu"), s.stokKodu},
                       {QStringLiteral("siparis_no"), s.siparisNo},
                       {QStringLiteral("kalan_miktar"), s.kalanMiktar},
                       {QStringLiteral("islem"), QStringLiteral("IPTAL")},
                       {QStringLiteral("durum"), QStringLiteral("A")},
                       {QStringLiteral("ACIKLAMA"), QStringLiteral("Sepete eklendi.")},
                       {QStringLiteral("KAYITID"), kayitId},
                       {QStringLiteral("TERMINALNO"), m_user.TerninalNo}});
            // The basket row has the same quantity, zero discount and zero special price, and a
            // note that marks it as coming from the order balance.
            m_db.exec(sepet::InsertMetni(),
                      {{QStringLiteral("cari_kodu"), m_user.CariKodu},
                       {QStringLiteral("stok_kodu"), s.stokKodu},
                       {QStringLiteral("miktar"), s.kalanMiktar},
                       {QStringLiteral("plasiyermi"), m_user.Plasiyermi},
                       {QStringLiteral("plasiyer_kodu"), m_user.PlasiyerKodu},
                       {QStringLiteral("terminal_no"), m_user.TerninalNo},
                       {QStringLiteral("cep_isk"), 0.0},
                       {QStringLiteral("kayit_id"), kayitId},
                       {QStringLiteral("sp_not"), QStringLiteral("Sipariş Bakiyeden")},
                       {QStringLiteral("OZELFIYAT"), 0.0}});
            tx.commit();
        }
    }
    // The messages come after the transaction: nobody waits on the lock while one is open.
    switch (sonuc) {
    // Same text as the early check: the product reached the basket between that check and the
    // transaction.
    case SepeteAlma::SepetteVar: m_ui.MesajGoster(sepetteMesaji, Ui::Dikkat); break;
    case SepeteAlma::ZatenAlindi:
        m_ui.MesajGoster(QStringLiteral("Bu sipariş bakiyesi daha önce sepete eklenmiş.."), Ui::Dikkat);
        break;
    case SepeteAlma::AcikDegil:
        m_ui.MesajGoster(QStringLiteral("Bu sipariş bakiyesi artık açık değil. Listeyi yenileyiniz.."), Ui::Dikkat);
        break;
    case SepeteAlma::MiktarFazla:
        // Quantities use the default locale's shortest form. With kalanMiktar 5 and acik 2.5 under
        // a Turkish locale, the text reads (5 adet) and (2,5 adet).
        m_ui.MesajGoster(QStringLiteral("Sepete eklenecek miktar (") + miktarMetni(s.kalanMiktar)
                             + QStringLiteral(" adet) siparişin kalan bakiyesinden (") + miktarMetni(acik)
                             + QStringLiteral(" adet) fazla olamaz. Listeyi yenileyiniz.."),
                         Ui::Dikkat);
        break;
    case SepeteAlma::Eklendi:
        m_ui.MesajGoster(QStringLiteral("Sipariş Bakiyesi ") + s.stokKodu + QStringLiteral(" Kodlu stok ")
                             + miktarMetni(s.kalanMiktar) + QStringLiteral(" adet olarak eklendi"),
                         Ui::Olumlu);
        break;
    // Silent: the user said no, or the list was not open.
    case SepeteAlma::Vazgecildi: break;
    }
    return sonuc;
}

// Only requests whose islem is IPTAL or SEVK count; all others are skipped. At least one must
// count, and only the first counted request's explanation is checked for being blank. Nothing is
// written before the confirmation. The rows are then inserted in one transaction that is committed
// after the loop, so an insert that raises leaves the loop before the commit.
bool TSiparisBakiye::IstekleriKaydet(const QList<Istek>& istekler) {
    const auto islemli = [](const Istek& i) { return i.islem == QLatin1String("IPTAL") || i.islem == QLatin1String("SEVK"); };
    const auto ilk = std::find_if(istekler.cbegin(), istekler.cend(), islemli);
    if (ilk == istekler.cend()) {
        m_ui.MesajGoster(QStringLiteral("En az bir sipariş için işlem seçmelisiniz..."), Ui::Dikkat);
        return false;
    }
    // A text of spaces only counts as blank.
    if (ilk->aciklama.trimmed().isEmpty()) {
        m_ui.MesajGoster(QStringLiteral("Açıklama kısmını doldurmalısınız..."), Ui::Dikkat);
        return false;
    }
    if (!m_ui.OnayAl(QStringLiteral("Sipariş Bakiye İşlemleri kaydedilecek eminmisiniz?."))) return false;
    const QString kayitId = m_user.plasiyer() ? m_user.PlasiyerKodu : m_user.CariKodu;
    // One date for every row, taken before the loop.
    const QDate bugun = QDate::currentDate();
    Transaction tx(m_db);
    for (const Istek& i : istekler) {
        if (!islemli(i)) continue;
        // The explanation is cut to kAciklamaUzunlugu characters; all other fields come from the
        // request's grid row.
        m_db.exec(IstekEkleMetni(),
                  {{QStringLiteral("cari_kod"), m_user.CariKodu},
                   {QStringLiteral("islem_tarih"), bugun},
                   {QStringLiteral("stok_kodu"), i.satir.stokKodu},
                   {QStringLiteral("siparis_no"), i.satir.siparisNo},
                   {QStringLiteral("kalan_miktar"), i.satir.kalanMiktar},
                   {QStringLiteral("islem"), i.islem},
                   {QStringLiteral("durum"), QStringLiteral("A")},
                   {QStringLiteral("ACIKLAMA"), i.aciklama.left(kAciklamaUzunlugu)},
                   {QStringLiteral("KAYITID"), kayitId},
                   {QStringLiteral("TERMINALNO"), m_user.TerninalNo}});
    }
    tx.commit();
    return true;
}

// The total goes through SayiBicimle with the pattern 0.00 after a fixed label.
QString TSiparisBakiye::TutarMetni(double tutar) {
    return QStringLiteral("Seçilenlerin Tutarı : ") + SayiBicimle(tutar, QStringLiteral("0.00"));
}

// ---- the balance list ----

namespace {

// The quantity format shared by the three column lists below.
const QString kMiktar = QStringLiteral("#,##0.##");

// A column's object name defaults to grdv_sb_ plus its field. STOK_BAKIYE is given
// grdv_sb_StokBakiye instead, which is the name islemler looks up. The Muadil column shows whole
// numbers.
QList<ResultSetModel::Kolon> BakiyeKolonlari() {
    const auto k = [](const char* alan, const QString& baslik, const QString& bicim = QString(), const char* ad = nullptr) {
        return ResultSetModel::Kolon{QLatin1String(alan), baslik, bicim,
                                     ad ? QString(QLatin1String(ad)) : QString(QStringLiteral("grdv_sb_") + QLatin1String(alan))};
    };
    return {k("FISNO", QStringLiteral("Sipariş No")),
            k("sthar_tarih", QStringLiteral("Tarihi")),
            k("STOK_KODU", QStringLiteral("Stok Kodu")),
            k("STOK_ADI", QStringLiteral("Stok Adı")),
            k("URETICI_KODU", QStringLiteral("Üretici Kodu")),
            k("MARKA", QStringLiteral("Marka")),
            k("muadil", QStringLiteral("Muadil"), QStringLiteral("0")),
            k("STOK_DURUM", QStringLiteral("Stok Durumu")),
            k("STOK_BAKIYE", QStringLiteral("Bakiye"), kMiktar, "grdv_sb_StokBakiye"),
            k("STHAR_GCMIK", QStringLiteral("Sipariş Miktarı"), kMiktar),
            k("TESLIMMIK", QStringLiteral("Gönderilen Miktar"), kMiktar),
            k("KALANMIK", QStringLiteral("Kalan Miktar"), kMiktar)};
}

// Grid setup shared by the three lists: read-only, one whole row selected at a time, no row
// header, and the last column stretched.
QTableView* listeGridi(QWidget* parent, const QString& ad, const QString& baslik) {
    auto* g = new QTableView(parent);
    g->setObjectName(ad);
    g->setAccessibleName(baslik);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->verticalHeader()->hide();
    g->horizontalHeader()->setStretchLastSection(true);
    return g;
}

// The default end date: the last day of the current year.
QDate buYilSonu() { return QDate(QDate::currentDate().year(), 12, 31); }

// The default start date: the first day of last year, so the default range covers two calendar
// years.
QDate gecenYilBasi() { return QDate(QDate::currentDate().year() - 1, 1, 1); }

} // namespace

// m_bakiye works on the same database, user and Ui references as the page.
SiparisBakiyeSayfasi::SiparisBakiyeSayfasi(Database& db, const TProgramUser& user, Ui& ui, QWidget* parent)
    : QWidget(parent), m_db(db), m_user(user), m_ui(ui), m_bakiye(db, user, ui) {
    setObjectName(QStringLiteral("tab_SiparisBakiye"));
    auto* l = new QVBoxLayout(this);
    auto* ust = new QHBoxLayout;
    // Makes a labelled date edit in the top row with a calendar popup and day.month.year display;
    // the label is set as the date edit's buddy.
    const auto tarih = [this, ust](const char* ad, const QString& baslik, const QDate& ilk) {
        auto* etiket = new QLabel(baslik, this);
        auto* d = new QDateEdit(ilk, this);
        d->setObjectName(QLatin1String(ad));
        d->setCalendarPopup(true);
        d->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
        etiket->setBuddy(d);
        ust->addWidget(etiket);
        ust->addWidget(d);
        return d;
    };
    dtSipBas = tarih("dtSipBas", QStringLiteral("Başlangıç Tarihi"), gecenYilBasi());
    dtSipBit = tarih("dtSipBit", QStringLiteral("Bitiş Tarihi"), buYilSonu());
    btnSiparisGetir = new QPushButton(QStringLiteral("Getir"), this);
    btnSiparisGetir->setObjectName(QStringLiteral("btnSiparisGetir"));
    connect(btnSiparisGetir, &QPushButton::clicked, this, [this] { getir(); });
    ust->addWidget(btnSiparisGetir);
    btnSiparisIslem = new QPushButton(QStringLiteral("Sipariş İşlemleri"), this);
    btnSiparisIslem->setObjectName(QStringLiteral("btnSiparisIslem"));
    // Hidden until getir finds rows.
    btnSiparisIslem->setVisible(false);
    connect(btnSiparisIslem, &QPushButton::clicked, this, &SiparisBakiyeSayfasi::islemler);
    ust->addWidget(btnSiparisIslem);
    ust->addStretch(1);
    l->addLayout(ust);

    grdSiparisBakiyeView = listeGridi(this, QStringLiteral("grdSiparisBakiyeView"), QStringLiteral("Sipariş Bakiyeleri"));
    m_model = new ResultSetModel(grdSiparisBakiyeView);
    m_model->setObjectName(QStringLiteral("qrySiparisBakiye"));
    m_model->setKolonlar(BakiyeKolonlari());
    grdSiparisBakiyeView->setModel(m_model);
    l->addWidget(grdSiparisBakiyeView, 1);

    ppSiparisBakiye = new QMenu(this);
    ppSiparisBakiye->setObjectName(QStringLiteral("ppSiparisBakiye"));
    QAction* takip = ppSiparisBakiye->addAction(QStringLiteral("Takip Listesine Ekle"));
    takip->setObjectName(QStringLiteral("mmSiparisBakiyeTakip"));
    connect(takip, &QAction::triggered, this, &SiparisBakiyeSayfasi::takibeEkle);
    QAction* sepete = ppSiparisBakiye->addAction(QStringLiteral("Sepet'e ekle (Sipariş İptal Kaydı da oluşturur)"));
    sepete->setObjectName(QStringLiteral("mmSiparisBakiyeSepet"));
    connect(sepete, &QAction::triggered, this, &SiparisBakiyeSayfasi::sepeteEkle);
    // The menu opens where the right click happened, mapped from the viewport to screen
    // coordinates.
    grdSiparisBakiyeView->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(grdSiparisBakiyeView, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { ppSiparisBakiye->popup(grdSiparisBakiyeView->viewport()->mapToGlobal(at)); });
    // The Excel export is added to this same menu.
    ExcelAktarimiEkle(grdSiparisBakiyeView, ppSiparisBakiye);

    // Without a notifier the page reacts neither to visibility settings nor to account changes.
    if (m_user.bildirici) {
        connect(m_user.bildirici, &OturumBildirici::gorunurlukDegisti, this, &SiparisBakiyeSayfasi::kolonGorunurlukleri);
        // Another account: its balances when the list is in view, else nothing of the old one.
        connect(m_user.bildirici, &OturumBildirici::cariDegisti, this, [this] {
            if (isVisible()) {
                getir();
            } else {
                // Hiding the button keeps islemler from opening on an empty list.
                m_model->temizle();
                btnSiparisIslem->setVisible(false);
            }
        });
    }
}

// Only shows caused by the program read the list again; a spontaneous show, such as the window
// coming back from the system, does not.
void SiparisBakiyeSayfasi::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    if (!e->spontaneous()) getir();
}

// Keys that the model does not know give a negative column and are ignored.
void SiparisBakiyeSayfasi::kolonGorunurlukleri(const QHash<QString, bool>& gorunur) {
    for (auto it = gorunur.cbegin(); it != gorunur.cend(); ++it) {
        const int c = m_model->kolon(it.key());
        if (c >= 0) grdSiparisBakiyeView->setColumnHidden(c, !it.value());
    }
}

// Returns the row count. It gives 0 without reading when nobody is signed in, and the old rows
// then stay.
int SiparisBakiyeSayfasi::getir() {
    if (girisYapildi && !girisYapildi()) return 0;
    m_model->setSonuc(m_bakiye.Bakiyeler(dtSipBas->date(), dtSipBit->date()));
    const int adet = m_model->rowCount();
    btnSiparisIslem->setVisible(adet > 0);
    if (adet > 0) {
        // Widths fit once, on the first non-empty read; later reads keep the user's widths.
        if (!grdSiparisBakiyeView->property("genislikAyarli").toBool()) {
            grdSiparisBakiyeView->resizeColumnsToContents();
            grdSiparisBakiyeView->setProperty("genislikAyarli", true);
        }
        // Puts the current row on the first line when there is none, so that the context menu
        // actions have a row to work on.
        if (!grdSiparisBakiyeView->currentIndex().isValid()) grdSiparisBakiyeView->setCurrentIndex(m_model->index(0, 0));
    }
    return adet;
}

// A row outside the model gives a default BakiyeSatiri. INCKEYNO is read from the result even
// though BakiyeKolonlari shows no column for it.
BakiyeSatiri SiparisBakiyeSayfasi::satir(int r) const {
    BakiyeSatiri s;
    if (r < 0 || r >= m_model->rowCount()) return s;
    s.inckeyno = m_model->deger(r, QStringLiteral("INCKEYNO")).toLongLong();
    s.stokKodu = m_model->metin(r, QStringLiteral("STOK_KODU"));
    s.siparisNo = m_model->metin(r, QStringLiteral("FISNO"));
    s.kalanMiktar = m_model->sayi(r, QStringLiteral("KALANMIK"));
    return s;
}

// The stokBakiyeGorunur callback decides when it is set; otherwise the answer comes from whether
// the grid shows the StokBakiye column. The dialog gets the model's whole result, not just the
// selection.
void SiparisBakiyeSayfasi::islemler() {
    if (m_model->rowCount() == 0) return;
    bool bakiyeGorunur = false;
    if (stokBakiyeGorunur) bakiyeGorunur = stokBakiyeGorunur();
    else bakiyeGorunur = !grdSiparisBakiyeView->isColumnHidden(m_model->kolon(QStringLiteral("grdv_sb_StokBakiye")));
    TfrmSiparisBakiyeIslem dlg(m_bakiye, m_model->sonuc(), bakiyeGorunur, this);
    m_ui.DialogAc(dlg);
}

// The list counts as open only when the model is open and has rows. sepeteEklendi is emitted only
// when both rows were written.
void SiparisBakiyeSayfasi::sepeteEkle() {
    const int r = grdSiparisBakiyeView->currentIndex().row();
    if (r < 0) return;
    if (m_bakiye.SepeteEkle(satir(r), m_model->acik() && m_model->rowCount() > 0) == TSiparisBakiye::SepeteAlma::Eklendi)
        Q_EMIT sepeteEklendi();
}

void SiparisBakiyeSayfasi::takibeEkle() {
    const int r = grdSiparisBakiyeView->currentIndex().row();
    if (r < 0 || r >= m_model->rowCount()) return;
    // Sends the current row's product code and name; nothing is written here.
    Q_EMIT takipListesineEkleIstendi(m_model->metin(r, QStringLiteral("STOK_KODU")), m_model->metin(r, QStringLiteral("STOK_ADI")));
}

// ---- the windows of the search grid ----

TfrmSiparisBakiyeListesi::TfrmSiparisBakiyeListesi(Tur tur, const ResultSet& satirlar, QWidget* parent) : QDialog(parent) {
    // The account kind reuses the page's columns. The product kind has its own seven columns,
    // given with no object names. The rows are set before the model is attached, and the widths
    // fit once here, because the dialog never reads again.
    const bool cari = tur == Tur::Cari;
    setObjectName(cari ? QStringLiteral("TfrmCariSiparisBakiye") : QStringLiteral("TfrmStokSiparisBakiye"));
    setWindowTitle(cari ? QStringLiteral("Müşteri bazında sipariş bakiyeleri") : QStringLiteral("Müşteri Sipariş Bakiyeleri"));
    auto* l = new QVBoxLayout(this);
    m_grid = listeGridi(this, cari ? QStringLiteral("grdCariSiparisBakiyeView") : QStringLiteral("grdStokSiparisBakiyeView"),
                        windowTitle());
    ExcelAktarimiEkle(m_grid);
    m_model = new ResultSetModel(m_grid);
    if (cari) {
        m_model->setKolonlar(BakiyeKolonlari());
    } else {
        m_model->setKolonlar({{QStringLiteral("STHAR_TARIH"), QStringLiteral("Tarih"), QString()},
                              {QStringLiteral("FISNO"), QStringLiteral("Fiş No"), QString()},
                              {QStringLiteral("STOK_KODU"), QStringLiteral("Stok Kodu"), QString()},
                              {QStringLiteral("CARI_ISIM"), QStringLiteral("Cari İsim"), QString()},
                              {QStringLiteral("STHAR_GCMIK"), QStringLiteral("Sipariş Miktarı"), kMiktar},
                              {QStringLiteral("TESLIMMIK"), QStringLiteral("Teslim Miktarı"), kMiktar},
                              {QStringLiteral("KALANMIK"), QStringLiteral("Kalan Miktar"), kMiktar}});
    }
    m_model->setSonuc(satirlar);
    m_grid->setModel(m_model);
    m_grid->resizeColumnsToContents();
    l->addWidget(m_grid, 1);
    auto* bb = new QDialogButtonBox(QDialogButtonBox::Close, this);
    // The single button closes the dialog through reject.
    bb->button(QDialogButtonBox::Close)->setText(QStringLiteral("Kapat"));
    connect(bb, &QDialogButtonBox::rejected, this, &QDialog::reject);
    l->addWidget(bb);
    // Starting size in pixels; the grid takes all the height left over by the button box.
    resize(900, 480);
}

// ---- the salesman page ----

PlasiyerSiparisBakiyeSayfasi::PlasiyerSiparisBakiyeSayfasi(Database& db, const TProgramUser& user, Ui& ui, QWidget* parent)
    : QWidget(parent), m_bakiye(db, user, ui) {
    // The plasiyer's list: read from a stream in chunks, with a row count and a remaining-quantity
    // sum in the footer.
    setObjectName(QStringLiteral("tabPlsSiparisBakiye"));
    auto* l = new QVBoxLayout(this);
    auto* ust = new QHBoxLayout;
    auto* yenileDugmesi = new QPushButton(QStringLiteral("Yenile"), this);
    yenileDugmesi->setObjectName(QStringLiteral("btnPlsSiparisBakiye"));
    connect(yenileDugmesi, &QPushButton::clicked, this, &PlasiyerSiparisBakiyeSayfasi::yenile);
    ust->addWidget(yenileDugmesi);
    ust->addStretch(1);
    l->addLayout(ust);

    grdPlsSiparisBakiyeView = listeGridi(this, QStringLiteral("grdPlsSiparisBakiyeView"), QStringLiteral("Müşteri Sipariş Bakiyeleri"));
    m_model = new ResultSetModel(grdPlsSiparisBakiyeView);
    m_model->setObjectName(QStringLiteral("qryPlsSiparisBakiye"));
    // The object name is the grid name plus the field, so grdPlsSiparisBakiyeView with CARI_ISIM
    // gives the name used by the count footer below.
    const auto k = [](const char* alan, const QString& baslik, const QString& bicim = QString()) {
        return ResultSetModel::Kolon{QLatin1String(alan), baslik, bicim,
                                     QStringLiteral("grdPlsSiparisBakiyeView") + QLatin1String(alan)};
    };
    m_model->setKolonlar(
        {k("PLASIYER_KODU", QStringLiteral("Plasiyer Kodu")), k("CARI_ISIM", QStringLiteral("Cari İsim")),
         k("IL", QStringLiteral("İl")), k("ILCE", QStringLiteral("İlçe")), k("FISNO", QStringLiteral("Siparis No")),
         k("STHAR_TARIH", QStringLiteral("Tarih")), k("STOK_KODU", QStringLiteral("Stok Kodu")),
         k("STOK_ADI", QStringLiteral("Stok Adı")), k("URETICI_KODU", QStringLiteral("Üretici Kodu")),
         k("MARKA", QStringLiteral("Marka")), k("STOK_BAKIYE", QStringLiteral("Stok Bakiye"), kMiktar),
         k("STHAR_GCMIK", QStringLiteral("Sipariş Miktarı"), kMiktar), k("TESLIMMIK", QStringLiteral("Sevk Edilen"), kMiktar),
         k("KALANMIK", QStringLiteral("Kalan Miktar"), kMiktar)});
    grdPlsSiparisBakiyeView->setModel(m_model);
    l->addWidget(grdPlsSiparisBakiyeView, 1);
    m_altBilgi = new GridAltBilgi(grdPlsSiparisBakiyeView, this);
    m_altBilgi->ekle(QStringLiteral("grdPlsSiparisBakiyeViewCARI_ISIM"), GridAltBilgi::Adet, QStringLiteral("0"));
    m_altBilgi->ekle(QStringLiteral("grdPlsSiparisBakiyeViewKALANMIK"), GridAltBilgi::Toplam, QStringLiteral("#,###.##"));
    l->addWidget(m_altBilgi);

    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("ppPlsSiparisBakiye"));
    QAction* excel = menu->addAction(QStringLiteral("Excel'e Aktar"));
    excel->setObjectName(QStringLiteral("mnPlsSiparisBakiye_Excel"));
    connect(excel, &QAction::triggered, this, [this, u = &ui] {
        // The whole list goes to the sheet; a list that failed to read is not exported.
        u->BeklemeGoster();
        const bool tamam = m_model->tumunuOku();
        // The wait indicator is hidden whether or not reading succeeded.
        u->BeklemeGizle();
        if (tamam) SaveToExcel(grdPlsSiparisBakiyeView, this);
    });
    grdPlsSiparisBakiyeView->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(grdPlsSiparisBakiyeView, &QWidget::customContextMenuRequested, this,
            [this, menu](const QPoint& at) { menu->popup(grdPlsSiparisBakiyeView->viewport()->mapToGlobal(at)); });
    ExcelAktarimiEkle(grdPlsSiparisBakiyeView, menu);
}

// Reads the first chunk of GridModeli::kParca rows now and hands the model the stream for the
// rest. An unset girisYapildi does not block the read.
void PlasiyerSiparisBakiyeSayfasi::yenile() {
    if (girisYapildi && !girisYapildi()) return;
    std::unique_ptr<ResultStream> akis = m_bakiye.PlasiyerBakiyeleri();
    // The empty result takes its columns from the stream, so it has the right shape even when no
    // row comes.
    ResultSet ilk(akis->columns());
    akis->fetch(ilk, GridModeli::kParca);
    // When every row came in the first chunk, the stream is dropped and the model gets none.
    if (akis->atEnd()) akis.reset();
    m_model->setAkis(ilk, std::move(akis));
    // Widths fit once, on the first non-empty read, as on the other pages.
    if (m_model->rowCount() > 0 && !grdPlsSiparisBakiyeView->property("genislikAyarli").toBool()) {
        grdPlsSiparisBakiyeView->resizeColumnsToContents();
        grdPlsSiparisBakiyeView->setProperty("genislikAyarli", true);
    }
}
