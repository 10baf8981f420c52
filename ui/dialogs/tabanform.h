#pragma once
// The generic single-table editing window: an editing area and the button bar "İşlemler"
// with "Kayıt Ekle", "Kaydet", "Kayıt Sil" and "Vazgeç", all acting on one record set. A
// derived window fills the editing area, reads and writes the record and sets the state; the
// buttons follow the state. Enter moves to the next field.

#include <QDialog>

class QGroupBox;
class QPushButton;
class QVBoxLayout;

class TBaseForm : public QDialog {
    Q_OBJECT
public:
    // The record set's state: closed, browsing (maybe without a record), editing the current
    // record, or inserting a new one.
    enum class Durum { Kapali, Gozat, Duzenle, Ekle };

    explicit TBaseForm(QWidget* parent = nullptr);

    Durum durum() const { return m_durum; }
    bool degisiyor() const { return m_durum == Durum::Duzenle || m_durum == Durum::Ekle; }

    // The buttons' actions (also the handlers of the buttons).
    virtual void kayitEkle() = 0;
    virtual void kaydet() = 0;
    virtual void kayitSil() = 0;
    virtual void vazgec() = 0;

protected:
    // Where the derived window puts its fields and grid.
    QVBoxLayout* duzenlemeAlani() const { return m_alan; }
    void setDurum(Durum d);

    void keyPressEvent(QKeyEvent* e) override;

    QPushButton *btnEkle = nullptr, *btnKAYDET = nullptr, *btnSIL = nullptr, *btnVAZGEC = nullptr;

private:
    void dugmeleriGuncelle();

    QVBoxLayout* m_alan = nullptr;
    Durum m_durum = Durum::Kapali;
};
