/*
 * Tests the device-number rules of CihazKayitlari without opening any window. These are the
 * smallest free number, the highest number each model accepts, clashes with other stored devices,
 * and a full bus. Apart from the static enKucukBosNumara, every check reads the device table, so
 * each test builds its own KayitOrtami and seeds it through sql().
 */
#include "cihazkayitlari.h"
#include "kayitortami.h"

// Device numbers without windows: the smallest free number, and the numbers each model
// can reach.
class TestCihazKayitlari : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void smallestFreeNumber_data()
    {
        QTest::addColumn<QList<int>>("numaralar");
        QTest::addColumn<int>("bos");
        QTest::newRow("none") << QList<int>{} << 1;
        QTest::newRow("gap in the middle") << QList<int>{1, 2, 4} << 3;
        QTest::newRow("one missing first") << QList<int>{2, 3} << 1;
        QTest::newRow("no gap") << QList<int>{1, 2, 3} << 4;
        // A repeated number counts once, so {1,1,2} gives 3. Zero is never proposed: the search
        // starts at 1.
        QTest::newRow("number twice") << QList<int>{1, 1, 2} << 3;
        QTest::newRow("zero is not proposed") << QList<int>{0, 1} << 2;
    }

    void smallestFreeNumber()
    {
        QFETCH(QList<int>, numaralar);
        QFETCH(int, bos);
        QCOMPARE(CihazKayitlari::enKucukBosNumara(numaralar), bos);
    }

    void numberTheModelCannotReachIsRefused_data()
    {
        QTest::addColumn<int>("model");
        QTest::addColumn<QString>("metin");
        QTest::addColumn<QString>("mesaj");
        const QString disinda = QStringLiteral("Device number %1 is out of range: this device "
                                               "model reaches device numbers 0 to %2.");
        // Builds one row per model limit. The expected message is empty when numara ≤ enBuyuk and
        // the out-of-range text otherwise; for example, model 1 with 256 > 255 expects "…256 is
        // out of range… 0 to 255.". Limits used: model 0 → 9999, 1 → 255, 2 → 999.
        const auto satir = [&disinda](const char *ad, int model, int numara, int enBuyuk) {
            QTest::newRow(ad) << model << QString::number(numara)
                              << (numara > enBuyuk ? disinda.arg(numara).arg(enBuyuk) : QString());
        };
        satir("EGS one byte", 1, 255, 255);
        satir("EGS past one byte", 1, 256, 255);
        satir("MW three digits", 2, 999, 999);
        satir("MW four digits", 2, 1000, 999);
        satir("ZK four digits", 0, 9999, 9999);
        satir("ZK five digits", 0, 10000, 9999);
        // Empty text is treated as cancelling, with no message.
        QTest::newRow("empty cancels") << 2 << QString() << QString();
        // Eleven digits do not fit an int, so the message quotes the text instead of a number.
        QTest::newRow("too long for a number")
            << 2 << QStringLiteral("99999999999")
            << QStringLiteral("\"99999999999\" is not a device number: this device model "
                              "reaches device numbers 0 to 999.");
    }

    void numberTheModelCannotReachIsRefused()
    {
        QFETCH(int, model);
        QFETCH(QString, metin);
        QFETCH(QString, mesaj);
        KayitOrtami ortam;
        QVERIFY(ortam.kur());
        CihazKayitlari kayitlar(*ortam.datalar, model);
        // -1 as the row means no stored device is being edited.
        QCOMPARE(kayitlar.numaraMetniHatasi(metin, -1), mesaj);
    }

    void numberOfAnotherDeviceIsRefused()
    {
        KayitOrtami ortam;
        QVERIFY(ortam.kur());
        QVERIFY(ortam.sql(QStringLiteral(
            "insert into cihazlar (cihazno, cihazadi) values (3, 'Gate'), (4, 'Door')")));
        CihazKayitlari kayitlar(*ortam.datalar, 2);
        // The second argument is the row being edited. Number 3 belongs to "Gate" on another row
        // and is refused, it is accepted on Gate's own row, and free number 5 is accepted.
        QCOMPARE(kayitlar.numaraHatasi(3, ortam.satir(QStringLiteral("cihazno"), 4)),
                 QStringLiteral("Device number 3 is already used by the device \"Gate\". "
                                "Please choose another number."));
        QCOMPARE(kayitlar.numaraHatasi(3, ortam.satir(QStringLiteral("cihazno"), 3)), QString());
        QCOMPARE(kayitlar.numaraHatasi(5, -1), QString());
    }

    void noFreeNumberLeftOnTheBus()
    {
        KayitOrtami ortam;
        QVERIFY(ortam.kur());
        QStringList satirlar;
        // Fills every number from 1 to 255, the top number model 1 reaches.
        for (int no = 1; no <= 255; ++no)
            satirlar << QStringLiteral("(%1)").arg(no);
        QVERIFY(ortam.sql(QStringLiteral("insert into cihazlar (cihazno) values ")
                          + satirlar.join(u',')));
        CihazKayitlari kayitlar(*ortam.datalar, 1);
        QCOMPARE(kayitlar.numaraliSatirEkle(), -1);
        QCOMPARE(kayitlar.hata(), QStringLiteral("No device number is free: this device model "
                                                 "reaches device numbers up to 255."));
        // A refused add leaves no half-made row pending in the device table.
        QVERIFY(!ortam.datalar->cihaztable->isDirty());
    }
};

QTEST_GUILESS_MAIN(TestCihazKayitlari)
#include "tst_cihazkayitlari.moc"
