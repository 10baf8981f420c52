#include "ui/rapor/rapor.h"

#include "core/db/database.h"
#include "core/ui.h"

#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QLocale>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QRegularExpression>
#include <QSaveFile>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextLayout>
#include <QTextTable>
#include <QToolBar>
#include <QToolButton>

// GCC sees a null dereference in the vector insertion of mustache's context stack, which
// never holds a null pointer; the warning is about code inlined from the library, not ours.
#pragma GCC diagnostic ignored "-Wnull-dereference"
#include <algorithm>
#include <cmath>
#include <kainjow/mustache.hpp>
#include <limits>
#include <vector>

namespace mus = kainjow::mustache;

namespace {

// Pages are laid out in CSS pixels (1/96 inch) on a device of that resolution, whatever the
// screen, so a page breaks at the same place in the preview, on paper and in the PDF.
constexpr qreal kDpi = 96.0;
constexpr qreal kNoktaBasinaPiksel = kDpi / 72.0;

QPaintDevice* yerlesimCihazi() {
    static QImage cihaz = [] {
        QImage image(1, 1, QImage::Format_RGB32);
        const int dpm = int(std::lround(kDpi / 0.0254));
        image.setDotsPerMeterX(dpm);
        image.setDotsPerMeterY(dpm);
        return image;
    }();
    return &cihaz;
}

// Mustache's own escape writes ' as &apos;, which the HTML of QTextDocument does not know.
std::string htmlKacis(const std::string& s) {
    std::string out;
    out.reserve(s.size() + 16);
    for (const char ch : s) {
        switch (ch) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&#39;"; break;
        default: out += ch; break;
        }
    }
    return out;
}

std::string metin(const QString& s) { return s.toStdString(); }

