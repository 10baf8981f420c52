#pragma once
// Keyboard and screen-reader access shared by every window: the list of the shortcut keys a
// window really has (the key help is built from it, so it never lists a key that does nothing
// nor misses one that works), and the names a screen reader reads for controls that do not say
// what they are by themselves (icon buttons, pictures, boxes with only a hint or a tooltip).

#include <QKeySequence>
#include <QList>
#include <QObject>
#include <QString>

#include <functional>

class QAction;
class QWidget;

namespace erisilebilirlik {

// One shortcut of a window: its keys as the user types them, what it does and where it works
// ("Her yerde" for the whole window, else the name of the control that must have the focus).
struct KisayolTusu {
    QString tus;   // "Ctrl+F1 / Ctrl+1"
    QString islem; // "Cari Seçimi"
    QString yer;   // "Her yerde", "Arama sonuçları"
    bool operator==(const KisayolTusu&) const = default;
};

// Every shortcut that works in the window now: enabled actions with keys that are placed on a
// control of the window (a context menu alone does not make a key work), enabled QShortcut
// objects and buttons with a key, on controls the user can reach (not hidden on purpose; a
// page that is only not in front counts as reachable; ulasilamaz names what the window itself
// keeps out of reach, such as a page without its button). Sorted by place, then key.
QList<KisayolTusu> KisayolTuslari(QWidget* pencere, const std::function<bool(QWidget*)>& ulasilamaz = {});

// A key of one control (Enter on a grid): an action with the keys, placed on the control and
// working while it has the focus, so that the key help lists it.
QAction* tusEylemi(QWidget* kontrol, const char* ad, const QString& metin, const QList<QKeySequence>& tuslar);

// The text of keys as the key help writes them.
QString tusMetni(const QList<QKeySequence>& tuslar);

// The name a screen reader reads for the control (what QAccessible reports).
QString erisilebilirAd(QWidget* w);

// Gives the control a name from its tooltip, status tip, placeholder, the title of the tab
// page or group it alone fills (a list), or the caption just before it on its line (an input
// box), when it has none of its own. False when nothing says what it is.
bool adVer(QWidget* w);

// Names every control of a window as it is shown (and again when its tooltip changes):
// installed once on the application, so dialogs made later are covered too.
class AdDoldurucu : public QObject {
public:
    explicit AdDoldurucu(QObject* parent = nullptr) : QObject(parent) {}
    bool eventFilter(QObject* o, QEvent* e) override;
    // Installs one filler on the application (again is a no-op).
    static void kur();
};

} // namespace erisilebilirlik
