/*
 * Runs the tracking-list statements against tb_stoktakiplistesi and tb_sepet for the session's
 * account, and runs the arrival check on a worker thread. TTakipListesi binds m_user.CariKodu into
 * each statement it builds, so one account's calls never read or change another account's rows.
 * SepeteAktar chains a row read, a basket lookup, an insert or update and a delete per key inside
 * a single Transaction. TakipDenetimi creates one QThread per check, which opens its own Database
 * from a connection string and fills a shared result. The thread's finished handler then hands
 * that result to the caller's callbacks on the thread that owns the TakipDenetimi.
 */
#include "catalogue/takip.h"

#include "core/session/programuser.h"
#include "core/ui.h"

#include <QCoreApplication>
#include <QThread>

#include <memory>

TTakipListesi::TTakipListesi(Database& db, const TProgramUser& user, Ui& ui) : m_db(db), m_user(user), m_ui(ui) {}

QString TTakipListesi::VarMiMetni() {
    return QStringLiteral("SELECT STOK_KODU FROM TB_STOKTAKIPLISTESI WHERE CARI_KODU=:CARIKODU AND STOK_KODU=:STOKKODU");
}

QString TTakipListesi::EkleMetni() {
    // The test and the insert are one statement, so two terminals adding the same product at
    // once still leave one row.
    return QStringLiteral("INSERT INTO tb_stoktakiplistesi (CARI_KODU, STOK_KODU, MIKTAR)\n"
                          "SELECT :CARIKODU, :STOKKODU, :MIKTAR\n"
                          "WHERE NOT EXISTS (SELECT 1 FROM tb_stoktakiplistesi WHERE CARI_KODU=:CARIKODU AND STOK_KODU=:STOKKODU)");
}

QString TTakipListesi::ListeMetni() { return QStringLiteral("EXEC ap_TakipListesi :CARIKOD"); }

QString TTakipListesi::SilMetni() {
    // The key must be one of the account's rows.
    return QStringLiteral("DELETE FROM tb_stoktakiplistesi where INCKEYNO=:KEY AND CARI_KODU=:CARIKODU");
}

QString TTakipListesi::TumListeMetni() { return QStringLiteral("EXEC ap_TakipListesiTum :PLASIYERKODU"); }

QString TTakipListesi::GelenlerMetni() {
    return QStringLiteral("select inckeyno,vw_liste.stok_kodu,stok_adi,miktar,stok_durum,onay,MARKA,URETICI_KODU from "
                          "tb_stoktakiplistesi,vw_liste where tb_stoktakiplistesi.stok_kodu=vw_liste.stok_kodu "
                          "  and cari_kodu=:cari_kodu and stok_durum  IN ('1VAR','2KRT')");
}

QString TTakipListesi::SepetSatiriMetni() {
    return QStringLiteral("SELECT inckeyno FROM tb_sepet WHERE cari_kodu=:cari_kodu AND stok_kodu=:stok_kodu ORDER BY inckeyno");
}

QString TTakipListesi::SepetEkleMetni() {
    return QStringLiteral("insert into tb_sepet\n"
                          "(cari_kodu,stok_kodu,miktar,plasiyermi,plasiyer_kodu,terminal_no,cep_isk,sp_not,OZELFIYAT)\n"
                          "values\n"
                          "(:cari_kodu,:stok_kodu,:miktar,:plasiyermi,:plasiyer_kodu,:terminal_no,:cep_isk,:sp_not,:OZELFIYAT)");
}

QString TTakipListesi::SepetGuncelleMetni() {
    return QStringLiteral("update tb_sepet set miktar=miktar+:miktar,sp_onay=1 where inckeyno=:inckeyno");
}

// True as soon as the lookup returns any row for this account and product.
bool TTakipListesi::TakipEdiliyor(const QString& stokKodu) {
    return !m_db.query(VarMiMetni(), {{QStringLiteral("CARIKODU"), m_user.CariKodu}, {QStringLiteral("STOKKODU"), stokKodu}}).empty();
}

