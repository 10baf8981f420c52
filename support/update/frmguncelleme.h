#pragma once
// The update wizard "Program Güncelleme": checks for a new version, downloads and checks the
// files, installs them and, when the user confirms, restarts the program. It starts by itself
// when shown and runs the steps one after another; the transfers run on a worker thread so
// the window stays responsive and "Vazgeç" can stop them.

#include <QDialog>

class GuncellemeIstemcisi;
class QLabel;
class QProgressBar;
class QPushButton;
class QThread;
class Ui;

class TfrmGuncelleme : public QDialog {
    Q_OBJECT
public:
    enum class Adim { Bekliyor, Kontrol, Indirme, Kurulum, YenidenBaslatma, Bitti };

    explicit TfrmGuncelleme(GuncellemeIstemcisi& istemci, QWidget* parent = nullptr);
    ~TfrmGuncelleme() override;

    // When set (default), each successful step runs the next one by itself; otherwise the
    // wizard waits for "Sonraki".
    void setOtomatik(bool on) { m_otomatik = on; }

    // True when the program is being restarted: the caller ends the program.
    bool yenidenBaslatiliyor() const { return m_yenidenBaslatiliyor; }
    Adim adim() const { return m_adim; }

    // Runs the wizard modally through ui; true when the program is being restarted.
    static bool Calistir(GuncellemeIstemcisi& istemci, Ui& ui, QWidget* parent = nullptr);

    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private Q_SLOTS:
    void btnBaslatClick();
    void btnSonrakiClick();
    void btnYenidenBaslatClick();
    void btnVazgecClick();
    void btnCikisClick();

private:
    void calistir(Adim adim);
    void adimBitti(Adim adim, bool ok, bool yeniVar);
    void adimGoster(Adim adim);
    void durum(const QString& text);
    void dugmeler(bool baslat, bool sonraki, bool yenidenBaslat, bool vazgec, bool cikis);
    void isciyiBekle();

    GuncellemeIstemcisi& m_istemci;
    Adim m_adim = Adim::Bekliyor;
    Adim m_sonraki = Adim::Bekliyor;
    bool m_otomatik = true;
    bool m_basladi = false;
    bool m_yenidenBaslatiliyor = false;
    QThread* m_isci = nullptr;

    QLabel* lblAdimlar[4] = {};
    QLabel* lblDurum = nullptr;
    QProgressBar* prgIlerleme = nullptr;
    QPushButton* btnBaslat = nullptr;
    QPushButton* btnSonraki = nullptr;
    QPushButton* btnYenidenBaslat = nullptr;
    QPushButton* btnVazgec = nullptr;
    QPushButton* btnCikis = nullptr;
};
