/*
 * Builds the widget of one analysis page from its Tanim: a filter bar, the master grid with a
 * footer, an optional detail grid in a vertical splitter, an optional chart beside them, and a
 * popup with Excel export. getir collects the chosen values into a Secim, lets TAnaliz check and
 * run them, refills the models, points the detail filter at the current master row and redraws the
 * chart. The detail model holds every detail row; AnahtarSuzgeci shows only those whose key
 * matches the focused master row. Double clicks on premium rows emit faturaAcIstendi, and
 * gorunurlukUygula hides columns or the page's tab.
 */
#include "analytics/analizsayfasi.h"

#include "core/ui.h"
#include "core/yazi.h"
#include "ui/dialogs/excel.h"
#include "ui/grid/gridaltbilgi.h"
#include "ui/grid/resultsetmodel.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QDateEdit>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QPieSeries>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QSplitter>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>
#include <QValueAxis>

#include <algorithm>
#include <optional>

using namespace analiz;

namespace {

// A grid that shows some codes by their texts (the shipping kind, the collection kinds).
class AnalizModeli : public ResultSetModel {
public:
    using ResultSetModel::ResultSetModel;

protected:
    // Only the display role is replaced, so sorting and other roles still see the stored code; for
    // example SEVKTIPI "N" shows "NORMAL SEVK".
    QVariant hucreVerisi(int satir, int kolon, int role) const override {
        if (role == Qt::DisplayRole) {
            const QString alan = kolonlar().at(kolon).alan;
            const QString metin = GorunenMetin(alan, hucre(satir, kolon).toString());
            if (!metin.isEmpty()) return metin;
        }
        return ResultSetModel::hucreVerisi(satir, kolon, role);
    }
};

// The detail level: the rows whose key is the key of the master row in focus.
class AnahtarSuzgeci : public QSortFilterProxyModel {
public:
    AnahtarSuzgeci(const QString& alan, QObject* parent) : QSortFilterProxyModel(parent), m_alan(alan) {}
    // A nullopt key hides every detail row; invalidateFilter re-runs filterAcceptsRow for all rows
    // after each change.
    void setAnahtar(const std::optional<QString>& deger) {
        m_deger = deger;
        invalidateFilter();
    }

protected:
    // Compares the key field of each source row as text with the master's key, so a key that is
    // equal in value but formatted differently does not match.
    bool filterAcceptsRow(int satir, const QModelIndex&) const override {
        const auto* m = static_cast<const GridModeli*>(sourceModel());
        return m_deger && m->metin(satir, m_alan) == *m_deger;
    }

private:
    QString m_alan;
    std::optional<QString> m_deger;
};

// Tries the formats in order and returns the first valid result; a value with milliseconds matches
// only the second format, and text matching none gives an invalid QDateTime.
QDateTime tarihDegeri(const QVariant& v) {
    if (v.typeId() == QMetaType::QDateTime) return v.toDateTime();
    if (v.typeId() == QMetaType::QDate) return QDateTime(v.toDate(), QTime(0, 0));
    const QString s = v.toString();
    for (const char* f : {"yyyy-MM-dd HH:mm:ss", "yyyy-MM-dd HH:mm:ss.zzz", "yyyy-MM-dd"}) {
        const QDateTime dt = QDateTime::fromString(s, QLatin1String(f));
        if (dt.isValid()) return dt;
    }
    return {};
}

} // namespace

