/*
 * Checks the zkprotocol codec both ways against hand-written lines, using Qt data-driven tests:
 * each *_data slot builds rows and its partner slot fetches them. Requests must encode to exactly
 * the given line and decode back from it. Malformed request lines must be refused. Terminal lines
 * are sorted into answers, events or malformed, and the well-formed ones must re-encode to the
 * same text. LineAssembler must cut arbitrary byte pieces into whole lines, dropping blank and
 * overlong ones.
 */
#include "zkprotocol.h"

#include <QTest>

using namespace zkprotocol;

// QTest columns and QFETCH carry their values as QVariant, so each codec type used as a column has
// to be declared as a metatype here.
Q_DECLARE_METATYPE(zkprotocol::Request)
Q_DECLARE_METATYPE(zkprotocol::Reply)
Q_DECLARE_METATYPE(ZkTransaction)

// The line protocol's codec against lines written out by hand.
class TestZkProtocol : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void requests_data()
    {
        QTest::addColumn<Request>("request");
        QTest::addColumn<QByteArray>("line");
        // A request is built as {sequence number, verb, numeric arguments, text}. The line is the
        // number, the verb word, and each argument after one blank, ended by a newline.
        QTest::newRow("network open") << Request{1, kOpen, {}, {}} << QByteArray("1 OPEN\n");
        QTest::newRow("serial open") << Request{2, kOpen, {5}, {}} << QByteArray("2 OPEN 5\n");
        QTest::newRow("unlock") << Request{3, kUnlock, {1, 30}, {}}
                                << QByteArray("3 UNLOCK 1 30\n");
        // The text follows a single separating blank exactly as given, so " Access Enabled" gives
        // two blanks after the column, and the leading blank survives decoding.
        QTest::newRow("line keeps leading blanks")
            << Request{4, kLine, {0, 0}, QStringLiteral(" Access Enabled")}
            << QByteArray("4 LINE 0 0  Access Enabled\n");
        // Empty text still leaves the blank after the column. For LINE that blank is part of the
        // format, while a trailing blank after CHECK is refused in malformedRequests.
        QTest::newRow("empty line") << Request{5, kLine, {3, 0}, {}}
                                    << QByteArray("5 LINE 3 0 \n");
        // Backslash, newline and carriage return go out as \\, \n and \r, so text can never end or
        // split the line; decoding must undo exactly this.
        QTest::newRow("line escapes") << Request{6, kLine, {2, 0}, QStringLiteral("a\\b\nc\rd")}
                                      << QByteArray("6 LINE 2 0 a\\\\b\\nc\\rd\n");
        // Text is sent as UTF-8: ş is C5 9F and ı is C4 B1. The literal is split after \x9f
        // because a hex escape would otherwise swallow the following hex digit 'e'.
        QTest::newRow("line in utf-8")
            << Request{7, kLine, {2, 0}, QStringLiteral("  Ayşe Yılmaz")}
            << QByteArray("7 LINE 2 0   Ay\xc5\x9f" "e Y\xc4\xb1lmaz\n");
        // Negative arguments and six-digit sequence numbers both round-trip as plain decimals.
        QTest::newRow("negative number") << Request{999999, kSound, {-1}, {}}
                                         << QByteArray("999999 SOUND -1\n");
        QTest::newRow("no numbers") << Request{8, kClear, {}, {}} << QByteArray("8 CLEAR\n");
    }

    void requests()
    {
        QFETCH(Request, request);
        QFETCH(QByteArray, line);
        QCOMPARE(encodeRequest(request), line);
        // The decoder is given the line with its newline cut off by chopped(1), as LineAssembler
        // delivers lines, and must return a request equal to the original.
        const auto decoded = decodeRequest(QByteArrayView(line).chopped(1));
        QVERIFY(decoded);
        QCOMPARE(*decoded, request);
    }

    // Separators are exactly one blank, so doubled or trailing blanks fail. LINE needs both a
    // numeric row and a numeric column before its text.
    void malformedRequests_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("no number") << QByteArray("OPEN");
        QTest::newRow("number not numeric") << QByteArray("x OPEN");
        QTest::newRow("no verb") << QByteArray("1");
        QTest::newRow("argument not numeric") << QByteArray("1 CHECK x");
        QTest::newRow("two blanks") << QByteArray("1 CHECK  1");
        QTest::newRow("trailing blank") << QByteArray("1 CHECK 1 ");
        QTest::newRow("line without column") << QByteArray("1 LINE 0");
        QTest::newRow("line row not numeric") << QByteArray("1 LINE a 0 text");
    }

    void malformedRequests()
    {
        QFETCH(QByteArray, line);
        QVERIFY(!decodeRequest(line));
    }

    // The terminal sends two line shapes: answers as "seq OK|ERR [detail]" and events as "ATT"
    // with exactly ten numbers. Columns that do not match the row's kind hold default values,
    // which terminalLines ignores.
    void terminalLines_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<int>("kind");
        QTest::addColumn<Reply>("reply");
        QTest::addColumn<ZkTransaction>("event");
        const ZkTransaction none;
        QTest::newRow("ok") << QByteArray("7 OK") << int(TerminalLine::Answer)
                            << Reply{7, true, {}} << none;
        QTest::newRow("ok with detail") << QByteArray("7 OK 1") << int(TerminalLine::Answer)
                                        << Reply{7, true, QStringLiteral("1")} << none;
        QTest::newRow("error") << QByteArray("8 ERR machine 1") << int(TerminalLine::Answer)
                               << Reply{8, false, QStringLiteral("machine 1")} << none;
        // The ten numbers fill ZkTransaction in order. The second becomes a bool (0 gives false, 1
        // in the unreadable row gives true), and the fourth is the verify method, as
        // tst_zkterminal reads it.
        QTest::newRow("transaction") << QByteArray("ATT 7 0 0 2 2024 3 5 8 5 59")
                                     << int(TerminalLine::Event) << Reply{}
                                     << ZkTransaction{7, false, 0, 2, 2024, 3, 5, 8, 5, 59};
        QTest::newRow("unreadable") << QByteArray("ATT -1 1 4 1 2024 12 31 23 59 0")
                                    << int(TerminalLine::Event) << Reply{}
                                    << ZkTransaction{-1, true, 4, 1, 2024, 12, 31, 23, 59, 0};
        // Nine or eleven numbers, a non-numeric field, an answer without a sequence number or with
        // an unknown word, a bare number and a bare ATT are all Malformed. Each string also serves
        // as its row name.
        for (const char *bad : {"ATT 1 2", "ATT 1 0 0 2 2024 3 5 8 5 59 9",
                                "ATT x 0 0 2 2024 3 5 8 5 59", "OK", "7 YES", "x OK", "7",
                                "ATT"}) {
            QTest::newRow(bad) << QByteArray(bad) << int(TerminalLine::Malformed) << Reply{}
                               << none;
        }
    }

    // Only the part matching the kind is compared. It must re-encode to the original line plus a
    // newline, so decoder and encoder agree on the exact text.
    void terminalLines()
    {
        QFETCH(QByteArray, line);
        QFETCH(int, kind);
        QFETCH(Reply, reply);
        QFETCH(ZkTransaction, event);
        const TerminalLine decoded = decodeTerminalLine(line);
        QCOMPARE(int(decoded.kind), kind);
        if (kind == TerminalLine::Answer) {
            QCOMPARE(decoded.reply, reply);
            QCOMPARE(encodeReply(reply), line + '\n');
        }
        if (kind == TerminalLine::Event) {
            QCOMPARE(decoded.event, event);
            QCOMPARE(encodeEvent(event), line + '\n');
        }
    }

    // The pieces model reads split at arbitrary bytes. A trailing fragment with no newline, such
    // as "3", stays buffered and is not returned.
    void assembler_data()
    {
        QTest::addColumn<QList<QByteArray>>("pieces");
        QTest::addColumn<QList<QByteArray>>("lines");
        using L = QList<QByteArray>;
        QTest::newRow("one piece, two lines") << L{"1 OK\n2 OK\n"} << L{"1 OK", "2 OK"};
        QTest::newRow("split anywhere") << L{"1 O", "K\n2", " ERR x\n3"} << L{"1 OK", "2 ERR x"};
        QTest::newRow("crlf") << L{"1 OK\r\n"} << L{"1 OK"};
        QTest::newRow("blank lines carry nothing") << L{"\n\r\n1 OK\n\n"} << L{"1 OK"};
        // A line longer than kMaxLine is discarded whole, even across pieces, and reading resumes
        // after its newline. In the second row the "tail" is still part of that overlong line, so
        // only "2 OK" comes out. A line of exactly kMaxLine bytes is kept.
        const QByteArray noise(kMaxLine + 10, 'x');
        QTest::newRow("overlong line dropped") << L{noise + "\n1 OK\n"} << L{"1 OK"};
        QTest::newRow("overlong line across pieces")
            << L{noise.left(700), noise.mid(700), "tail\n2 OK\n"} << L{"2 OK"};
        QTest::newRow("longest line kept") << L{QByteArray(kMaxLine, 'y') + "\n"}
                                           << L{QByteArray(kMaxLine, 'y')};
    }

    // Each piece is fed in turn and the returned lines are concatenated. Nothing is flushed at the
    // end, so unterminated leftovers never appear.
    void assembler()
    {
        QFETCH(QList<QByteArray>, pieces);
        QFETCH(QList<QByteArray>, lines);
        LineAssembler assembler;
        QList<QByteArray> got;
        for (const QByteArray &piece : pieces)
            got += assembler.feed(piece);
        QCOMPARE(got, lines);
    }
};

QTEST_GUILESS_MAIN(TestZkProtocol)
#include "tst_zkprotocol.moc"
