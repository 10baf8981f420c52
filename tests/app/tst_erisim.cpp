// The program used by keyboard and screen reader, through the real sign-in for each kind of
// user: the key help lists exactly the shortcuts the main window really has, and every control
// a user can see or reach on the main window's pages and in the windows it opens has a name
// that a screen reader reads.

#include "basket/sepetsayfasi.h"
#include "catalogue/aramamodeli.h"
#include "catalogue/aramasayfasi.h"
#include "orders/bekleyenirsaliye.h"
#include "orders/siparisonay.h"
#include "ui/grid/resultsetmodel.h"
#include "fixtures/girisliprogram.h"

#include <QAbstractSpinBox>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSettings>
#include <QShortcut>
#include <QSizeGrip>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

using Kim = GirisliProgram::Kim;
using namespace Qt::Literals::StringLiterals;

namespace {

// Returns the name a screen reader would read, trimmed, so a name made only of spaces counts as
// none; a widget with no accessibility interface also gives an empty name.
QString ad(QWidget* w) {
    QAccessibleInterface* i = QAccessible::queryAccessibleInterface(w);
    return i ? i->text(QAccessible::Name).trimmed() : QString();
}

// Labels a failing control by object name (or "<adsız>" when it has none) plus its class, so an
// unnamed control can still be told apart by its type.
QString tanim(QWidget* w) {
    return QStringLiteral("%1 (%2)").arg(w->objectName().isEmpty() ? QStringLiteral("<adsız>") : w->objectName(),
                                         QString::fromLatin1(w->metaObject()->className()));
}

// The controls of a window a user sees and can reach or read, without a name.
QStringList adsizKontroller(QWidget* pencere) {
    QStringList sonuc;
    // The window goes first in the list, followed by every descendant (findChildren searches
    // recursively).
    QList<QWidget*> kontroller{pencere};
    kontroller += pencere->findChildren<QWidget*>();
    for (QWidget* w : std::as_const(kontroller)) {
        // Hidden controls are skipped, and so are those whose top-level window is another one (a
        // dialog parented here); the latter are checked when their own window is checked.
        if (!w->isVisible() || w->window() != pencere) continue;
        // Parts of a control that its own name covers.
        if (qobject_cast<QHeaderView*>(w) || qobject_cast<QTabWidget*>(w)) continue; // the tabs are checked on the tab bar
        // A scroll area's viewport is skipped; the scroll area itself is checked, as an item view
        // when it is one.
        if (auto* sa = qobject_cast<QAbstractScrollArea*>(w->parentWidget()); sa && sa->viewport() == w) continue;
        // A web page is read through the browser's own tree, under its view's name.
        if (w->parentWidget() && w->parentWidget()->inherits("QWebEngineView")) continue;
        // The line edit inside a spin box or combo box is skipped; the outer control falls under
        // the interactive kinds below and is checked there.
        if (auto* p = w->parentWidget(); qobject_cast<QLineEdit*>(w) && (qobject_cast<QAbstractSpinBox*>(p) || qobject_cast<QComboBox*>(p)))
            continue;
        // Page tabs are not widgets, so they are read as children in the tab bar's accessibility
        // tree. Each PageTab child with an empty name is reported with its index, for example
        // "tabs (QTabBar) sekme 2". The bar itself is then not checked any further.
        if (auto* bar = qobject_cast<QTabBar*>(w)) {
            QAccessibleInterface* i = QAccessible::queryAccessibleInterface(bar);
            for (int k = 0; i && k < i->childCount(); ++k)
                if (QAccessibleInterface* c = i->child(k); c && c->role() == QAccessible::PageTab && c->text(QAccessible::Name).trimmed().isEmpty())
                    sonuc << tanim(bar) + QStringLiteral(" sekme %1").arg(k);
            continue;
        }
        // Four reasons make a control need a name: a label showing only a picture; anything in the
        // status bar except its size grip; buttons, edits, combos, spin boxes and item views; any
        // other control that takes focus. Labels, tab bars and the window itself are excluded from
        // the focus rule. A QLabel with empty text and a pixmap is therefore reported unless it
        // has an accessible name.
        auto* label = qobject_cast<QLabel*>(w);
        const bool resim = label && label->text().isEmpty() && !label->pixmap().isNull();
        const bool durum = qobject_cast<QStatusBar*>(w->parentWidget()) && !qobject_cast<QSizeGrip*>(w);
        const bool etkilesimli = qobject_cast<QAbstractButton*>(w) || qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w)
            || qobject_cast<QAbstractSpinBox*>(w) || qobject_cast<QAbstractItemView*>(w);
        const bool odaklanir = w->focusPolicy() != Qt::NoFocus && !label && !qobject_cast<QTabBar*>(w) && w != pencere;
        if ((resim || durum || etkilesimli || odaklanir) && ad(w).isEmpty()) sonuc << tanim(w);
    }
    // An empty list means every such control has a name.
    return sonuc;
}

