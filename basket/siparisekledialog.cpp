/*
 * Builds the add-to-basket dialog in code and carries its values between the widgets and
 * TSiparisEkle. DegerleriYukle fills in the product's code, prices and statuses. Hazirla runs once
 * and then asks the column rules and TSiparisEkle::Hazirla what to show and with which starting
 * values. On "Sepete Ekle" the entered texts go to TSiparisEkle::Onayla, whose result either
 * closes the dialog or returns the focus to the quantity. The discount and price boxes recompute
 * each other on focus-out from the net price kept by DegerleriYukle, and an event filter keeps the
 * status boxes read-only.
 */
#include "basket/siparisekledialog.h"

#include "basket/siparisekle.h"
#include "basket/stokbilgi.h"
#include "core/properties.h"
#include "core/session/programuser.h"
#include "core/ui.h"

#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// A label with an object name; the parent owns it, so it is never deleted here.
QLabel* etiket(const QString& ad, const QString& metin, QWidget* parent)
{
    auto* l = new QLabel(metin, parent);
    l->setObjectName(ad);
    return l;
}

// Read-only boxes also take no focus, so Tab moves only through the boxes the user fills in.
QLineEdit* kutu(const QString& ad, bool saltOkunur, QWidget* parent, const QString& erisimAdi)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(ad);
    e->setReadOnly(saltOkunur);
    e->setAccessibleName(erisimAdi);
    if (saltOkunur) e->setFocusPolicy(Qt::NoFocus);
    return e;
}

// Every status box lists the same codes as item data, with their descriptions as text. It starts
// with no item selected, so it shows empty until sec picks a code.
QComboBox* durumKutusu(const QString& ad, QWidget* parent)
{
    static const char16_t* const kKodlar[] = {u"1VAR", u"5YOK", u"2KRT", u"3YOL", u"4SU", u"3ARA", u"3MAL", u"3TOP"};
    auto* c = new QComboBox(parent);
    c->setObjectName(ad);
    c->setFocusPolicy(Qt::NoFocus);
    c->setAccessibleName(QStringLiteral("Stok Durumu"));
    for (const char16_t* k : kKodlar) {
        const QString kod = QString::fromUtf16(k);
        c->addItem(sepet::DurumAciklamasi(kod), kod);
    }
    c->setCurrentIndex(-1);
    return c;
}

// Selects the item whose code equals the trimmed value; MatchFixedString compares without case, so
// " 5yok" selects "5YOK". A value with no matching item gives index -1 and the box shows empty.
void sec(QComboBox* c, const QString& deger)
{
    c->setCurrentIndex(c->findData(deger.trimmed(), Qt::UserRole, Qt::MatchFixedString));
}

} // namespace

