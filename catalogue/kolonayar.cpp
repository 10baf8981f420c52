/*
 * Reads and writes one user's column-state row, and builds the dialog that edits it.
 * TKolonAyar::oku fills a KolonAyarDegerleri with state 2 for every dialog column, then overwrites
 * those states, the caption and the multipliers from the user's row in the table that kolonduzeni
 * picks. TfrmKolonAyar keeps the result as m_ilk. When a row exists it shows a checkbox only for
 * columns whose state is not 2. On Kaydet, degerler() lays the widgets over m_ilk and
 * TKolonAyar::kaydet writes the result with one UPDATE that covers every dialog column, so
 * unlisted columns write back the value they were read with.
 */
#include "catalogue/kolonayar.h"

#include "catalogue/kolonduzeni.h"
#include "core/db/database.h"
#include "core/properties.h"
#include "core/session/programuser.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

TKolonAyar::TKolonAyar(Database& db, const TProgramUser& user) : m_db(db), m_user(user) {}

// Built once, on the first call. This order sets both the order of the dialog's checkboxes and the
// order of the SET list in kaydet. kl_TedarikciDurum is not in it, so the dialog never reads or
// writes that column.
const QStringList& TKolonAyar::DialogAlanlari() {
    static const QStringList alanlar = [] {
        QStringList l;
        for (const char* a : {"kl_resim", "kl_stok_kodu", "kl_stok_adi", "kl_marka", "kl_arac", "kl_ureticikodu", "kl_muadil",
                              "kl_stoknot", "kl_tamamlayici", "kl_birim", "kl_min_siparisadet", "KL_KOLIADEDI",
                              "kl_stok_durumu", "kl_bakiye", "kl_kampanya", "kl_liste_fiyati", "kl_kampanya_fiyati",
                              "kl_dovizfiat", "kl_doviztipi", "kl_isk1", "kl_isk2", "kl_isk3", "kl_isk4", "kl_isk5",
                              "kl_isk6", "kl_isk7", "kl_net_maliyet", "kl_kdv_dahil_net_maliyet", "kl_sizin_fiyatiniz",
                              "kl_isk_fiat", "kl_rafkodu"})
            l << QString::fromLatin1(a);
        return l;
    }();
    return alanlar;
}

// Discount columns take their caption from the settings. For example, "kl_isk3" has size 7 and
// right(1) gives 3, so IskKolon3 is returned; "kl_isk_fiat" is 11 long and is looked up in
// KolonDurumlari instead. An unknown name gives an empty caption.
QString TKolonAyar::SatirBasligi(const QString& alan, const TProperties& p) {
    const QString* isk[] = {&p.IskKolon1, &p.IskKolon2, &p.IskKolon3, &p.IskKolon4, &p.IskKolon5, &p.IskKolon6, &p.IskKolon7};
    if (alan.startsWith(QLatin1String("kl_isk")) && alan.size() == 7) {
        const int i = alan.right(1).toInt();
        if (i >= 1 && i <= 7) return *isk[i - 1];
    }
    for (const KolonDurumu& k : KolonDurumlari())
        if (k.alan == alan) return k.baslik;
    return QString();
}

KolonAyarDegerleri TKolonAyar::oku() {
    KolonAyarDegerleri d;
    // Every dialog column starts at 2, so without a row each one reads as not available and
    // satirVar stays false.
    for (const QString& a : DialogAlanlari()) d.durumlar.insert(a, 2);
    const ResultSet r = m_db.query(QString(QStringLiteral("select * from ") + kolonduzeni::Tablo(m_user) + QStringLiteral(" where ") +
                                           kolonduzeni::AnahtarAlan(m_user) + QStringLiteral("=:kodu")),
                                   {{QStringLiteral("kodu"), kolonduzeni::Anahtar(m_user)}});
    if (r.empty()) return d;
    const Row row = r.first();
    d.satirVar = true;
    d.baslik = row.text(QStringLiteral("kl_baslik"));
    d.carpan = row.number(QStringLiteral("kl_carpan"));
    d.iskCarpan = row.number(QStringLiteral("kl_iskcarpan"));
    // Each dialog column's stored state replaces the default 2.
    for (const QString& a : DialogAlanlari()) d.durumlar.insert(a, int(row.integer(a)));
    return d;
}

// Builds one UPDATE: the three fixed fields, then a "name=:name" pair for each dialog column, with
// each name passed through sqlTanimlayici against the dialog list before it is spliced into the
// SQL. A column missing from d.durumlar is written as 2.
void TKolonAyar::kaydet(const KolonAyarDegerleri& d) {
    QString sql = QStringLiteral("UPDATE ") + kolonduzeni::Tablo(m_user) +
                  QStringLiteral(" SET kl_baslik=:kl_baslik,kl_carpan=:kl_carpan,kl_iskcarpan=:kl_iskcarpan");
    Params p{{QStringLiteral("kl_baslik"), d.baslik},
             {QStringLiteral("kl_carpan"), d.carpan},
             {QStringLiteral("kl_iskcarpan"), d.iskCarpan}};
    for (const QString& a : DialogAlanlari()) {
        const QString alan = sqlTanimlayici(a, DialogAlanlari());
        sql += QStringLiteral(",") + alan + QStringLiteral("=:") + alan;
        p.set(a, d.durumlar.value(a, 2));
    }
    // The table, key column and key value come from kolonduzeni, the same source oku uses, so the
    // same user row is read and updated.
    sql += QStringLiteral(" WHERE ") + kolonduzeni::AnahtarAlan(m_user) + QStringLiteral("=:kod");
    p.set(QStringLiteral("kod"), kolonduzeni::Anahtar(m_user));
    m_db.exec(sql, p);
}

