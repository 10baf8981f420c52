#pragma once
// "Hesap Makinası": a small calculator window (Ctrl+H).

#include <QDialog>

class QLineEdit;

// The calculator's arithmetic, apart from its buttons.
class HesapMakinesi {
public:
    // Feeds one key: digits, ',', '+', '-', '*', '/', '=', 'C' (clear), '<' (back), '%'.
    void tus(QChar key);
    QString ekran() const; // Turkish number format
    double deger() const { return m_current; }
    bool hata() const { return m_error; }

private:
    void uygula();
    QString m_entry;
    double m_current = 0;
    double m_stored = 0;
    QChar m_op;
    bool m_error = false;
    bool m_newEntry = true;
};

class TfrmCalculator : public QDialog {
    Q_OBJECT
public:
    explicit TfrmCalculator(QWidget* parent = nullptr);
    HesapMakinesi& makine() { return m_calc; }

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    void bas(QChar key);
    HesapMakinesi m_calc;
    QLineEdit* m_display = nullptr;
};
