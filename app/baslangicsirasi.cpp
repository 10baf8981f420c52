/*
 * Runs the main window's start-up as an ordered chain of steps, working directly on the window's
 * private members as its friend. Required steps (gerekli) end the program through bitir when they
 * throw or yield false. Optional steps (istege) add their name to m_eksikler on failure and the
 * chain goes on; one warning lists those names at the end. Every error goes to hataBildir, and
 * once the error handler has started closing the window, m_durdu turns each later step into a
 * no-op. The order carries dependencies: the settings come before their visibilities, banners and
 * timers, the account before the rights and the version check, and calismayaBasla runs last.
 */
#include "app/baslangicsirasi.h"

#include "app/anapencere.h"
#include "app/baslangic.h"
#include "core/datamodule.h"
#include "core/presence.h"
#include "core/properties.h"
#include "core/session/giris.h"
#include "core/session/oturumbildirici.h"
#include "core/session/programuser.h"
#include "core/ui.h"
#include "core/version.h"

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QLocale>
#include <QToolButton>

// Resets the per-run state first, so the contact name, the missing list and the stop flag start
// clean. For example, if only "Döviz kurları" and "Kolon düzeni" throw, the run still returns true
// and ends with one warning naming both.
bool BaslangicSirasi::calistir() {
    w.lblTemsilciAdi->clear();
    m_eksikler.clear();
    m_durdu = false;
    if (!girisYap()) return bitir();
    if (!gerekli([this] { sifreDegistirt(); })) return bitir();
    istege(QStringLiteral("Mesajlar"), [this] { w.MesajlariYukle(); });
    if (!gerekli([this] { ayarlariYukle(); })) return bitir();
    istege(QStringLiteral("Banner ve duyurular"), [this] { ayarGorunumu(); });
    istege(QStringLiteral("Temsilci bilgileri"), [this] { temsilciGoster(); });
    bool secildi = false;
    // A lookup that returns without an account (secildi false) ends the program like a failing
    // step, even though nothing threw.
    if (!gerekli([&] { secildi = cariSec(); }) || !secildi) return bitir();
    bool acik = false;
    if (!gerekli([&] { acik = programAcikMi(); }) || !acik) return bitir();
    istege(QStringLiteral("Döviz kurları"), [this] { dovizVeSanalPos(); });
    istege(QStringLiteral("Bağlantı bildirimi"), [this] { varlikKanaliniAc(); });
    istege(QStringLiteral("Arama listeleri"), [this] { w.FiltreListeleriniYukle(); });
    w.tmrTakipListesi.start();
    istege(QStringLiteral("Kolon düzeni"), [this] { w.KolonDuzeniYukle(); });
    if (!gerekli([this] { pencereDuzeni(); })) return bitir();
    istege(QStringLiteral("Uyarılar"), [this] { uyarilar(); });
    if (!gerekli([this] { haklarVeCariDurumu(); })) return bitir();
    if (w.m_p.OzelYaslandirma) istege(QStringLiteral("Yaşlandırma kontrolü"), [this] { w.YaslandirmaKontrol(); });
    // The presence check timer starts only for programs not hosted by the distributor, the same
    // condition under which varlikKanaliniAc opens the channel.
    if (!w.m_p.DravikHost) w.m_varlik->tmrKontrol.start();
    if (w.m_user.KullaniciTipi == 2) istege(QStringLiteral("Bildirim sesi"), [this] { w.BildirimSesiYukle(); });
    bool uygun = false;
    // A version mismatch always ends the sequence, even when the update wizard reports a restart.
    if (!gerekli([&] { uygun = surumUygunMu(); }) || !uygun) return bitir();
    if (w.m_p.SiparisBakiyeGorunsun) istege(QStringLiteral("Sipariş bakiyeleri"), [this] { w.SiparisBakiyeKontrol(); });
    if (!gerekli([this] { calismayaBasla(); })) return bitir();
    if (!m_eksikler.isEmpty()) w.m_ui.MesajGoster(baslangic::EksikAdimlarMesaji(m_eksikler), Ui::Uyari);
    return true;
}

// Returns false when the chain had already stopped, when the step throws a std::exception, or when
// the error handler stopped the chain while the step ran. Other exception types are not caught
// here.
template <class F>
bool BaslangicSirasi::gerekli(F&& adim) {
    if (m_durdu) return false;
    try {
        adim();
    } catch (const std::exception& e) {
        hataBildir(e);
        return false;
    }
    return !m_durdu;
}

