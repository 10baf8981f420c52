/*
 * Turns a table of typed part numbers into basket lines. satirlariAyir reads the rows into
 * code/quantity pairs, yukle merges rows whose codes share a kodAnahtari key, and eslestir sends
 * the codes in one ap_HizliGirisBul call and files the returned candidates by their SIRA position.
 * birlestir then merges lines that now resolve to the same product. The preview edits rerun the
 * matching or merging, and SepeteEkle walks each matched line through the add's checks, asking
 * each question once, writes the survivors with TSiparisEkle and keeps the rest with a reason.
 */
#include "basket/hizligiris.h"

#include "basket/siparisekle.h"
#include "basket/stokbilgi.h"
#include "core/db/database.h"
#include "core/db/sqlitefunctions.h"
#include "core/properties.h"
#include "core/session/programuser.h"
#include "core/ui.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLocale>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace hizli {

bool miktarOku(const QString& metin, bool ondalikNokta, double& miktar) {
    const QString t = metin.trimmed();
    // A blank text is not a number, and miktar is left untouched whenever false is returned.
    if (t.isEmpty()) return false;
    bool ok = false;
    double d = 0;
    if (ondalikNokta) {
        d = QLocale::c().toDouble(t, &ok);
    } else {
        // In the Turkish reading "1.250,5" is 1250.5. If it fails, commas become dots and the C
        // locale is tried.
        d = QLocale(QLocale::Turkish, QLocale::Turkey).toDouble(t, &ok);
        if (!ok) {
            // "12,5" without grouping, or a number written the other way ("12.5").
            QString s = t;
            s.replace(u',', u'.');
            d = QLocale::c().toDouble(s, &ok);
        }
    }
    // Infinity and NaN are refused as well as unreadable text.
    if (!ok || !std::isfinite(d)) return false;
    miktar = d;
    return true;
}

QList<GirdiSatiri> satirlariAyir(const tablo::Satirlar& tablo, bool ondalikNokta) {
    QList<GirdiSatiri> out;
    for (int i = 0; i < tablo.size(); ++i) {
        const QStringList& s = tablo[i];
        GirdiSatiri g;
        g.kod = s.value(0).trimmed();
        g.kaynak = i + 1;
        const QString m = s.value(1).trimmed();
        double d = 1;
        // A blank quantity counts as a number and leaves d at 1.
        const bool sayi = m.isEmpty() || miktarOku(m, ondalikNokta, d);
        // Only row 0 is skipped for a non-numeric quantity; on any later row such a quantity is
        // kept and flagged. For example, ["ABC", "x"] as the fourth row gives kod ABC, miktar 0,
        // miktarHatali and kaynak 4.
        if (i == 0 && !sayi) continue; // the heading row ("Stok Kodu;Miktar")
        // Rows with a blank code are dropped even when a quantity is given.
        if (g.kod.isEmpty()) continue;
        if (!sayi) {
            g.miktar = 0;
            g.miktarHatali = true;
        } else {
            g.miktar = d;
        }
        out << g;
    }
    return out;
}

// Because spaces, dots and dashes are removed after engChange, "AB-12.3" and "AB 12 3" get the
// same key.
QString kodAnahtari(const QString& kod) {
    QString s = embedded::engChange(kod.trimmed());
    s.remove(u' ');
    s.remove(u'.');
    s.remove(u'-');
    return s;
}

} // namespace hizli

HizliDurum HizliSatir::durum() const {
    // A line counts as found only when secilen points at a candidate. Candidates without a valid
    // choice give Birden, and no candidates give Bulunamadi.
    if (secilen >= 0 && secilen < adaylar.size()) return HizliDurum::Bulundu;
    return adaylar.isEmpty() ? HizliDurum::Bulunamadi : HizliDurum::Birden;
}

// Null unless the status is Bulundu; birlestir and SepeteEkle use this as the "has a product"
// test.
const HizliAday* HizliSatir::urun() const { return secilen >= 0 && secilen < adaylar.size() ? &adaylar[secilen] : nullptr; }

