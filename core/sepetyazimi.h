#pragma once
// The statements that write a basket line, shared by every screen that puts a product into the
// basket (the add dialog, the equivalents window): one text for a new line and one for a line
// the account already has, so that a change to the basket table is made in one place.

#include <QString>

namespace sepet {

inline QString InsertMetni() {
    return QStringLiteral("insert into tb_sepet\n"
                          "(cari_kodu,stok_kodu,miktar,plasiyermi,plasiyer_kodu,terminal_no,cep_isk,kayit_id,sp_not,OZELFIYAT)\n"
                          "values\n"
                          "(:cari_kodu,:stok_kodu,:miktar,:plasiyermi,:plasiyer_kodu,:terminal_no,:cep_isk,:kayit_id,:sp_not,:OZELFIYAT)");
}

inline QString UpdateMetni() {
    return QStringLiteral("update tb_sepet set\n"
                          "miktar=:miktar,cep_isk=:cep_isk,plasiyermi=:plasiyermi,plasiyer_kodu=:plasiyer_kodu,"
                          "terminal_no=:terminal_no,kayit_id=:kayit_id,sp_not=:sp_not,OZELFIYAT=:OZELFIYAT\n"
                          "where inckeyno=:inckeyno");
}

// The account's basket line of a product, if it has one (the add's basket check).
inline QString KontrolMetni() {
    return QStringLiteral("SELECT inckeyno,miktar,cep_isk,kayit_id,sp_not,OZELFIYAT from tb_sepet where stok_kodu=:stok_kodu\n"
                          "and cari_kodu=:cari_kodu");
}

} // namespace sepet
