#pragma once

#include "gecis.h"

#include <QObject>

class Prompter;

// The link of the configured device model: started after the login of a user with
// device control authority, it feeds reads to the engine and answers the devices. The
// station and the device windows know a link only as this.
class DeviceLink : public QObject, public CihazCevabi
{
    Q_OBJECT
public:
    using QObject::QObject;

    virtual void start() = 0;
    virtual void stop() = 0;
    // The device window's own button: "Connect" opens the device `cihazno` (ZK),
    // "Appoint Adress" addresses the bus (EGS), "Update" rebuilds the poll list (MW).
    virtual void pencereDugmesi(int cihazno) = 0;
    // Device rows were added, changed or deleted, in the database or as a row still being
    // typed in the device dataset: the link catches up with them.
    virtual void cihazlarDegisti() {}

Q_SIGNALS:
    // The link cannot work (its port cannot be opened); the message has been shown and
    // the station ends.
    void programiSonlandir();
    // Work the operator sees a notice for: a lost ZK terminal being reached again
    // ("Connecting to ..."), the EGS controllers being discovered. Each start has its
    // end, with whether the work succeeded.
    void calismaBasladi(const QString &metin);
    void calismaBitti(bool basarili);
};