QString HizliSatir::durumMetni() const {
    switch (durum()) {
    case HizliDurum::Bulundu:
        if (birlesti()) return QStringLiteral("Birleştirildi (%1 satır)").arg(kaynaklar.size());
        return QStringLiteral("Bulundu");
    case HizliDurum::Birden: return QStringLiteral("Birden fazla eşleşme (%1)").arg(adaylar.size());
    case HizliDurum::Bulunamadi: break;
    }
    return QStringLiteral("Bulunamadı");
}

THizliGiris::THizliGiris(Database& db, TProgramUser& user, const TProperties& props, Ui& ui)
    : m_db(db), m_user(user), m_props(props), m_ui(ui) {}

QString THizliGiris::BulMetni() { return QStringLiteral("EXEC ap_HizliGirisBul :KODLAR,:CARIKOD"); }

bool THizliGiris::yukle(const tablo::Satirlar& tablo, bool ondalikNokta) {
    return yukle(hizli::satirlariAyir(tablo, ondalikNokta));
}

bool THizliGiris::yukle(const QList<hizli::GirdiSatiri>& girdi) {
    // Any previous list, with its matches and reasons, is discarded.
    m_satirlar.clear();
    // The same code typed twice (in any spelling the search treats alike) is one line.
    QHash<QString, int> anahtarlar;
    for (const hizli::GirdiSatiri& g : girdi) {
        const QString a = hizli::kodAnahtari(g.kod);
        const auto it = anahtarlar.constFind(a);
        if (it != anahtarlar.constEnd()) {
            HizliSatir& s = m_satirlar[*it];
            s.miktar += g.miktar;
            s.miktarHatali = s.miktarHatali || g.miktarHatali;
            s.kaynaklar << g.kaynak;
            continue;
        }
        HizliSatir s;
        s.kod = g.kod;
        s.miktar = g.miktar;
        s.miktarHatali = g.miktarHatali;
        s.kaynaklar << g.kaynak;
        // The index is stored before the append, so it is the line's position in m_satirlar.
        anahtarlar.insert(a, int(m_satirlar.size()));
        m_satirlar << s;
    }
    // When every row was dropped, the message is shown and m_satirlar stays empty.
    if (m_satirlar.isEmpty()) {
        m_ui.MesajGoster(QStringLiteral("Listede stok kodu bulunamadı. İlk sütunda stok kodu, ikinci sütunda miktar olmalıdır."),
                         Ui::Dikkat);
        return false;
    }
    QList<int> hepsi;
    // The whole list is matched in a single query.
    for (int i = 0; i < m_satirlar.size(); ++i) hepsi << i;
    eslestir(hepsi);
    birlestir();
    return true;
}