// The part between <etiket ...> and </etiket>, taken out of the text; false when it has none.
bool parcaAl(QString& text, const QString& etiket, QString& parca) {
    const QRegularExpression re(QStringLiteral("<%1(\\s[^>]*)?>(.*?)</%1\\s*>").arg(etiket),
                                QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch m = re.match(text);
    if (!m.hasMatch()) return false;
    parca = m.captured(2);
    text.remove(m.capturedStart(), m.capturedLength());
    return true;
}

// Draws the part [bas, son) of a laid-out document with its top at y.
void dilimCiz(QPainter& painter, QTextDocument& doc, qreal genislik, qreal bas, qreal son, qreal y) {
    painter.save();
    painter.translate(0, y - bas);
    const QRectF alan(0, bas, genislik, son - bas);
    painter.setClipRect(alan);
    QAbstractTextDocumentLayout::PaintContext ctx;
    ctx.clip = alan;
    ctx.palette.setColor(QPalette::Text, Qt::black);
    doc.documentLayout()->draw(&painter, ctx);
    painter.restore();
}

std::unique_ptr<QTextDocument> belge(const QString& html, const QString& stil, qreal genislik) {
    auto doc = std::make_unique<QTextDocument>();
    doc->setUseDesignMetrics(true);
    doc->setDocumentMargin(0);
    QFont font = QApplication::font();
    font.setPointSizeF(9);
    doc->setDefaultFont(font);
    doc->setDefaultStyleSheet(stil);
    // The text goes in before the document has a layout: a layout would follow every one of
    // the import's insertions (many times slower for a long table).
    doc->setHtml(html);
    doc->documentLayout()->setPaintDevice(yerlesimCihazi());
    doc->setTextWidth(genislik);
    return doc;
}

// The body's pages: each shows the slice [bas, son) of the body laid out as one long page,
// below the heading rows of the table it continues, if it continues one that has them.
struct Dilim {
    qreal bas = 0, son = 0;
    qreal baslikBas = 0, baslikSon = 0; // the repeated heading rows; empty when none
};

// A part of the body that a page break must not cut: a line of a paragraph, or a table row
// (the heading rows together with the first row after them). kes: where a break before it
// goes, half-way between it and what precedes it.
struct Parca {
    qreal ust = 0, alt = 0, kes = 0;
    qreal baslikBas = 0, baslikSon = 0; // heading rows of the table the part belongs to
};

void satirlariEkle(const QTextBlock& blok, QAbstractTextDocumentLayout& yerlesim, std::vector<Parca>& parcalar) {
    const QRectF r = yerlesim.blockBoundingRect(blok);
    const QTextLayout* layout = blok.layout();
    if (!layout || layout->lineCount() == 0) {
        parcalar.push_back({r.top(), r.bottom(), r.top(), 0, 0});
        return;
    }
    for (int i = 0; i < layout->lineCount(); ++i) {
        const QRectF line = layout->lineAt(i).rect().translated(r.topLeft());
        parcalar.push_back({line.top(), line.bottom(), line.top(), 0, 0});
    }
}

void tabloyuEkle(QTextTable& tablo, QAbstractTextDocumentLayout& yerlesim, std::vector<Parca>& parcalar) {
    const QTextDocument& doc = *tablo.document();
    const QRectF cerceve = yerlesim.frameBoundingRect(&tablo);
    const int satirSayisi = tablo.rows();
    const int baslikSatiri = std::min(tablo.format().headerRowCount(), satirSayisi);
    // Each row's blocks from the top of its highest cell to the bottom of its lowest one.
    std::vector<qreal> ust(size_t(satirSayisi), std::numeric_limits<qreal>::max());
    std::vector<qreal> alt(size_t(satirSayisi), std::numeric_limits<qreal>::lowest());
    for (int r = 0; r < satirSayisi; ++r) {
        for (int c = 0; c < tablo.columns(); ++c) {
            const QTextTableCell cell = tablo.cellAt(r, c);
            if (cell.row() != r || cell.column() != c) continue;
            const int son = r + cell.rowSpan() - 1;
            const QRectF ilk = yerlesim.blockBoundingRect(doc.findBlock(cell.firstPosition()));
            const QRectF sonBlok = yerlesim.blockBoundingRect(doc.findBlock(cell.lastPosition()));
            ust[size_t(r)] = std::min(ust[size_t(r)], ilk.top());
            alt[size_t(son)] = std::max(alt[size_t(son)], sonBlok.bottom());
        }
    }
    // Rows of spanning cells only, or empty rows, lean on their neighbours.
    for (int r = 0; r < satirSayisi; ++r) {
        if (ust[size_t(r)] == std::numeric_limits<qreal>::max()) ust[size_t(r)] = r ? alt[size_t(r - 1)] : cerceve.top();
        if (alt[size_t(r)] < ust[size_t(r)]) alt[size_t(r)] = ust[size_t(r)];
    }
    auto kesim = [&](int r) { return r == 0 ? cerceve.top() : (alt[size_t(r - 1)] + ust[size_t(r)]) / 2; };
    const qreal baslikSon = baslikSatiri > 0 ? (baslikSatiri < satirSayisi ? kesim(baslikSatiri) : cerceve.bottom()) : 0;
    const qreal baslikBas = baslikSatiri > 0 ? cerceve.top() : 0;
    // A row spanning into later rows is kept with them.
    std::vector<int> bitis(static_cast<size_t>(satirSayisi));
    for (int r = 0; r < satirSayisi; ++r) bitis[size_t(r)] = r;
    for (int r = 0; r < satirSayisi; ++r)
        for (int c = 0; c < tablo.columns(); ++c) {
            const QTextTableCell cell = tablo.cellAt(r, c);
            if (cell.row() == r && cell.column() == c)
                bitis[size_t(r)] = std::max(bitis[size_t(r)], std::min(satirSayisi - 1, r + cell.rowSpan() - 1));
        }
    int r = 0;
    while (r < satirSayisi) {
        int son = bitis[size_t(r)];
        if (r == 0 && baslikSatiri > 0) son = std::max(son, std::min(baslikSatiri, satirSayisi - 1));
        for (int i = r; i <= son; ++i) son = std::max(son, bitis[size_t(i)]);
        Parca p;
        p.ust = r == 0 ? cerceve.top() : ust[size_t(r)];
        p.alt = son == satirSayisi - 1 ? cerceve.bottom() : alt[size_t(son)];
        p.kes = kesim(r);
        p.baslikBas = baslikBas;
        p.baslikSon = baslikSon;
        parcalar.push_back(p);
        r = son + 1;
    }
}

// Breaks the body into pages of the given height: a break never falls inside a line or a table
// row, and a table's heading rows are repeated on the pages it continues on. Only a row taller
// than a whole page is cut.
std::vector<Dilim> sayfalaraBol(QTextDocument& govde, qreal yukseklik) {
    QAbstractTextDocumentLayout& yerlesim = *govde.documentLayout();
    std::vector<Parca> parcalar;
    QTextFrame* kok = govde.rootFrame();
    for (auto it = kok->begin(); !it.atEnd(); ++it) {
        if (QTextFrame* f = it.currentFrame()) {
            if (auto* tablo = qobject_cast<QTextTable*>(f)) {
                tabloyuEkle(*tablo, yerlesim, parcalar);
            } else {
                const QRectF r = yerlesim.frameBoundingRect(f);
                parcalar.push_back({r.top(), r.bottom(), r.top(), 0, 0});
            }
        } else {
            satirlariEkle(it.currentBlock(), yerlesim, parcalar);
        }
    }
    const qreal toplam = govde.size().height();

    std::vector<Dilim> sayfalar;
    Dilim sayfa;
    qreal yer = yukseklik;
    qreal oncekiAlt = 0;
    for (const Parca& p : parcalar) {
        const qreal kes = std::max(sayfa.bas, std::min(p.kes, (oncekiAlt + p.ust) / 2));
        oncekiAlt = std::max(oncekiAlt, p.alt);
        if (p.alt - sayfa.bas <= yer) continue;
        // The part goes to the next page; a part taller than a page is cut where the page ends.
        qreal bas = kes > sayfa.bas ? kes : sayfa.bas + yer;
        while (true) {
            sayfa.son = bas;
            sayfalar.push_back(sayfa);
            sayfa = Dilim{};
            sayfa.bas = bas;
            if (p.baslikSon > p.baslikBas && bas >= p.baslikSon) {
                sayfa.baslikBas = p.baslikBas;
                sayfa.baslikSon = p.baslikSon;
            }
            yer = std::max(yukseklik - (sayfa.baslikSon - sayfa.baslikBas), yukseklik / 4);
            if (p.alt - sayfa.bas <= yer) break;
            bas = sayfa.bas + yer;
        }
    }
    sayfa.son = std::max(toplam, sayfa.bas);
    sayfalar.push_back(sayfa);
    return sayfalar;
}

} // namespace

