/*
 * Runs the order approval page: a grid of waiting orders from ap_BekleyenSiparis, with locking and
 * unlocking by password, a retry for orders whose transfer failed, and a hook to open an order.
 * TSiparisOnay holds the SQL, and the lock and error dialogs call it directly. The page reloads
 * the list after either dialog is accepted. OnayGorunumu sits between the ResultSetModel and the
 * grid and turns the lock and state codes into a padlock and captions without changing the data,
 * so grid row numbers are used on the model as they are. Opening an order, the transfer action and
 * the check that holds back the new-order notice are the callbacks detayAc, netsiseAktar and
 * bakiliyor; when one is unset, its step is skipped.
 */
#include "orders/siparisonay.h"

#include "core/session/programuser.h"
#include "core/ui.h"
#include "ui/dialogs/excel.h"
#include "ui/grid/gridaltbilgi.h"
#include "ui/grid/resultsetmodel.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

// ---- the logic ----

TSiparisOnay::TSiparisOnay(Database& db, const TProgramUser& user) : m_db(db), m_user(user) {}

QString TSiparisOnay::ListeMetni() { return QStringLiteral("EXEC ap_BekleyenSiparis :KILIT"); }

ResultSet TSiparisOnay::Liste(bool kilitlilerGelmesin) {
    // With the box ticked KILIT is "H"; otherwise it is a null QVariant, passed as SQL NULL.
    return m_db.query(ListeMetni(), {{QStringLiteral("KILIT"), kilitlilerGelmesin ? QVariant(QStringLiteral("H")) : QVariant()}});
}

void TSiparisOnay::Kilitle(qint64 siparisNo, const QString& sifre, const QString& aciklama) {
    // Sets the lock flag, password, reason and locking user in one statement; it does not look at
    // the order's current lock state.
    m_db.exec(QStringLiteral("update tb_siparis set kilitli='E',kilit_sifre=:sifre,kilit_aciklama=:aciklama,kilit_kullanici=:kullanici "
                             "where siparis_no=:siparis_no"),
              {{QStringLiteral("sifre"), sifre},
               {QStringLiteral("aciklama"), aciklama},
               {QStringLiteral("kullanici"), m_user.KullaniciKodu},
               {QStringLiteral("siparis_no"), siparisNo}});
}

bool TSiparisOnay::KilidiAc(qint64 siparisNo, const QString& sifre) {
    // The where clause does the password check: the row changes only when the order is locked and
    // the password matches, and the result compares the count exec returns with 1. Example: a
    // wrong password updates 0 rows and gives false, and so does an order that is not locked.
    return m_db.exec(QStringLiteral("update tb_siparis set kilitli='H',kilit_sifre='' where siparis_no=:siparis_no "
                                    "and kilitli='E' and kilit_sifre=:sifre"),
                     {{QStringLiteral("siparis_no"), siparisNo}, {QStringLiteral("sifre"), sifre}})
           == 1;
}

void TSiparisOnay::TekrarDene(qint64 siparisNo) {
    // Setting ONAYLANMIS back to "H" returns a failed ("X") order to the waiting state, which the
    // page shows as "Beklemede".
    m_db.exec(QStringLiteral("UPDATE TB_SIPARIS  SET ONAYLANMIS = 'H' WHERE SIPARIS_NO=:SIPARIS_NO"),
              {{QStringLiteral("SIPARIS_NO"), siparisNo}});
}

// ---- the lock dialog ----

