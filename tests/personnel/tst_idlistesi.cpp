/*
 * Tests the id list helpers: parcasayisi and parcaal split text at a separator, and inListesi
 * turns ids into a quoted SQL IN list.
 */
#include "idlistesi.h"

#include <QTest>

class TstIdListesi : public QObject
{
    Q_OBJECT

private slots:
    void parcalar_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("items");
        QTest::newRow("empty") << "" << QStringList{};
        // One trailing separator ends the list without an extra item; a second one leaves one
        // empty item, as two rows below show.
        QTest::newRow("trailing comma") << "1,3," << QStringList{"1", "3"};
        QTest::newRow("no comma") << "12" << QStringList{"12"};
        QTest::newRow("empty middle item") << "1,,3" << QStringList{"1", "", "3"};
        QTest::newRow("two trailing commas") << "1,3,," << QStringList{"1", "3", ""};
        // Parts keep their blanks and quotes; nothing is trimmed or unquoted.
        QTest::newRow("not trimmed") << " 1, 3" << QStringList{" 1", " 3"};
        QTest::newRow("quoted ids") << "\"1\",\"1234\"," << QStringList{"\"1\"", "\"1234\""};
    }
    void parcalar()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, items);
        QCOMPARE(parcasayisi(text, ","), items.size());
        for (int i = 0; i < items.size(); ++i)
            QCOMPARE(parcaal(text, ",", i), items.at(i));
        // An index past the last part, or below zero, gives a null string.
        QCOMPARE(parcaal(text, ",", int(items.size())), QString());
        QCOMPARE(parcaal(text, ",", -1), QString());
    }

    void inListesi_data()
    {
        QTest::addColumn<QList<qint64>>("ids");
        QTest::addColumn<QString>("text");
        // No ids still gives parentheses around one empty quoted item, so the IN list is never
        // empty.
        QTest::newRow("none") << QList<qint64>{} << "(\"\")";
        QTest::newRow("one") << QList<qint64>{17} << "(\"17\")";
        QTest::newRow("three") << QList<qint64>{3, 5, 9} << "(\"3\",\"5\",\"9\")";
    }
    void inListesi()
    {
        QFETCH(QList<qint64>, ids);
        QFETCH(QString, text);
        QCOMPARE(::inListesi(ids), text);
    }
};

QTEST_GUILESS_MAIN(TstIdListesi)
#include "tst_idlistesi.moc"