// The parts are added in order: filters, the splitter with the grid box, the footer, the detail
// level, the chart and then the popup, so m_grid, m_detay and m_popup exist before the connections
// that use them.
AnalizSayfasi::AnalizSayfasi(TAnaliz& analiz, const Tanim& tanim, QWidget* parent)
    : QWidget(parent), m_analiz(analiz), m_tanim(tanim) {
    setObjectName(u8(tanim.sayfa));
    auto* l = new QVBoxLayout(this);
    l->addWidget(filtreKur());

    auto* bolucu = new QSplitter(Qt::Horizontal, this);
    bolucu->setObjectName(u8(tanim.grid) + QStringLiteral("Bolucu"));
    auto* gridKutusu = new QWidget(bolucu);
    gridKutusu->setObjectName(u8(tanim.grid));
    bolucu->addWidget(gridKutusu);
    auto* gl = new QVBoxLayout(gridKutusu);
    gl->setContentsMargins(0, 0, 0, 0);
    // The master grid goes straight into the grid box, or into the upper pane of the vertical
    // splitter when the page has a detail level.
    QWidget* anaKutu = gridKutusu;
    QSplitter* dikey = nullptr;
    if (tanim.detayli()) {
        dikey = new QSplitter(Qt::Vertical, gridKutusu);
        anaKutu = new QWidget(dikey);
        auto* al = new QVBoxLayout(anaKutu);
        al->setContentsMargins(0, 0, 0, 0);
        dikey->addWidget(anaKutu);
        gl->addWidget(dikey);
    }
    // gridKur also creates m_model through its reference parameter.
    m_grid = gridKur(anaKutu, tanim.gridView, tanim.kolonlar, m_model);
    m_grid->setAccessibleName(u8(tanim.baslik));
    anaKutu->layout()->addWidget(m_grid);
    m_alt = new GridAltBilgi(m_grid, anaKutu);
    m_alt->setObjectName(u8(tanim.gridView) + QStringLiteral("Alt"));
    for (const AltBilgi& a : tanim.altBilgi)
        m_alt->ekle(u8(a.alan), a.adet ? GridAltBilgi::Adet : GridAltBilgi::Toplam, u8(a.bicim), u8(a.metin));
    anaKutu->layout()->addWidget(m_alt);
    // Pages with no footer items keep the footer hidden.
    m_alt->setVisible(!tanim.altBilgi.empty());
    // The master grid is the export target until a context menu is opened on the detail grid.
    m_odak = m_grid;

    if (tanim.detayli()) {
        // The detail level "Stok Bilgileri": the lines of the master row in focus.
        m_detay = gridKur(dikey, tanim.detayView, tanim.detayKolonlari, m_detayModel);
        m_detay->setAccessibleName(QStringLiteral("Stok Bilgileri"));
        dikey->addWidget(m_detay);
        // The filter is parented to the detail view, so it is deleted with the view.
        auto* suzgec = new AnahtarSuzgeci(u8(tanim.anahtar), m_detay);
        suzgec->setSourceModel(m_detayModel);
        m_suzgec = suzgec;
        m_detay->setModel(m_suzgec);
        // The widths are set again because the view now shows the proxy in place of the model
        // gridKur gave it.
        for (int i = 0; i < int(tanim.detayKolonlari.size()); ++i)
            if (tanim.detayKolonlari[size_t(i)].genislik > 0)
                m_detay->setColumnWidth(i, tanim.detayKolonlari[size_t(i)].genislik);
        // The master takes three fifths of the height and the detail two fifths.
        dikey->setStretchFactor(0, 3);
        dikey->setStretchFactor(1, 2);
        // Each move of the current master row re-filters the detail to that row's key.
        connect(m_grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { detayGoster(); });
    }

    if (tanim.grafik != Grafik::Yok) {
        m_grafik = new QChartView(bolucu);
        m_grafik->setObjectName(u8(tanim.grid) + QStringLiteral("Grafik"));
        m_grafik->setAccessibleName(u8(tanim.baslik) + QStringLiteral(" grafiği"));
        m_grafik->setRenderHint(QPainter::Antialiasing);
        m_grafik->setMinimumWidth(220);
        bolucu->addWidget(m_grafik);
        auto* c = new QChart;
        c->setTitle(u8(tanim.baslik));
        c->legend()->setVisible(false);
        m_grafik->setChart(c);
        // The grid keeps most of the room; the user may move the border.
        bolucu->setStretchFactor(0, 3);
        bolucu->setStretchFactor(1, 1);
        // Three quarters of the width go to the grid and one to the chart, and the grid pane
        // cannot be collapsed away.
        bolucu->setCollapsible(0, false);
    }
    l->addWidget(bolucu, 1);

    if (*tanim.popup) {
        m_popup = new QMenu(this);
        m_popup->setObjectName(u8(tanim.popup));
        QAction* excel = m_popup->addAction(QStringLiteral("Excel'e Aktar"));
        excel->setObjectName(u8(tanim.excel));
        connect(excel, &QAction::triggered, this, &AnalizSayfasi::excelAktar);
        for (QTableView* g : {m_grid, m_detay}) {
            if (!g) continue;
            g->setContextMenuPolicy(Qt::CustomContextMenu);
            // Opening the menu on a grid makes it the focus that excelAktar exports on a dosyaSor
            // page.
            connect(g, &QWidget::customContextMenuRequested, this, [this, g](const QPoint& at) {
                m_odak = g;
                m_popup->popup(g->viewport()->mapToGlobal(at));
            });
        }
    }
    // m_popup is null on pages without a popup.
    for (QTableView* g : {m_grid, m_detay})
        if (g) ExcelAktarimiEkle(g, m_popup);
    // Double clicks are connected only on pages with a rule, so other grids ignore them.
    if (tanim.ciftTik != CiftTik::Yok) connect(m_grid, &QAbstractItemView::doubleClicked, this, &AnalizSayfasi::ciftTiklandi);
    // excelAktar asks through this function object for a file name; cancelling the dialog gives an
    // empty name and nothing is written.
    dosyaAdiSor = [this] {
        return QFileDialog::getSaveFileName(window(), QStringLiteral("Excel'e Aktar"), QString(), QStringLiteral("Excel  (*.xls)"));
    };
}

