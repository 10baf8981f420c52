/*
 * Builds the sign-in dialog and runs the sign-in through GirisKontrol. The constructor lays out
 * the widgets and reads the installation's sign-in mode, terminal number and user code. The first
 * programmatic show loads the logo and the remembered entries from the settings file's "Giris"
 * section. Accepting or rejecting goes through done, which runs the version check or girisDene and
 * writes the Local and password choices back only when the screen closes. The outcome is left in
 * flags for the caller, and any unset callback is skipped or replaced by a default.
 */
#include "app/girisekrani.h"

#include "core/datamodule.h"
#include "core/errorhandler.h"
#include "core/inifile.h"
#include "core/net.h"
#include "core/properties.h"
#include "core/session/programuser.h"
#include "core/text.h"
#include "core/ui.h"
#include "core/version.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLinearGradient>
#include <QPainter>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace {
const QString kGiris = QStringLiteral("Giris");
QString ayarlar() { return QString::fromLatin1(TProperties::kAyarlarIni); }
QString ayarlarDosyasi() { return QDir(programKlasoru()).filePath(ayarlar()); }
// The settings file stores flags as the words True and False. dogruMu compares without regard to
// case, so "true" also counts, and an empty or any other value reads as false.
QString dogruYanlis(bool b) { return b ? QStringLiteral("True") : QStringLiteral("False"); }
bool dogruMu(const QString& s) { return s.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0; }

// The href is a dummy. Because external links are off, a click only emits linkActivated, which the
// constructor connects to its own action. The text is HTML-escaped because the label renders rich
// text.
QLabel* linkEtiketi(const QString& objectName, const QString& text, QWidget* parent) {
    auto* l = new QLabel(QStringLiteral("<a href=\"#\">") + text.toHtmlEscaped() + QStringLiteral("</a>"), parent);
    l->setObjectName(objectName);
    l->setTextFormat(Qt::RichText);
    l->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    l->setOpenExternalLinks(false);
    l->setAccessibleName(text);
    return l;
}
} // namespace