struct Rapor::Sablon {
    enum Parca { Bas, Govde, Son };
    QString stil;
    std::unique_ptr<mus::mustache> parcalar[3];
};

struct Rapor::Bolum {
    mus::data nesne{mus::data::type::object};
};

struct Rapor::Duzen {
    QPageLayout duzen;
    std::unique_ptr<QTextDocument> govde;
    qreal genislik = 0, yukseklik = 0, basYuk = 0, sonYuk = 0, govdeYuk = 0;
    std::vector<Dilim> sayfalar;
    int sayfa = 0;
};

Rapor::Rapor(const QString& sablonYolu, Ui& ui)
    : m_yol(sablonYolu), m_ui(ui),
      m_duzen(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter) {}

Rapor::~Rapor() = default;

void Rapor::setSayfa(QPageSize::PageSizeId boyut, QPageLayout::Orientation yon, const QMarginsF& kenarMm) {
    m_duzen = QPageLayout(QPageSize(boyut), yon, kenarMm, QPageLayout::Millimeter);
    m_hazir.reset();
}

void Rapor::setDegisken(const QString& ad, const QString& deger) {
    m_degiskenler.insert(ad, deger);
    m_hazir.reset();
}

void Rapor::setSatirlar(const QString& bolum, const QList<QVariantMap>& satirlar, const RaporBicimleri& bicimler) {
    mus::data liste{mus::data::type::list};
    QHash<QString, std::string> adlar;
    for (const QVariantMap& satir : satirlar) {
        mus::data nesne{mus::data::type::object};
        for (auto it = satir.cbegin(); it != satir.cend(); ++it) {
            auto ad = adlar.find(it.key());
            if (ad == adlar.end()) ad = adlar.insert(it.key(), metin(it.key()));
            nesne.set(*ad, mus::data(metin(bicimle(it.value(), bicimler.value(it.key(), RaporBicim::Metin)))));
        }
        liste.push_back(nesne);
    }
    auto b = std::make_shared<Bolum>();
    b->nesne.set(metin(bolum), liste);
    m_bolumler.insert(bolum, b);
    m_hazir.reset();
}

