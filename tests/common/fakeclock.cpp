/*
 * FakeClock keeps its timers through QPointer, so deleted timers drop out as null. advance()
 * repeatedly picks the earliest active timer that is due by the end and fires it at its own
 * deadline. A repeating timer can therefore run several times in one advance.
 */
#include "fakeclock.h"

FakeLinkTimer::FakeLinkTimer(FakeClock &clock, QObject *parent)
    : LinkTimer(parent), m_clock(clock)
{}

void FakeLinkTimer::start(int ms)
{
    m_interval = ms;
    m_deadline = m_clock.nowMs() + ms;
    m_active = true;
}

void FakeLinkTimer::fire()
{
    // With at least 1 ms added, a zero-interval timer fired at 100 moves to 101, and advance's
    // loop still comes to an end.
    m_deadline = m_clock.nowMs() + qMax(1, m_interval);
    Q_EMIT timeout();
}

LinkTimer *FakeClock::newTimer(QObject *parent)
{
    auto *timer = new FakeLinkTimer(*this, parent);
    m_timers << timer;
    return timer;
}

void FakeClock::advance(qint64 ms)
{
    const qint64 end = m_now + ms;
    for (;;) {
        FakeLinkTimer *next = nullptr;
        for (const QPointer<FakeLinkTimer> &t : std::as_const(m_timers)) {
            // On equal deadlines the strict "<" keeps the timer made first.
            if (t && t->isActive() && t->deadline() <= end
                && (!next || t->deadline() < next->deadline()))
                next = t;
        }
        if (!next)
            break;
        // A deadline already behind the clock, for example after setNow, fires without moving time
        // backwards.
        m_now = qMax(m_now, next->deadline());
        next->fire();
    }
    m_now = end;
}

QList<FakeLinkTimer *> FakeClock::timers() const
{
    QList<FakeLinkTimer *> all;
    for (const QPointer<FakeLinkTimer> &t : m_timers)
        all << t.data();
    return all;
}

int FakeClock::activeTimers() const
{
    int n = 0;
    for (const QPointer<FakeLinkTimer> &t : m_timers)
        n += t && t->isActive() ? 1 : 0;
    return n;
}
