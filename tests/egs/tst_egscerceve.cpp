/*
 * Checks the EGS frame codec byte by byte: the hex helpers, the builders of the station's frames,
 * the classifier that depends on reading mode, the card number and its ten-character text, and the
 * Toplayici assembler. Toplayici takes chunks of bytes stamped with milliseconds and returns whole
 * 8-byte frames, keeping a pending part in between. Noise in front of a frame is dropped either
 * after a quiet gap or because the frame is found by its shape. Two randomized tests print their
 * seed, so a failing run can be repeated.
 */
#include "egscerceve.h"

#include <QRandomGenerator>
#include <QTest>

using namespace egs;

namespace {

QByteArray hex(const char *text)
{
    return QByteArray::fromHex(text);
}

// Frames compare as hex text, so a mismatch prints both frames byte by byte.
QString h(const QByteArray &bytes)
{
    // Frames are compared as hex text, so a failing comparison shows both frames in readable form.
    return hexMetni(bytes);
}

} // namespace

// The frame codec of the EGS bus against the frames the controllers and the station
// exchange, byte by byte.
class TestEgsCerceve : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void inttohexWritesTwoUpperCaseDigits_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("0") << 0 << QStringLiteral("00");
        QTest::newRow("5") << 5 << QStringLiteral("05");
        QTest::newRow("26") << 26 << QStringLiteral("1A");
        QTest::newRow("255") << 255 << QStringLiteral("FF");
        // Values outside 0..255 give an empty string.
        QTest::newRow("256 is no byte") << 256 << QString();
        QTest::newRow("-1 is no byte") << -1 << QString();
    }
    void inttohexWritesTwoUpperCaseDigits()
    {
        QFETCH(int, value);
        QFETCH(QString, text);
        QCOMPARE(inttohex(value), text);
    }

    void hextotextReadsEightPairs_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("bytes");
        // Exactly eight upper-case pairs separated by spaces are accepted, with blanks allowed
        // around them; anything else gives an empty array.
        QTest::newRow("frame") << QStringLiteral("01 07 FF 01 FF FF FF 09")
                               << hex("0107FF01FFFFFF09");
        QTest::newRow("blanks around") << QStringLiteral("  05 19 84 01 19 19 19 09 ")
                                       << hex("0519840119191909");
        QTest::newRow("too short") << QStringLiteral("01 07 FF 01 FF FF FF") << QByteArray();
        QTest::newRow("lower case") << QStringLiteral("01 07 ff 01 FF FF FF 09") << QByteArray();
        QTest::newRow("not hex") << QStringLiteral("01 07 FG 01 FF FF FF 09") << QByteArray();
        QTest::newRow("empty") << QString() << QByteArray();
    }
    void hextotextReadsEightPairs()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, bytes);
        QCOMPARE(h(hextotext(text)), h(bytes));
    }

    void framesSent_data()
    {
        QTest::addColumn<QByteArray>("frame");
        QTest::addColumn<QByteArray>("expected");
        // adresAtama(old, new) puts the old address in byte 0 and the new one in byte 3: (255,
        // 230) gives FF 19 84 E6. cihazSayisi puts the count in byte 2, and cevap puts the address
        // in byte 0 and the decision in byte 1.
        QTest::newRow("first broadcast") << ilkYayin() << hex("0132AA01FFFFFF09");
        QTest::newRow("discovery request") << kesifIstegi() << hex("0107FF01FFFFFF09");
        QTest::newRow("assign 05 -> 01") << adresAtama(5, 1) << hex("0519840119191909");
        QTest::newRow("assign 01 -> 01") << adresAtama(1, 1) << hex("0119840119191909");
        QTest::newRow("assign FF -> E6") << adresAtama(255, 230) << hex("FF1984E619191909");
        QTest::newRow("device count 1") << cihazSayisi(1) << hex("0100010101FFFF09");
        QTest::newRow("device count 0") << cihazSayisi(0) << hex("0100000101FFFF09");
        QTest::newRow("allow device at 03") << cevap(3, 1) << hex("0301020101FFFF09");
        QTest::newRow("refuse device at 03") << cevap(3, 2) << hex("0302020101FFFF09");
        // Adjacent literals join into one hex string, so the reply is 09 07 02 01 01 00 AB AB.
        QTest::newRow("discovery reply") << kesifCevabi(9) << hex("0907020101" "00ABAB");
        QTest::newRow("end of discovery") << kesifSonu() << hex("0000000000000000");
        // 1234567 is 0x0012D687, written big-endian in bytes 2 to 5 after address 07.
        QTest::newRow("card read") << kartOkuma(7, 1234567) << hex("07000012D687ABAB");
    }
    void framesSent()
    {
        QFETCH(QByteArray, frame);
        QFETCH(QByteArray, expected);
        QCOMPARE(h(frame), h(expected));
    }

    void frameKinds_data()
    {
        QTest::addColumn<QByteArray>("frame");
        QTest::addColumn<bool>("okumaModu");
        QTest::addColumn<Tur>("tur");
        // Outside reading mode, a frame with 07 02 01 01 in bytes 1 to 4 is a discovery reply
        // whatever byte 5 holds; 02 in byte 3 makes it undefined.
        QTest::newRow("discovery reply") << hex("0507020101FFABAB") << false << Tur::KesifCevabi;
        QTest::newRow("discovery reply, any byte 5") << hex("09070201013AABAB") << false
                                                     << Tur::KesifCevabi;
        QTest::newRow("end of discovery") << QByteArray(8, '\0') << false << Tur::KesifSonu;
        // The same bytes classify as a card read in reading mode but as undefined while
        // discovering.
        QTest::newRow("card while discovering")
            << hex("05000012D687ABAB") << false << Tur::Tanimsiz;
        QTest::newRow("reply with wrong byte 3")
            << hex("0507020201FFABAB") << false << Tur::Tanimsiz;
        QTest::newRow("card read") << hex("05000012D687ABAB") << true << Tur::KartOkuma;
        QTest::newRow("card, any byte 1") << hex("05FF0012D687ABAB") << true << Tur::KartOkuma;
        // Eight zeros end discovery only outside reading mode.
        QTest::newRow("zeros while reading") << QByteArray(8, '\0') << true << Tur::Tanimsiz;
        // A card read needs both trailing AB bytes and exactly eight bytes.
        QTest::newRow("one AB only") << hex("05000012D687AB00") << true << Tur::Tanimsiz;
        QTest::newRow("short frame") << hex("05000012D687AB") << true << Tur::Tanimsiz;
    }
    void frameKinds()
    {
        QFETCH(QByteArray, frame);
        QFETCH(bool, okumaModu);
        QFETCH(Tur, tur);
        QCOMPARE(cerceveTuru(frame, okumaModu), tur);
    }

    void cardNumberText_data()
    {
        QTest::addColumn<QByteArray>("cardBytes");
        QTest::addColumn<qint32>("number");
        QTest::addColumn<QString>("text");
        // kartNumarasi reads bytes 2 to 5 as a signed big-endian 32-bit value; kartMetni pads it
        // to ten characters, so -1 becomes 00000000-1.
        QTest::newRow("00 12 D6 87") << hex("0012D687") << 1234567 << QStringLiteral("0001234567");
        QTest::newRow("zero") << hex("00000000") << 0 << QStringLiteral("0000000000");
        QTest::newRow("largest positive") << hex("7FFFFFFF") << 2147483647
                                          << QStringLiteral("2147483647");
        QTest::newRow("top bit: -1") << hex("FFFFFFFF") << -1 << QStringLiteral("00000000-1");
        QTest::newRow("top bit: ten characters") << hex("C4653601") << -999999999
                                                 << QStringLiteral("-999999999");
        // Eleven characters signed: the last ten would be another card's text.
        QTest::newRow("top bit: -1000000000") << hex("C4653600") << -1000000000
                                              << QStringLiteral("3294967296");
        // From -1000000000 down, the text is the unsigned value: 4294967296 - 2147483647 =
        // 2147483649.
        QTest::newRow("top bit: -2147483647") << hex("80000001") << -2147483647
                                              << QStringLiteral("2147483649");
        QTest::newRow("top bit: smallest") << hex("80000000") << qint32(-2147483647 - 1)
                                           << QStringLiteral("2147483648");
    }
    void cardNumberText()
    {
        QFETCH(QByteArray, cardBytes);
        QFETCH(qint32, number);
        QFETCH(QString, text);
        // Wraps the four card bytes in a card frame from address 05.
        const QByteArray frame = hex("0500") + cardBytes + hex("ABAB");
        QCOMPARE(kartNumarasi(frame), number);
        QCOMPARE(kartMetni(number), text);
    }

    void cardTextsNeverCollide()
    {
        // Around every place where the text changes form, distinct cards keep distinct texts.
        QHash<QString, qint64> owner;
        // The text changes form at these points. For example, -1147483648 would be eleven
        // characters with its sign, and its last ten would read 1147483648, so that positive card
        // is checked too.
        const qint64 edges[] = {0, -1, -999999999, -1000000000, 1000000000, 2147483647,
                                -2147483648LL, 1147483648, -1147483648};
        for (qint64 edge : edges) {
            for (qint64 v = edge - 50; v <= edge + 50; ++v) {
                // Windows near the ends of the 32-bit range are cut to values a qint32 can hold.
                if (v < -2147483648LL || v > 2147483647LL)
                    continue;
                const QString text = kartMetni(qint32(v));
                QCOMPARE(text.size(), 10);
                // value(text, v) returns v for an unseen text, so the check fails only when a
                // different value already produced the same text; overlapping windows that revisit
                // a value still pass.
                QCOMPARE(owner.value(text, v), v);
                owner.insert(text, v);
            }
        }
    }

    void assemblerReassembles_data()
    {
        // Each chunk arrives at the given millisecond; the frames are what come out.
        QTest::addColumn<QList<QByteArray>>("chunks");
        // One timestamp per chunk, in milliseconds.
        QTest::addColumn<QList<qint64>>("times");
        QTest::addColumn<QList<QByteArray>>("frames");
        const QByteArray a = hex("05000012D687ABAB");
        const QByteArray b = hex("0907020101FFABAB");
        QTest::newRow("one frame") << QList<QByteArray>{a} << QList<qint64>{0}
                                   << QList<QByteArray>{a};
        QTest::newRow("split in two") << QList<QByteArray>{a.left(3), a.mid(3)}
                                      << QList<qint64>{0, 5} << QList<QByteArray>{a};
        QTest::newRow("byte by byte")
            << QList<QByteArray>{a.mid(0, 1), a.mid(1, 1), a.mid(2, 1), a.mid(3, 1), a.mid(4, 1),
                                 a.mid(5, 1), a.mid(6, 1), a.mid(7, 1)}
            << QList<qint64>{0, 1, 2, 3, 4, 5, 6, 7} << QList<QByteArray>{a};
        QTest::newRow("two in one read") << QList<QByteArray>{a + b} << QList<qint64>{0}
                                         << QList<QByteArray>{a, b};
        QTest::newRow("one and a half, then the rest")
            << QList<QByteArray>{a + b.left(4), b.mid(4)} << QList<qint64>{0, 10}
            << QList<QByteArray>{a, b};
        // After a 1000 ms gap, the pending noise is discarded before the frame arrives.
        QTest::newRow("noise, quiet gap, frame")
            << QList<QByteArray>{hex("FF13"), a} << QList<qint64>{0, 1000} << QList<QByteArray>{a};
        // Noise, then a frame after a gap shorter than, near and beyond the quiet gap: the
        // frame is found by its shape when the gap has not already dropped the noise.
        for (qint64 gap : {0, 5, 20, 50}) {
            // These four gaps are the same ones the random noise test cycles through.
            QTest::addRow("noise, %lld ms, frame", gap)
                << QList<QByteArray>{hex("FF1377C20E"), a} << QList<qint64>{0, gap}
                << QList<QByteArray>{a};
        }
        QTest::newRow("noise, gap, frame split")
            << QList<QByteArray>{hex("FF1377"), a.left(5), a.mid(5)} << QList<qint64>{0, 500, 510}
            << QList<QByteArray>{a};
        QTest::newRow("split over three reads")
            << QList<QByteArray>{a.left(2), a.mid(2, 3), a.mid(5)} << QList<qint64>{0, 4, 20}
            << QList<QByteArray>{a};
        // AB AB inside noise is not taken as the end of a frame.
        QTest::newRow("noise containing AB AB, frame")
            << QList<QByteArray>{hex("3CABAB5A"), a} << QList<qint64>{0, 5} << QList<QByteArray>{a};
        QTest::newRow("noise ending in AB, frame")
            << QList<QByteArray>{hex("3C11AB"), a} << QList<qint64>{0, 0} << QList<QByteArray>{a};
        QTest::newRow("frame glued to the end of noise")
            << QList<QByteArray>{hex("FF13770E") + a} << QList<qint64>{0} << QList<QByteArray>{a};
        QTest::newRow("long noise glued to two frames")
            << QList<QByteArray>{hex("0102030405060708090A0B0C0D") + a + b} << QList<qint64>{0}
            << QList<QByteArray>{a, b};
        QTest::newRow("frame, noise, frame in one read")
            << QList<QByteArray>{a + hex("77") + b} << QList<qint64>{0} << QList<QByteArray>{a, b};
        QTest::newRow("end of discovery after noise")
            << QList<QByteArray>{hex("FF13"), kesifSonu()} << QList<qint64>{0, 5}
            << QList<QByteArray>{kesifSonu()};
        // The first six bytes of a frame, followed by a whole frame 50 ms later, must give only
        // the whole frame.
        QTest::newRow("cut frame, gap, whole frame")
            << QList<QByteArray>{a.left(6), a} << QList<qint64>{0, 50} << QList<QByteArray>{a};
        // A gap of exactly kSessizlikMs still joins the two halves.
        QTest::newRow("gap exactly at the limit keeps the part")
            << QList<QByteArray>{a.left(4), a.mid(4)} << QList<qint64>{0, Toplayici::kSessizlikMs}
            << QList<QByteArray>{a};
        // An empty chunk yields no frame and does not separate the halves.
        QTest::newRow("empty read changes nothing")
            << QList<QByteArray>{a.left(4), QByteArray(), a.mid(4)} << QList<qint64>{0, 10, 20}
            << QList<QByteArray>{a};
    }
    void assemblerReassembles()
    {
        QFETCH(QList<QByteArray>, chunks);
        QFETCH(QList<qint64>, times);
        QFETCH(QList<QByteArray>, frames);
        Toplayici t;
        QStringList got;
        // Each chunk is fed with its own timestamp, and the frames from all chunks are collected
        // in order.
        for (qsizetype i = 0; i < chunks.size(); ++i) {
            for (const QByteArray &f : t.ekle(chunks[i], times[i]))
                got << h(f);
        }
        QStringList expected;
        for (const QByteArray &f : frames)
            expected << h(f);
        QCOMPARE(got, expected);
        // In every case no bytes are left pending at the end.
        QCOMPARE(t.bekleyen(), 0);
    }

    void frameAfterRandomNoiseIsFound()
    {
        // No window of this frame's bytes, alone or after any noise, has the shape of a
        // frame, so whatever noise comes first the frame is the last one found.
        const QByteArray a = hex("05000012D687ABAB");
        // The seed is printed, so a failing run can be repeated with the same noise.
        const quint32 seed = QRandomGenerator::global()->generate();
        qInfo("seed %u", seed);
        QRandomGenerator rnd(seed);
        const qint64 gaps[] = {0, 5, 20, 50};
        qint64 now = 0;
        for (int i = 0; i < 4000; ++i) {
            Toplayici t;
            // bounded(24) gives 0 to 23, so the noise is 1 to 24 bytes.
            QByteArray noise(int(1 + rnd.bounded(24)), Qt::Uninitialized);
            for (char &c : noise)
                c = char(rnd.bounded(256));
            t.ekle(noise, now);
            // The gap before the frame cycles through 0, 5, 20 and 50 ms; each iteration uses a
            // fresh assembler.
            now += gaps[i % 4];
            const QList<QByteArray> frames = t.ekle(a, now);
            // Noise may yield frames of its own, but the last frame must be a; the noise is
            // printed on failure.
            QVERIFY2(!frames.isEmpty() && frames.last() == a, qPrintable(h(noise)));
            QCOMPARE(t.bekleyen(), 0);
        }
    }

    void assemblerSurvivesRandomBytes()
    {
        // Whatever arrives, only whole frames come out and the pending part stays short;
        // after a quiet gap a clean frame is recognised again.
        const quint32 seed = QRandomGenerator::global()->generate();
        qInfo("seed %u", seed);
        QRandomGenerator rnd(seed);
        Toplayici t;
        qint64 now = 0;
        for (int i = 0; i < 200000; ++i) {
            // Chunks are 0 to 19 bytes, at gaps of 0 to 299 ms.
            QByteArray chunk(int(rnd.bounded(20)), Qt::Uninitialized);
            for (char &c : chunk)
                c = char(rnd.bounded(256));
            now += rnd.bounded(300);
            for (const QByteArray &f : t.ekle(chunk, now))
                QCOMPARE(f.size(), kCerceveBoyu);
            // The pending part never holds a whole frame's worth of bytes.
            QVERIFY(t.bekleyen() < kCerceveBoyu);
        }
        const QByteArray a = hex("05000012D687ABAB");
        // After ten quiet gaps, whatever is left from the random input is gone, and a comes out
        // alone.
        const QList<QByteArray> after = t.ekle(a, now + 10 * Toplayici::kSessizlikMs);
        QCOMPARE(after.size(), 1);
        QCOMPARE(h(after.first()), h(a));
    }
};

// Runs the tests without a GUI application object.
QTEST_GUILESS_MAIN(TestEgsCerceve)
#include "tst_egscerceve.moc"
