#pragma once

#include "ptyhat.h"

#include <QByteArray>
#include <QString>
#include <QTest>

// The far end of a pseudo-terminal: the link opens the slave by its path as a serial
// port, the test reads and writes the master.
class PtyUcu
{
public:
    const QString &path() const { return m_hat.yol(); }

    bool yaz(const QByteArray &bytes) { return m_hat.yaz(bytes); }

    // Everything read from the master so far.
    const QByteArray &okunan()
    {
        m_okunan += m_hat.oku();
        return m_okunan;
    }

    // Runs the event loop until `text` has come out of the link, or `ms` have passed.
    bool bekle(const QByteArray &text, int ms = 5000)
    {
        return QTest::qWaitFor([&] { return okunan().contains(text); }, ms);
    }

    void temizle() { m_okunan.clear(); }

private:
    PtyHat m_hat;
    QByteArray m_okunan;
};