TfrmGirisEkrani::TfrmGirisEkrani(TDataListeModul& veri, TProperties& properties, TProgramUser& user, QWidget* parent)
    : QDialog(parent), m_data(veri), m_properties(properties), m_user(user), m_giris(veri, properties, user) {
    setObjectName(QStringLiteral("TfrmGirisEkrani"));
    // A small fixed window with only a close button. It opens before the main window is
    // shown, so it keeps a task-bar entry of its own.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setWindowTitle(properties.MesajBaslik);
    setFixedSize(370, 463);

    ImageLogo = new QLabel(this);
    ImageLogo->setObjectName(QStringLiteral("ImageLogo"));
    ImageLogo->setFixedSize(350, 190);
    ImageLogo->setAlignment(Qt::AlignCenter);
    ImageLogo->setScaledContents(true);
    ImageLogo->setAccessibleName(properties.FCompanyBr);

    lblVersiyon = new QLabel(QStringLiteral("Versiyon: ") + ProgramVersiyonu(), this);
    lblVersiyon->setObjectName(QStringLiteral("lblVersiyon"));
    lblTerminal = new QLabel(this);
    lblTerminal->setObjectName(QStringLiteral("lblTerminal"));

    edtKullaniciKodu = new QLineEdit(this);
    edtKullaniciKodu->setObjectName(QStringLiteral("edtKullaniciKodu"));
    edtKullaniciSifre = new QLineEdit(this);
    edtKullaniciSifre->setObjectName(QStringLiteral("edtKullaniciSifre"));
    edtKullaniciSifre->setEchoMode(QLineEdit::Password);
    auto* lblKod = new QLabel(QStringLiteral("Kullanıcı Kodu"), this);
    lblKod->setBuddy(edtKullaniciKodu);
    auto* lblSifre = new QLabel(QStringLiteral("Kullanıcı Şifresi"), this);
    lblSifre->setBuddy(edtKullaniciSifre);
    edtKullaniciKodu->setAccessibleName(lblKod->text());
    edtKullaniciSifre->setAccessibleName(lblSifre->text());

    chkSifre = new QCheckBox(QStringLiteral("Şifremi Hatırla"), this);
    chkSifre->setObjectName(QStringLiteral("chkSifre"));
    chkLocal = new QCheckBox(QStringLiteral("Local"), this);
    chkLocal->setObjectName(QStringLiteral("chkLocal"));

    btnEvet = new QPushButton(QStringLiteral("Giriş"), this);
    btnEvet->setObjectName(QStringLiteral("btnEvet"));
    btnEvet->setDefault(true);
    btnHayir = new QPushButton(QStringLiteral("Vazgeç"), this);
    btnHayir->setObjectName(QStringLiteral("btnHayir"));
    connect(btnEvet, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnHayir, &QPushButton::clicked, this, &QDialog::reject);

    lblPortKontrol = linkEtiketi(QStringLiteral("lblPortKontrol"), QStringLiteral("Port Kontrol"), this);
    LinkLabel = linkEtiketi(QStringLiteral("LinkLabel"), QStringLiteral("Yardım"), this);
    // An unset portKontrol makes this link do nothing, while an unset webAc makes the help link
    // fall back to the desktop's default handler for the address.
    connect(lblPortKontrol, &QLabel::linkActivated, this, [this] {
        if (portKontrol) portKontrol();
    });
    connect(LinkLabel, &QLabel::linkActivated, this, [this] {
        const QUrl adres = QUrl::fromUserInput(m_properties.FCompanyWeb);
        if (webAc) webAc(adres);
        else QDesktopServices::openUrl(adres);
    });

    auto* kutular = new QGridLayout;
    kutular->addWidget(lblKod, 0, 0);
    kutular->addWidget(edtKullaniciKodu, 0, 1);
    kutular->addWidget(lblSifre, 1, 0);
    kutular->addWidget(edtKullaniciSifre, 1, 1);
    auto* secimler = new QHBoxLayout;
    secimler->addWidget(chkSifre);
    secimler->addStretch();
    secimler->addWidget(chkLocal);
    kutular->addLayout(secimler, 2, 1);

    auto* bilgi = new QHBoxLayout;
    bilgi->addWidget(lblVersiyon);
    bilgi->addStretch();
    bilgi->addWidget(lblTerminal);

    auto* dugmeler = new QHBoxLayout;
    dugmeler->addStretch();
    dugmeler->addWidget(btnEvet);
    dugmeler->addWidget(btnHayir);

    auto* linkler = new QHBoxLayout;
    linkler->addWidget(lblPortKontrol);
    linkler->addStretch();
    linkler->addWidget(LinkLabel);

    auto* ana = new QVBoxLayout(this);
    ana->setContentsMargins(10, 10, 10, 10);
    ana->addWidget(ImageLogo, 0, Qt::AlignHCenter);
    ana->addLayout(bilgi);
    ana->addSpacing(8);
    ana->addLayout(kutular);
    ana->addStretch();
    ana->addLayout(dugmeler);
    ana->addLayout(linkler);

    // Installation values: who this installation belongs to.
    m_girisSekli = TProperties::KurulumOku(QStringLiteral("GirisSekli"), QStringLiteral("1")).trimmed().toInt();
    m_user.TerninalNo = TProperties::KurulumOku(QStringLiteral("TerminalNo"), QStringLiteral("1")).trimmed().toInt();
    m_user.KullaniciKodu = TProperties::KurulumOku(QStringLiteral("KullaniciKodu"));
    // In any mode other than 0 the Local box is hidden, but its remembered state is still read and
    // still passed to setLocalConnection in done.
    chkLocal->setVisible(m_girisSekli == 0);

    // GirisKontrol calls this during the sign-in test to keep the window painted. User input
    // events are held back until the test returns, so a click cannot start a second attempt
    // part-way through.
    m_giris.ekranYenile = [] { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); };
}

