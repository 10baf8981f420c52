#include "ui/rapor/rapor.h"

#include "core/db/database.h"
#include "core/ui.h"
#include "ui/rapor/satirdizgisi.h"

#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QGraphicsView>
#include <QLocale>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintPreviewWidget>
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
#include <functional>
#include <kainjow/mustache.hpp>
#include <limits>
#include <numeric>
#include <optional>
#include <vector>

namespace mus = kainjow::mustache;

namespace {

// Pages are laid out in CSS pixels (1/96 inch) on a device of that resolution, whatever the
// screen, so a page breaks at the same place in the preview, on paper and in the PDF.
constexpr qreal kDpi = 96.0;
constexpr qreal kNoktaBasinaPiksel = kDpi / 72.0;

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
    doc->documentLayout()->setPaintDevice(raporCihazi());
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

void satirlariEkle(const QTextBlock& blok, QAbstractTextDocumentLayout& yerlesim, qreal dy, std::vector<Parca>& parcalar) {
    const QRectF r = yerlesim.blockBoundingRect(blok).translated(0, dy);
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

// A table's rows as the page breaks see them: where each row's text starts and ends, the last
// row each row's cells reach down to, and the heading rows.
struct TabloSatirlari {
    std::vector<qreal> ust, alt;
    std::vector<int> bitis;
    int baslik = 0;
    qreal ustKenar = 0, altKenar = 0;

    void kaydir(qreal dy) {
        for (qreal& y : ust) y += dy;
        for (qreal& y : alt) y += dy;
        ustKenar += dy;
        altKenar += dy;
    }
};

TabloSatirlari tabloSatirlari(QTextTable& tablo, QAbstractTextDocumentLayout& yerlesim) {
    const QTextDocument& doc = *tablo.document();
    const QRectF cerceve = yerlesim.frameBoundingRect(&tablo);
    const int satirSayisi = tablo.rows();
    TabloSatirlari t;
    t.ustKenar = cerceve.top();
    t.altKenar = cerceve.bottom();
    t.baslik = std::min(tablo.format().headerRowCount(), satirSayisi);
    // Each row's blocks from the top of its highest cell to the bottom of its lowest one.
    t.ust.assign(size_t(satirSayisi), std::numeric_limits<qreal>::max());
    t.alt.assign(size_t(satirSayisi), std::numeric_limits<qreal>::lowest());
    t.bitis.resize(size_t(satirSayisi));
    for (int r = 0; r < satirSayisi; ++r) t.bitis[size_t(r)] = r;
    for (int r = 0; r < satirSayisi; ++r) {
        for (int c = 0; c < tablo.columns(); ++c) {
            const QTextTableCell cell = tablo.cellAt(r, c);
            if (cell.row() != r || cell.column() != c) continue;
            const int son = std::min(satirSayisi - 1, r + cell.rowSpan() - 1);
            const QRectF ilk = yerlesim.blockBoundingRect(doc.findBlock(cell.firstPosition()));
            const QRectF sonBlok = yerlesim.blockBoundingRect(doc.findBlock(cell.lastPosition()));
            t.ust[size_t(r)] = std::min(t.ust[size_t(r)], ilk.top());
            t.alt[size_t(son)] = std::max(t.alt[size_t(son)], sonBlok.bottom());
            // A row spanning into later rows is kept with them.
            t.bitis[size_t(r)] = std::max(t.bitis[size_t(r)], son);
        }
    }
    // Rows of spanning cells only, or empty rows, lean on their neighbours.
    for (int r = 0; r < satirSayisi; ++r) {
        if (t.ust[size_t(r)] == std::numeric_limits<qreal>::max()) t.ust[size_t(r)] = r ? t.alt[size_t(r - 1)] : cerceve.top();
        if (t.alt[size_t(r)] < t.ust[size_t(r)]) t.alt[size_t(r)] = t.ust[size_t(r)];
    }
    return t;
}

void tabloyuEkle(const TabloSatirlari& t, std::vector<Parca>& parcalar) {
    const int satirSayisi = int(t.ust.size());
    const int baslikSatiri = t.baslik;
    auto kesim = [&](int r) { return r == 0 ? t.ustKenar : (t.alt[size_t(r - 1)] + t.ust[size_t(r)]) / 2; };
    const qreal baslikSon = baslikSatiri > 0 ? (baslikSatiri < satirSayisi ? kesim(baslikSatiri) : t.altKenar) : 0;
    const qreal baslikBas = baslikSatiri > 0 ? t.ustKenar : 0;
    int r = 0;
    while (r < satirSayisi) {
        int son = t.bitis[size_t(r)];
        if (r == 0 && baslikSatiri > 0) son = std::max(son, std::min(baslikSatiri, satirSayisi - 1));
        for (int i = r; i <= son; ++i) son = std::max(son, t.bitis[size_t(i)]);
        Parca p;
        p.ust = r == 0 ? t.ustKenar : t.ust[size_t(r)];
        p.alt = son == satirSayisi - 1 ? t.altKenar : t.alt[size_t(son)];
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
std::vector<Dilim> sayfalaraBol(const std::vector<Parca>& parcalar, qreal toplam, qreal yukseklik) {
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

// Every table of a document, the tables in cells included, in the order they start.
void tablolar(QTextFrame& cerceve, std::vector<QTextTable*>& out) {
    for (QTextFrame* f : cerceve.childFrames()) {
        if (auto* t = qobject_cast<QTextTable*>(f)) out.push_back(t);
        tablolar(*f, out);
    }
}

// Where QTextDocument put the rows a section printed: the table and its row, found by their
// texts (adet rows, the texts row after row); null when they are not found exactly once.
QTextTable* satirlariBul(QTextDocument& doc, int sutun, int adet, const std::function<bool(int, int, const QTextBlock&)>& uyar,
                         int& ilk) {
    std::vector<QTextTable*> hepsi;
    tablolar(*doc.rootFrame(), hepsi);
    QTextTable* bulunan = nullptr;
    for (QTextTable* t : hepsi) {
        if (t->columns() != sutun) continue;
        for (int r = 0; r + adet <= t->rows(); ++r) {
            bool tamam = true;
            for (int i = 0; tamam && i < adet; ++i)
                for (int c = 0; tamam && c < sutun; ++c) {
                    const QTextTableCell cell = t->cellAt(r + i, c);
                    tamam = cell.row() == r + i && cell.column() == c && uyar(i, c, doc.findBlock(cell.firstPosition()));
                }
            if (!tamam) continue;
            if (bulunan) return nullptr;
            bulunan = t;
            ilk = r;
        }
    }
    return bulunan;
}

} // namespace

struct Rapor::Sablon {
    enum Parca { Bas, Govde, Son };
    QString stil;
    std::unique_ptr<mus::mustache> parcalar[3];
    // The sections of the body that repeat one plain row, by name.
    QHash<QString, std::vector<HucreSablonu>> duzSatirlar;
};

// A section's rows: the fields' texts, already written in their formats.
struct Rapor::Bolum {
    QStringList alanlar;
    QHash<QString, int> sira;
    std::vector<QString> degerler; // row after row; a null text for a field the row does not have
    int satirSayisi = 0;
    mutable std::optional<mus::data> nesne; // {bolum: [rows]} for the template, made when needed

    int alanEkle(const QString& ad) {
        auto it = sira.find(ad);
        if (it != sira.end()) return *it;
        alanlar.append(ad);
        return *sira.insert(ad, int(alanlar.size()) - 1);
    }
    const QString& deger(int satir, int alan) const { return degerler[size_t(satir) * size_t(alanlar.size()) + size_t(alan)]; }

    mus::data satirlar(const std::vector<int>& hangileri) const {
        std::vector<std::string> adlar;
        for (const QString& a : alanlar) adlar.push_back(metin(a));
        mus::data liste{mus::data::type::list};
        for (const int r : hangileri) {
            mus::data satir{mus::data::type::object};
            for (int a = 0; a < int(adlar.size()); ++a)
                if (!deger(r, a).isNull()) satir.set(adlar[size_t(a)], mus::data(metin(deger(r, a))));
            liste.push_back(satir);
        }
        return liste;
    }
};

// The rows a section prints instead of its own: the samples of the rows the engine lays out.
struct Rapor::Ornek {
    QString bolum;
    mus::data nesne{mus::data::type::object};
};

// The rows of a section the engine lays out itself, in place of the samples QTextDocument laid
// out (see SatirDizgisi): the rest of the body is drawn kayma lower than it lies in govde.
struct HizliTablo {
    QTextTable* tablo = nullptr;
    int ilk = 0, adet = 0; // the samples' rows in tablo
    std::unique_ptr<SatirDizgisi> dizgi;
    qreal bas = 0;      // where govde stops above the first row (the same place on the pages)
    qreal kalanBas = 0; // where the rest of govde starts below the samples
    qreal kayma = 0;

    // The table's rows with the section's rows in place of the samples.
    void yerlestir(TabloSatirlari& t) const {
        const int n = dizgi->satirSayisi();
        TabloSatirlari y;
        y.baslik = t.baslik;
        y.ustKenar = t.ustKenar;
        y.altKenar = t.altKenar + kayma;
        for (int r = 0; r < ilk; ++r) {
            y.ust.push_back(t.ust[size_t(r)]);
            y.alt.push_back(t.alt[size_t(r)]);
            y.bitis.push_back(t.bitis[size_t(r)]);
        }
        y.ust.insert(y.ust.end(), dizgi->ust().begin(), dizgi->ust().end());
        y.alt.insert(y.alt.end(), dizgi->alt().begin(), dizgi->alt().end());
        for (int r = 0; r < n; ++r) y.bitis.push_back(ilk + r);
        for (int r = ilk + adet; r < int(t.ust.size()); ++r) {
            y.ust.push_back(t.ust[size_t(r)] + kayma);
            y.alt.push_back(t.alt[size_t(r)] + kayma);
            y.bitis.push_back(t.bitis[size_t(r)] - adet + n);
        }
        t = std::move(y);
    }
};

// Less than anything QTextDocument places, more than nothing (1/128 pixel).
constexpr qreal kPay = 1.0 / 128;

struct Rapor::Duzen {
    QPageLayout duzen;
    std::unique_ptr<QTextDocument> govde;
    std::unique_ptr<HizliTablo> hizli;
    std::vector<Parca> parcalar;
    qreal toplam = 0; // the body's height
    qreal genislik = 0, yukseklik = 0, basYuk = 0, sonYuk = 0, govdeYuk = 0;
    std::vector<Dilim> sayfalar;
    int sayfa = 0;

    // The parts of the body the page breaks must not cut, from top to bottom.
    void parcala() {
        QAbstractTextDocumentLayout& yerlesim = *govde->documentLayout();
        parcalar.clear();
        qreal dy = 0;
        QTextFrame* kok = govde->rootFrame();
        for (auto it = kok->begin(); !it.atEnd(); ++it) {
            if (QTextFrame* f = it.currentFrame()) {
                if (auto* tablo = qobject_cast<QTextTable*>(f)) {
                    TabloSatirlari t = tabloSatirlari(*tablo, yerlesim);
                    if (hizli && tablo == hizli->tablo) {
                        hizli->yerlestir(t);
                        dy = hizli->kayma;
                    } else {
                        t.kaydir(dy);
                    }
                    tabloyuEkle(t, parcalar);
                } else {
                    const QRectF r = yerlesim.frameBoundingRect(f).translated(0, dy);
                    parcalar.push_back({r.top(), r.bottom(), r.top(), 0, 0});
                }
            } else {
                satirlariEkle(it.currentBlock(), yerlesim, dy, parcalar);
            }
        }
        toplam = govde->size().height() + (hizli ? hizli->kayma : 0);
    }

    // Draws the part [bas, son) of the body with its top at y.
    void govdeCiz(QPainter& painter, qreal bas, qreal son, qreal y) const {
        if (!hizli) {
            dilimCiz(painter, *govde, genislik, bas, son, y);
            return;
        }
        const HizliTablo& h = *hizli;
        if (bas < h.bas) dilimCiz(painter, *govde, genislik, bas, std::min(son, h.bas), y);
        const std::vector<qreal>& ust = h.dizgi->ust();
        const std::vector<qreal>& alt = h.dizgi->alt();
        auto ilk = std::upper_bound(alt.begin(), alt.end(), bas);
        if (ilk != alt.end() && ust[size_t(ilk - alt.begin())] < son) {
            painter.save();
            // Moved as dilimCiz moves the document: the glyphs then fall on the same places.
            painter.translate(0, y - bas);
            const QRectF alan(0, bas, genislik, son - bas);
            painter.setClipRect(alan);
            for (auto r = size_t(ilk - alt.begin()); r < ust.size() && ust[r] < son; ++r)
                h.dizgi->satirCiz(painter, int(r), alan);
            painter.restore();
        }
        const qreal kalan = std::max(bas, h.kalanBas + h.kayma);
        if (kalan < son) dilimCiz(painter, *govde, genislik, kalan - h.kayma, son - h.kayma, y + (kalan - bas));
    }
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

void Rapor::setHizliDizgi(bool acik) {
    if (acik == m_hizliDizgi) return;
    m_hizliDizgi = acik;
    m_hazir.reset();
}

namespace {
// A field the row has, even when its text is empty: a null text stands for a field it lacks.
QString alanDegeri(QString s) { return s.isNull() ? QStringLiteral("") : s; }
} // namespace

void Rapor::setSatirlar(const QString& bolum, const QList<QVariantMap>& satirlar, const RaporBicimleri& bicimler) {
    auto b = std::make_shared<Bolum>();
    for (const QVariantMap& satir : satirlar)
        for (auto it = satir.cbegin(); it != satir.cend(); ++it) b->alanEkle(it.key());
    const size_t alanSayisi = size_t(b->alanlar.size());
    b->degerler.resize(alanSayisi * size_t(satirlar.size()));
    size_t satirBasi = 0;
    for (const QVariantMap& satir : satirlar) {
        for (auto it = satir.cbegin(); it != satir.cend(); ++it)
            b->degerler[satirBasi + size_t(b->sira.value(it.key()))] = alanDegeri(
                bicimle(it.value(), bicimler.value(it.key(), RaporBicim::Metin)));
        satirBasi += alanSayisi;
    }
    b->satirSayisi = int(satirlar.size());
    m_bolumler.insert(bolum, b);
    m_hazir.reset();
}

void Rapor::setSatirlar(const QString& bolum, const ResultSet& sonuc, const RaporBicimleri& bicimler) {
    auto b = std::make_shared<Bolum>();
    std::vector<RaporBicim> kolonBicimi;
    for (const QString& k : sonuc.columns()) {
        b->alanEkle(k);
        kolonBicimi.push_back(bicimler.value(k, RaporBicim::Metin));
    }
    // A name given twice is printed from its first column, as the template sees it.
    const int kolonSayisi = int(kolonBicimi.size());
    const size_t alanSayisi = size_t(b->alanlar.size());
    b->degerler.resize(alanSayisi * size_t(sonuc.rowCount()));
    for (int r = 0; r < sonuc.rowCount(); ++r)
        for (int c = kolonSayisi - 1; c >= 0; --c)
            b->degerler[size_t(r) * alanSayisi + size_t(b->sira.value(sonuc.columns()[c]))] = alanDegeri(
                bicimle(sonuc.cell(r, c), kolonBicimi[size_t(c)]));
    b->satirSayisi = sonuc.rowCount();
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

    // The body's sections at its top level, each printed once, whose row is a plain one.
    const QString& govde = parca[Sablon::Govde];
    if (!govde.contains(QLatin1String("{{="))) {
        static const QRegularExpression etiket(QStringLiteral("\\{\\{\\s*([#^/])\\s*([^}]*?)\\s*\\}\\}"));
        QHash<QString, int> kacKez;
        std::vector<QString> acik;
        QString acilan;
        qsizetype icBas = 0;
        QHash<QString, QString> icler;
        auto it = etiket.globalMatch(govde);
        while (it.hasNext()) {
            const QRegularExpressionMatch m = it.next();
            const QString ad = m.captured(2);
            if (m.captured(1) != QLatin1String("/")) {
                // An inverted section ({{^Bolum}}: no rows) prints nothing while there are rows.
                if (m.captured(1) == QLatin1String("#")) ++kacKez[ad];
                if (acik.empty()) icBas = m.capturedEnd();
                acik.push_back(m.captured(1) == QLatin1String("#") ? ad : QString());
            } else if (!acik.empty()) {
                const QString bolum = acik.back();
                acik.pop_back();
                if (acik.empty() && !bolum.isEmpty()) icler.insert(bolum, govde.mid(icBas, m.capturedStart() - icBas));
            }
        }
        for (auto i = icler.cbegin(); i != icler.cend(); ++i) {
            if (kacKez.value(i.key()) != 1) continue;
            std::vector<HucreSablonu> hucreler = duzSatirSablonu(i.value());
            if (!hucreler.empty()) sablon->duzSatirlar.insert(i.key(), std::move(hucreler));
        }
    }
    m_sablon = std::move(sablon);
    return true;
}

QString Rapor::bantHtml(int parca, int sayfa, int toplam, const Ornek* ornek) const {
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
    if (parca == Sablon::Govde) {
        for (auto it = m_bolumler.cbegin(); it != m_bolumler.cend(); ++it) {
            if (ornek && it.key() == ornek->bolum) {
                baglam.push(&ornek->nesne);
                continue;
            }
            const Bolum& b = **it;
            if (!b.nesne) {
                std::vector<int> hepsi(size_t(b.satirSayisi));
                std::iota(hepsi.begin(), hepsi.end(), 0);
                b.nesne.emplace(mus::data::type::object);
                b.nesne->set(metin(it.key()), b.satirlar(hepsi));
            }
            baglam.push(&*b.nesne);
        }
    }
    baglam.push(&sayfaVerisi);

    return QString::fromStdString(m_sablon->parcalar[parca]->render(baglam));
}

// The body with the rows of its longest plain section laid out by the engine (SatirDizgisi);
// null, with the reason, when no section can be, or it would not come out as QTextDocument
// lays it out.
std::unique_ptr<Rapor::Duzen> Rapor::hizliDuzen(qreal genislik, QString& neden) const {
    // The section: the one with the most rows among the plain ones.
    QString ad;
    const Bolum* bolum = nullptr;
    for (auto it = m_sablon->duzSatirlar.cbegin(); it != m_sablon->duzSatirlar.cend(); ++it) {
        const auto b = m_bolumler.value(it.key());
        if (b && b->satirSayisi > 0 && (!bolum || b->satirSayisi > bolum->satirSayisi)) {
            ad = it.key();
            bolum = b.get();
        }
    }
    if (!bolum) {
        neden = QStringLiteral("düz satırlı bölüm yok");
        return nullptr;
    }
    const std::vector<HucreSablonu>& hucreler = m_sablon->duzSatirlar.value(ad);
    const int sutun = int(hucreler.size());

    // Where each field of a cell comes from: the row's field, or else the variable of that name.
    struct Kaynak {
        int alan = -1;
        QString yedek;
    };
    std::vector<std::vector<Kaynak>> kaynaklar;
    for (const HucreSablonu& h : hucreler) {
        std::vector<Kaynak> k;
        for (const QString& alan : h.alanlar) {
            if (m_bolumler.contains(alan)) {
                neden = QStringLiteral("bölüm adında alan");
                return nullptr;
            }
            k.push_back({int(bolum->sira.value(alan, -1)), m_degiskenler.value(alan)});
        }
        kaynaklar.push_back(std::move(k));
    }
    const auto hamMetin = [&](int c, const std::function<const QString*(int alan)>& deger) {
        const HucreSablonu& h = hucreler[size_t(c)];
        QString s = h.sabitler.front();
        for (int i = 0; i < int(h.alanlar.size()); ++i) {
            const Kaynak& k = kaynaklar[size_t(c)][size_t(i)];
            const QString* d = k.alan >= 0 ? deger(k.alan) : nullptr;
            s += d && !d->isNull() ? *d : k.yedek;
            s += h.sabitler[i + 1];
        }
        return s;
    };
    const auto ornek = [&](mus::data satirlar) {
        auto o = std::make_unique<Ornek>();
        o->bolum = ad;
        o->nesne.set(metin(ad), satirlar);
        return o;
    };

    // A row of white space tells whether each cell wraps and how it reads white space, a row
    // of empty fields how high an empty cell is.
    const QString bosluk = QStringLiteral(" \t\u00c7  \u015f\n ");
    const QString bos = QStringLiteral("");
    mus::data deneme{mus::data::type::list};
    for (const QString* deger : {&bosluk, &bos}) {
        mus::data satir{mus::data::type::object};
        for (const QString& alan : bolum->alanlar) satir.set(metin(alan), mus::data(metin(*deger)));
        deneme.push_back(satir);
    }
    const auto denemeBelgesi = belge(bantHtml(Sablon::Govde, 0, 0, ornek(deneme).get()), m_sablon->stil, genislik);
    std::vector<bool> kirilmaz(static_cast<size_t>(sutun));
    int denemeSatiri = 0;
    QTextTable* denemeTablosu = satirlariBul(
        *denemeBelgesi, sutun, 2,
        [&](int i, int c, const QTextBlock& b) {
            if (i == 1) return b.text() == hucreMetni(hamMetin(c, [&](int) { return &bos; }), kirilmaz[size_t(c)]);
            const bool k = b.blockFormat().nonBreakableLines();
            kirilmaz[size_t(c)] = k;
            return b.text() == hucreMetni(hamMetin(c, [&](int) { return &bosluk; }), k);
        },
        denemeSatiri);
    if (!denemeTablosu) {
        neden = QStringLiteral("satırlar tabloda bulunamadı ya da boşlukları başka okunuyor");
        return nullptr;
    }
    for (int c = 0; c < sutun; ++c)
        kirilmaz[size_t(c)] = denemeBelgesi->findBlock(denemeTablosu->cellAt(denemeSatiri, c).firstPosition()).blockFormat().nonBreakableLines();

    // Every row's texts, as QTextDocument will show them.
    std::vector<QString> metinler;
    metinler.reserve(size_t(bolum->satirSayisi) * size_t(sutun));
    for (int r = 0; r < bolum->satirSayisi; ++r)
        for (int c = 0; c < sutun; ++c) {
            const QString ham = hamMetin(c, [&](int alan) { return &bolum->deger(r, alan); });
            if (std::any_of(ham.begin(), ham.end(), hucredeOlmaz) || !ham.isValidUtf16()) {
                neden = QStringLiteral("satır %1 özel bir karakter taşıyor").arg(r + 1);
                return nullptr;
            }
            metinler.push_back(hucreMetni(ham, kirilmaz[size_t(c)]));
        }
    auto dizgi = std::make_unique<SatirDizgisi>(sutun, std::move(metinler));
    if (!dizgi->sutunlariOku(*denemeTablosu, denemeSatiri, denemeSatiri + 1, neden)) return nullptr;

    // The samples through QTextDocument, every other row here.
    const std::vector<int> ornekler = dizgi->ornekler();
    auto d = std::make_unique<Duzen>();
    d->govde = belge(bantHtml(Sablon::Govde, 0, 0, ornek(bolum->satirlar(ornekler)).get()), m_sablon->stil, genislik);
    auto h = std::make_unique<HizliTablo>();
    h->adet = int(ornekler.size());
    h->tablo = satirlariBul(
        *d->govde, sutun, h->adet,
        [&](int i, int c, const QTextBlock& b) { return b.text() == dizgi->metin(ornekler[size_t(i)], c); }, h->ilk);
    if (!h->tablo) {
        neden = QStringLiteral("örnek satırlar tabloda bulunamadı");
        return nullptr;
    }
    if (h->tablo->parentFrame() != d->govde->rootFrame()) {
        neden = QStringLiteral("tablo başka bir çerçevenin içinde");
        return nullptr;
    }
    // Nothing above the samples may reach into them, nor may they be heading rows.
    const TabloSatirlari t = tabloSatirlari(*h->tablo, *d->govde->documentLayout());
    if (t.baslik > h->ilk || std::any_of(t.bitis.begin(), t.bitis.begin() + h->ilk, [&](int son) { return son >= h->ilk; })) {
        neden = QStringLiteral("birleşik hücre ya da başlık satırı");
        return nullptr;
    }
    if (!dizgi->diz(*h->tablo, h->ilk, ornekler, neden)) return nullptr;
    // The rest of govde is drawn from half-way between the samples and what follows them, as
    // a page break would cut there: QTextDocument draws a block that touches the clip, and its
    // text would be in the PDF, hidden.
    const qreal ilkUst = dizgi->ust().front();
    const qreal once = h->ilk > 0 ? t.alt[size_t(h->ilk - 1)] : t.ustKenar;
    const qreal sonra = h->ilk + h->adet < int(t.ust.size()) ? t.ust[size_t(h->ilk + h->adet)] : t.altKenar;
    h->bas = std::min((once + ilkUst) / 2, ilkUst - kPay);
    h->kalanBas = std::max((dizgi->ornekAlt() + sonra) / 2, dizgi->ornekAlt() + kPay);
    h->kayma = dizgi->yukseklik() - dizgi->ornekYuksekligi();
    h->dizgi = std::move(dizgi);
    d->hizli = std::move(h);
    return d;
}

const Rapor::Duzen* Rapor::duzenle(const QPageLayout& duzen) {
    if (!sablonYukle()) return nullptr;
    if (m_hazir && m_hazir->duzen.isEquivalentTo(duzen)) return m_hazir.get();

    const QRectF alan = duzen.paintRect(QPageLayout::Point);
    const qreal genislik = alan.width() * kNoktaBasinaPiksel;
    if (m_hazir && m_hazir->genislik != genislik && m_hazir->hizli) m_hazir.reset();
    if (!m_hazir) {
        QString neden;
        if (m_hizliDizgi) m_hazir = hizliDuzen(genislik, neden);
        if (!m_hazir) {
            m_hazir = std::make_unique<Duzen>();
            m_hazir->govde = belge(bantHtml(Sablon::Govde, 0, 0), m_sablon->stil, genislik);
        }
        m_hazir->genislik = genislik;
        m_hazir->parcala();
    } else if (m_hazir->genislik != genislik) {
        m_hazir->govde->setTextWidth(genislik);
        m_hazir->genislik = genislik;
        m_hazir->parcala();
    }
    Duzen& d = *m_hazir;
    d.duzen = duzen;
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
            d.sayfalar = sayfalaraBol(d.parcalar, d.toplam, d.govdeYuk);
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

bool Rapor::hizliDizildi() {
    const Duzen* d = duzenle(m_duzen);
    return d && d->hizli;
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
            d->govdeCiz(painter, dilim.baslikBas, dilim.baslikSon, y);
            y += dilim.baslikSon - dilim.baslikBas;
        }
        d->govdeCiz(painter, dilim.bas, dilim.son, y);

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

QString Rapor::oranlar(const QList<double>& oranlar) {
    static const QLocale turkce(QLocale::Turkish, QLocale::Turkey);
    QStringList parcalar;
    for (double oran : oranlar)
        if (oran > 0.0005) parcalar << turkce.toString(oran, 'f', 2).remove(QRegularExpression(QStringLiteral(",?0+$")));
    return parcalar.join(u'+');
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
    // The page view Qt's preview makes has no name of its own for a screen reader.
    if (auto* sayfalar = findChild<QPrintPreviewWidget*>())
        for (auto* v : sayfalar->findChildren<QGraphicsView*>()) v->setAccessibleName(QStringLiteral("Sayfa önizlemesi"));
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