// A failing optional step stops the chain only when the handler has begun closing the window.
template <class F>
void BaslangicSirasi::istege(const QString& ad, F&& adim) {
    if (m_durdu) return;
    try {
        adim();
    } catch (const std::exception& e) {
        m_eksikler << ad;
        hataBildir(e);
    }
}

// Without a handler, the exception's what() text, read as UTF-8, is shown as a warning.
void BaslangicSirasi::hataBildir(const std::exception& e) {
    if (w.hataIsleyici) w.hataIsleyici(e);
    else w.m_ui.MesajGoster(QString::fromUtf8(e.what()), Ui::Uyari);
    // The handler may have closed the window (a connection that could not be reopened, or
    // "Çıkış" of the error report).
    if (w.m_kapaniyor) m_durdu = true;
}

// With oturumAcik false, KapanisSorgusu returns Kapat without asking anything.
bool BaslangicSirasi::bitir() {
    w.oturumAcik = false;
    w.sessizKapat();
    return false;
}

// An unset sign-in hook counts as no sign-in and ends the program.
bool BaslangicSirasi::girisYap() {
    w.oturumAcik = w.girisEkrani && w.girisEkrani();
    return w.oturumAcik;
}

// A user on the initial password changes it first.
void BaslangicSirasi::sifreDegistirt() {
    // Nothing happens when the password is not the initial one or when no hook is set.
    if (w.sifreDegismeli && w.sifreDegistir) w.sifreDegistir(true);
}

// The settings of the company database and what they show at once: the captions, pictures,
// banners and timers, and the salesman responsible for the account.
void BaslangicSirasi::ayarlariYukle() {
    TProperties& p = w.m_p;
    // The visibility map is computed from these settings, so it must be applied after they are
    // loaded. The signal comes last so that listeners see the loaded values.
    p.AyarlariYukle(w.m_data.dbSirket);
    w.gorunurlukUygula(baslangic::AyarGorunurlukleri(p, w.m_user));
    Q_EMIT w.m_bildirim.ayarlarYuklendi();
}

// What the settings show besides captions and visibilities: the catalogue button, the pictures,
// the banners, the footer and the timers.
void BaslangicSirasi::ayarGorunumu() {
    const TProperties& p = w.m_p;
    if (auto* b = w.findChild<QToolButton*>(QStringLiteral("btnTaccat"))) {
        if (!p.gorunum.KatalogAdi.isEmpty()) b->setText(p.gorunum.KatalogAdi);
    }
    if (!p.gorunum.PosResmi.isEmpty()) {
        QPixmap pix;
        // An unreadable picture leaves the place empty.
        if (pix.loadFromData(p.gorunum.PosResmi, "PNG")) w.imgPOS->setPixmap(pix);
    }
    // The program information text goes to the status panel at index 5.
    w.m_durum[5]->setText(p.gorunum.PrgBilgi);
    // BannerSure is in seconds: 5 gives 5000 ms. Zero or a negative value leaves the timers'
    // existing intervals, but they are still started.
    const int bannerMs = p.BannerSure * 1000;
    if (p.FooterIsActive) {
        if (bannerMs > 0) w.tmrFooter.setInterval(bannerMs);
        w.tmrFooter.start();
        // Called once at once, so the first picture shows without waiting a full interval.
        w.FooterGoster();
    }
    if (p.gorunum.UstBanner) {
        w.pnlBanner->setVisible(true);
        if (bannerMs > 0) {
            w.tmrBannerLeft.setInterval(bannerMs);
            w.tmrBannerRight.setInterval(bannerMs);
        }
        w.tmrBannerLeft.start();
        w.tmrBannerRight.start();
        w.BannerSolGoster();
        w.BannerSagGoster();
    }
    if (p.gorunum.YuruyenYazi) w.tmrYuruyenYazi.start();
    if (w.m_user.KullaniciTipi == 2) {
        if (w.m_user.SiparisMessage) w.tmrSiparisOnay.start();
        if (w.m_user.PosMessage) w.TimerPos.start();
    }
}