// The vertical gradient fills the whole pixmap, covering its uninitialised content. The text
// height is a quarter of the picture's height, at least 12 px; for the 350×190 logo that is 47 px.
QPixmap TfrmGirisEkrani::YerlesikResim(const TProperties& properties, const QSize& size) {
    QPixmap resim(size);
    QPainter p(&resim);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    QLinearGradient g(0, 0, 0, size.height());
    g.setColorAt(0, properties.FP_TopBarColorStart);
    g.setColorAt(1, properties.FP_NameBarColorStop);
    p.fillRect(resim.rect(), g);

    QFont f = p.font();
    f.setBold(true);
    f.setPixelSize(qMax(12, size.height() / 4));
    p.setFont(f);
    // Upper-casing with the Turkish locale turns i into İ. The brand is drawn twice: a translucent
    // black copy offset by 2 px as a shadow, then white on top.
    const QString marka = QLocale(QLocale::Turkish).toUpper(properties.FCompanyBr);
    p.setPen(QColor(0, 0, 0, 90));
    p.drawText(resim.rect().translated(2, 2), Qt::AlignCenter, marka);
    p.setPen(Qt::white);
    p.drawText(resim.rect(), Qt::AlignCenter, marka);
    return resim;
}

void TfrmGirisEkrani::resimYukle() {
    QPixmap resim;
    // The remote picture is tried only when FGirisResmi is set and the address answers, and it is
    // saved to Media/Giris.jpg and loaded from there. A failed check, download or load leaves
    // resim null, and the built-in picture at the label's fixed 350×190 size is used instead.
    if (m_properties.FGirisResmi) {
        const QString adres = m_properties.FCompanyWeb + QStringLiteral("/dravik/giris.jpg");
        if (AdresVarMi(adres)) {
            QDir klasor(programKlasoru());
            klasor.mkpath(QStringLiteral("Media"));
            const QString dosya = klasor.filePath(QStringLiteral("Media/Giris.jpg"));
            if (DosyaIndir(adres, dosya)) resim.load(dosya);
        }
    }
    if (resim.isNull()) resim = YerlesikResim(m_properties, ImageLogo->size());
    ImageLogo->setPixmap(resim);
}

void TfrmGirisEkrani::girisAyarlariniOku() {
    edtKullaniciKodu->setText(IniOku(ayarlar(), kGiris, QStringLiteral("bayi_kodu"), QString()));
    chkLocal->setChecked(dogruMu(IniOku(ayarlar(), kGiris, QStringLiteral("local"), QStringLiteral("False"))));
    chkSifre->setChecked(dogruMu(IniOku(ayarlar(), kGiris, QStringLiteral("PassChk"), QStringLiteral("False"))));
    // The password is filled in only when PassChk reads True. Otherwise the field is cleared, even
    // if a Pass value is still stored.
    if (chkSifre->isChecked())
        edtKullaniciSifre->setText(Kod64Coz(IniOku(ayarlar(), kGiris, QStringLiteral("Pass"), QString())));
    else
        edtKullaniciSifre->clear();
}

void TfrmGirisEkrani::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Spontaneous shows, such as restoring from minimized, and every show after the first are
    // ignored. Reading the settings and fetching the picture therefore happen once and never
    // overwrite what the user has typed.
    if (event->spontaneous() || m_gosterildi) return;
    m_gosterildi = true;
    if (QWidget* ana = parentWidget()) move(ana->frameGeometry().center() - rect().center());
    resimYukle();
    girisAyarlariniOku();
    lblTerminal->setText(QStringLiteral("Terminal : ") + QString::number(m_user.TerninalNo));
    if (edtKullaniciKodu->text().isEmpty()) edtKullaniciKodu->setFocus();
    else edtKullaniciSifre->setFocus();
}

