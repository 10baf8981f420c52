/*
 * Gives controls accessible names and lists a window's keyboard shortcuts. AdDoldurucu, installed
 * once on the application, looks at every Show and ToolTipChange event. For buttons, inputs, spin
 * boxes, item views and labels without text, it fills an empty name through adVer and marks the
 * names it set, so they can be recomputed later. KisayolTuslari collects shortcuts from the
 * window's actions, buttons and QShortcut objects and skips hidden or unreachable controls. It
 * merges keys that work everywhere with the same keys listed per page, then sorts the keys that
 * work everywhere first.
 */
#include "ui/dialogs/erisilebilirlik.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QBoxLayout>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QShortcut>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTextDocumentFragment>

#include <algorithm>

namespace erisilebilirlik {

namespace {

// Marks a name that adVer set, so the filter can clear and recompute it later without touching
// names set any other way.
const char* const kOtomatikAd = "erisimAdiOtomatik";

QString duzMetin(const QString& s) {
    // Rich-text tips become plain text. simplified folds line breaks and runs of spaces into
    // single spaces.
    const QString t = Qt::mightBeRichText(s) ? QTextDocumentFragment::fromHtml(s).toPlainText() : s;
    return t.simplified();
}

QString ampersandsiz(QString s) {
    // "&Kaydet" is read "Kaydet"; "&&" stays one ampersand.
    s.replace(QLatin1String("&&"), QString(QChar(0xE000)));
    s.remove(u'&');
    s.replace(QChar(0xE000), u'&');
    return s;
}

// Hidden on purpose (not only a page that is not in front of its stack).
bool gizlendi(const QWidget* w, const QWidget* pencere) {
    // Walks up to the window. An explicitly hidden widget or ancestor makes the control hidden,
    // except a page directly inside a QStackedWidget, since the stack hides its pages that are not
    // in front.
    for (const QWidget* x = w; x && x != pencere; x = x->parentWidget()) {
        if (!(x->isHidden() && x->testAttribute(Qt::WA_WState_ExplicitShowHide))) continue;
        if (qobject_cast<const QStackedWidget*>(x->parentWidget())) continue;
        return true;
    }
    return false;
}

// The title of the tab page or the group box in which the control is the only one of its kind.
// The controls of kind T on the same window (a combo box's list is a window of its own).
template <class T> qsizetype kacTane(QWidget* kap) {
    const QList<T*> hepsi = kap->findChildren<T*>();
    // Only controls on kap's own window are counted, so views in separate popup windows do not
    // raise the count.
    return std::count_if(hepsi.cbegin(), hepsi.cend(), [kap](const T* x) { return x->window() == kap->window(); });
}

template <class T> QString yalnizOlduguBaslik(QWidget* w) {
    // The nearest group box or tab page decides. It gives its title only when it holds exactly one
    // control of kind T and the title is not empty. Otherwise the search stops with no name.
    for (QWidget* x = w->parentWidget(); x; x = x->parentWidget()) {
        if (x->isWindow()) break;
        if (auto* g = qobject_cast<QGroupBox*>(x)) {
            if (kacTane<T>(g) == 1 && !g->title().isEmpty()) return ampersandsiz(g->title());
            return QString();
        }
        // A tab page is a widget whose parent is a stack that belongs to a QTabWidget.
        auto* stack = qobject_cast<QStackedWidget*>(x->parentWidget());
        auto* tab = stack ? qobject_cast<QTabWidget*>(stack->parentWidget()) : nullptr;
        if (tab) {
            const int i = tab->indexOf(x);
            if (i >= 0 && kacTane<T>(x) == 1 && !tab->tabText(i).isEmpty()) return ampersandsiz(tab->tabText(i));
            return QString();
        }
    }
    return QString();
}

// The layout that holds the control, and the control's place in it.
QLayout* yerlesimi(QLayout* l, QWidget* w, int& sira) {
    // Depth-first search through nested layouts. sira is set to w's index in the layout that holds
    // it directly.
    for (int i = 0; l && i < l->count(); ++i) {
        QLayoutItem* it = l->itemAt(i);
        if (it->widget() == w) {
            sira = i;
            return l;
        }
        if (QLayout* ic = it->layout(); ic)
            if (QLayout* b = yerlesimi(ic, w, sira)) return b;
    }
    return nullptr;
}

// The caption written just before an input box on the same line (a label that names no other
// control), as a form reads: "Başlangıç [01.01.2026]".
QString oncekiEtiket(QWidget* w) {
    QWidget* ust = w->parentWidget();
    int sira = -1;
    QLayout* l = ust ? yerlesimi(ust->layout(), w, sira) : nullptr;
    if (!l) return QString();
    QLayoutItem* onceki = nullptr;
    if (auto* f = qobject_cast<QFormLayout*>(l)) {
        // In a form, only a QLabel in the label column gives text; any other label widget gives an
        // empty name.
        if (QWidget* e = f->labelForField(w)) return ampersandsiz(qobject_cast<QLabel*>(e) ? qobject_cast<QLabel*>(e)->text() : QString());
        return QString();
    }
    if (auto* g = qobject_cast<QGridLayout*>(l)) {
        int r, c, rs, cs;
        g->getItemPosition(sira, &r, &c, &rs, &cs);
        // The caption of a row of boxes ("Vade Kontrol : [ ] [ ]") names each of them.
        for (int k = c - 1; k >= 0 && !onceki; --k) {
            QLayoutItem* it = g->itemAtPosition(r, k);
            if (!it || !it->widget()) break;
            if (qobject_cast<QLabel*>(it->widget())) onceki = it;
            else if (!qobject_cast<QLineEdit*>(it->widget()) && !qobject_cast<QAbstractSpinBox*>(it->widget())) break;
        }
    } else if (qobject_cast<QBoxLayout*>(l) && sira > 0) {
        onceki = l->itemAt(sira - 1);
    }
    auto* etiket = onceki ? qobject_cast<QLabel*>(onceki->widget()) : nullptr;
    // A hidden label, the buddy of another control, or rich text gives no name.
    if (!etiket || etiket->isHidden() || (etiket->buddy() && etiket->buddy() != w) || Qt::mightBeRichText(etiket->text())) return QString();
    const QString metin = ampersandsiz(etiket->text()).trimmed();
    // A label text longer than 40 characters gives no name.
    return metin.size() <= 40 ? metin : QString();
}

// Labels take part only when they have no text.
bool adAdayi(QWidget* w) {
    if (qobject_cast<QAbstractButton*>(w) || qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w)
        || qobject_cast<QAbstractSpinBox*>(w) || qobject_cast<QAbstractItemView*>(w))
        return true;
    const auto* l = qobject_cast<QLabel*>(w);
    return l && l->text().isEmpty();
}

} // namespace

