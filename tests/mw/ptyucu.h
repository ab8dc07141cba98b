#pragma once

#include <QByteArray>
#include <QString>
#include <QTest>

#include <fcntl.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

// The far end of a pseudo-terminal: the link opens the slave by its path as a serial
// port, the test reads and writes the master.
class PtyUcu
{
public:
    PtyUcu()
    {
        char name[256] = {};
        if (openpty(&m_master, &m_slave, name, nullptr, nullptr) != 0)
            return;
        termios t{};
        tcgetattr(m_slave, &t);
        cfmakeraw(&t);
        tcsetattr(m_slave, TCSANOW, &t);
        fcntl(m_master, F_SETFL, fcntl(m_master, F_GETFL) | O_NONBLOCK);
        m_path = QString::fromLocal8Bit(name);
    }
    ~PtyUcu()
    {
        if (m_master >= 0)
            ::close(m_master);
        if (m_slave >= 0)
            ::close(m_slave);
    }
    PtyUcu(const PtyUcu &) = delete;
    PtyUcu &operator=(const PtyUcu &) = delete;

    const QString &path() const { return m_path; }

    bool yaz(const QByteArray &bytes)
    {
        return ::write(m_master, bytes.constData(), size_t(bytes.size())) == bytes.size();
    }

    // Everything read from the master so far.
    const QByteArray &okunan()
    {
        char buf[4096];
        ssize_t n;
        while ((n = ::read(m_master, buf, sizeof buf)) > 0)
            m_okunan.append(buf, n);
        return m_okunan;
    }

    // Runs the event loop until `text` has come out of the link, or `ms` have passed.
    bool bekle(const QByteArray &text, int ms = 5000)
    {
        return QTest::qWaitFor([&] { return okunan().contains(text); }, ms);
    }

    void temizle() { m_okunan.clear(); }

private:
    int m_master = -1;
    int m_slave = -1;
    QString m_path;
    QByteArray m_okunan;
};
