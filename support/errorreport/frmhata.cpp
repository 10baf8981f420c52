/*
 * Shows a caught error in a modal window and sends it on: the mail settings are read from the
 * installation when the window is built, the time field is stamped when it is shown, and
 * raporBilgisi gathers the shown texts into the data that HataRaporuSatirlari turns into HTML.
 * Hata Gönder mails that HTML through TMailSend, Kaydet writes it to a file, Devam closes, and
 * Çıkış closes with CikisSonucu so that Goster can tell the caller to end the program.
 */
#include "support/errorreport/frmhata.h"

#include "core/properties.h"
#include "core/ui.h"
#include "support/errorreport/mailsend.h"

#include <QApplication>
#include <QDateTime>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSaveFile>
#include <QVBoxLayout>

HataPostaAyarlari HataPostaAyarlari::kurulumdan(const TProperties& p) {
    HataPostaAyarlari a;
    a.sunucu = TProperties::KurulumOku(QStringLiteral("SmtpSunucu")).trimmed();
    bool ok = false;
    // The port falls back to 587 when the value is not a number or lies outside 1 to 65535, so
    // "abc", "0" and "70000" all give 587 while " 465 " gives 465.
    const int port = TProperties::KurulumOku(QStringLiteral("SmtpPort"), QStringLiteral("587")).trimmed().toInt(&ok);
    a.port = ok && port > 0 && port < 65536 ? port : 587;
    a.kullanici = TProperties::KurulumOku(QStringLiteral("SmtpKullanici")).trimmed();
    // The password comes from the properties object, not from the installation file like the other
    // values.
    a.sifre = p.EmailSifre();
    a.adres = TProperties::KurulumOku(QStringLiteral("HataPostaAdresi")).trimmed();
    a.gonderenAdi = p.Company + QStringLiteral(" - ") + UrunAdi();
    a.caDosyasi = TProperties::KurulumOku(QStringLiteral("CADosyasi")).trimmed();
    return a;
}

TfrmHata::TfrmHata(const HataBilgisi& bilgi, const TProperties& properties, Ui& ui, QWidget* parent)
    : QDialog(parent),
      fSenderClassName(bilgi.gonderen),
      fClassName(bilgi.sinif),
      fCaption(bilgi.baslik),
      fVersion(bilgi.versiyon),
      fHata(bilgi.hata),
      m_properties(properties),
      m_ui(ui),
      m_posta(HataPostaAyarlari::kurulumdan(properties)) {
    setObjectName(QStringLiteral("TfrmHata"));
    setWindowTitle(QStringLiteral("Hata Bildirimi"));
    setModal(true);

    auto* form = new QFormLayout;
    edtGONDEREN = kutu(QStringLiteral("edtGONDEREN"), fSenderClassName);
    edtSINIF = kutu(QStringLiteral("edtSINIF"), fClassName);
    edtBASLIK = kutu(QStringLiteral("edtBASLIK"), fCaption);
    edtVersiyon = kutu(QStringLiteral("edtVersiyon"), fVersion);
    // Left empty here; showEvent writes the time when the window appears.
    edtZAMAN = kutu(QStringLiteral("edtZAMAN"), QString());
    memHATA = new QPlainTextEdit(fHata, this);
    memHATA->setObjectName(QStringLiteral("memHATA"));
    memHATA->setReadOnly(true);
    memHATA->setMinimumHeight(120);
    form->addRow(QStringLiteral("Hatayı Gönderen"), edtGONDEREN);
    form->addRow(QStringLiteral("Sınıf Adı"), edtSINIF);
    form->addRow(QStringLiteral("Başlık"), edtBASLIK);
    form->addRow(QStringLiteral("Program Versiyonu"), edtVersiyon);
    form->addRow(QStringLiteral("Oluşum Zamanı"), edtZAMAN);
    form->addRow(QStringLiteral("Hata açıklaması"), memHATA);

    auto button = [this](const QString& name, const QString& text) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(name);
        // No button takes Enter by focus; with Devam as the only default, Enter closes the window
        // without sending or quitting.
        b->setAutoDefault(false);
        return b;
    };
    btnPOSTA = button(QStringLiteral("btnPOSTA"), QStringLiteral("Hata Gönder"));
    btnKAYDET = button(QStringLiteral("btnKAYDET"), QStringLiteral("Kaydet"));
    btnDEVAM = button(QStringLiteral("btnDEVAM"), QStringLiteral("Devam"));
    btnExit = button(QStringLiteral("btnExit"), QStringLiteral("Çıkış"));
    btnDEVAM->setDefault(true);
    connect(btnPOSTA, &QPushButton::clicked, this, &TfrmHata::btnPOSTAClick);
    connect(btnKAYDET, &QPushButton::clicked, this, &TfrmHata::btnKAYDETClick);
    connect(btnDEVAM, &QPushButton::clicked, this, &TfrmHata::btnDEVAMClick);
    connect(btnExit, &QPushButton::clicked, this, &TfrmHata::btnExitClick);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btnPOSTA);
    buttons->addWidget(btnKAYDET);
    buttons->addStretch();
    buttons->addWidget(btnDEVAM);
    buttons->addWidget(btnExit);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    resize(560, 420);
}