void Rapor::setSatirlar(const QString& bolum, const ResultSet& sonuc, const RaporBicimleri& bicimler) {
    const QStringList& kolonlar = sonuc.columns();
    std::vector<std::string> adlar;
    std::vector<RaporBicim> kolonBicimi;
    for (const QString& k : kolonlar) {
        adlar.push_back(metin(k));
        kolonBicimi.push_back(bicimler.value(k, RaporBicim::Metin));
    }
    mus::data liste{mus::data::type::list};
    for (int r = 0; r < sonuc.rowCount(); ++r) {
        mus::data nesne{mus::data::type::object};
        for (int c = 0; c < int(adlar.size()); ++c)
            nesne.set(adlar[size_t(c)], mus::data(metin(bicimle(sonuc.cell(r, c), kolonBicimi[size_t(c)]))));
        liste.push_back(nesne);
    }
    auto b = std::make_shared<Bolum>();
    b->nesne.set(metin(bolum), liste);
    m_bolumler.insert(bolum, b);
    m_hazir.reset();
}

bool Rapor::sablonYukle() {
    if (m_sablon) return true;
    if (m_sablonDenendi) return false;
    m_sablonDenendi = true;

    QFile dosya(m_yol);
    if (m_yol.isEmpty() || !dosya.exists()) {
        m_ui.MesajGoster(QStringLiteral("Rapor şablonu bulunamadı: ") + m_yol, Ui::Dikkat);
        return false;
    }
    if (!dosya.open(QIODevice::ReadOnly)) {
        m_ui.MesajGoster(QStringLiteral("Rapor şablonu okunamadı: ") + m_yol, Ui::Dikkat);
        return false;
    }
    QString text = QString::fromUtf8(dosya.readAll());

    auto sablon = std::make_unique<Sablon>();
    QString parca[3];
    parcaAl(text, QStringLiteral("style"), sablon->stil);
    parcaAl(text, QStringLiteral("header"), parca[Sablon::Bas]);
    parcaAl(text, QStringLiteral("footer"), parca[Sablon::Son]);
    if (!parcaAl(text, QStringLiteral("main"), parca[Sablon::Govde])) parca[Sablon::Govde] = text;

    for (int i = 0; i < 3; ++i) {
        auto m = std::make_unique<mus::mustache>(metin(parca[i]));
        if (!m->is_valid()) {
            m_ui.MesajGoster(QStringLiteral("Rapor şablonu okunamadı: ") + m_yol + QStringLiteral(" (")
                                 + QString::fromStdString(m->error_message()) + u')',
                             Ui::Dikkat);
            return false;
        }
        m->set_custom_escape(htmlKacis);
        sablon->parcalar[i] = std::move(m);
    }
    m_sablon = std::move(sablon);
    return true;
}

QString Rapor::bantHtml(int parca, int sayfa, int toplam) const {
    mus::data degiskenler{mus::data::type::object};
    for (auto it = m_degiskenler.cbegin(); it != m_degiskenler.cend(); ++it)
        degiskenler.set(metin(it.key()), mus::data(metin(it.value())));
    mus::data sayfaVerisi{mus::data::type::object};
    if (sayfa > 0) {
        sayfaVerisi.set("Sayfa", mus::data(std::to_string(sayfa)));
        sayfaVerisi.set("ToplamSayfa", mus::data(std::to_string(toplam)));
    }

    mus::context<std::string> baglam;
    baglam.push(&degiskenler);
    if (parca == Sablon::Govde)
        for (const auto& b : m_bolumler) baglam.push(&b->nesne);
    baglam.push(&sayfaVerisi);

    return QString::fromStdString(m_sablon->parcalar[parca]->render(baglam));
}

