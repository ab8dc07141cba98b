#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <optional>

// A transaction reported by a terminal: who was verified, how and when.
struct ZkTransaction
{
    int enrollNumber = 0;
    bool isInvalid = false;
    int attState = 0;
    int verifyMethod = 0;
    int year = 0;
    int month = 0;
    int day = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;

    bool operator==(const ZkTransaction &) const = default;
};

// The text protocol between the station and a terminal (docs/zk-protocol.md): the
// station sends one numbered request per line, the terminal answers each with a line
// carrying the same number, and pushes transaction lines of its own. Pure functions
// over lines; nothing here touches a port or a clock.
namespace zkprotocol {

// Request verbs.
inline constexpr char kOpen[] = "OPEN";
inline constexpr char kCheck[] = "CHECK";
inline constexpr char kUnlock[] = "UNLOCK";
inline constexpr char kSound[] = "SOUND";
inline constexpr char kClear[] = "CLEAR";
inline constexpr char kLine[] = "LINE";
inline constexpr char kFinish[] = "FINISH";
// The one event verb.
inline constexpr char kTransaction[] = "ATT";

// Longest line either side accepts; a longer one is noise and is dropped.
inline constexpr int kMaxLine = 1024;

struct Request
{
    quint32 seq = 0;
    QByteArray verb;
    QList<int> numbers;
    QString text; // LINE only: the display text, blanks kept

    bool operator==(const Request &) const = default;
};

struct Reply
{
    quint32 seq = 0;
    bool ok = false;
    QString detail;

    bool operator==(const Reply &) const = default;
};

// A line as the terminal sends it.
struct TerminalLine
{
    enum Kind { Malformed, Answer, Event } kind = Malformed;
    Reply reply;
    ZkTransaction event;
};

// Each encoder returns one whole line, newline included.
QByteArray encodeRequest(const Request &request);
QByteArray encodeReply(const Reply &reply);
QByteArray encodeEvent(const ZkTransaction &event);

// Each decoder takes one line without its line end.
TerminalLine decodeTerminalLine(QByteArrayView line);
std::optional<Request> decodeRequest(QByteArrayView line);

// Display text travels on one line: backslash, line feed and carriage return are
// written as \\, \n and \r.
QByteArray escapeText(const QString &text);
QString unescapeText(QByteArrayView bytes);

// Collects lines from a byte stream that arrives in pieces. A line that grows past
// kMaxLine is dropped up to its end, so a burst of noise costs one line at most.
class LineAssembler
{
public:
    QList<QByteArray> feed(QByteArrayView bytes);
    void clear();

private:
    QByteArray m_buffer;
    bool m_discarding = false;
};

} // namespace zkprotocol