// Every widget is created here, with this dialog or pnlKoli as parent, and laid out; the values
// come later from DegerleriYukle and Hazirla. The window has no frame, so the mouse handlers below
// let it be dragged.
TfrmSiparisEkle::TfrmSiparisEkle(TSiparisEkle& ekle, TStokBilgi& bilgi, TProgramUser& user, const TProperties& props, Ui& ui,
                                 const AramaKolonBilgisi& kolonlar, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint),
      m_ekle(ekle), m_bilgi(bilgi), m_user(user), m_props(props), m_ui(ui), m_kolonlar(kolonlar)
{
    setObjectName(QStringLiteral("TfrmSiparisEkle"));
    setWindowTitle(QStringLiteral("Sipariş Ekle"));
    setModal(true);
    setAutoFillBackground(true);

    lblSepet = etiket(QStringLiteral("lblSepet"), QStringLiteral("Sepete Ürün Ekleme"), this);
    QFont baslikYazisi = lblSepet->font();
    baslikYazisi.setBold(true);
    baslikYazisi.setPointSizeF(baslikYazisi.pointSizeF() * 1.3);
    lblSepet->setFont(baslikYazisi);
    lblSepet->setAlignment(Qt::AlignCenter);

    lblStok = etiket(QStringLiteral("lblStok"), QStringLiteral("Stok Kodu  :"), this);
    edtStokKodu = kutu(QStringLiteral("edtStokKodu"), true, this, QStringLiteral("Stok Kodu"));
    lblStokAdi = etiket(QStringLiteral("lblStokAdi"), QStringLiteral("Stok Adı  :"), this);
    edtStokAdi = kutu(QStringLiteral("edtStokAdi"), true, this, QStringLiteral("Stok Adı"));
    lblListeFiat = etiket(QStringLiteral("lblListeFiat"), QStringLiteral("Liste Fiyatı  :"), this);
    numListeFiat = kutu(QStringLiteral("numListeFiat"), true, this, QStringLiteral("Liste Fiyatı"));
    lblNetFiat = etiket(QStringLiteral("lblNetFiat"), QStringLiteral("Net Fiyatı  :"), this);
    numNetFiat = kutu(QStringLiteral("numNetFiat"), true, this, QStringLiteral("Net Fiyatı"));
    lblKDVliNetFiyat = etiket(QStringLiteral("lblKDVliNetFiyat"), QStringLiteral("KDV'li Net Fiyatı  :"), this);
    numKDVliNetFiyat = kutu(QStringLiteral("numKDVliNetFiyat"), true, this, QStringLiteral("KDV'li Net Fiyatı"));
    lblMinSiparis = etiket(QStringLiteral("lblMinSiparis"), QStringLiteral("Min.Sip. Adedi  :"), this);
    numMinSiparis = kutu(QStringLiteral("numMinSiparis"), true, this, QStringLiteral("Min.Sip. Adedi"));
    for (QLineEdit* e : {numListeFiat, numNetFiat, numKDVliNetFiyat, numMinSiparis}) e->setAlignment(Qt::AlignRight);

    lblDurum = etiket(QStringLiteral("lblDurum"), QStringLiteral("Stok Durumu  :"), this);
    pnlDepo = etiket(QStringLiteral("pnlDepo"), QString(), this);
    pnlDepo1 = etiket(QStringLiteral("pnlDepo1"), QString(), this);
    pnlDepo2 = etiket(QStringLiteral("pnlDepo2"), QString(), this);
    PnlFabrika = etiket(QStringLiteral("PnlFabrika"), QString(), this);
    cmbDurum = durumKutusu(QStringLiteral("cmbDurum"), this);
    cmbDurum1 = durumKutusu(QStringLiteral("cmbDurum1"), this);
    cmbDurum2 = durumKutusu(QStringLiteral("cmbDurum2"), this);
    cmbDurumFabrika = new QComboBox(this);
    cmbDurumFabrika->setObjectName(QStringLiteral("cmbDurumFabrika"));
    cmbDurumFabrika->setFocusPolicy(Qt::NoFocus);
    cmbDurumFabrika->setAccessibleName(QStringLiteral("Fabrika Stok Durumu"));
    // The factory status has its own two items, keyed by the FabrikaDurum number as text, which
    // DegerleriYukle selects with "1" or "0".
    cmbDurumFabrika->addItem(QStringLiteral("Var"), QStringLiteral("1"));
    cmbDurumFabrika->addItem(QStringLiteral("Yok"), QStringLiteral("0"));
    cmbDurumFabrika->setCurrentIndex(-1);
    // The statuses only inform: the user cannot change them.
    for (QComboBox* c : {cmbDurum, cmbDurum1, cmbDurum2, cmbDurumFabrika}) c->installEventFilter(this);

    pnlKoli = new QFrame(this);
    pnlKoli->setObjectName(QStringLiteral("pnlKoli"));
    auto* lblKoli = etiket(QStringLiteral("lblKoli"), QStringLiteral("Koli Adedi:"), pnlKoli);
    numKoli = kutu(QStringLiteral("numKoli"), true, pnlKoli, QStringLiteral("Koli Adedi"));
    numKoli->setAlignment(Qt::AlignRight);
    auto* koliDuzen = new QHBoxLayout(pnlKoli);
    koliDuzen->setContentsMargins(0, 0, 0, 0);
    koliDuzen->addWidget(lblKoli);
    koliDuzen->addWidget(numKoli);

    lblPuan = etiket(QStringLiteral("lblPuan"), QStringLiteral("Puan"), this);
    numPuan = kutu(QStringLiteral("numPuan"), true, this, QStringLiteral("Puan"));
    lblPuanDegeri = etiket(QStringLiteral("lblPuanDegeri"), QStringLiteral("Puan Degeri"), this);
    numPuanDegeri = kutu(QStringLiteral("numPuanDegeri"), true, this, QStringLiteral("Puan Degeri"));

    pnlResim = new QPushButton(QStringLiteral("Resim"), this);
    pnlResim->setObjectName(QStringLiteral("pnlResim"));
    pnlResim->setAccessibleName(QStringLiteral("Resim Göster"));
    pnlResim->setAutoDefault(false);
    pnlResim->setFocusPolicy(Qt::NoFocus);
    // With no resimGoster set, a click does nothing.
    connect(pnlResim, &QPushButton::clicked, this, [this] {
        if (resimGoster) resimGoster(m_bilgi.StokKodu, m_bilgi.StokAdi);
    });

    lblMiktar = etiket(QStringLiteral("lblMiktar"), QStringLiteral("Miktar  :"), this);
    numMiktar = kutu(QStringLiteral("numMiktar"), false, this, QStringLiteral("Miktar"));
    numMiktar->setAlignment(Qt::AlignRight);
    numMiktar->setMaxLength(12);
    lblNOT = etiket(QStringLiteral("lblNOT"), QStringLiteral("Not  :"), this);
    edtNot = kutu(QStringLiteral("edtNot"), false, this, QStringLiteral("Not"));
    edtNot->setMaxLength(sepet::kNotUzunlugu);
    lblCep = etiket(QStringLiteral("lblCep"), QStringLiteral("Cep İskonto  :"), this);
    numCepIsk = kutu(QStringLiteral("numCepIsk"), false, this, QStringLiteral("Cep İskonto"));
    lblFiyat = etiket(QStringLiteral("lblFiyat"), QStringLiteral("Fiyat"), this);
    numFiyat = kutu(QStringLiteral("numFiyat"), false, this, QStringLiteral("Fiyat"));
    lblOzelFiyat = etiket(QStringLiteral("lblOzelFiyat"), QStringLiteral("Özel Fiyat"), this);
    numOzelFiyat = kutu(QStringLiteral("numOzelFıyat"), false, this, QStringLiteral("Özel Fiyat"));
    for (QLineEdit* e : {numCepIsk, numFiyat, numOzelFiyat}) e->setAlignment(Qt::AlignRight);
    // When either box loses focus, eventFilter recomputes the other one.
    numCepIsk->installEventFilter(this);
    numFiyat->installEventFilter(this);

    btnSepeteEkle = new QPushButton(QStringLiteral("Sepete Ekle"), this);
    btnSepeteEkle->setObjectName(QStringLiteral("btnSepeteEkle"));
    // As the default button, Enter in any box presses it, so Enter also runs SepeteEkleTiklandi.
    btnSepeteEkle->setDefault(true);
    connect(btnSepeteEkle, &QPushButton::clicked, this, &TfrmSiparisEkle::SepeteEkleTiklandi);
    btnIptal = new QPushButton(QStringLiteral("İptal"), this);
    btnIptal->setObjectName(QStringLiteral("btnIptal"));
    btnIptal->setAutoDefault(false);
    connect(btnIptal, &QPushButton::clicked, this, &QDialog::reject);

    auto* durumlar = new QGridLayout;
    durumlar->addWidget(pnlDepo, 0, 0);
    durumlar->addWidget(pnlDepo1, 0, 1);
    durumlar->addWidget(pnlDepo2, 0, 2);
    durumlar->addWidget(PnlFabrika, 0, 3);
    durumlar->addWidget(cmbDurum, 1, 0);
    durumlar->addWidget(cmbDurum1, 1, 1);
    durumlar->addWidget(cmbDurum2, 1, 2);
    durumlar->addWidget(cmbDurumFabrika, 1, 3);

    auto* form = new QGridLayout;
    int satir = 0;
    auto ekleSatir = [&](QWidget* l, QWidget* w) {
        form->addWidget(l, satir, 0);
        form->addWidget(w, satir, 1);
        ++satir;
    };
    ekleSatir(lblStok, edtStokKodu);
    ekleSatir(lblStokAdi, edtStokAdi);
    ekleSatir(lblListeFiat, numListeFiat);
    ekleSatir(lblNetFiat, numNetFiat);
    ekleSatir(lblKDVliNetFiyat, numKDVliNetFiyat);
    ekleSatir(lblMinSiparis, numMinSiparis);
    // The status label sits level with the status boxes, below the warehouse titles.
    form->addWidget(lblDurum, satir, 0, Qt::AlignBottom);
    form->addLayout(durumlar, satir++, 1);
    form->addWidget(pnlKoli, satir++, 1);
    ekleSatir(lblPuan, numPuan);
    ekleSatir(lblPuanDegeri, numPuanDegeri);
    ekleSatir(lblMiktar, numMiktar);
    ekleSatir(lblNOT, edtNot);
    ekleSatir(lblCep, numCepIsk);
    ekleSatir(lblFiyat, numFiyat);
    ekleSatir(lblOzelFiyat, numOzelFiyat);
    form->setColumnStretch(1, 1);

    auto* butonlar = new QHBoxLayout;
    butonlar->addWidget(pnlResim);
    butonlar->addStretch();
    butonlar->addWidget(btnSepeteEkle);
    butonlar->addWidget(btnIptal);

    auto* duzen = new QVBoxLayout(this);
    duzen->addWidget(lblSepet);
    duzen->addLayout(form);
    duzen->addLayout(butonlar);
    setMinimumWidth(460);

    // Hidden until the preparation shows them.
    for (QWidget* w : {static_cast<QWidget*>(lblCep), static_cast<QWidget*>(numCepIsk), static_cast<QWidget*>(lblFiyat),
                       static_cast<QWidget*>(numFiyat), static_cast<QWidget*>(lblOzelFiyat),
                       static_cast<QWidget*>(numOzelFiyat), static_cast<QWidget*>(pnlKoli),
                       static_cast<QWidget*>(pnlResim)})
        w->hide();
}

