/*
 * Installs SIGTERM and SIGINT handlers that write one byte into a process-wide socket pair. A
 * socket notifier reads the byte back on the event loop and emits the signal number. The
 * destructor restores the earlier handlers only in the watcher that installed them.
 */
#include "sinyalbekcisi.h"

#include <QSocketNotifier>

#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

int g_fds[2] = {-1, -1}; // [0] written by the handler, [1] read by the loop
const int kSinyaller[] = {SIGTERM, SIGINT};
struct sigaction g_onceki[2];

void yakala(int signalNumber)
{
    const char byte = static_cast<char>(signalNumber);
    // Nothing else is allowed in a handler; a full pipe just drops a repeat.
    [[maybe_unused]] const ssize_t n = ::write(g_fds[0], &byte, 1);
}

} // namespace

SinyalBekcisi::SinyalBekcisi(QObject *parent) : QObject(parent)
{
    // If a pair already exists or cannot be made, this watcher stays inert and kuruldu() is false.
    // The write end is then made non-blocking so the handler never stalls.
    if (g_fds[0] >= 0 || ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, g_fds) != 0)
        return;
    ::fcntl(g_fds[0], F_SETFL, O_NONBLOCK);
    m_notifier = new QSocketNotifier(g_fds[1], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &SinyalBekcisi::oku);

    struct sigaction sa = {};
    sa.sa_handler = yakala;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    for (int i = 0; i < 2; ++i)
        ::sigaction(kSinyaller[i], &sa, &g_onceki[i]);
}

SinyalBekcisi::~SinyalBekcisi()
{
    if (!m_notifier)
        return;
    for (int i = 0; i < 2; ++i)
        ::sigaction(kSinyaller[i], &g_onceki[i], nullptr);
    delete m_notifier;
    ::close(g_fds[0]);
    ::close(g_fds[1]);
    g_fds[0] = g_fds[1] = -1;
}

void SinyalBekcisi::oku()
{
    char byte = 0;
    if (::read(g_fds[1], &byte, 1) == 1)
        Q_EMIT sonlandirIstendi(byte);
}
