#pragma once
// One running copy per installation folder. The first copy holds a shared-memory block named
// after the executable's full path and listens on a local socket of the same name; a second
// copy finds the block, asks the first to come to the front and ends.

#include <QLocalServer>
#include <QObject>
#include <QSharedMemory>

class TekKopya : public QObject {
    Q_OBJECT
public:
    // key: the executable's full path (two installations in different folders do not meet).
    explicit TekKopya(const QString& key, QObject* parent = nullptr);
    ~TekKopya() override;

    // True when another copy already runs; it has then been asked to come to the front.
    bool CheckPrevious();

    static QString anahtar(const QString& executablePath);

    // Gives up the registration, so that a copy started now (the updated program) may run.
    void birak();

Q_SIGNALS:
    // Another copy asked this one to show itself.
    void onePlanaGel();

private:
    QString m_key;
    QSharedMemory m_memory;
    QLocalServer m_server;
    bool m_registered = false;
};