TfrmKolonAyar::TfrmKolonAyar(Database& db, const TProgramUser& user, const TProperties& p, QWidget* parent)
    : QDialog(parent), m_ayar(db, user) {
    setObjectName(QStringLiteral("TfrmKolonAyar"));
    setWindowTitle(QStringLiteral("Ayarlar"));
    // The row is read before any widget is built, because the caption, the multipliers and every
    // checkbox state come from m_ilk.
    m_ilk = m_ayar.oku();

    auto* ana = new QVBoxLayout(this);
    auto* grup = new QGroupBox(QString::fromUtf8("Sizin Fiyatınız"), this);
    auto* form = new QFormLayout(grup);
    edtBaslik = new QLineEdit(m_ilk.baslik, grup);
    edtBaslik->setObjectName(QStringLiteral("edtBaslik"));
    // Makes a multiplier spin box: two decimals, range ±1e9, default locale, with group
    // separators.
    const auto sayi = [grup](const char* ad, double v) {
        auto* n = new QDoubleSpinBox(grup);
        n->setObjectName(QString::fromLatin1(ad));
        n->setLocale(QLocale());
        n->setRange(-1e9, 1e9);
        n->setDecimals(2);
        n->setGroupSeparatorShown(true);
        n->setValue(v);
        return n;
    };
    numCarpan = sayi("numCarpan", m_ilk.carpan);
    numIskCarpan = sayi("numIskCarpan", m_ilk.iskCarpan);
    form->addRow(QString::fromUtf8("Başlık Adı"), edtBaslik);
    form->addRow(QString::fromUtf8("Çarpan"), numCarpan);
    form->addRow(QString::fromUtf8("İsk. Çarpan"), numIskCarpan);
    ana->addWidget(grup);

    auto* alan = new QScrollArea(this);
    alan->setAccessibleName(QStringLiteral("Gösterilecek alanlar"));
    alan->setWidgetResizable(true);
    auto* liste = new QWidget;
    auto* ll = new QVBoxLayout(liste);
    for (const QString& a : TKolonAyar::DialogAlanlari()) {
        const int durum = m_ilk.durumlar.value(a, 2);
        // With a row, a state-2 column gets no checkbox and no entry in m_satirlar, so degerler()
        // keeps its 2 from m_ilk. Without a row every column is listed and starts unchecked.
        if (m_ilk.satirVar && durum == 2) continue; // not available: not listed
        QString ad;
        // The checkbox's object name is the column's dialog row name from KolonDurumlari
        // (st_bakiye for kl_bakiye); the last match wins, and it stays empty if none matches.
        for (const KolonDurumu& k : KolonDurumlari())
            if (k.alan == a) ad = k.satir;
        auto* c = new QCheckBox(TKolonAyar::SatirBasligi(a, p), liste);
        c->setObjectName(ad);
        c->setChecked(durum == 1);
        ll->addWidget(c);
        m_satirlar.insert(a, c);
    }
    ll->addStretch(1);
    alan->setWidget(liste);
    ana->addWidget(alan, 1);

    auto* dugmeler = new QDialogButtonBox(this);
    QPushButton* kaydetD = dugmeler->addButton(QStringLiteral("Kaydet"), QDialogButtonBox::AcceptRole);
    kaydetD->setObjectName(QStringLiteral("btnKaydet"));
    QPushButton* iptal = dugmeler->addButton(QString::fromUtf8("İptal"), QDialogButtonBox::RejectRole);
    iptal->setObjectName(QStringLiteral("btnIptal"));
    connect(kaydetD, &QPushButton::clicked, this, &TfrmKolonAyar::kaydet);
    connect(iptal, &QPushButton::clicked, this, &QDialog::reject);
    ana->addWidget(dugmeler);
    resize(360, 600);
}

// Starts from the values read, so unlisted columns keep their state; each listed checkbox becomes
// 1 if checked and 0 if not.
KolonAyarDegerleri TfrmKolonAyar::degerler() const {
    KolonAyarDegerleri d = m_ilk;
    d.baslik = edtBaslik->text();
    d.carpan = numCarpan->value();
    d.iskCarpan = numIskCarpan->value();
    for (auto it = m_satirlar.cbegin(); it != m_satirlar.cend(); ++it) d.durumlar.insert(it.key(), it.value()->isChecked() ? 1 : 0);
    return d;
}

// Writes first, then runs kaydedildi so the caller can reapply the layout from the new row, and
// only then closes the dialog as accepted.
void TfrmKolonAyar::kaydet() {
    m_ayar.kaydet(degerler());
    if (kaydedildi) kaydedildi();
    accept();
}
