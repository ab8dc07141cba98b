#pragma once

#include "zkprotocol.h"

#include <QLoggingCategory>
#include <QObject>
#include <functional>

Q_DECLARE_LOGGING_CATEGORY(lcZk)

// One ZK terminal as the station drives it: the operations of the terminal layer and
// the transaction event. Opening and the link check never wait: they start, and their
// result (true or false) comes later through `done`, once, after a reply, a time-out or
// a lost connection. A terminal that is deleted first never calls it. Opening again
// while an operation runs ends that operation with false. The answer operations only
// send, and their result says whether the request left the station.
class ZkTerminal : public QObject
{
    Q_OBJECT
public:
    using Done = std::function<void(bool ok)>;

    using QObject::QObject;

    virtual void openSerialLink(int portNumber, int machineNumber, int baudRate, Done done) = 0;
    virtual void openNetworkLink(const QString &address, int port, Done done) = 0;
    virtual void checkLink(int machineNumber, Done done) = 0;
    virtual bool unlockDoor(int machineNumber, int unlockTime) = 0;
    virtual bool playSound(int index) = 0;
    virtual bool clearDisplay() = 0;
    virtual bool writeDisplayLine(int row, int column, const QString &text) = 0;
    virtual bool finishAnswer(int value) = 0;

Q_SIGNALS:
    void attTransaction(const ZkTransaction &transaction);
};
