/*
 * Builds the message box. The constructor turns the kind into one of three and picks the title
 * from it. It lays out the three pictures with only the matching one visible, then the bold,
 * selectable text in a vertical-only scroll area. Under them sits a row with the copy button on
 * the left and "Tamam" centred. Kopyala puts the stored message, not the label, on the clipboard.
 */
#include "ui/dialogs/uyari.h"

#include "core/ui.h"
#include "ui/dialogs/pencere.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Olumlu is titled "Bilgi" and Uyari "Uyarı"; Dikkat and any other value fall to "Dikkat".
QString kindTitle(int kind) {
    switch (kind) {
    case Ui::Olumlu: return QStringLiteral("Bilgi");
    case Ui::Uyari: return QStringLiteral("Uyarı");
    default: return QStringLiteral("Dikkat");
    }
}

} // namespace

// Any kind other than Olumlu or Uyari is stored as Dikkat (for example 7 becomes Dikkat), so m_tur
// always matches one of the three pictures below. The tool and stay-on-top flags keep the box
// above the program's other windows.
TfrmUyari::TfrmUyari(const QString& mesaj, int kind, QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                          | Qt::WindowCloseButtonHint),
      m_mesaj(mesaj), m_tur(kind == Ui::Olumlu || kind == Ui::Uyari ? kind : int(Ui::Dikkat)) {
    setObjectName(QStringLiteral("TfrmUyari"));
    setWindowTitle(kindTitle(m_tur));
    setFixedSize(kGenislik, kYukseklik);
    setModal(true);

    // The three pictures; only the one of this message's kind is shown.
    struct Picture {
        const char* name;
        int kind;
        QString accessible;
    };
    // Each picture keeps its object and accessible name whether or not it is shown.
    const Picture pictures[] = {
        {"imgOlumlu", Ui::Olumlu, QStringLiteral("Olumlu")},
        {"imgDikkat", Ui::Dikkat, QStringLiteral("Dikkat")},
        {"imgUyari", Ui::Uyari, QStringLiteral("Uyarı")},
    };
    auto* pictureColumn = new QVBoxLayout;
    // Stretches above and below centre the visible picture vertically beside the text.
    pictureColumn->addStretch();
    for (const Picture& pic : pictures) {
        auto* img = new QLabel(this);
        img->setObjectName(QString::fromLatin1(pic.name));
        img->setPixmap(MesajResmi(pic.kind, 48));
        img->setFixedSize(52, 52);
        img->setAlignment(Qt::AlignCenter);
        img->setAccessibleName(pic.accessible);
        // Exactly one picture is visible, because m_tur is always one of the three kinds; a hidden
        // label takes no room in the layout.
        img->setVisible(pic.kind == m_tur);
        pictureColumn->addWidget(img);
    }
    pictureColumn->addStretch();

    m_lblMesaj = new QLabel(mesaj);
    m_lblMesaj->setObjectName(QStringLiteral("lblMesaj"));
    m_lblMesaj->setTextFormat(Qt::PlainText);
    m_lblMesaj->setAlignment(Qt::AlignCenter);
    m_lblMesaj->setWordWrap(true);
    // Mouse selection lets part of the text be copied; the copy button copies all of it.
    m_lblMesaj->setTextInteractionFlags(Qt::TextSelectableByMouse);
    QFont bold = m_lblMesaj->font();
    bold.setBold(true);
    m_lblMesaj->setFont(bold);

    // Long texts (database errors) scroll instead of being cut off.
    auto* scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(m_lblMesaj);
    scroll->viewport()->setAutoFillBackground(false);
    m_lblMesaj->setAutoFillBackground(false);

    auto* top = new QHBoxLayout;
    top->addLayout(pictureColumn);
    top->addWidget(scroll, 1);

    m_btnCopy = new QToolButton(this);
    m_btnCopy->setObjectName(QStringLiteral("btnCopy"));
    m_btnCopy->setIcon(KopyalaIkonu());
    m_btnCopy->setIconSize(QSize(20, 20));
    m_btnCopy->setAutoRaise(true);
    m_btnCopy->setToolTip(QStringLiteral("Kopyala"));
    m_btnCopy->setAccessibleName(QStringLiteral("Kopyala"));
    // Tab focus only: clicking the copy button leaves focus on "Tamam", so Enter still closes the
    // box.
    m_btnCopy->setFocusPolicy(Qt::TabFocus);
    connect(m_btnCopy, &QToolButton::clicked, this, &TfrmUyari::Kopyala);

    m_btnTamam = new QPushButton(QStringLiteral("Tamam"), this);
    m_btnTamam->setObjectName(QStringLiteral("btnTamam"));
    m_btnTamam->setDefault(true);
    m_btnTamam->setMinimumWidth(90);
    connect(m_btnTamam, &QPushButton::clicked, this, &QDialog::accept);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(m_btnCopy);
    bottom->addStretch();
    bottom->addWidget(m_btnTamam);
    bottom->addStretch();
    // The spacing is as wide as the copy button, so the row is balanced on both sides and "Tamam"
    // stays centred in the window.
    bottom->addSpacing(m_btnCopy->sizeHint().width());

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addLayout(bottom);

    m_btnTamam->setFocus();
}

void TfrmUyari::Kopyala() {
    // Nothing is copied when the application has no clipboard.
    if (QClipboard* clipboard = QGuiApplication::clipboard()) clipboard->setText(m_mesaj);
}
