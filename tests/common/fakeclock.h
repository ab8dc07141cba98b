#pragma once

#include "linkclock.h"

#include <QList>
#include <QPointer>

class FakeClock;

// A timer of the fake clock: runs out when the clock is moved past its deadline, or when
// a test fires it by hand.
class FakeLinkTimer : public LinkTimer
{
    Q_OBJECT
public:
    FakeLinkTimer(FakeClock &clock, QObject *parent);

    void start(int ms) override;
    void stop() override { m_active = false; }
    bool isActive() const override { return m_active; }
    int interval() const override { return m_interval; }

    qint64 deadline() const { return m_deadline; }
    // Runs out now; repeats like a QTimer unless its handler stops or restarts it.
    void fire();

private:
    FakeClock &m_clock;
    int m_interval = 0;
    qint64 m_deadline = 0;
    bool m_active = false;
};

// A clock that moves only when a test says so. advance() fires the due timers one after
// the other in the order of their deadlines, each at its own moment; setNow() moves the
// time without firing anything, for tests that fire timers by hand.
class FakeClock : public LinkClock
{
public:
    qint64 nowMs() const override { return m_now; }
    LinkTimer *newTimer(QObject *parent) override;

    void advance(qint64 ms);
    void setNow(qint64 ms) { m_now = ms; }
    // The timers made so far, in the order they were made (null once deleted).
    QList<FakeLinkTimer *> timers() const;
    int activeTimers() const;

private:
    qint64 m_now = 0;
    QList<QPointer<FakeLinkTimer>> m_timers;
};
