#pragma once
// The notification sound of the sales-support user's notices: a short chime kept in the
// program (resource ses_wav). A machine without a sound device plays nothing, silently.

#include <QObject>
#include <QUrl>

class QSoundEffect;

class BildirimSesi : public QObject {
    Q_OBJECT
public:
    explicit BildirimSesi(QObject* parent = nullptr);
    // The sound's resource.
    static QUrl kaynak();
    // Prepares the sound (once).
    void yukle();
    bool yuklendi() const { return m_ses != nullptr; }
    // Plays it when it is prepared and the machine has a sound device.
    void cal();
    // How many times cal() started the sound.
    int calinma() const { return m_calinma; }

private:
    QSoundEffect* m_ses = nullptr;
    int m_calinma = 0;
};
