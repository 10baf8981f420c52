/*
 * Works out the main window's start-up and close decisions as plain values, with no widget
 * touched: a visibility map from the settings and the user kind, property changes for one brand,
 * the switched-off check, the message about missing steps, the outcome of the close query, and a
 * few single-row reads from the company database. The start-up sequence and the window apply these
 * results. Each database function uses only the first row of its result, and an empty result
 * counts as no data.
 */
#include "app/baslangic.h"

#include "core/db/database.h"
#include "core/properties.h"
#include "core/session/programuser.h"
#include "core/ui.h"

namespace baslangic {

// A name left out of the map leaves its control as it is. Only btnSanalPos and the two POS entries
// are added under a condition, so for other users they stay at whatever state the controls already
// have.
QHash<QString, bool> AyarGorunurlukleri(const TProperties& p, const TProgramUser& user) {
    QHash<QString, bool> v;
    const bool plasiyer = user.plasiyer();
    // Kind 2 is sales support here, the same value ProgramAktifMi exempts from the switch-off.
    const bool destek = user.KullaniciTipi == 2;
    // The settings table.
    v.insert(QStringLiteral("btnTaccat"), p.gorunum.KatalogGoster);
    v.insert(QStringLiteral("grpKarsilanabilirToplamlar"), p.gorunum.SepetKarsilanabilir);
    v.insert(QStringLiteral("btnKampanya"), p.KampanyaSekmesi);
    v.insert(QStringLiteral("pnlAylikCari"), p.AylikBorcGoster);
    v.insert(QStringLiteral("tabPuan"), p.PuanUygulamasi);
    v.insert(QStringLiteral("btnIade"), p.IadeAktif);
    // The OEM price page: the site of the setting or the company's own list, for everyone.
    v.insert(QStringLiteral("btnOemFiyatlar"), true);
    // Without PosExternal the POS entries are not in the map at all. They are not set to true.
    if (p.PosExternal) {
        v.insert(QStringLiteral("WebBrowserPos"), false);
        v.insert(QStringLiteral("btnPos"), false);
    }
    v.insert(QStringLiteral("rdoSevkiyatYeri"), p.IsCokluSube);
    v.insert(QStringLiteral("pnlMusteriAdi"), p.gorunum.MusteriIsmi);
    v.insert(QStringLiteral("ledHaber"), p.gorunum.YuruyenYazi);
    v.insert(QStringLiteral("pnlFooter"), p.FooterIsActive);
    v.insert(QStringLiteral("pnlIskonto"), p.gorunum.FiyatSekmesi);
    v.insert(QStringLiteral("pnlDoviz"), p.DovizVisible);
    // Sales support.
    for (const char* n : {"mnItemArama_Excel", "mnItemSepet_Excel", "grdEvrakViewCiroAdi", "btnSatisDestek"})
        v.insert(QLatin1String(n), destek);
    // Salesmen.
    for (const char* n : {"btnPlasiyer", "btnSiparisIslem", "mmSiparisBakiye", "mmSiparisBakiyeCari", "mmBugungiren",
                          "mmEnCokSatan", "mmMarkaSatis", "grdEvrakViewCiroTarih", "grdBugunViewBugunMiktar", "btnMusteriBilgi"})
        v.insert(QLatin1String(n), plasiyer);
    // The special price column needs both the salesman kind and IsOzelFiyat. A customer with
    // IsOzelFiyat set still gets false.
    v.insert(QStringLiteral("grdv_spt_OzelFiyat"), plasiyer && user.IsOzelFiyat);
    // The extra discount is the salesman's: its basket column is shown to salesmen only.
    v.insert(QStringLiteral("grdv_spt_CepIsk"), plasiyer);
    if (plasiyer) v.insert(QStringLiteral("btnSanalPos"), p.SanalPos);
    v.insert(QStringLiteral("tabYaslandirma"), p.OzelYaslandirma);
    return v;
}

// Only one brand value yields changes. Any other value, empty included, returns an empty list. For
// that brand with a salesman there are four entries: equal minimum and maximum widths fix the
// search edit at 400 pixels.
std::vector<KontrolDegisikligi> MarkaDegisiklikleri(const QString& companyBr, bool plasiyer) {
    std::vector<KontrolDegisikligi> out;
    if (companyBr == QLatin1String("Merivan")) {
        out.push_back({QStringLiteral("btnGorunum"), "visible", true});
        out.push_back({QStringLiteral("edtHizliArama"), "minimumWidth", 400});
        out.push_back({QStringLiteral("edtHizliArama"), "maximumWidth", 400});
        if (plasiyer) out.push_back({QStringLiteral("mmStokHareket"), "visible", true});
    }
    return out;
}

// Kind 2 returns before any query. Kind 0 reads the customer flag and kind 1 the salesman flag.
// Any other kind counts as open, and so does an empty settings table.
QString ProgramAktifMi(Database& db, int kullaniciTipi) {
    if (kullaniciTipi == 2) return {};
    const ResultSet rs = db.query(QStringLiteral(
        "SELECT PROGRAMMUSTERI_ISPASSIVE,PROGRAMPLASIYER_ISPASSIVE,PROGRAMPASSIVE_MESSAGE FROM TB_AYARLAR"));
    if (rs.empty()) return {};
    const Row r = rs.first();
    const bool kapali = kullaniciTipi == 0 ? r.boolean(QStringLiteral("PROGRAMMUSTERI_ISPASSIVE"))
                      : kullaniciTipi == 1 ? r.boolean(QStringLiteral("PROGRAMPLASIYER_ISPASSIVE"))
                                           : false;
    if (!kapali) return {};
    const QString mesaj = r.text(QStringLiteral("PROGRAMPASSIVE_MESSAGE"));
    // An empty stored message falls back to the fixed text, so a switched-off program never yields
    // empty text, which would read as "may run".
    return mesaj.isEmpty() ? QStringLiteral("Program kullanıma kapatılmıştır") : mesaj;
}

// For example, {"Mesajlar", "Kolon düzeni"} gives those two names joined by ", " between the two
// fixed sentence parts.
QString EksikAdimlarMesaji(const QStringList& adimlar) {
    return QStringLiteral("Program açılırken şunlar yüklenemedi: ") + adimlar.join(QStringLiteral(", "))
           + QStringLiteral(". Program bunlar olmadan çalışıyor.");
}

// Without a session the window closes with no question. If the basket is full, the answer No gives
// SepeteGit rather than Vazgec, and the general exit question is then skipped. An empty callable,
// or one that throws, counts as an empty basket.
Kapanis KapanisSorgusu(bool oturumAcik, bool isSepetSorgu, const std::function<bool()>& sepetDolu, Ui& ui) {
    if (!oturumAcik) return Kapanis::Kapat;
    if (isSepetSorgu) {
        bool dolu = false;
        try {
            dolu = sepetDolu && sepetDolu();
        } catch (...) {
            dolu = false;
        }
        if (dolu)
            return ui.OnayAl(QStringLiteral("Sepetinizde ürün bulunmaktadır. Göndermeden çıkmak istiyormusunuz."))
                ? Kapanis::Kapat
                : Kapanis::SepeteGit;
    }
    if (!ui.OnayAl(QStringLiteral("Programdan çıkılacak eminmisiniz?."))) return Kapanis::Vazgec;
    return Kapanis::Kapat;
}

void Cikis(Database& db, qint64 baglantiId) {
    db.exec(QStringLiteral("exec ap_Logout :ID"), {{QStringLiteral("ID"), baglantiId}});
}

// AYNICARI <> '' keeps accounts without a link code from counting together. Only more than one row
// sharing the code counts, so a customer whose code matches only his own account gets false.
bool CokluCariVar(Database& db, const QString& ayniCari) {
    const ResultSet rs = db.query(QStringLiteral("select count(*) from VW_CARI where AYNICARI <> '' AND AYNICARI =:AYNIKOD"),
                                  {{QStringLiteral("AYNIKOD"), ayniCari}});
    return !rs.empty() && rs.first().integer(0) > 1;
}

// SELECT * relies on the ACIKLAMA, CEPTEL and EMAIL columns. var becomes true only when a row was
// found.
Temsilci TemsilciBilgisi(Database& db, const QString& plasiyerKodu) {
    const ResultSet rs = db.query(QStringLiteral("SELECT * FROM TB_PLSKAYIT WHERE KOD=:KOD"), {{QStringLiteral("KOD"), plasiyerKodu}});
    if (rs.empty()) return {};
    const Row r = rs.first();
    return {r.text(QStringLiteral("ACIKLAMA")), r.text(QStringLiteral("CEPTEL")), r.text(QStringLiteral("EMAIL")), true};
}

} // namespace baslangic