void BaslangicSirasi::temsilciGoster() {
    const baslangic::Temsilci t = baslangic::TemsilciBilgisi(w.m_data.dbSirket, w.m_user.CariPlasiyerKodu);
    // Without a row, the contact box stays as it was, its name label already cleared at the start
    // of calistir.
    if (!t.var) return;
    w.lblTemsilciAdi->setText(t.ad);
    w.lblTemsilciCep->setText(t.cep);
    w.lblTemsilciMail->setText(t.mail);
    w.grpTemsilci->setVisible(true);
}

// The account a salesman works for (the account lookup; no choice ends the program), and the
// account choice of a customer with linked accounts.
bool BaslangicSirasi::cariSec() {
    TProgramUser& user = w.m_user;
    // A salesman gets the account actions and must pick an account through the hook, limited by
    // PlasiyerCariKisit. A cancelled lookup or a missing hook gives empty text and returns false.
    // A customer keeps his own account.
    if (user.plasiyer()) {
        w.ackCariSecim->setEnabled(true);
        w.ackCariSecim->setVisible(true);
        for (QAction* a : {w.ackSepetSecim, w.ackMusteriSepetSecim, w.actMusteriBilgileri}) a->setEnabled(true);
        w.gorunurlukUygula({{QStringLiteral("mmSeciliurunleriFarkliCariyeaktar"), true}});
        const QString cari = w.cariSec ? w.cariSec(user.PlasiyerCariKisit) : QString();
        if (cari.isEmpty()) return false;
        user.MusteriYukle(w.m_data.dbSirket, cari, user.TerninalNo, w.m_p.EkBilgi);
    }
    w.musteriGoster();
    // The linked-account choice is offered only to a customer, only with the CokluCari setting,
    // and only when more than one account shares his AyniCari code.
    if (!user.plasiyer() && w.m_p.CokluCari && baslangic::CokluCariVar(w.m_data.dbSirket, user.AyniCari)) {
        w.ackCariSecim->setEnabled(true);
        w.ackCariSecim->setVisible(true);
    }
    return true;
}

// The distributor may have switched the program off for this kind of user.
bool BaslangicSirasi::programAcikMi() {
    const QString kapali = baslangic::ProgramAktifMi(w.m_data.dbSirket, w.m_user.KullaniciTipi);
    if (kapali.isEmpty()) return true;
    w.m_ui.MesajGoster(kapali, Ui::Uyari);
    return false;
}

void BaslangicSirasi::dovizVeSanalPos() {
    const TProperties& p = w.m_p;
    if (w.m_user.plasiyer()) w.gorunurlukUygula({{QStringLiteral("btnSanalPos"), p.SanalPos}});
    if (p.DovizVisible) {
        const QLocale tr;
        // Rates use the default QLocale with four decimals: 34.5 shows as "34.5000", or as
        // "34,5000" under a comma-decimal locale.
        w.pnlEuro->setText(QStringLiteral("EURO : ") + tr.toString(p.DovizKuru(w.m_data.dbSirket, p.EuroID), 'f', 4));
        w.pnlDolar->setText(QStringLiteral("DOLAR : ") + tr.toString(p.DovizKuru(w.m_data.dbSirket, p.DolarID), 'f', 4));
        w.pnlDoviz->setVisible(true);
    }
    // The salesman lists of the analysis pages are filled when those pages are built.
}

// The presence channel of a program that is not hosted by the distributor.
void BaslangicSirasi::varlikKanaliniAc() {
    if (w.m_p.DravikHost) return;
    const TProgramUser& user = w.m_user;
    w.m_varlik->setHost(w.m_p.ServisHost());
    w.m_varlik->setSatir(
        TDataListeModul::UygulamaAdi(user.plasiyer() ? user.PlasiyerKodu : user.CariKodu, user.TerninalNo, ProgramVersiyonu()));
    w.m_varlik->AppUserKontrol();
}

// The window title and the edition's own changes.
void BaslangicSirasi::pencereDuzeni() {
    // An empty company name falls back to the fixed title.
    w.setWindowTitle(w.m_p.Company.isEmpty() ? QStringLiteral("Torvala") : w.m_p.Company);
    // Every object carrying the name gets the property. A name that matches no object changes
    // nothing.
    for (const auto& d : baslangic::MarkaDegisiklikleri(w.m_p.FCompanyBr, w.m_user.plasiyer()))
        for (QObject* o : w.findChildren<QObject*>(d.objectName)) o->setProperty(d.property, d.value);
}