// The duplicate test comes before the quantity test, so a product already tracked gets the
// attention message even when the quantity is 0.
TTakipListesi::EklemeSonucu TTakipListesi::Ekle(const QString& stokKodu, double miktar) {
    if (TakipEdiliyor(stokKodu)) {
        m_ui.MesajGoster(QStringLiteral("Daha önce Takip listesine eklemişsiniz."), Ui::Dikkat);
        return EklemeSonucu::ZatenVar;
    }
    // Written as a negation so that NaN is refused along with 0 and negatives.
    if (!(miktar > 0)) return EklemeSonucu::MiktarYok;
    const int n = m_db.exec(
        EkleMetni(),
        {{QStringLiteral("CARIKODU"), m_user.CariKodu}, {QStringLiteral("STOKKODU"), stokKodu}, {QStringLiteral("MIKTAR"), miktar}});
    // Zero affected rows means the NOT EXISTS guard found a row that another terminal added
    // between TakipEdiliyor and this insert, so the caller sees the same ZatenVar outcome as for
    // the earlier test.
    if (n == 0) {
        m_ui.MesajGoster(QStringLiteral("Daha önce Takip listesine eklemişsiniz."), Ui::Dikkat);
        return EklemeSonucu::ZatenVar;
    }
    return EklemeSonucu::Eklendi;
}

ResultSet TTakipListesi::Liste() { return m_db.query(ListeMetni(), {{QStringLiteral("CARIKOD"), m_user.CariKodu}}); }

void TTakipListesi::Sil(qint64 key) {
    m_db.exec(SilMetni(), {{QStringLiteral("KEY"), key}, {QStringLiteral("CARIKODU"), m_user.CariKodu}});
}

ResultSet TTakipListesi::TumListe() {
    // An empty salesman code is bound as a null value, not as an empty string.
    const QVariant filtre = m_user.CariPlasiyerKodu.isEmpty() ? QVariant() : QVariant(m_user.CariPlasiyerKodu);
    return m_db.query(TumListeMetni(), {{QStringLiteral("PLASIYERKODU"), filtre}});
}

ResultSet TTakipListesi::Gelenler() { return m_db.query(GelenlerMetni(), {{QStringLiteral("cari_kodu"), m_user.CariKodu}}); }

void TTakipListesi::OnayYaz(qint64 key, bool onay) {
    m_db.exec(QStringLiteral("UPDATE tb_stoktakiplistesi SET onay=:ONAY WHERE INCKEYNO=:KEY AND CARI_KODU=:CARIKODU"),
              {{QStringLiteral("ONAY"), onay ? 1 : 0}, {QStringLiteral("KEY"), key}, {QStringLiteral("CARIKODU"), m_user.CariKodu}});
}

