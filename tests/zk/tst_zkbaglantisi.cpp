/*
 * Tests the ZK device link with in-memory fake terminals against a real test database. The link
 * builds every terminal through the factory in kur, so each FakeTerminal shares the test's Site:
 * the terminal reads from it which devices are down or fail their check, and writes every call it
 * receives into it by device number. FakeMotor collects the transactions the link passes on, and
 * FakePrompter collects messages and questions and returns a chosen answer. Supervision runs only
 * when the test calls tick(); tikla and gecis count those ticks in m_tik, which init sets back to
 * zero.
 */
#include "accessini.h"
#include "prompter.h"
#include "tdatalar.h"
#include "testdatabase.h"
#include "zkbaglantisi.h"

#include <QLoggingCategory>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The terminals of a test site: which answer, and what each was asked to do.
struct Site
{
    QSet<int> down;        // devices whose terminal neither opens nor answers a check
    QSet<int> checkFails;  // devices whose link check fails although they open
    // Calls in the order they arrived, keyed by device number; tests compare these lists exactly,
    // so any extra or reordered call fails them.
    QHash<int, QStringList> calls;
};

// Reports every call to the Site log and gets its results from the Site, so no network or serial
// port is involved.
class FakeTerminal : public ZkTerminal
{
    Q_OBJECT
public:
    FakeTerminal(Site &site, QObject *parent) : ZkTerminal(parent), m_site(site) {}

    // The number after the first four characters of the object name; the link names terminals
    // "zkem<n>", so "zkem7" gives 7.
    int cihazno() const { return objectName().mid(4).toInt(); }
    void fire(int enroll, int method)
    {
        // Only enroll and method vary between tests; the other transaction fields are fixed.
        Q_EMIT attTransaction({enroll, false, 0, method, 2024, 3, 5, 8, 5, 59});
    }

    void openSerialLink(int portNumber, int machineNumber, int baudRate, Done done) override
    {
        log(QStringLiteral("openSerial %1 %2 %3")
                .arg(portNumber)
                .arg(machineNumber)
                .arg(baudRate));
        // The open result is kept in m_open, so the door, sound and display calls fail on a
        // terminal that never opened. done is called before this returns.
        done(m_open = up());
    }
    void openNetworkLink(const QString &address, int port, Done done) override
    {
        log(QStringLiteral("openNetwork %1 %2").arg(address).arg(port));
        done(m_open = up());
    }
    void checkLink(int machineNumber, Done done) override
    {
        log(QStringLiteral("check %1").arg(machineNumber));
        // The check passes only if the terminal opened, is not down now and is not listed in
        // checkFails. Listing a device in down after it opened makes its next check fail.
        done(m_open && up() && !m_site.checkFails.contains(cihazno()));
    }
    bool unlockDoor(int machineNumber, int unlockTime) override
    {
        log(QStringLiteral("unlock %1 %2").arg(machineNumber).arg(unlockTime));
        // Every command succeeds exactly when the last open succeeded.
        return m_open;
    }
    bool playSound(int index) override
    {
        log(QStringLiteral("sound %1").arg(index));
        return m_open;
    }
    bool clearDisplay() override
    {
        log(QStringLiteral("clear"));
        return m_open;
    }
    bool writeDisplayLine(int row, int column, const QString &text) override
    {
        log(QStringLiteral("line %1 %2 [%3]").arg(row).arg(column).arg(text));
        return m_open;
    }
    bool finishAnswer(int value) override
    {
        log(QStringLiteral("finish %1").arg(value));
        return m_open;
    }

private:
    // Read from the Site on every call, so a test can change down between ticks and the next call
    // sees it.
    bool up() const { return !m_site.down.contains(cihazno()); }
    void log(const QString &call) { m_site.calls[cihazno()] << call; }

    // Refers to the test's Site, so terminals must be destroyed before it; cleanup resets the link
    // first.
    Site &m_site;
    bool m_open = false;
};

// One transaction as the engine received it; the defaulted == lets QCOMPARE compare whole lists.
struct Gecis
{
    QString kimlik;
    int cihazno;
    int dogrulama;
    bool operator==(const Gecis &) const = default;
};

