/*
 * Encodes and decodes the line protocol. Fields splits a line on single blanks and treats any
 * empty field as an error. The decoders accept only lines that match exactly and report anything
 * else as malformed or nullopt. LineAssembler turns a chunked byte stream into whole lines and
 * drops overlong ones.
 */
#include "zkprotocol.h"

namespace zkprotocol {

namespace {

// Fields are separated by exactly one blank; only the display text of LINE and the
// detail of a reply may hold blanks, and they always come last.
class Fields
{
public:
    explicit Fields(QByteArrayView line) : m_rest(line) {}

    // An empty field ends reading with nullopt; for example, in "7  OK" the second read meets a
    // blank at position 0 and fails.
    std::optional<QByteArrayView> next()
    {
        if (m_done)
            return std::nullopt;
        const qsizetype blank = m_rest.indexOf(' ');
        QByteArrayView field = m_rest;
        if (blank < 0) {
            m_done = true;
        } else {
            field = m_rest.first(blank);
            m_rest = m_rest.sliced(blank + 1);
        }
        if (field.isEmpty())
            return std::nullopt;
        return field;
    }

    // Fails when the field is not a base-10 int or is out of range.
    std::optional<int> number()
    {
        const auto field = next();
        if (!field)
            return std::nullopt;
        bool ok = false;
        const int value = field->toByteArray().toInt(&ok);
        if (!ok)
            return std::nullopt;
        return value;
    }

    // Everything after the field last read; empty when the line ended there.
    QByteArrayView rest() const { return m_done ? QByteArrayView() : m_rest; }
    // True only once a field was read with no blank after it, so a trailing blank leaves the
    // reader not at the end.
    bool atEnd() const { return m_done; }

private:
    QByteArrayView m_rest;
    bool m_done = false;
};

std::optional<quint32> sequence(Fields &fields)
{
    const auto field = fields.next();
    if (!field)
        return std::nullopt;
    bool ok = false;
    const quint32 seq = field->toByteArray().toUInt(&ok);
    if (!ok)
        return std::nullopt;
    return seq;
}

} // namespace

// Works on UTF-8 bytes; multibyte sequences never contain these three ASCII bytes, so they pass
// through unchanged.
QByteArray escapeText(const QString &text)
{
    QByteArray out;
    const QByteArray utf8 = text.toUtf8();
    out.reserve(utf8.size());
    for (char c : utf8) {
        switch (c) {
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        default: out += c;
        }
    }
    return out;
}

QString unescapeText(QByteArrayView bytes)
{
    QByteArray out;
    out.reserve(bytes.size());
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        char c = bytes[i];
        // A backslash followed by any byte yields that byte ("\\\\" gives "\\", "\\x" gives "x");
        // a backslash at the very end is kept.
        if (c == '\\' && i + 1 < bytes.size()) {
            c = bytes[++i];
            if (c == 'n')
                c = '\n';
            else if (c == 'r')
                c = '\r';
        }
        out += c;
    }
    return QString::fromUtf8(out);
}

QByteArray encodeRequest(const Request &request)
{
    QByteArray line = QByteArray::number(request.seq) + ' ' + request.verb;
    for (int n : request.numbers)
        line += ' ' + QByteArray::number(n);
    if (request.verb == kLine)
        line += ' ' + escapeText(request.text);
    return line + '\n';
}

QByteArray encodeReply(const Reply &reply)
{
    QByteArray line = QByteArray::number(reply.seq) + (reply.ok ? " OK" : " ERR");
    if (!reply.detail.isEmpty())
        line += ' ' + escapeText(reply.detail);
    return line + '\n';
}

QByteArray encodeEvent(const ZkTransaction &e)
{
    QByteArray line = kTransaction;
    // This order of ten numbers, with isInvalid as 0 or 1, is the order that decodeTerminalLine
    // reads back.
    for (int n : {e.enrollNumber, e.isInvalid ? 1 : 0, e.attState, e.verifyMethod, e.year,
                  e.month, e.day, e.hour, e.minute, e.second}) {
        line += ' ' + QByteArray::number(n);
    }
    return line + '\n';
}

std::optional<Request> decodeRequest(QByteArrayView line)
{
    Fields fields(line);
    Request request;
    const auto seq = sequence(fields);
    const auto verb = fields.next();
    if (!seq || !verb)
        return std::nullopt;
    request.seq = *seq;
    request.verb = verb->toByteArray();
    // For LINE, everything after the column is taken as text, blanks included.
    if (request.verb == kLine) {
        const auto row = fields.number();
        const auto column = fields.number();
        if (!row || !column)
            return std::nullopt;
        request.numbers = {*row, *column};
        request.text = unescapeText(fields.rest());
        return request;
    }
    // Any other verb takes only numbers; a non-number or a trailing blank rejects the whole line.
    while (!fields.atEnd()) {
        const auto n = fields.number();
        if (!n)
            return std::nullopt;
        request.numbers << *n;
    }
    return request;
}

TerminalLine decodeTerminalLine(QByteArrayView line)
{
    TerminalLine decoded;
    Fields fields(line);
    // A first field of ATT makes this an event; any other line is parsed again from its start as a
    // reply.
    if (fields.next().value_or(QByteArrayView()).toByteArray() == kTransaction) {
        int values[10];
        for (int &v : values) {
            const auto n = fields.number();
            if (!n)
                return decoded;
            v = *n;
        }
        // A field after the tenth number makes the line malformed.
        if (!fields.atEnd())
            return decoded;
        decoded.event = {values[0], values[1] != 0, values[2], values[3], values[4],
                         values[5], values[6], values[7], values[8], values[9]};
        decoded.kind = TerminalLine::Event;
        return decoded;
    }
    Fields replyFields(line);
    const auto seq = sequence(replyFields);
    const QByteArray status = replyFields.next().value_or(QByteArrayView()).toByteArray();
    // The status must be exactly OK or ERR.
    if (!seq || (status != "OK" && status != "ERR"))
        return decoded;
    decoded.reply = {*seq, status == "OK", unescapeText(replyFields.rest())};
    decoded.kind = TerminalLine::Answer;
    return decoded;
}

QList<QByteArray> LineAssembler::feed(QByteArrayView bytes)
{
    QList<QByteArray> lines;
    while (!bytes.isEmpty()) {
        const qsizetype end = bytes.indexOf('\n');
        if (end < 0) {
            if (!m_discarding) {
                m_buffer += bytes;
                // A partial line that grows past kMaxLine is thrown away, and bytes are then
                // ignored up to the next line end.
                if (m_buffer.size() > kMaxLine) {
                    m_buffer.clear();
                    m_discarding = true;
                }
            }
            break;
        }
        const QByteArrayView piece = bytes.first(end);
        bytes = bytes.sliced(end + 1);
        // The line end that closes a discarded line drops its last piece as well.
        if (std::exchange(m_discarding, false)) {
            m_buffer.clear();
            continue;
        }
        m_buffer += piece;
        // Accepts CRLF endings as well as LF.
        if (m_buffer.endsWith('\r'))
            m_buffer.chop(1);
        // Lines longer than kMaxLine are dropped, and so are empty lines.
        if (m_buffer.size() > kMaxLine)
            m_buffer.clear();
        else if (!m_buffer.isEmpty())
            lines << std::exchange(m_buffer, {});
    }
    return lines;
}

void LineAssembler::clear()
{
    m_buffer.clear();
    m_discarding = false;
}

} // namespace zkprotocol
