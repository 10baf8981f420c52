/*
 * Checks a password change for the signed-in user and stores the new password's MD5 digest.
 * Degistir applies the input rules in order, then reads the stored digest through kayitliSifre and
 * writes the new one through kaydet. Both pick their table from HesapSifresiMi of the user's kind,
 * keyed by the salesman's login code or by the account code plus terminal number. A broken rule
 * gives a failed result naming the box to focus; a missing terminal column raises DatabaseError.
 */
#include "core/session/sifredegistir.h"

#include "core/db/database.h"
#include "core/properties.h"
#include "core/session/programuser.h"
#include "core/text.h"

namespace {
// The password columns of the account's terminals.
const QStringList& sifreKolonlari() {
    // Built once on first use: sifre1 through sifre12, the columns kayitliSifre selects and kaydet
    // hands to sqlTanimlayici.
    static const QStringList kolonlar = [] {
        QStringList l;
        for (int i = 1; i <= 12; ++i) l << QStringLiteral("sifre") + QString::number(i);
        return l;
    }();
    return kolonlar;
}

const QString kEski = kEskiSifreKutusu;
const QString kYeni = kYeniSifreKutusu;
const QString kTekrar = kSifreTekrarKutusu;

SifreDegisimSonucu hata(const QString& mesaj, const QString& odak) { return {false, mesaj, odak}; }
} // namespace

SifreDegistirmeKontrol::SifreDegistirmeKontrol(Database& db, TProgramUser& user) : m_db(db), m_user(user) {}

// User codes always travel as parameters, never pasted into statement text. The password
// column of a terminal is named from the integer terminal number only.
QString SifreDegistirmeKontrol::kayitliSifre() {
    if (!HesapSifresiMi(m_user.KullaniciTipi)) {
        const ResultSet rs = m_db.query(QStringLiteral("select sifre from tb_plasiyer where plasiyer_giris_kodu=:kodu"),
                                        {{QStringLiteral("kodu"), m_user.KullaniciKodu}});
        // With no salesman row the text is empty, which never equals the 32-digit digest of the
        // old password, so the change fails.
        return rs.empty() ? QString() : rs.first().text(QStringLiteral("sifre"));
    }
    const ResultSet rs = m_db.query(
        QStringLiteral("select ") + sifreKolonlari().join(u',') + QStringLiteral(" from tb_carisabit where cari_kod=:cari_kod"),
        {{QStringLiteral("cari_kod"), m_user.CariKodu}});
    const QString kolon = QStringLiteral("sifre") + QString::number(m_user.TerninalNo);
    // Checked before the empty-row case: terminal 13 asks for sifre13, which is not among the
    // selected columns, and raises even when the account has no row.
    if (rs.columnIndex(kolon) < 0) throw DatabaseError(QStringLiteral("Alan bulunamadı: ") + kolon);
    return rs.empty() ? QString() : rs.first().text(kolon);
}

void SifreDegistirmeKontrol::kaydet(const QString& md5) {
    if (!HesapSifresiMi(m_user.KullaniciTipi)) {
        m_db.exec(QStringLiteral("update tb_plasiyer set sifre=:sifre where plasiyer_giris_kodu=:kodu"),
                  {{QStringLiteral("sifre"), md5}, {QStringLiteral("kodu"), m_user.KullaniciKodu}});
        return;
    }
    // The column name is built as in kayitliSifre and passes through sqlTanimlayici with the known
    // column list before being spliced into the statement.
    const QString kolon = sqlTanimlayici(QStringLiteral("sifre") + QString::number(m_user.TerninalNo), sifreKolonlari());
    m_db.exec(QStringLiteral("update tb_carisabit set ") + kolon + QStringLiteral("=:sifre where cari_kod=:cari_kod"),
              {{QStringLiteral("sifre"), md5}, {QStringLiteral("cari_kod"), m_user.CariKodu}});
}

SifreDegisimSonucu SifreDegistirmeKontrol::Degistir(const QString& eski, const QString& yeni, const QString& tekrar) {
    const QString bos = QStringLiteral("Şifre Boş Bırakılamaz");
    // The rules run before any database access and the first failure wins: old "a", new "b",
    // repeat "c" stops at the mismatch, with focus on the repeat box.
    if (eski.isEmpty()) return hata(bos, kEski);
    if (yeni.isEmpty()) return hata(bos, kYeni);
    if (tekrar.isEmpty()) return hata(bos, kTekrar);
    if (tekrar != yeni) return hata(QStringLiteral("Şifreler Uyuşmuyor...."), kTekrar);
    if (yeni == eski) return hata(QStringLiteral("Aynı Şifreyi koyamazsınız. Farklı şifre yazınız..."), kYeni);

    // Stored digests are hexadecimal; their letter case carries no meaning.
    if (kayitliSifre().compare(Md5Hex(eski), Qt::CaseInsensitive) != 0)
        return hata(QStringLiteral("Eski şifreniz doğru değil. Tekrar deneyiniz..."), kEski);
    kaydet(Md5Hex(yeni));
    return {true, QStringLiteral("Şifreniz başarıyla değiştirildi...."), QString()};
}
