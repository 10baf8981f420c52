#include "content/banner.h"

#include "core/db/database.h"
#include "core/ui.h"

#include <QCoreApplication>
#include <QMutex>
#include <QSet>
#include <QThreadPool>
#include <QTimer>

#ifdef Q_OS_LINUX
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

#include <mutex>
#include <utility>

namespace bannerler {

QString BannerSayimMetni() {
    return QStringLiteral("SELECT Count(*) FROM TB_BANNER WHERE BASLAMA_ZAMANI <=GETDATE() \n"
                          "AND BITIS_ZAMANI>=DATEADD(dd, 0, DATEDIFF(dd, 0, GETDATE())) AND KONUM =:KONUM");
}

QString FooterSayimMetni() {
    return QStringLiteral("SELECT Count(*) FROM TB_FOOTER WHERE BASLAMA_ZAMANI <=GETDATE() \n"
                          "AND BITIS_ZAMANI>=DATEADD(dd, 0, DATEDIFF(dd, 0, GETDATE()))");
}

QString BannerSayfaMetni() { return QStringLiteral("EXEC ap_GetBannerTr :KONUM,:IPOS"); }

QString FooterSayfaMetni() { return QStringLiteral("EXEC ap_GetFooterTr :IPOS"); }

int SayfaSayisi(int adet) { return adet <= 10 ? 1 : adet / 10 + 1; }

QList<int> SayfaBaslangiclari(int adet) {
    QList<int> out;
    if (adet <= 0) return out;
    for (int i = 0, n = SayfaSayisi(adet); i < n; ++i) out << i * 10;
    return out;
}

BannerListesi Yukle(Database& db, const QString& konum, const std::atomic_bool* vazgecildi) {
    const bool footer = konum.isEmpty();
    const auto vazgec = [vazgecildi] { return vazgecildi && vazgecildi->load(); };
    BannerListesi liste;
    Params sayim;
    if (!footer) sayim.set(QStringLiteral("KONUM"), konum);
    const int adet = int(db.query(footer ? FooterSayimMetni() : BannerSayimMetni(), sayim).first().integer(0));
    for (const int ipos : SayfaBaslangiclari(adet)) {
        if (vazgec()) break;
        Params p;
        if (!footer) p.set(QStringLiteral("KONUM"), konum);
        p.set(QStringLiteral("IPOS"), ipos);
        const ResultSet rs = db.query(footer ? FooterSayfaMetni() : BannerSayfaMetni(), p);
        for (const Row r : rs) {
            BannerResmi b;
            b.INCKEYNO = r.integer(QStringLiteral("INCKEYNO"));
            // Decoded here, on the loader's thread: the strip only swaps pictures.
            b.RESIM = QImage::fromData(r.value(QStringLiteral("RESIM")).toByteArray());
            b.ARAMATEXT = r.text(QStringLiteral("ARAMATEXT"));
            b.MARKA = r.text(QStringLiteral("MARKA"));
            b.LINK = r.text(QStringLiteral("LINK"));
            b.ISLINK = r.text(QStringLiteral("ISLINK"));
            liste.push_back(std::move(b));
        }
    }
    return liste;
}

QUrl GuvenliAdres(const QString& link) {
    const QUrl url(link.left(299).trimmed(), QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty()) return {};
    const QString sema = url.scheme().toLower();
    if (sema != QLatin1String("http") && sema != QLatin1String("https")) return {};
    return url;
}

} // namespace bannerler

// ---- loaders ----

namespace {

QMutex g_canliKilit;
QSet<BannerYukleyici*> g_canli;

// As the application closes, a loader still running is told to stop and waited for briefly,
// so that no loader works on while the process takes its libraries down; the loaders that
// have ended are freed.
void kapanistaBekle() {
    QList<BannerYukleyici*> canli;
    {
        const QMutexLocker k(&g_canliKilit);
        canli = g_canli.values();
    }
    for (BannerYukleyici* y : canli) {
        y->vazgec();
        // One that ended is freed here: its own freeing would have waited for the event loop.
        if (y->wait(QDeadlineTimer(10000))) delete y;
    }
}

} // namespace

BannerYukleyici::BannerYukleyici(const QString& baglanti, const QString& konum) : m_baglanti(baglanti), m_konum(konum) {
    static std::once_flag kayit;
    std::call_once(kayit, [] {
        qRegisterMetaType<BannerListesi>();
        qAddPostRoutine(kapanistaBekle);
    });
    setObjectName(konum.isEmpty() ? QStringLiteral("TFooterThread") : QStringLiteral("TBannerThread") + konum);
    const QMutexLocker k(&g_canliKilit);
    g_canli.insert(this);
}

BannerYukleyici::~BannerYukleyici() {
    {
        const QMutexLocker k(&g_canliKilit);
        g_canli.remove(this);
    }
    // Freed after its end (finished); a loader deleted otherwise still may not run on.
    if (isRunning()) {
        vazgec();
        wait();
    }
}

int BannerYukleyici::canliSayisi() {
    const QMutexLocker k(&g_canliKilit);
    return int(g_canli.size());
}

void BannerYukleyici::run() {
#ifdef Q_OS_LINUX
    // Qt leaves thread priorities alone here; the nice value of the thread keeps the reading
    // and decoding behind the user-interface thread when the processor is busy.
    setpriority(PRIO_PROCESS, id_t(::syscall(SYS_gettid)), 10);
#endif
    BannerListesi liste;
    bool basarili = false;
    try {
        if (!m_vazgec) {
            Database db;
            db.open(m_baglanti);
            liste = bannerler::Yukle(db, m_konum, &m_vazgec);
            basarili = true;
        }
    } catch (const std::exception&) {
        // The strip keeps what it had.
        liste.clear();
    }
    Q_EMIT yuklendi(liste, basarili);
}

