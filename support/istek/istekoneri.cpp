/*
 * A dialog where the user types a free-text request or suggestion. "Gönder" refuses a completely
 * empty text with a warning; any other text goes to TIstekOneri::Kaydet, which inserts one row
 * into TB_ISTEKSIKAYET, and then the dialog is accepted. The Enter and Return keys are swallowed
 * before the memo sees them, so they add no line breaks there.
 */
#include "support/istek/istekoneri.h"

#include "core/db/database.h"
#include "core/session/programuser.h"
#include "core/ui.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

TIstekOneri::TIstekOneri(Database& db, const TProgramUser& user) : m_db(db), m_user(user) {}

QString TIstekOneri::KayitMetni() {
    return QStringLiteral("INSERT INTO TB_ISTEKSIKAYET(CARI_KOD,KAYITID,MESSAGE) VALUES(:CARIKOD,:KAYITID,:MESSAGE)");
}

void TIstekOneri::Kaydet(const QString& mesaj) {
    // A salesman is recorded as the writer by his salesman code, anyone else by the account code.
    // CARI_KOD always gets the account code, so for a customer both columns hold the same code.
    const QString yazan = m_user.plasiyer() ? m_user.PlasiyerKodu : m_user.CariKodu;
    m_db.exec(KayitMetni(), {{QStringLiteral("CARIKOD"), m_user.CariKodu},
                             {QStringLiteral("KAYITID"), yazan},
                             {QStringLiteral("MESSAGE"), mesaj}});
}

TfrmIstekSikayet::TfrmIstekSikayet(Database& db, const TProgramUser& user, Ui& ui, QWidget* parent)
    : QDialog(parent), m_istek(db, user), m_ui(ui) {
    setObjectName(QStringLiteral("TfrmIstekSikayet"));
    setWindowTitle(QStringLiteral("İstek Öneri Bildirimi"));
    auto* l = new QVBoxLayout(this);
    auto* baslik = new QLabel(QStringLiteral("İstek ve önerinizi bu ekranla bize ulaştırabilirsiniz..."), this);
    baslik->setObjectName(QStringLiteral("lblBaslik"));
    l->addWidget(baslik);
    memNote = new QPlainTextEdit(this);
    memNote->setObjectName(QStringLiteral("memNote"));
    memNote->setAccessibleName(QStringLiteral("İstek ve öneri metni"));
    memNote->installEventFilter(this);
    l->addWidget(memNote, 1);
    auto* dugmeler = new QHBoxLayout;
    dugmeler->addStretch();
    auto* btnGonder = new QPushButton(QStringLiteral("Gönder"), this);
    btnGonder->setObjectName(QStringLiteral("btnGonder"));
    // With auto-default off, focusing a button never makes it the dialog's default, so Enter
    // cannot send or cancel by accident.
    btnGonder->setAutoDefault(false);
    auto* btnIptal = new QPushButton(QStringLiteral("İptal"), this);
    btnIptal->setObjectName(QStringLiteral("btnIptal"));
    btnIptal->setAutoDefault(false);
    dugmeler->addWidget(btnGonder);
    dugmeler->addWidget(btnIptal);
    l->addLayout(dugmeler);
    connect(btnGonder, &QPushButton::clicked, this, &TfrmIstekSikayet::gonder);
    connect(btnIptal, &QPushButton::clicked, this, &QDialog::reject);
    resize(460, 280);
}

void TfrmIstekSikayet::gonder() {
    const QString metin = memNote->toPlainText();
    // Only a text with no characters at all is refused; a text of spaces passes.
    if (metin.isEmpty()) {
        m_ui.MesajGoster(QStringLiteral("Mesaj Boş geçilemez"), Ui::Dikkat);
        memNote->setFocus();
        return;
    }
    // The dialog is accepted only after the insert call has returned.
    m_istek.Kaydet(metin);
    accept();
}

bool TfrmIstekSikayet::eventFilter(QObject* o, QEvent* e) {
    // The memo takes no line breaks from the Enter key.
    if (o == memNote && e->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(e)->key();
        // Returning true consumes the key; every other event goes on to QDialog's own filter.
        if (k == Qt::Key_Return || k == Qt::Key_Enter) return true;
    }
    return QDialog::eventFilter(o, e);
}
