// mwsim: a bus of MW card controllers on a pseudo-terminal, for trying the MW link
// without hardware. It answers each poll "%CA<addr>**" CR of a known controller with
// "$CA<addr>N00000000**", or with "$CA<addr>Y<card>**" once a card has been presented
// at that controller, and prints every answer "%AP..." it receives.
//
//   mwsim [options] ADDR...        ADDR: controller number (7 is polled as "007")
//     --silent ADDR[,ADDR...]      these controllers never reply
//     --script FILE                run the commands of FILE first, then those on stdin
//     --link PATH                  also make PATH a symbolic link to the pty
//     --baud N                     delay each reply by the time poll and reply take on a
//                                  line of N baud (11 bits a character); 0: at once
//     --polls                      print every poll as well
//
// Commands, one a line (stdin or script):
//   card ADDR HEX8    the next poll of ADDR gets a "Y" reply with this card field
//   silent ADDR       ADDR stops replying          talk ADDR    ADDR replies again
//   sleep MS          wait (in a script)           stats        print the counters
//   quit
// Output, one event a line: "pty PATH", "poll ADDR", "answer ADDR CARD Y|N",
// "stats ADDR polls=N cards=N answers=N", "noise HEX". Ends on quit, SIGINT or SIGTERM.

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <deque>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

volatile std::sig_atomic_t g_stop = 0;

struct Controller
{
    bool silent = false;
    std::deque<std::string> cards;
    long polls = 0;
    long cardsSent = 0;
    long answers = 0;
};

struct Reply
{
    Clock::time_point due;
    std::string bytes;
};

// Address text as the link writes it: at least three digits, at most five characters.
std::string addressText(const std::string &number)
{
    std::string text = number;
    while (text.size() < 3)
        text.insert(text.begin(), '0');
    return text.substr(0, 5);
}

std::string hex(const std::string &bytes)
{
    std::string out;
    char b[4];
    for (unsigned char c : bytes) {
        std::snprintf(b, sizeof b, "%02x", c);
        out += b;
    }
    return out;
}

void say(const std::string &line)
{
    std::fputs((line + "\n").c_str(), stdout);
    std::fflush(stdout);
}

class Bus
{
public:
    std::map<std::string, Controller> controllers;
    long baud = 0;
    bool printPolls = false;
    int master = -1;
    std::deque<Reply> pending;
    Clock::time_point resumeCommands = Clock::now();

    // Runs one command; false on "quit".
    bool command(const std::string &line)
    {
        std::istringstream in(line);
        std::string verb, addr, card;
        in >> verb >> addr >> card;
        if (verb.empty() || verb[0] == '#')
            return true;
        if (verb == "quit")
            return false;
        if (verb == "stats") {
            stats();
            return true;
        }
        if (verb == "sleep") {
            resumeCommands = Clock::now() + std::chrono::milliseconds(std::atol(addr.c_str()));
            return true;
        }
        const auto it = controllers.find(addressText(addr));
        if (it == controllers.end()) {
            say("error unknown controller " + addr);
        } else if (verb == "card" && card.size() == 8) {
            it->second.cards.push_back(card);
        } else if (verb == "silent") {
            it->second.silent = true;
        } else if (verb == "talk") {
            it->second.silent = false;
        } else {
            say("error bad command: " + line);
        }
        return true;
    }

    void stats()
    {
        for (const auto &[addr, c] : controllers) {
            say("stats " + addr + " polls=" + std::to_string(c.polls) + " cards="
                + std::to_string(c.cardsSent) + " answers=" + std::to_string(c.answers));
        }
    }

    // Takes every whole frame off the front of the received bytes.
    void received(std::string &buffer)
    {
        for (;;) {
            const auto start = buffer.find('%');
            if (start == std::string::npos) {
                noise(buffer);
                buffer.clear();
                return;
            }
            noise(buffer.substr(0, start));
            buffer.erase(0, start);
            const auto end = buffer.find("**\r");
            if (end == std::string::npos) {
                if (buffer.size() > 64) { // no frame is that long
                    noise(buffer);
                    buffer.clear();
                }
                return;
            }
            frame(buffer.substr(0, end));
            buffer.erase(0, end + 3);
        }
    }

    void sendDue()
    {
        const auto now = Clock::now();
        while (!pending.empty() && pending.front().due <= now) {
            const std::string &bytes = pending.front().bytes;
            if (::write(master, bytes.data(), bytes.size()) < 0)
                say("error write to pty failed");
            pending.pop_front();
        }
    }

private:
    void noise(const std::string &bytes)
    {
        if (!bytes.empty())
            say("noise " + hex(bytes));
    }

    // One frame without its "**" CR.
    void frame(const std::string &f)
    {
        const std::string kind = f.substr(0, 3);
        const std::string body = f.substr(3);
        if (kind == "%CA") {
            poll(body, f.size() + 3);
        } else if (kind == "%AP" && body.size() >= 9 + 3) {
            const std::string addr = body.substr(0, body.size() - 9);
            const std::string card = body.substr(body.size() - 9, 8);
            const char verdict = body.back();
            say("answer " + addr + " " + card + " " + verdict);
            const auto it = controllers.find(addr);
            if (it != controllers.end())
                ++it->second.answers;
        } else {
            noise(f + "**\r");
        }
    }