QWidget* AnalizSayfasi::filtreKur() {
    auto* ust = new QWidget(this);
    auto* l = new QHBoxLayout(ust);
    l->setContentsMargins(0, 0, 0, 0);
    const Tanim& t = m_tanim;
    if (t.filtre == Filtre::Tarih) {
        const QDate bugun = QDate::currentDate();
        // Without bugun the range is the whole current year, from 1 January to 31 December.
        const QDate ilk = t.bugun ? bugun : QDate(bugun.year(), 1, 1);
        const QDate son = t.bugun ? bugun : QDate(bugun.year(), 12, 31);
        const std::pair<const char*, QDate> kutular[] = {{t.basAdi, ilk}, {t.bitAdi, son}};
        bool birinci = true;
        for (const auto& [ad, tarih] : kutular) {
            l->addWidget(new QLabel(birinci ? QStringLiteral("Başlangıç") : QStringLiteral("Bitiş"), ust));
            auto* d = new QDateEdit(tarih, ust);
            d->setObjectName(u8(ad));
            d->setCalendarPopup(true);
            d->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
            l->addWidget(d);
            auto* b = new QToolButton(ust);
            b->setObjectName(u8(ad) + QStringLiteral("Bugun"));
            b->setText(QStringLiteral("Bugün"));
            // Each "Bugün" button sets only its own date box to the current date.
            connect(b, &QToolButton::clicked, d, [d] { d->setDate(QDate::currentDate()); });
            l->addWidget(b);
            birinci = false;
        }
    } else if (t.filtre == Filtre::Ay) {
        bool birinci = true;
        for (const char* ad : {t.basAdi, t.bitAdi}) {
            l->addWidget(new QLabel(birinci ? QStringLiteral("İlk Ay") : QStringLiteral("Son Ay"), ust));
            auto* c = new QComboBox(ust);
            c->setObjectName(u8(ad));
            const QStringList aylar = AyAdlari();
            for (int i = 0; i < aylar.size(); ++i) c->addItem(aylar[i], i + 1);
            // The first combo starts at January (data 1) and the second at December (data 12),
            // covering the whole year.
            c->setCurrentIndex(birinci ? 0 : 11);
            l->addWidget(c);
            birinci = false;
        }
    }
    // The salesman combo stays empty until plasiyerleriYukle fills it.
    if (t.plasiyerSecimli()) {
        l->addWidget(new QLabel(QStringLiteral("Plasiyer"), ust));
        m_plasiyer = new QComboBox(ust);
        m_plasiyer->setObjectName(u8(t.plasiyerSecici));
        m_plasiyer->setMinimumWidth(120);
        l->addWidget(m_plasiyer);
    }
    auto* b = new QPushButton(u8(t.dugmeMetni), ust);
    b->setObjectName(u8(t.dugme));
    connect(b, &QPushButton::clicked, this, &AnalizSayfasi::getir);
    l->addWidget(b);
    l->addStretch(1);
    return ust;
}

