#pragma once
// The main window: the work-area pages, the toolbars, the status bar, the timers, the start-up
// sequence after the sign-in and the close of the program.

#include "app/baslangic.h"
#include "basket/stokbilgi.h"
#include "core/session/oturumbildirici.h"

#include <QElapsedTimer>
#include <QMainWindow>
#include <QPointer>
#include <QSet>
#include <QTimer>

#include <functional>
#include <memory>

class QAction;
class QDialog;
class QLabel;
class QPushButton;
class QStackedWidget;
class QToolBar;
class QToolButton;
class QGroupBox;
class QFrame;
class TDataListeModul;
class TProgramUser;
class TProperties;
class Ui;
class VarlikKanali;
class AramaSayfasi;
class SepetSayfasi;
class FinansSayfasi;
class HizliCariPaneli;
class CariSecimi;
class TSiparisGonder;
class SiparisSayfasi;
class SiparisOnaySayfasi;
class TVadeUyarilari;
class TUrunListeleri;
class TKatalogSayfalari;
class OemFiyatlarSayfasi;
class WebSayfasi;
class QAbstractItemView;
struct SiparisGirdisi;
struct SiparisBilgisi;
class TMesajlar;
class TYuruyenYazi;
class YuruyenYaziPaneli;
class BildirimSesi;
class KampanyaSayfasi;
class KatalogWebSayfasi;
class PlasiyerBildirimSayfasi;
class BekleyenIrsaliyeSayfasi;
class SiparisBakiyeSayfasi;
class PlasiyerSiparisBakiyeSayfasi;
class SanalPosSayfasi;
struct MuadilGorunumu;
class TakipDenetimi;
class TAnaliz;
class AnalizSayfasi;
class BannerSeridi;
class BannerKutusu;

class TfrmListeMain : public QMainWindow {
    Q_OBJECT
    // The start-up sequence works on the window's controls and timers.
    friend class BaslangicSirasi;

public:
    TfrmListeMain(TProperties& properties, TProgramUser& user, TDataListeModul& veri, Ui& ui, QWidget* parent = nullptr);
    ~TfrmListeMain() override;

    // The start-up sequence after the window is shown: sign-in, settings, account choice,
    // rights, version check, timers. False when the program must end (the window is closed
    // without questions).
    bool baslat();

    // Hooks that tests and the program set (defaults run the real dialogs).
    std::function<bool()> girisEkrani;                        // sign-in screen; true when a user signed in
    std::function<void(bool zorunlu)> sifreDegistir;          // password change dialog
    std::function<QString(const QStringList& kisit)> cariSec; // salesman's account lookup
    std::function<bool()> guncellemeSihirbazi;                // update wizard; true when the program restarts
    std::function<void(bool)> karartma;                       // screen dimming behind modal dialogs
    // The application-wide error handler (log, report, reconnect); without it the error text
    // is shown as a message.
    std::function<void(const std::exception&)> hataIsleyici;

    // Session state of the start-up.
    bool oturumAcik = false;     // a user signed in
    bool sifreDegismeli = false; // signed in with the initial password
    qint64 fBaglantiID = 0;      // connection log id, sent to ap_Logout at exit
    int fBannerLeftCount = 0, fBannerRightCount = 0, fFooterCount = 0;

    // Named controls.
    QStackedWidget* pgcWorkArea = nullptr;
    QWidget* sayfa(const QString& objectName) const;
    void sayfaAc(const QString& objectName);
    QString aktifSayfa() const;

    // Timers of the main window (created stopped).
    QTimer tmrTakipListesi, tmrReklam, tmrReklam2, tmrSiparisOnay, tmrYuruyenYazi, tmrBannerLeft, tmrBannerRight, tmrFooter,
        TimerPos, TimerVersiyonKontrol, tmrAktif;

    // The start-up sequence has finished: the program is working.
    bool calisiyor() const { return m_calisiyor; }

    // Orderly shutdown: timers, presence channel, connection, stored layout.
    void ProgramClose();
    // Closes without the exit questions (cancelled start-up, "Çıkış" of the error report).
    void sessizKapat();

    // The account chosen for the session changed (start-up, customer selection).
    void musteriGoster();
    // The session's account changed: the name bar and the open page follow.
    void musteriDegisti();
    // The status-bar panels 1..6.
    QLabel* durumPaneli(int i) const;
    QString aktifSure() const;
    // Shows and hides named controls and grid columns: every page applies the names it has.
    void gorunurlukUygula(const QHash<QString, bool>& v);
    // Every name a visibility map has named so far, and whether a control or a grid column of
    // that name exists (a misspelt name would silently change nothing).
    const QSet<QString>& gorunurlukAdlari() const { return m_gorunurlukAdlari; }
    bool gorunurlukAdiVar(const QString& ad) const;
    // The session's news (account, basket, visibilities, settings).
    OturumBildirici& bildirim() { return m_bildirim; }

