/*
 * A step wizard that drives GuncellemeIstemcisi. calistir runs one step (check, download or
 * install) on a QThread and leaves only Vazgeç enabled. When the thread finishes, adimBitti runs
 * on the GUI thread, shows the result and either starts the next step (automatic mode) or enables
 * Sonraki. m_isci holds the single running worker, and every entry point checks it. Closing
 * through done or the destructor cancels the client and waits for the worker. The download
 * progress callback is installed in the constructor and removed in the destructor; it reaches the
 * bar through queued calls. The restart happens only on the button after a successful install.
 */
#include "support/update/frmguncelleme.h"

#include "core/ui.h"
#include "support/update/guncellemeistemcisi.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>

#include <memory>

namespace {

// The order matches the indices of adimSirasi, 0 to 3.
const char* const kAdimMetinleri[4] = {
    "1. Yeni sürüm kontrolü",
    "2. Dosyaların indirilmesi",
    "3. Güncellemenin kurulması",
    "4. Programın yeniden başlatılması",
};

int adimSirasi(TfrmGuncelleme::Adim adim) {
    switch (adim) {
    case TfrmGuncelleme::Adim::Kontrol: return 0;
    case TfrmGuncelleme::Adim::Indirme: return 1;
    case TfrmGuncelleme::Adim::Kurulum: return 2;
    case TfrmGuncelleme::Adim::YenidenBaslatma: return 3;
    // Bekliyor and Bitti give -1: adimGoster then makes no label bold and enables all of them.
    case TfrmGuncelleme::Adim::Bekliyor:
    case TfrmGuncelleme::Adim::Bitti: break;
    }
    return -1;
}

} // namespace

TfrmGuncelleme::TfrmGuncelleme(GuncellemeIstemcisi& istemci, QWidget* parent) : QDialog(parent), m_istemci(istemci) {
    setObjectName(QStringLiteral("TfrmGuncelleme"));
    setWindowTitle(QStringLiteral("Program Güncelleme"));
    setModal(true);

    auto* layout = new QVBoxLayout(this);
    for (int i = 0; i < 4; ++i) {
        lblAdimlar[i] = new QLabel(QString::fromUtf8(kAdimMetinleri[i]), this);
        lblAdimlar[i]->setObjectName(QStringLiteral("lblAdim") + QString::number(i + 1));
        layout->addWidget(lblAdimlar[i]);
    }
    lblDurum = new QLabel(this);
    lblDurum->setObjectName(QStringLiteral("lblDurum"));
    lblDurum->setWordWrap(true);
    lblDurum->setMinimumHeight(40);
    layout->addWidget(lblDurum);
    prgIlerleme = new QProgressBar(this);
    prgIlerleme->setObjectName(QStringLiteral("prgIlerleme"));
    prgIlerleme->setRange(0, 100);
    prgIlerleme->setValue(0);
    layout->addWidget(prgIlerleme);

    auto button = [this](const QString& name, const QString& text) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(name);
        b->setAutoDefault(false);
        return b;
    };
    btnBaslat = button(QStringLiteral("btnBaslat"), QStringLiteral("Başlat"));
    btnSonraki = button(QStringLiteral("btnSonraki"), QStringLiteral("Sonraki"));
    btnYenidenBaslat = button(QStringLiteral("btnYenidenBaslat"), QStringLiteral("Yeniden Başlat"));
    btnVazgec = button(QStringLiteral("btnVazgec"), QStringLiteral("Vazgeç"));
    btnCikis = button(QStringLiteral("btnCikis"), QStringLiteral("Çıkış"));
    connect(btnBaslat, &QPushButton::clicked, this, &TfrmGuncelleme::btnBaslatClick);
    connect(btnSonraki, &QPushButton::clicked, this, &TfrmGuncelleme::btnSonrakiClick);
    connect(btnYenidenBaslat, &QPushButton::clicked, this, &TfrmGuncelleme::btnYenidenBaslatClick);
    connect(btnVazgec, &QPushButton::clicked, this, &TfrmGuncelleme::btnVazgecClick);
    connect(btnCikis, &QPushButton::clicked, this, &TfrmGuncelleme::btnCikisClick);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btnBaslat);
    buttons->addWidget(btnSonraki);
    buttons->addWidget(btnYenidenBaslat);
    buttons->addStretch();
    buttons->addWidget(btnVazgec);
    buttons->addWidget(btnCikis);
    layout->addLayout(buttons);

    // Only Başlat and Çıkış are enabled at first.
    dugmeler(true, false, false, false, true);
    resize(460, 260);

    // Progress reaches the window from the downloading thread, at most once per percent.
    auto sonYuzde = std::make_shared<int>(-1);
    // Example: 512 of 2048 bytes gives 25%. An unknown total (0) gives 0, and qMin caps a count
    // beyond the total at 100. The shared int lets the callback skip repeated percents.
    m_istemci.ilerleme = [this, sonYuzde](const QString&, qint64 alinan, qint64 toplam) {
        const int yuzde = toplam > 0 ? int(qMin<qint64>(100, alinan * 100 / toplam)) : 0;
        if (yuzde == *sonYuzde) return;
        *sonYuzde = yuzde;
        // The worker only posts the new value; the bar is changed on the GUI thread, and the call
        // is dropped if the window is gone.
        QMetaObject::invokeMethod(this, [this, yuzde] { prgIlerleme->setValue(yuzde); }, Qt::QueuedConnection);
    };
}