TfrmSiparisKilit::TfrmSiparisKilit(TSiparisOnay& onay, Ui& ui, qint64 siparisNo, const QString& kilitli, const QString& aciklama,
                                   QWidget* parent)
    : QDialog(parent), m_onay(onay), m_ui(ui), m_siparisNo(siparisNo), m_kilitli(kilitli == QLatin1String("E")) {
    setObjectName(QStringLiteral("TfrmSiparisKilit"));
    // The title follows the order's current lock code, where "H" means unlocked and so the dialog
    // offers to lock; m_kilitli decides what Tamam does.
    setWindowTitle(kilitli == QLatin1String("H") ? QStringLiteral("Sipariş Kilitle") : QStringLiteral("Sipariş Kilit Aç"));
    auto* f = new QFormLayout(this);
    auto* no = new QLineEdit(QString::number(siparisNo), this);
    no->setObjectName(QStringLiteral("edtSiparisNo"));
    no->setReadOnly(true);
    f->addRow(QStringLiteral("Sipariş No"), no);
    edtSifre = new QLineEdit(this);
    edtSifre->setObjectName(QStringLiteral("edtSifre"));
    edtSifre->setEchoMode(QLineEdit::Password);
    f->addRow(QStringLiteral("Şifre"), edtSifre);
    edtAciklama = new QLineEdit(aciklama, this);
    edtAciklama->setObjectName(QStringLiteral("edtKilitSebebi"));
    edtAciklama->setMaxLength(150);
    f->addRow(QStringLiteral("Kilit Sebebi"), edtAciklama);
    auto* dugmeler = new QHBoxLayout;
    auto* tamam = new QPushButton(QStringLiteral("Tamam"), this);
    tamam->setObjectName(QStringLiteral("btnTamam"));
    tamam->setDefault(true);
    auto* iptal = new QPushButton(QStringLiteral("İptal"), this);
    iptal->setObjectName(QStringLiteral("btnIptal"));
    dugmeler->addStretch();
    dugmeler->addWidget(tamam);
    dugmeler->addWidget(iptal);
    f->addRow(dugmeler);
    connect(tamam, &QPushButton::clicked, this, &TfrmSiparisKilit::Tamam);
    connect(iptal, &QPushButton::clicked, this, &QDialog::reject);
}

// An empty password keeps the dialog open with the focus on it. Locking reports success without
// checking the update's result. Unlocking succeeds only when KilidiAc changed the row; a wrong
// password leaves the dialog open with the text selected for retyping. accept() runs only after a
// success, and that is what makes the page reload.
void TfrmSiparisKilit::Tamam() {
    if (edtSifre->text().isEmpty()) {
        edtSifre->setFocus();
        return;
    }
    if (!m_kilitli) {
        m_onay.Kilitle(m_siparisNo, edtSifre->text(), edtAciklama->text());
        m_ui.MesajGoster(QStringLiteral("Sipariş İşleme Kilitlenmiştir.."), Ui::Olumlu);
    } else if (m_onay.KilidiAc(m_siparisNo, edtSifre->text())) {
        m_ui.MesajGoster(QStringLiteral("Sipariş Kilidi Açılmıştır.."), Ui::Olumlu);
    } else {
        m_ui.MesajGoster(QStringLiteral("Girdiğiniz şifre hatalı"), Ui::Dikkat);
        edtSifre->selectAll();
        edtSifre->setFocus();
        return;
    }
    accept();
}

// ---- the transfer error window ----

TfrmHataAciklama::TfrmHataAciklama(TSiparisOnay& onay, qint64 siparisNo, const QString& hataAck, QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("TfrmHataAciklama"));
    setWindowTitle(QStringLiteral("Hata Açıklama Ekranı"));
    auto* l = new QVBoxLayout(this);
    auto* metin = new QPlainTextEdit(hataAck, this);
    metin->setObjectName(QStringLiteral("memHataAck"));
    metin->setReadOnly(true);
    l->addWidget(metin);
    auto* dugmeler = new QHBoxLayout;
    auto* tekrar = new QPushButton(QStringLiteral("Tekrar Dene"), this);
    tekrar->setObjectName(QStringLiteral("btnTekrarDene"));
    auto* iptal = new QPushButton(QStringLiteral("İptal"), this);
    iptal->setObjectName(QStringLiteral("btnIptal"));
    dugmeler->addStretch();
    dugmeler->addWidget(tekrar);
    dugmeler->addWidget(iptal);
    l->addLayout(dugmeler);
    // onay is captured by reference, so the TSiparisOnay passed in must outlive the dialog;
    // accepting after the reset makes the page reload the list.
    connect(tekrar, &QPushButton::clicked, this, [this, &onay, siparisNo] {
        onay.TekrarDene(siparisNo);
        accept();
    });
    connect(iptal, &QPushButton::clicked, this, &QDialog::reject);
}