    VarlikKanali* varlik() const { return m_varlik; }
    AramaSayfasi* aramaSayfasi() const { return m_arama; }
    SepetSayfasi* sepetSayfasi() const { return m_sepet; }
    HizliCariPaneli* hizliCariPaneli() const { return m_hizliCari; }
    CariSecimi& cariSecimi() { return *m_cariSecimi; }
    // The POS page: an order that must be paid first opens it (SiparisOdemesi).
    SanalPosSayfasi* sanalPosSayfasi() const { return m_sanalPos; }
    TakipDenetimi& takipDenetimi() { return *m_takipDenetimi; }
    SiparisOnaySayfasi* siparisOnaySayfasi() const { return m_siparisOnay; }
    // The port check screen (from the sign-in screen).
    void portKontrol();

    // Adds product sStokkodu to the basket of the account being worked for, or changes its
    // line ("liste" from a product list, "sepet" from the basket). True when a line was written.
    bool SiparisEkle(const QString& sStokkodu, const QString& sGonderimYeri = QStringLiteral("liste"));
    TStokBilgi& stokBilgi() { return m_stokBilgi; }

    // The desktop notice at the bottom right of the screen, headed "Uyari (iCount)"; a click
    // on it opens the order approval list.
    void PopupMessage(const QString& sMessage, int iCount);
    // The notification sound, when it was loaded (sales support).
    void BildirimSesiCal();
    BildirimSesi* bildirimSesi() const { return m_ses; }
    KampanyaSayfasi* kampanyaSayfasi() const { return m_kampanya; }
    KatalogWebSayfasi* katalogWebSayfasi() const { return m_teccat; }
    PlasiyerBildirimSayfasi* plasiyerBildirimSayfasi() const { return m_plasiyerBildirim; }
    BekleyenIrsaliyeSayfasi* bekleyenIrsaliyeSayfasi() const { return m_bekleyenIrsaliye; }
    SiparisBakiyeSayfasi* siparisBakiyeSayfasi() const { return m_siparisBakiye; }
    PlasiyerSiparisBakiyeSayfasi* plasiyerSiparisBakiyeSayfasi() const { return m_plsSiparisBakiye; }
    TYuruyenYazi* yuruyenYazi() const { return m_yuruyenYazi.get(); }
    // The banner and footer strips with their picture lists.
    BannerSeridi& memBannerLeft() { return *m_bannerLeft; }
    BannerSeridi& memBannerRight() { return *m_bannerRight; }
    BannerSeridi& memFooterData() { return *m_footer; }

protected:
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void kontrolGorunurlukleri(const QHash<QString, bool>& v);
    // The close query's basket test: the account's whole basket has lines.
    bool sepetDolu();
    void olustur();
    void aramaSayfasiKur();
    void sepetSayfasiKur();
    void cariSecimiKur();
    void finansSayfasiKur();
    void plasiyerSayfasiKur(); // after the finance page: its lists print through it
    void satisDestekSayfasiKur();
    // "Sipariş Gönder": the order placing of the basket page (after the basket and finance pages).
    void siparisKur();
    void siparisSayfasiKur();
    void siparisOnaySayfasiKur();
    // The tracking list's pages (after the orders and salesman pages).
    void takipListesiKur();
    // "Netsis'e Aktar ve Yazdır" over the selected orders of the approval list.
    void listeAktar();
    // The order detail window of a waiting order (the approval list's "Sipariş Aç").
    void siparisDetayAc(qint64 siparisNo);
    // The waybill dialog "Sipariş Birleştirme": empty, or for an account with its open lines
    // fetched (those of its open "SEVK" requests when talepten).
    void SiparisBirlestirmeAc(const QString& cariKodu = QString(), bool talepten = false);
    // "Sipariş İrsaliyeleştirme" on the sales-support "İşlemler" tab (after its other buttons).
    void siparisBirlestirmeKur();
    // A new button under the others on the sales-support page's "İşlemler" tab (the tab is
    // made with its first button); null without the sales-support page.
    QPushButton* islemDugmesi(const char* ad, const char* metin);
    SiparisGirdisi siparisGirdisi();
    SiparisBilgisi siparisBilgisiSor();
    bool siparisOdemesi(const SiparisGirdisi& g, bool nakliye);
    void kampanyaSayfasiKur();
    void teccatSayfasiKur();
    void plasiyerBildirimSayfasiKur();
    // The salesman's waiting waybills; a waybill opens in the invoice detail window.
    void bekleyenIrsaliyeSayfasiKur();
    // The order balances: the account's list on the orders page, the search grid's two
    // windows, the salesman's list of his customers' balances.
    void siparisBakiyeKur();
    // "İstek Öneri" on the toolbar, the returns page "TabIade" and "Robot Kelime Kayıtları" on
    // the sales-support "İşlemler" tab.
    void istekIadeRobotKur();
    void temsilciBaglantisiKur();
    void yuruyenYaziKur();
    // The order approval list of the sales-support page, when the page has it.
    void siparisOnayAc();
    void sanalPosSayfasiKur();
    // The product lists of the stock, salesman and sales-support pages.
    void urunListeleriKur();
    // The OEM numbers beside the search result, the catalogue links, the OEM prices and the
    // supplier list of the search filter.
    void katalogSayfalariKur();
    // "Oem Fiyatlar": the OEM price site with WebOem, else the local OEM price list.
    void OemFiyatlarAc();
    // The supplier list; the search runs after it whenever a supplier is chosen or set.
    void TedarikciListesi();
    // The salesman analyses of the salesman and sales-support pages and the account's brand
    // sales on the stock page; premium rows open the invoice detail.
    void analizSayfalariKur();
    // "Finans": the finance page, its movements page first.
    void FinansAc();
    // Showing the search or the basket page once the program is running: the distributor may
    // have switched the program off in the meantime.
    void sayfaGosterildi(const QString& sayfa);
    void urunSepetListesi();
    void musteriBilgileriGoster();
    void gorunumUygula();
    QToolButton* sayfaDugmesi(QToolBar* bar, const QString& name, const QString& caption, const QString& page);
    QToolButton* aracDugmesi(QToolBar* bar, const QString& name, const QString& caption);
    void surumKontrolEt(); // the ten-minute version check
    void hesapMakinesi();
    void uzaktanYardim();
    void tusBilgisi();
    // A control on a work-area page that the user cannot bring forward (its button is hidden).
    bool sayfaKapali(const QWidget* w) const;
    void aktifDegisti(bool aktif);
    void konumlariAyarla();
    // The banners and the salesman contact block follow the window's size.
    void ustBilgiBoyutla();
    // The window's size and place, remembered per user under the edition's brand.
    QString pencereAnahtari() const;
    void pencereKonumuYukle();
    void pencereKonumuKaydet();