void THizliGiris::eslestir(const QList<int>& satirlar) {
    if (satirlar.isEmpty()) return;
    QJsonArray kodlar;
    // SIRA refers to the position in this JSON array, not in m_satirlar; the mapping back happens
    // where candidates are filed.
    for (int i : satirlar) kodlar.append(m_satirlar[i].kod);
    const ResultSet rs = m_db.query(
        BulMetni(),
        {{QStringLiteral("KODLAR"), QString::fromUtf8(QJsonDocument(kodlar).toJson(QJsonDocument::Compact))},
         {QStringLiteral("CARIKOD"), m_user.CariKodu}});
    // Cleared before reading, so a re-matched line with no result rows ends up with no candidates
    // rather than its old ones.
    for (int i : satirlar) {
        m_satirlar[i].adaylar.clear();
        m_satirlar[i].secilen = -1;
    }
    for (int r = 0; r < rs.rowCount(); ++r) {
        const Row row = rs.row(r);
        const int sira = int(row.integer(QStringLiteral("SIRA"))) - 1;
        // A SIRA outside the sent codes is ignored.
        if (sira < 0 || sira >= satirlar.size()) continue;
        HizliAday a;
        a.alan = int(row.integer(QStringLiteral("ALAN")));
        a.stokKodu = row.text(QStringLiteral("STOK_KODU"));
        a.stokAdi = row.text(QStringLiteral("STOK_ADI"));
        a.marka = row.text(QStringLiteral("MARKA"));
        a.listeFiat = row.number(QStringLiteral("LISTE_FIAT"));
        a.netFiat = row.number(QStringLiteral("NETMALIYET"));
        a.kdvliNetFiyat = row.number(QStringLiteral("KDVNETMALIYET"));
        a.stokDurum = row.text(QStringLiteral("STOK_DURUM"));
        a.minSiparis = int(row.integer(QStringLiteral("BR1_PAYDA")));
        a.koliAdedi = int(row.integer(QStringLiteral("BR2_PAYDA")));
        a.birim = row.text(QStringLiteral("OLCU_BR1"));
        m_satirlar[satirlar[sira]].adaylar << a;
    }
    for (int i : satirlar) {
        HizliSatir& s = m_satirlar[i];
        // A product whose own stock code was typed is meant, whatever else shares the number.
        bool kodla = false;
        // If any candidate matched on the stock code itself (alan 1), the maker-code and OEM
        // matches are dropped.
        for (const HizliAday& a : s.adaylar) kodla = kodla || a.alan == 1;
        if (kodla) s.adaylar.removeIf([](const HizliAday& a) { return a.alan != 1; });
        // Only a single candidate is chosen automatically; several stay unchosen with status
        // Birden until adaySec is called.
        if (s.adaylar.size() == 1) s.secilen = 0;
    }
}

void THizliGiris::birlestir() {
    QHash<QString, int> gorulen;
    QList<HizliSatir> out;
    for (const HizliSatir& s : std::as_const(m_satirlar)) {
        const HizliAday* u = s.urun();
        // Matched lines merge by their product's stock code, others by their typed code's key; the
        // U:/K: prefixes keep the two kinds apart.
        const QString a = u ? QStringLiteral("U:") + u->stokKodu.toUpper() : QStringLiteral("K:") + hizli::kodAnahtari(s.kod);
        const auto it = gorulen.constFind(a);
        if (it == gorulen.constEnd()) {
            gorulen.insert(a, int(out.size()));
            // The first line for a key keeps its place, candidates and choice, and later lines
            // fold into it, so the row indices of later lines can shift after any call to this.
            out << s;
            continue;
        }
        HizliSatir& hedef = out[*it];
        hedef.miktar += s.miktar;
        hedef.miktarHatali = hedef.miktarHatali || s.miktarHatali;
        hedef.kaynaklar << s.kaynaklar;
        // Source lines are kept in ascending order after merging.
        std::sort(hedef.kaynaklar.begin(), hedef.kaynaklar.end());
    }
    m_satirlar = out;
}

int THizliGiris::sayi(HizliDurum d) const {
    int n = 0;
    for (const HizliSatir& s : m_satirlar) n += s.durum() == d ? 1 : 0;
    return n;
}

void THizliGiris::kodDegistir(int satir, const QString& kod) {
    // An out-of-range line or a blank code changes nothing.
    if (satir < 0 || satir >= m_satirlar.size() || kod.trimmed().isEmpty()) return;
    m_satirlar[satir].kod = kod.trimmed();
    m_satirlar[satir].sorun.clear();
    // Only this line is re-queried; birlestir may then fold it into an earlier line that names the
    // same product.
    eslestir({satir});
    birlestir();
}

void THizliGiris::adaySec(int satir, int aday) {
    if (satir < 0 || satir >= m_satirlar.size()) return;
    HizliSatir& s = m_satirlar[satir];
    if (aday < 0 || aday >= s.adaylar.size()) return;
    s.secilen = aday;
    s.sorun.clear();
    // Choosing a product can merge this line into another with the same product, moving row
    // indices.
    birlestir();
}

void THizliGiris::miktarDegistir(int satir, double miktar) {
    if (satir < 0 || satir >= m_satirlar.size()) return;
    // No check happens here; SepeteEkle runs the quantity through MiktarOku before writing.
    m_satirlar[satir].miktar = miktar;
    m_satirlar[satir].miktarHatali = false;
    m_satirlar[satir].sorun.clear();
}