// ---- the page ----

namespace {

// KILIT_SEBEP must stay column 0, because the page hides that column by index and shows its text
// as the lock column's hint. The note column's fourth value is the name kolonMenusuHazirla matches
// to keep it out of the column menu.
QList<ResultSetModel::Kolon> OnayKolonlari() {
    return {{QStringLiteral("KILIT_SEBEP"), QStringLiteral("Sebep")},
            {QStringLiteral("siparis_no"), QStringLiteral("Sipariş No")},
            {QStringLiteral("SUBEADI"), QStringLiteral("Sevkiyat Yeri")},
            {QStringLiteral("tarih"), QStringLiteral("Sipariş Tarihi")},
            {QStringLiteral("SEVKTIPI"), QStringLiteral("Bakiye Takip")},
            {QStringLiteral("SEVKFIRMA"), QStringLiteral("Sevk Firma")},
            {QStringLiteral("kilitli"), QStringLiteral("Kilit")},
            {QStringLiteral("cari_kodu"), QStringLiteral("Cari Kodu")},
            {QStringLiteral("KOSUL_KODU"), QStringLiteral("Koşul Kodu")},
            {QStringLiteral("KALEMADEDI"), QStringLiteral("Kalem Adedi")},
            {QStringLiteral("PLASIYER_KODU"), QStringLiteral("Plasiyer Kodu")},
            {QStringLiteral("muhasebe_onay"), QStringLiteral("Muhasebe Onay")},
            {QStringLiteral("cari_isim"), QStringLiteral("Cari İsim")},
            {QStringLiteral("ILCE"), QStringLiteral("İlçe")},
            {QStringLiteral("IL"), QStringLiteral("İl")},
            {QStringLiteral("genel_toplam"), QStringLiteral("Tutar"), QStringLiteral("###,##0.00")},
            {QStringLiteral("siparis_not"), QStringLiteral("Siparis Not"), QString(), QStringLiteral("grdSiparisOnayViewSiparisNot")},
            {QStringLiteral("IS_NOT"), QStringLiteral("Not ?")},
            {QStringLiteral("ONAYLANMIS"), QStringLiteral("İşlem Durumu")},
            {QStringLiteral("YETKILI"), QStringLiteral("Bilgi")}};
}

// A padlock, drawn so that no picture file is needed.
QPixmap KilitResmi() {
    QPixmap p(14, 14);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QPen(QColor(90, 90, 90), 1.6));
    // Qt arc angles are in sixteenths of a degree, so 0 to 180*16 draws the upper half-circle of
    // the shackle; the two lines are its legs down to the body.
    g.drawArc(QRectF(3.5, 1, 7, 8), 0, 180 * 16);
    g.drawLine(QPointF(3.5, 5), QPointF(3.5, 7));
    g.drawLine(QPointF(10.5, 5), QPointF(10.5, 7));
    g.setPen(Qt::NoPen);
    g.setBrush(QColor(200, 150, 30));
    g.drawRoundedRect(QRectF(2, 6.5, 10, 7), 1.5, 1.5);
    return p;
}

