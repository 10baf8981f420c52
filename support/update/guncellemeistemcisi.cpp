#include "support/update/guncellemeistemcisi.h"

#include "core/errorhandler.h"
#include "core/guncellemeimzasi.h"
#include "core/properties.h"
#include "core/text.h"
#include "core/version.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSaveFile>
#include <QUrl>

#include <curl/curl.h>

#include <memory>
#include <mutex>
#include <tuple>
#include <vector>

namespace {

// The information file is small; anything bigger is not one. The same for its signature.
constexpr qsizetype kBilgiSiniri = 1024 * 1024;
constexpr qsizetype kImzaSiniri = 4096;
constexpr const char* kStaging = ".guncelleme";

struct CurlDeleter {
    void operator()(CURL* h) const { curl_easy_cleanup(h); }
};

void curlHazirla() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct Transfer {
    // memory target
    QByteArray* bellek = nullptr;
    qsizetype bellekSiniri = 0;
    // file target
    QSaveFile* dosya = nullptr;
    QCryptographicHash* ozet = nullptr;
    qint64 beklenen = -1;
    qint64 alinan = 0;
    bool sinirAsildi = false;
    std::atomic_bool* iptal = nullptr;
    const std::function<void(const QString&, qint64, qint64)>* ilerleme = nullptr;
    QString ad;
};

size_t yaz(char* ptr, size_t size, size_t nmemb, void* userdata) {
    auto* t = static_cast<Transfer*>(userdata);
    const auto n = static_cast<qint64>(size * nmemb);
    if (t->bellek) {
        if (t->bellek->size() + n > t->bellekSiniri) {
            t->sinirAsildi = true;
            return 0;
        }
        t->bellek->append(ptr, n);
    } else {
        if (t->beklenen >= 0 && t->alinan + n > t->beklenen) {
            t->sinirAsildi = true;
            return 0;
        }
        if (t->dosya->write(ptr, n) != n) return 0;
        t->ozet->addData(QByteArrayView(ptr, n));
    }
    t->alinan += n;
    return size * nmemb;
}

int ilerle(void* userdata, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    auto* t = static_cast<Transfer*>(userdata);
    if (t->iptal && *t->iptal) return 1;
    if (t->ilerleme && *t->ilerleme && t->dosya) (*t->ilerleme)(t->ad, t->alinan, t->beklenen);
    return 0;
}

QString curlHatasi(CURLcode rc, const char* buffer) {
    return buffer && buffer[0] ? QString::fromUtf8(buffer) : QString::fromUtf8(curl_easy_strerror(rc));
}

// SHA-256 and size of a file; false when it cannot be read.
bool dosyaOzeti(const QString& path, QByteArray& digest, qint64& size) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return false;
    QCryptographicHash h(QCryptographicHash::Sha256);
    if (!h.addData(&f)) return false;
    digest = h.result();
    size = f.size();
    return true;
}

} // namespace

GuncellemeAyarlari GuncellemeAyarlari::kurulumdan(const TProperties& p) {
    GuncellemeAyarlari a;
    a.sunucu = TProperties::KurulumOku(QStringLiteral("GuncellemeSunucu")).trimmed();
    a.klasor = p.FCompanyBr;
    a.kullanici = Kod64Coz(TProperties::KurulumOku(QStringLiteral("GuncellemeKullanici")).trimmed());
    a.sifre = Kod64Coz(TProperties::KurulumOku(QStringLiteral("GuncellemeSifre")).trimmed());
    a.caDosyasi = TProperties::KurulumOku(QStringLiteral("CADosyasi")).trimmed();
    return a;
}

GuncellemeIstemcisi::GuncellemeIstemcisi(GuncellemeAyarlari ayarlar) : m_ayarlar(std::move(ayarlar)) {}

QString GuncellemeIstemcisi::programDosyasi() const {
    return m_ayarlar.programDosyasi.isEmpty() ? QCoreApplication::applicationFilePath() : m_ayarlar.programDosyasi;
}

QString GuncellemeIstemcisi::programKlasoru() const {
    if (!m_ayarlar.programKlasoru.isEmpty()) return m_ayarlar.programKlasoru;
    return QFileInfo(programDosyasi()).absolutePath();
}

QString GuncellemeIstemcisi::mevcutVersiyon() const {
    return m_ayarlar.mevcutVersiyon.isEmpty() ? ProgramVersiyonu() : m_ayarlar.mevcutVersiyon;
}

QString GuncellemeIstemcisi::logDosyasi() const {
    return QDir(programKlasoru()).filePath(QString::fromLatin1(kLogDosyasi));
}