class FakeMotor : public GecisDenetimi
{
public:
    // Records each call in order and decides nothing.
    void gecisdenetle(const QString &kimlik, int cihazno, int dogrulama) override
    {
        gecisler << Gecis{kimlik, cihazno, dogrulama};
    }
    QList<Gecis> gecisler;
};

class FakePrompter : public Prompter
{
public:
    void inform(const QString &caption, const QString &text, Icon) override
    {
        messages << caption + QStringLiteral(": ") + text;
    }
    bool ask(const QString &caption, const QString &text, Icon icon, bool safeAnswer) override
    {
        questions << caption + QStringLiteral(": ") + text;
        warningIcon = icon == Icon::Warning;
        // A headless prompter returns the safe answer the link supplies; otherwise it returns the
        // answer the test set.
        return headless ? safeAnswer : answer;
    }
    QStringList messages;
    QStringList questions;
    bool answer = true;
    bool headless = false;
    bool warningIcon = false;
};

// Defaults for one cihazlar row; tests override single fields with designated initializers, which
// must follow this declaration order. The tests expect baglantitipi 1 to open by network and 0 or
// 2 to open by serial line, and durum 1 to mean connected and 2 not connected.
struct Cihaz
{
    int cihazno;
    QString cihazadi = QStringLiteral("Kapı");
    int aktif = 1;
    int baglantitipi = 1;
    int ipport = 4370;
    int baudrate = 5;
    int portno = 1;
    int makineno = 1;
    int durum = 2;
    int denemesayisi = 0;
};

// Found by argument-dependent lookup, so a failing QCOMPARE on Gecis lists prints each entry as
// "(kimlik, cihazno, dogrulama)".
char *toString(const Gecis &g)
{
    return QTest::toString(
        QStringLiteral("(%1, %2, %3)").arg(g.kimlik).arg(g.cihazno).arg(g.dogrulama));
}

} // namespace