// A work-area page and the toolbar button that brings it forward.
const std::pair<const char*, const char*> kSayfaDugmeleri[] = {
    {"tabSepet", "btnSepet"},       {"tabKampanya", "btnKampanya"},     {"tabTeccat", "btnTaccat"},
    {"tabFinans", "btnFinans"},     {"tabStok", "btnStok"},             {"tabSiparis", "btnSiparis"},
    {"tabArama", "btnArama"},       {"tabKatalog", "btnKatalog"},       {"tabPlasiyer", "btnPlasiyer"},
    {"tabSatisDestek", "btnSatisDestek"}, {"TabOemFiyatlar", "btnOemFiyatlar"}, {"tabOemWeb", "btnOemFiyatlar"},
    {"tabSanalPOS", "btnSanalPos"}, {"TabIade", "btnIade"}};

// The keys that work in the main window now, found without the key help's own code: every
// enabled action with keys on a control the user can reach, buttons with a key, QShortcuts.
QSet<QString> calisanTuslar(GirisliProgram& p) {
    TfrmListeMain& ana = p.ana();
    auto* stack = p.w<QStackedWidget>("pgcWorkArea");
    // The walk goes from the widget up toward the main window. At a page of the work-area stack,
    // the widget counts as reachable if that page is current or if the page's toolbar action is
    // visible. A page missing from kSayfaDugmeleri is unreachable. Below the page, any ancestor
    // that was explicitly hidden makes the widget unreachable. The exception is a widget whose
    // parent is another stacked widget, since the stack hides every page except the current one.
    const auto ulasilir = [&](QWidget* w) {
        for (QWidget* x = w; x && x != &ana; x = x->parentWidget()) {
            if (x->parentWidget() == stack) {
                if (x == stack->currentWidget()) return true;
                for (const auto& [sayfa, dugme] : kSayfaDugmeleri)
                    if (x->objectName() == QLatin1String(sayfa)) return ana.findChild<QAction*>(QLatin1String(dugme))->isVisible();
                return false;
            }
            if (x->isHidden() && x->testAttribute(Qt::WA_WState_ExplicitShowHide) && !qobject_cast<QStackedWidget*>(x->parentWidget()))
                return false;
        }
        return true;
    };
    // Joins each key sequence in native text with " / ". Ctrl+F1 and Ctrl+1 become "Ctrl+F1 /
    // Ctrl+1", the form the data rows expect.
    const auto metin = [](const QList<QKeySequence>& k) {
        QStringList s;
        for (const QKeySequence& q : k) s << q.toString(QKeySequence::NativeText);
        return s.join(QStringLiteral(" / "));
    };
    QSet<QString> sonuc;
    QList<QWidget*> kontroller{&ana};
    kontroller += ana.findChildren<QWidget*>();
    for (QWidget* w : std::as_const(kontroller)) {
        // Menus are skipped, and so is everything outside the main window or unreachable by
        // ulasilir.
        if (w->window() != &ana || qobject_cast<QMenu*>(w) || !ulasilir(w)) continue;
        for (QAction* a : w->actions())
            if (a->isEnabled() && !a->shortcuts().isEmpty()) sonuc << metin(a->shortcuts()) + QStringLiteral(" | ") + a->text().remove(u'&');
        // A button with a key but no text is listed under its accessible name instead.
        if (auto* b = qobject_cast<QAbstractButton*>(w); b && b->isEnabled() && !b->shortcut().isEmpty())
            sonuc << metin({b->shortcut()}) + QStringLiteral(" | ") + (b->text().isEmpty() ? ad(b) : b->text().remove(u'&'));
    }
    // QShortcut objects are not actions of any widget, so they are gathered separately. Each one
    // is described by its whatsThis text, or by its object name when that is empty.
    for (QShortcut* s : ana.findChildren<QShortcut*>())
        if (s->isEnabled() && ulasilir(s->parentWidget()))
            sonuc << metin(s->keys()) + QStringLiteral(" | ") + (s->whatsThis().isEmpty() ? s->objectName() : s->whatsThis());
    return sonuc;
}