void THizliGiris::satirSil(int satir) {
    if (satir >= 0 && satir < m_satirlar.size()) m_satirlar.removeAt(satir);
}

namespace {

// One product on its way into the basket: its record as the add reads it and the quantity.
struct Aday {
    // satir is the line's index in m_satirlar when SepeteEkle runs.
    int satir = 0;
    TStokBilgi bilgi;
    double miktar = 0;
};

QString liste(const QStringList& satirlar) { return satirlar.join(QLatin1Char('\n')); }

QString miktarMetni(double m) { return sepet::MiktarMetni(m); }

} // namespace

THizliGiris::Sonuc THizliGiris::SepeteEkle() {
    Sonuc sonuc;
    QStringList eslesmeyen;
    // Collects lines with no chosen product, both unmatched ones and ones with several candidates.
    for (const HizliSatir& s : std::as_const(m_satirlar))
        if (!s.urun()) eslesmeyen << s.kod;
    if (!eslesmeyen.isEmpty()) {
        const QString soru = QStringLiteral("Eşleşmeyen veya ürünü seçilmemiş %1 satır sepete eklenmeyecek:\n").arg(eslesmeyen.size())
            + liste(eslesmeyen) + QStringLiteral("\nDiğer satırlar eklensin mi?");
        // Declining sets iptal, writes nothing and leaves every line and reason as it was.
        if (!m_ui.OnayAl(soru)) {
            sonuc.iptal = true;
            return sonuc;
        }
    }

    // Marks written lines by index; only unmarked lines stay in the list at the end.
    QList<bool> yazildi(m_satirlar.size(), false);
    // birak only records the reason; each caller must also continue or erase the candidate itself.
    const auto birak = [&](int satir, const QString& neden) {
        m_satirlar[satir].sorun = neden;
        sonuc.sorunlar << m_satirlar[satir].kod + QStringLiteral(": ") + neden;
    };
    for (int i = 0; i < m_satirlar.size(); ++i)
        if (!m_satirlar[i].urun()) m_satirlar[i].sorun = m_satirlar[i].durumMetni();

    // Read every product as the add reads it; the quantity checks of the add dialog.
    std::vector<Aday> adaylar;
    for (int i = 0; i < m_satirlar.size(); ++i) {
        const HizliSatir& s = m_satirlar[i];
        const HizliAday* u = s.urun();
        if (!u) continue;
        // The quantity goes back to text so it passes the add dialog's own check; a flagged
        // quantity is passed as empty text.
        const sepet::MiktarSonucu m = sepet::MiktarOku(s.miktarHatali ? QString() : miktarMetni(s.miktar), QString());
        if (!m.gecerli) {
            birak(i, m.mesaj.isEmpty() ? QStringLiteral("Miktar sıfırdan büyük olmalıdır.") : m.mesaj);
            continue;
        }
        Aday a;
        a.satir = i;
        a.miktar = m.miktar;
        a.bilgi.StokKodu = u->stokKodu;
        a.bilgi.GonderimYeri = QStringLiteral("sepet");
        // A database error on one product is caught here, so the other lines still go on.
        try {
            if (!a.bilgi.BilgiGetir(m_db, m_user)) {
                birak(i, sepet::BilgiYokMesaji(u->stokKodu));
                continue;
            }
        } catch (const DatabaseError& e) {
            birak(i, QString::fromUtf8(e.what()));
            continue;
        }
        // Checked again with the product's unit, which is known only after BilgiGetir.
        const sepet::MiktarSonucu birimli = sepet::MiktarOku(miktarMetni(a.miktar), a.bilgi.Birim);
        if (!birimli.gecerli) {
            birak(i, birimli.mesaj);
            continue;
        }
        adaylar.push_back(std::move(a));
    }

    // The product's own warning, asked once for all of them.
    {
        QStringList metin;
        for (const Aday& a : adaylar)
            if (!a.bilgi.Uyari.isEmpty()) metin << a.bilgi.StokKodu + QStringLiteral(": ") + a.bilgi.Uyari;
        // A single confirmation covers every product warning; declining drops only the warned
        // lines.
        if (!metin.isEmpty() && !m_ui.OnayAl(liste(metin))) {
            for (const Aday& a : adaylar)
                if (!a.bilgi.Uyari.isEmpty()) birak(a.satir, QStringLiteral("Ürün uyarısı onaylanmadı."));
            std::erase_if(adaylar, [](const Aday& a) { return !a.bilgi.Uyari.isEmpty(); });
        }
    }
    // The quantities still open in earlier orders, asked once.
    if (m_props.SiparisUyarisi) {
        QStringList metin;
        QList<int> bekleyenler;
        for (const Aday& a : adaylar) {
            // One SiparisKontrol call per remaining product, with the user's account code.
            const double bekleyen = a.bilgi.SiparisKontrol(m_db, m_user.CariKodu);
            if (bekleyen > 0) {
                // The single-product question is reused with "Bu stok" replaced by the stock code.
                metin << sepet::BekleyenSiparisSorusu(bekleyen).replace(QStringLiteral("Bu stok"), a.bilgi.StokKodu);
                bekleyenler << a.satir;
            }
        }
        if (!metin.isEmpty()) {
            // A single entry is shown as it is, and several are shown under one heading.
            const QString soru = metin.size() == 1
                ? metin.first()
                : QStringLiteral("Bu stoklar daha önce sipariş geçilmiş ve bakiyede bulunmakta:\n") + liste(metin);
            if (!m_ui.OnayAl(soru)) {
                for (int s : bekleyenler) birak(s, QStringLiteral("Bekleyen sipariş nedeniyle eklenmedi."));
                std::erase_if(adaylar, [&](const Aday& a) { return bekleyenler.contains(a.satir); });
            }
        }
    }
    // A zero list price is refused, as in the add.
    for (const Aday& a : adaylar)
        if (a.bilgi.ListeFiat == 0) birak(a.satir, sepet::SifirFiyatMesaji());
    // A zero list price drops the line.
    std::erase_if(adaylar, [](const Aday& a) { return a.bilgi.ListeFiat == 0; });

    // Products already in the account's basket: the list's quantity is added to the line's or
    // replaces it, asked once.
    {
        QStringList metin;
        for (Aday& a : adaylar) {
            a.bilgi.SepetKotrol(m_db, m_user, m_ui);
            // After SepetKotrol, products whose Yeni is false are listed with their quantity from
            // the basket.
            if (!a.bilgi.Yeni)
                metin << a.bilgi.StokKodu + QStringLiteral(": sepette ") + miktarMetni(a.bilgi.SiparisMiktar) + QStringLiteral(" adet");
        }
        if (!metin.isEmpty()) {
            const bool ekle = m_ui.OnayAl(QStringLiteral("Bu ürünler sepette zaten var:\n") + liste(metin)
                                          + QStringLiteral("\nListedeki miktarlar sepettekilere eklensin mi? "
                                                           "(Hayır: sepetteki miktarlar listedekilerle değiştirilir)"));
            // With Yes the basket's quantity is added to the list's: 4 in the basket and 6 listed
            // become 10. With No the list's 6 is kept.
            if (ekle)
                for (Aday& a : adaylar)
                    if (!a.bilgi.Yeni) a.miktar += a.bilgi.SiparisMiktar;
        }
    }
    // The minimum multiple: completed to it on one answer, or those lines are left out.
    {
        QStringList metin;
        for (const Aday& a : adaylar)
            if (!sepet::MinimumKati(a.miktar, a.bilgi.MinSiparis))
                metin << a.bilgi.StokKodu + QStringLiteral(": ") + miktarMetni(a.miktar) + QStringLiteral(" (minimum ")
                        + QString::number(a.bilgi.MinSiparis) + QLatin1Char(')');
        if (!metin.isEmpty()) {
            const bool tamamla = m_ui.OnayAl(sepet::MinimumKatMesaji() + QStringLiteral(":\n") + liste(metin)
                                             + QStringLiteral("\nMiktarlar minimum adedin katına tamamlansın mı?"));
            for (Aday& a : adaylar) {
                if (sepet::MinimumKati(a.miktar, a.bilgi.MinSiparis)) continue;
                // With Yes each short quantity is completed with KoliyeTamamla; with No those
                // lines are dropped below.
                if (tamamla) a.miktar = sepet::KoliyeTamamla(a.miktar, a.bilgi.MinSiparis);
                else birak(a.satir, sepet::MinimumKatMesaji());
            }
            if (!tamamla) std::erase_if(adaylar, [](const Aday& a) { return !sepet::MinimumKati(a.miktar, a.bilgi.MinSiparis); });
        }
    }
    // A kept extra discount above the product's limit is refused, as in the add.
    for (const Aday& a : adaylar)
        if (sepet::IskontoLimitAsilir(m_user.CepIskKisit, a.bilgi.CepIsk, a.bilgi.IskontoKisit))
            birak(a.satir, sepet::IskontoLimitMesaji(a.bilgi.IskontoKisit));
    // The same test as the loop above, so exactly the reported lines are erased.
    std::erase_if(adaylar, [this](const Aday& a) {
        return sepet::IskontoLimitAsilir(m_user.CepIskKisit, a.bilgi.CepIsk, a.bilgi.IskontoKisit);
    });
    // The package offer, asked once.
    {
        QStringList metin;
        for (const Aday& a : adaylar)
            if (sepet::KoliOnerilir(a.miktar, a.bilgi.KoliAdedi))
                metin << a.bilgi.StokKodu + QStringLiteral(": ") + miktarMetni(a.miktar) + QStringLiteral(" → ")
                        + sepet::KoliSorusu(a.bilgi.KoliAdedi, a.bilgi.Birim);
        // Declining the package offer leaves every quantity as it is and drops no line.
        if (!metin.isEmpty() && m_ui.OnayAl(liste(metin)))
            for (Aday& a : adaylar)
                if (sepet::KoliOnerilir(a.miktar, a.bilgi.KoliAdedi))
                    a.miktar = sepet::KoliyeTamamla(a.miktar, a.bilgi.KoliAdedi);
    }
    // The writes: one line at a time, a failing one reported and the others written.
    for (Aday& a : adaylar) {
        // The upper bound is checked last, after the completions above may have raised the
        // quantity.
        if (a.miktar > sepet::kEnBuyukMiktar) {
            birak(a.satir, sepet::MiktarCokBuyukMesaji());
            continue;
        }
        try {
            TSiparisEkle ekle(m_db, m_user, m_props, m_ui, a.bilgi);
            ekle.Yaz(a.miktar, a.bilgi.CepIsk, a.bilgi.SatirNot, a.bilgi.OzelFiyat);
            yazildi[a.satir] = true;
            ++sonuc.yazilan;
        } catch (const DatabaseError& e) {
            birak(a.satir, QString::fromUtf8(e.what()));
        }
    }
    QList<HizliSatir> kalan;
    for (int i = 0; i < m_satirlar.size(); ++i)
        if (!yazildi[i]) kalan << m_satirlar[i];
    // Unwritten lines stay in their order with their reasons, so the row indices shown before the
    // add no longer hold.
    m_satirlar = kalan;

    QString mesaj = QStringLiteral("%1 ürün sepete eklendi.").arg(sonuc.yazilan);
    if (!sonuc.sorunlar.isEmpty()) mesaj += QStringLiteral("\nEklenemeyenler:\n") + liste(sonuc.sorunlar);
    // The message is marked Olumlu whenever sorunlar is empty, including when unmatched lines were
    // left out.
    m_ui.MesajGoster(mesaj, sonuc.sorunlar.isEmpty() ? Ui::Olumlu : Ui::Dikkat);
    return sonuc;
}