TfrmGuncelleme::~TfrmGuncelleme() {
    // The worker is waited for before the callback is cleared, because a running download could
    // still call ilerleme, which captures this.
    isciyiBekle();
    m_istemci.ilerleme = nullptr;
}

void TfrmGuncelleme::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen())
        move(s->availableGeometry().center() - rect().center());
    // The automatic start happens once; the zero timer lets the show finish before the check
    // begins.
    if (!m_basladi) {
        m_basladi = true;
        QTimer::singleShot(0, this, &TfrmGuncelleme::btnBaslatClick);
    }
}

void TfrmGuncelleme::durum(const QString& text) {
    lblDurum->setText(text);
}

void TfrmGuncelleme::dugmeler(bool baslat, bool sonraki, bool yenidenBaslat, bool vazgec, bool cikis) {
    btnBaslat->setEnabled(baslat);
    btnSonraki->setEnabled(sonraki);
    btnYenidenBaslat->setEnabled(yenidenBaslat);
    btnVazgec->setEnabled(vazgec);
    btnCikis->setEnabled(cikis);
}

void TfrmGuncelleme::adimGoster(Adim adim) {
    const int current = adimSirasi(adim);
    for (int i = 0; i < 4; ++i) {
        QFont f = lblAdimlar[i]->font();
        f.setBold(i == current);
        lblAdimlar[i]->setFont(f);
        // Labels up to the current step are enabled and later ones greyed out; with -1 all are
        // enabled.
        lblAdimlar[i]->setEnabled(current < 0 || i <= current);
    }
}

void TfrmGuncelleme::calistir(Adim adim) {
    // Only one step runs at a time; a call while a worker exists is ignored.
    if (m_isci) return;
    m_adim = adim;
    adimGoster(adim);
    dugmeler(false, false, false, true, false);
    prgIlerleme->setValue(0);
    switch (adim) {
    case Adim::Kontrol: durum(QStringLiteral("Yeni sürüm kontrol ediliyor...")); break;
    case Adim::Indirme: durum(QStringLiteral("Dosyalar indiriliyor...")); break;
    case Adim::Kurulum: durum(QStringLiteral("Güncelleme kuruluyor...")); break;
    default: break;
    }

    struct Sonuc {
        bool ok = false;
        bool yeniVar = false;
    };
    // The worker writes the result and the finished handler reads it; the shared pointer keeps it
    // alive for both lambdas.
    auto sonuc = std::make_shared<Sonuc>();
    GuncellemeIstemcisi* istemci = &m_istemci;
    m_isci = QThread::create([istemci, adim, sonuc] {
        switch (adim) {
        case Adim::Kontrol:
            sonuc->yeniVar = istemci->yeniVersiyonVar();
            // A false from yeniVersiyonVar counts as success only when the client reports
            // YeniSurumYok; anything else is a failure.
            sonuc->ok = sonuc->yeniVar || istemci->durum() == GuncellemeIstemcisi::Durum::YeniSurumYok;
            break;
        case Adim::Indirme: sonuc->ok = istemci->indir(); break;
        case Adim::Kurulum: sonuc->ok = istemci->kur(); break;
        default: break;
        }
    });
    QThread* isci = m_isci;
    // isciyiBekle clears m_isci and disconnects before waiting, so this handler never runs for a
    // worker that was waited for there.
    connect(isci, &QThread::finished, this, [this, isci, adim, sonuc] {
        // m_isci is cleared before adimBitti, because adimBitti may call calistir for the next
        // step, and calistir refuses while m_isci is set.
        if (m_isci == isci) m_isci = nullptr;
        isci->deleteLater();
        adimBitti(adim, sonuc->ok, sonuc->yeniVar);
    });
    isci->start();
}