// Uses the default QLocale, so separators follow the user's format; with a dot for groups and a
// comma for decimals, 1234.5 shows as "1.234,50".
QString TfrmSiparisEkle::SayiMetni(double deger) { return QLocale().toString(deger, 'f', 2); }

QString TfrmSiparisEkle::ParaMetni(double deger) { return QString(SayiMetni(deger) + QStringLiteral(" TL")); }

// Accepts what ParaMetni and SayiMetni write: a trailing "TL" in any case and every "%" are
// removed first, so "1.234,56 TL" reads as 1234.56 in such a format. Text the user's format cannot
// read is tried again in the C format. Empty or still unreadable text gives 0, not an error.
double TfrmSiparisEkle::SayiOku(const QString& metin)
{
    QString t = metin.trimmed();
    if (t.endsWith(QLatin1String("TL"), Qt::CaseInsensitive)) t.chop(2);
    t.remove(QLatin1Char('%'));
    t = t.trimmed();
    if (t.isEmpty()) return 0;
    bool ok = false;
    double v = QLocale().toDouble(t, &ok);
    if (!ok) v = QLocale::c().toDouble(t, &ok);
    return ok ? v : 0;
}

// Must come before Hazirla: Hazirla reads the factory status selected here, and the price/discount
// recalculation uses the net price kept in m_netFiat.
void TfrmSiparisEkle::DegerleriYukle()
{
    edtStokKodu->setText(m_bilgi.StokKodu);
    numListeFiat->setText(ParaMetni(m_bilgi.ListeFiat));
    m_netFiat = m_bilgi.NetFiat;
    numNetFiat->setText(ParaMetni(m_bilgi.NetFiat));
    numKDVliNetFiyat->setText(ParaMetni(m_bilgi.KdvliNetFiyat));
    sec(cmbDurum, m_bilgi.StokDurum);
    sec(cmbDurum1, m_bilgi.StokDurum1);
    sec(cmbDurum2, m_bilgi.StokDurum2);
    // FabrikaDurum becomes "1" or "0" text to match the item data; any other number leaves the box
    // empty.
    sec(cmbDurumFabrika, QString::number(m_bilgi.FabrikaDurum));
}