// WidgetShortcut context: the key acts only while kontrol has the focus. kontrol owns the action.
QAction* tusEylemi(QWidget* kontrol, const char* ad, const QString& metin, const QList<QKeySequence>& tuslar) {
    auto* a = new QAction(metin, kontrol);
    a->setObjectName(QString::fromUtf8(ad));
    a->setShortcuts(tuslar);
    a->setShortcutContext(Qt::WidgetShortcut);
    kontrol->addAction(a);
    return a;
}

// Empty sequences are skipped; the rest are joined with " / ".
QString tusMetni(const QList<QKeySequence>& tuslar) {
    QStringList s;
    for (const QKeySequence& k : tuslar)
        if (!k.isEmpty()) s << k.toString(QKeySequence::NativeText);
    return s.join(QStringLiteral(" / "));
}

QList<KisayolTusu> KisayolTuslari(QWidget* pencere, const std::function<bool(QWidget*)>& ulasilamaz) {
    QList<KisayolTusu> sonuc;
    const QString herYerde = QStringLiteral("Her yerde");
    // A key works while its control is shown: on the page that holds it, or everywhere.
    const auto sayfaAdi = [&](QWidget* w) {
        for (QWidget* x = w; x && x != pencere; x = x->parentWidget()) {
            auto* stack = qobject_cast<QStackedWidget*>(x->parentWidget());
            if (!stack) continue;
            if (auto* tab = qobject_cast<QTabWidget*>(stack->parentWidget()); tab && tab->indexOf(x) >= 0)
                return ampersandsiz(tab->tabText(tab->indexOf(x)));
            if (const QString ad = erisilebilirAd(x); !ad.isEmpty()) return ad;
        }
        return herYerde;
    };
    // Window and application keys on the window itself count everywhere. Other window keys count
    // on the control's page. Widget keys are named by the control's accessible name, or else its
    // objectName.
    const auto yerAdi = [&](QWidget* w, Qt::ShortcutContext c) {
        if (w == pencere || c == Qt::ApplicationShortcut) return herYerde;
        if (c == Qt::WindowShortcut) return sayfaAdi(w);
        const QString ad = erisilebilirAd(w);
        return ad.isEmpty() ? w->objectName() : ad;
    };
    const auto ekle = [&](const KisayolTusu& k) {
        // Exact duplicates are dropped. A key that works everywhere removes the same key and
        // action listed for a page, and a page entry is dropped once that key is listed
        // everywhere, so the result does not depend on the order of discovery.
        if (k.tus.isEmpty() || sonuc.contains(k)) return;
        // A key that works everywhere is not listed again for one page.
        const auto ayni = [&](const KisayolTusu& x) { return x.tus == k.tus && x.islem == k.islem; };
        if (k.yer == herYerde) sonuc.removeIf(ayni);
        else if (std::any_of(sonuc.cbegin(), sonuc.cend(), [&](const KisayolTusu& x) { return ayni(x) && x.yer == herYerde; }))
            return;
        sonuc << k;
    };
    const auto kapali = [&](QWidget* w) { return gizlendi(w, pencere) || (ulasilamaz && ulasilamaz(w)); };

    // The window comes first so that its own actions are counted.
    QList<QWidget*> kontroller{pencere};
    kontroller += pencere->findChildren<QWidget*>();
    for (QWidget* w : std::as_const(kontroller)) {
        // Another window (a dialog or a menu) has keys of its own.
        if (w->window() != pencere || qobject_cast<QMenu*>(w) || kapali(w)) continue;
        for (QAction* a : w->actions())
            if (a->isEnabled() && !a->shortcuts().isEmpty())
                ekle({tusMetni(a->shortcuts()), ampersandsiz(a->text()), yerAdi(w, a->shortcutContext())});
        if (auto* b = qobject_cast<QAbstractButton*>(w); b && b->isEnabled() && !b->shortcut().isEmpty()) {
            const QString metin = ampersandsiz(b->text());
            // A button without text is listed under its accessible name.
            ekle({tusMetni({b->shortcut()}), metin.isEmpty() ? erisilebilirAd(b) : metin, sayfaAdi(b)});
        }
    }
    for (QShortcut* s : pencere->findChildren<QShortcut*>()) {
        auto* w = qobject_cast<QWidget*>(s->parent());
        if (!s->isEnabled() || !w || w->window() != pencere || kapali(w)) continue;
        // A QShortcut is named by its whatsThis text, or else its objectName.
        const QString ad = !s->whatsThis().isEmpty() ? s->whatsThis() : s->objectName();
        ekle({tusMetni(s->keys()), ad, yerAdi(w, s->context())});
    }
    // Order: keys that work everywhere first, then by place in locale order, then by key text. The
    // sort is stable, so equal entries keep the order they were found in.
    std::stable_sort(sonuc.begin(), sonuc.end(), [&](const KisayolTusu& a, const KisayolTusu& b) {
        const bool ah = a.yer == herYerde, bh = b.yer == herYerde;
        if (ah != bh) return ah;
        if (a.yer != b.yer) return QString::localeAwareCompare(a.yer, b.yer) < 0;
        return a.tus < b.tus;
    });
    return sonuc;
}