// Builds a read-only grid with one whole-row selection and an AnalizModeli owned by the view; the
// model is also returned through the reference.
QTableView* AnalizSayfasi::gridKur(QWidget* parent, const char* ad, const std::vector<Kolon>& kolonlar, ResultSetModel*& model) {
    auto* g = new QTableView(parent);
    g->setObjectName(u8(ad));
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->verticalHeader()->hide();
    g->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    model = new AnalizModeli(g);
    QList<ResultSetModel::Kolon> k;
    for (const Kolon& c : kolonlar) k.push_back({u8(c.alan), u8(c.baslik), u8(c.bicim)});
    model->setKolonlar(k);
    g->setModel(model);
    for (int i = 0; i < int(kolonlar.size()); ++i)
        if (kolonlar[size_t(i)].genislik > 0) g->setColumnWidth(i, kolonlar[size_t(i)].genislik);
    return g;
}

// Finds the filter box by its objectName among the page's children: a date box gives its QDate and
// a combo its item data (the month number). An empty name or a missing box gives an invalid
// QVariant.
QVariant AnalizSayfasi::secilen(const char* ad) const {
    if (*ad == 0) return {};
    if (auto* d = findChild<QDateEdit*>(u8(ad))) return d->date();
    if (auto* c = findChild<QComboBox*>(u8(ad))) return c->currentData();
    return {};
}

// Parametreler is checked before the models are cleared, so a page with no salesman picked keeps
// its previous rows.
void AnalizSayfasi::getir() {
    Secim s;
    if (m_plasiyer && m_plasiyer->currentIndex() >= 0) s.plasiyer = m_plasiyer->currentData();
    s.bas = secilen(m_tanim.basAdi);
    s.bit = secilen(m_tanim.bitAdi);
    // Nothing is sent without a salesman; the grid stays as it is.
    if (!m_analiz.Parametreler(m_tanim, s)) return;
    // The detail closes before its master.
    if (m_detayModel) m_detayModel->temizle();
    m_model->temizle();
    const Sonuc sonuc = m_analiz.Calistir(m_tanim, s);
    m_model->setSonuc(sonuc.ana);
    if (m_detayModel) {
        m_detayModel->setSonuc(sonuc.detay);
        // Selecting the first row shows its lines at once; detayGoster runs here too, so an empty
        // master leaves the detail with no rows.
        if (m_model->rowCount() > 0) m_grid->setCurrentIndex(m_model->index(0, 0));
        detayGoster();
    }
    grafikCiz();
}

// An empty result leaves the old list. Each item shows PLS1 with the code as data, and index -1
// leaves no salesman picked, so getir sends nothing until the user chooses one.
void AnalizSayfasi::plasiyerleriYukle(const ResultSet& plasiyerler) {
    if (!m_plasiyer || plasiyerler.empty()) return;
    m_plasiyer->clear();
    for (const Row r : plasiyerler) m_plasiyer->addItem(r.text(1), r.text(0));
    m_plasiyer->setCurrentIndex(-1);
}

// No current row, or an empty master, gives a nullopt key, and the detail shows nothing.
void AnalizSayfasi::detayGoster() {
    if (!m_suzgec) return;
    const QModelIndex c = m_grid->currentIndex();
    std::optional<QString> anahtar;
    if (c.isValid() && m_model->rowCount() > 0) anahtar = m_model->metin(c.row(), u8(m_tanim.anahtar));
    static_cast<AnahtarSuzgeci*>(m_suzgec)->setAnahtar(anahtar);
}

