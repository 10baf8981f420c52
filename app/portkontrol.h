#pragma once
// "Port Kontrol": whether the database port and the presence port of the server answer.

#include <QDialog>

class QLabel;
class TProperties;

class TfrmTransfer : public QDialog {
    Q_OBJECT
public:
    explicit TfrmTransfer(TProperties& properties, QWidget* parent = nullptr);
    // Runs both tests and shows the indicators (also done when the window opens).
    void denetle();
    bool sqlAcik() const { return m_sql; }
    bool dravikAcik() const { return m_dravik; }

private:
    void isaretle(QLabel* on, QLabel* off, bool open);
    TProperties& m_p;
    QLabel *imgSQLON, *imgSQLOFF, *imgDravikON, *imgDravikOFF;
    bool m_sql = false, m_dravik = false;
};