    // Steps whose work belongs to later parts of the program.
    void MesajlariYukle();
    void FiltreListeleriniYukle();
    void KolonDuzeniYukle();
    // The overdue-debt and cheque warnings of the current account.
    void VadeUyarisi();
    void CekSenetUyarisi();
    void SanalPos2Hazirla();
    void WebOnbellekBaslat() {}
    void YaslandirmaKontrol();
    // The finance page with its on-screen aging page in front.
    void finansYaslandirmaAc();
    void BildirimSesiYukle();
    // The order balances of the account at start: with open lines, the orders page opens on
    // its balance list.
    void SiparisBakiyeKontrol();
    // The tracked products that came into stock; from the timer the window is one the program
    // opens on its own.
    void TakipListesiDenetle(bool kendiliginden = false);
    void ReklamGoster();
    void Reklam2Goster();
    // The approval list's timer: the list read again, new orders announced.
    void SiparisOnayKontrol();
    void YuruyenYaziGoster();
    // The banner and footer strips' timers.
    void BannerSolGoster();
    void BannerSagGoster();
    void FooterGoster();
    // The strips, their pictures, buttons and "Footer Aç".
    void bannerKur();
    void PosBildirimKontrol();
    void VadeHesabi();
    void EkstreToplamlariTemizle();
    bool YaslandirmaRaporu();
    void IstekSikayet() {}
    // Shows the basket page; on the page already, lists the basket again.
    void SepetiAc();
    // The picture window of a product; liste is the list it may step through.
    void ResimGoster(const QString& stokKodu, const QString& stokAdi, QAbstractItemView* liste = nullptr);
    // The equivalents window of a group, with the looks of the search or the basket grid.
    void MuadilPenceresi(const QString& muadilKod, const MuadilGorunumu& gorunum);
    void aramaMuadilleri(const QString& muadilKod);
    void sepetMuadilleri(const QString& muadilKod);
    // The complement groups of a product; a group chosen there is searched.
    void TamamlayiciPenceresi(const QString& stokKodu);
    // The equivalents and complements: the search page's requests, the back office's windows
    // on the "İşlemler" page of sales support.
    void muadilKur();
    void muadilTanimAc();
    void tamamlayiciTanimAc();
    // The back office's open order balances: the request list, "Sevke Hazır" and "Sevk
    // Edilemeyen" on the sales-support page, the closing dialogs on its "İşlemler" tab.
    void destekBakiyeKur();
    // The closing dialog "Sipariş Kapatma": empty, or for an account with its open lines
    // fetched (those of its open "IPTAL" requests when talepten).
    void SiparisKapatmaAc(const QString& cariKodu = QString(), bool talepten = false);
    void MarkaSiparisKapatmaAc();
    // The collection list of the salesman page (after the finance page).
    void tahsilatListesiKur();