void TfrmSiparisEkle::Hazirla()
{
    // Both the add and showEvent may call this; only the first call runs, so a later show does not
    // reset the boxes.
    if (m_hazir) return;
    m_hazir = true;

    // Prices and warehouses as the search grid shows them.
    const SiparisEkleKolonlari k =
        SiparisEkleKolonlariniHesapla(m_kolonlar, cmbDurumFabrika->currentData().toString() == QLatin1String("1"));
    // Visibility comes from the search grid's columns together with the factory status picked in
    // cmbDurumFabrika. Before DegerleriYukle no item is picked, and the status counts as not "1".
    lblListeFiat->setVisible(k.listeFiyati);
    numListeFiat->setVisible(k.listeFiyati);
    lblNetFiat->setVisible(k.netFiyat);
    numNetFiat->setVisible(k.netFiyat);
    lblKDVliNetFiyat->setVisible(k.kdvliNetFiyat);
    numKDVliNetFiyat->setVisible(k.kdvliNetFiyat);
    cmbDurum1->setVisible(k.depo1);
    pnlDepo1->setVisible(k.depo1);
    cmbDurum2->setVisible(k.depo2);
    pnlDepo2->setVisible(k.depo2);
    pnlDepo->setText(k.depoBaslik);
    pnlDepo1->setText(k.depo1Baslik);
    pnlDepo2->setText(k.depo2Baslik);
    // An empty factory title keeps the label's current text.
    if (!k.fabrikaBaslik.isEmpty()) PnlFabrika->setText(k.fabrikaBaslik);
    PnlFabrika->setVisible(k.fabrika);
    cmbDurumFabrika->setVisible(k.fabrika);

    // This looks up the basket line, and the values it returns decide the rest of the boxes.
    const SepetDialogBaslangic d = m_ekle.Hazirla();
    lblPuan->setVisible(d.puanGoster);
    numPuan->setVisible(d.puanGoster);
    lblPuanDegeri->setVisible(d.puanDegerGoster);
    numPuanDegeri->setVisible(d.puanDegerGoster);
    lblNOT->setVisible(d.notGoster);
    edtNot->setVisible(d.notGoster);
    lblOzelFiyat->setVisible(d.ozelFiyatGoster);
    numOzelFiyat->setVisible(d.ozelFiyatGoster);

    numCepIsk->setText(SayiMetni(d.cepIsk));
    edtStokAdi->setText(m_bilgi.StokAdi);
    // Shows the start of a long name rather than its end.
    edtStokAdi->setCursorPosition(0);
    edtNot->setText(d.satirNot);
    numOzelFiyat->setText(ParaMetni(d.ozelFiyat));
    numMinSiparis->setText(QString::number(m_bilgi.MinSiparis));
    fKoliAdedi = m_bilgi.KoliAdedi;
    numKoli->setText(QString::number(m_bilgi.KoliAdedi));
    fBirim = m_bilgi.Birim;

    numMiktar->setText(sepet::MiktarMetni(d.miktar));
    pnlKoli->setVisible(d.koliGoster);
    pnlResim->setVisible(d.resimGoster);
    if (d.durumYok) KirmiziBoya(cmbDurum);

    numMiktar->setFocus();
    lblSepet->setText(d.baslik);
    btnSepeteEkle->setText(d.buton);
    // In update mode the quantity box is painted red to mark that the product is already in the
    // basket.
    if (d.guncelleme) {
        KirmiziBoya(numMiktar);
        numMiktar->setText(sepet::MiktarMetni(d.miktar));
    }

    lblCep->setVisible(d.cepIskGoster);
    numCepIsk->setVisible(d.cepIskGoster);
    lblFiyat->setVisible(d.cepIskGoster);
    numFiyat->setVisible(d.cepIskGoster);
    lblStok->setText(d.stokEtiketi);

    numFiyat->setText(ParaMetni(d.fiyat));
    // Selecting the whole quantity lets the first keystroke replace it.
    numMiktar->selectAll();
}

