#pragma once
// All configuration of the program: the distributor edition's values, the installation file
// "Kurulum.ini" (enciphered database credentials, program key, hosted server addresses and the
// other installation secrets, which are never compiled into the program), the settings file
// "Ayarlar.ini" (server address and port, last sign-in values), and the settings table
// tb_ayarlar of the company database, read once after sign-in.

#include <QByteArray>
#include <QColor>
#include <QString>
#include <QStringList>

#include <stdexcept>
#include <vector>

class Database;

// A text that should be a number and is not (the port of the settings file).
class ConversionError : public std::runtime_error {
public:
    explicit ConversionError(const QString& message) : std::runtime_error(message.toStdString()), m_message(message) {}
    QString message() const { return m_message; }

private:
    QString m_message;
};

// One shipping branch of the branch list.
struct SubeItem {
    QString caption; // SUBE_ADI
    QString value;   // SUBE_KODU directly followed by DEPO_KODU
    int tag = 0;     // DEPO_KODU
};

class TProperties {
public:
    static constexpr const char* kAyarlarIni = "Ayarlar.ini";
    static constexpr const char* kKurulumIni = "Kurulum.ini";

    // Sets the defaults, reads the installation file and performs the settings-file rewrite of
    // the old hosted server address.
    TProperties();

    // What reading the installation file found wrong with it (unreadable, skipped lines), to be
    // told with the start-up's check.
    QString KurulumUyarisi;
    // The start-up's check of the installation file: empty when the values every installation
    // needs are there, otherwise one message naming the file and what is missing.
    QString KurulumHatasi() const;

    // ---- identity, connection and credentials ----
    QString FUserName;   // company database login, Triple-DES enciphered (Base64)
    QString FPassword;   // company database password, enciphered
    QString FProgramKey; // program key in the program's text encoding
    QString FDatabase;   // company database name, enciphered
    QString FEmailPass;  // error-report mail password in the program's text encoding
    QString FCompanyWeb;
    QString FCompanyBr = QStringLiteral("Merivan");
    bool FAracMarka = false;
    bool FGirisResmi = false;
    bool FLocalConnection = false;
    QString KDatabase;
    bool DravikHost = true;
    QString FirmaUnvan = QStringLiteral("MERIVAN OTOMOTİV YEDEK PARÇA VE MADENİ YAĞ İTHALAT İHRACAT SAN. TİC. LTD. ŞTİ.");
    QString Company;
    QString MesajBaslik = QStringLiteral("Merivan");
    QString MusteriID = QStringLiteral("23");
    // The e-document viewer of this edition (documents are shown by their UUID and type).
    QString EBelgeAdresi = QStringLiteral("https://ebelge.merivan.com.tr");
    // The distributor's customer number at the carrier (shipment tracking).
    QString KargoMusteriNo;
    QString EkBilgi;
    QString Versiyon;
    QString SeriNo;
    QString websiteadresi;
    QString katalogAdresi;

    // Embedded company database file (installation value); empty means SQL Server.
    QString GomuluVeritabani;

    // ---- appearance ----
    QString FP_Skin = QStringLiteral("Caramel");
    QColor FP_FormColor{247, 245, 241};
    QColor FP_TopBarColorStart{190, 174, 143};
    QColor FP_TopBarColorStop{255, 255, 255};
    QColor FP_NameBarColorStar{192, 192, 192};
    QColor FP_NameBarColorStop{114, 98, 65};
    QColor FP_HeaderTextColor{128, 64, 64};
    QColor FP_GridFirstColor{255, 255, 255};
    QColor FP_GridNextColor{255, 255, 185};
    QColor FP_GridCostCoulmn{206, 194, 170};
    QColor FP_GridKmpColor{198, 255, 198};
    QColor FP_GridActiveColor{114, 98, 65};
    QColor FP_GridActiveTextColor{255, 255, 255};
    QColor FP_ComponentsFocusColor{255, 255, 255};
    QColor FP_NameBarTextColor{255, 255, 255};
    QColor FP_TopBarButtonColorStart{255, 237, 191};
    QColor FP_TopBarButtonColorStop{255, 186, 82};
    QColor FP_FormTextColor{0, 0, 0};
    QColor FP_TopBarTextColor{0, 0, 0};
    bool EskiIconlar = false;

    // ---- captions and stock display ----
    QString IskKolon1, IskKolon2, IskKolon3, IskKolon4, IskKolon5, IskKolon6, IskKolon7;
    QString KmpIskontosu;
    QString CepIsk;
    int StokDurum = 1;
    QString StokDurumCaption = QStringLiteral("STOK DURUMU");
    QString StokDurumCaption1, StokDurumCaption2, StokDurumCaption3;
    int EuroID = 2;
    int DolarID = 1;
    bool DovizVisible = false;
    bool YoldaSiparisMiktari = false;

