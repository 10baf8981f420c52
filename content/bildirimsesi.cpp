/*
 * Wraps one lazily created QSoundEffect for the chime. yukle must run before cal can play, and cal
 * counts only the plays it starts.
 */
#include "content/bildirimsesi.h"

#include <QAudioDevice>
#include <QMediaDevices>
#include <QSoundEffect>

BildirimSesi::BildirimSesi(QObject* parent) : QObject(parent) {}

QUrl BildirimSesi::kaynak() { return QUrl(QStringLiteral("qrc:/content/ses_wav.wav")); }

void BildirimSesi::yukle() {
    if (m_ses) return;
    m_ses = new QSoundEffect(this);
    m_ses->setSource(kaynak());
}

void BildirimSesi::cal() {
    if (!m_ses || QMediaDevices::audioOutputs().isEmpty()) return;
    m_ses->play();
    ++m_calinma;
}
