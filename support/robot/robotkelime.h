#pragma once
// The search's keyword corrections (tb_robot): a correct word (d_kelime) with its misspelled
// forms (y_kelime, separated by commas). The catalogue search reads the table on every run, so
// a saved change shows in the next search. Both words are stored after the robot letter
// conversion (HarfCevir).

#include "core/db/database.h"

#include <optional>

class Ui;

struct RobotKaydi {
    qint64 inckeyno = 0; // 0: not stored yet
    QString dogru;       // d_kelime
    QString yanlis;      // y_kelime
};

class TRobotKelime {
public:
    TRobotKelime(Database& db, Ui& ui);

    // "İ", "Ğ", "Ş", "ı", "Ç", "Ö", "Ü" become "I", "G", "S", "I", "C", "O", "U"; every other
    // character (the lower-case ğ, ş, ç, ö, ü and the dotted i among them) stays.
    static QString HarfCevir(const QString& text);

    static QString ListeMetni();    // "select * from tb_robot order by d_kelime"
    static QString KelimeMetni();   // "select * from tb_robot where d_kelime=:d_kelime"
    static QString AnahtarMetni();  // "select * from tb_robot where inckeyno=:inckeyno"

    ResultSet Liste();
    // The record of a correct word (looked up in its stored, converted form).
    std::optional<RobotKaydi> KelimeyeGore(const QString& dogru);
    std::optional<RobotKaydi> AnahtaraGore(qint64 inckeyno);

    // Why a record may not be saved, or empty. Words of one character or a lone '%' would
    // correct every search that has them; a correction that leads back to its own start (a
    // word listed as its own misspelling, or A→B with B→A) would turn searches round in
    // circles.
    QString Denetle(const RobotKaydi& k);
    // Saves after the checks: both words must be filled (else refused silently) and pass
    // Denetle (else its message is shown). Stores the converted words; a new record gets its key.
    bool Kaydet(RobotKaydi& k);
    void Sil(qint64 inckeyno);

private:
    Database& m_db;
    Ui& m_ui;
};
