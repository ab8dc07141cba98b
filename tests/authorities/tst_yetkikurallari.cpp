/*
 * Checks the authorities window's rules that need neither a window nor a database. These are how
 * GunDurumu opens and closes the weekday and plan controls as "Allow Access Everytime" changes,
 * and how KopyaMenusu names its per-device copy entries and reads a device back from a name. They
 * also cover the time-window check message, the detail filter and the plan-delete question. Each
 * data function feeds rows to a checker that calls the static or value API once per row.
 */
#include "gecisyetkileri.h"
#include "gundurumu.h"
#include "kopyamenusu.h"

#include <QTest>

// Needed so that GunDurumu can be a QTest data column and be read back by QFETCH.
Q_DECLARE_METATYPE(GunDurumu)

// The rules of the authorities window that need neither a window nor a database.
class TestYetkiKurallari : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void weekdayAndPlanControls_data()
    {
        QTest::addColumn<bool>("yetki");
        // Values of "Allow Access Everytime" in the order they were shown.
        QTest::addColumn<QList<bool>>("degerler");
        QTest::addColumn<GunDurumu>("beklenen");
        const auto durum = [](bool gunler, bool gezginler, bool kutu, bool duzenleme) {
            return GunDurumu{gunler, gezginler, kutu, duzenleme};
        };
        // With the plan right, checking the box closes the days and the plan browsing but leaves
        // plan editing open.
        QTest::newRow("right, checked") << true << QList<bool>{true}
                                        << durum(false, false, false, true);
        QTest::newRow("right, unchecked again") << true << QList<bool>{true, false}
                                                << durum(true, true, true, true);
        // Without the right, the days and the plan box stay open, while browsing and editing stay
        // closed.
        QTest::newRow("no right, shown unchecked") << false << QList<bool>{false}
                                                   << durum(true, false, true, false);
        QTest::newRow("no right, checked") << false << QList<bool>{false, true}
                                           << durum(false, false, false, false);
        // Without the right the plan controls keep what they had: closed.
        QTest::newRow("no right, unchecked again") << false << QList<bool>{false, true, false}
                                                   << durum(true, false, false, false);
    }

    void weekdayAndPlanControls()
    {
        QFETCH(bool, yetki);
        QFETCH(QList<bool>, degerler);
        QFETCH(GunDurumu, beklenen);
        // The state starts from the right alone, and each shown value is applied in turn, so a row
        // tests a whole sequence. "Unchecked again" applies true and then false.
        GunDurumu durum = GunDurumu::planYetkisiyle(yetki);
        for (bool herzaman : degerler)
            durum = durum.herzamanIle(herzaman, yetki);
        QCOMPARE(durum.gunler, beklenen.gunler);
        QCOMPARE(durum.planGezginleri, beklenen.planGezginleri);
        QCOMPARE(durum.planKutusu, beklenen.planKutusu);
        QCOMPARE(durum.planDuzenleme, beklenen.planDuzenleme);
    }

    void copyEntriesAreListedOncePerDevice()
    {
        KopyaMenusu menu;
        // The entry name is "Cihaz" and the device number, and the text is "Copy from" and the
        // device name.
        auto yeniler = menu.ekle({{3, QStringLiteral("Lobby")}, {7, QStringLiteral("Vault")}});
        QCOMPARE(yeniler.size(), 2);
        QCOMPARE(yeniler[0].ad, QStringLiteral("Cihaz3"));
        QCOMPARE(yeniler[0].metin, QStringLiteral("Copy from Lobby"));
        // Only devices new to the menu come back: 7 and 3 are already listed, so only 12345 is
        // returned.
        yeniler = menu.ekle({{7, QStringLiteral("Vault")}, {12345, QStringLiteral("Dock")},
                             {3, QStringLiteral("Lobby")}});
        QCOMPARE(yeniler.size(), 1);
        QCOMPARE(yeniler[0].ad, QStringLiteral("Cihaz12345"));
        QStringList adlar;
        for (const KopyaMenusu::Giris &g : menu.girisler())
            adlar << g.ad;
        // Entries keep the order in which they were first added, not the order of the latest call.
        QCOMPARE(adlar, (QStringList{"Cihaz3", "Cihaz7", "Cihaz12345"}));
    }

    void copySourceFromEntryName_data()
    {
        QTest::addColumn<QString>("ad");
        QTest::addColumn<int>("kaynak"); // -1: no source
        QTest::newRow("one digit") << "Cihaz7" << 7;
        QTest::newRow("four digits") << "Cihaz1234" << 1234;
        QTest::newRow("five digits") << "Cihaz12345" << 12345;
        // Nine digits still read as one number.
        QTest::newRow("nine digits") << "Cihaz123456789" << 123456789;
        // A name without digits, with a non-digit after "Cihaz", or with another prefix gives no
        // source and reads as -1.
        QTest::newRow("no digits") << "Cihaz" << -1;
        QTest::newRow("not a number") << "Cihazx1" << -1;
        QTest::newRow("other name") << "Kapi7" << -1;
    }

    void copySourceFromEntryName()
    {
        QFETCH(QString, ad);
        QFETCH(int, kaynak);
        const std::optional<int> bulunan = KopyaMenusu::kaynak(ad);
        QCOMPARE(bulunan.value_or(-1), kaynak);
        // For every accepted name, building the name back from the device gives the same string.
        if (bulunan)
            QCOMPARE(KopyaMenusu::ad(*bulunan), ad);
    }

    void timeWindowChecks_data()
    {
        QTest::addColumn<QVariant>("basla");
        QTest::addColumn<QVariant>("bitis");
        QTest::addColumn<QVariant>("adet");
        QTest::addColumn<QString>("hata"); // start of the message; empty: stored
        // An empty QVariant stands for a field left blank.
        const QVariant bos;
        QTest::newRow("morning") << QVariant("08:00:00") << QVariant("12:00:00") << QVariant(0)
                                 << "";
        // An equal begin and end are accepted.
        QTest::newRow("one minute") << QVariant("08:00:00") << QVariant("08:00:00")
                                    << QVariant(3) << "";
        // The times may come as QTime as well as text.
        QTest::newRow("times as QTime") << QVariant(QTime(8, 0)) << QVariant(QTime(9, 30))
                                        << QVariant(1) << "";
        // A blank piece count passes, but a negative one does not.
        QTest::newRow("no pieces given") << QVariant("08:00:00") << QVariant("09:00:00") << bos
                                         << "";
        // The message shows the end and then the begin, as hours and minutes.
        QTest::newRow("end before begin") << QVariant("12:00:00") << QVariant("08:00:00")
                                          << QVariant(0)
                                          << "The end of a time window (08:00) cannot be "
                                             "before its begin (12:00).";
        // A gap of a single minute the wrong way round is already refused.
        QTest::newRow("a minute too early") << QVariant("08:01:00") << QVariant("08:00:00")
                                            << QVariant(0) << "The end of a time window";
        QTest::newRow("negative pieces") << QVariant("08:00:00") << QVariant("09:00:00")
                                         << QVariant(-1) << "Piece(s) cannot be negative.";
        QTest::newRow("no begin") << bos << QVariant("09:00:00") << QVariant(0)
                                  << "Enter the begin and the end";
        QTest::newRow("no end") << QVariant("08:00:00") << bos << QVariant(0)
                                << "Enter the begin and the end";
    }

    void timeWindowChecks()
    {
        QFETCH(QVariant, basla);
        QFETCH(QVariant, bitis);
        QFETCH(QVariant, adet);
        QFETCH(QString, hata);
        const QString sonuc = GecisYetkileri::zamanPenceresiHatasi(basla, bitis, adet);
        if (hata.isEmpty())
            QCOMPARE(sonuc, QString());
        else
            QVERIFY2(sonuc.startsWith(hata), qPrintable(sonuc));
    }

    void detailFilterTakesOnlyNumbers_data()
    {
        QTest::addColumn<QVariant>("id");
        QTest::addColumn<QString>("filtre");
        QTest::newRow("stored row") << QVariant(5) << "grup_id=5";
        // Without a number the filter is "0=1", which matches no row. Text such as "5 or 1=1"
        // never reaches the filter.
        QTest::newRow("new row") << QVariant() << "0=1";
        QTest::newRow("text") << QVariant("5 or 1=1") << "0=1";
    }

    void detailFilterTakesOnlyNumbers()
    {
        QFETCH(QVariant, id);
        QFETCH(QString, filtre);
        QCOMPARE(GecisYetkileri::detayFiltresi(QStringLiteral("grup_id"), id), filtre);
    }

    void planQuestionSaysHowMany()
    {
        // The noun follows the count: "authority" for 1, "authorities" for 3.
        QVERIFY(GecisYetkileri::planSilmeSorusu(1).contains(
            QLatin1String("of 1 door authority.")));
        QVERIFY(GecisYetkileri::planSilmeSorusu(3).contains(
            QLatin1String("of 3 door authorities.")));
        QVERIFY(GecisYetkileri::planSilmeSorusu(3).endsWith(QLatin1String("Delete record?")));
    }
};

QTEST_GUILESS_MAIN(TestYetkiKurallari)
#include "tst_yetkikurallari.moc"
