/*
 * Tests three text helpers of metinler.h: each case calls a helper with fixed input and compares
 * the exact string. numberText is driven by a table of width, decimals, kind, zero-fill and value.
 */
#include "metinler.h"

#include <QTest>

// The text helpers that format dates, times and numbers for statements and device links.
class TestMetinler : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void dateText()
    {
        // Month and day are not zero-padded, so 5 March gives 2024-3-5.
        QCOMPARE(tarihmetni(QDate(2024, 3, 5)), QStringLiteral("2024-3-5"));
        QCOMPARE(tarihmetni(QDate(2024, 12, 31)), QStringLiteral("2024-12-31"));
    }

    // Seconds and milliseconds are dropped, never rounded: 23:59:30 stays 23:59:00.
    void timeText_data()
    {
        QTest::addColumn<QTime>("time");
        QTest::addColumn<QString>("text");
        QTest::newRow("seconds dropped") << QTime(8, 5, 59) << "08:05:00";
        QTest::newRow("last minute") << QTime(23, 59, 30) << "23:59:00";
        QTest::newRow("midnight") << QTime(0, 0) << "00:00:00";
        QTest::newRow("milliseconds") << QTime(12, 0, 59, 999) << "12:00:00";
    }

    void timeText()
    {
        QFETCH(QTime, time);
        QTEST(saatmetni(time), "text");
    }

    // Kind 1 right-aligns the whole part in width characters, zero-filled unless zero is false. A
    // longer number keeps its last width digits, so 100000 in width 5 becomes 00000. Kind 2 pads
    // with blanks behind, and kind 0 ignores width. Digits past decimals are cut, not rounded
    // (3.14159 gives 3.14), and -7.99 becomes -7.
    void numberText_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("zero");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("zk zero") << 5 << 0 << 1 << true << 0.0 << "00000";
        QTest::newRow("zk largest") << 5 << 0 << 1 << true << 99999.0 << "99999";
        QTest::newRow("zk one more") << 5 << 0 << 1 << true << 100000.0 << "00000";
        QTest::newRow("zk short") << 5 << 0 << 1 << true << 123.0 << "00123";
        QTest::newRow("zk long keeps last") << 5 << 0 << 1 << true << 1234567.0 << "34567";
        QTest::newRow("egs card") << 10 << 0 << 1 << true << 305419896.0 << "0305419896";
        QTest::newRow("blanks in front") << 5 << 0 << 1 << false << 42.0 << "   42";
        QTest::newRow("blanks behind") << 5 << 0 << 2 << true << 42.0 << "42   ";
        QTest::newRow("no width") << 3 << 0 << 0 << true << 123456.0 << "123456";
        QTest::newRow("fraction truncated") << 0 << 2 << 0 << true << 3.14159 << "3.14";
        QTest::newRow("fraction exact decimal") << 0 << 1 << 0 << true << 2.3 << "2.3";
        QTest::newRow("whole part truncated") << 0 << 0 << 0 << true << 7.99 << "7";
        QTest::newRow("negative") << 0 << 0 << 0 << true << -7.99 << "-7";
    }

    void numberText()
    {
        QFETCH(int, width);
        QFETCH(int, decimals);
        QFETCH(int, kind);
        QFETCH(bool, zero);
        QFETCH(double, value);
        QTEST(sayimetni(width, decimals, kind, zero, value), "text");
    }
};

QTEST_GUILESS_MAIN(TestMetinler)
#include "tst_metinler.moc"
