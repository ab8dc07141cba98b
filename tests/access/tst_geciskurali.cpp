/*
 * Tests the decision rule gecisKarari on hand-built GecisBilgileri, with no database. The checks
 * cover the result (1 allowed, 2 refused), the message code, and which plan type and id the
 * passage records. They also cover how a personnel or visitor passage is filled from the read and
 * the facts, and how sonGecis and tekrarOkuma detect the same credential read again at the same
 * device within a gap. The fixtures build one baseline person or visitor, and ile changes single
 * facts of a copy for each data row.
 */
#include "geciskurali.h"

#include <QTest>

// Needed so these types can be QTest data columns and QFETCH values.
Q_DECLARE_METATYPE(GecisBilgileri)
Q_DECLARE_METATYPE(GecisKarari::Tur)

namespace {

// A Wednesday at 09:00.
const QDateTime kSimdi(QDate(2024, 3, 6), QTime(9, 0, 12));

// Person 7 of group 1 at an entry device of door group 2 (no anti-passback); the group
// may use every method there, by a day-plan window 5 without quota.
GecisBilgileri personel()
{
    // Baseline: door group 2 with no anti-passback, every method allowed, and window 5 as Plan{id
    // 5, quota 0 meaning none, used 0}. The invalid leaving date means none.
    GecisBilgileri b;
    b.girisCikis = 1;
    b.kapi = 2;
    b.personel = GecisBilgileri::Personel{7,   QStringLiteral("00007"), QStringLiteral("Ali"),
                                          QStringLiteral("Veli"), QDate(2020, 1, 1), QDate(),
                                          1};
    b.yontemYetkisi = 1;
    b.pencere = GecisBilgileri::Plan{5, 0, 0};
    return b;
}

// sonYon 0 means no stored passage, 1 means the last was an entry and 2 an exit.
GecisBilgileri antipassbackli(int sonYon)
{
    GecisBilgileri b = personel();
    b.antipassback = true;
    b.sonYon = sonYon;
    return b;
}

// Special permission 9 with the given quota and usage. A quota of 0 is unlimited.
GecisBilgileri ozelIzinli(int adet, int kullanilan)
{
    GecisBilgileri b = personel();
    b.ozelIzin = GecisBilgileri::Plan{9, adet, kullanilan};
    return b;
}

// An exit after a stored exit in an anti-passback group. ziyaretNo 0 stands for a card lent to no
// visit, and acik adds open visit 31.
GecisBilgileri ziyaretci(int ziyaretNo, bool acik, bool yetki)
{
    GecisBilgileri b;
    b.girisCikis = 2;
    b.kapi = 2;
    b.antipassback = true; // visitors are not held to it
    b.sonYon = 2;
    b.ziyaretNo = ziyaretNo;
    if (acik)
        b.acikZiyaret = GecisBilgileri::Ziyaret{31, QStringLiteral("Zeynep Ak")};
    b.ziyaretciYetkisi = yetki;
    return b;
}

// Takes the facts by value, so the lambda changes a copy and leaves the fixture's result
// untouched.
template<typename F>
GecisBilgileri ile(GecisBilgileri b, F degistir)
{
    degistir(b);
    return b;
}

} // namespace