QString GuncellemeIstemcisi::stagingKlasoru() const {
    return QDir(programKlasoru()).filePath(QString::fromLatin1(kStaging));
}

void GuncellemeIstemcisi::log(const QString& text) const {
    QFile f(logDosyasi());
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append)) return;
    // An address given with its account ("ftp://user:password@host") keeps only the user.
    const QString line = QDateTime::currentDateTime().toString(QStringLiteral("dd.MM.yyyy HH:mm:ss")) + QStringLiteral(" ")
        + GizliBilgiTemizle(text) + u'\n';
    f.write(line.toUtf8());
}

bool GuncellemeIstemcisi::hata(Durum durum, const QString& message) {
    m_durum = durum;
    m_sonHata = message;
    log(message);
    return false;
}

QString GuncellemeIstemcisi::dosyaAdresi(const QString& name) const {
    QString host = m_ayarlar.sunucu.trimmed();
    if (host.startsWith(QStringLiteral("ftp://"), Qt::CaseInsensitive)) host = host.mid(6);
    while (host.endsWith(u'/')) host.chop(1);
    if (!host.contains(u':')) host += QStringLiteral(":") + QString::number(m_ayarlar.port);
    QString path;
    for (const QString& part : m_ayarlar.klasor.split(u'/', Qt::SkipEmptyParts))
        path += QString::fromLatin1(QUrl::toPercentEncoding(part)) + u'/';
    return QStringLiteral("ftp://") + host + u'/' + path + QString::fromLatin1(QUrl::toPercentEncoding(name));
}

QString GuncellemeIstemcisi::bilgiAdresi() const {
    return dosyaAdresi(QString::fromLatin1(kBilgiDosyasi));
}

namespace {

// One FTP transfer into t; the error text in hataMetni.
CURLcode ftpAl(const QString& url, const GuncellemeAyarlari& a, Transfer& t, QString& hataMetni) {
    curlHazirla();
    std::unique_ptr<CURL, CurlDeleter> curl(curl_easy_init());
    if (!curl) {
        hataMetni = QStringLiteral("FTP istemcisi başlatılamadı");
        return CURLE_FAILED_INIT;
    }
    CURL* h = curl.get();
    const QByteArray u = url.toUtf8();
    const QByteArray user = a.kullanici.toUtf8();
    const QByteArray pass = a.sifre.toUtf8();
    char errorBuffer[CURL_ERROR_SIZE] = {};
    const long sure = a.baglantiSuresi > 0 ? a.baglantiSuresi : 15;
    curl_easy_setopt(h, CURLOPT_URL, u.constData());
    curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "ftp");
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT, sure);
    curl_easy_setopt(h, CURLOPT_FTP_RESPONSE_TIMEOUT, sure * 2);
    curl_easy_setopt(h, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(h, CURLOPT_LOW_SPEED_TIME, 60L);
    curl_easy_setopt(h, CURLOPT_FTPPORT, nullptr); // passive
    // TLS on both channels or nothing: the account and the list never travel in clear.
    curl_easy_setopt(h, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_ALL));
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
    const QByteArray ca = QFile::encodeName(a.caDosyasi);
    if (!ca.isEmpty()) curl_easy_setopt(h, CURLOPT_CAINFO, ca.constData());
    curl_easy_setopt(h, CURLOPT_USERNAME, user.constData());
    curl_easy_setopt(h, CURLOPT_PASSWORD, pass.constData());
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, &yaz);
    curl_easy_setopt(h, CURLOPT_WRITEDATA, &t);
    curl_easy_setopt(h, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(h, CURLOPT_XFERINFOFUNCTION, &ilerle);
    curl_easy_setopt(h, CURLOPT_XFERINFODATA, &t);
    curl_easy_setopt(h, CURLOPT_ERRORBUFFER, errorBuffer);
    const CURLcode rc = curl_easy_perform(h);
    if (rc != CURLE_OK) hataMetni = curlHatasi(rc, errorBuffer);
    return rc;
}

} // namespace

