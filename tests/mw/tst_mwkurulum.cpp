/*
 * Builds the MW device link the way the station does and tests it against a pseudo-terminal that
 * stands in for the serial port. Each test writes an ini with device model 2 and a port path, then
 * logs in through Tdatalar. It then asks cihazBaglantisiKur for the link, passing a fake motor and
 * a prompter that records messages. The link takes its poll list from the cihazlar dataset, so the
 * tests seed that table first. The PtyUcu end waits for the frames the link sends and writes the
 * device replies back.
 */
#include "devicelinks.h"
#include "mwtestdestegi.h"
#include "ptyucu.h"
#include "tdatalar.h"
#include "testdatabase.h"

#include <QSqlError>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTest>

// The MW link as the station builds it: on the serial port of `comport` (a pty here),
// with its poll list read from the device dataset.
class TestMwKurulum : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    std::unique_ptr<TestDatabase> m_db;
    std::unique_ptr<AccessIni> m_ini;
    std::unique_ptr<Tdatalar> m_datalar;

    // Writes the ini into the temporary dir and logs in, returning the login result; a port that
    // cannot open still logs in, because its error only appears once the link is built.
    bool baglan(const QString &comport)
    {
        m_ini = std::make_unique<AccessIni>(m_db->writeIni(
            m_dir.path(), {QStringLiteral("[ayarlar]"), QStringLiteral("cihazmodel=2"),
                           QStringLiteral("comport=") + comport}));
        m_datalar = std::make_unique<Tdatalar>(*m_ini);
        return m_datalar->baglantikur();
    }

