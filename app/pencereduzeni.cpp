#include "app/pencereduzeni.h"

#include <QHeaderView>
#include <QSettings>
#include <QTableView>

namespace pencereduzeni {

void Yukle(QWidget& pencere, const QString& marka) {
    QSettings s(QStringLiteral("Torvala"), marka);
    s.beginGroup(QStringLiteral("Duzen"));
    for (QTableView* tv : pencere.findChildren<QTableView*>()) {
        if (tv->objectName().isEmpty()) continue;
        const QByteArray state = s.value(tv->objectName()).toByteArray();
        if (state.isEmpty()) continue;
        // The stored widths and order come back; which columns show stays with the rights and
        // the column layout the program applies.
        QHeaderView* h = tv->horizontalHeader();
        QList<bool> gizli;
        for (int c = 0; c < h->count(); ++c) gizli << h->isSectionHidden(c);
        if (!h->restoreState(state)) continue;
        for (int c = 0; c < h->count() && c < gizli.size(); ++c) h->setSectionHidden(c, gizli[c]);
        tv->setProperty("genislikAyarli", true);
    }
    s.endGroup();
}

void Kaydet(QWidget& pencere, const QString& marka) {
    QSettings s(QStringLiteral("Torvala"), marka);
    s.beginGroup(QStringLiteral("Duzen"));
    for (QTableView* tv : pencere.findChildren<QTableView*>()) {
        if (tv->objectName().isEmpty() || !tv->property("genislikAyarli").toBool()) continue;
        s.setValue(tv->objectName(), tv->horizontalHeader()->saveState());
    }
    s.endGroup();
}

} // namespace pencereduzeni
