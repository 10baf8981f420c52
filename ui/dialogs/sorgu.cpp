/*
 * Builds the modal yes/no question: a question picture beside the bold question text, with "Evet"
 * and "Hayır" centred under them. "Evet" accepts and "Hayır" rejects, so the header's evet() reads
 * the answer from result() once the dialog has closed.
 */
#include "ui/dialogs/sorgu.h"

#include "ui/dialogs/pencere.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

TfrmSorgu::TfrmSorgu(const QString& soru, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_soru(soru) {
    setObjectName(QStringLiteral("TfrmSorgu"));
    setWindowTitle(QStringLiteral("Onay"));
    // The size is fixed at 360x200, so a long question has to scroll vertically inside the scroll
    // area rather than grow the window.
    setFixedSize(kGenislik, kYukseklik);
    setModal(true);

    auto* img = new QLabel(this);
    img->setObjectName(QStringLiteral("imgSoru"));
    img->setPixmap(SoruResmi(48));
    img->setFixedSize(52, 52);
    img->setAccessibleName(QStringLiteral("Soru"));

    m_lblMesaj = new QLabel(soru);
    m_lblMesaj->setObjectName(QStringLiteral("lblMesaj"));
    // Plain text: markup in the question, such as "<b>", is shown as typed.
    m_lblMesaj->setTextFormat(Qt::PlainText);
    m_lblMesaj->setAlignment(Qt::AlignCenter);
    m_lblMesaj->setWordWrap(true);
    QFont bold = m_lblMesaj->font();
    bold.setBold(true);
    m_lblMesaj->setFont(bold);

    auto* scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(m_lblMesaj);
    // Both backgrounds are left unfilled so the text sits on the dialog's own colour, not the
    // scroll area's base colour.
    scroll->viewport()->setAutoFillBackground(false);
    m_lblMesaj->setAutoFillBackground(false);

    auto* top = new QHBoxLayout;
    top->addWidget(img, 0, Qt::AlignVCenter);
    top->addWidget(scroll, 1);

    m_btnEvet = new QPushButton(QStringLiteral("Evet"), this);
    m_btnEvet->setObjectName(QStringLiteral("btnEvet"));
    // As the default button, "Evet" is pressed by Enter.
    m_btnEvet->setDefault(true);
    m_btnEvet->setMinimumWidth(90);
    connect(m_btnEvet, &QPushButton::clicked, this, &QDialog::accept);

    m_btnHayir = new QPushButton(QStringLiteral("Hayır"), this);
    m_btnHayir->setObjectName(QStringLiteral("btnHayir"));
    m_btnHayir->setMinimumWidth(90);
    connect(m_btnHayir, &QPushButton::clicked, this, &QDialog::reject);

    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(m_btnEvet);
    bottom->addWidget(m_btnHayir);
    bottom->addStretch();

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addLayout(bottom);

    m_btnEvet->setFocus();
}