private Q_SLOTS:
    void init()
    {
        m_db = TestDatabase::create();
        QVERIFY(m_db);
    }
    void cleanup()
    {
        // Released in reverse order of creation, so each object goes before the ones it was built
        // from.
        m_datalar.reset();
        m_ini.reset();
        m_db.reset();
    }

    void pollsTheActiveDevicesOfTheDatasetOnThePort()
    {
        // Device 3 is inactive and must never be polled; 42 is inserted before 7, yet 7 is polled
        // first, so the poll order is not insert order.
        QVERIFY(m_db->exec(QStringLiteral(
            "insert into cihazlar (cihazno, cihazadi, aktif) values "
            "(42, 'B', 1), (3, 'Off', 0), (7, 'A', 1)")));
        PtyUcu pty;
        QVERIFY(!pty.path().isEmpty());
        QVERIFY(baglan(pty.path()));
        SahteMotor motor;
        KayitPrompter prompter;
        std::unique_ptr<DeviceLink> link =
            cihazBaglantisiKur(2, LinkContext{*m_datalar, motor, prompter});
        QVERIFY(link);
        // The fake motor is given the link before start, so its answer to the card read below can
        // reach the port.
        motor.cevap = link.get();
        // Building the link on a port that opens reports nothing.
        QVERIFY(prompter.mesajlar.isEmpty());

        link->start();
        // Addresses are padded to three digits, so device 7 is polled as 007; its N reply moves
        // polling on to device 42.
        QVERIFY(pty.bekle("%CA007**\r"));
        QVERIFY(pty.yaz("$CA007N00000000**"));
        QVERIFY(pty.bekle("%CA042**\r"));
        // A Y reply from device 42 leads to exactly one motor call for device 42, followed by the
        // AP frame on the port.
        QVERIFY(pty.yaz("$CA042Y00bc614e**"));
        QVERIFY(pty.bekle("%AP04200bc614eY**\r"));
        QCOMPARE(motor.cagrilar, QStringList{"0012345678/42/2"});
        // Right after the answer frame, polling wraps round to device 7.
        QVERIFY(pty.bekle("%AP04200bc614eY**\r%CA007**\r"));
    }

    // 300 active devices go in; the list is cut to the first 256, and the last of them has address
    // 256.
    void pollListTakesTheFirst256ActiveDevices()
    {
        QStringList rows;
        for (int n = 1; n <= 300; ++n)
            rows << QStringLiteral("(%1, 'D', 1)").arg(n);
        QVERIFY(m_db->exec(QStringLiteral("insert into cihazlar (cihazno, cihazadi, aktif) "
                                          "values ")
                           + rows.join(QLatin1Char(','))));
        PtyUcu pty;
        QVERIFY(baglan(pty.path()));
        SahteMotor motor;
        KayitPrompter prompter;
        auto link = cihazBaglantisiKur(CihazModeli::Mw, LinkContext{*m_datalar, motor, prompter});
        auto *mw = qobject_cast<MwBaglantisi *>(link.get());
        QVERIFY(mw);
        // Fills the poll list without start; stop is still called before the link goes away.
        mw->guncelbutonClick();
        QCOMPARE(mw->yoklamaListesi().size(), 256);
        QCOMPARE(mw->yoklamaListesi().last().adres, QStringLiteral("256"));
        mw->stop();
    }

    // Devices added, switched off and deleted through the device dataset change the
    // poll list without a new login.
    void deviceDatasetChangesRebuildThePollList()
    {
        QVERIFY(m_db->exec(QStringLiteral(
            "insert into cihazlar (cihazno, cihazadi, aktif) values (7, 'A', 1), (8, 'B', 1)")));
        PtyUcu pty;
        QVERIFY(baglan(pty.path()));
        SahteMotor motor;
        KayitPrompter prompter;
        auto link = cihazBaglantisiKur(CihazModeli::Mw, LinkContext{*m_datalar, motor, prompter});
        auto *mw = qobject_cast<MwBaglantisi *>(link.get());
        QVERIFY(mw);
        mw->start();
        // Reads the current poll list on every call, so QTRY_COMPARE sees rebuilds that happen
        // later in the event loop.
        const auto adresler = [mw] {
            QStringList a;
            for (const MwBaglantisi::Girdi &g : mw->yoklamaListesi())
                a << g.adres;
            return a;
        };
        QCOMPARE(adresler(), (QStringList{"007", "008"}));

        Dataset *cihazlar = m_datalar->cihaztable;
        QSqlRecord yeni = cihazlar->record();
        yeni.setValue(QStringLiteral("cihazno"), 42);
        yeni.setValue(QStringLiteral("cihazadi"), QStringLiteral("C"));
        yeni.setValue(QStringLiteral("aktif"), 1);
        // Row -1 appends; once submitAll writes it, 042 must join the list without a new login.
        QVERIFY(cihazlar->insertRecord(-1, yeni));
        QVERIFY2(cihazlar->submitAll(), qPrintable(cihazlar->lastError().text()));
        QTRY_COMPARE(adresler(), (QStringList{"007", "008", "042"}));

        // Row 0 is device 7; switching it off drops 007, while the row stays in the dataset.
        QVERIFY(cihazlar->setData(cihazlar->index(0, cihazlar->col(QStringLiteral("aktif"))), 0));
        QVERIFY(cihazlar->submitAll());
        QTRY_COMPARE(adresler(), (QStringList{"008", "042"}));

        // Device 7 still holds row 0, so row 1 is device 8; deleting it leaves only 042.
        QVERIFY(cihazlar->removeRow(1));
        QVERIFY(cihazlar->submitAll());
        QTRY_COMPARE(adresler(), QStringList{"042"});
        mw->stop();
    }

    void portThatCannotOpenIsReported()
    {
        QVERIFY(baglan(m_dir.filePath(QStringLiteral("no-such-port"))));
        SahteMotor motor;
        KayitPrompter prompter;
        auto link = cihazBaglantisiKur(2, LinkContext{*m_datalar, motor, prompter});
        QVERIFY(link);
        // The failure is one warning in title|text|icon form with no icon, and a link is still
        // returned.
        QCOMPARE(prompter.mesajlar,
                 QStringList{QStringLiteral("Uyarı|Can't open Comm Port|%1")
                                 .arg(int(Prompter::Icon::None))});
    }
};

QTEST_GUILESS_MAIN(TestMwKurulum)
#include "tst_mwkurulum.moc"
