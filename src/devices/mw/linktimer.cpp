#include "linktimer.h"

QtLinkTimer::QtLinkTimer(QObject *parent) : LinkTimer(parent)
{
    // The 20 ms pause and the 100 ms time-out are a large part of the poll cycle.
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &LinkTimer::timeout);
}