const Rapor::Duzen* Rapor::duzenle(const QPageLayout& duzen) {
    if (!sablonYukle()) return nullptr;
    if (m_hazir && m_hazir->duzen.isEquivalentTo(duzen)) return m_hazir.get();

    const QRectF alan = duzen.paintRect(QPageLayout::Point);
    const qreal genislik = alan.width() * kNoktaBasinaPiksel;
    if (!m_hazir) {
        m_hazir = std::make_unique<Duzen>();
        m_hazir->govde = belge(bantHtml(Sablon::Govde, 0, 0), m_sablon->stil, genislik);
    } else if (m_hazir->genislik != genislik) {
        m_hazir->govde->setTextWidth(genislik);
    }
    Duzen& d = *m_hazir;
    d.duzen = duzen;
    d.genislik = genislik;
    d.yukseklik = alan.height() * kNoktaBasinaPiksel;

    // The bands' heights may depend on the page numbers they print: measure them for the
    // page count found, until it stays the same.
    int toplam = 1;
    qreal bolunen = -1;
    for (int tur = 0; tur < 3; ++tur) {
        const auto bas = belge(bantHtml(Sablon::Bas, toplam, toplam), m_sablon->stil, d.genislik);
        const auto son = belge(bantHtml(Sablon::Son, toplam, toplam), m_sablon->stil, d.genislik);
        d.basYuk = bas->isEmpty() ? 0 : bas->size().height();
        d.sonYuk = son->isEmpty() ? 0 : son->size().height();
        // Bands that would leave the body less than a quarter of the page are drawn over it.
        d.govdeYuk = std::max(d.yukseklik - d.basYuk - d.sonYuk, d.yukseklik / 4);
        if (d.govdeYuk != bolunen) {
            d.sayfalar = sayfalaraBol(*d.govde, d.govdeYuk);
            bolunen = d.govdeYuk;
        }
        d.sayfa = int(d.sayfalar.size());
        if (d.sayfa == toplam) break;
        toplam = d.sayfa;
    }
    return m_hazir.get();
}

bool Rapor::hazirla() { return duzenle(m_duzen) != nullptr; }

int Rapor::sayfaSayisi() {
    const Duzen* d = duzenle(m_duzen);
    return d ? d->sayfa : 0;
}

void Rapor::bantCiz(QPainter& painter, const QString& html, qreal genislik, qreal y) const {
    const auto doc = belge(html, m_sablon->stil, genislik);
    if (doc->isEmpty()) return;
    painter.save();
    painter.translate(0, y);
    doc->drawContents(&painter);
    painter.restore();
}

bool Rapor::ciz(QPagedPaintDevice& cihaz) {
    const Duzen* d = duzenle(cihaz.pageLayout());
    if (!d) return false;
    QPainter painter;
    if (!painter.begin(&cihaz)) return false;
    painter.scale(cihaz.logicalDpiX() / kDpi, cihaz.logicalDpiY() / kDpi);
    for (int i = 0; i < d->sayfa; ++i) {
        if (i > 0 && !cihaz.newPage()) return false;
        const int no = i + 1;
        bantCiz(painter, bantHtml(Sablon::Bas, no, d->sayfa), d->genislik, 0);

        const Dilim& dilim = d->sayfalar[size_t(i)];
        qreal y = d->basYuk;
        if (dilim.baslikSon > dilim.baslikBas) {
            dilimCiz(painter, *d->govde, d->genislik, dilim.baslikBas, dilim.baslikSon, y);
            y += dilim.baslikSon - dilim.baslikBas;
        }
        dilimCiz(painter, *d->govde, d->genislik, dilim.bas, dilim.son, y);

        bantCiz(painter, bantHtml(Sablon::Son, no, d->sayfa), d->genislik, d->yukseklik - d->sonYuk);
    }
    return painter.end();
}

bool Rapor::pdfYaz(const QString& dosyaYolu) {
    if (!hazirla()) return false;
    QSaveFile dosya(dosyaYolu);
    if (!dosya.open(QIODevice::WriteOnly)) return false;
    bool yazildi = false;
    {
        QPdfWriter pdf(&dosya);
        pdf.setPageLayout(m_duzen);
        pdf.setResolution(600);
        pdf.setTitle(m_baslik);
        pdf.setCreator(QStringLiteral("Torvala"));
        yazildi = ciz(pdf);
    }
    if (!yazildi) {
        dosya.cancelWriting();
        return false;
    }
    return dosya.commit();
}