    void poll(const std::string &addr, std::size_t pollLength)
    {
        if (printPolls)
            say("poll " + addr);
        const auto it = controllers.find(addr);
        if (it == controllers.end())
            return;
        Controller &c = it->second;
        ++c.polls;
        if (c.silent)
            return;
        std::string reply = "$CA" + addr;
        if (!c.cards.empty()) {
            reply += "Y" + c.cards.front();
            c.cards.pop_front();
            ++c.cardsSent;
        } else {
            reply += "N00000000";
        }
        reply += "**";
        auto due = Clock::now();
        if (baud > 0) {
            const double seconds = double(pollLength + reply.size()) * 11.0 / double(baud);
            due += std::chrono::microseconds(long(seconds * 1e6));
        }
        pending.push_back({due, reply});
    }
};

int usage()
{
    std::fputs("usage: mwsim [--silent A,B] [--script FILE] [--link PATH] [--baud N] [--polls] "
               "ADDR...\n",
               stderr);
    return 2;
}

std::vector<std::string> splitList(const std::string &text)
{
    std::vector<std::string> parts;
    std::istringstream in(text);
    std::string part;
    while (std::getline(in, part, ','))
        if (!part.empty())
            parts.push_back(part);
    return parts;
}

} // namespace

int main(int argc, char *argv[])
{
    Bus bus;
    std::vector<std::string> silent;
    std::string scriptPath, linkPath;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--silent" && hasValue) {
            silent = splitList(argv[++i]);
        } else if (arg == "--script" && hasValue) {
            scriptPath = argv[++i];
        } else if (arg == "--link" && hasValue) {
            linkPath = argv[++i];
        } else if (arg == "--baud" && hasValue) {
            bus.baud = std::atol(argv[++i]);
        } else if (arg == "--polls") {
            bus.printPolls = true;
        } else if (!arg.empty() && arg[0] != '-') {
            for (const std::string &a : splitList(arg))
                bus.controllers[addressText(a)];
        } else {
            return usage();
        }
    }
    for (const std::string &a : silent)
        bus.controllers[addressText(a)].silent = true;

    std::deque<std::string> script;
    if (!scriptPath.empty()) {
        std::ifstream in(scriptPath);
        if (!in) {
            std::fprintf(stderr, "mwsim: cannot read %s\n", scriptPath.c_str());
            return 1;
        }
        for (std::string line; std::getline(in, line);)
            script.push_back(line);
    }

    int slave = -1;
    char name[256] = {};
    if (openpty(&bus.master, &slave, name, nullptr, nullptr) != 0) {
        std::perror("mwsim: openpty");
        return 1;
    }
    // Raw from the start; the slave stays open here too so that the master does not
    // report a hang-up while no link has the port open.
    termios t{};
    tcgetattr(slave, &t);
    cfmakeraw(&t);
    tcsetattr(slave, TCSANOW, &t);
    if (!linkPath.empty()) {
        ::unlink(linkPath.c_str());
        if (::symlink(name, linkPath.c_str()) != 0)
            std::perror("mwsim: symlink");
    }
    std::signal(SIGINT, [](int) { g_stop = 1; });
    std::signal(SIGTERM, [](int) { g_stop = 1; });
    std::signal(SIGPIPE, SIG_IGN);
    say(std::string("pty ") + name);

    bool readStdin = true;
    bool running = true;
    std::string fromBus, fromStdin;
    while (running && !g_stop) {
        while (running && !script.empty() && Clock::now() >= bus.resumeCommands) {
            running = bus.command(script.front());
            script.pop_front();
        }
        int timeoutMs = 200;
        auto until = [&](Clock::time_point when) {
            const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                                when - Clock::now()).count();
            timeoutMs = std::min<int>(timeoutMs, int(std::max<long long>(0, ms + 1)));
        };
        if (!bus.pending.empty())
            until(bus.pending.front().due);
        if (!script.empty())
            until(bus.resumeCommands);

        pollfd fds[2] = {{bus.master, POLLIN, 0}, {STDIN_FILENO, POLLIN, 0}};
        const int n = ::poll(fds, readStdin && script.empty() ? 2 : 1, timeoutMs);
        if (n < 0 && errno != EINTR)
            break;
        char buf[4096];
        if (n > 0 && (fds[0].revents & POLLIN)) {
            const ssize_t got = ::read(bus.master, buf, sizeof buf);
            if (got > 0) {
                fromBus.append(buf, std::size_t(got));
                bus.received(fromBus);
            }
        }
        if (n > 0 && (fds[1].revents & (POLLIN | POLLHUP))) {
            const ssize_t got = ::read(STDIN_FILENO, buf, sizeof buf);
            if (got <= 0) {
                readStdin = false; // keep serving the bus until told to stop
            } else {
                fromStdin.append(buf, std::size_t(got));
                for (auto nl = fromStdin.find('\n'); running && nl != std::string::npos;
                     nl = fromStdin.find('\n')) {
                    running = bus.command(fromStdin.substr(0, nl));
                    fromStdin.erase(0, nl + 1);
                }
            }
        }
        bus.sendDue();
    }
    bus.stats();
    if (!linkPath.empty())
        ::unlink(linkPath.c_str());
    ::close(slave);
    ::close(bus.master);
    return 0;
}
