#include "core/session/sifredegistir.h"

#include "core/db/database.h"
#include "core/properties.h"
#include "core/session/programuser.h"
#include "core/text.h"
#include "core/ui.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace {
const QString kEski = QStringLiteral("edtOldPassword");
const QString kYeni = QStringLiteral("edtNewPassword");
const QString kTekrar = QStringLiteral("edtConfirmPassword");

SifreDegisimSonucu hata(const QString& mesaj, const QString& odak) { return {false, mesaj, odak}; }
} // namespace

SifreDegistirmeKontrol::SifreDegistirmeKontrol(Database& db, TProgramUser& user) : m_db(db), m_user(user) {}

// User codes always travel as parameters, never pasted into statement text. The password
// column of a terminal is named from the integer terminal number only.
QString SifreDegistirmeKontrol::kayitliSifre() {
    if (!HesapSifresiMi(m_user.KullaniciTipi)) {
        const ResultSet rs = m_db.query(QStringLiteral("select sifre from tb_plasiyer where plasiyer_giris_kodu=:kodu"),
                                        {{QStringLiteral("kodu"), m_user.KullaniciKodu}});
        return rs.empty() ? QString() : rs.first().text(QStringLiteral("sifre"));
    }
    const ResultSet rs = m_db.query(
        QStringLiteral("select sifre1,sifre2,sifre3,sifre4,sifre5,sifre6,sifre7,sifre8,sifre9,sifre10,sifre11,sifre12 "
                       "from tb_carisabit where cari_kod=:cari_kod"),
        {{QStringLiteral("cari_kod"), m_user.CariKodu}});
    const QString kolon = QStringLiteral("sifre") + QString::number(m_user.TerninalNo);
    if (rs.columnIndex(kolon) < 0) throw DatabaseError(QStringLiteral("Alan bulunamadı: ") + kolon);
    return rs.empty() ? QString() : rs.first().text(kolon);
}

void SifreDegistirmeKontrol::kaydet(const QString& md5) {
    if (!HesapSifresiMi(m_user.KullaniciTipi)) {
        m_db.exec(QStringLiteral("update tb_plasiyer set sifre=:sifre where plasiyer_giris_kodu=:kodu"),
                  {{QStringLiteral("sifre"), md5}, {QStringLiteral("kodu"), m_user.KullaniciKodu}});
        return;
    }
    m_db.exec(QStringLiteral("update tb_carisabit set sifre") + QString::number(m_user.TerninalNo)
                  + QStringLiteral("=:sifre where cari_kod=:cari_kod"),
              {{QStringLiteral("sifre"), md5}, {QStringLiteral("cari_kod"), m_user.CariKodu}});
}

SifreDegisimSonucu SifreDegistirmeKontrol::Degistir(const QString& eski, const QString& yeni, const QString& tekrar) {
    const QString bos = QStringLiteral("Şifre Boş Bırakılamaz");
    if (eski.isEmpty()) return hata(bos, kEski);
    if (yeni.isEmpty()) return hata(bos, kYeni);
    if (tekrar.isEmpty()) return hata(bos, kTekrar);
    if (tekrar != yeni) return hata(QStringLiteral("Şifreler Uyuşmuyor...."), kTekrar);
    if (yeni == eski) return hata(QStringLiteral("Aynı Şifreyi koyamazsınız. Farklı şifre yazınız..."), kYeni);

    // Stored digests are hexadecimal; their letter case carries no meaning.
    if (kayitliSifre().compare(Md5Hex(eski), Qt::CaseInsensitive) != 0)
        return hata(QStringLiteral("Eski şifreniz doğru değil. Tekrar deneyiniz..."), kEski);
    kaydet(Md5Hex(yeni));
    return {true, QStringLiteral("Şifreniz başarıyla değiştirildi...."), QString()};
}

TfrmUserPasswordChange::TfrmUserPasswordChange(Database& db, TProgramUser& user, const TProperties& properties,
                                               QWidget* parent)
    : QDialog(parent), m_kontrol(db, user) {
    setObjectName(QStringLiteral("TfrmUserPasswordChange"));
    setWindowTitle(QStringLiteral("Şifre Değiştirme"));
    QPalette renk = palette();
    renk.setColor(QPalette::Window, properties.FP_FormColor);
    setPalette(renk);
    setAutoFillBackground(true);

    auto kutu = [this](const QString& ad) {
        auto* e = new QLineEdit(this);
        e->setObjectName(ad);
        e->setEchoMode(QLineEdit::Password);
        return e;
    };
    edtOldPassword = kutu(kEski);
    edtNewPassword = kutu(kYeni);
    edtConfirmPassword = kutu(kTekrar);
    edtOldPassword->setAccessibleName(QStringLiteral("Eski Şifre"));
    edtNewPassword->setAccessibleName(QStringLiteral("Yeni Şifre"));
    edtConfirmPassword->setAccessibleName(QStringLiteral("Şifre Tekrarı"));

    btnOk = new QPushButton(QStringLiteral("Tamam"), this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnOk->setDefault(true);
    btnCancel = new QPushButton(QStringLiteral("İptal"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    connect(btnOk, &QPushButton::clicked, this, &TfrmUserPasswordChange::tamam);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Eski Şifre"), edtOldPassword);
    form->addRow(QStringLiteral("Yeni Şifre"), edtNewPassword);
    form->addRow(QStringLiteral("Şifre Tekrarı"), edtConfirmPassword);
    auto* dugmeler = new QHBoxLayout;
    dugmeler->addStretch();
    dugmeler->addWidget(btnOk);
    dugmeler->addWidget(btnCancel);
    auto* ana = new QVBoxLayout(this);
    ana->addLayout(form);
    ana->addLayout(dugmeler);
}

void TfrmUserPasswordChange::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    edtOldPassword->setFocus();
}

void TfrmUserPasswordChange::tamam() {
    Ui& ui = Ui::current();
    try {
        const SifreDegisimSonucu s =
            m_kontrol.Degistir(edtOldPassword->text(), edtNewPassword->text(), edtConfirmPassword->text());
        if (!s.Basarili) {
            ui.MesajGoster(s.Mesaj, Ui::Dikkat);
            if (auto* e = findChild<QLineEdit*>(s.Odak)) e->setFocus();
            return;
        }
        ui.MesajGoster(s.Mesaj, Ui::Olumlu);
        Zorunlu = false;
        accept();
    } catch (const std::exception& e) {
        if (hataIsleyici) hataIsleyici(e);
        else ui.MesajGoster(QString::fromUtf8(e.what()), Ui::Uyari);
    }
}

void TfrmUserPasswordChange::done(int r) {
    if (Zorunlu) {
        Ui::current().MesajGoster(QStringLiteral("İlk şifreyi kesinlikle değiştirmeniz gerekiyor..."), Ui::Dikkat);
        return;
    }
    QDialog::done(r);
}
