#pragma once

#include <QByteArray>
#include <QString>

#include <cerrno>
#include <fcntl.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

// The far end of a serial line, played on a pseudo-terminal: the station's link opens the
// slave by its path as a serial port; a simulator, test or benchmark reads and writes the
// master, which does not block. The slave is raw and stays open here as well: when the
// station closes its port (a bus reset), the master would otherwise report a hang-up until
// the port is opened again.
class PtyHat
{
public:
    PtyHat()
    {
        char ad[256] = {};
        if (openpty(&m_master, &m_slave, ad, nullptr, nullptr) != 0)
            return;
        termios t{};
        tcgetattr(m_slave, &t);
        cfmakeraw(&t);
        tcsetattr(m_slave, TCSANOW, &t);
        fcntl(m_master, F_SETFL, fcntl(m_master, F_GETFL) | O_NONBLOCK);
        m_yol = QString::fromLocal8Bit(ad);
    }
    ~PtyHat()
    {
        if (m_master >= 0)
            ::close(m_master);
        if (m_slave >= 0)
            ::close(m_slave);
    }
    PtyHat(const PtyHat &) = delete;
    PtyHat &operator=(const PtyHat &) = delete;

    // Empty when no pseudo-terminal could be had.
    const QString &yol() const { return m_yol; }
    int master() const { return m_master; }

    // Writes all of `bytes`; false on an error other than a full buffer.
    bool yaz(const QByteArray &bytes)
    {
        qsizetype yazilan = 0;
        while (yazilan < bytes.size()) {
            const ssize_t n =
                ::write(m_master, bytes.constData() + yazilan, size_t(bytes.size() - yazilan));
            if (n < 0 && errno != EAGAIN && errno != EINTR)
                return false;
            yazilan += n > 0 ? n : 0;
        }
        return true;
    }

    // What the station has sent and was not read yet.
    QByteArray oku()
    {
        QByteArray okunan;
        char tampon[4096];
        ssize_t n;
        while ((n = ::read(m_master, tampon, sizeof tampon)) > 0)
            okunan.append(tampon, n);
        return okunan;
    }

private:
    int m_master = -1;
    int m_slave = -1;
    QString m_yol;
};
