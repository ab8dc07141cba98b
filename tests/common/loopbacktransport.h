#pragma once

#include "transport.h"

#include <QList>

// In-memory transport for tests: what the link writes is kept, what a test injects
// arrives as received bytes at once.
class LoopbackTransport : public Transport
{
    Q_OBJECT
public:
    using Transport::Transport;

    bool open() override;
    void close() override;
    bool isOpen() const override { return m_open; }
    qint64 write(const QByteArray &bytes) override;
    bool setDataTerminalReady(bool on) override;
    bool setRequestToSend(bool on) override;

    void inject(const QByteArray &bytes) { Q_EMIT received(bytes); }
    void setDsr(bool on) { Q_EMIT dsrChanged(on); }
    void setOpenFails(bool fails) { m_openFails = fails; }

    QByteArray written;
    QList<QByteArray> writes;
    int opens = 0;
    int closes = 0;
    bool dtr = false;
    bool rts = false;

private:
    bool m_open = false;
    bool m_openFails = false;
};