// The lock column shows a padlock for a locked order (its reason as the hint) and the state
// column its caption.
class OnayGorunumu : public QIdentityProxyModel {
public:
    OnayGorunumu(ResultSetModel* kaynak, QObject* parent) : QIdentityProxyModel(parent), m_kaynak(kaynak) {
        setSourceModel(kaynak);
    }
    QVariant data(const QModelIndex& i, int role) const override {
        // The column is looked up by name on every call, so the mapping holds wherever kilitli
        // sits in the column list.
        if (i.isValid() && i.column() == m_kaynak->kolon(QStringLiteral("kilitli"))) {
            // Any value other than "H" counts as locked, the same rule siparisAc uses when it
            // refuses to open an order.
            const bool kilitli = m_kaynak->metin(i.row(), QStringLiteral("kilitli")) != QLatin1String("H");
            if (role == Qt::DisplayRole) return QString();
            if (role == Qt::DecorationRole && kilitli) return m_kilit;
            if (role == Qt::ToolTipRole && kilitli) return m_kaynak->metin(i.row(), QStringLiteral("KILIT_SEBEP"));
            if (role == Qt::AccessibleTextRole) return kilitli ? QStringLiteral("Kilitli") : QStringLiteral("Kilitsiz");
        } else if (i.isValid() && i.column() == m_kaynak->kolon(QStringLiteral("ONAYLANMIS")) && role == Qt::DisplayRole) {
            const QString d = m_kaynak->metin(i.row(), QStringLiteral("ONAYLANMIS"));
            if (d == QLatin1String("H")) return QStringLiteral("Beklemede");
            if (d == QLatin1String("E")) return QStringLiteral("Aktarildi");
            if (d == QLatin1String("X")) return QStringLiteral("Hata Aktarılamadı");
        }
        return QIdentityProxyModel::data(i, role);
    }

private:
    ResultSetModel* m_kaynak;
    // Drawn once per proxy and reused for every locked row.
    QPixmap m_kilit = KilitResmi();
};

} // namespace