// Builds a read-only line edit owned by the dialog, with the given object name and text.
QLineEdit* TfrmHata::kutu(const QString& name, const QString& text) {
    auto* e = new QLineEdit(text, this);
    e->setObjectName(name);
    e->setReadOnly(true);
    return e;
}

void TfrmHata::setMusteri(const QString& cariKodu, const QString& cariIsim) {
    m_cariKodu = cariKodu;
    m_cariIsim = cariIsim;
}

void TfrmHata::showEvent(QShowEvent* event) {
    edtZAMAN->setText(QLocale(QLocale::Turkish, QLocale::Turkey)
                          .toString(QDateTime::currentDateTime(), QStringLiteral("dd.MM.yyyy HH:mm:ss")));
    QDialog::showEvent(event);
}

// Reads the widgets rather than the f fields, so the report carries the shown texts and, before
// the first show, an empty time.
HataRaporBilgisi TfrmHata::raporBilgisi() const {
    HataRaporBilgisi r;
    r.yazilimEvi = YazilimEviAdi();
    r.company = m_properties.Company;
    r.cariKodu = m_cariKodu;
    r.cariIsim = m_cariIsim;
    r.versiyon = edtVersiyon->text();
    r.zaman = edtZAMAN->text();
    r.baslik = edtBASLIK->text();
    r.sinif = edtSINIF->text();
    r.gonderen = edtGONDEREN->text();
    r.hata = memHATA->toPlainText();
    return r;
}

void TfrmHata::btnPOSTAClick() {
    // TMailSend encodes the mail body as ISO-8859-9, so the meta tag names the same charset.
    const QStringList lines = HataRaporuSatirlari(raporBilgisi(), QStringLiteral("iso-8859-9"));
    TMailSend mail(m_posta.sunucu, m_posta.gonderenAdi, m_posta.sifre, m_posta.kullanici);
    mail.setPort(m_posta.port);
    mail.setCaDosyasi(m_posta.caDosyasi);
    // SendMesaj blocks until the transfer ends or times out; the wait cursor covers that time and
    // is restored before any message.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool sent = mail.SendMesaj(m_posta.adres, QStringLiteral("Hata Kaydı"), lines);
    QApplication::restoreOverrideCursor();
    if (sent) {
        m_ui.MesajGoster(QStringLiteral("Hata başarıyla gönderildi"), Ui::Olumlu);
        // Only a successful send closes the window; on failure it stays open so the report can
        // still be saved or the user can go on.
        accept();
    } else {
        m_ui.MesajGoster(QStringLiteral("Hata gönderilemedi"), Ui::Dikkat);
    }
}

void TfrmHata::btnKAYDETClick() {
    QFileDialog dialog(this, QStringLiteral("Kaydet"));
    dialog.setObjectName(QStringLiteral("dlgKaydet"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(QStringLiteral("html"));
    dialog.setNameFilter(QStringLiteral("*.html"));
    dialog.selectFile(QStringLiteral("Hata.html"));
    if (m_ui.DialogAc(dialog) != QDialog::Accepted) return;
    const QString file = dialog.selectedFiles().value(0);
    if (file.isEmpty()) return;

    // The file is written as UTF-8, so here the meta tag says utf-8; lines are joined with LF and
    // end with one.
    const QStringList lines = HataRaporuSatirlari(raporBilgisi(), QStringLiteral("utf-8"));
    QSaveFile out(file);
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failure at
    // open, write or commit leaves any existing file as it was and keeps the window open.
    if (!out.open(QIODevice::WriteOnly) || out.write(QString(lines.join(u'\n') + u'\n').toUtf8()) < 0 || !out.commit()) {
        m_ui.MesajGoster(QStringLiteral("Hata raporu kaydedilemedi"), Ui::Dikkat);
        return;
    }
    accept();
}

void TfrmHata::btnDEVAMClick() {
    accept();
}

void TfrmHata::btnExitClick() {
    m_cikis = true;
    // The flag and the distinct result code both mark the exit choice; CikisSonucu is 2, apart
    // from Rejected 0 and Accepted 1.
    done(CikisSonucu);
}

bool TfrmHata::Goster(const HataBilgisi& bilgi, const TProperties& properties, Ui& ui, const QString& cariKodu,
                      const QString& cariIsim, QWidget* parent) {
    TfrmHata form(bilgi, properties, ui, parent);
    form.setMusteri(cariKodu, cariIsim);
    const int result = ui.DialogAc(form);
    // Closing with Escape or the title bar rejects with 0 and leaves the flag false, so only Çıkış
    // returns true.
    return form.cikisIstendi() || result == CikisSonucu;
}