int Rapor::onizle(QWidget* parent) {
    if (!hazirla()) return QDialog::Rejected;
    RaporOnizleme onizleme(*this, parent);
    return m_ui.DialogAc(onizleme);
}

QString Rapor::para(double tutar) {
    static const QLocale turkce(QLocale::Turkish, QLocale::Turkey);
    QString s = turkce.toString(tutar, 'f', 2);
    if (s == QLatin1String("-0,00")) s = QStringLiteral("0,00");
    return s;
}

QString Rapor::tarih(const QVariant& deger) {
    static const QString kBicim = QStringLiteral("dd.MM.yyyy");
    if (deger.isNull()) return QString();
    switch (deger.typeId()) {
    case QMetaType::QDate: return deger.toDate().toString(kBicim);
    case QMetaType::QDateTime: return deger.toDateTime().date().toString(kBicim);
    default: break;
    }
    const QString s = deger.toString().trimmed();
    const QDate d = QDate::fromString(s.left(10), Qt::ISODate);
    return d.isValid() ? d.toString(kBicim) : s;
}

QString Rapor::bicimle(const QVariant& deger, RaporBicim bicim) {
    switch (bicim) {
    case RaporBicim::Metin: return deger.toString();
    case RaporBicim::Tarih: return tarih(deger);
    case RaporBicim::Para:
    case RaporBicim::Tam: {
        // A missing amount reads as 0, as every empty number of a result does.
        const QString text = deger.toString().trimmed();
        bool ok = true;
        const double v = text.isEmpty() ? 0.0 : deger.toDouble(&ok);
        if (!ok || !std::isfinite(v)) return text;
        if (bicim == RaporBicim::Para) return para(v);
        static const QLocale turkce(QLocale::Turkish, QLocale::Turkey);
        return turkce.toString(qint64(std::llround(v)));
    }
    }
    return deger.toString();
}

RaporOnizleme::RaporOnizleme(Rapor& rapor, QWidget* parent) : QPrintPreviewDialog(parent), m_rapor(rapor) {
    setObjectName(QStringLiteral("RaporOnizleme"));
    setWindowTitle(rapor.baslik().isEmpty() ? QStringLiteral("Önizleme") : rapor.baslik());
    printer()->setPageLayout(rapor.sayfaDuzeni());
    printer()->setDocName(rapor.baslik());
    connect(this, &QPrintPreviewDialog::paintRequested, this, [this](QPrinter* p) { m_rapor.ciz(*p); });

    auto* pdf = new QAction(QStringLiteral("PDF olarak kaydet"), this);
    pdf->setObjectName(QStringLiteral("actPdfKaydet"));
    connect(pdf, &QAction::triggered, this, &RaporOnizleme::pdfKaydet);
    if (auto* bar = findChild<QToolBar*>()) {
        bar->addSeparator();
        bar->addAction(pdf);
        if (auto* dugme = qobject_cast<QToolButton*>(bar->widgetForAction(pdf))) {
            dugme->setObjectName(QStringLiteral("btnPdfKaydet"));
            dugme->setToolButtonStyle(Qt::ToolButtonTextOnly);
        }
    } else {
        addAction(pdf);
    }
}

void RaporOnizleme::pdfKaydet() {
    QString ad = m_rapor.baslik().isEmpty() ? QStringLiteral("Rapor") : m_rapor.baslik();
    ad.replace(QRegularExpression(QStringLiteral("[\\\\/:*?\"<>|]")), QStringLiteral("-"));
    QFileDialog dialog(this, QStringLiteral("PDF olarak kaydet"));
    dialog.setObjectName(QStringLiteral("dlgPdfKaydet"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(QStringLiteral("pdf"));
    dialog.setNameFilter(QStringLiteral("PDF (*.pdf)"));
    dialog.selectFile(ad + QStringLiteral(".pdf"));
    if (m_rapor.ui().DialogAc(dialog) != QDialog::Accepted) return;
    const QString dosya = dialog.selectedFiles().value(0);
    if (dosya.isEmpty()) return;
    if (!m_rapor.pdfYaz(dosya)) m_rapor.ui().MesajGoster(QStringLiteral("PDF dosyası yazılamadı: ") + dosya, Ui::Dikkat);
}