// The ZK link with fake terminals on a real database: connect-all, the credential text
// of a transaction, the answer on the display, supervision by ticks, reconnection,
// the retry question and the Connect button.
class TestZkBaglantisi : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // Each test builds these afresh in kur; cleanup releases them in reverse order, link first,
    // because the link and its terminals refer to the data layer and to m_site.
    std::unique_ptr<TestDatabase> m_db;
    std::unique_ptr<AccessIni> m_ini;
    std::unique_ptr<Tdatalar> m_datalar;
    std::unique_ptr<ZkBaglantisi> m_link;
    Site m_site;
    FakeMotor m_motor;
    FakePrompter m_prompter;
    // Ticks since init; tikla and gecis report passes by this number.
    int m_tik = 0;

    // A failed QVERIFY here only leaves the helper, but the test is already marked failed. The ini
    // always begins with the [ayarlar] section, and the given lines become its keys.
    void kur(const QStringList &ayarlar = {})
    {
        m_db = TestDatabase::create();
        QVERIFY(m_db);
        m_ini = std::make_unique<AccessIni>(
            m_db->writeIni(m_dir.path(), QStringList{QStringLiteral("[ayarlar]")} + ayarlar));
        m_datalar = std::make_unique<Tdatalar>(*m_ini);
        QVERIFY(m_datalar->baglantikur());
        // Terminals are made with the parent the link passes, so findChildren on the link finds
        // them all.
        m_link = std::make_unique<ZkBaglantisi>(
            LinkContext{*m_datalar, m_motor, m_prompter},
            [this](QObject *parent) { return new FakeTerminal(m_site, parent); });
    }

    // Inserts straight into the table, bypassing the link; ipadres is always 127.0.0.1.
    void ekle(const Cihaz &c)
    {
        QVERIFY(m_db->exec(
            QStringLiteral("insert into cihazlar (cihazno, cihazadi, aktif, baglantitipi, "
                           "ipadres, ipport, baudrate, portno, makineno, durum, denemesayisi) "
                           "values "
                           "(%1, '%2', %3, %4, '127.0.0.1', %5, %6, %7, %8, %9, %10)")
                .arg(c.cihazno)
                .arg(c.cihazadi)
                .arg(c.aktif)
                .arg(c.baglantitipi)
                .arg(c.ipport)
                .arg(c.baudrate)
                .arg(c.portno)
                .arg(c.makineno)
                .arg(c.durum)
                .arg(c.denemesayisi)));
    }

    // Reads one integer column of one device straight from the database, to see what the link
    // wrote.
    int kolon(int cihazno, const char *ad)
    {
        return m_db->scalar(QStringLiteral("select %1 from cihazlar where cihazno=%2")
                                .arg(QLatin1String(ad))
                                .arg(cihazno))
            .toInt();
    }

    // Sets one column directly, for example to give a retry counter a starting value between
    // passes.
    void ayarla(int cihazno, const char *ad, int deger)
    {
        QVERIFY(m_db->exec(QStringLiteral("update cihazlar set %1=%2 where cihazno=%3")
                               .arg(QLatin1String(ad))
                               .arg(deger)
                               .arg(cihazno)));
    }

    FakeTerminal *terminal(int cihazno)
    {
        // The static_cast holds because the factory only makes FakeTerminal; a device without an
        // object gives null.
        return static_cast<FakeTerminal *>(m_link->zkem(cihazno));
    }

    // Ticks `n` times; the ticks at which device `cihazno`'s terminal was asked anything.
    QList<int> tikla(int n, int cihazno = 1)
    {
        QList<int> gecisler;
        for (int i = 0; i < n; ++i) {
            // A tick counts as a pass for this device when its call log grew during that tick.
            const qsizetype once = m_site.calls[cihazno].size();
            m_link->tick();
            ++m_tik;
            if (m_site.calls[cihazno].size() != once)
                gecisler << m_tik;
        }
        return gecisler;
    }

    // Ticks up to the next supervision pass (period 2: ticks 5, 7, 9, ...).
    void gecis()
    {
        // The first tick is unconditional, so calling gecis twice moves from one pass to the next.
        // From m_tik 0 it stops at 5; from 5 it goes to 6 and then 7.
        m_link->tick();
        ++m_tik;
        while (m_tik < 5 || m_tik % 2 != 1) {
            m_link->tick();
            ++m_tik;
        }
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Every connect and attempt is logged for the headless station; not needed here.
        QLoggingCategory::setFilterRules(QStringLiteral("access.zk.info=false"));
    }

    void init()
    {
        // Resetting m_prompter also restores answer true and headless false.
        m_site = {};
        m_motor.gecisler.clear();
        m_prompter = {};
        m_tik = 0;
    }

    void cleanup()
    {
        m_link.reset();
        m_datalar.reset();
        m_ini.reset();
        m_db.reset();
    }

    void credentialTextAndDeviceNumber_data()
    {
        QTest::addColumn<int>("cihazno");
        QTest::addColumn<int>("enroll");
        QTest::addColumn<int>("method");
        QTest::addColumn<QString>("kimlik");
        QTest::newRow("0") << 7 << 0 << 2 << QStringLiteral("00000");
        QTest::newRow("99999") << 7 << 99999 << 2 << QStringLiteral("99999");
        QTest::newRow("100000 keeps its last five digits") << 7 << 100000 << 1
                                                           << QStringLiteral("00000");
        QTest::newRow("123456") << 7 << 123456 << 0 << QStringLiteral("23456");
        QTest::newRow("-1 is unreadable") << 7 << -1 << 1 << QStringLiteral("?????");
        QTest::newRow("device 1234") << 1234 << 7 << 2 << QStringLiteral("00007");
        QTest::newRow("device 12345: the whole number") << 12345 << 8 << 2
                                                        << QStringLiteral("00008");
        QTest::newRow("method passed as reported") << 3 << 42 << 15 << QStringLiteral("00042");
    }

    void credentialTextAndDeviceNumber()
    {
        QFETCH(int, cihazno);
        QFETCH(int, enroll);
        QFETCH(int, method);
        QFETCH(QString, kimlik);
        kur();
        // Brace initialisation sets only cihazno; all other columns take the Cihaz defaults.
        ekle({cihazno});
        m_link->start();
        QVERIFY(terminal(cihazno));
        QCOMPARE(terminal(cihazno)->objectName(), QStringLiteral("zkem%1").arg(cihazno));
        terminal(cihazno)->fire(enroll, method);
        QCOMPARE(m_motor.gecisler, (QList<Gecis>{{kimlik, cihazno, method}}));
    }

    void answerOnTheDisplay_data()
    {
        QTest::addColumn<int>("izin");
        QTest::addColumn<QString>("isim");
        QTest::addColumn<QStringList>("calls");
        // The expected display lines fit centering in 16 columns: the card "00001" gets (16 − 5) /
        // 2 = 5 blanks, "Mehmet Can" gets (16 − 10) / 2 = 3, and an empty name gets 8. Texts of 15
        // or more characters stay as they are.
        auto lines = [](const QString &first, const QString &name) {
            return QStringList{QStringLiteral("clear"), QStringLiteral("line 0 0 [%1]").arg(first),
                               QStringLiteral("line 1 0 [     00001]"),
                               QStringLiteral("line 2 0 [%1]").arg(name),
                               QStringLiteral("line 3 0 []"), QStringLiteral("finish 1")};
        };
        const QString enabled = QStringLiteral(" Access Enabled");
        const QString disabled = QStringLiteral("Access Disabled");
        // The allowed answer opens the door for tetiksuresi and plays izinlisesi; the refusing
        // answer only plays izinsizsesi.
        const QStringList unlock{QStringLiteral("unlock 1 45"), QStringLiteral("sound 3")};
        const QStringList refuse{QStringLiteral("sound 7")};
        QTest::newRow("allowed, 10 characters after 3 blanks")
            << 1 << QStringLiteral("Mehmet Can")
            << unlock + lines(enabled, QStringLiteral("   Mehmet Can"));
        QTest::newRow("refused, empty name as 8 blanks")
            << 2 << QString() << refuse + lines(disabled, QString(8, u' '));
        QTest::newRow("any value but 1 refuses; 15 characters unchanged")
            << 0 << QStringLiteral("Ayşe Yılmazoğlu")
            << refuse + lines(disabled, QStringLiteral("Ayşe Yılmazoğlu"));
        QTest::newRow("14 characters after 1 blank")
            << 1 << QStringLiteral("Ali Veli Deniz")
            << unlock + lines(enabled, QStringLiteral(" Ali Veli Deniz"));
        QTest::newRow("longer than the display unchanged")
            << 2 << QStringLiteral("Tanımsız Personel 123")
            << refuse + lines(disabled, QStringLiteral("Tanımsız Personel 123"));
    }

    void answerOnTheDisplay()
    {
        QFETCH(int, izin);
        QFETCH(QString, isim);
        QFETCH(QStringList, calls);
        kur({QStringLiteral("tetiksuresi=45"), QStringLiteral("izinlisesi=3"),
             QStringLiteral("izinsizsesi=7")});
        ekle({1});
        m_link->start();
        // Clears the connect-all calls so that only the answer's calls are compared.
        m_site.calls.clear();
        Hareket hareket;
        hareket.kartno = QStringLiteral("00001");
        hareket.isim = isim;
        m_link->cihazagonder(1, izin, hareket);
        QCOMPARE(m_site.calls[1], calls);

        // No terminal object for the number: the answer goes nowhere.
        m_link->cihazagonder(99, izin, hareket);
        // contains is used because operator[] on calls would create the entry it checks for.
        QVERIFY(!m_site.calls.contains(99));
    }

    // Covers network, serial and inactive devices plus one that is down. The inactive device 3 is
    // never opened but still gets an object, and its durum goes from 1 to 2. The serial rows pass
    // port, machine number and baud rate to the open call.
    void connectAll()
    {
        kur();
        ekle({.cihazno = 1});
        ekle({.cihazno = 2, .ipport = 4371});
        ekle({.cihazno = 3, .aktif = 0, .durum = 1});
        ekle({.cihazno = 4, .baglantitipi = 2, .baudrate = 3, .portno = 2, .makineno = 3});
        ekle({.cihazno = 5, .baglantitipi = 0, .baudrate = 1});
        m_site.down = {2};
        m_link->start();
        QVERIFY(m_link->denetimCalisiyor());
        QCOMPARE(m_site.calls[1], QStringList{QStringLiteral("openNetwork 127.0.0.1 4370")});
        QCOMPARE(m_site.calls[2], QStringList{QStringLiteral("openNetwork 127.0.0.1 4371")});
        QVERIFY(m_site.calls[3].isEmpty());
        QCOMPARE(m_site.calls[4], QStringList{QStringLiteral("openSerial 2 3 38400")});
        QCOMPARE(m_site.calls[5], QStringList{QStringLiteral("openSerial 1 1 9600")});
        for (int cihazno = 1; cihazno <= 5; ++cihazno)
            QVERIFY(terminal(cihazno));
        QCOMPARE(m_db->column(QStringLiteral("select durum from cihazlar order by cihazno")),
                 (QStringList{"1", "2", "2", "1", "1"}));
        // The grid shows it.
        QCOMPARE(m_datalar->cihaztable->record(0).value(QStringLiteral("durum")).toInt(), 1);

        // A second connect-all (the next login) keeps one object per device.
        m_link->start();
        // A second start makes no new objects, and one transaction still reaches the engine once,
        // so the binding is not doubled.
        QCOMPARE(m_link->findChildren<ZkTerminal *>().size(), 5);
        terminal(1)->fire(1, 2);
        QCOMPARE(m_motor.gecisler.size(), 1);
    }

    void baudRateCodes_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("rate");
        // Codes 1 to 5 select rates from 9600 up to 115200; any other code gives 0.
        const QList<std::pair<int, int>> rows{{1, 9600}, {2, 19200}, {3, 38400}, {4, 57600},
                                              {5, 115200}, {0, 0}, {6, 0}, {-1, 0}};
        for (auto [code, rate] : rows)
            QTest::addRow("%d", code) << code << rate;
    }

    void baudRateCodes()
    {
        QFETCH(int, code);
        QFETCH(int, rate);
        kur();
        ekle({.cihazno = 1, .baglantitipi = 2, .baudrate = code});
        m_link->start();
        QCOMPARE(m_site.calls[1], QStringList{QStringLiteral("openSerial 1 1 %1").arg(rate)});
    }

    void withoutDatabaseOnlySupervisionStarts()
    {
        kur();
        ekle({1});
        // With the connection closed, no device rows can be read, so no terminal object is made,
        // but supervision still runs.
        m_datalar->baglanti.close();
        m_link->start();
        QVERIFY(!terminal(1));
        QVERIFY(m_link->denetimCalisiyor());
    }

    void supervisionTicks_data()
    {
        QTest::addColumn<QString>("beklemesuresi");
        QTest::addColumn<int>("ticks");
        QTest::addColumn<QList<int>>("passes");
        QTest::addColumn<bool>("warned");
        // With period p the first pass comes at tick 2p + 1 and then every p ticks: p = 60 gives
        // 121, 181 and 241, and p = 2 gives 5, 7, 9 and 11. A period of 1 never supervises; 0 or a
        // negative value falls back to 60 with a single message naming the key.
        const QList<int> every60{121, 181, 241};
        QTest::newRow("60") << QStringLiteral("60") << 260 << every60 << false;
        QTest::newRow("1: never") << QStringLiteral("1") << 400 << QList<int>() << false;
        QTest::newRow("2") << QStringLiteral("2") << 12 << QList<int>{5, 7, 9, 11} << false;
        QTest::newRow("0 falls back to 60") << QStringLiteral("0") << 260 << every60 << true;
        QTest::newRow("-5 falls back to 60") << QStringLiteral("-5") << 260 << every60 << true;
    }

    void supervisionTicks()
    {
        QFETCH(QString, beklemesuresi);
        QFETCH(int, ticks);
        QFETCH(QList<int>, passes);
        QFETCH(bool, warned);
        kur({QStringLiteral("beklemesuresi=") + beklemesuresi});
        ekle({1});
        m_link->start();
        m_site.calls.clear();
        QCOMPARE(tikla(ticks), passes);
        // Each pass sends exactly one check to device 1.
        QCOMPARE(m_site.calls[1].count(QStringLiteral("check 1")), passes.size());
        QCOMPARE(m_prompter.messages.size(), warned ? 1 : 0);
        if (warned) {
            QVERIFY(m_prompter.messages[0].contains(QStringLiteral("beklemesuresi")));
            QCOMPARE(m_link->beklemesuresi(), 60);
        }
    }

    void passesGoOnPastTheCounterLimit()
    {
        kur();
        ekle({1});
        m_link->start();
        tikla(10000);
        ayarla(1, "denemesayisi", 3);
        // The counter goes back to 124 at the pass of tick 10021; the next comes at 181.
        QCOMPARE(tikla(100), (QList<int>{10021, 10078}));
        QCOMPARE(kolon(1, "denemesayisi"), 3); // the first-pass reset does not come again
    }

    // The first pass sets retry counters to zero only on active rows; later passes leave the
    // counters alone.
    void firstPassClearsRetryCounters()
    {
        kur({QStringLiteral("beklemesuresi=2")});
        ekle({.cihazno = 1, .denemesayisi = 4});
        ekle({.cihazno = 2, .aktif = 0, .denemesayisi = 4});
        m_link->start();
        gecis();
        QCOMPARE(kolon(1, "denemesayisi"), 0);
        QCOMPARE(kolon(2, "denemesayisi"), 4);
        ayarla(1, "denemesayisi", 4);
        gecis();
        QCOMPARE(kolon(1, "denemesayisi"), 4);
    }

    void lostTerminalIsReconnected()
    {
        kur({QStringLiteral("beklemesuresi=2")});
        ekle({.cihazno = 1, .cihazadi = QStringLiteral("Ana Giriş")});
        m_link->start();
        // The spies are made after start so they count only the signals of supervision passes.
        QSignalSpy basladi(m_link.get(), &DeviceLink::calismaBasladi);
        QSignalSpy bitti(m_link.get(), &DeviceLink::calismaBitti);
        gecis();
        QCOMPARE(basladi.size(), 0);
        QCOMPARE(kolon(1, "durum"), 1);

        m_site.down = {1};
        gecis();
        QCOMPARE(basladi.size(), 1);
        QCOMPARE(basladi[0][0].toString(),
                 QStringLiteral("Connecting to Ana Giriş Please wait..."));
        // takeFirst removes the failed result, so takeLast further on reads the result of the
        // reconnect.
        QCOMPARE(bitti.takeFirst()[0].toBool(), false);
        QCOMPARE(kolon(1, "durum"), 2);
        QCOMPARE(kolon(1, "denemesayisi"), 1);
        gecis();
        QCOMPARE(kolon(1, "denemesayisi"), 2);

        m_site.down.clear();
        m_site.calls.clear();
        gecis();
        QCOMPARE(m_site.calls[1], QStringList{QStringLiteral("openNetwork 127.0.0.1 4370")});
        QCOMPARE(bitti.takeLast()[0].toBool(), true);
        QCOMPARE(kolon(1, "durum"), 1);
        QCOMPARE(kolon(1, "denemesayisi"), 0);

        // A failed check mended by the attempt in the same pass leaves the row alone.
        ayarla(1, "denemesayisi", 2);
        m_site.checkFails = {1};
        m_site.calls.clear();
        gecis();
        QCOMPARE(m_site.calls[1], (QStringList{QStringLiteral("check 1"),
                                               QStringLiteral("openNetwork 127.0.0.1 4370")}));
        QCOMPARE(kolon(1, "durum"), 1);
        QCOMPARE(kolon(1, "denemesayisi"), 2);
    }

    void retryQuestion_data()
    {
        QTest::addColumn<QStringList>("ayarlar");
        QTest::addColumn<int>("limit");
        QTest::addColumn<bool>("answer");
        QTest::addColumn<bool>("headless");
        QTest::newRow("default limit, Yes") << QStringList() << 5 << true << false;
        QTest::newRow("default limit, No") << QStringList() << 5 << false << false;
        QTest::newRow("headless keeps trying") << QStringList() << 5 << false << true;
        QTest::newRow("limit 2") << QStringList{QStringLiteral("denemesayisi=2")} << 2 << false
                                 << false;
        // 258 − 256 = 2, as if the limit were kept in a single byte.
        QTest::newRow("limit 258 wraps to 2")
            << QStringList{QStringLiteral("denemesayisi=258")} << 2 << true << false;
    }

    void retryQuestion()
    {
        QFETCH(QStringList, ayarlar);
        QFETCH(int, limit);
        QFETCH(bool, answer);
        QFETCH(bool, headless);
        kur(QStringList{QStringLiteral("beklemesuresi=2")} + ayarlar);
        ekle({1});
        m_link->start();
        m_site.down = {1};
        m_prompter.answer = answer;
        m_prompter.headless = headless;
        // Each failed pass adds one to the counter and asks nothing, until the counter reaches the
        // limit.
        for (int attempt = 1; attempt <= limit; ++attempt) {
            gecis();
            QCOMPARE(kolon(1, "denemesayisi"), attempt);
        }
        QVERIFY(m_prompter.questions.isEmpty());
        gecis();
        QCOMPARE(m_prompter.questions,
                 QStringList{QStringLiteral("Connection Problem: Can't connect to device that "
                                            "number 1 for %1 times. Do you want to continue to "
                                            "try connection?")
                                 .arg(limit)});
        QVERIFY(m_prompter.warningIcon);
        QCOMPARE(kolon(1, "denemesayisi"), 0);
        // Yes keeps the device active; No sets aktif to 0. Headless always keeps trying, so the
        // safe answer it returns is the one that keeps trying.
        const bool keepsTrying = headless || answer;
        QCOMPARE(kolon(1, "aktif"), keepsTrying ? 1 : 0);

        m_site.calls.clear();
        gecis();
        // A device that is still active gets one open attempt in the next pass; an inactive one
        // gets none.
        QCOMPARE(m_site.calls[1].size(), keepsTrying ? 1 : 0);
        // An inactive device's events still reach the engine.
        terminal(1)->fire(5, 2);
        QCOMPARE(m_motor.gecisler.size(), 1);
    }

    void deviceAddedLaterIsSupervised()
    {
        kur({QStringLiteral("beklemesuresi=2")});
        m_link->start();
        // Inserted after start: the next pass must find the row, make its terminal, connect it and
        // bind it to the engine.
        ekle({6});
        gecis();
        QVERIFY(terminal(6));
        QCOMPARE(kolon(6, "durum"), 1);
        terminal(6)->fire(1, 2);
        QCOMPARE(m_motor.gecisler, (QList<Gecis>{{QStringLiteral("00001"), 6, 2}}));
    }

    void connectButton()
    {
        kur();
        ekle({1});
        m_link->start();
        ekle({.cihazno = 5, .aktif = 0, .ipport = 4375});
        // Refreshes the table model after the direct insert, so the grid holds row 5.
        m_datalar->cihaztable->select();

        // The button connects device 5 even though it is inactive.
        m_link->baglanbutonClick(5);
        QVERIFY(terminal(5));
        QCOMPARE(m_site.calls[5], QStringList{QStringLiteral("openNetwork 127.0.0.1 4375")});
        QCOMPARE(kolon(5, "durum"), 1);
        // Objects made by the button are not bound to the engine.
        terminal(5)->fire(1, 2);
        QVERIFY(m_motor.gecisler.isEmpty());

        m_site.down = {5};
        m_link->baglanbutonClick(5);
        QCOMPARE(kolon(5, "durum"), 2);
        // A failed second click reuses device 5's object, so the link holds two terminals in
        // total.
        QCOMPARE(m_link->findChildren<ZkTerminal *>().size(), 2);

        // The button on a device of connect-all keeps its binding.
        m_link->baglanbutonClick(1);
        terminal(1)->fire(1, 2);
        QCOMPARE(m_motor.gecisler.size(), 1);
    }
};

// Runs without widgets, because the fake prompter never shows a window.
QTEST_GUILESS_MAIN(TestZkBaglantisi)
#include "tst_zkbaglantisi.moc"