bool TfrmGirisEkrani::girisDene() {
    const QString kod = edtKullaniciKodu->text();
    const QString sifre = edtKullaniciSifre->text();
    const int sonuc = m_giris.KullaniciGirisTest(kod, sifre, m_girisSekli, false);
    // The result is kept whatever it is, so the caller can tell why the screen closed.
    m_sonSonuc = sonuc;
    if (sonuc == GirisKabul) {
        // A failure to write the user code or terminal number is only reported; the sign-in still
        // succeeds.
        if (!IniYaz(ayarlar(), kGiris, QStringLiteral("bayi_kodu"), kod)
            || !IniYaz(ayarlar(), kGiris, QStringLiteral("Terminal"), QString::number(m_user.TerninalNo)))
            YazmaHatasiBildir(ayarlarDosyasi());
        m_girisYapildi = true;
        // The customer record is loaded for the code and terminal only outside mode 0.
        if (m_girisSekli != 0) m_user.MusteriYukle(m_data.dbSirket, kod, m_user.TerninalNo, m_properties.EkBilgi);
        if (sifre == IlkSifre()) m_sifreDegistirilmeli = true;
        return true;
    }
    QString mesaj = GirisMesaji(sonuc);
    // What is wrong with the installation is named once, here, and kept in the log.
    if (sonuc == GirisBaglantiYok && !m_giris.baglantiHatasi().isEmpty()) {
        mesaj += u'\n' + m_giris.baglantiHatasi();
        if (kayitYaz) kayitYaz(m_giris.baglantiHatasi());
    }
    Ui::current().BeklemeGizle();
    if (!mesaj.isEmpty()) Ui::current().MesajGoster(mesaj, Ui::Dikkat);
    // For results where EkranAcikKalir is false, a failed sign-in still returns true. done then
    // closes the screen as accepted with girisYapildi false, so the caller must check that flag
    // rather than the dialog result.
    return !EkranAcikKalir(sonuc);
}

void TfrmGirisEkrani::done(int r) {
    // The close query must never run twice at once (a second click while the first attempt
    // is still connecting).
    if (m_kapanisSorgusu) return;
    m_kapanisSorgusu = true;
    Ui& ui = Ui::current();
    bool kapat = true;
    // Cleared before each attempt so that an earlier success never survives a later failure.
    m_girisYapildi = false;
    ui.BeklemeGoster();
    try {
        m_properties.setLocalConnection(chkLocal->isChecked());
        if (r == QDialog::Accepted) {
            // When a newer version exists, no sign-in is tried: the wizard runs and kapat stays
            // true, so the screen closes without a sign-in.
            if (yeniVersiyonVar && yeniVersiyonVar()) {
                ui.BeklemeGizle();
                if (guncellemeSihirbazi) guncellemeSihirbazi();
            } else {
                kapat = girisDene();
            }
        }
    } catch (const std::exception& e) {
        // Any std::exception from the test or the callbacks clears both outcome flags and keeps
        // the screen open. The error goes to hataIsleyici when it is set, otherwise to a warning
        // that shows what().
        m_girisYapildi = false;
        m_sifreDegistirilmeli = false;
        kapat = false;
        ui.BeklemeGizle();
        if (hataIsleyici) hataIsleyici(e);
        else ui.MesajGoster(QString::fromUtf8(e.what()), Ui::Uyari);
    }
    ui.BeklemeGizle();
    m_kapanisSorgusu = false;
    if (!kapat) return;
    // A failed attempt that keeps the screen open leaves these choices unwritten.
    kapanisAyarlariniYaz();
    QDialog::done(r);
}

void TfrmGirisEkrani::kapanisAyarlariniYaz() {
    bool ok = IniYaz(ayarlar(), kGiris, QStringLiteral("local"), dogruYanlis(chkLocal->isChecked()));
    // Each IniYaz call comes before the && ok, so every write runs even after an earlier failure,
    // and a single report covers them all.
    ok = IniYaz(ayarlar(), kGiris, QStringLiteral("PassChk"), dogruYanlis(chkSifre->isChecked())) && ok;
    // With Şifremi Hatırla off, Pass is written empty, which erases a remembered password.
    ok = IniYaz(ayarlar(), kGiris, QStringLiteral("Pass"), chkSifre->isChecked() ? Kod64Yaz(edtKullaniciSifre->text()) : QString())
        && ok;
    // "Şifremi Hatırla" that silently forgets is worse than saying so.
    if (!ok) YazmaHatasiBildir(ayarlarDosyasi());
}
