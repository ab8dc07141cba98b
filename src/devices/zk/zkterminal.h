#pragma once

#include "zkprotocol.h"

#include <QLoggingCategory>
#include <QObject>

Q_DECLARE_LOGGING_CATEGORY(lcZk)

// One ZK terminal as the station drives it: the operations of the terminal layer,
// each answering true or false, and the transaction event. Opening and the link check
// wait (briefly) for the terminal; the answer operations only send, and their result
// says whether the request left the station.
class ZkTerminal : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    virtual bool openSerialLink(int portNumber, int machineNumber, int baudRate) = 0;
    virtual bool openNetworkLink(const QString &address, int port) = 0;
    virtual bool checkLink(int machineNumber) = 0;
    virtual bool unlockDoor(int machineNumber, int unlockTime) = 0;
    virtual bool playSound(int index) = 0;
    virtual bool clearDisplay() = 0;
    virtual bool writeDisplayLine(int row, int column, const QString &text) = 0;
    virtual bool finishAnswer(int value) = 0;

Q_SIGNALS:
    void attTransaction(const ZkTransaction &transaction);
};
