/*
 * Reads a table file into rows of cell texts, from the first worksheet of an .xlsx/.xlsm workbook
 * or from a CSV/text file; on failure it returns a Turkish message instead of rows. dosyaOku picks
 * the reader from the extension. The workbook path opens the ZIP package in memory with libzip,
 * loads the shared-string table, finds the first sheet through the workbook and its relations,
 * then walks the sheet XML with QXmlStreamReader. The text path decodes the bytes, detects a
 * separator and splits quoted fields. Both drop rows whose cells are all blank.
 */
#include "core/xlsxtablo.h"

#include "core/text.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLocale>
#include <QStringDecoder>
#include <QXmlStreamReader>

#include <zip.h>

#include <cmath>
#include <memory>

namespace tablo {

namespace {

// A part of a workbook larger than this is refused: a small file must not unpack into
// gigabytes.
constexpr zip_uint64_t kEnBuyukParca = 64ull * 1024 * 1024;
// Cells beyond this column are ignored (Excel's own limit is 16384 columns).
constexpr int kEnBuyukKolon = 16384;

QString okunamadi() { return QStringLiteral("Dosya okunamadı: geçerli bir Excel (.xlsx) dosyası değil."); }

struct ZipKapat {
    // zip_discard closes without writing, matching the read-only open.
    void operator()(zip_t* z) const { zip_discard(z); }
};
using Zip = std::unique_ptr<zip_t, ZipKapat>;

// The bytes of one part; an empty optional-like pair (false) when the part is missing.
bool parcaOku(zip_t* z, const char* ad, QByteArray& out, QString& hata) {
    const zip_int64_t i = zip_name_locate(z, ad, ZIP_FL_NOCASE);
    // A missing part returns false with hata untouched, so callers can tell an absent part from a
    // broken one by whether hata was set.
    if (i < 0) return false;
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat_index(z, zip_uint64_t(i), 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE)) {
        hata = okunamadi();
        return false;
    }
    // The limit is checked on the recorded uncompressed size, before anything is unpacked.
    if (st.size > kEnBuyukParca) {
        hata = QStringLiteral("Dosya okunamadı: çalışma sayfası çok büyük.");
        return false;
    }
    zip_file_t* f = zip_fopen_index(z, zip_uint64_t(i), 0);
    if (!f) {
        hata = okunamadi();
        return false;
    }
    out.resize(qsizetype(st.size));
    zip_int64_t toplam = 0;
    // zip_fread may return fewer bytes than asked, so reading repeats until the recorded size is
    // reached; zero or an error stops the loop, and the size check below then fails.
    while (toplam < zip_int64_t(st.size)) {
        const zip_int64_t n = zip_fread(f, out.data() + toplam, st.size - zip_uint64_t(toplam));
        if (n <= 0) break;
        toplam += n;
    }
    zip_fclose(f);
    if (toplam != zip_int64_t(st.size)) {
        hata = okunamadi();
        return false;
    }
    return true;
}

// The text of an element with its children (a shared string's runs), the reader left on its end.
QString icMetin(QXmlStreamReader& x) {
    QString s;
    const QStringView kok = x.name();
    // kokAd keeps its own copy of the element name for the end-tag test while the reader moves on.
    const QString kokAd = kok.toString();
    int derinlik = 0;
    bool fonetik = false;
    while (!x.atEnd()) {
        x.readNext();
        if (x.isStartElement()) {
            ++derinlik;
            if (x.name() == QLatin1String("rPh")) fonetik = true; // the reading aid of East Asian text
        } else if (x.isEndElement()) {
            // Only the closing tag at depth 0 with the start's name ends the text:
            // <si><r><t>Ab</t></r><r><t>c</t></r></si> gives "Abc".
            if (derinlik == 0 && x.name() == kokAd) break;
            if (x.name() == QLatin1String("rPh")) fonetik = false;
            --derinlik;
        } else if (x.isCharacters() && !fonetik) {
            s += x.text();
        }
    }
    return s;
}

// Strings are collected in document order, which is the index that t="s" cells refer to.
QStringList paylasilanMetinler(const QByteArray& xml) {
    QStringList out;
    QXmlStreamReader x(xml);
    while (!x.atEnd()) {
        x.readNext();
        if (x.isStartElement() && x.name() == QLatin1String("si")) out << icMetin(x);
    }
    return out;
}

// "C12" -> 2 (0-based column); -1 without letters.
int kolonNo(QStringView ref) {
    int k = 0, harf = 0;
    for (QChar c : ref) {
        const ushort u = c.toUpper().unicode();
        // Stops at the first non-letter, and four or more letters give -1; "AA1" is 26*1+1 = 27,
        // column 26, and "XFD" is 16384, column 16383.
        if (u < 'A' || u > 'Z') break;
        k = k * 26 + (u - 'A' + 1);
        if (++harf > 3) return -1;
    }
    return harf == 0 ? -1 : k - 1;
}

// A number cell as a person reads it: 12 not 12.0, 0.5, never an exponent for the codes and
// quantities of a list.
QString sayiMetni(const QString& v) {
    bool ok = false;
    const double d = QLocale::c().toDouble(v.trimmed(), &ok);
    if (!ok || !std::isfinite(d)) return v.trimmed();
    // Whole values below 1e15 print without decimals ("12.0" as 12, "1E+3" as 1000); others use
    // the shortest decimal form without exponent; non-numbers come back trimmed.
    if (d == std::floor(d) && std::abs(d) < 1e15) return QString::number(qint64(d));
    return QLocale::c().toString(d, 'f', QLocale::FloatingPointShortest);
}

// The path of the first sheet from the workbook and its relations; sheet1.xml when they do
// not name one.
QByteArray ilkSayfaYolu(zip_t* z, QString& hata) {
    QByteArray wb, rels;
    QString yok;
    if (!parcaOku(z, "xl/workbook.xml", wb, yok) || !parcaOku(z, "xl/_rels/workbook.xml.rels", rels, yok))
        return QByteArrayLiteral("xl/worksheets/sheet1.xml");
    QString rid;
    {
        QXmlStreamReader x(wb);
        while (!x.atEnd() && rid.isEmpty()) {
            x.readNext();
            if (x.isStartElement() && x.name() == QLatin1String("sheet")) {
                for (const QXmlStreamAttribute& a : x.attributes())
                    if (a.name() == QLatin1String("id")) rid = a.value().toString();
            }
        }
    }
    QString hedef;
    QXmlStreamReader x(rels);
    while (!x.atEnd() && hedef.isEmpty()) {
        x.readNext();
        if (x.isStartElement() && x.name() == QLatin1String("Relationship") && x.attributes().value(QLatin1String("Id")) == rid)
            hedef = x.attributes().value(QLatin1String("Target")).toString();
    }
    if (rid.isEmpty() || hedef.isEmpty()) return QByteArrayLiteral("xl/worksheets/sheet1.xml");
    Q_UNUSED(hata);
    // Relative to xl/, or absolute from the package root.
    if (hedef.startsWith(u'/')) return hedef.mid(1).toUtf8();
    return (QStringLiteral("xl/") + hedef).toUtf8();
}

// Rows follow one another in document order; a row's own number is not used, so rows absent from
// the sheet leave no gap.
Satirlar sayfaOku(const QByteArray& xml, const QStringList& paylasilan, QString& hata) {
    Satirlar out;
    QXmlStreamReader x(xml);
    QStringList satir;
    bool satirda = false;
    int sonrakiKolon = 0;
    while (!x.atEnd()) {
        x.readNext();
        if (x.isStartElement()) {
            if (x.name() == QLatin1String("row")) {
                satir.clear();
                satirda = true;
                sonrakiKolon = 0;
            } else if (x.name() == QLatin1String("c") && satirda) {
                const QXmlStreamAttributes a = x.attributes();
                // Without a usable r attribute the cell takes the column after the previous cell
                // in the row.
                int kolon = a.hasAttribute(QLatin1String("r")) ? kolonNo(a.value(QLatin1String("r"))) : sonrakiKolon;
                if (kolon < 0) kolon = sonrakiKolon;
                const QString tur = a.value(QLatin1String("t")).toString();
                QString v;
                bool inline_ = false;
                // The cell's children: <v> (value), <f> (formula, ignored), <is> (inline string).
                while (!x.atEnd()) {
                    x.readNext();
                    if (x.isEndElement() && x.name() == QLatin1String("c")) break;
                    if (x.isStartElement() && x.name() == QLatin1String("v")) v = x.readElementText();
                    else if (x.isStartElement() && x.name() == QLatin1String("is")) {
                        v = icMetin(x);
                        inline_ = true;
                    } else if (x.isStartElement()) {
                        // Other children, such as the formula <f>, are skipped whole so their text
                        // cannot end up in v.
                        x.skipCurrentElement();
                    }
                }
                QString metin;
                if (inline_ || tur == QLatin1String("inlineStr") || tur == QLatin1String("str")) {
                    metin = v;
                } else if (tur == QLatin1String("s")) {
                    bool ok = false;
                    const int i = v.trimmed().toInt(&ok);
                    // An index outside the shared table gives an empty cell.
                    metin = ok && i >= 0 && i < paylasilan.size() ? paylasilan[i] : QString();
                } else if (tur == QLatin1String("b")) {
                    metin = v.trimmed() == QLatin1String("1") ? QStringLiteral("1") : QStringLiteral("0");
                } else if (tur == QLatin1String("e")) {
                    metin.clear(); // an error value (#N/A) is no code and no quantity
                } else {
                    metin = v.isEmpty() ? QString() : sayiMetni(v);
                }
                // Cells from column 16384 on are dropped but still advance the next column; gaps
                // are filled with empty texts, so B1 and D1 give ["", B, "", D], and a repeated
                // column overwrites.
                if (kolon < kEnBuyukKolon) {
                    while (satir.size() < kolon) satir << QString();
                    if (satir.size() == kolon) satir << metin;
                    else satir[kolon] = metin;
                }
                sonrakiKolon = kolon + 1;
            }
        } else if (x.isEndElement() && x.name() == QLatin1String("row")) {
            satirda = false;
            bool bos = true;
            for (const QString& h : satir) bos = bos && h.trimmed().isEmpty();
            if (!bos) out << satir;
        }
    }
    // A malformed sheet keeps the rows read before the error and also sets the message.
    if (x.hasError()) hata = okunamadi();
    return out;
}

QString metniCoz(const QByteArray& b) {
    // A UTF-8 byte-order mark forces UTF-8; otherwise any invalid UTF-8 sequence switches the
    // whole text to Windows-1254.
    if (b.startsWith("\xEF\xBB\xBF")) return QString::fromUtf8(b.mid(3));
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString s = utf8.decode(b);
    if (!utf8.hasError()) return s;
    // Turkish Excel writes "CSV (virgülle ayrılmış)" in the Windows code page.
    return Cp1254Text(b);
}

QChar ayiraciBul(const QString& metin) {
    bool sekme = false, noktaliVirgul = false;
    for (QChar c : metin) {
        if (c == u'\t') sekme = true;
        else if (c == u';') noktaliVirgul = true;
    }
    // Any tab anywhere, even inside quotes, makes tab the separator; otherwise any semicolon does;
    // otherwise comma.
    if (sekme) return u'\t';
    if (noktaliVirgul) return u';';
    return u',';
}

} // namespace

