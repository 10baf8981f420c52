#pragma once
// "Müşteri Bilgileri": the loaded account's title, address, province / district and telephone.

#include <QDialog>

class QPlainTextEdit;
class TProgramUser;

class TfrmMusteriBilgi : public QDialog {
    Q_OBJECT
public:
    explicit TfrmMusteriBilgi(const TProgramUser& user, QWidget* parent = nullptr);

private:
    QPlainTextEdit* memUnvan = nullptr;
    QPlainTextEdit* memAdres = nullptr;
    QPlainTextEdit* memILILCE = nullptr;
    QPlainTextEdit* memTel = nullptr;
};
