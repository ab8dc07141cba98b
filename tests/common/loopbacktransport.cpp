/*
 * Stands in for a serial port: it counts opens and closes, and an open fails only while the flag
 * is set. Writes are kept both joined and per call, and a write on a closed port returns -1.
 */
#include "loopbacktransport.h"

bool LoopbackTransport::open()
{
    ++opens;
    m_open = !m_openFails;
    return m_open;
}

void LoopbackTransport::close()
{
    ++closes;
    m_open = false;
}

qint64 LoopbackTransport::write(const QByteArray &bytes)
{
    if (!m_open)
        return -1;
    written += bytes;
    writes << bytes;
    return bytes.size();
}

bool LoopbackTransport::setDataTerminalReady(bool on)
{
    dtr = on;
    return true;
}

bool LoopbackTransport::setRequestToSend(bool on)
{
    rts = on;
    return true;
}