    // ---- ordering rules and limits ----
    bool FaturaKilit = false;
    QString FaturaMesaj;
    bool TumKilit = false;
    QString TumMesaj;
    bool SiparisLimitAktif = false;
    double SiparisLimitTutar = 0;
    QString SiparisLimitMesaj;
    bool KargoLimitAktif = false;
    double KargoLimitTutar = 0;
    QString KargoLimitMesaj;
    bool MinSiparisGelsin = false;
    bool KalemNot = false;
    bool SiparisUyarisi = false;
    bool IsSepetSorgu = false;
    bool SiparisBakiyeGorunsun = false;
    bool SiparisDegisim = false;
    bool SiparisIskontoDegistiremesin = false;
    bool BakiyeTakibi = false;
    bool IsPrintCheck = false;
    bool IsHesapPassword = false;
    bool CokluCari = false;
    bool SepetRehber_HizliCari = false;
    bool IsPlasiyerChange = false;
    bool IsCokluSube = false;

    // ---- due dates, warnings and analyses ----
    bool Vade_UyariSistemi = false;
    double Vade_AltLimit = 0;
    int Vade_GecmisGun = 0;
    QString Vade_Mesaj;
    bool CekSenetBugunUyari = false;
    bool Yaslandirma = false;
    bool OzelYaslandirma = false;
    bool AylikBorcGoster = false;
    bool PuanUygulamasi = false;
    bool PuanDeger = false;

    // ---- equivalents and catalogue ----
    bool MuadilVarYok = false;
    bool MuadilUygulama = false;
    bool MuadilGelsin = false;
    bool MuadilCokluEkleme = false;
    bool WebOem = false;
    // The OEM price site opened on the page tabOemWeb with WebOem (an installation value).
    QString OemFiyatAdresi;

    // ---- ERP transfer ----
    QString vtHostName;
    QString vtUserName;
    QString vtPassword;
    QString AktarimSirketi;
    QString AktarimTipi;
    QString DekSeriNo;
    bool AktarimAktif = false;
    bool SeriOtomatik = false;
    bool MuhasebeOnay = false;
    QString ProjeKodu;
    bool ProjeAktif = false;
    bool KdvDahil = false;
    bool IsIrsaliye = false;
    bool IrsaliyeOzelBasim = false;

    // ---- payments, returns and web pages ----
    bool SanalPos = false;
    QString SanalPosUrl;
    QString SanalPOsUrl2;
    bool PosExternal = false;
    bool IadeAktif = false;
    QString IadeUrl;
    bool KampanyaSekmesi = false;
    QString KampanyaWeAdres;
    QString DuyuruWebAdres;

    // ---- banners, footer and scrolling text ----
    int BannerSure = 0;
    int BannerLeftTekrar = 0;
    int BannerRightTekrar = 0;
    int FootherTekrar = 0;
    bool FooterIsActive = false;
    int YYaziTekrar = 0;
    int YaziHizi = 0;
    bool EkrarKarartma = false;

    // ---- values of the settings load that the main window applies to its controls ----
    struct Gorunum {
        bool KatalogGoster = false;        // ISKATALOG: catalogue button
        QString KatalogAdi;                 // KATALOG_NAME: its caption
        bool SepetKarsilanabilir = false;   // SEPET_KARSILANABILIR: attainable totals box
        bool KatalogGorunum = false;        // KATALOG_GORUNUM: picture view of the search grid
        QColor Renk1, Renk2, Renk3;         // RENK1..3: invalid = the toolkit's default colour
        bool MusteriIsmi = false;           // MUSTERIISIM = "E": customer-name bar
        bool YuruyenYazi = false;           // YURUYENYAZI = "E": scrolling text
        QByteArray PosResmi;                // POS_IMAGE: PNG bytes, empty when NULL
        bool FiyatSekmesi = false;          // FIYATSEKMESI = "E": price panel
        bool UstBanner = false;             // USTBANNER = "E": left and right banners
        QString PrgBilgi;                   // PRG_BILGI: support line of the status bar
    } gorunum;
    bool AyarlarYuklendi = false;

    // ---- settings file ----
    // Server address: Connect/Host, or Connect/Host_Local with LocalConnection, deciphered.
    QString HostName() const;
    QString ServisHost() const { return HostName(); }
    // Server port: Connect/Port (default: the installation's enciphered port), deciphered;
    // raises ConversionError when the text is not a number.
    int Port() const;
    bool LocalConnection() const { return FLocalConnection; }
    void setLocalConnection(bool on);

    // Deciphered installation values.
    QString VeritabaniKullanici() const;
    QString VeritabaniSifre() const;
    QString VeritabaniAdi() const;
    QString EmailSifre() const;

    // ---- company database ----
    // The settings load (select * from tb_ayarlar). A missing column raises DatabaseError
    // naming it; values read before it stay set.
    void AyarlariYukle(Database& db);
    // Currency rate of TB_DOVIZ; 0 when the currency is unknown.
    double DovizKuru(Database& db, int dovizId) const;
    // The shipping branch list (TB_SUBELER with several branches, else TB_AYARLAR).
    std::vector<SubeItem> SubeDoldur(Database& db, bool cokluSube) const;

    // Reads a value of the installation file (section Kurulum).
    static QString KurulumOku(const QString& key, const QString& defaultValue = QString());

private:
    // kaynak names the value for the message when it cannot be deciphered ("Kurulum.ini: Password").
    QString coz(const QString& enciphered, bool aes, const QString& kaynak) const;
};
