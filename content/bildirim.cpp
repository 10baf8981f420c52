/*
 * Builds the borderless, always-on-top message dialog for one message. A text message (type "M")
 * shows its title and text in a panel, and a picture message (type "R") shows a PNG picture. A
 * mouse press anywhere on the dialog or its child widgets closes it. MesajiGoster runs the dialog
 * through Ui::DialogAc and then records a pop-up's display, using the dialog's fYeri, finckeyno
 * and fIslem.
 */
#include "content/bildirim.h"

#include "core/properties.h"
#include "core/ui.h"

#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QScreen>
#include <QVBoxLayout>

TfrmBildirim::TfrmBildirim(const Mesaj& mesaj, const QString& yeri, const QString& islem, const QString& baslik,
                           const QString& mesajBasligi, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint), fTip(mesaj.TIP), fMesaj(mesaj.ACIKLAMA),
      finckeyno(mesaj.INCKEYNO), fYeri(yeri), fIslem(islem) {
    setObjectName(QStringLiteral("TfrmBildirim"));
    // The program opens it on its own, not at the user's request.
    setProperty(Ui::kKendiliginden, true);
    setWindowTitle(baslik);
    setModal(true);
    resize(400, 250);

    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    imgResim = new QLabel(this);
    imgResim->setObjectName(QStringLiteral("imgResim"));
    imgResim->setAlignment(Qt::AlignCenter);
    // The picture and the text panel both start hidden, and only the branch for fTip shows one, so
    // any other type leaves an empty 400 by 250 window.
    imgResim->setVisible(false);
    l->addWidget(imgResim, 1);

    Panel2 = new QFrame(this);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    Panel2->setFrameShape(QFrame::StyledPanel);
    auto* pl = new QVBoxLayout(Panel2);
    lblCompany = new QLabel(Panel2);
    lblCompany->setObjectName(QStringLiteral("lblCompany"));
    QFont f = lblCompany->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 4);
    lblCompany->setFont(f);
    lblCompany->setAlignment(Qt::AlignCenter);
    lblMesaj = new QLabel(Panel2);
    lblMesaj->setObjectName(QStringLiteral("lblMesaj"));
    lblMesaj->setWordWrap(true);
    lblMesaj->setAlignment(Qt::AlignCenter);
    // The distributor's text is shown as it is, never as rich text.
    lblMesaj->setTextFormat(Qt::PlainText);
    lblCompany->setTextFormat(Qt::PlainText);
    pl->addWidget(lblCompany);
    pl->addWidget(lblMesaj, 1);
    Panel2->setVisible(false);
    l->addWidget(Panel2, 1);

    if (fTip == QLatin1String("M")) {
        lblCompany->setText(mesajBasligi);
        lblMesaj->setText(fMesaj);
        Panel2->setVisible(true);
    } else if (fTip == QLatin1String("R")) {
        imgResim->setVisible(true);
        QPixmap resim;
        if (resim.loadFromData(mesaj.RESIM, "PNG")) {
            imgResim->setPixmap(resim);
            // The window takes the picture's own size, so the picture is shown unscaled.
            resize(resim.size());
        } else {
            // An unreadable picture leaves the place empty.
            m_resimHatasi = true;
            resize(408, 371);
        }
    }
    // A press on one of these children reaches eventFilter, which closes the dialog just as
    // mousePressEvent does for presses on the dialog itself.
    for (QWidget* w : {static_cast<QWidget*>(imgResim), static_cast<QWidget*>(Panel2), static_cast<QWidget*>(lblCompany),
                       static_cast<QWidget*>(lblMesaj)})
        w->installEventFilter(this);
}

void TfrmBildirim::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // In the middle of the desktop.
    if (QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen()) {
        const QRect r = s->availableGeometry();
        move(r.center() - QPoint(width() / 2, height() / 2));
    }
}

void TfrmBildirim::mousePressEvent(QMouseEvent* e) {
    e->accept();
    accept();
}

bool TfrmBildirim::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::MouseButtonPress) {
        accept();
        // Returning true consumes the press, so the child does not handle it as well.
        return true;
    }
    return QDialog::eventFilter(o, e);
}

void MesajiGoster(TMesajlar& mesajlar, Ui& ui, const TProperties& p, const Mesaj& mesaj, const QString& yeri,
                  const QString& islem, QWidget* parent) {
    TfrmBildirim pencere(mesaj, yeri, islem, p.Company, p.MesajBaslik, parent);
    ui.DialogAc(pencere);
    // Only the pop-ups' displays are recorded.
    if (pencere.fYeri == QLatin1String(TMesajlar::kPopup)) mesajlar.GosterimKaydet(pencere.finckeyno, pencere.fIslem);
}
