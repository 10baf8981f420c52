// Three small windows of the main window: the user's request or suggestion ("İstek Öneri"),
// the hand-over to the returns web application (page "TabIade", shown by "İade") and the back
// office's keyword corrections of the search ("Robot Kelime Kayıtları").

#include "app/anapencere.h"
#include "core/datamodule.h"
#include "core/ui.h"
#include "orders/iade.h"
#include "support/istek/istekoneri.h"
#include "support/robot/robotformu.h"

#include <QLayout>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>

void TfrmListeMain::istekIadeRobotKur() {
    if (auto* b = findChild<QToolButton*>(QStringLiteral("btnIstekSikayet")))
        connect(b, &QToolButton::clicked, this, [this] {
            TfrmIstekSikayet d(m_data.dbSirket, m_user, m_ui, this);
            m_ui.DialogAc(d);
        });

    QWidget* tabIade = sayfa(QStringLiteral("TabIade"));
    tabIade->layout()->addWidget(new IadeSayfasi(tabIade));
    // Every showing of the page registers a request and opens the returns application for it;
    // an error of the registration reaches the error display and opens nothing.
    connect(pgcWorkArea, &QStackedWidget::currentChanged, this, [this, tabIade](int) {
        if (pgcWorkArea->currentWidget() != tabIade || !oturumAcik) return;
        TIade iade(m_data.dbSirket, m_p, m_user);
        const int no = iade.IstekKaydet();
        m_ui.AdresAc(iade.Adres(no));
    });

    if (QPushButton* b = islemDugmesi("btnRobot", "Robot Kelime Kayıtları"))
        connect(b, &QPushButton::clicked, this, [this] {
            TfrmRobot d(m_data.dbSirket, m_ui, this);
            m_ui.DialogAc(d);
        });
}
