#include "app/pencereduzeni.h"

#include "core/yazi.h"
#include "ui/grid/gridmodeli.h"

#include <QAbstractProxyModel>
#include <QCheckBox>
#include <QHeaderView>
#include <QSettings>
#include <QTableView>

namespace pencereduzeni {

namespace {

// Grids whose columns the user shows and hides himself: their visibility is stored with the
// widths, except for the one column whose visibility stays with the program.
struct KullaniciKolonlari {
    const char* grid;
    const char* haric;
};
const KullaniciKolonlari kKullaniciKolonlari[] = {{"grdSiparisOnayView", "grdSiparisOnayViewSiparisNot"}};

// The check boxes whose ticks are kept between sessions.
const char* const kKutular[] = {"chkKilit", "chkMesaj", "chkSes"};

const KullaniciKolonlari* kullaniciKolonlari(const QTableView* tv) {
    for (const KullaniciKolonlari& k : kKullaniciKolonlari)
        if (tv->objectName() == QLatin1String(k.grid)) return &k;
    return nullptr;
}

// The grid model under the view's proxies, when they map columns one to one.
const GridModeli* gridModeli(const QTableView* tv) {
    const QAbstractItemModel* m = tv->model();
    while (const auto* p = qobject_cast<const QAbstractProxyModel*>(m)) {
        if (!p->sourceModel() || p->sourceModel()->columnCount() != p->columnCount()) return nullptr;
        m = p->sourceModel();
    }
    return qobject_cast<const GridModeli*>(m);
}

QString gizliAnahtari(const QTableView* tv) { return tv->objectName() + QStringLiteral(".Gizli"); }

} // namespace

void Yukle(QWidget& pencere, const QString& marka) {
    QSettings s(QStringLiteral("Torvala"), marka);
    s.beginGroup(QStringLiteral("Duzen"));
    for (QTableView* tv : pencere.findChildren<QTableView*>()) {
        if (tv->objectName().isEmpty()) continue;
        QHeaderView* h = tv->horizontalHeader();
        const QByteArray state = s.value(tv->objectName()).toByteArray();
        if (!state.isEmpty()) {
            // The stored widths and order come back; which columns show stays with the rights and
            // the column layout the program applies.
            QList<bool> gizli;
            for (int c = 0; c < h->count(); ++c) gizli << h->isSectionHidden(c);
            if (h->restoreState(state)) {
                for (int c = 0; c < h->count() && c < gizli.size(); ++c) h->setSectionHidden(c, gizli[c]);
                tv->setProperty("genislikAyarli", true);
            }
        }
        // The columns the user hid himself stay hidden, the others show.
        const KullaniciKolonlari* k = kullaniciKolonlari(tv);
        const GridModeli* m = k ? gridModeli(tv) : nullptr;
        if (!m || !s.contains(gizliAnahtari(tv))) continue;
        const QStringList gizliler = s.value(gizliAnahtari(tv)).toStringList();
        for (int c = 0; c < m->columnCount() && c < h->count(); ++c) {
            const QString ad = m->kolonAdi(c);
            if (ad.compare(u8(k->haric), Qt::CaseInsensitive) == 0) continue;
            h->setSectionHidden(c, gizliler.contains(ad, Qt::CaseInsensitive));
        }
    }
    for (const char* ad : kKutular) {
        auto* kutu = pencere.findChild<QCheckBox*>(QLatin1String(ad));
        if (!kutu || !s.contains(QLatin1String(ad))) continue;
        // Brought back quietly: the list reads itself when it is first shown.
        const QSignalBlocker sessiz(kutu);
        kutu->setChecked(s.value(QLatin1String(ad)).toBool());
    }
    s.endGroup();
}

void Kaydet(QWidget& pencere, const QString& marka) {
    QSettings s(QStringLiteral("Torvala"), marka);
    s.beginGroup(QStringLiteral("Duzen"));
    for (QTableView* tv : pencere.findChildren<QTableView*>()) {
        if (tv->objectName().isEmpty()) continue;
        const KullaniciKolonlari* k = kullaniciKolonlari(tv);
        if (!k && !tv->property("genislikAyarli").toBool()) continue;
        QHeaderView* h = tv->horizontalHeader();
        s.setValue(tv->objectName(), h->saveState());
        const GridModeli* m = k ? gridModeli(tv) : nullptr;
        if (!m) continue;
        QStringList gizliler;
        for (int c = 0; c < m->columnCount() && c < h->count(); ++c) {
            const QString ad = m->kolonAdi(c);
            if (h->isSectionHidden(c) && ad.compare(u8(k->haric), Qt::CaseInsensitive) != 0) gizliler << ad;
        }
        s.setValue(gizliAnahtari(tv), gizliler);
    }
    for (const char* ad : kKutular)
        if (const auto* kutu = pencere.findChild<QCheckBox*>(QLatin1String(ad))) s.setValue(QLatin1String(ad), kutu->isChecked());
    s.endGroup();
}

} // namespace pencereduzeni
