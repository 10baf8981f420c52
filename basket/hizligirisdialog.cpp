/*
 * Shows the lines held by a THizliGiris in an eight-column grid and sends every user action back
 * to it: code and quantity edits, a pick among several candidates, row deletes and the final
 * "Sepete Ekle". The dialog keeps no line data of its own. After each change, doldur rebuilds the
 * whole grid from m_giris.satirlar(). m_dolduruluyor is set during that rebuild so the cellChanged
 * signals it raises are not taken as user edits. Rebuilds started from inside a signal, such as a
 * cell edit or a combo pick, are queued so the emitting widget is not destroyed during its own
 * signal.
 */
#include "basket/hizligirisdialog.h"

#include "basket/hizligiris.h"
#include "basket/siparisekle.h"
#include "core/yazi.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Every cell except the typed code and the quantity is built with this, so only those two columns
// accept editing.
QTableWidgetItem* salt(const QString& metin) {
    auto* i = new QTableWidgetItem(metin);
    i->setFlags(i->flags() & ~Qt::ItemIsEditable);
    return i;
}

// Text of one candidate in the pick box. For example, code "A1", name "Filtre" and brand "X" give
// "A1 - Filtre (X)". An empty brand drops the part in parentheses.
QString adayMetni(const HizliAday& a) {
    return a.stokKodu + QStringLiteral(" - ") + a.stokAdi
        + (a.marka.isEmpty() ? QString() : QStringLiteral(" (") + a.marka + QLatin1Char(')'));
}

} // namespace

TfrmHizliGiris::TfrmHizliGiris(THizliGiris& giris, bool fiyatGoster, bool durumGoster, QWidget* parent)
    : QDialog(parent), m_giris(giris) {
    setObjectName(QStringLiteral("TfrmHizliGiris"));
    setWindowTitle(u8("Hızlı Giriş"));
    resize(980, 520);
    auto* ana = new QVBoxLayout(this);

    lblOzet = new QLabel(this);
    lblOzet->setObjectName(QStringLiteral("lblOzet"));
    ana->addWidget(lblOzet);

    // The column count is the last enumerator of Kolon, so a new column added there also needs a
    // header label below.
    grdHizliGiris = new QTableWidget(0, kKolonSayisi, this);
    grdHizliGiris->setObjectName(QStringLiteral("grdHizliGiris"));
    grdHizliGiris->setAccessibleName(u8("Hızlı giriş satırları"));
    grdHizliGiris->setHorizontalHeaderLabels({u8("Girilen Kod"), u8("Miktar"), u8("Stok Kodu"), u8("Ürün Adı"), u8("Tedarikçi"),
                                              u8("Net Fiyat"), u8("Stok Durumu"), u8("Durum")});
    grdHizliGiris->setSelectionBehavior(QAbstractItemView::SelectRows);
    // AnyKeyPressed lets typing on a selected code or quantity cell start an edit at once; cells
    // made by salt stay read-only.
    grdHizliGiris->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                                   | QAbstractItemView::AnyKeyPressed);
    grdHizliGiris->horizontalHeader()->setSectionResizeMode(kStokAdi, QHeaderView::Stretch);
    grdHizliGiris->setColumnWidth(kStokKodu, 240);
    // The columns are hidden rather than removed, so every Kolon index stays valid whatever the
    // settings.
    grdHizliGiris->setColumnHidden(kFiyat, !fiyatGoster);
    grdHizliGiris->setColumnHidden(kStokDurum, !durumGoster);
    // The filter turns the Delete key on the grid into satirSil.
    grdHizliGiris->installEventFilter(this);
    connect(grdHizliGiris, &QTableWidget::cellChanged, this, &TfrmHizliGiris::hucreDegisti);
    ana->addWidget(grdHizliGiris, 1);

    auto* alt = new QHBoxLayout;
    btnSatirSil = new QPushButton(u8("Satır Sil"), this);
    btnSatirSil->setObjectName(QStringLiteral("btnSatirSil"));
    // None of the buttons takes the default role when focused, so pressing Enter while typing in
    // the grid does not trigger them.
    btnSatirSil->setAutoDefault(false);
    connect(btnSatirSil, &QPushButton::clicked, this, &TfrmHizliGiris::satirSil);
    alt->addWidget(btnSatirSil);
    alt->addStretch(1);
    btnSepeteEkle = new QPushButton(u8("Sepete Ekle"), this);
    btnSepeteEkle->setObjectName(QStringLiteral("btnSepeteEkle"));
    btnSepeteEkle->setAutoDefault(false);
    connect(btnSepeteEkle, &QPushButton::clicked, this, &TfrmHizliGiris::sepeteEkle);
    alt->addWidget(btnSepeteEkle);
    btnIptal = new QPushButton(u8("İptal"), this);
    btnIptal->setObjectName(QStringLiteral("btnIptal"));
    btnIptal->setAutoDefault(false);
    connect(btnIptal, &QPushButton::clicked, this, &QDialog::reject);
    alt->addWidget(btnIptal);
    ana->addLayout(alt);

    // The grid is filled once here; every later fill comes from a change.
    doldur();
}

