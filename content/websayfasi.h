#pragma once
// A page that shows one web page of the distributor in an embedded browser, with its
// "Sayfayı Yenile" button. The browser is made the first time the page loads an address, so a
// run that never opens the page never starts the browser engine.

#include <QUrl>
#include <QWidget>

#include <functional>

class QPushButton;
class QVBoxLayout;
class QWebEngineView;

class WebSayfasi : public QWidget {
    Q_OBJECT
public:
    // sayfaAdi: the page's objectName; webAdi: the browser's; dugmeAdi: the refresh button's.
    WebSayfasi(const QString& sayfaAdi, const QString& webAdi, const QString& dugmeAdi, QWidget* parent = nullptr);

    // Loads the address (a text of the settings); an empty one loads nothing.
    void yukle(const QString& adres);
    // "Sayfayı Yenile": the page again, or the address when nothing was loaded yet.
    void yenile();
    // The address the browser was last told to load (empty before the first).
    QUrl adres() const { return m_adres; }
    // The embedded browser, nullptr until the first address.
    QWebEngineView* web() const { return m_web; }

    // What "Sayfayı Yenile" loads when nothing was loaded yet.
    std::function<QString()> adresAyari;

Q_SIGNALS:
    void yuklendi(bool ok);

private:
    QWebEngineView* webGorunumu();

    QString m_webAdi;
    QVBoxLayout* m_yerlesim = nullptr;
    QPushButton* m_yenile = nullptr;
    QWebEngineView* m_web = nullptr;
    QUrl m_adres;
};