// The due-date and cheque warnings, the second payment page and the web pages.
void BaslangicSirasi::uyarilar() {
    w.VadeUyarisi();
    w.CekSenetUyarisi();
    w.SanalPos2Hazirla();
    w.WebOnbellekBaslat();
}

// A customer's rights; the account's lock state.
void BaslangicSirasi::haklarVeCariDurumu() {
    const TProgramUser& user = w.m_user;
    // A customer gets his rights and, only with FaturaKilit, the invoice lock notice. A salesman
    // sees the lock notices for states B and C whatever that setting is.
    if (!user.plasiyer()) {
        musteriHaklari();
        if (w.m_p.FaturaKilit && user.Durumu == QLatin1String("B")) w.m_ui.MesajGoster(w.m_p.FaturaMesaj, Ui::Uyari);
        return;
    }
    w.gorunurlukUygula({{QStringLiteral("pnlCari"), w.m_p.SepetRehber_HizliCari}, {QStringLiteral("mnUrunSepetMusteri"), true}});
    if (user.Durumu == QLatin1String("B")) w.m_ui.MesajGoster(QStringLiteral("Müşteri Fatura işlemlerine kilitli"), Ui::Uyari);
    else if (user.Durumu == QLatin1String("C")) w.m_ui.MesajGoster(QStringLiteral("Müşteri Tüm işlemlere Kilitli"), Ui::Uyari);
}

void BaslangicSirasi::musteriHaklari() {
    const CariYetkileri y = YetkiYukle(w.m_data.dbSirket, w.m_user, w.m_user.CariKodu, w.m_user.TerninalNo);
    // Without a rights row for the account, the visibilities stay as the settings set them.
    if (!y.SatirVar) return;
    w.gorunurlukUygula({{QStringLiteral("tabCariHareket"), y.HareketGorme},
                        {QStringLiteral("btnYaslandirma"), y.YaslandirmaGorme},
                        {QStringLiteral("tabPos"), y.PosKullanim},
                        {QStringLiteral("btnSanalPos"), y.PosKullanim},
                        {QStringLiteral("tabEvrakListesi"), y.BeklemEvrakGorme},
                        {QStringLiteral("tabEnCokSatan"), y.EnCokSatanGorme},
                        {QStringLiteral("tabMarkaSatis"), y.RepxpertGorme},
                        {QStringLiteral("grdAramaViewResim"), y.ResimGoster},
                        {QStringLiteral("grdSepetViewResim"), y.ResimGoster},
                        {QStringLiteral("grdAramaViewmuadil"), y.MuadilGoster},
                        {QStringLiteral("grdv_spt_Muadil"), y.MuadilGoster},
                        {QStringLiteral("mmMuadilleriniGoster"), y.MuadilGoster},
                        {QStringLiteral("grdAramaViewBakiye"), !y.MiktarGosterme},
                        {QStringLiteral("Grdv_Spt_Bakiye"), !y.MiktarGosterme}});
    // The equivalents actions are also disabled, not only hidden, when the right is missing.
    for (QAction* a : w.findChildren<QAction*>(QStringLiteral("mmMuadilleriniGoster"))) a->setEnabled(y.MuadilGoster);
}

// The distributor requires this program's version; otherwise the update wizard runs and the
// program ends.
bool BaslangicSirasi::surumUygunMu() {
    // Any difference in the version string, older or newer, runs the wizard.
    if (w.m_p.Versiyon == ProgramVersiyonu()) return true;
    const bool yeniden = w.guncellemeSihirbazi && w.guncellemeSihirbazi();
    if (!yeniden) w.m_ui.MesajGoster(QStringLiteral("Güncelleme başarısız.."), Ui::Dikkat);
    return false;
}

void BaslangicSirasi::calismayaBasla() {
    // Stock movement actions are enabled exactly when visible at this point, so the brand changes
    // and visibilities applied earlier decide.
    for (QAction* a : w.findChildren<QAction*>(QStringLiteral("mmStokHareket"))) a->setEnabled(a->isVisible());
    if (w.karartma) w.karartma(w.m_p.EkrarKarartma);
    w.tmrReklam.start();
    w.tmrReklam2.start();
    w.TimerVersiyonKontrol.start();
    // Only sales support may choose from all baskets.
    w.ackTumSepetSecim->setEnabled(w.m_user.KullaniciTipi == 2);
    // Set last, so calisiyor() is true only after every required step has passed.
    w.m_calisiyor = true;
}