void TfrmHizliGiris::doldur() {
    // Set before any setItem so that hucreDegisti ignores the cellChanged signals emitted while
    // filling.
    m_dolduruluyor = true;
    const QList<HizliSatir>& satirlar = m_giris.satirlar();
    // The current row is read before clearing and restored at the end, on the code column, if that
    // row still exists.
    const int odak = grdHizliGiris->currentRow();
    // Going to zero rows first drops every old item and cell widget, including the candidate
    // boxes, before the new count is set.
    grdHizliGiris->setRowCount(0);
    grdHizliGiris->setRowCount(int(satirlar.size()));
    const QLocale yerel;
    for (int r = 0; r < satirlar.size(); ++r) {
        const HizliSatir& s = satirlar[r];
        auto* kod = new QTableWidgetItem(s.kod);
        // The tooltip lists the numbers in s.kaynaklar. For example, {3, 7} gives "Satır: 3, 7".
        kod->setToolTip(QStringLiteral("Satır: ") + [&] {
            QStringList n;
            for (int k : s.kaynaklar) n << QString::number(k);
            return n.join(QStringLiteral(", "));
        }());
        grdHizliGiris->setItem(r, kKod, kod);
        // An unreadable quantity is shown empty; the state cell gets the " - miktar okunamadı"
        // suffix instead.
        auto* miktar = new QTableWidgetItem(s.miktarHatali ? QString() : sepet::MiktarMetni(s.miktar));
        miktar->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grdHizliGiris->setItem(r, kMiktar, miktar);
        const HizliAday* u = s.urun();
        if (s.durum() == HizliDurum::Birden) {
            // Several products: the user picks one.
            auto* secim = new QComboBox(grdHizliGiris);
            secim->setObjectName(QStringLiteral("cmbAday%1").arg(r));
            // The placeholder sits at index 0, so candidate k of adaylar is at box index k + 1.
            secim->addItem(u8("Seçiniz..."));
            for (const HizliAday& a : s.adaylar) secim->addItem(adayMetni(a));
            // activated fires only on a user choice, and the placeholder is ignored. r is the row
            // at build time, which stays valid because the grid is rebuilt after every change.
            // Picking box index 3 calls adaySec(r, 2).
            connect(secim, &QComboBox::activated, this, [this, r](int i) {
                if (i <= 0) return;
                m_giris.adaySec(r, i - 1);
                // The grid (and this box with it) is built again once the signal has returned.
                QMetaObject::invokeMethod(this, &TfrmHizliGiris::doldur, Qt::QueuedConnection);
            });
            // An empty read-only item lies under the box, so the cell cannot be edited as text.
            grdHizliGiris->setItem(r, kStokKodu, salt(QString()));
            grdHizliGiris->setCellWidget(r, kStokKodu, secim);
        } else {
            grdHizliGiris->setItem(r, kStokKodu, salt(u ? u->stokKodu : QString()));
        }
        grdHizliGiris->setItem(r, kStokAdi, salt(u ? u->stokAdi : QString()));
        grdHizliGiris->setItem(r, kMarka, salt(u ? u->marka : QString()));
        // The default locale formats the price with two decimals. For example, 1234.5 becomes
        // "1.234,50 TL" under a Turkish locale.
        auto* fiyat = salt(u ? yerel.toString(u->netFiat, 'f', 2) + QStringLiteral(" TL") : QString());
        fiyat->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grdHizliGiris->setItem(r, kFiyat, fiyat);
        grdHizliGiris->setItem(r, kStokDurum, salt(u ? sepet::DurumAciklamasi(u->stokDurum) : QString()));
        // A non-empty sorun text takes the place of the state text.
        auto* durum = salt(s.sorun.isEmpty() ? s.durumMetni() : s.sorun);
        // A line that is not Bulundu, has a sorun or has an unreadable quantity gets white text:
        // amber when it has several matches, red otherwise.
        if (s.durum() != HizliDurum::Bulundu || !s.sorun.isEmpty() || s.miktarHatali) {
            durum->setForeground(Qt::white);
            durum->setBackground(s.durum() == HizliDurum::Birden ? QColor(0xd0, 0x80, 0x00) : QColor(0xc0, 0x30, 0x30));
        }
        if (s.miktarHatali) durum->setText(durum->text() + QStringLiteral(" - miktar okunamadı"));
        grdHizliGiris->setItem(r, kDurum, durum);
    }
    if (odak >= 0 && odak < grdHizliGiris->rowCount()) grdHizliGiris->setCurrentCell(odak, kKod);
    lblOzet->setText(QStringLiteral("%1 satır: %2 bulundu, %3 birden fazla eşleşme, %4 bulunamadı.")
                         .arg(satirlar.size())
                         .arg(m_giris.sayi(HizliDurum::Bulundu))
                         .arg(m_giris.sayi(HizliDurum::Birden))
                         .arg(m_giris.sayi(HizliDurum::Bulunamadi)));
    // Adding is possible only while at least one line is in the found state.
    btnSepeteEkle->setEnabled(m_giris.sayi(HizliDurum::Bulundu) > 0);
    // Cleared only here; doldur has no early return, so the flag cannot stay set.
    m_dolduruluyor = false;
}

