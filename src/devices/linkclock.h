#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

// A repeating timer as the device links use it (started with an interval, fires until
// stopped; a one-shot use stops it in its handler).
class LinkTimer : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    virtual void start(int ms) = 0;
    virtual void stop() = 0;
    virtual bool isActive() const = 0;
    virtual int interval() const = 0;

Q_SIGNALS:
    void timeout();
};

class QtLinkTimer : public LinkTimer
{
    Q_OBJECT
public:
    explicit QtLinkTimer(QObject *parent = nullptr);

    void start(int ms) override { m_timer.start(ms); }
    void stop() override { m_timer.stop(); }
    bool isActive() const override { return m_timer.isActive(); }
    int interval() const override { return m_timer.interval(); }

private:
    QTimer m_timer;
};

// Where a device link takes its time from: its timers and a monotonic millisecond count.
// The station gives every link the real clock; tests give one they move by hand, so a
// time-out of a second passes in microseconds.
class LinkClock
{
public:
    virtual ~LinkClock() = default;
    virtual qint64 nowMs() const = 0;
    // A stopped timer owned by `parent`.
    virtual LinkTimer *newTimer(QObject *parent) = 0;

    // The clock of the station.
    static LinkClock &real();
};

class QtLinkClock : public LinkClock
{
public:
    QtLinkClock() { m_elapsed.start(); }
    qint64 nowMs() const override { return m_elapsed.elapsed(); }
    LinkTimer *newTimer(QObject *parent) override { return new QtLinkTimer(parent); }

private:
    QElapsedTimer m_elapsed;
};