bool GuncellemeIstemcisi::bilgiAl() {
    m_bilgiVar = false;
    m_indirildi = false;
    m_iptal = false;
    log(QStringLiteral("Güncelleme bilgisi okunuyor: ") + bilgiAdresi());
    if (m_ayarlar.sunucu.trimmed().isEmpty())
        return hata(Durum::BaglantiYok, QStringLiteral("Sunucu veya güncelleme bağlantısı kurulamadı"));

    QByteArray data;
    QByteArray imza;
    for (const auto& [ad, hedef, sinir] : {std::tuple{kBilgiDosyasi, &data, kBilgiSiniri}, std::tuple{kImzaDosyasi, &imza, kImzaSiniri}}) {
        Transfer t;
        t.bellek = hedef;
        t.bellekSiniri = sinir;
        t.iptal = &m_iptal;
        QString detail;
        const CURLcode rc = ftpAl(dosyaAdresi(QString::fromLatin1(ad)), m_ayarlar, t, detail);
        if (rc == CURLE_OK) continue;
        log(QStringLiteral("FTP: ") + detail);
        if (hedef == &imza && rc == CURLE_REMOTE_FILE_NOT_FOUND)
            return hata(Durum::ImzaHatali, QStringLiteral("Güncelleme bilgisinin imzası doğrulanamadı, güncelleme yapılmadı"));
        if (t.sinirAsildi) return hata(Durum::BilgiHatali, QStringLiteral("Güncelleme bilgisi okunamadı"));
        if (m_iptal) return hata(Durum::Iptal, QStringLiteral("Güncelleme iptal edildi"));
        if (rc == CURLE_USE_SSL_FAILED)
            return hata(Durum::BaglantiYok, QStringLiteral("Güncelleme sunucusu güvenli bağlantı (TLS) sunmuyor, güncelleme yapılmadı"));
        if (rc == CURLE_PEER_FAILED_VERIFICATION || rc == CURLE_SSL_CACERT_BADFILE)
            return hata(Durum::BaglantiYok, QStringLiteral("Güncelleme sunucusunun sertifikası doğrulanamadı, güncelleme yapılmadı"));
        return hata(Durum::BaglantiYok, QStringLiteral("Sunucu veya güncelleme bağlantısı kurulamadı"));
    }
    const QByteArray anahtar = m_ayarlar.acikAnahtar.isEmpty() ? GuncellemeImzasi::yerlesikAnahtar() : m_ayarlar.acikAnahtar;
    if (!GuncellemeImzasi::dogrula(data, imza, anahtar))
        return hata(Durum::ImzaHatali, QStringLiteral("Güncelleme bilgisinin imzası doğrulanamadı, güncelleme yapılmadı"));
    const auto info = GuncellemeBilgisi::coz(data);
    if (!info) return hata(Durum::BilgiHatali, QStringLiteral("Güncelleme bilgisi okunamadı"));
    if (info->sira < sonSira())
        return hata(Durum::EskiListe, QStringLiteral("Sunucudaki güncelleme bilgisi kurulu olandan eski, güncelleme yapılmadı"));
    m_bilgi = *info;
    m_bilgiVar = true;
    log(QStringLiteral("Yayınlanan sürüm ") + m_bilgi.versiyon + QStringLiteral(" (liste ") + QString::number(m_bilgi.sira)
        + QStringLiteral("), çalışan sürüm ") + mevcutVersiyon()
        + (m_ayarlar.gerekenVersiyon.isEmpty() ? QString() : QStringLiteral(", gereken sürüm ") + m_ayarlar.gerekenVersiyon));
    return true;
}

qint64 GuncellemeIstemcisi::sonSira() const {
    QFile f(QDir(programKlasoru()).filePath(QString::fromLatin1(kSiraDosyasi)));
    if (!f.open(QIODevice::ReadOnly)) return 0;
    bool ok = false;
    const qint64 n = f.read(32).trimmed().toLongLong(&ok);
    return ok ? n : 0;
}

int GuncellemeIstemcisi::versiyonKarsilastir(const QString& a, const QString& b) {
    const QStringList x = a.split(u'.');
    const QStringList y = b.split(u'.');
    for (qsizetype i = 0; i < qMax(x.size(), y.size()); ++i) {
        const QString p = i < x.size() ? x[i] : QStringLiteral("0");
        const QString q = i < y.size() ? y[i] : QStringLiteral("0");
        bool okP = false, okQ = false;
        const qulonglong np = p.toULongLong(&okP), nq = q.toULongLong(&okQ);
        const int c = okP && okQ ? (np < nq ? -1 : np > nq ? 1 : 0) : p.compare(q);
        if (c != 0) return c < 0 ? -1 : 1;
    }
    return 0;
}

