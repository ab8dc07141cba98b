/*
 * Drives a station program from outside, the way the controllers on its bus would see it: a
 * pseudo-terminal plays the bus, a temporary ini points the station at it, and card frames are
 * written in and answer frames read back. Hat keeps the pty, the frame assembler and any frames
 * already assembled but not yet taken, so that oku hands them out one at a time across several
 * polls. baslat must run first, since it writes the ini, starts the process and waits for the
 * device-count frame. olc then times each card frame until its matching answer arrives, and the
 * destructor stops the station.
 */
#include "disaridan.h"

#include "egscerceve.h"
#include "ptyhat.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>

#include <csignal>
#include <cstdio>
#include <ctime>
#include <poll.h>

namespace {

// Uses the monotonic clock, so a change of the wall clock during a run cannot shift the measured
// times.
qint64 simdiUs()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return qint64(t.tv_sec) * 1000000 + t.tv_nsec / 1000;
}

} // namespace

// The controllers' end of the bus, with the frames the station sent and not yet taken.
struct DisaridanIstasyon::Hat
{
    PtyHat pty;
    egs::Toplayici toplayici{egs::istasyonSekli};
    QList<QByteArray> bekleyen;

    // The next frame the station sends, or an empty one after `beklemeMs` of silence.
    QByteArray oku(int beklemeMs)
    {
        // The deadline is fixed once, so frames that do not count do not extend the wait. The poll
        // timeout is rounded up by 1 ms: with 900 µs left, 900 / 1000 is 0, and poll would return
        // at once and spin.
        const qint64 son = simdiUs() + qint64(beklemeMs) * 1000;
        while (bekleyen.isEmpty()) {
            const qint64 kalan = son - simdiUs();
            if (kalan <= 0)
                return {};
            pollfd p{pty.master(), POLLIN, 0};
            if (::poll(&p, 1, int(kalan / 1000) + 1) > 0)
                bekleyen += toplayici.ekle(pty.oku(), simdiUs() / 1000);
        }
        // One pty read can complete several frames; the ones after the first stay queued for the
        // next call.
        return bekleyen.takeFirst();
    }
};

namespace {

bool cevapMi(const QByteArray &f, quint8 adres)
{
    // Matches only an answer of full frame length addressed to this controller, with the fixed
    // bytes and trailer. Any other frame the station sends is skipped by the callers.
    return f.size() == egs::kCerceveBoyu && quint8(f[0]) == adres && f[2] == 0x02
           && f[3] == 0x01 && f.endsWith(QByteArray::fromHex("01ffff09"));
}

QString iniYaz(const QTemporaryDir &dir, const BaglantiAyarlari &ayar, const QString &port)
{
    const QString yol = dir.filePath(QStringLiteral("access.ini"));
    QFile file(yol);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return {};
    QTextStream out(&file);
    // Gives the station the server login, serial controllers, the pty as its port and a remembered
    // login for the user "bench", which the decision benchmark inserts before starting it.
    out << "[login]\nserver=" << ayar.server << "\nport=" << ayar.port << "\nuser=" << ayar.user
        << "\npassword=" << ayar.password << "\ndatabase=" << ayar.database << "\n"
        << "[ayarlar]\ncihazmodel=1\ncomport=" << port << "\nizinsizlerikaydet=1\n"
        << "[kullanicilar]\nkullaniciadi=bench\nparolahatirla=1\nparola=bench\n";
    return yol;
}

} // namespace

DisaridanIstasyon::DisaridanIstasyon() : m_hat(std::make_unique<Hat>()) {}

DisaridanIstasyon::~DisaridanIstasyon()
{
    if (m_istasyon.state() == QProcess::NotRunning)
        return;
    ::kill(m_istasyon.processId(), SIGTERM);
    if (!m_istasyon.waitForFinished(10000))
        m_istasyon.kill();
}

bool DisaridanIstasyon::baslat(const QString &istasyon, const BaglantiAyarlari &ayar,
                               int cihazSayisi)
{
    // An empty path means no pseudo-terminal could be opened, so no ini is written and the start
    // fails.
    const QString port = m_hat->pty.yol();
    m_dir = std::make_unique<QTemporaryDir>();
    const QString ini = port.isEmpty() ? QString() : iniYaz(*m_dir, ayar, port);
    if (ini.isEmpty()) {
        std::fprintf(stderr, "bench: no pseudo-terminal\n");
        return false;
    }
    m_istasyon.setStandardOutputFile(QProcess::nullDevice());
    m_istasyon.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_istasyon.start(istasyon, {QStringLiteral("--headless"), QStringLiteral("--config"), ini});
    if (!m_istasyon.waitForStarted()) {
        std::fprintf(stderr, "bench: cannot start %s\n", qPrintable(istasyon));
        return false;
    }
    // Frames other than the device-count announcement are discarded; 30 seconds of silence ends
    // the wait with failure.
    const QByteArray boy = egs::cihazSayisi(quint8(cihazSayisi));
    QByteArray f;
    do {
        f = m_hat->oku(30000);
    } while (!f.isEmpty() && f != boy);
    if (f.isEmpty())
        std::fprintf(stderr, "bench: the station did not start its bus\n");
    return !f.isEmpty();
}

bool DisaridanIstasyon::olc(const std::vector<KartOkumasi> &okumalar,
                            std::vector<qint64> *sureler)
{
    for (const KartOkumasi &o : okumalar) {
        // The clock starts before the write, so the time covers the frame going out as well as the
        // decision and the answer.
        const qint64 basla = simdiUs();
        if (!m_hat->pty.yaz(egs::kartOkuma(o.adres, o.kart)))
            return false;
        QByteArray f;
        do {
            f = m_hat->oku(5000);
        } while (!f.isEmpty() && !cevapMi(f, o.adres));
        if (f.isEmpty()) {
            std::fprintf(stderr, "bench: no answer to card %u at %u\n", o.kart, o.adres);
            return false;
        }
        // Warm-up passes a null pointer; its reads are sent and answered but not recorded.
        if (sureler)
            sureler->push_back(simdiUs() - basla);
    }
    return true;
}
