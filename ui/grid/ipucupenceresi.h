#pragma once
// The call-out window of the grid cell hints: a pale yellow balloon with rounded corners and a
// small pointer at its top left toward the cell under the pointer, bold black 13-pixel Tahoma
// text; it slides in from the left and stays for 10 seconds. The decisions (which text is
// shown, where the balloon goes, when a cell's hint must be computed again) are plain
// functions and the small IpucuTakibi below, so that they are tested without a display.

#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>
#include <QWidget>

#include <functional>

class QPainterPath;
class QPropertyAnimation;
class QTimer;

namespace ipucu {

// How long the call-out stays and how long its slide-in takes (milliseconds).
inline constexpr int kSureMs = 10000;
inline constexpr int kKaymaMs = 180;
// The corner ellipse is 45 pixels across (at most as high as the box itself).
inline constexpr int kKoseCapi = 45;
inline constexpr int kYaziPikseli = 13;
// The pointer: height above the box and width of its base.
inline constexpr int kUcYuksekligi = 9;
inline constexpr int kUcGenisligi = 16;
// The box's inner margins and the widest a line may grow before it wraps.
inline constexpr int kYatayPay = 14;
inline constexpr int kDikeyPay = 8;
inline constexpr int kEnGenis = 420;
// Distance from the pointer's hot spot to the tip below it (the mouse cursor's height), and
// to the tip above it when there is no room below.
inline constexpr int kImlecAlti = 18;
inline constexpr int kImlecUstu = 4;

QColor Zemin(); // R255 G255 B176
QColor Yazi();  // black
QColor Kenar(); // the outline, a darker shade of the background
QFont Yazitipi();

// The text as the call-out shows it: '\r' (and "\r\n") are line breaks; a text of blanks and
// line breaks only (the open order text with both parts empty) shows no call-out.
QString GorunenMetin(const QString& ham);

// The corner radius of a box of this size.
qreal KoseYaricapi(const QSize& govde);

// Where the call-out goes: pencere in screen coordinates (box and pointer), ucX the pointer's
// tip relative to the window's left edge, altta true when the box sits above the hot spot with
// its pointer at the bottom (no room below on the screen).
struct Yerlesim {
    QRect pencere;
    int ucX = 0;
    bool altta = false;
    bool operator==(const Yerlesim&) const = default;
};
Yerlesim Yerlestir(const QSize& govde, const QPoint& imlec, const QRect& ekran);

// The outline of box and pointer inside a window of the given size.
QPainterPath Sekil(const QSize& pencere, int ucX, bool altta);

} // namespace ipucu

// Which cell's hint is on screen. The hint of a cell is computed (its statements run) once
// while the pointer stays on that cell; another cell, leaving the grid or a new result start
// over.
class IpucuTakibi {
public:
    // The hint of the cell; hesapla runs only when the cell differs from the last one.
    QString hucre(int satir, int kolon, const std::function<QString()>& hesapla);
    // True when a hint is held and the pointer is now over another cell (-1: no cell).
    bool ayrildi(int satir, int kolon) const;
    void sifirla();
    bool var() const { return m_var; }
    int satir() const { return m_satir; }
    int kolon() const { return m_kolon; }

private:
    int m_satir = -1;
    int m_kolon = -1;
    QString m_metin;
    bool m_var = false;
};

class IpucuPenceresi : public QWidget {
    Q_OBJECT
    Q_PROPERTY(qreal acilma READ acilma WRITE setAcilma)
public:
    // A window of its own (frameless, translucent, never takes the focus or the mouse), owned
    // by parent.
    explicit IpucuPenceresi(QWidget* parent = nullptr);
    ~IpucuPenceresi() override;

    // Shows text (already through GorunenMetin) with the pointer's tip below the hot spot imlec
    // (screen coordinates), slides it in and starts the 10 seconds.
    void goster(const QString& metin, const QPoint& imlec);
    void gizle();

    QString metin() const { return m_metin; }
    const ipucu::Yerlesim& yerlesim() const { return m_yerlesim; }
    // 0: not yet in (all of it left of its place) .. 1: in place.
    qreal acilma() const { return m_acilma; }
    void setAcilma(qreal a);
    QPropertyAnimation* kayma() const { return m_kayma; }
    QTimer* zamanlayici() const { return m_sure; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    QSize govdeBoyu() const;
    QRect metinAlani() const;

    QString m_metin;
    ipucu::Yerlesim m_yerlesim;
    qreal m_acilma = 1.0;
    QPropertyAnimation* m_kayma = nullptr;
    QTimer* m_sure = nullptr;
};