// m_dilimler is refreshed even on pages with no chart view.
void AnalizSayfasi::grafikCiz() {
    m_dilimler = GrafikVerisi(m_model->sonuc(), m_tanim.grafik);
    if (!m_grafik) return;
    auto* c = new QChart;
    c->setTitle(u8(m_tanim.baslik));
    if (m_tanim.grafik == Grafik::MarkaPayi) {
        auto* seri = new QPieSeries(c);
        for (const Dilim& d : m_dilimler)
            if (d.deger > 0) seri->append(d.etiket, d.deger);
        for (QPieSlice* s : seri->slices())
            s->setLabel(s->label() + QStringLiteral(" %") + QLocale().toString(s->percentage() * 100, 'f', 1));
        c->addSeries(seri);
        c->legend()->setAlignment(Qt::AlignRight);
    } else {
        auto* set = new QBarSet(m_tanim.grafik == Grafik::TahsilatOrani ? QStringLiteral("Yüzde") : QStringLiteral("Tutar"));
        QStringList etiketler;
        double enBuyuk = 0, enKucuk = 0;
        for (const Dilim& d : m_dilimler) {
            *set << d.deger;
            etiketler << d.etiket;
            enBuyuk = std::max(enBuyuk, d.deger);
            enKucuk = std::min(enKucuk, d.deger);
        }
        auto* seri = new QBarSeries(c);
        seri->append(set);
        c->addSeries(seri);
        auto* x = new QBarCategoryAxis(c);
        x->append(etiketler);
        c->addAxis(x, Qt::AlignBottom);
        seri->attachAxis(x);
        auto* y = new QValueAxis(c);
        // The axis starts at the smallest value or 0, whichever is lower; values 120 and -30 give
        // -30..120, and all zeros or no bars give 0..1 so the range is never empty.
        y->setRange(enKucuk, enBuyuk > enKucuk ? enBuyuk : enKucuk + 1);
        y->setLabelFormat(QStringLiteral("%.0f"));
        c->addAxis(y, Qt::AlignLeft);
        seri->attachAxis(y);
        c->legend()->setVisible(false);
    }
    QChart* eski = m_grafik->chart();
    m_grafik->setChart(c);
    // QChartView releases the previous chart without deleting it, so it is deleted here after the
    // new one is set.
    delete eski;
}

// Reads TIPI and HAREKET_TURU of the clicked row by field name; rows the rule rejects do nothing,
// and the rest emit the document number, account code, TARIH as a QDateTime and account name.
void AnalizSayfasi::ciftTiklandi(const QModelIndex& index) {
    if (!index.isValid()) return;
    const int r = index.row();
    if (!FaturaAcilir(m_tanim.ciftTik, m_model->metin(r, QStringLiteral("TIPI")), m_model->metin(r, QStringLiteral("HAREKET_TURU"))))
        return;
    Q_EMIT faturaAcIstendi(m_model->metin(r, QStringLiteral("BELGE_NO")), m_model->metin(r, QStringLiteral("CARI_KOD")),
                           tarihDegeri(m_model->deger(r, QStringLiteral("TARIH"))), m_model->metin(r, QStringLiteral("CARI_ISIM")));
}

// Pages without dosyaSor export only the master grid through SaveToExcel.
void AnalizSayfasi::excelAktar() {
    if (!m_tanim.dosyaSor) {
        SaveToExcel(m_grid, this);
        return;
    }
    // The order analysis: the view in focus (the orders or the lines of one) into an .xls file.
    QTableView* g = m_odak ? m_odak : m_grid;
    // No file name, whether cancelled or never asked, and a view without a model both end the
    // export with nothing written.
    const QString dosya = dosyaAdiSor ? dosyaAdiSor() : QString();
    if (dosya.isEmpty() || !g->model()) return;
    if (!ExportViewToExcel(*g->model(), dosya))
        Ui::current().MesajGoster(QStringLiteral("Excel dosyası oluşturulamadı."), Ui::Dikkat);
}

// A key that names a master column shows or hides that column; a key equal to the page's
// objectName shows or hides the page's tab. The tab widget is found as the parent of the page's
// parent, and keys matching neither are ignored.
void AnalizSayfasi::gorunurlukUygula(const QHash<QString, bool>& gorunur) {
    for (auto it = gorunur.cbegin(); it != gorunur.cend(); ++it) {
        if (const int c = m_model->kolon(it.key()); c >= 0) m_grid->setColumnHidden(c, !it.value());
        if (it.key() == objectName())
            if (auto* pgc = qobject_cast<QTabWidget*>(parentWidget() ? parentWidget()->parentWidget() : nullptr))
                pgc->setTabVisible(pgc->indexOf(this), it.value());
    }
}
