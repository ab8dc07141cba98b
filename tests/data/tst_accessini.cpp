/*
 * Tests AccessIni together with the settings structs that read it: the defaults when keys or the
 * file are missing, how bad or odd values are read, and how writes keep the rest of the file. Each
 * test builds its own AccessIni on a path in one shared temporary directory. The reads go through
 * Ayarlar::oku and BaglantiAyarlari::oku. The writes go through writeString and are checked by
 * reading the file back with a fresh AccessIni. A last group maps COM port settings to device
 * paths.
 */
#include "accessini.h"
#include "ayarlar.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class TestAccessIni : public QObject
{
    Q_OBJECT

    QString write(const QByteArray &text)
    {
        // Every call writes the same file name and truncates it, so each data row starts from
        // exactly the text it passes.
        const QString path = m_dir.filePath(QStringLiteral("access.ini"));
        QFile f(path);
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(text);
        return path;
    }

    // Shared by all test functions of the class and removed with it.
    QTemporaryDir m_dir;

private Q_SLOTS:
    // A path that does not exist must give the full set of defaults for both structs, not an
    // error.
    void missingFileGivesDefaults()
    {
        AccessIni ini(m_dir.filePath(QStringLiteral("none.ini")));
        const Ayarlar a = Ayarlar::oku(ini);
        QCOMPARE(a.cihazmodel, 0);
        QCOMPARE(a.comport, QStringLiteral("1"));
        QCOMPARE(a.tetiksuresi, 30);
        QCOMPARE(a.pespesegecisaraligi, 5);
        QCOMPARE(a.beklemesuresi, 60);
        QCOMPARE(a.denemesayisi, quint8(5));
        QCOMPARE(a.izinlisesi, quint8(0));
        QCOMPARE(a.izinsizsesi, quint8(2));
        QCOMPARE(a.izinsizlerikaydet, false);
        QCOMPARE(a.unvangoster, quint8(0));
        QCOMPARE(a.sirket, QStringLiteral("Şirket"));
        QCOMPARE(a.unvan, QStringLiteral("Ünvanı"));
        const BaglantiAyarlari b = BaglantiAyarlari::oku(ini);
        QCOMPARE(b.server, QStringLiteral("127.0.0.1"));
        QCOMPARE(b.user, QStringLiteral("root"));
        QCOMPARE(b.database, QStringLiteral("access"));
        QCOMPARE(b.password, QStringLiteral("qzv"));
        QCOMPARE(b.port, 3306);
    }

    // Each row gives the file text and the values expected for the five checked fields; columns a
    // row does not change hold the defaults.
    void readingRules_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<int>("cihazmodel");
        QTest::addColumn<int>("pespese");
        QTest::addColumn<bool>("kaydet");
        QTest::addColumn<QString>("sirket");
        QTest::addColumn<int>("deneme");

        // A value that is not a number falls back to the default instead of becoming 0 by
        // accident; here the default is 0 anyway, and the interval row shows a non-zero default of
        // 5 kept.
        QTest::newRow("model not a number") << QByteArray("[ayarlar]\ncihazmodel=abc\n")
                                            << 0 << 5 << false << "Şirket" << 5;
        QTest::newRow("model 7") << QByteArray("[ayarlar]\ncihazmodel=7\n") << 7 << 5 << false
                                 << "Şirket" << 5;
        QTest::newRow("interval not a number")
            << QByteArray("[ayarlar]\npespesegecisaraligi=five\n") << 0 << 5 << false << "Şirket" << 5;
        // Only the exact value 1 turns the flag on; words such as yes leave it false.
        QTest::newRow("flag only for 1") << QByteArray("[ayarlar]\nizinsizlerikaydet=yes\n") << 0 << 5
                                         << false << "Şirket" << 5;
        // Section and key names match regardless of case, and spaces around the equals sign are
        // ignored.
        QTest::newRow("flag on") << QByteArray("[AYARLAR]\nIzinsizlerikaydet = 1\n") << 0 << 5 << true
                                 << "Şirket" << 5;
        // The company name keeps only its first 20 characters, trailing space included: "Yirmibes
        // Karakterli " is 20 characters long.
        QTest::newRow("name cut to 20")
            << QByteArray("[ayarlar]\nsirket=Yirmibes Karakterli Ad..\n") << 0 << 5 << false
            << "Yirmibes Karakterli " << 5;
        // The field is a byte, so 257 is stored as 257 mod 256 = 1.
        QTest::newRow("byte wraps") << QByteArray("[ayarlar]\ndenemesayisi=257\n") << 0 << 5 << false
                                    << "Şirket" << 1;
        // A key counts only inside its own section; cihazmodel under [login] leaves the setting at
        // its default.
        QTest::newRow("key in another section")
            << QByteArray("[login]\ncihazmodel=2\n[ayarlar]\n") << 0 << 5 << false << "Şirket" << 5;
    }

    // QTEST compares each read value with the same-named column of the current row; denemesayisi
    // is widened to int to match the column type.
    void readingRules()
    {
        QFETCH(QByteArray, text);
        AccessIni ini(write(text));
        const Ayarlar a = Ayarlar::oku(ini);
        QTEST(a.cihazmodel, "cihazmodel");
        QTEST(a.pespesegecisaraligi, "pespese");
        QTEST(a.izinsizlerikaydet, "kaydet");
        QTEST(a.sirket, "sirket");
        QTEST(int(a.denemesayisi), "deneme");
    }

    void writeKeepsOtherLinesAndIsReadBack()
    {
        // The comment line, the blank line and the key order must survive the writes below.
        const QString path = write("; site settings\n[login]\nserver=10.0.0.5\n\n[ayarlar]\ncihazmodel=1\n");
        AccessIni ini(path);
        // The section kullanicilar does not exist yet, so this write has to add it along with a
        // non-ASCII value.
        QVERIFY(ini.writeString(QStringLiteral("kullanicilar"), QStringLiteral("kullaniciadi"),
                                QStringLiteral("ayşe")));
        // An upper-case key must replace the existing lower-case line rather than add a second
        // one.
        QVERIFY(ini.writeString(QStringLiteral("ayarlar"), QStringLiteral("CIHAZMODEL"),
                                QStringLiteral("2")));
        QVERIFY(ini.writeString(QStringLiteral("login"), QStringLiteral("port"), QStringLiteral("3307")));

        // A fresh object reads the file from disk, so the checks below prove the writes reached
        // the file and are not just cached.
        AccessIni again(path);
        QCOMPARE(again.readString(QStringLiteral("kullanicilar"), QStringLiteral("kullaniciadi"), {}),
                 QStringLiteral("ayşe"));
        QCOMPARE(again.readInt(QStringLiteral("ayarlar"), QStringLiteral("cihazmodel"), 0), 2);
        QCOMPARE(BaglantiAyarlari::oku(again).port, 3307);
        QCOMPARE(BaglantiAyarlari::oku(again).server, QStringLiteral("10.0.0.5"));
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        const QString text = QString::fromUtf8(f.readAll());
        // A new key goes right after the last line of its section, before the blank line, and
        // everything above it stays unchanged.
        QVERIFY(text.startsWith(QStringLiteral("; site settings\n[login]\nserver=10.0.0.5\nport=3307\n")));
    }

    void writingIntoMissingFileCreatesIt()
    {
        AccessIni ini(m_dir.filePath(QStringLiteral("new.ini")));
        // Writing to a missing file creates it; an empty value is stored as a present key.
        QVERIFY(ini.writeString(QStringLiteral("kullanicilar"), QStringLiteral("parola"), QString()));
        // An empty value must come back empty and not as the default passed here, so a
        // present-but-empty key is told apart from a missing one.
        QCOMPARE(ini.readString(QStringLiteral("kullanicilar"), QStringLiteral("parola"),
                                QStringLiteral("qzv")),
                 QString());
    }

    // A plain number n becomes /dev/ttyS(n-1), so "3" gives /dev/ttyS2; anything else is used as a
    // path unchanged.
    void comport_data()
    {
        QTest::addColumn<QString>("comport");
        QTest::addColumn<QString>("port");
        QTest::newRow("number 1") << "1" << "/dev/ttyS0";
        QTest::newRow("number 3") << "3" << "/dev/ttyS2";
        QTest::newRow("usb path") << "/dev/ttyUSB0" << "/dev/ttyUSB0";
        QTest::newRow("pty") << "/tmp/x/ttyA" << "/tmp/x/ttyA";
    }

    void comport()
    {
        QFETCH(QString, comport);
        QTEST(seriPortAdi(comport), "port");
    }
};

QTEST_GUILESS_MAIN(TestAccessIni)
#include "tst_accessini.moc"