QString erisilebilirAd(QWidget* w) {
    // Reads the name through Qt's accessibility interface, so a name Qt derives itself, such as a
    // button's text, also counts.
    QAccessibleInterface* i = w ? QAccessible::queryAccessibleInterface(w) : nullptr;
    return i ? i->text(QAccessible::Name).trimmed() : QString();
}

bool adVer(QWidget* w) {
    // A control that already has a name is left unchanged and counts as named.
    if (!erisilebilirAd(w).isEmpty()) return true;
    QStringList adaylar{duzMetin(w->toolTip()), duzMetin(w->statusTip())};
    // Qt's own parts of a toolbar and a table, which it leaves without a name.
    if (w->objectName() == QLatin1String("qt_toolbar_ext_button")) adaylar << QStringLiteral("Diğer düğmeler");
    if (qobject_cast<QAbstractButton*>(w) && qstrcmp(w->metaObject()->className(), "QTableCornerButton") == 0)
        adaylar << QStringLiteral("Tümünü seç");
    if (auto* e = qobject_cast<QLineEdit*>(w)) adaylar << e->placeholderText();
    if (auto* c = qobject_cast<QComboBox*>(w); c && c->lineEdit()) adaylar << c->lineEdit()->placeholderText();
    if (qobject_cast<QAbstractItemView*>(w)) adaylar << yalnizOlduguBaslik<QAbstractItemView>(w);
    if (qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w) || qobject_cast<QAbstractSpinBox*>(w)) adaylar << oncekiEtiket(w);
    // The first non-empty candidate wins, in the order they were added. False when none gives
    // text.
    for (const QString& a : std::as_const(adaylar)) {
        if (a.trimmed().isEmpty()) continue;
        w->setAccessibleName(a.trimmed());
        w->setProperty(kOtomatikAd, true);
        return true;
    }
    return false;
}

bool AdDoldurucu::eventFilter(QObject* o, QEvent* e) {
    if ((e->type() == QEvent::Show || e->type() == QEvent::ToolTipChange) && o->isWidgetType()) {
        auto* w = static_cast<QWidget*>(o);
        if (adAdayi(w)) {
            // A name this filler gave follows the tooltip; a name the control was given stays.
            if (w->property(kOtomatikAd).toBool()) {
                w->setProperty(kOtomatikAd, QVariant());
                w->setAccessibleName(QString());
            }
            if (w->accessibleName().isEmpty()) adVer(w);
        }
    }
    // The base filter passes every event on.
    return QObject::eventFilter(o, e);
}

void AdDoldurucu::kur() {
    // The static QPointer makes later calls return while the filter lives. It becomes null when
    // qApp destroys the filter. Without an application object nothing is installed.
    static QPointer<AdDoldurucu> kurulu;
    if (kurulu || !qApp) return;
    kurulu = new AdDoldurucu(qApp);
    qApp->installEventFilter(kurulu);
}

} // namespace erisilebilirlik