OkumaSonucu xlsxOku(const QByteArray& icerik) {
    OkumaSonucu s;
    zip_error_t ze;
    zip_error_init(&ze);
    // With freep 0 libzip does not free icerik's buffer; icerik outlives the archive, which is
    // closed when z goes out of scope.
    zip_source_t* kaynak = zip_source_buffer_create(icerik.constData(), zip_uint64_t(icerik.size()), 0, &ze);
    if (!kaynak) {
        zip_error_fini(&ze);
        s.hata = okunamadi();
        return s;
    }
    Zip z(zip_open_from_source(kaynak, ZIP_RDONLY, &ze));
    zip_error_fini(&ze);
    if (!z) {
        // When the open fails the source still belongs to the caller and is freed here.
        zip_source_free(kaynak);
        s.hata = okunamadi();
        return s;
    }
    QByteArray ortak, sayfa;
    QString hata;
    QStringList paylasilan;
    if (parcaOku(z.get(), "xl/sharedStrings.xml", ortak, hata)) paylasilan = paylasilanMetinler(ortak);
    // A missing shared-string part is accepted for a sheet of numbers or inline strings; a part
    // that exists but cannot be read ends the read.
    if (!hata.isEmpty()) {
        s.hata = hata;
        return s;
    }
    const QByteArray yol = ilkSayfaYolu(z.get(), hata);
    if (!parcaOku(z.get(), yol.constData(), sayfa, hata)) {
        // A missing sheet part leaves hata empty and gets the general message.
        s.hata = hata.isEmpty() ? okunamadi() : hata;
        return s;
    }
    s.satirlar = sayfaOku(sayfa, paylasilan, s.hata);
    return s;
}

