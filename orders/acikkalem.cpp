/*
 * Builds and runs the SQL for the open sales order lines shown when a waybill or an order screen
 * loads lines. Sorgu assembles one SELECT from the purpose (Amac) and the filter (Secim). Oku
 * binds the parameters that this same Sorgu text names, so both switch statements must stay in
 * step. The remaining functions return the texts of the branch lookup, the order's customer and
 * extra notes, and the statements that close an order line, its stock movement or a request.
 * TalepKapat runs the request-closing statement itself.
 */
#include "orders/acikkalem.h"

namespace acikkalem {

QString Sorgu(Amac amac, Secim secim) {
    const bool irsaliye = amac == Amac::Irsaliye;
    // The waybill reads the stock through its own view, except for the lines of requests.
    const QString stokGorunumu = irsaliye && secim != Secim::Talep ? QStringLiteral("Dravik_VW_STOKSABIT")
                                                                   : QStringLiteral("VW_LISTE");
    // KESILECEKMIK is the smaller of the remaining quantity and the stock balance, with a NULL
    // balance counted as 0. For example, ordered 10, delivered 4 and balance 3 gives KALANMIK 6
    // and KESILECEKMIK 3.
    QString s = QStringLiteral("SELECT TBLSIPATRA.*,TBLSIPAMAS.TIPI,TBLSIPAMAS.KOD2,TBLSIPAMAS.ACIKLAMA,"
                               "V.STOK_ADI AS STOK_ADI,V.URETICI_KODU AS URETICI_KODU,V.MARKA AS MARKA,"
                               "TBLSIPATRA.FIRMA_DOVTUT AS TESLIMMIK,"
                               "(TBLSIPATRA.STHAR_GCMIK-TBLSIPATRA.FIRMA_DOVTUT) AS KALANMIK,"
                               "(CASE WHEN (TBLSIPATRA.STHAR_GCMIK-TBLSIPATRA.FIRMA_DOVTUT) > ISNULL(V.STOK_BAKIYE,0)"
                               " THEN ISNULL(V.STOK_BAKIYE,0) ELSE (TBLSIPATRA.STHAR_GCMIK-TBLSIPATRA.FIRMA_DOVTUT) END) AS KESILECEKMIK,"
                               "ISNULL(V.STOK_BAKIYE,0) AS BAKIYE,"
                               "(TBLSIPATRA.STHAR_SATISK*100000) AS STHAR_SATISK1");
    if (irsaliye)
        s += QStringLiteral(",((TBLSIPATRA.STHAR_GCMIK-TBLSIPATRA.FIRMA_DOVTUT)*TBLSIPATRA.STHAR_NF) AS NETTUTAR,"
                            "TBLSIPAMAS.FATIRS_NO,TBLSIPAMAS.CARI_KODU");
    else
        s += QStringLiteral(",(CASE WHEN TBLSIPATRA.STHAR_HTUR='K' THEN 'Kapalı'"
                            " WHEN TBLSIPATRA.STHAR_HTUR='H' THEN 'Açık' END) AS SIPDURUM");
    if (secim == Secim::Talep) s += QStringLiteral(",B.INC_KEY_NO");
    s += QStringLiteral(" FROM TBLSIPATRA"
                        " INNER JOIN TBLSIPAMAS ON TBLSIPATRA.FISNO=TBLSIPAMAS.FATIRS_NO"
                        " AND TBLSIPATRA.STHAR_FTIRSIP=TBLSIPAMAS.FTIRSIP"
                        " AND TBLSIPATRA.STHAR_ACIKLAMA=TBLSIPAMAS.CARI_KODU"
                        " INNER JOIN ")
        + stokGorunumu + QStringLiteral(" V ON V.STOK_KODU=TBLSIPATRA.STOK_KODU");
    // Request lines come only with an open ('A') record in the balance-action table. The waybill
    // needs 'SEVK' and the other purpose needs 'IPTAL'. Closing a request sets durum to 'K', which
    // drops its lines from this join.
    if (secim == Secim::Talep)
        s += QStringLiteral(" INNER JOIN TB_SIPARISBAKIYEISLEM B ON B.CARI_KOD=TBLSIPAMAS.CARI_KODU"
                            " AND B.STOK_KODU=TBLSIPATRA.STOK_KODU AND B.SIPARIS_NO=TBLSIPATRA.FISNO"
                            " AND B.DURUM='A' AND B.ISLEM=")
            + (irsaliye ? QStringLiteral("'SEVK'") : QStringLiteral("'IPTAL'"));
    // Only lines with STHAR_HTUR 'H' are listed. Closing a line sets it to 'K', so closed lines
    // leave the list. Lines with L_YEDEK9 = -1 are compared through STHAR_GCMIK2 and KKMALF
    // instead of STHAR_GCMIK and STHAR_MALFISK.
    s += QStringLiteral(" WHERE TBLSIPATRA.SUBE_KODU=:SUBE_KODU"
                        " AND TBLSIPATRA.STHAR_HTUR='H' AND TBLSIPATRA.STHAR_GCKOD='C'"
                        " AND ISNULL(TBLSIPAMAS.UPDATE_KODU,'')<>'Y' AND TBLSIPAMAS.TIPI NOT IN (1,3)"
                        " AND ISNULL(TBLSIPATRA.C_YEDEK6,'')<>'P'"
                        " AND ((ISNULL(TBLSIPATRA.L_YEDEK9,0)<>-1 AND (TBLSIPATRA.STHAR_GCMIK>TBLSIPATRA.FIRMA_DOVTUT"
                        " OR TBLSIPATRA.STHAR_MALFISK<>TBLSIPATRA.FIRMA_DOVMAL))"
                        " OR (TBLSIPATRA.L_YEDEK9=-1 AND (TBLSIPATRA.STHAR_GCMIK2<>TBLSIPATRA.FIRMA_DOVTUT"
                        " OR TBLSIPATRA.KKMALF<>TBLSIPATRA.FIRMA_DOVMAL)))");
    switch (secim) {
    case Secim::SiparisNo: s += QStringLiteral(" AND TBLSIPATRA.FISNO=:FISNO"); break;
    case Secim::Cari:
    case Secim::Talep: s += QStringLiteral(" AND TBLSIPAMAS.CARI_KODU=:CKOD1 AND TBLSIPATRA.STHAR_CARIKOD=:CKOD2"); break;
    // Both branch conditions apply to Marka, so it returns rows only when the bound SUBE_KODU is 0
    // as well.
    case Secim::Marka: s += QStringLiteral(" AND V.MARKA=:MKOD AND TBLSIPATRA.SUBE_KODU=0"); break;
    }
    // Waybill lists other than Marka show the newest lines first. The rest are in order-number and
    // line order.
    s += irsaliye && secim != Secim::Marka ? QStringLiteral(" ORDER BY TBLSIPATRA.STHAR_TARIH DESC,TBLSIPATRA.INCKEYNO DESC")
                                           : QStringLiteral(" ORDER BY TBLSIPATRA.FISNO,TBLSIPATRA.STRA_SIPKONT");
    return s;
}

ResultSet Oku(Database& db, Amac amac, Secim secim, int subeKodu, const QString& deger) {
    Params p{{QStringLiteral("SUBE_KODU"), subeKodu}};
    switch (secim) {
    case Secim::SiparisNo: p.set(QStringLiteral("FISNO"), deger); break;
    case Secim::Cari:
    case Secim::Talep:
        // Cari and Talep bind the same customer code twice: once for the order header and once for
        // the line.
        p.set(QStringLiteral("CKOD1"), deger);
        p.set(QStringLiteral("CKOD2"), deger);
        break;
    case Secim::Marka: p.set(QStringLiteral("MKOD"), deger); break;
    }
    return db.query(Sorgu(amac, secim), p);
}

QString SubeSorgusu(bool cokluSube) {
    return cokluSube ? QStringLiteral("SELECT SUBE_KODU FROM TB_SUBELER GROUP BY SUBE_KODU")
                     : QStringLiteral("SELECT SUBE_KODU FROM TB_AYARLAR");
}

QStringList Subeler(Database& db, bool cokluSube) {
    QStringList out;
    // Branch codes keep their first-seen order. A repeated code, possible with several settings
    // rows, is added once.
    for (const Row r : db.query(SubeSorgusu(cokluSube))) {
        const QString kod = r.text(QStringLiteral("SUBE_KODU"));
        if (!out.contains(kod)) out << kod;
    }
    return out;
}

QString SiparisCarisiSorgusu() {
    // This is a LIKE, so the caller's BELGENO may carry wildcards. The first matching row's
    // customer is up to the caller.
    return QStringLiteral("SELECT CARI_KODU FROM TBLSIPAMAS WHERE FATIRS_NO LIKE :BELGENO AND FTIRSIP='6'");
}

QString EkAciklamaSorgusu() {
    return QStringLiteral("SELECT ACIK1,ACIK2,ACIK3,ACIK4,ACIK5,ACIK6,ACIK7,ACIK8,ACIK9,ACIK10,ACIK11,ACIK12,ACIK13,ACIK14"
                          " FROM TBLFATUEK WHERE FATIRSNO=:FATIRSNO AND CKOD=:CKOD AND FKOD = '6'");
}

QString SiparisKalemKapatmaSorgusu() {
    // Closing stamps YEDEK17 with the server's time and matches the line by order, stock, line
    // order and customer.
    return QStringLiteral("UPDATE SIPATRA SET STHAR_HTUR = 'K',YEDEK17 = GETDATE() WHERE FISNO = :FISNO"
                          " AND STOK_KODU = :STOK_KODU AND STRA_SIPKONT = :STRA_SIPKONT"
                          " AND STHAR_ACIKLAMA = :STHAR_ACIKLAMA AND STHAR_GCKOD = 'C'");
}

QString HareketKapatmaSorgusu() {
    return QStringLiteral("UPDATE STHAR SET STHAR_SIP_TURU = 'K' WHERE STHAR_SIPNUM = :FISNO AND STOK_KODU = :STOK_KODU"
                          " AND STRA_SIPKONT = :STRA_SIPKONT AND STHAR_GCKOD = 'C'");
}

QString TalepKapatmaSorgusu() {
    return QStringLiteral("UPDATE tb_siparisbakiyeislem SET durum='K',kapatan_kullanici=:KAPATAN,kapatma_tarihi=GETDATE()"
                          " WHERE inc_key_no=:INC_KEY_NO");
}

void TalepKapat(Database& db, qint64 incKeyNo, const QString& kapatan) {
    // The closing user and time are written on the request record. No result is checked.
    db.exec(TalepKapatmaSorgusu(), {{QStringLiteral("KAPATAN"), kapatan}, {QStringLiteral("INC_KEY_NO"), incKeyNo}});
}

// Only the statement text is returned. The caller binds siparis_no and stok_kodu.
QString TempSilmeSorgusu() {
    return QStringLiteral("delete from tb_siparis_temp where siparis_no=:siparis_no and stok_kodu=:stok_kodu");
}

} // namespace acikkalem