    OturumBildirici m_bildirim;
    QSet<QString> m_gorunurlukAdlari;
    TProperties& m_p;
    TProgramUser& m_user;
    TDataListeModul& m_data;
    Ui& m_ui;
    VarlikKanali* m_varlik = nullptr;
    AramaSayfasi* m_arama = nullptr;
    SepetSayfasi* m_sepet = nullptr;
    FinansSayfasi* m_finans = nullptr;
    SanalPosSayfasi* m_sanalPos = nullptr;
    HizliCariPaneli* m_hizliCari = nullptr;
    std::unique_ptr<CariSecimi> m_cariSecimi;
    std::unique_ptr<TVadeUyarilari> m_vadeUyarilari;
    std::unique_ptr<TUrunListeleri> m_urunListeleri;
    std::unique_ptr<TKatalogSayfalari> m_katalogSayfalari;
    OemFiyatlarSayfasi* m_oemFiyatlar = nullptr;
    WebSayfasi* m_oemWeb = nullptr;
    std::unique_ptr<TSiparisGonder> m_siparisGonder;
    SiparisSayfasi* m_siparisler = nullptr;
    SiparisOnaySayfasi* m_siparisOnay = nullptr;
    std::unique_ptr<TMesajlar> m_mesajlar;
    std::unique_ptr<TYuruyenYazi> m_yuruyenYazi;
    YuruyenYaziPaneli* MarqueeStatus = nullptr;
    BildirimSesi* m_ses = nullptr;
    KampanyaSayfasi* m_kampanya = nullptr;
    KatalogWebSayfasi* m_teccat = nullptr;
    PlasiyerBildirimSayfasi* m_plasiyerBildirim = nullptr;
    BekleyenIrsaliyeSayfasi* m_bekleyenIrsaliye = nullptr;
    SiparisBakiyeSayfasi* m_siparisBakiye = nullptr;
    PlasiyerSiparisBakiyeSayfasi* m_plsSiparisBakiye = nullptr;
    TStokBilgi m_stokBilgi;
    QPointer<QDialog> m_muadilTanim, m_tamamlayiciTanim;
    std::unique_ptr<TakipDenetimi> m_takipDenetimi; // the tracking list's arrival check
    std::unique_ptr<TAnaliz> m_analiz;
    QList<AnalizSayfasi*> m_analizSayfalari;
    QHash<QString, QWidget*> m_sayfalar;
    QList<QLabel*> m_durum;
    QLabel* m_lblAktif = nullptr;
    QFrame* pnlMusteriAdi = nullptr;
    QLabel* lblMusteriAdi = nullptr;
    QGroupBox* grpTemsilci = nullptr;
    QLabel *lblTemsilciAdi = nullptr, *lblTemsilciCep = nullptr, *lblTemsilciMail = nullptr;
    QFrame* pnlDoviz = nullptr;
    QLabel *pnlEuro = nullptr, *pnlDolar = nullptr;
    QLabel* imgPOS = nullptr;
    QFrame* pnlBanner = nullptr;
    QToolButton *btnNext = nullptr, *btnPrior = nullptr;
    QFrame* pnlFooter = nullptr;
    QToolButton *btnFooterPrior = nullptr, *btnFooterNext = nullptr;
    QFrame* ledHaber = nullptr;
    QAction* actHemenSiparis = nullptr;
    QAction *ackCariSecim = nullptr, *actMusteriBilgileri = nullptr, *ackCalculator = nullptr, *actSepet = nullptr,
            *ackSepet = nullptr, *ackSepetSecim = nullptr, *ackTumSepetSecim = nullptr, *ackMusteriSepetSecim = nullptr;
    qint64 m_aktifMs = 0;
    QElapsedTimer m_aktifSaat;
    bool m_kapaniyor = false;
    bool m_calisiyor = false; // the start-up sequence has finished
    bool m_sessiz = false;
    std::unique_ptr<BannerSeridi> m_bannerLeft, m_bannerRight, m_footer;
    BannerKutusu *imgRightBanner = nullptr, *imgLeftBanner = nullptr, *imgFooter = nullptr;
    QAction* actFooter = nullptr;
};
