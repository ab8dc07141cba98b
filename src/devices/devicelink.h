#pragma once

#include "gecis.h"

#include <QObject>

class Prompter;

// The link of the configured device model: started after the login of a user with
// device control authority, it feeds reads to the engine and answers the devices.
class DeviceLink : public QObject, public CihazCevabi
{
    Q_OBJECT
public:
    using QObject::QObject;

    virtual void start() = 0;
    virtual void stop() = 0;

Q_SIGNALS:
    // The link cannot work (its port cannot be opened); the message has been shown and
    // the station ends.
    void programiSonlandir();
};
