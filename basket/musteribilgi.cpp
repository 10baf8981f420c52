/*
 * Shows the account fields of a TProgramUser in four labelled, read-only text boxes, with a single
 * "Tamam" button that accepts. Nothing is written back; the boxes are filled once in the
 * constructor.
 */
#include "basket/musteribilgi.h"

#include "core/session/programuser.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Builds a label and a read-only box and adds both to the vertical layout. The buddy link lets the
// label's mnemonic move focus to the box. yukseklik is a fixed height in pixels.
QPlainTextEdit* kutu(QWidget* parent, QVBoxLayout* dikey, const QString& baslik, const QString& ad, const QString& metin,
                     int yukseklik) {
    auto* etiket = new QLabel(baslik, parent);
    auto* m = new QPlainTextEdit(metin, parent);
    m->setObjectName(ad);
    m->setReadOnly(true);
    m->setAccessibleName(baslik);
    m->setFixedHeight(yukseklik);
    etiket->setBuddy(m);
    dikey->addWidget(etiket);
    dikey->addWidget(m);
    return m;
}

} // namespace

TfrmMusteriBilgi::TfrmMusteriBilgi(const TProgramUser& user, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmMusteriBilgi"));
    setWindowTitle(QStringLiteral("Müşteri Bilgileri"));
    auto* dikey = new QVBoxLayout(this);
    memUnvan = kutu(this, dikey, QStringLiteral("Müşteri Ünvanı"), QStringLiteral("memUnvan"), user.Cariisim, 48);
    memAdres = kutu(this, dikey, QStringLiteral("Müşteri Adresi"), QStringLiteral("memAdres"), user.CariAdres, 64);
    // Province and district are joined with " / ". For example, "Ankara" and "Çankaya" give
    // "Ankara / Çankaya"; two empty fields still show " / ".
    memILILCE = kutu(this, dikey, QStringLiteral("İl / İlçe"), QStringLiteral("memILILCE"),
                     QString(user.CariIl + QStringLiteral(" / ") + user.CariIlce), 30);
    memTel = kutu(this, dikey, QStringLiteral("Telefon"), QStringLiteral("memTel"), user.CariTel, 30);
    auto* alt = new QHBoxLayout;
    alt->addStretch(1);
    auto* btnTamam = new QPushButton(QStringLiteral("Tamam"), this);
    btnTamam->setObjectName(QStringLiteral("btnTamam"));
    // As the default button, it is pressed by Enter anywhere in the dialog.
    btnTamam->setDefault(true);
    alt->addWidget(btnTamam);
    dikey->addLayout(alt);
    connect(btnTamam, &QPushButton::clicked, this, &QDialog::accept);
    setMinimumWidth(380);
}