bool GuncellemeIstemcisi::yeniVersiyonVar() {
    m_surumUygun = false;
    if (!bilgiAl()) return false;
    const QString gereken = m_ayarlar.gerekenVersiyon;
    if (gereken.isEmpty() ? m_bilgi.versiyon == mevcutVersiyon() : gereken == mevcutVersiyon()) {
        m_durum = Durum::YeniSurumYok;
        m_sonHata.clear();
        log(QStringLiteral("Yeni sürüm mevcut değil."));
        return false;
    }
    if (!gereken.isEmpty() && m_bilgi.versiyon != gereken)
        return hata(Durum::SurumUygunDegil, QStringLiteral("Sunucudaki sürüm (") + m_bilgi.versiyon
                                                + QStringLiteral(") gereken sürüm (") + gereken
                                                + QStringLiteral(") değil, güncelleme yapılmadı"));
    if (gereken.isEmpty() && versiyonKarsilastir(m_bilgi.versiyon, mevcutVersiyon()) < 0)
        return hata(Durum::SurumUygunDegil, QStringLiteral("Sunucudaki sürüm (") + m_bilgi.versiyon
                                                + QStringLiteral(") çalışan sürümden (") + mevcutVersiyon()
                                                + QStringLiteral(") eski, güncelleme yapılmadı"));
    m_surumUygun = true;
    m_durum = Durum::YeniSurumVar;
    m_sonHata.clear();
    log(QStringLiteral("Yeni sürüm mevcut."));
    return true;
}

bool GuncellemeIstemcisi::indir(const QString& hedefKlasor) {
    m_indirildi = false;
    m_iptal = false;
    if (!m_surumUygun && !yeniVersiyonVar()) {
        if (m_durum == Durum::YeniSurumYok) return hata(Durum::YeniSurumYok, QStringLiteral("Yeni sürüm mevcut değil."));
        return false;
    }
    m_staging = hedefKlasor.isEmpty() ? stagingKlasoru() : hedefKlasor;
    QDir staging(m_staging);
    if (!staging.mkpath(QStringLiteral(".")))
        return hata(Durum::IndirmeHatasi, QStringLiteral("Güncelleme klasörü oluşturulamadı: ") + m_staging);

    // Files of an earlier attempt go first: the folder holds checked files of this update only.
    for (const GuncellemeDosyasi& f : m_bilgi.dosyalar) QFile::remove(staging.filePath(f.ad));
    auto temizle = [&] {
        for (const GuncellemeDosyasi& f : m_bilgi.dosyalar) QFile::remove(staging.filePath(f.ad));
    };

    for (const GuncellemeDosyasi& f : m_bilgi.dosyalar) {
        const QString path = staging.filePath(f.ad);
        log(QStringLiteral("İndiriliyor: ") + f.ad + QStringLiteral(" (") + QString::number(f.boyut) + QStringLiteral(" bayt)"));
        QSaveFile out(path);
        if (!out.open(QIODevice::WriteOnly)) {
            temizle();
            return hata(Durum::IndirmeHatasi, QStringLiteral("Güncelleme dosyası yazılamadı: ") + f.ad);
        }
        QCryptographicHash digest(QCryptographicHash::Sha256);
        Transfer t;
        t.dosya = &out;
        t.ozet = &digest;
        t.beklenen = f.boyut;
        t.iptal = &m_iptal;
        t.ilerleme = &ilerleme;
        t.ad = f.ad;
        QString detail;
        const CURLcode rc = ftpAl(dosyaAdresi(f.ad), m_ayarlar, t, detail);
        if (rc != CURLE_OK && !t.sinirAsildi) {
            out.cancelWriting();
            temizle();
            log(QStringLiteral("FTP: ") + detail);
            if (m_iptal) return hata(Durum::Iptal, QStringLiteral("Güncelleme iptal edildi"));
            return hata(Durum::IndirmeHatasi, QStringLiteral("Güncelleme dosyası indirilemedi: ") + f.ad);
        }
        if (t.sinirAsildi || t.alinan != f.boyut) {
            out.cancelWriting();
            temizle();
            return hata(Durum::DogrulamaHatasi,
                        QStringLiteral("Güncelleme dosyasının boyutu uyuşmuyor, güncelleme yapılmadı: ") + f.ad);
        }
        if (digest.result() != f.sha256) {
            out.cancelWriting();
            temizle();
            return hata(Durum::DogrulamaHatasi,
                        QStringLiteral("Güncelleme dosyasının SHA-256 özeti uyuşmuyor, güncelleme yapılmadı: ") + f.ad);
        }
        if (!out.commit()) {
            temizle();
            return hata(Durum::IndirmeHatasi, QStringLiteral("Güncelleme dosyası yazılamadı: ") + f.ad);
        }
        log(QStringLiteral("Doğrulandı: ") + f.ad);
    }
    m_indirildi = true;
    m_durum = Durum::Indirildi;
    m_sonHata.clear();
    return true;
}