OkumaSonucu xlsxOku(const QString& yol) {
    QFile f(yol);
    if (!f.open(QIODevice::ReadOnly)) return {{}, QStringLiteral("Dosya açılamadı: ") + yol};
    // The same limit as for one unpacked part, checked before readAll.
    if (f.size() > qint64(kEnBuyukParca)) return {{}, QStringLiteral("Dosya okunamadı: dosya çok büyük.")};
    return xlsxOku(f.readAll());
}

Satirlar metinOku(const QString& metin) {
    Satirlar out;
    const QChar ayirac = ayiraciBul(metin);
    QStringList satir;
    QString hucre;
    bool tirnakta = false, hucreBasi = true;
    const auto hucreBitir = [&] {
        satir << hucre;
        hucre.clear();
        hucreBasi = true;
    };
    const auto satirBitir = [&] {
        hucreBitir();
        bool bos = true;
        for (const QString& h : satir) bos = bos && h.trimmed().isEmpty();
        if (!bos) out << satir;
        satir.clear();
    };
    for (qsizetype i = 0; i < metin.size(); ++i) {
        const QChar c = metin[i];
        if (tirnakta) {
            if (c == u'"') {
                // Inside quotes a doubled quote is one literal quote, so "a""b",c gives [a"b, c];
                // line breaks inside quotes stay in the cell.
                if (i + 1 < metin.size() && metin[i + 1] == u'"') {
                    hucre += u'"';
                    ++i;
                } else {
                    tirnakta = false;
                }
            } else {
                hucre += c;
            }
            continue;
        }
        // A quote opens a quoted field only as a cell's first character; anywhere else it is kept
        // as text.
        if (c == u'"' && hucreBasi) {
            tirnakta = true;
            hucreBasi = false;
        } else if (c == ayirac) {
            hucreBitir();
        } else if (c == u'\r') {
            // CR LF counts as one line break, and a lone CR ends a line too.
            if (i + 1 < metin.size() && metin[i + 1] == u'\n') ++i;
            satirBitir();
        } else if (c == u'\n') {
            satirBitir();
        } else {
            hucre += c;
            hucreBasi = false;
        }
    }
    // Flushes a last line that has no line break: "a," gives [a, ""], while empty text gives no
    // rows.
    if (!hucre.isEmpty() || !satir.isEmpty()) satirBitir();
    return out;
}

Satirlar csvCoz(const QByteArray& icerik) { return metinOku(metniCoz(icerik)); }

OkumaSonucu csvOku(const QString& yol) {
    QFile f(yol);
    if (!f.open(QIODevice::ReadOnly)) return {{}, QStringLiteral("Dosya açılamadı: ") + yol};
    if (f.size() > qint64(kEnBuyukParca)) return {{}, QStringLiteral("Dosya okunamadı: dosya çok büyük.")};
    return {csvCoz(f.readAll()), {}};
}

OkumaSonucu dosyaOku(const QString& yol) {
    const QString uzanti = QFileInfo(yol).suffix().toLower();
    // The extension is compared in lower case; .xlsm is read like .xlsx and .txt like .csv.
    if (uzanti == QLatin1String("xlsx") || uzanti == QLatin1String("xlsm")) return xlsxOku(yol);
    if (uzanti == QLatin1String("csv") || uzanti == QLatin1String("txt")) return csvOku(yol);
    return {{}, QStringLiteral("Bu dosya türü okunamaz; .xlsx veya .csv dosyası seçiniz.")};
}

} // namespace tablo
