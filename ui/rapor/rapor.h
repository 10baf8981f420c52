#pragma once
// The report engine every printed form goes through (account statement, aging, invoice,
// receipt, waybill, order): an HTML template with Mustache variables and sections, filled
// with the program's texts and a procedure's rows, laid out on A4 or A5 pages with a page
// header and footer on every page, shown in a modal preview or written to a PDF file.
//
// The template is kept with its screen, normally as a Qt resource of the screen's library
// (":/finance/raporlar/carihareket.html"), or as a file. It is HTML with up to four parts:
//
//   <style> ... </style>     style sheet of every part (QTextDocument's CSS subset)
//   <header> ... </header>   page header band, drawn at the top of every page
//   <main> ... </main>       the body, flowing over as many pages as it needs
//   <footer> ... </footer>   page footer band, drawn at the bottom of every page
//
// Without <main> everything outside style, header and footer is the body. {{Ad}} prints a
// variable HTML-escaped ("<" and "&" print as themselves; never use {{{Ad}}}, which would
// let a value change the page), {{#Bolum}} ... {{/Bolum}} repeats its content for every row
// of a section, and inside it {{ALAN}} prints the row's field. The header and footer also
// know {{Sayfa}} and {{ToplamSayfa}} ("Sayfa {{Sayfa}} / {{ToplamSayfa}}"). A table's
// <thead> rows are repeated at the top of every page the table continues on, and no table
// row is cut by a page break (a row taller than a whole page is the only exception).
//
// A missing or unreadable template is named to the user once ("Rapor şablonu bulunamadı:
// <yol>") and the report then prints, previews and writes nothing.

#include <QHash>
#include <QList>
#include <QMarginsF>
#include <QPageLayout>
#include <QPrintPreviewDialog>
#include <QString>
#include <QVariantMap>

#include <memory>

class QPagedPaintDevice;
class QPainter;
class QPrinter;
class QTextDocument;
class ResultSet;
class Ui;

// How a field of a section's rows is written when the caller passes raw values.
enum class RaporBicim {
    Metin, // as it is (QVariant::toString)
    Para,  // two decimals with thousands separators: 1.234,56 and -0,50
    Tarih, // dd.MM.yyyy (a date, a date-time or an ISO date text); empty for no date
    Tam,   // a whole number, rounded: 12
};
using RaporBicimleri = QHash<QString, RaporBicim>;

class Rapor {
public:
    // The report of the template at sablonYolu (":/..." or a file); ui names a missing template.
    Rapor(const QString& sablonYolu, Ui& ui);
    ~Rapor();
    Rapor(const Rapor&) = delete;
    Rapor& operator=(const Rapor&) = delete;

    // The title of the preview window and of the PDF document ("Cari Hesap Dökümü").
    void setBaslik(const QString& baslik) { m_baslik = baslik; }
    QString baslik() const { return m_baslik; }

    // Paper, orientation and margins in millimetres (left, top, right, bottom). The default
    // is A4 portrait with 10 mm on every side.
    void setSayfa(QPageSize::PageSizeId boyut, QPageLayout::Orientation yon, const QMarginsF& kenarMm);
    QPageLayout sayfaDuzeni() const { return m_duzen; }

    // A variable of the template ({{FirmaUnvan}}), printed exactly as given.
    void setDegisken(const QString& ad, const QString& deger);
    // The rows of a section ({{#Bolum}}...{{/Bolum}}): field name -> value. Values are written
    // with the field's format in bicimler, or as text when the field has none.
    void setSatirlar(const QString& bolum, const QList<QVariantMap>& satirlar, const RaporBicimleri& bicimler = {});
    // The same from a procedure's result: every column of every row, by its column name.
    void setSatirlar(const QString& bolum, const ResultSet& sonuc, const RaporBicimleri& bicimler = {});

    // Fills the template and lays the pages out; done again only after a change of the values
    // or the page. False (after telling the user once) when the template is missing or broken.
    bool hazirla();
    // The number of pages; 0 when the report cannot be prepared.
    int sayfaSayisi();

    // The plain rows of a section (one <tr> of <td> cells holding only {{fields}} and text) are
    // laid out by the engine itself, line for line as QTextDocument lays them out, which is many
    // times faster for a long table (ui/rapor/satirdizgisi.h); the pages are the same. Off: every
    // row goes through QTextDocument. On by default.
    void setHizliDizgi(bool acik);
    // Whether the prepared report has a section's rows laid out by the engine itself.
    bool hizliDizildi();
    // Draws every page on a printer or PDF writer, laid out on that device's page layout
    // (the page set-up of the preview may have changed it). False when nothing was drawn.
    bool ciz(QPagedPaintDevice& cihaz);
    // Writes the report as a PDF file (replacing it only once it is complete).
    bool pdfYaz(const QString& dosyaYolu);
    // Opens the modal preview (RaporOnizleme) through Ui::DialogAc; returns its result, or
    // QDialog::Rejected without a window when the report cannot be prepared.
    int onizle(QWidget* parent = nullptr);

    // The texts of the field formats, for variables computed by the caller (ToplamBorc...).
    static QString para(double tutar);
    static QString tarih(const QVariant& deger);
    static QString bicimle(const QVariant& deger, RaporBicim bicim);
    // A line's discount rates in a row, the ones above zero joined by "+": 10+5+2,5.
    static QString oranlar(const QList<double>& oranlar);

    Ui& ui() const { return m_ui; }

private:
    struct Sablon;
    struct Bolum;
    struct Duzen;
    struct Ornek;
    bool sablonYukle();
    const Duzen* duzenle(const QPageLayout& duzen);
    std::unique_ptr<Duzen> hizliDuzen(qreal genislik, QString& neden) const;
    void bantCiz(QPainter& painter, const QString& html, qreal genislik, qreal y) const;
    QString bantHtml(int parca, int sayfa, int toplam, const Ornek* ornek = nullptr) const;

    QString m_yol;
    Ui& m_ui;
    QString m_baslik;
    QPageLayout m_duzen;
    QHash<QString, QString> m_degiskenler;
    QHash<QString, std::shared_ptr<Bolum>> m_bolumler;
    std::unique_ptr<Sablon> m_sablon;
    bool m_sablonDenendi = false;
    bool m_hizliDizgi = true;
    std::unique_ptr<Duzen> m_hazir;
};

// The preview of a report: print, zoom and page set-up of QPrintPreviewDialog, and the button
// "PDF olarak kaydet" (btnPdfKaydet), which asks for a file name and writes the PDF there.
// objectName "RaporOnizleme".
class RaporOnizleme : public QPrintPreviewDialog {
    Q_OBJECT
public:
    explicit RaporOnizleme(Rapor& rapor, QWidget* parent = nullptr);
    Rapor& rapor() const { return m_rapor; }

    // "PDF olarak kaydet": a save dialog (through Ui::DialogAc), then the PDF.
    void pdfKaydet();

private:
    Rapor& m_rapor;
};
