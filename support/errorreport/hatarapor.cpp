/*
 * Turns the error data into a fixed list of HTML lines and reads the software house's name from
 * the installation. Small helpers escape and wrap text and satir builds one label/value pair;
 * HataRaporuSatirlari stacks them in a fixed order, and the caller chooses the charset named in
 * the meta tag.
 */
#include "support/errorreport/hatarapor.h"

#include "core/properties.h"

namespace {

// Escaped text; line breaks become <br>.
QString html(const QString& text) {
    QString s = text.toHtmlEscaped();
    // Windows line ends are replaced first so that "a\r\nb" gives one break, "a<br>b", and not
    // two; lone LF and CR follow.
    s.replace(QStringLiteral("\r\n"), QStringLiteral("<br>"));
    s.replace(u'\n', QStringLiteral("<br>"));
    s.replace(u'\r', QStringLiteral("<br>"));
    return s;
}

QString navy(const QString& text) {
    return QStringLiteral("<font color=\"navy\">") + text + QStringLiteral("</font>");
}

QString bold(const QString& text) {
    return QStringLiteral("<b>") + text + QStringLiteral("</b>");
}

// One label/value pair; the row start that follows the value opens the next row.
QString satir(const QString& label, const QString& valueHtml, const QString& labelAttr = QString()) {
    // The label is escaped here, while the value must arrive already escaped and wrapped, since it
    // may carry font and bold tags.
    return QStringLiteral("<td") + labelAttr + QStringLiteral(">") + label.toHtmlEscaped()
        + QStringLiteral("</td><td>") + valueHtml + QStringLiteral("</td><tr>");
}

} // namespace

QStringList HataRaporuSatirlari(const HataRaporBilgisi& b, const QString& charset) {
    QStringList lines;
    // Only the charset and the field values come from outside, and each goes through escaping
    // before it is placed.
    lines << QStringLiteral("<html>")
          << QStringLiteral("<head>")
          << QString(QStringLiteral("<meta http-equiv=\"Content-Type\" content=\"text/html; charset=")
                     + charset.toHtmlEscaped() + QStringLiteral("\">"))
          << QStringLiteral("<title>Hata Bildirim Raporu</title>")
          << QStringLiteral("</head>")
          << QStringLiteral("<body style=\"font-family: Verdana;\"><center>")
          << QString(QStringLiteral("<h4>") + html(b.yazilimEvi) + QStringLiteral(" Yazılım<br>Hata Bildirim Raporu</h4>"))
          << QStringLiteral("<hr color=\"red\">")
          << QStringLiteral("<table width=\"100%\"><tr>")
          << satir(QStringLiteral("Program Türü"),
                   navy(bold(html(b.company + QStringLiteral(" Müşteri Sipariş Otomasyonu")))),
                   QStringLiteral(" width=\"17%\""))
          << satir(QStringLiteral("Hata Alan Müşteri"), navy(html(b.cariKodu + QStringLiteral(" - ") + b.cariIsim)))
          << satir(QStringLiteral("Program Versiyonu"), navy(html(b.versiyon)))
          << satir(QStringLiteral("Tarih"), navy(bold(html(b.zaman))))
          << satir(QStringLiteral("Başlık"), html(b.baslik))
          << satir(QStringLiteral("Sınf Adı"), html(b.sinif))
          << satir(QStringLiteral("Hatayı oluşturan"), html(b.gonderen))
          << satir(QStringLiteral("Hata açıklaması"), html(b.hata))
          << QStringLiteral("</table>")
          << QStringLiteral("<hr color=\"navy\">")
          << QStringLiteral("</center></body>")
          << QStringLiteral("</html>");
    return lines;
}

QString YazilimEviAdi() {
    const QString name = TProperties::KurulumOku(QStringLiteral("YazilimEvi"), QStringLiteral("Torvala")).trimmed();
    // A key that is present but blank also falls back to the default name, not only a missing one.
    return name.isEmpty() ? QStringLiteral("Torvala") : name;
}
