#pragma once
// "İstek Öneri Bildirimi": any user sends a free-text request or suggestion, stored in
// TB_ISTEKSIKAYET with the account and the writer (the account code for a customer, the
// salesman code for a salesman).

#include <QDialog>

class Database;
class QPlainTextEdit;
class QPushButton;
class TProgramUser;
class Ui;

class TIstekOneri {
public:
    TIstekOneri(Database& db, const TProgramUser& user);

    static QString KayitMetni();
    // Stores the text as written (Turkish letters, line breaks and spaces kept).
    void Kaydet(const QString& mesaj);

private:
    Database& m_db;
    const TProgramUser& m_user;
};

class TfrmIstekSikayet : public QDialog {
    Q_OBJECT
public:
    TfrmIstekSikayet(Database& db, const TProgramUser& user, Ui& ui, QWidget* parent = nullptr);

    // "Gönder": an empty text is refused with a message and the window stays.
    void gonder();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    TIstekOneri m_istek;
    Ui& m_ui;
    QPlainTextEdit* memNote = nullptr;
};