void TfrmGuncelleme::adimBitti(Adim adim, bool ok, bool yeniVar) {
    prgIlerleme->setValue(ok ? 100 : 0);
    if (!ok) {
        const GuncellemeIstemcisi::Durum d = m_istemci.durum();
        // The client's own text: a refused certificate or signature says why.
        durum(m_istemci.sonHata().isEmpty() ? QStringLiteral("Sunucu veya güncelleme bağlantısı kurulamadı") : m_istemci.sonHata());
        // Başlat starts again from the version check, not from the failed step; after an install
        // error only Çıkış is offered.
        m_adim = Adim::Bekliyor;
        // Nothing of the program was replaced: the user may try again or leave.
        dugmeler(d != GuncellemeIstemcisi::Durum::KurulumHatasi, false, false, false, true);
        return;
    }
    switch (adim) {
    case Adim::Kontrol:
        if (!yeniVar) {
            durum(QStringLiteral("Yeni sürüm mevcut değil."));
            m_adim = Adim::Bitti;
            dugmeler(false, false, false, false, true);
            return;
        }
        // The version text comes from the client's bilgi(), filled by the check.
        durum(QStringLiteral("Yeni sürüm mevcut.") + QStringLiteral(" (") + m_istemci.bilgi().versiyon + u')');
        m_sonraki = Adim::Indirme;
        break;
    case Adim::Indirme:
        durum(QStringLiteral("Dosyalar indirildi ve doğrulandı."));
        m_sonraki = Adim::Kurulum;
        break;
    case Adim::Kurulum:
        durum(QStringLiteral("Güncelleme tamamlandı ..."));
        // Even in automatic mode, a successful install stops here; the restart waits for the
        // button.
        m_adim = Adim::YenidenBaslatma;
        adimGoster(m_adim);
        dugmeler(false, false, true, false, true);
        btnYenidenBaslat->setDefault(true);
        btnYenidenBaslat->setFocus();
        return;
    default:
        return;
    }
    if (m_otomatik) {
        calistir(m_sonraki);
    } else {
        dugmeler(false, true, false, true, true);
    }
}

void TfrmGuncelleme::btnBaslatClick() {
    m_basladi = true;
    // The enabled check matters because the start timer calls this slot directly, bypassing the
    // button; setting m_basladi keeps an early click from being followed by a second automatic
    // start.
    if (m_isci || !btnBaslat->isEnabled()) return;
    calistir(Adim::Kontrol);
}

void TfrmGuncelleme::btnSonrakiClick() {
    // m_sonraki stays Bekliyor until a version check finds a new version.
    if (m_isci || m_sonraki == Adim::Bekliyor) return;
    calistir(m_sonraki);
}

void TfrmGuncelleme::btnYenidenBaslatClick() {
    if (m_adim != Adim::YenidenBaslatma) return;
    // m_yenidenBaslatiliyor is what Calistir returns once the dialog has closed.
    if (m_istemci.yenidenBaslat()) {
        m_yenidenBaslatiliyor = true;
        m_adim = Adim::Bitti;
        accept();
        return;
    }
    durum(QStringLiteral("Program yeniden başlatılamadı"));
    dugmeler(false, false, false, false, true);
}

// Both buttons reject; done then stops any running worker.
void TfrmGuncelleme::btnVazgecClick() {
    reject();
}

void TfrmGuncelleme::btnCikisClick() {
    reject();
}

void TfrmGuncelleme::isciyiBekle() {
    if (!m_isci) return;
    QThread* isci = m_isci;
    m_isci = nullptr;
    // The finished handler is disconnected first, so it cannot run adimBitti on a closing window.
    // iptalEt asks the client to stop so the wait need not last a whole transfer, and the thread
    // is deleted here because its deleteLater handler will never run.
    disconnect(isci, nullptr, this, nullptr);
    m_istemci.iptalEt();
    isci->wait();
    delete isci;
}

void TfrmGuncelleme::done(int result) {
    // Accept, reject and closing all pass through done, so the worker is stopped before the dialog
    // finishes.
    isciyiBekle();
    QDialog::done(result);
}

bool TfrmGuncelleme::Calistir(GuncellemeIstemcisi& istemci, Ui& ui, QWidget* parent) {
    // The form lives on the stack, so its destructor waits for any worker before Calistir returns.
    TfrmGuncelleme form(istemci, parent);
    ui.DialogAc(form);
    return form.yenidenBaslatiliyor();
}
