#include "app/uygulama.h"

#include "app/girisekrani.h"
#include "app/sifredegistirme.h"
#include "basket/rehberturleri.h"
#include "catalogue/rehberturleri.h"
#include "companydb/sirketfonksiyonlari.h"
#include "core/presence.h"
#include "core/version.h"
#include "orders/rehberturleri.h"
#include "support/errorreport/frmhata.h"
#include "support/update/frmguncelleme.h"
#include "support/update/guncellemeistemcisi.h"
#include "support/update/versiyonkontrol.h"
#include "ui/dialogs/erisilebilirlik.h"
#include "ui/dialogs/rehber.h"

#include <QDesktopServices>
#include <QLibraryInfo>
#include <QLocale>
#include <QProcess>
#include <QTranslator>

TorvalaApplication::TorvalaApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool TorvalaApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
        if (hataIsleyici) hataIsleyici(e, receiver);
    } catch (...) {
        if (hataIsleyici) hataIsleyici(std::runtime_error("Bilinmeyen hata"), receiver);
    }
    return false;
}

Uygulama::Uygulama(Ui* ui) {
    // Amounts and dates are Turkish whatever the machine's locale says ("1.234,56").
    QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
    // The company database's own functions, on every embedded connection opened from now on.
    companydb::registerCompanyFunctions();
    // The lookup kinds each subsystem brings.
    catalogue::rehberTurleriniKaydet();
    basket::rehberTurleriniKaydet();
    orders::rehberTurleriniKaydet();
    if (!ui) {
        m_qtUi = std::make_unique<QtUi>();
        ui = m_qtUi.get();
    }
    m_ui = ui;
    Ui::setCurrent(m_ui);
    // Controls that do not say what they are get a name for screen readers as they are shown.
    erisilebilirlik::AdDoldurucu::kur();
    m_hata = std::make_unique<HataYakalayici>(data, *m_ui);
    m_ana = std::make_unique<TfrmListeMain>(properties, user, data, *m_ui);
    if (m_qtUi) m_qtUi->setParentWindow(m_ana.get());
    bagla();
}

Uygulama::~Uygulama() {
    m_ana.reset();
    if (&Ui::current() == m_ui) Ui::setCurrent(nullptr);
}

bool Uygulama::ceviriYukle(Ui& ui) {
    auto* tr = new QTranslator(qApp);
    const QString path = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    if (!tr->load(QLocale(QLocale::Turkish, QLocale::Turkey), QStringLiteral("qtbase"), QStringLiteral("_"), path)) {
        delete tr;
        ui.MesajGoster(QStringLiteral("Hata : ") + QStringLiteral("Türkçe çeviri dosyası yüklenemedi (") + path
                           + QStringLiteral("/qtbase_tr.qm)"),
                       Ui::Dikkat);
        return false;
    }
    qApp->installTranslator(tr);
    return true;
}

void Uygulama::hataIsle(const std::exception& e, QObject* sender) { m_hata->isle(e, NesneSinifAdi(sender)); }

std::unique_ptr<GuncellemeIstemcisi> Uygulama::guncellemeIstemcisi() {
    GuncellemeAyarlari ayarlar = GuncellemeAyarlari::kurulumdan(properties);
    // The version the distributor requires is the one to install (when the database is reachable).
    if (data.dbSirket.isOpen()) {
        try {
            ayarlar.gerekenVersiyon = VersiyonKontrol::gerekenVersiyon(data.dbSirket);
        } catch (const DatabaseError&) {
        }
    }
    auto istemci = std::make_unique<GuncellemeIstemcisi>(std::move(ayarlar));
    istemci->baslatici = [this](const QString& program, const QStringList& args, const QString& folder) {
        if (tekKopyaBirak) tekKopyaBirak();
        return QProcess::startDetached(program, args, folder);
    };
    return istemci;
}

void Uygulama::bagla() {
    TfrmListeMain& ana = *m_ana;
    Ui& ui = *m_ui;

    m_hata->anaPencereBasligi = [&ana] { return ana.windowTitle(); };
    m_hata->aktifPencereAdi = [] {
        const QWidget* w = QApplication::activeWindow();
        return w ? w->objectName() : QString();
    };
    m_hata->raporGoster = [this, &ana](const HataBilgisi& bilgi) {
        QApplication::beep();
        if (TfrmHata::Goster(bilgi, properties, *m_ui, user.CariKodu, user.Cariisim, &ana)) ana.sessizKapat();
    };
    // Dialogs report their own unexpected errors here too.
    const auto isleyici = [this](const std::exception& e) { m_hata->isle(e, QString()); };
    TBaseRehberForm::hataIsleyici = isleyici;
    ana.hataIsleyici = [this](const std::exception& e) { m_hata->isle(e, QStringLiteral("TfrmListeMain")); };

    ana.karartma = [this](bool on) {
        if (m_qtUi) m_qtUi->setDimming(on);
    };

    ana.girisEkrani = [this, &ana, &ui, isleyici] {
        // An installation without the values every sign-in needs is told once, by name, instead
        // of a sign-in that can only fail.
        if (const QString hata = properties.KurulumHatasi(); !hata.isEmpty()) {
            m_hata->kaydet(QStringLiteral("Kurulum"), hata);
            ui.MesajGoster(hata, Ui::Dikkat);
            return false;
        }
        if (!properties.KurulumUyarisi.isEmpty()) {
            ui.MesajGoster(properties.KurulumUyarisi, Ui::Uyari);
            properties.KurulumUyarisi.clear();
        }
        TfrmGirisEkrani giris(data, properties, user, &ana);
        giris.portKontrol = [&ana] { ana.portKontrol(); };
        giris.webAc = [](const QUrl& url) { QDesktopServices::openUrl(url); };
        giris.hataIsleyici = isleyici;
        giris.kayitYaz = [this](const QString& neden) { m_hata->kaydet(QStringLiteral("Baglanti"), neden); };
        const std::unique_ptr<GuncellemeIstemcisi> istemci = guncellemeIstemcisi();
        // Without an update server in the installation there is nothing to ask.
        giris.yeniVersiyonVar = [&istemci] { return !istemci->ayarlar().sunucu.isEmpty() && istemci->yeniVersiyonVar(); };
        giris.guncellemeSihirbazi = [&istemci, &ui, &ana] { TfrmGuncelleme::Calistir(*istemci, ui, &ana); };
        ui.DialogAc(giris);
        ana.sifreDegismeli = giris.sifreDegistirilmeli();
        ana.fBaglantiID = giris.fBaglantiID();
        return giris.girisYapildi();
    };
    ana.sifreDegistir = [this, &ana, &ui, isleyici](bool zorunlu) {
        TfrmUserPasswordChange dlg(data.dbSirket, user, properties, &ana);
        dlg.Zorunlu = zorunlu;
        dlg.hataIsleyici = isleyici;
        ui.DialogAc(dlg);
    };
    ana.cariSec = [this, &ana](const QStringList& kisit) {
        return TRehber::RehberCreate(data.dbSirket, TRehberListType::rbCari, true, kisit, &ana);
    };
    ana.guncellemeSihirbazi = [this, &ana, &ui] { return TfrmGuncelleme::Calistir(*guncellemeIstemcisi(), ui, &ana); };
    // A connection that cannot be reopened ends the program without the exit questions; a
    // reopened one reopens the presence channel too.
    data.onLost = [&ana] {
        ana.oturumAcik = false;
        ana.sessizKapat();
    };
    data.onReopened = [this, &ana] {
        if (!properties.DravikHost && !ana.varlik()->bagli()) ana.varlik()->AppUserKontrol();
    };
}