void TfrmSiparisEkle::KirmiziBoya(QWidget* w)
{
    // Red with white text in every state, the focused one included (a style sheet of the main
    // window colours focused boxes).
    QPalette pal = w->palette();
    for (QPalette::ColorRole rol : {QPalette::Base, QPalette::Button, QPalette::Window})
        pal.setColor(rol, Qt::red);
    for (QPalette::ColorRole rol : {QPalette::Text, QPalette::ButtonText, QPalette::WindowText})
        pal.setColor(rol, Qt::white);
    w->setPalette(pal);
    // The style sheet names the widget's own class, for example "QLineEdit { ... } QLineEdit:focus
    // { ... }", so it covers this widget in its normal and focused states.
    const QString tur = QString::fromLatin1(w->metaObject()->className());
    w->setStyleSheet(QString(tur + QStringLiteral(" { background: red; color: white; } ") + tur
                             + QStringLiteral(":focus { background: red; color: white; }")));
}

void TfrmSiparisEkle::showEvent(QShowEvent* event)
{
    // Runs the preparation if the add has not. The focus is set only on the first show, and only
    // after the base showEvent has run.
    Hazirla();
    QDialog::showEvent(event);
    if (!m_gosterildi) {
        m_gosterildi = true;
        numMiktar->setFocus();
        numMiktar->selectAll();
    }
}