bool GuncellemeIstemcisi::kur() {
    if (!m_indirildi) return hata(Durum::KurulumHatasi, QStringLiteral("Güncelleme dosyaları indirilmedi"));
    const QDir staging(m_staging);
    const QDir program(programKlasoru());

    // The staged files are checked again right before they replace the program.
    for (const GuncellemeDosyasi& f : m_bilgi.dosyalar) {
        QByteArray digest;
        qint64 size = -1;
        if (!dosyaOzeti(staging.filePath(f.ad), digest, size) || size != f.boyut || digest != f.sha256) {
            m_indirildi = false;
            for (const GuncellemeDosyasi& g : m_bilgi.dosyalar) QFile::remove(staging.filePath(g.ad));
            return hata(Durum::DogrulamaHatasi,
                        QStringLiteral("Güncelleme dosyası doğrulanamadı, güncelleme yapılmadı: ") + f.ad);
        }
    }

    const QString exeName = QFileInfo(programDosyasi()).fileName();
    const QFileDevice::Permissions calistirilabilir = QFileDevice::ReadOwner | QFileDevice::WriteOwner
        | QFileDevice::ExeOwner | QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther
        | QFileDevice::ExeOther;

    struct Adim {
        QString hedef;
        QString yedek;
        bool eskiVardi = false;
        bool yeniTasindi = false;
    };
    std::vector<Adim> adimlar;
    auto geriAl = [&] {
        for (auto it = adimlar.rbegin(); it != adimlar.rend(); ++it) {
            if (it->yeniTasindi) QFile::remove(it->hedef);
            if (it->eskiVardi) QFile::rename(it->yedek, it->hedef);
        }
    };

    for (const GuncellemeDosyasi& f : m_bilgi.dosyalar) {
        Adim a;
        a.hedef = program.filePath(f.ad);
        a.yedek = a.hedef + QStringLiteral(".old");
        const QString yeni = staging.filePath(f.ad);
        const QFileInfo eski(a.hedef);
        QFileDevice::Permissions izin = eski.exists() ? QFile::permissions(a.hedef)
                                                      : (QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                         | QFileDevice::ReadGroup | QFileDevice::ReadOther);
        if (f.ad == exeName) izin |= calistirilabilir;

        if (QFileInfo::exists(a.yedek) && !QFile::remove(a.yedek)) {
            geriAl();
            return hata(Durum::KurulumHatasi, QStringLiteral("Güncelleme kurulamadı: ") + f.ad + QStringLiteral(".old silinemedi"));
        }
        if (eski.exists()) {
            if (!QFile::rename(a.hedef, a.yedek)) {
                geriAl();
                return hata(Durum::KurulumHatasi, QStringLiteral("Güncelleme kurulamadı: ") + f.ad + QStringLiteral(" taşınamadı"));
            }
            a.eskiVardi = true;
        }
        adimlar.push_back(a);
        if (!QFile::rename(yeni, a.hedef)) {
            geriAl();
            return hata(Durum::KurulumHatasi, QStringLiteral("Güncelleme kurulamadı: ") + f.ad + QStringLiteral(" yerleştirilemedi"));
        }
        adimlar.back().yeniTasindi = true;
        QFile::setPermissions(a.hedef, izin);
        log(QStringLiteral("Kuruldu: ") + f.ad);
    }
    m_indirildi = false;
    m_surumUygun = false;
    QDir().rmdir(m_staging);
    // Lists older than this one are refused from now on.
    QSaveFile sira(program.filePath(QString::fromLatin1(kSiraDosyasi)));
    if (!sira.open(QIODevice::WriteOnly) || sira.write(QByteArray::number(m_bilgi.sira) + '\n') < 0 || !sira.commit())
        log(QStringLiteral("Güncelleme listesinin sıra numarası yazılamadı"));
    m_durum = Durum::Kuruldu;
    m_sonHata.clear();
    log(QStringLiteral("Güncelleme tamamlandı, sürüm ") + m_bilgi.versiyon);
    return true;
}

bool GuncellemeIstemcisi::yenidenBaslat() {
    // Only a program whose files were all checked and installed is started.
    if (m_durum != Durum::Kuruldu) return false;
    const QString program = programDosyasi();
    log(QStringLiteral("Program yeniden başlatılıyor: ") + program);
    const bool ok = baslatici ? baslatici(program, {}, programKlasoru())
                              : QProcess::startDetached(program, {}, programKlasoru());
    if (!ok) log(QStringLiteral("Program başlatılamadı"));
    return ok;
}