SiparisOnaySayfasi::SiparisOnaySayfasi(Database& db, const TProgramUser& user, Ui& ui, QWidget* parent)
    : QWidget(parent), m_onay(db, user), m_ui(ui) {
    setObjectName(QStringLiteral("tabSiparisOnay"));
    auto* l = new QVBoxLayout(this);
    auto* ust = new QHBoxLayout;
    const auto dugme = [this, ust](const char* ad, const QString& baslik) {
        auto* b = new QPushButton(baslik, this);
        b->setObjectName(QLatin1String(ad));
        ust->addWidget(b);
        return b;
    };
    connect(dugme("btnSiparisAc", QStringLiteral("Sipariş Aç")), &QPushButton::clicked, this, &SiparisOnaySayfasi::siparisAc);
    connect(dugme("btnYenile", QStringLiteral("Yenile")), &QPushButton::clicked, this, [this] { yenile(false); });
    connect(dugme("btnKilitle", QStringLiteral("Kilitle / Aç")), &QPushButton::clicked, this, &SiparisOnaySayfasi::kilitle);
    const auto kutu = [this, ust](const char* ad, const QString& baslik) {
        auto* c = new QCheckBox(baslik, this);
        c->setObjectName(QLatin1String(ad));
        // All three boxes start ticked; only chkKilit reloads when changed, and the other two are
        // read when a notice is sent.
        c->setChecked(true);
        ust->addWidget(c);
        return c;
    };
    chkSes = kutu("chkSes", QStringLiteral("Ses"));
    chkMesaj = kutu("chkMesaj", QStringLiteral("Mesaj"));
    chkKilit = kutu("chkKilit", QStringLiteral("Kilitliler Gelmesin"));
    connect(chkKilit, &QCheckBox::toggled, this, [this] { yenile(false); });
    ust->addStretch(1);
    l->addLayout(ust);

    grdSiparisOnayView = new QTableView(this);
    grdSiparisOnayView->setObjectName(QStringLiteral("grdSiparisOnayView"));
    grdSiparisOnayView->setAccessibleName(QStringLiteral("Sipariş Onay"));
    grdSiparisOnayView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdSiparisOnayView->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Several rows can be selected for secilenler; single-row actions use the current row instead.
    grdSiparisOnayView->setSelectionMode(QAbstractItemView::ExtendedSelection);
    grdSiparisOnayView->verticalHeader()->hide();
    m_model = new ResultSetModel(grdSiparisOnayView);
    m_model->setKolonlar(OnayKolonlari());
    // The identity proxy keeps the rows and columns of m_model, which is why the page reads
    // m_model with the grid's row numbers.
    grdSiparisOnayView->setModel(new OnayGorunumu(m_model, grdSiparisOnayView));
    grdSiparisOnayView->setColumnHidden(0, true); // "Sebep": the lock column's hint
    l->addWidget(grdSiparisOnayView, 1);
    m_altBilgi = new GridAltBilgi(grdSiparisOnayView, this);
    // Footer: a count over siparis_no and a total over genel_toplam for the listed orders.
    m_altBilgi->ekle(QStringLiteral("siparis_no"), GridAltBilgi::Adet, QStringLiteral("0"));
    m_altBilgi->ekle(QStringLiteral("genel_toplam"), GridAltBilgi::Toplam, QStringLiteral("###,##0.00"));
    l->addWidget(m_altBilgi);
    connect(grdSiparisOnayView, &QTableView::doubleClicked, this, [this] { siparisAc(); });

    // The header's menu shows and hides the columns; the main window keeps the choice between
    // sessions. The lock reason is the lock column's hint and the note column always shows.
    ppKolonlar = new QMenu(this);
    ppKolonlar->setObjectName(QStringLiteral("ppKolonlar"));
    QHeaderView* baslik = grdSiparisOnayView->horizontalHeader();
    baslik->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(baslik, &QWidget::customContextMenuRequested, this, [this, baslik](const QPoint& at) {
        // The menu is rebuilt at each opening so its ticks match the columns' current visibility.
        kolonMenusuHazirla();
        ppKolonlar->popup(baslik->mapToGlobal(at));
    });

    ppHata = new QMenu(this);
    ppHata->setObjectName(QStringLiteral("ppHata"));
    QAction* hata = ppHata->addAction(QStringLiteral("Hata  Göster"));
    hata->setObjectName(QStringLiteral("HataGster1"));
    connect(hata, &QAction::triggered, this, &SiparisOnaySayfasi::hataGoster);
    QAction* aktar = ppHata->addAction(QStringLiteral("Netsis'e Aktar ve Yazdır"));
    aktar->setObjectName(QStringLiteral("mmNetsisAktar"));
    connect(aktar, &QAction::triggered, this, [this] {
        if (netsiseAktar) netsiseAktar();
    });
    grdSiparisOnayView->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(grdSiparisOnayView, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { ppHata->popup(grdSiparisOnayView->viewport()->mapToGlobal(at)); });
    ExcelAktarimiEkle(grdSiparisOnayView, ppHata);
}

void SiparisOnaySayfasi::yenile(bool duyur) {
    try {
        m_model->setSonuc(m_onay.Liste(chkKilit->isChecked()));
    } catch (const DatabaseError&) {
        // The next refresh tries again; until then the list is empty.
        m_model->setSonuc(ResultSet());
        return;
    }
    // Only a refresh with duyur set may announce, and bakiliyor returning true holds the notice
    // back; reloads after a dialog, the button or the checkbox pass false.
    if (!duyur || (bakiliyor && bakiliyor())) return;
    const int n = m_model->rowCount();
    if (n == 0) return;
    // Column 1 is used because column 0 is hidden; with 3 orders, row 2 gets the focus and its
    // account is named in the notice.
    grdSiparisOnayView->setCurrentIndex(grdSiparisOnayView->model()->index(n - 1, 1));
    // The notice carries the sound and message choices, the last row's "cari_kodu cari_isim" and
    // the number of listed orders.
    Q_EMIT duyuru(chkSes->isChecked(), chkMesaj->isChecked(),
                  m_model->metin(n - 1, QStringLiteral("cari_kodu")) + QLatin1Char(' ') + m_model->metin(n - 1, QStringLiteral("cari_isim")),
                  n);
}

