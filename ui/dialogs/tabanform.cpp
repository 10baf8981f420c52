/*
 * Lays out the derived window's editing area on the left (stretch 1) and the "İşlemler" button
 * column on the right. Each button runs the matching pure virtual action of the derived window.
 * setDurum is the one place the state changes, and each change re-enables the buttons from it.
 */
#include "ui/dialogs/tabanform.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TBaseForm::TBaseForm(QWidget* parent) : QDialog(parent) {
    auto* l = new QHBoxLayout(this);
    m_alan = new QVBoxLayout;
    l->addLayout(m_alan, 1);

    auto* grpIslemler = new QGroupBox(QStringLiteral("İşlemler"), this);
    grpIslemler->setObjectName(QStringLiteral("grpIslemler"));
    auto* bl = new QVBoxLayout(grpIslemler);
    // Auto-default is off so Enter in a field never presses one of these buttons; keyPressEvent
    // uses Enter to move between fields instead.
    const auto dugme = [&](const char* ad, const QString& metin) {
        auto* b = new QPushButton(metin, grpIslemler);
        b->setObjectName(QLatin1String(ad));
        b->setAutoDefault(false);
        bl->addWidget(b);
        return b;
    };
    btnEkle = dugme("btnEkle", QStringLiteral("Kayıt Ekle"));
    btnKAYDET = dugme("btnKAYDET", QStringLiteral("Kaydet"));
    btnSIL = dugme("btnSIL", QStringLiteral("Kayıt Sil"));
    btnVAZGEC = dugme("btnVAZGEC", QStringLiteral("Vazgeç"));
    btnEkle->setShortcut(Qt::Key_Insert);
    btnKAYDET->setShortcut(Qt::Key_F2);
    btnVAZGEC->setShortcut(Qt::Key_Escape);
    btnEkle->setToolTip(QStringLiteral("Kayıt Ekle (Insert)"));
    btnKAYDET->setToolTip(QStringLiteral("Kaydet (F2)"));
    btnVAZGEC->setToolTip(QStringLiteral("Vazgeç (Esc)"));
    bl->addStretch();
    l->addWidget(grpIslemler);

    // Each click goes through the virtual call, so the derived window's override runs.
    connect(btnEkle, &QPushButton::clicked, this, [this] { kayitEkle(); });
    connect(btnKAYDET, &QPushButton::clicked, this, [this] { kaydet(); });
    connect(btnSIL, &QPushButton::clicked, this, [this] { kayitSil(); });
    connect(btnVAZGEC, &QPushButton::clicked, this, [this] { vazgec(); });
    // The state is still Kapali here, so all four buttons start disabled until the derived window
    // calls setDurum.
    dugmeleriGuncelle();
}

void TBaseForm::setDurum(Durum d) {
    m_durum = d;
    dugmeleriGuncelle();
}

// Gozat enables "Kayıt Ekle" and "Kayıt Sil" only; Duzenle and Ekle enable "Kaydet" and "Vazgeç"
// only; Kapali disables all four.
void TBaseForm::dugmeleriGuncelle() {
    const bool acik = m_durum != Durum::Kapali;
    btnEkle->setEnabled(acik && !degisiyor());
    btnSIL->setEnabled(acik && !degisiyor());
    btnKAYDET->setEnabled(acik && degisiyor());
    btnVAZGEC->setEnabled(acik && degisiyor());
}

// Only Return or Enter with a line edit focused is taken over; other keys and other focused
// widgets get QDialog's handling, where Escape rejects.
void TBaseForm::keyPressEvent(QKeyEvent* e) {
    // A line edit passes Enter on: it moves to the next field instead of closing the window.
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && qobject_cast<QLineEdit*>(focusWidget())) {
        focusNextChild();
        return;
    }
    QDialog::keyPressEvent(e);
}