// Only the code and quantity columns reach THizliGiris. If miktarOku fails, nothing is changed,
// but the queued rebuild still runs and shows the previous quantity again.
void TfrmHizliGiris::hucreDegisti(int satir, int kolon) {
    if (m_dolduruluyor) return;
    const QString metin = grdHizliGiris->item(satir, kolon) ? grdHizliGiris->item(satir, kolon)->text() : QString();
    if (kolon == kKod) {
        m_giris.kodDegistir(satir, metin);
    } else if (kolon == kMiktar) {
        double m = 0;
        if (hizli::miktarOku(metin, false, m)) m_giris.miktarDegistir(satir, m);
    } else {
        return;
    }
    // Rebuilt after the event that changed it, so the editor is not torn down under itself.
    QMetaObject::invokeMethod(this, &TfrmHizliGiris::doldur, Qt::QueuedConnection);
}

// The button is disabled during the call to stop a second click. The dialog closes only when the
// add was not cancelled and no line is left. Otherwise doldur shows the remaining lines and
// enables the button again if any line is found.
void TfrmHizliGiris::sepeteEkle() {
    btnSepeteEkle->setEnabled(false);
    const THizliGiris::Sonuc s = m_giris.SepeteEkle();
    if (!s.iptal && m_giris.satirlar().isEmpty()) {
        accept();
        return;
    }
    doldur();
}

// The grid row equals the index in satirlar because the grid is always rebuilt from that list.
// Nothing happens when no row is current.
void TfrmHizliGiris::satirSil() {
    const int r = grdHizliGiris->currentRow();
    if (r < 0) return;
    m_giris.satirSil(r);
    doldur();
}

// Delete is handled only when the grid itself has the key event. It is consumed, so the grid does
// not act on it as well.
bool TfrmHizliGiris::eventFilter(QObject* o, QEvent* e) {
    // Keys typed into a cell editor go to the editor, not to the grid.
    if (o == grdHizliGiris && e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() == Qt::Key_Delete) {
            satirSil();
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}