// Checks the windows the program opens through the scripted Ui: each is shown, its controls
// without a name are recorded, then `icinde` may open the window's own windows, then it closes.
struct PencereDenetimi {
    // adsiz holds "dialog: control" findings. acilan holds dialog object names in the order they
    // were shown.
    QStringList adsiz, acilan;
    std::function<int(QDialog&)> isleyici(std::function<void(QDialog&)> icinde = {}) {
        return [this, icinde](QDialog& d) {
            // The dialog is shown and events are processed first, because adsizKontroller skips
            // any control that is not visible.
            d.show();
            QCoreApplication::processEvents();
            // The name is recorded before icinde runs, so a window opened from inside this one is
            // listed after it.
            acilan << d.objectName();
            for (const QString& k : adsizKontroller(&d)) adsiz << d.objectName() + QStringLiteral(": ") + k;
            if (icinde) icinde(d);
            // Every dialog is rejected, so the code under test always takes its cancel path.
            return int(QDialog::Rejected);
        };
    }
    void bekle(const QStringList& pencereler) const {
        QVERIFY2(adsiz.isEmpty(), qPrintable(u"controls without a name: "_s + adsiz.join(QStringLiteral("; "))));
        // The comparison is by order and count, not just membership.
        QCOMPARE(acilan, pencereler);
    }
};

} // namespace