void TfrmSiparisEkle::MiktarOdakla()
{
    numMiktar->setFocus();
    numMiktar->selectAll();
}

// Reads the boxes into SepetOnayGirdisi and lets TSiparisEkle::Onayla decide. The quantity stays
// text, since its checks and messages belong to Onayla.
void TfrmSiparisEkle::SepeteEkleTiklandi()
{
    // The button stays disabled while the checks and the write run.
    struct Kilit {
        QPushButton* b;
        explicit Kilit(QPushButton* buton) : b(buton) { b->setEnabled(false); }
        ~Kilit() { b->setEnabled(true); }
    };
    SepetOnaySonucu sonuc;
    {
        // Kilit re-enables the button when this block ends, by normal exit or by exception, so the
        // button is active again before accept or the refocus below.
        Kilit kilit(btnSepeteEkle);
        SepetOnayGirdisi girdi;
        girdi.miktar = numMiktar->text();
        girdi.cepIsk = SayiOku(numCepIsk->text());
        girdi.satirNot = edtNot->text();
        girdi.ozelFiyat = SayiOku(numOzelFiyat->text());
        // The minimum is read back from the box's shown text; unreadable text reads as 0, and a
        // minimum of 0 or less does not restrict the multiple check.
        girdi.minSiparis = SayiOku(numMinSiparis->text());
        sonuc = m_ekle.Onayla(girdi);
    }
    // Only Yazildi closes the dialog, after which yazildi() reports true. MiktarOdak puts the
    // focus back on the quantity; AcikKalir leaves the focus where it is.
    switch (sonuc) {
    case SepetOnaySonucu::Yazildi:
        m_yazildi = true;
        accept();
        break;
    case SepetOnaySonucu::MiktarOdak:
        MiktarOdakla();
        break;
    case SepetOnaySonucu::AcikKalir:
        break;
    }
}

// Rewrites the discount with two decimals and the price computed from it against the kept net
// price.
void TfrmSiparisEkle::FiyatGuncelle()
{
    const double iskonto = SayiOku(numCepIsk->text());
    numCepIsk->setText(SayiMetni(iskonto));
    numFiyat->setText(ParaMetni(sepet::FiyatHesapla(iskonto, m_netFiat)));
}

// The opposite direction: the typed price is rewritten as money and the discount is derived from
// it.
void TfrmSiparisEkle::IskontoGuncelle()
{
    const double fiyat = SayiOku(numFiyat->text());
    numFiyat->setText(ParaMetni(fiyat));
    numCepIsk->setText(SayiMetni(sepet::IskontoHesapla(fiyat, m_netFiat)));
}

bool TfrmSiparisEkle::eventFilter(QObject* watched, QEvent* event)
{
    // Focus-out of the discount or price box keeps the pair in step. setText raises no focus
    // event, so the rewrite does not set off another recalculation.
    if (event->type() == QEvent::FocusOut) {
        if (watched == numCepIsk) FiyatGuncelle();
        else if (watched == numFiyat) IskontoGuncelle();
    }
    // Every filtered combo box drops mouse, wheel and key input by returning true, so its status
    // cannot be changed; paint and all other events still reach the base handler.
    if (qobject_cast<QComboBox*>(watched)) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseButtonRelease:
        case QEvent::Wheel:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
            return true;
        default:
            break;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Dragging the frameless window: a left press that reaches the dialog stores the cursor's offset
// from the window's top-left corner. For example, the cursor at (500,300) with the corner at
// (400,250) gives (100,50).
void TfrmSiparisEkle::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        m_surukleniyor = true;
        m_surukleFark = event->globalPosition().toPoint() - frameGeometry().topLeft();
        event->accept();
        return;
    }
    QDialog::mousePressEvent(event);
}

void TfrmSiparisEkle::mouseMoveEvent(QMouseEvent* event)
{
    if (m_surukleniyor && (event->buttons() & Qt::LeftButton)) {
        // Keeps that offset: with the offset (100,50), moving the cursor to (520,310) puts the
        // corner at (420,260).
        move(event->globalPosition().toPoint() - m_surukleFark);
        event->accept();
        return;
    }
    QDialog::mouseMoveEvent(event);
}

void TfrmSiparisEkle::mouseReleaseEvent(QMouseEvent* event)
{
    // Any left release ends the drag, and the base handler still runs.
    if (event->button() == Qt::LeftButton) m_surukleniyor = false;
    QDialog::mouseReleaseEvent(event);
}