void SiparisOnaySayfasi::kilitle() {
    const QModelIndex c = grdSiparisOnayView->currentIndex();
    if (m_model->rowCount() == 0 || !c.isValid()) return;
    const int r = c.row();
    // The dialog gets the row's lock code and its KILIT_ACIKLAMA as the default reason; a
    // successful lock or unlock reloads the list without a notice.
    TfrmSiparisKilit d(m_onay, m_ui, m_model->metin(r, QStringLiteral("siparis_no")).toLongLong(),
                       m_model->metin(r, QStringLiteral("kilitli")), m_model->metin(r, QStringLiteral("KILIT_ACIKLAMA")), this);
    if (m_ui.DialogAc(d) == QDialog::Accepted) yenile(false);
}

void SiparisOnaySayfasi::hataGoster() {
    const QModelIndex c = grdSiparisOnayView->currentIndex();
    if (m_model->rowCount() == 0 || !c.isValid()) return;
    const int r = c.row();
    // The error window opens only for orders whose transfer failed (state "X"), with HATAACK as
    // its text.
    if (m_model->metin(r, QStringLiteral("ONAYLANMIS")) != QLatin1String("X")) return;
    TfrmHataAciklama d(m_onay, m_model->metin(r, QStringLiteral("siparis_no")).toLongLong(), m_model->metin(r, QStringLiteral("HATAACK")),
                       this);
    if (m_ui.DialogAc(d) == QDialog::Accepted) yenile(false);
}

void SiparisOnaySayfasi::siparisAc() {
    const QModelIndex c = grdSiparisOnayView->currentIndex();
    if (m_model->rowCount() == 0 || !c.isValid()) return;
    const int r = c.row();
    // Locked orders, meaning any code but "H", cannot be opened, and the user is told why.
    if (m_model->metin(r, QStringLiteral("kilitli")) != QLatin1String("H")) {
        m_ui.MesajGoster(QStringLiteral("Sipariş Kilitlenmiş işlem yapamazsınız..."), Ui::Dikkat);
        return;
    }
    // Without detayAc nothing opens and nothing reloads; with it, the list reloads after the call
    // returns, so changes made to the order show up.
    if (!detayAc) return;
    detayAc(m_model->metin(r, QStringLiteral("siparis_no")).toLongLong());
    yenile(false);
}

QList<std::pair<qint64, QString>> SiparisOnaySayfasi::secilenler() const {
    QList<std::pair<qint64, QString>> out;
    // One pair per selected row, in the order selectedRows gives: the order number and its lock
    // code as stored.
    for (const QModelIndex& i : grdSiparisOnayView->selectionModel()->selectedRows())
        out.push_back({m_model->metin(i.row(), QStringLiteral("siparis_no")).toLongLong(), m_model->metin(i.row(), QStringLiteral("kilitli"))});
    return out;
}

void SiparisOnaySayfasi::kolonMenusuHazirla() {
    // clear() deletes the actions the menu created, and their connections from the previous
    // opening go with them.
    ppKolonlar->clear();
    QHeaderView* baslik = grdSiparisOnayView->horizontalHeader();
    QList<QAction*> gorunenler;
    for (int c = 0; c < m_model->columnCount(); ++c) {
        const QString ad = m_model->kolonAdi(c);
        // The reason and note columns never appear in the menu, so neither can be shown or hidden
        // from it; the names are compared without regard to case.
        if (ad.compare(QLatin1String("KILIT_SEBEP"), Qt::CaseInsensitive) == 0
            || ad.compare(QLatin1String("grdSiparisOnayViewSiparisNot"), Qt::CaseInsensitive) == 0)
            continue;
        QAction* a = ppKolonlar->addAction(m_model->headerData(c, Qt::Horizontal).toString());
        a->setObjectName(ad);
        a->setCheckable(true);
        a->setChecked(!baslik->isSectionHidden(c));
        if (a->isChecked()) gorunenler << a;
        connect(a, &QAction::toggled, this, [this, c](bool goster) { grdSiparisOnayView->setColumnHidden(c, !goster); });
    }
    // The last column showing stays.
    if (gorunenler.size() == 1) gorunenler.first()->setEnabled(false);
}
