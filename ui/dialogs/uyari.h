#pragma once
// The message box of the program (MesajGoster): a stay-on-top tool window with the text in
// bold in the middle, the picture of the message kind on the left, "Tamam" and a button
// that copies the text to the clipboard. Created for each message and shown modally.

#include <QDialog>

class QLabel;
class QPushButton;
class QToolButton;

class TfrmUyari : public QDialog {
    Q_OBJECT
public:
    // kind: Ui::Olumlu (0), Ui::Dikkat (1), Ui::Uyari (2); other values show as Ui::Dikkat.
    explicit TfrmUyari(const QString& mesaj, int kind = 1, QWidget* parent = nullptr);

    QString mesaj() const { return m_mesaj; }
    int tur() const { return m_tur; }

    static constexpr int kGenislik = 360;
    static constexpr int kYukseklik = 257;

public Q_SLOTS:
    void Kopyala();

private:
    QString m_mesaj;
    int m_tur;
    QLabel* m_lblMesaj = nullptr;
    QPushButton* m_btnTamam = nullptr;
    QToolButton* m_btnCopy = nullptr;
};