// The decision rule without a database: every step, code and plan of the decision.
class TestGecisKurali : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Every row decides a read at device 4 at kSimdi. Message codes seen here: 1 allowed, 3 no
    // window, 4 quota used up, 6 anti-passback, 9 employment dates, 11 to 14 refused method, and 5
    // unknown or unreadable credential.
    void outcome_data()
    {
        QTest::addColumn<QString>("kimlik");
        QTest::addColumn<int>("dogrulama");
        QTest::addColumn<GecisBilgileri>("bilgi");
        QTest::addColumn<GecisKarari::Tur>("tur");
        QTest::addColumn<int>("sonuc");
        QTest::addColumn<int>("mesaj");
        QTest::addColumn<int>("planTip");
        QTest::addColumn<int>("planId");

        const auto P = GecisKarari::Personel;
        const QString kart = QStringLiteral("00007");
        auto row = [&](const char *name, GecisBilgileri b, int dogrulama, int sonuc, int mesaj,
                       int planTip, int planId) {
            QTest::newRow(name) << kart << dogrulama << b << P << sonuc << mesaj << planTip
                                << planId;
        };

        // Group authority and day plans (plan type 0).
        row("window without quota", personel(), 2, 1, 1, 0, 5);
        // The always flag allows even with no window, and no plan is recorded (planId -1).
        row("always allowed", ile(personel(), [](auto &b) { b.herzaman = 1; b.pencere = {}; }),
            2, 1, 1, 0, -1);
        row("no window holds now", ile(personel(), [](auto &b) { b.pencere = {}; }), 2, 2, 3, 0,
            -1);
        // Quota 2 with 1 used leaves 1, so allowed under window 5. With 2 of 2 used it is refused
        // with 4, still recording window 5.
        row("window quota left", ile(personel(), [](auto &b) { b.pencere = {{5, 2, 1}}; }), 2, 1,
            1, 0, 5);
        row("window quota used up", ile(personel(), [](auto &b) { b.pencere = {{5, 2, 2}}; }),
            2, 2, 4, 0, 5);
        // Verify methods: the method's flag is tested before the always flag.
        const auto yetkisiz = [](auto &b) { b.yontemYetkisi = 0; };
        // The message is 11 plus the verify method: password 0 gives 11, fingerprint 12, card 13,
        // method 3 gives 14. Plan id 0 is recorded.
        row("password not allowed", ile(personel(), yetkisiz), 0, 2, 11, 0, 0);
        row("fingerprint not allowed", ile(personel(), yetkisiz), 1, 2, 12, 0, 0);
        row("card not allowed", ile(personel(), yetkisiz), 2, 2, 13, 0, 0);
        row("method 3 reads the card flag", ile(personel(), yetkisiz), 3, 2, 14, 0, 0);
        // The always flag does not rescue a refused method: fingerprint still gives 12.
        row("method before always", ile(personel(), [](auto &b) {
                b.yontemYetkisi = 0;
                b.herzaman = 1;
            }), 1, 2, 12, 0, 0);
        // Missing authority reads as method flag 0 and no window, so card is refused with 13.
        row("no authority row", ile(personel(), [](auto &b) {
                b.yontemYetkisi = 0;
                b.pencere = {};
            }), 2, 2, 13, 0, 0);

        // Special permissions (plan type 1 while their quota lasts).
        row("special permission unlimited", ozelIzinli(0, 5), 2, 1, 1, 1, 9);
        row("special permission quota left", ozelIzinli(2, 1), 2, 1, 1, 1, 9);
        // A live special permission allows even a refused password, so it is checked before the
        // method.
        row("special permission before a refusing method",
            ile(ozelIzinli(0, 0), yetkisiz), 0, 1, 1, 1, 9);
        // With 2 of 2 used, the decision falls back to the group rules and records window 5 as
        // type 0.
        row("special permission used up, window", ozelIzinli(2, 2), 2, 1, 1, 0, 5);
        // Used up and no window: refused with 4, plan type 0 but planId still 9.
        row("special permission used up, no window",
            ile(ozelIzinli(2, 2), [](auto &b) { b.pencere = {}; }), 2, 2, 4, 0, 9);
        row("special permission used up, method refused", ile(ozelIzinli(2, 3), yetkisiz), 2, 2,
            13, 0, 9);
        // Both quotas exhausted: refused with 4, and window 5's id replaces the permission's.
        row("special permission used up, window quota used up",
            ile(ozelIzinli(1, 1), [](auto &b) { b.pencere = {{5, 1, 1}}; }), 2, 2, 4, 0, 5);

        // Anti-passback: the person alternates in and out in such a door group.
        row("in after in", antipassbackli(1), 2, 2, 6, 0, -1);
        row("in after out", antipassbackli(2), 2, 1, 1, 0, 5);
        row("no stored passage", antipassbackli(0), 2, 1, 1, 0, 5);
        row("in after in, window with quota",
            ile(antipassbackli(1), [](auto &b) { b.pencere = {{5, 3, 0}}; }), 2, 2, 6, 0, 5);
        row("in after in, always allowed",
            ile(antipassbackli(1), [](auto &b) { b.herzaman = 1; }), 2, 2, 6, 0, -1);
        // Anti-passback wins even over a live special permission, which is still recorded as type
        // 1, id 9.
        row("in after in, special permission",
            ile(antipassbackli(1), [](auto &b) { b.ozelIzin = {{9, 0, 0}}; }), 2, 2, 6, 1, 9);
        // An exit after an entry alternates, so it is allowed.
        row("out after in", ile(antipassbackli(1), [](auto &b) { b.girisCikis = 2; }), 2, 1, 1,
            0, 5);
        // Without anti-passback the stored direction is ignored.
        row("same direction without anti-passback", ile(personel(), [](auto &b) {
                b.sonYon = 1;
            }), 2, 1, 1, 0, 5);

        // Employment dates.
        const auto cikis = [](QDate tarih) {
            return ile(personel(), [tarih](auto &b) { b.personel->cikis = tarih; });
        };
        // The leaving day itself is still allowed. The day after gives 9 with no plan.
        row("leaving today", cikis(kSimdi.date()), 2, 1, 1, 0, 5);
        row("left yesterday", cikis(kSimdi.date().addDays(-1)), 2, 2, 9, 0, -1);
        // A leaving date earlier than 1900-01-09 counts as no leaving date.
        row("leaving date before 1900-01-09 is none", cikis(QDate(1900, 1, 8)), 2, 1, 1, 0, 5);
        row("starts tomorrow", ile(personel(), [](auto &b) {
                b.personel->giris = kSimdi.date().addDays(1);
            }), 2, 2, 9, 0, -1);
        // An expired employment refuses with 9 even with an unlimited special permission, so dates
        // are checked first.
        row("date before special permission", ile(ozelIzinli(0, 0), [](auto &b) {
                b.personel->cikis = QDate(2024, 1, 1);
            }), 2, 2, 9, 0, -1);

        // Nobody's credential.
        QTest::newRow("unknown card") << QStringLiteral("12345") << 2 << GecisBilgileri() << P
                                      << 2 << 5 << 0 << -1;
        // An unreadable credential is classed Okunamayan with message 5, whatever person facts
        // come with it.
        QTest::newRow("unreadable") << QStringLiteral("?????") << 2 << personel()
                                    << GecisKarari::Okunamayan << 2 << 5 << 0 << -1;
    }

    void outcome()
    {
        QFETCH(QString, kimlik);
        QFETCH(int, dogrulama);
        QFETCH(GecisBilgileri, bilgi);
        const GecisKarari k = gecisKarari({kimlik, 4, dogrulama, kSimdi}, bilgi);
        QTEST(k.tur, "tur");
        QTEST(k.personel.sonuc, "sonuc");
        QTEST(k.personel.mesaj, "mesaj");
        QTEST(k.personel.planTip, "planTip");
        QTEST(k.personel.planId, "planId");
    }

    // The stored card number is the first 20 characters of the person's 22-character kartno. The
    // name is adi, a space and soyadi cut to 40 characters (25 + 1 + 14). The read's own text
    // "712" is not stored.
    void personnelPassageCarriesTheRead()
    {
        GecisBilgileri b = personel();
        b.girisCikis = 2;
        b.personel->kartno = QStringLiteral("0000000000000000000712");
        b.personel->adi = QString(25, u'A');
        b.personel->soyadi = QString(25, u'S');
        const GecisKarari k = gecisKarari({QStringLiteral("712"), 4, 1, kSimdi}, b);
        PersonelGecisi beklenen;
        beklenen.personelId = 7;
        beklenen.kartno = QStringLiteral("00000000000000000007");
        beklenen.isim = QString(25, u'A') + u' ' + QString(14, u'S');
        beklenen.dogrulama = 1;
        beklenen.mesaj = 1;
        beklenen.planId = 5;
        beklenen.girisCikis = 2;
        beklenen.kapi = 2;
        beklenen.cihazno = 4;
        beklenen.sonuc = Izinli;
        beklenen.zaman = kSimdi;
        QCOMPARE(k.tur, GecisKarari::Personel);
        QCOMPARE(k.personel, beklenen);
    }

    // Empty facts, as fetched for unknown device 99, give direction 1, door group -1, person id 0,
    // the read text as kartno and the fixed unknown-person name.
    void unknownAndUnreadableCarryTheText()
    {
        GecisBilgileri bilinmeyenCihaz; // the fetch's reading of an unknown device
        GecisKarari k = gecisKarari({QStringLiteral("555"), 99, 0, kSimdi}, bilinmeyenCihaz);
        QCOMPARE(k.personel.kartno, QStringLiteral("555"));
        QCOMPARE(k.personel.isim, QStringLiteral("Tanımsız Personel"));
        QCOMPARE(k.personel.girisCikis, 1);
        QCOMPARE(k.personel.kapi, -1);
        QCOMPARE(k.personel.personelId, 0);

        // An unreadable read keeps its text, device and time, and carries the same unknown-person
        // name.
        k = gecisKarari({QStringLiteral("?????"), 3, 1, kSimdi}, GecisBilgileri());
        QCOMPARE(k.tur, GecisKarari::Okunamayan);
        QCOMPARE(k.personel.isim, QStringLiteral("Tanımsız Personel"));
        QCOMPARE(k.personel.kartno, QStringLiteral("?????"));
        QCOMPARE(k.personel.cihazno, 3);
        QCOMPARE(k.personel.zaman, kSimdi);
    }

    // Allowed 1/1, no device permission 2/3, visit not open 15 with no visitor id or name, and
    // card without a visit 16 with the fixed unknown-visitor name. Names are cut to 30 characters.
    void visitor_data()
    {
        QTest::addColumn<GecisBilgileri>("bilgi");
        QTest::addColumn<int>("sonuc");
        QTest::addColumn<int>("mesaj");
        QTest::addColumn<int>("ziyaretciId");
        QTest::addColumn<QString>("isim");

        const QString zeynep = QStringLiteral("Zeynep Ak");
        QTest::newRow("allowed, no anti-passback") << ziyaretci(4, true, true) << 1 << 1 << 31
                                                   << zeynep;
        QTest::newRow("no permission at the device") << ziyaretci(4, true, false) << 2 << 3
                                                     << 31 << zeynep;
        QTest::newRow("visit not open") << ziyaretci(4, false, false) << 2 << 15 << 0
                                        << QString();
        QTest::newRow("card lent to no visit") << ziyaretci(0, false, false) << 2 << 16 << 0
                                               << QStringLiteral("Tanımsız Ziyaretçi");
        QTest::newRow("name kept to 30 characters")
            << ile(ziyaretci(4, true, true),
                   [](auto &b) { b.acikZiyaret->adisoyadi = QString(35, u'Z'); })
            << 1 << 1 << 31 << QString(30, u'Z');
    }

    // Direction and door group come from the facts (2, 2); card, device 6 and time come from the
    // read.
    void visitor()
    {
        QFETCH(GecisBilgileri, bilgi);
        const GecisKarari k = gecisKarari({QStringLiteral("V4"), 6, 1, kSimdi}, bilgi);
        QCOMPARE(k.tur, GecisKarari::Ziyaretci);
        QTEST(k.ziyaretci.sonuc, "sonuc");
        QTEST(k.ziyaretci.mesaj, "mesaj");
        QTEST(k.ziyaretci.ziyaretciId, "ziyaretciId");
        QTEST(k.ziyaretci.isim, "isim");
        QCOMPARE(k.ziyaretci.ziyaretId, *bilgi.ziyaretNo);
        QCOMPARE(k.ziyaretci.kartno, QStringLiteral("V4"));
        QCOMPARE(k.ziyaretci.cihazno, 6);
        QCOMPARE(k.ziyaretci.girisCikis, 2);
        QCOMPARE(k.ziyaretci.kapi, 2);
        QCOMPARE(k.ziyaretci.zaman, kSimdi);
    }

    // A read is a repeat only for the same credential at the same device less than the gap later:
    // with a gap of 5, 3 s repeats, and 5 s or 6 s do not.
    void repeatedRead_data()
    {
        QTest::addColumn<QString>("onceki");
        QTest::addColumn<QString>("kimlik");
        QTest::addColumn<int>("cihazno");
        QTest::addColumn<int>("saniye");
        QTest::addColumn<bool>("tekrar");

        const QString kart = QStringLiteral("00007");
        QTest::newRow("3 s later") << kart << kart << 4 << 3 << true;
        QTest::newRow("6 s later") << kart << kart << 4 << 6 << false;
        QTest::newRow("exactly the gap") << kart << kart << 4 << 5 << false;
        QTest::newRow("other device") << kart << kart << 5 << 1 << false;
        QTest::newRow("other credential") << kart << QStringLiteral("00008") << 4 << 1 << false;
        // The memory keeps 20 characters; a longer text never equals it.
        const QString uzun(25, u'7');
        QTest::newRow("longer than the memory") << uzun << uzun << 4 << 1 << false;
    }

    void repeatedRead()
    {
        QFETCH(QString, onceki);
        QFETCH(QString, kimlik);
        QFETCH(int, cihazno);
        QFETCH(int, saniye);
        // The memory is built from the previous read at device 4.
        const SonGecis son = sonGecis({onceki, 4, 2, kSimdi});
        QTEST(tekrarOkuma(son, {kimlik, cihazno, 2, kSimdi.addSecs(saniye)}, 5), "tekrar");
    }

    // Neither an empty credential nor device -1 matches a default-constructed memory.
    void memoryStartsEmpty()
    {
        // The first read of the day is never a repeat, not even of an empty credential.
        QVERIFY(!tekrarOkuma(SonGecis(), {QString(), -1, 2, kSimdi}, 5));
    }
};

// Runs the tests under a QCoreApplication, with no GUI.
QTEST_GUILESS_MAIN(TestGecisKurali)
#include "tst_geciskurali.moc"
