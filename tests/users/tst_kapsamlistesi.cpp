/*
 * Checks the scope list helpers: listeParcalari splits a stored list into its set of quoted ids,
 * listeMetni joins checked short texts back into that form, and kapsamOgeleri reads the items a
 * scope type offers from its code table. The last test fills the tables through a TestDatabase and
 * reads them back over a separate named Database connection opened with its settings.
 */
#include "database.h"
#include "kapsamlistesi.h"
#include "testdatabase.h"

#include <QTest>

// The scope list texts of a user and the items the code tables offer.
class TestKapsamListesi : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void parcalar_data()
    {
        QTest::addColumn<QString>("liste");
        QTest::addColumn<QStringList>("parcalar");
        // Both "All" and an empty text mean no limit, so neither yields a piece.
        QTest::newRow("All names nothing") << "All" << QStringList();
        QTest::newRow("empty names nothing") << "" << QStringList();
        QTest::newRow("ids of any length") << "\"1\",\"3\",\"12\",\"1234\""
                                           << QStringList{"\"1\"", "\"3\"", "\"12\"", "\"1234\""};
        QTest::newRow("a trailing comma adds no piece") << "\"7\"," << QStringList{"\"7\""};
    }

    void parcalar()
    {
        QFETCH(QString, liste);
        QFETCH(QStringList, parcalar);
        // Compared as sets, so neither the order of the pieces nor duplicates are checked.
        QCOMPARE(listeParcalari(liste), QSet<QString>(parcalar.cbegin(), parcalar.cend()));
    }

    void metin_data()
    {
        QTest::addColumn<QStringList>("isaretli");
        QTest::addColumn<QString>("metin");
        // No checked item is written as "All", the reverse of the first row of parcalar_data.
        QTest::newRow("nothing checked") << QStringList() << "All";
        QTest::newRow("joined without blanks")
            << QStringList{kisaMetin(1), kisaMetin(12), kisaMetin(1234)}
            << "\"1\",\"12\",\"1234\"";
    }

    void metin()
    {
        QFETCH(QStringList, isaretli);
        QFETCH(QString, metin);
        QCOMPARE(listeMetni(isaretli), metin);
    }

    void longListRoundTrips()
    {
        QStringList kisalar;
        for (int id = 1000; id < 1200; ++id)
            kisalar << kisaMetin(id);
        const QString metin = listeMetni(kisalar);
        // 200 ids of six characters each plus 199 commas give 1399 characters, well past a
        // 255-character column.
        QVERIFY(metin.size() > 255);
        QCOMPARE(listeParcalari(metin), QSet<QString>(kisalar.cbegin(), kisalar.cend()));
    }

    void itemsInTableOrder()
    {
        auto db = TestDatabase::create();
        QVERIFY(db);
        QVERIFY(db->exec(QStringLiteral("insert into kodlar_sirket (id, aciklama) values "
                                        "(12, 'Üç'), (1, 'Bir'), (1234, 'Çok')")));
        QVERIFY(db->exec(QStringLiteral("insert into gruplar (id, grup_adi) values (5, 'Kapı')")));
        Database baglanti(QStringLiteral("kapsam"));
        QVERIFY(baglanti.open(db->ayarlar()));

        QList<KapsamOgesi> ogeler;
        // Rows were inserted as 12, 1, 1234, yet the expected order is by id: Bir, then Üç, then
        // Çok.
        QVERIFY(kapsamOgeleri(baglanti, kapsamTurleri()[0], &ogeler));
        QCOMPARE(ogeler.size(), 3);
        QCOMPARE(ogeler[0].metin, QStringLiteral("Bir"));
        QCOMPARE(ogeler[2].metin, QStringLiteral("Çok"));
        QCOMPARE(ogeler[2].kisaMetin, QStringLiteral("\"1234\""));
        // The same list is reused; a size of 1 shows the three earlier items were replaced, not
        // appended to.
        QVERIFY(kapsamOgeleri(baglanti, kapsamTurleri()[3], &ogeler));
        QCOMPARE(ogeler.size(), 1);
        QCOMPARE(ogeler[0].metin, QStringLiteral("Kapı"));

        QVERIFY(db->exec(QStringLiteral("drop table kodlar_bolum")));
        QString hata;
        // With the code table gone, the call returns false and fills the optional error text.
        QVERIFY(!kapsamOgeleri(baglanti, kapsamTurleri()[2], &ogeler, &hata));
        QVERIFY(!hata.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestKapsamListesi)
#include "tst_kapsamlistesi.moc"
