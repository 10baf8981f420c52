#include "orders/siparisgonder.h"

#include "core/properties.h"
#include "core/session/programuser.h"
#include "core/ui.h"

TSiparisGonder::TSiparisGonder(Database& db, TProgramUser& user, const TProperties& p, Ui& ui)
    : m_db(db), m_user(user), m_p(p), m_ui(ui) {}

TSiparisGonder::Sonuc TSiparisGonder::Gonder() {
    // 1. The pending edit written, the account's session values fresh, the cargo flag clear.
    SiparisGirdisi girdi = sepetGirdisi ? sepetGirdisi() : SiparisGirdisi{};
    m_user.MusteriYukle(m_db, m_user.CariKodu, m_user.TerninalNo);
    m_nakliye = false;

    // 2. The terminal's right to order.
    if (!m_user.SiparisGecebilme) {
        m_ui.MesajGoster(QStringLiteral("Terminal Yetkileri Kısıtlanmış Sipariş Gönderme Hakkınız bulunmamaktadır.."), Ui::Dikkat);
        return Sonuc::Durdu;
    }
    // 3. The minimum order, for customers; a total equal to the limit passes.
    if (!m_user.plasiyer() && m_p.SiparisLimitAktif && girdi.genelToplam < m_p.SiparisLimitTutar) {
        m_ui.MesajGoster(m_p.SiparisLimitMesaj, Ui::Dikkat);
        return Sonuc::Durdu;
    }
    // 4. Below the cargo limit the order carries the transport charge, if the user agrees.
    if (m_user.KargoLimitAktif && girdi.genelToplam < m_p.KargoLimitTutar) {
        m_nakliye = true;
        if (!m_ui.OnayAl(m_p.KargoLimitMesaj)) return Sonuc::Durdu;
    }
    // 5. The branch the order ships from.
    if (m_p.IsCokluSube
        && !m_ui.OnayAl(QStringLiteral("Sipariş ") + girdi.subeBasligi + QStringLiteral(" geçilecek eminmisiniz?")))
        return Sonuc::Durdu;
    // 6. The overdue warning only informs.
    if (sepetGirdisi) girdi = sepetGirdisi();
    if (vadeKontrol) vadeKontrol();
    // 7. Account locks.
    if (m_p.FaturaKilit && m_user.Durumu == QLatin1String("B")) {
        m_ui.MesajGoster(m_p.FaturaMesaj, Ui::Dikkat);
        return Sonuc::Durdu;
    }
    if (m_p.TumKilit && m_user.Durumu == QLatin1String("C")) {
        m_ui.MesajGoster(m_p.TumMesaj, Ui::Dikkat);
        return Sonuc::Durdu;
    }
    // 8. Nothing marked.
    if (girdi.genelToplam == 0) {
        m_ui.MesajGoster(QStringLiteral("Sipariş geçmek için en az bir tane stok işaretlemelisiniz..."), Ui::Dikkat);
        return Sonuc::Durdu;
    }
    // 9. Payment first: the POS page takes over and the order is not placed here.
    if (onOdeme && onOdeme(girdi, m_nakliye)) return Sonuc::Odemede;
    // 10. No basket listed.
    if (!girdi.sepetAcik || !girdi.satirVar) return Sonuc::Durdu;
    // 11. The shipping type and the balance tracking.
    const SiparisBilgisi bilgi = siparisBilgisi ? siparisBilgisi() : SiparisBilgisi{};
    if (!bilgi.onay) return Sonuc::Durdu;
    // 12. The order.
    return kaydet(girdi, bilgi);
}

TSiparisGonder::Sonuc TSiparisGonder::kaydet(const SiparisGirdisi& girdi, const SiparisBilgisi& bilgi) {
    const QString gonderen = m_user.plasiyer() ? m_user.PlasiyerKodu : m_user.CariKodu;
    const Params degerler{{QStringLiteral("CARIKOD"), m_user.CariKodu},
                          {QStringLiteral("PLASIYERMI"), m_user.Plasiyermi},
                          {QStringLiteral("PLASIYERKODU"), m_user.PlasiyerKodu},
                          {QStringLiteral("TERMINALNO"), m_user.TerninalNo},
                          {QStringLiteral("TUMU"), girdi.tumu},
                          {QStringLiteral("SIPARISNOT"), girdi.siparisNot},
                          {QStringLiteral("SEVKTIPI"), bilgi.bakiyeTakip},
                          {QStringLiteral("SEVKFIRMA"), bilgi.sevkFirma},
                          {QStringLiteral("NAKLIYE"), m_nakliye},
                          {QStringLiteral("SUBEKODU"), girdi.subeDegeri.left(1)},
                          {QStringLiteral("DEPOKODU"), girdi.depoKodu},
                          {QStringLiteral("MESAJ"), QString()},
                          {QStringLiteral("GONDERENID"), gonderen}};
    CallResult r;
    try {
        // The procedure's own parameter list decides what is set: a company database whose
        // procedure lacks one of them still takes the order.
        Params p;
        for (const ProcedureParameter& d : m_db.procedureParameters(KaydetYordami()))
            if (const QVariant* v = degerler.find(d.name)) p.set(d.name, *v);
        r = m_db.call(KaydetYordami(), p);
    } catch (const DatabaseError& e) {
        m_ui.MesajGoster(QStringLiteral("Sipariş Kaydedilemedi ") + e.message(), Ui::Dikkat);
        return Sonuc::Kaydedilemedi;
    }
    m_ui.MesajGoster(QStringLiteral("Sipariş Başarıyla Kaydedildi .") + r.output(QStringLiteral("MESAJ")).toString(), Ui::Olumlu);
    if (kaydedildi) kaydedildi();
    return Sonuc::Kaydedildi;
}
