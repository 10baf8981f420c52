#pragma once
// "Robot Kelime Kayıtları": the back office's window over the search's keyword corrections.
// The list of every correction beside the editing boxes "Doğru Kelime" and "Yanlış
// Kelimeler"; typing a correct word that exists opens its record instead of making a second
// one. The rules live in TRobotKelime.

#include "support/robot/robotkelime.h"
#include "ui/dialogs/tabanform.h"

class QLineEdit;
class QTableView;
class ResultSetModel;

class TfrmRobot : public TBaseForm {
    Q_OBJECT
public:
    TfrmRobot(Database& db, Ui& ui, QWidget* parent = nullptr);

    void kayitEkle() override;
    void kaydet() override;
    void kayitSil() override;
    void vazgec() override;

    // Leaving "Doğru Kelime": opens the record of the typed word or starts one for it.
    // ileri: the user moves forward in the tab order (an empty box keeps the focus then).
    void dogruBirakildi(bool ileri);
    // A double-click on the list: that record into the boxes.
    void satirAc(int satir);

    const RobotKaydi& kayit() const { return m_kayit; }
    QTableView* grid() const { return m_grid; }

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void listeyiOku();
    void goster();
    void bitti(); // after saving or deleting

    TRobotKelime m_robot;
    Ui& m_ui;
    RobotKaydi m_kayit;
    bool m_kayitVar = false; // the editing set holds a record (stored or new)
    QLineEdit *edtDogru = nullptr, *edtYanlis = nullptr;
    QTableView* m_grid = nullptr;
    ResultSetModel* m_model = nullptr;
    bool m_acildi = false;
};
