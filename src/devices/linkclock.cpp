#include "linkclock.h"

QtLinkTimer::QtLinkTimer(QObject *parent) : LinkTimer(parent)
{
    // The 20 ms pause and the 100 ms time-out are a large part of the MW poll cycle.
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &LinkTimer::timeout);
}

LinkClock &LinkClock::real()
{
    static QtLinkClock clock;
    return clock;
}
