#pragma once
// The sign-in screen: user code and password, "Şifremi Hatırla", the "Local" connection
// choice of salesmen, the logo picture, and the close query that runs the sign-in test.

#include <QDialog>
#include <QPixmap>
#include <QUrl>

#include <exception>
#include <functional>

#include "core/session/giris.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TDataListeModul;
class TProgramUser;
class TProperties;

class TfrmGirisEkrani : public QDialog {
    Q_OBJECT
public:
    // Reads the installation's sign-in mode (GirisSekli: 0 salesman, 1 customer), terminal
    // number and user code; the last two go into the session.
    TfrmGirisEkrani(TDataListeModul& veri, TProperties& properties, TProgramUser& user, QWidget* parent = nullptr);

    // Outcome of the screen.
    bool girisYapildi() const { return m_girisYapildi; }
    bool sifreDegistirilmeli() const { return m_sifreDegistirilmeli; }
    int fBaglantiID() const { return m_giris.fBaglantiID; }
    int sonSonuc() const { return m_sonSonuc; } // last result code; -1 before any attempt
    int girisSekli() const { return m_girisSekli; }

    // The main window's part: version check and update wizard, port check screen, opening a
    // web address (default: the desktop's browser), reporting an unexpected error (default:
    // a warning message).
    std::function<bool()> yeniVersiyonVar;
    std::function<void()> guncellemeSihirbazi;
    std::function<void()> portKontrol;
    std::function<void(const QUrl&)> webAc;
    std::function<void(const std::exception&)> hataIsleyici;
    // Writes why the connection failed to the program's log (the program's error handler).
    std::function<void(const QString&)> kayitYaz;

    // The built-in picture "giris_jpg": the brand name on the edition's gradient.
    static QPixmap YerlesikResim(const TProperties& properties, const QSize& size);

    void done(int r) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void resimYukle();
    void girisAyarlariniOku();
    void kapanisAyarlariniYaz();
    bool girisDene(); // true when the screen may close

    TDataListeModul& m_data;
    TProperties& m_properties;
    TProgramUser& m_user;
    GirisKontrol m_giris;

    int m_girisSekli = 1;
    bool m_girisYapildi = false;
    bool m_sifreDegistirilmeli = false;
    int m_sonSonuc = -1;
    bool m_kapanisSorgusu = false;
    bool m_gosterildi = false;

    QLabel* ImageLogo = nullptr;
    QLabel* lblVersiyon = nullptr;
    QLabel* lblTerminal = nullptr;
    QLineEdit* edtKullaniciKodu = nullptr;
    QLineEdit* edtKullaniciSifre = nullptr;
    QCheckBox* chkSifre = nullptr;
    QCheckBox* chkLocal = nullptr;
    QPushButton* btnEvet = nullptr;
    QPushButton* btnHayir = nullptr;
    QLabel* lblPortKontrol = nullptr;
    QLabel* LinkLabel = nullptr;
};
