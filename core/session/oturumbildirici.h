#pragma once
// What changed in the session, for every page that shows it. A page connects to the signals
// it cares about; whoever makes the change emits once, however many pages listen. Pages ask
// each other nothing through this object: requests between pages are the pages' own signals.

#include <QHash>
#include <QObject>
#include <QString>

class OturumBildirici : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

Q_SIGNALS:
    // The settings of the company database were loaded at sign-in: captions and visibilities
    // that follow the settings are applied now.
    void ayarlarYuklendi();
    // The account being worked for was loaded (sign-in, account choice, quick customer list).
    void cariDegisti();
    // Named controls and grid columns to show (true) or hide (false): the rights, the settings
    // and the stored column layout decide them. Each page applies the names it has.
    void gorunurlukDegisti(const QHash<QString, bool>& gorunur);
};