class TestErisim : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // User-scope native settings point at this run's temporary folder for the whole run.
    void initTestCase() {
        QVERIFY(m_ayarlar.isValid());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_ayarlar.path());
    }
    // The settings are cleared before every case, so no case sees a window state or setting saved
    // by another.
    void init() { QSettings(QStringLiteral("Torvala"), QStringLiteral("Merivan")).clear(); }

    // In each row, olmali lists entries that must appear in the key help for that user and
    // olmamali lists entries that must not. Both use the "keys | text" form.
    void keyHelpListsExactlyTheWorkingKeys_data() {
        QTest::addColumn<int>("kim");
        QTest::addColumn<QStringList>("olmali");
        QTest::addColumn<QStringList>("olmamali");
        QTest::newRow("müşteri") << int(Kim::Musteri) << QStringList{"Ctrl+H | Hesap Makinası", "Ctrl+S | Sepet", "F3 | Temizle"}
                                 << QStringList{"Ctrl+M | Açık Sepetlerim", "Ctrl+X | Müşteri Bilgileri"};
        QTest::newRow("plasiyer") << int(Kim::Plasiyer)
                                  << QStringList{"Ctrl+M | Açık Sepetlerim", "Ctrl+X | Müşteri Bilgileri", "Ctrl+F1 / Ctrl+1 | Cari Seçimi"}
                                  << QStringList{"Ctrl+N | Tüm Açık Sepetler"};
        QTest::newRow("satış destek") << int(Kim::Destek) << QStringList{"Ctrl+N | Tüm Açık Sepetler", "Ctrl+F | Hızlı Arama"}
                                      << QStringList{};
    }
    void keyHelpListsExactlyTheWorkingKeys() {
        QFETCH(int, kim);
        QFETCH(QStringList, olmali);
        QFETCH(QStringList, olmamali);
        GirisliProgram p(static_cast<Kim>(kim));
        QSet<QString> yardim;
        QStringList yerler;
        bool acildi = false;
        // The first dialog the program opens is recorded as the key help only if its object name
        // matches. Columns 0 and 1 of each row form the key entry and column 2 is kept in yerler.
        // Without the grid, yardim stays empty.
        p.ui.dialogs.push_back([&](QDialog& d) {
            acildi = d.objectName() == QLatin1String("TfrmTusBilgi");
            d.show();
            auto* t = d.findChild<QTableWidget*>(QStringLiteral("grdTusBilgi"));
            if (!t) return int(QDialog::Rejected);
            for (int r = 0; r < t->rowCount(); ++r) {
                yardim << t->item(r, 0)->text() + QStringLiteral(" | ") + t->item(r, 1)->text();
                yerler << t->item(r, 2)->text();
            }
            return int(QDialog::Rejected);
        });
        p.tikla("RzToolButton1");
        QVERIFY2(acildi, "the key help did not open");
        // The working keys are gathered after the key help has closed, from the main window's
        // state at that point.
        const QSet<QString> calisan = calisanTuslar(p);
        // The two set differences must both be empty, so the listed keys and the working keys are
        // exactly the same set.
        QVERIFY2((yardim - calisan).isEmpty(), qPrintable(u"listed but not working: "_s + QStringList((yardim - calisan).values()).join(QStringLiteral(", "))));
        QVERIFY2((calisan - yardim).isEmpty(), qPrintable(u"working but not listed: "_s + QStringList((calisan - yardim).values()).join(QStringLiteral(", "))));
        for (const QString& s : olmali) QVERIFY2(yardim.contains(s), qPrintable(u"missing: "_s + s));
        for (const QString& s : olmamali) QVERIFY2(!yardim.contains(s), qPrintable(u"listed for this user: "_s + s));
        // Column 2 of every row must be filled.
        for (const QString& y : std::as_const(yerler)) QVERIFY2(!y.isEmpty(), "a key without its place");
    }

    void everyReachableControlHasAName_data() {
        QTest::addColumn<int>("kim");
        QTest::newRow("müşteri") << int(Kim::Musteri);
        QTest::newRow("plasiyer") << int(Kim::Plasiyer);
        QTest::newRow("satış destek") << int(Kim::Destek);
    }
    void everyReachableControlHasAName() {
        QFETCH(int, kim);
        GirisliProgram p(static_cast<Kim>(kim));
        QStringList adsiz;
        QStringList acilan;
        // Runs the check on a window and prefixes each finding with where it was found.
        const auto denetle = [&](QWidget* w, const QString& nerede) {
            for (const QString& k : adsizKontroller(w)) adsiz << nerede + QStringLiteral(": ") + k;
        };
        // Every dialog opened from here on is shown and checked, then closed.
        const auto pencereDenetle = [&](QDialog& d) {
            d.show();
            QCoreApplication::processEvents();
            acilan << d.objectName();
            denetle(&d, d.objectName());
            // Each tab of the dialog is selected in turn, so controls on tabs that were not on top
            // become visible and get checked.
            for (auto* tab : d.findChildren<QTabWidget*>())
                for (int i = 0; i < tab->count(); ++i) {
                    tab->setCurrentIndex(i);
                    denetle(&d, d.objectName() + u'/' + tab->tabText(i));
                }
            return int(QDialog::Rejected);
        };
        // Three checking handlers are armed, so up to three dialogs opened by f are checked. They
        // are removed afterwards, so unused handlers never catch dialogs from later steps.
        const auto ac = [&](const std::function<void()>& f) {
            p.ui.dialogs.clear();
            for (int i = 0; i < 3; ++i) p.ui.dialogs.push_back(pencereDenetle);
            f();
            p.ui.dialogs.clear();
        };

        // A toolbar button the program shows (a narrow window may fold it into the toolbar's menu).
        const auto gorunur = [&](const char* dugme) {
            auto* a = p.ana().findChild<QAction*>(QLatin1String(dugme));
            return a && a->isVisible();
        };

        // The main window's pages and their tabs.
        auto* stack = p.w<QStackedWidget>("pgcWorkArea");
        denetle(&p.ana(), QStringLiteral("TfrmListeMain"));
        for (const auto& [sayfa, dugme] : kSayfaDugmeleri) {
            auto* b = p.ana().findChild<QToolButton*>(QLatin1String(dugme));
            // Buttons the program hides for this user are skipped. tabOemWeb is also skipped,
            // since it shares its button with TabOemFiyatlar.
            if (!b || !gorunur(dugme) || QLatin1String(sayfa) == QLatin1String("tabOemWeb")) continue;
            // Opening a page may open dialogs, so the click goes through ac.
            ac([&] { b->click(); });
            QWidget* page = stack->currentWidget();
            denetle(&p.ana(), page->objectName());
            for (auto* tab : page->findChildren<QTabWidget*>())
                for (int i = 0; i < tab->count(); ++i) {
                    // Tabs the user cannot see are skipped. Switching tabs also goes through ac,
                    // since it may open a dialog.
                    if (!tab->isTabVisible(i)) continue;
                    ac([&] { tab->setCurrentIndex(i); });
                    denetle(&p.ana(), page->objectName() + u'/' + tab->tabText(i));
                }
        }

        // The windows of the toolbars and the main window's keys.
        for (const char* dugme : {"RzToolButton1", "btnVade", "btnPasswordChange", "btnIstekSikayet", "btnMusteriBilgi", "btnCariRehber"}) {
            auto* b = p.ana().findChild<QToolButton*>(QLatin1String(dugme));
            if (b && gorunur(dugme)) ac([&] { b->click(); });
        }
        // Whatever the Ctrl+H shortcut opens on the main window is checked as well.
        ac([&] { QTest::keyClick(&p.ana(), Qt::Key_H, Qt::ControlModifier); });

        // The search, its add-to-basket dialog and the grid's windows.
        p.tikla("btnArama");
        auto* arama = p.ana().aramaSayfasi();
        // Searching for "a" must return rows, and row 0 column 1 is selected so that Return and
        // the grid's actions have a row to act on.
        p.w<QLineEdit>("edtHizliArama")->setText(QStringLiteral("a"));
        p.tikla("btnBul");
        QVERIFY2(arama->model()->rowCount() > 0, "the search found nothing to open");
        arama->grid()->setCurrentIndex(arama->model()->index(0, 1));
        // The page is checked again now that the grid has result rows.
        denetle(&p.ana(), QStringLiteral("tabArama (sonuçlarla)"));
        ac([&] { QTest::keyClick(arama->grid(), Qt::Key_Return); });
        for (const char* eylem : {"AlanAyarlar1", "mnResimGoster", "mnItemArama_StokHareket", "mmStokHareket"}) {
            auto* a = arama->findChild<QAction*>(QLatin1String(eylem));
            // Each action is triggered only when it exists and is visible and enabled for this
            // user.
            if (a && a->isVisible() && a->isEnabled()) ac([&] { a->trigger(); });
        }
        // Findings are collected and checked at the end, so one run reports every unnamed control.
        // The two required windows show that dialogs were really opened and checked.
        QVERIFY2(adsiz.isEmpty(), qPrintable(u"controls without a name: "_s + adsiz.join(QStringLiteral("; "))));
        for (const char* beklenen : {"TfrmTusBilgi", "TFrmVade"})
            QVERIFY2(acilan.contains(QLatin1String(beklenen)), qPrintable(u"not opened: "_s + QLatin1String(beklenen) + QStringLiteral(" of ") + acilan.join(QStringLiteral(", "))));

    }

    // The windows the lists open, and theirs: an order's detail and its print preview (sales
    // support), the invoice detail of a waiting waybill (salesman), the basket's print preview
    // and the quick-entry preview (customer).
    void windowsOpenedFromListsHaveNames() {
        {
            GirisliProgram p(Kim::Destek);
            p.tikla("btnSatisDestek");
            SiparisOnaySayfasi* onay = p.ana().siparisOnaySayfasi();
            QVERIFY(onay->model()->rowCount() > 0);
            onay->grid()->setCurrentIndex(onay->grid()->model()->index(0, 1));
            PencereDenetimi d;
            // While the detail dialog is still open, a plain handler is put at the front of the
            // queue. The print preview opened by btnYazdir is therefore the next dialog handled.
            p.ui.dialogs.push_back(d.isleyici([&](QDialog& detay) {
                p.ui.dialogs.push_front(d.isleyici());
                detay.findChild<QPushButton*>(QStringLiteral("btnYazdir"))->click();
            }));
            p.tikla("btnSiparisAc");
            d.bekle({QStringLiteral("TFrmSiparisDetay"), QStringLiteral("RaporOnizleme")});
        }
        {
            GirisliProgram p(Kim::Plasiyer);
            p.tikla("btnPlasiyer");
            // The salesman page is switched to the waiting-waybill tab before its grid is read.
            p.w<QTabWidget>("pgcPlasiyer")->setCurrentWidget(p.ana().bekleyenIrsaliyeSayfasi());
            QTableView* g = p.ana().bekleyenIrsaliyeSayfasi()->grid();
            QVERIFY(g->model()->rowCount() > 0);
            PencereDenetimi d;
            p.ui.dialogs.push_back(d.isleyici());
            // visualRect is in viewport coordinates, which is why the clicks go to the viewport.
            // The cell is selected by a click first, then double-clicked.
            const QRect hucre = g->visualRect(g->model()->index(0, 0));
            QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, hucre.center());
            QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, hucre.center());
            d.bekle({QStringLiteral("TFrmFaturaDetay")});
        }
        {
            GirisliProgram p(Kim::Musteri);
            // The first stock code by order is put into the signed-in customer's basket with
            // quantity 2, so the basket has something to print.
            const QString kod = p.db().query(QStringLiteral("SELECT STOK_KODU FROM TB_STOKSABIT ORDER BY STOK_KODU LIMIT 1")).first().text(0);
            p.db().exec(QStringLiteral("INSERT INTO tb_sepet (cari_kodu, stok_kodu, miktar, plasiyermi, plasiyer_kodu, terminal_no, kayit_id, sp_onay)"
                                       " VALUES (:C, :S, 2, :PM, :PK, :T, 'test', 1)"),
                        {{QStringLiteral("C"), p.user().CariKodu},
                         {QStringLiteral("S"), kod},
                         {QStringLiteral("PM"), p.user().Plasiyermi},
                         {QStringLiteral("PK"), p.user().PlasiyerKodu},
                         {QStringLiteral("T"), p.user().TerninalNo}});
            p.tikla("btnSepet");
            PencereDenetimi d;
            p.ui.dialogs.push_back(d.isleyici());
            p.tikla("btnSepetYazdir");
            // The clipboard is filled with two tab-separated lines: the known code with quantity 3
            // and another code with quantity 1. The quick-entry preview opened by the paste action
            // shows both lines.
            QGuiApplication::clipboard()->setText(kod + QStringLiteral("\t3\r\nYOKBOYLEBIRKOD\t1\r\n"));
            p.ui.dialogs.push_back(d.isleyici());
            p.ana().sepetSayfasi()->actHizliGirisYapistir->trigger();
            d.bekle({QStringLiteral("RaporOnizleme"), QStringLiteral("TfrmHizliGiris")});
        }
    }

private:
    // The folder lives as long as the test object, so its path stays valid across all cases.
    QTemporaryDir m_ayarlar;
};

// Creates the application and runs every test slot of TestErisim.
QTEST_MAIN(TestErisim)
#include "tst_erisim.moc"
