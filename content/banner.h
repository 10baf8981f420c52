#pragma once
// The rotating banner and footer pictures: the picture list, the loaders that read the valid
// pictures of TB_BANNER and TB_FOOTER page by page on worker threads of their own (each with
// its own connection, opened from the banner connection string), and the strip that shows
// one picture at a time on its timer, loads the list again after a number of changes and
// answers a double-click with a catalogue search or a web address.

#include <QImage>
#include <QList>
#include <QMetaType>
#include <QPointer>
#include <QString>
#include <QThread>
#include <QUrl>

#include <atomic>
#include <functional>
#include <memory>

class Database;
class QTimer;
class Ui;

// One picture of a strip's list. The picture is decoded by the loader, on its thread.
struct BannerResmi {
    qint64 INCKEYNO = 0;
    QImage RESIM;
    QString ARAMATEXT; // search text for the quick search box
    QString MARKA;     // brand for the brand box
    QString LINK;      // web address
    QString ISLINK;    // "A": a double-click searches; "W": it opens LINK
    // Declared by the right banner's list; the loader leaves them empty.
    QString STOKKODU, URETICIKODU;
};
using BannerListesi = QList<BannerResmi>;
Q_DECLARE_METATYPE(BannerListesi)

namespace bannerler {

// Position codes of the banners; the footer has none.
inline constexpr const char* kSol = "L";
inline constexpr const char* kSag = "R";

// The statements of the loaders.
QString BannerSayimMetni(); // the valid banners of :KONUM
QString FooterSayimMetni(); // the valid footer pictures
QString BannerSayfaMetni(); // ten banners of :KONUM from :IPOS
QString FooterSayfaMetni(); // ten footer pictures from :IPOS

// Pages of ten for a number of valid pictures: 1 up to ten, otherwise the number divided by
// ten plus one.
int SayfaSayisi(int adet);
// The IPOS of each page.
QList<int> SayfaBaslangiclari(int adet);

// Reads the valid pictures of a banner position ("L" or "R"), or of the footer when konum is
// empty, page by page on db, and decodes them. Stops early (with what it has) when vazgecildi
// becomes true. A failure raises DatabaseError.
BannerListesi Yukle(Database& db, const QString& konum, const std::atomic_bool* vazgecildi = nullptr);

// The web address a "W" picture may open: its first 299 characters, and only when they make
// an http or https address with a host; otherwise an empty address (nothing opens: a
// picture's link never starts a program or opens a local file).
QUrl GuvenliAdres(const QString& link);

} // namespace bannerler

// A loader of one strip: opens its own connection from the connection string, reads the list
// and hands it over with yuklendi when it ends, then frees itself. Not owned by any window:
// a window that goes away first only misses the signal. A loader that is still running when
// the program ends is abandoned (vazgec) and waited for briefly as the application closes.
class BannerYukleyici : public QThread {
    Q_OBJECT
public:
    ~BannerYukleyici() override;
    // Asks the loader to stop after the statement it runs.
    void vazgec() { m_vazgec = true; }
    const QString& konum() const { return m_konum; }

    // Loaders alive now (started and not yet freed).
    static int canliSayisi();

Q_SIGNALS:
    // Emitted on the loader's thread at its end: the list it read, and whether it read it
    // without an error (a failed loader hands over an empty list and false).
    void yuklendi(const BannerListesi& liste, bool basarili);

protected:
    BannerYukleyici(const QString& baglanti, const QString& konum);
    void run() override;

private:
    QString m_baglanti;
    QString m_konum;
    std::atomic_bool m_vazgec{false};
};

// The loader of a banner position ("L" left, "R" right).
class TBannerThread final : public BannerYukleyici {
    Q_OBJECT
public:
    TBannerThread(const QString& baglanti, const QString& konum) : BannerYukleyici(baglanti, konum) {}
};

// The loader of the footer.
class TFooterThread final : public BannerYukleyici {
    Q_OBJECT
public:
    explicit TFooterThread(const QString& baglanti) : BannerYukleyici(baglanti, QString()) {}
};

// One strip (left banner, right banner or footer): its list, the picture shown, the change
// counter and the repeat setting (kept where the program keeps them: the main window's
// counter and the settings' repeat count), its timer, and its loader.
class BannerSeridi : public QObject {
    Q_OBJECT
public:
    // konum: "L", "R" or empty for the footer; baglanti gives the banner connection string.
    BannerSeridi(const QString& konum, QTimer& timer, int& sayac, int& tekrar, std::function<QString()> baglanti, Ui& ui,
                 QObject* parent = nullptr);
    // Abandons a running loader.
    ~BannerSeridi() override;

    const QString& konum() const { return m_konum; }
    const BannerListesi& liste() const { return m_liste; }
    // The picture shown; null while the strip is loading or its list is empty.
    const BannerResmi* gecerli() const;
    int sira() const { return m_bagli ? m_sira : -1; }
    bool yukleniyor() const { return !m_yukleyici.isNull(); }
    // A list is shown and has pictures (the buttons step only through such lists).
    bool yuklu() const { return m_bagli && !m_liste.isEmpty(); }

    // The timer's handler: with no pictures yet load them, otherwise show the next one and
    // count the change; after the repeat count of changes load the list again. An error is
    // shown as "Hata L: ", "Hata R: " or "Hata : " followed by its text.
    void tik();
    // The next picture (after the last the first) and the previous one (stops at the first).
    void sonraki();
    void onceki();
    // Double-click on the picture: an "A" picture asks for a search of its text and brand, a
    // "W" picture opens its address; the timer goes on and the search boxes are cleared after
    // it in every case.
    void CiftTikla();
    // Shutdown: the loader still running is abandoned and the timer no longer restarted.
    void kapat();
    // Blocks until the running loader has ended and its list has been taken over.
    void bekle();

Q_SIGNALS:
    // The picture to show changed (also when the strip is disconnected or reconnected).
    void resimDegisti();
    // A search for the text and the brand of an "A" picture (the quick search box, the
    // brand box and "Bul").
    void aramaIstendi(const QString& metin, const QString& marka);
    // After a double-click: the quick search and brand boxes are emptied.
    void aramaKutulariTemizlensin();

private:
    void yenidenYukle();
    void yuklemeBitti(const BannerYukleyici* y, const BannerListesi& liste, bool basarili);
    QString hataOnEki() const;

    QString m_konum;
    QTimer& m_timer;
    int& m_sayac;
    int& m_tekrar;
    std::function<QString()> m_baglanti;
    Ui& m_ui;
    BannerListesi m_liste;
    int m_sira = -1;
    bool m_bagli = false; // the picture control shows the list
    bool m_kapandi = false;
    QPointer<BannerYukleyici> m_yukleyici;
};