// The commit is reached only after the loop, so an exception from any statement leaves this method
// before commit. Example: keys {5, 9} where 9 was already removed moves product 5, skips 9 and
// returns 1.
int TTakipListesi::SepeteAktar(const QList<qint64>& onaylananlar) {
    int aktarilan = 0;
    Transaction tx(m_db);
    for (const qint64 key : onaylananlar) {
        const ResultSet satir = m_db.query(QStringLiteral("SELECT STOK_KODU, MIKTAR FROM tb_stoktakiplistesi "
                                                          "WHERE INCKEYNO=:KEY AND CARI_KODU=:CARIKODU"),
                                           {{QStringLiteral("KEY"), key}, {QStringLiteral("CARIKODU"), m_user.CariKodu}});
        // The account check happens here: a key of another account, or one already deleted, yields
        // no row and is neither moved nor counted.
        if (satir.empty()) continue;
        const QString stokKodu = satir.first().text(QStringLiteral("STOK_KODU"));
        const double miktar = satir.first().number(QStringLiteral("MIKTAR"));
        // ORDER BY inckeyno makes first() the oldest basket line when the product has several.
        const ResultSet sepet = m_db.query(
            SepetSatiriMetni(), {{QStringLiteral("cari_kodu"), m_user.CariKodu}, {QStringLiteral("stok_kodu"), stokKodu}});
        if (sepet.empty()) {
            // A new basket line carries no pocket discount, an empty note and no special price.
            m_db.exec(SepetEkleMetni(),
                      {{QStringLiteral("cari_kodu"), m_user.CariKodu},
                       {QStringLiteral("stok_kodu"), stokKodu},
                       {QStringLiteral("miktar"), miktar},
                       {QStringLiteral("plasiyermi"), m_user.Plasiyermi},
                       {QStringLiteral("plasiyer_kodu"), m_user.PlasiyerKodu},
                       {QStringLiteral("terminal_no"), m_user.TerninalNo},
                       {QStringLiteral("cep_isk"), 0},
                       {QStringLiteral("sp_not"), QString()},
                       {QStringLiteral("OZELFIYAT"), 0}});
        } else {
            // The tracked quantity is added to the existing line's quantity, and that line's
            // sp_onay is set to 1.
            m_db.exec(SepetGuncelleMetni(),
                      {{QStringLiteral("miktar"), miktar}, {QStringLiteral("inckeyno"), sepet.first().integer(0)}});
        }
        // No CARI_KODU here, because the SELECT above already confirmed inside this transaction
        // that the key belongs to the account.
        m_db.exec(QStringLiteral("DELETE FROM tb_stoktakiplistesi where INCKEYNO=:KEY"), {{QStringLiteral("KEY"), key}});
        ++aktarilan;
    }
    tx.commit();
    return aktarilan;
}

TakipDenetimi::TakipDenetimi(QObject* parent) : QObject(parent) {}

// Waits before deleting so the QThread object is never destroyed while its function still runs.
TakipDenetimi::~TakipDenetimi() {
    if (m_is) {
        m_is->wait();
        delete m_is;
    }
}

bool TakipDenetimi::baslat(const QString& baglanti, const QString& cariKodu, std::function<void(const ResultSet&)> bitti,
                           std::function<void(const QString&)> hatali) {
    // Only one read at a time; the handler below clears m_is, which allows the next one.
    if (m_is) return false;
    struct Sonuc {
        ResultSet gelenler;
        QString hata;
        bool tamam = false;
    };
    // Shared by the worker lambda and the finished handler, so the result lives until the later of
    // the two lets go of it.
    auto sonuc = std::make_shared<Sonuc>();
    // Only copies of the connection string and account code cross into the thread; the worker
    // never touches m_db or the session object.
    m_is = QThread::create([baglanti, cariKodu, sonuc] {
        try {
            Database db;
            db.open(baglanti);
            sonuc->gelenler = db.query(TTakipListesi::GelenlerMetni(), {{QStringLiteral("cari_kodu"), cariKodu}});
            sonuc->tamam = true;
        } catch (const std::exception& e) {
            sonuc->hata = QString::fromUtf8(e.what());
        }
    });
    m_is->setObjectName(QStringLiteral("TakipDenetimi"));
    // finished is emitted from the worker thread, and with this as the receiver context the
    // handler is queued to this object's thread. m_is is cleared before the callbacks so that a
    // callback may call baslat again; deleteLater is used because the handler runs in response to
    // that thread's own signal.
    connect(m_is, &QThread::finished, this, [this, sonuc, bitti = std::move(bitti), hatali = std::move(hatali)] {
        m_is->deleteLater();
        m_is = nullptr;
        if (sonuc->tamam) {
            if (bitti) bitti(sonuc->gelenler);
        } else if (hatali) {
            hatali(sonuc->hata);
        }
    });
    m_is->start();
    return true;
}

// Loops because a callback may start a new read, which makes m_is non-null again.
void TakipDenetimi::bekle() {
    while (m_is) {
        m_is->wait();
        // Delivers the queued finished handler to this object, which runs the callback and sets
        // m_is to null; processEvents then handles the deferred deletion of the thread.
        QCoreApplication::sendPostedEvents(this);
        QCoreApplication::processEvents();
    }
}
