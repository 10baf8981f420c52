#pragma once
// The yes/no confirmation of the program (OnayAl), titled "Onay": "Evet" accepts, "Hayır"
// and Escape refuse.

#include <QDialog>

class QLabel;
class QPushButton;

class TfrmSorgu : public QDialog {
    Q_OBJECT
public:
    explicit TfrmSorgu(const QString& soru, QWidget* parent = nullptr);

    QString soru() const { return m_soru; }
    // True only when the dialog was closed with "Evet".
    bool evet() const { return result() == QDialog::Accepted; }

    static constexpr int kGenislik = 360;
    static constexpr int kYukseklik = 200;

private:
    QString m_soru;
    QLabel* m_lblMesaj = nullptr;
    QPushButton* m_btnEvet = nullptr;
    QPushButton* m_btnHayir = nullptr;
};