// ---- strip ----

BannerSeridi::BannerSeridi(const QString& konum, QTimer& timer, int& sayac, int& tekrar, std::function<QString()> baglanti,
                           Ui& ui, QObject* parent)
    : QObject(parent), m_konum(konum), m_timer(timer), m_sayac(sayac), m_tekrar(tekrar), m_baglanti(std::move(baglanti)), m_ui(ui) {}

BannerSeridi::~BannerSeridi() { kapat(); }

const BannerResmi* BannerSeridi::gecerli() const {
    if (!m_bagli || m_sira < 0 || m_sira >= m_liste.size()) return nullptr;
    return &m_liste[m_sira];
}

QString BannerSeridi::hataOnEki() const {
    if (m_konum.isEmpty()) return QStringLiteral("Hata : ");
    return QStringLiteral("Hata ") + m_konum + QStringLiteral(": ");
}

void BannerSeridi::tik() {
    // At most one loader per strip: its timer stays stopped until the loader ends.
    if (yukleniyor() || m_kapandi) return;
    try {
        if (!m_bagli || m_liste.isEmpty()) {
            yenidenYukle();
            return;
        }
        m_sira = (m_sira + 1) % int(m_liste.size());
        Q_EMIT resimDegisti();
        ++m_sayac;
        if (m_sayac == m_tekrar) yenidenYukle();
    } catch (const std::exception& e) {
        m_ui.MesajGoster(hataOnEki() + QString::fromUtf8(e.what()), Ui::Dikkat);
        if (!yukleniyor() && !m_timer.isActive()) m_timer.start();
    }
}

void BannerSeridi::yenidenYukle() {
    const QString baglanti = m_baglanti ? m_baglanti() : QString();
    const qsizetype onceki = m_liste.size();
    m_timer.stop();
    m_bagli = false;
    Q_EMIT resimDegisti();
    BannerYukleyici* y = m_konum.isEmpty() ? static_cast<BannerYukleyici*>(new TFooterThread(baglanti))
                                           : new TBannerThread(baglanti, m_konum);
    connect(y, &BannerYukleyici::yuklendi, this,
            [this, y](const BannerListesi& liste, bool basarili) { yuklemeBitti(y, liste, basarili); });
    connect(y, &QThread::finished, y, &QObject::deleteLater);
    m_yukleyici = y;
    // Below the user-interface thread where the system honours thread priorities.
    y->start(QThread::LowPriority);
    // A short list is loaded again only after a thousand changes; a longer one keeps its
    // repeat count.
    if (onceki <= 4) m_tekrar = 1000;
    m_sayac = 1;
}

void BannerSeridi::yuklemeBitti(const BannerYukleyici* y, const BannerListesi& liste, bool basarili) {
    // Only the strip's own running loader hands over (not one it has abandoned).
    if (m_kapandi || y != m_yukleyici.data()) return;
    m_yukleyici = nullptr;
    if (basarili) {
        // The pictures of the old list are freed off the user-interface thread: hundreds of
        // decoded pictures take a while to give back.
        BannerListesi eski = std::exchange(m_liste, liste);
        if (!eski.isEmpty()) QThreadPool::globalInstance()->start([eski = std::move(eski)]() mutable { eski.clear(); });
    }
    m_sira = m_liste.isEmpty() ? -1 : 0;
    m_bagli = true;
    Q_EMIT resimDegisti();
    m_timer.start();
}

void BannerSeridi::sonraki() {
    if (!yuklu()) return;
    m_sira = (m_sira + 1) % int(m_liste.size());
    Q_EMIT resimDegisti();
}

void BannerSeridi::onceki() {
    if (!yuklu() || m_sira <= 0) return;
    --m_sira;
    Q_EMIT resimDegisti();
}

void BannerSeridi::CiftTikla() {
    m_timer.stop();
    // The timer goes on and the boxes are emptied even when the search fails.
    const auto bitir = [this] {
        if (!yukleniyor() && !m_kapandi) m_timer.start();
        Q_EMIT aramaKutulariTemizlensin();
    };
    try {
        if (const BannerResmi* r = gecerli()) {
            const QString tur = r->ISLINK, metin = r->ARAMATEXT, marka = r->MARKA, link = r->LINK;
            if (tur == QLatin1String("A") && (!metin.isEmpty() || !marka.isEmpty())) {
                Q_EMIT aramaIstendi(metin, marka);
            } else if (tur == QLatin1String("W") && !link.isEmpty()) {
                const QUrl adres = bannerler::GuvenliAdres(link);
                if (!adres.isEmpty()) m_ui.AdresAc(adres);
            }
        }
    } catch (...) {
        bitir();
        throw;
    }
    bitir();
}

void BannerSeridi::kapat() {
    m_kapandi = true;
    m_timer.stop();
    if (BannerYukleyici* y = m_yukleyici.data()) {
        disconnect(y, nullptr, this, nullptr);
        y->vazgec();
    }
    m_yukleyici = nullptr;
}

void BannerSeridi::bekle() {
    while (BannerYukleyici* y = m_yukleyici.data()) {
        y->wait();
        // Its list was posted before it ended.
        QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
        if (m_yukleyici.data() == y) QCoreApplication::processEvents();
    }
}
