/*
 * Drives the Tkapiayarform window over a KayitOrtami fixture made anew for each test, with a
 * ZkBaglantisi whose terminal factory yields SahteTerminal objects. A test seeds rows with SQL,
 * then pencereAc builds the link and the window. tikla presses navigator buttons, cihazaGit moves
 * the cursor by device number and gecerli reads a cell of the current row. Results are checked in
 * the stored rows, in the prompter's recorded questions and in the terminal objects the link hands
 * out through zkem. cleanup releases window, link and fixture in that order, since each uses the
 * next.
 */
#include "izgarayardimcilari.h"
#include "degerkutusu.h"
#include "kayitortami.h"
#include "tkapigrupform.h"
#include "tkapiayarform.h"
#include "verigezgini.h"
#include "zkbaglantisi.h"

#include <QPushButton>
#include <QToolButton>

namespace {

// A terminal that answers every open as told and remembers how it was opened.
class SahteTerminal : public ZkTerminal
{
public:
    using ZkTerminal::ZkTerminal;
    // Records "serial:" plus the port and calls done at once with acilir. The other two numbers
    // are ignored, so only the port can be checked.
    void openSerialLink(int port, int, int, Done done) override
    {
        acilislar << QStringLiteral("serial:%1").arg(port);
        done(acilir);
    }
    // Records address and port joined by a colon, the form the connect test compares against. It
    // answers done before returning, so the outcome is in place when the click that caused the
    // open returns.
    void openNetworkLink(const QString &adres, int port, Done done) override
    {
        acilislar << QStringLiteral("%1:%2").arg(adres).arg(port);
        done(acilir);
    }
    // Answers with the same acilir as the opens, so a check never disagrees with the open before
    // it.
    void checkLink(int, Done done) override { done(acilir); }
    // Every command reports success, so the window never takes a failure path through these.
    bool unlockDoor(int, int) override { return true; }
    bool playSound(int) override { return true; }
    bool clearDisplay() override { return true; }
    bool writeDisplayLine(int, int, const QString &) override { return true; }
    bool finishAnswer(int) override { return true; }

    // Holds one entry per open call, in call order; a test reads it after a connect to see which
    // address was used.
    QStringList acilislar;
    // Outcome handed to every done callback; it stays true unless a test sets it, so opens and
    // checks succeed.
    bool acilir = true;
};

// Gives LinkContext a GecisDenetimi whose gecisdenetle ignores its arguments.
class SahteMotor : public GecisDenetimi
{
public:
    void gecisdenetle(const QString &, int, int) override {}
};

} // namespace

// The ZK device window: devices are numbered by the window, added and deleted with their
// terminal objects, and connected with "Connect".
class TestKapiAyarForm : public QObject
{
    Q_OBJECT

    std::unique_ptr<KayitOrtami> m_ortam;
    // Declared before m_link, so on destruction it goes after the link that was given it.
    SahteMotor m_motor;
    std::unique_ptr<ZkBaglantisi> m_link;
    std::unique_ptr<Tkapiayarform> m_pencere;

    // Tests insert their rows before calling this, then work on the window it leaves shown.
    void pencereAc()
    {
        // The factory takes the parent the link passes and returns a SahteTerminal. This is why
        // objects from zkem can be cast back to SahteTerminal.
        m_link = std::make_unique<ZkBaglantisi>(
            LinkContext{*m_ortam->datalar, m_motor, m_ortam->prompter},
            [](QObject *parent) { return new SahteTerminal(parent); });
        // The window gets the link as a raw pointer while m_link keeps ownership, so the window
        // has to be released first, as cleanup does.
        m_pencere = std::make_unique<Tkapiayarform>(*m_ortam->datalar, m_link.get(),
                                                    m_ortam->prompter);
        m_pencere->show();
        // A QVERIFY failure here returns only from pencereAc. The failure is still recorded, but
        // the calling test goes on.
        QVERIFY(QTest::qWaitForWindowExposed(m_pencere.get()));
    }

    VeriIzgarasi &izgara() { return *m_pencere->izgara(); }
    void tikla(VeriGezgini::Dugme dugme) { m_pencere->gezgin()->dugme(dugme)->click(); }
    void cihazaGit(int cihazno)
    {
        // satir turns the device number into the grid row that holds it; tests know devices by
        // number, not by position.
        izgara().satiraGit(m_ortam->satir(QStringLiteral("cihazno"), cihazno));
    }
    QString gecerli(const QString &alan)
    {
        // Reads display text, not the stored value: a durum of 2 reads "Not Connected" and a
        // giris_cikis of 1 reads "In".
        return hucre(izgara(), izgara().gecerliSatir(), alan).data().toString();
    }

private Q_SLOTS:
    void init()
    {
        m_ortam = std::make_unique<KayitOrtami>();
        // If kur fails, QtTest skips the test function.
        QVERIFY(m_ortam->kur());
    }

    void cleanup()
    {
        // The window points to the link, and both use the fixture's datalar and prompter, so they
        // are released in reverse order of creation.
        m_pencere.reset();
        m_link.reset();
        m_ortam.reset();
    }

    void emptyTableProposesDeviceOneNamedCihaz1()
    {
        pencereAc();
        QCOMPARE(m_pencere->windowTitle(), QStringLiteral("Door / Device Settings"));
        tikla(VeriGezgini::Dugme::Ekle);
        QCOMPARE(gecerli(QStringLiteral("cihazno")), QStringLiteral("1"));
        QCOMPARE(gecerli(QStringLiteral("cihazadi")), QStringLiteral("Cihaz1"));
        // The terminal object for device 1 exists right after Ekle, before anything is saved.
        QVERIFY(m_link->zkem(1));
        // The number is the window's: it cannot be typed over.
        QVERIFY(!(hucre(izgara(), izgara().gecerliSatir(), QStringLiteral("cihazno")).flags()
                  & Qt::ItemIsEditable));

        QVERIFY(hucreyeYaz(izgara(), izgara().gecerliSatir(), QStringLiteral("ipadres"),
                           QStringLiteral("10.0.0.7")));
        tikla(VeriGezgini::Dugme::Kaydet);
        // cihazlar lists stored devices as number:name.
        QCOMPARE(m_ortam->cihazlar(), QStringList{QStringLiteral("1:Cihaz1")});
        QCOMPARE(m_ortam->db->scalar(QStringLiteral("select ipadres from cihazlar")).toString(),
                 QStringLiteral("10.0.0.7"));
        // After the save the cursor stays on the same device.
        QCOMPARE(gecerli(QStringLiteral("cihazno")), QStringLiteral("1"));
    }

    void newDeviceGetsAnAuthorityRowPerGroup()
    {
        QVERIFY(m_ortam->sql(QStringLiteral(
            "insert into gruplar (id, grup_adi) values (1, 'A'), (2, 'B'), (3, 'C')")));
        pencereAc();
        tikla(VeriGezgini::Dugme::Ekle);
        tikla(VeriGezgini::Dugme::Kaydet);
        // There is one authority row per group, written as device:group. The count below confirms
        // that all four flags are set on each.
        QCOMPARE(m_ortam->yetkiler(), (QStringList{QStringLiteral("1:1"), QStringLiteral("1:2"),
                                                   QStringLiteral("1:3")}));
        QCOMPARE(m_ortam->db->scalar(QStringLiteral(
                     "select count(*) from kapi_yetkileri where herzamanyetki=1 and "
                     "parmakiziyetki=1 and kartyetki=1 and sifreyetki=1")).toInt(),
                 3);
    }

    void deletedNumberIsProposedAgain()
    {
        QVERIFY(m_ortam->sql(QStringLiteral(
            "insert into cihazlar (cihazno, cihazadi) values (1, 'A'), (2, 'B'), (3, 'C')")));
        pencereAc();
        // The seeded rows bypass the window, so their terminal objects are registered by hand.
        // This lets the test see that deleting device 2 removes its object.
        for (int cihazno : {1, 2, 3})
            m_link->cihazEklendi(cihazno);

        cihazaGit(2);
        tikla(VeriGezgini::Dugme::Sil);
        // The question is recorded with nothing before the bar; its icon is checked separately.
        QCOMPARE(m_ortam->prompter.sorular,
                 QStringList{QStringLiteral("|Are you sure want to delete this device? ")});
        QCOMPARE(m_ortam->prompter.sorununSimgesi, Prompter::Icon::Warning);
        QCOMPARE(m_ortam->cihazlar(), (QStringList{QStringLiteral("1:A"), QStringLiteral("3:C")}));
        QVERIFY(!m_link->zkem(2));
        QVERIFY(m_link->zkem(1) && m_link->zkem(3));

        tikla(VeriGezgini::Dugme::Ekle);
        // The gap left by device 2 is proposed, not 4, the number after the highest.
        QCOMPARE(gecerli(QStringLiteral("cihazno")), QStringLiteral("2"));
        QCOMPARE(gecerli(QStringLiteral("cihazadi")), QStringLiteral("Cihaz2"));
        QVERIFY(m_link->zkem(2));
    }

    void cancelledDeletionKeepsDeviceAndItsObject()
    {
        QVERIFY(m_ortam->sql(QStringLiteral(
            "insert into cihazlar (cihazno, cihazadi) values (1, 'A'), (2, 'B')")));
        QVERIFY(m_ortam->sql(QStringLiteral(
            "insert into kapi_yetkileri (cihazno, grup_id) values (2, 1)")));
        pencereAc();
        m_link->cihazEklendi(2);
        // cevap false answers No to the delete question.
        m_ortam->prompter.cevap = false;
        cihazaGit(2);
        tikla(VeriGezgini::Dugme::Sil);
        QCOMPARE(m_ortam->prompter.sorular.size(), 1);
        QCOMPARE(m_ortam->cihazlar(), (QStringList{QStringLiteral("1:A"), QStringLiteral("2:B")}));
        // The refused delete keeps the authority row of device 2 as well as its device row.
        QCOMPARE(m_ortam->yetkiler(), QStringList{QStringLiteral("2:1")});
        QVERIFY(m_link->zkem(2));
    }

    void insertPostsTheRowBeingTyped()
    {
        pencereAc();
        tikla(VeriGezgini::Dugme::Ekle);
        // The second Ekle posts the row being typed before starting another. The new row is
        // therefore numbered 2, and both rows are present after Kaydet.
        tikla(VeriGezgini::Dugme::Ekle);
        QCOMPARE(gecerli(QStringLiteral("cihazno")), QStringLiteral("2"));
        tikla(VeriGezgini::Dugme::Kaydet);
        QCOMPARE(m_ortam->cihazlar(),
                 (QStringList{QStringLiteral("1:Cihaz1"), QStringLiteral("2:Cihaz2")}));
    }

    void connectOpensTheDeviceUnderTheCursor()
    {
        // With baglantitipi 1 the connect goes to the row's network address and port; durum starts
        // at 2.
        QVERIFY(m_ortam->sql(QStringLiteral(
            "insert into cihazlar (cihazno, cihazadi, baglantitipi, ipadres, ipport, durum) "
            "values (4, 'Gate', 1, '10.1.1.4', 4370, 2)")));
        pencereAc();
        cihazaGit(4);
        QCOMPARE(gecerli(QStringLiteral("durum")), QStringLiteral("Not Connected"));
        m_pencere->baglanDugmesi()->click();
        // static_cast matches because the factory in pencereAc makes only SahteTerminal objects.
        // The QVERIFY below catches a missing object for device 4.
        auto *terminal = static_cast<SahteTerminal *>(m_link->zkem(4));
        QVERIFY(terminal);
        QCOMPARE(terminal->acilislar, QStringList{QStringLiteral("10.1.1.4:4370")});
        // The opened link writes durum 1 to the table, and the grid shows it as text with an icon.
        QCOMPARE(m_ortam->db->scalar(QStringLiteral("select durum from cihazlar")).toInt(), 1);
        QCOMPARE(gecerli(QStringLiteral("durum")), QStringLiteral("Connected"));
        QVERIFY(!hucre(izgara(), izgara().gecerliSatir(), QStringLiteral("durum"))
                     .data(Qt::DecorationRole)
                     .isNull());
    }

    void doorGroupsRenamedThereShowInTheDeviceGrid()
    {
        QVERIFY(m_ortam->sql(QStringLiteral(
            "insert into kapi_gruplari (id, kapi_adi) values (1, 'Lobby'), (2, 'Store')")));
        QVERIFY(m_ortam->sql(QStringLiteral(
            "insert into cihazlar (cihazno, cihazadi, kapi_grubu) values (1, 'A', 2)")));
        pencereAc();
        cihazaGit(1);
        QCOMPARE(gecerli(QStringLiteral("kapi_grubu")), QStringLiteral("Store"));

        // Registered before the button click, because the door-group window runs modally. The
        // click returns only after the callback has closed it.
        modaldaCalistir<Tkapigrupform>([](Tkapigrupform *kapilar) {
            QCOMPARE(kapilar->windowTitle(), QStringLiteral("Door Groups"));
            // Grid row 1 is the second group, Store, the one the device points to.
            QVERIFY(hucreyeYaz(*kapilar->izgara(), 1, QStringLiteral("kapi_adi"),
                               QStringLiteral("Stores")));
            kapilar->kapatDugmesi()->click();
        });
        m_pencere->kapiGruplariDugmesi()->click();
        // The device grid shows the new name as soon as the modal window closes, without reopening
        // the device window.
        QCOMPARE(gecerli(QStringLiteral("kapi_grubu")), QStringLiteral("Stores"));
    }

    void doorGroupIsChosenFromTheList()
    {
        QVERIFY(m_ortam->sql(QStringLiteral(
            "insert into kapi_gruplari (id, kapi_adi) values (1, 'Lobby'), (2, 'Store')")));
        QVERIFY(m_ortam->sql(QStringLiteral(
            "insert into cihazlar (cihazno, cihazadi, kapi_grubu, giris_cikis) "
            "values (1, 'A', 0, 1)")));
        pencereAc();
        cihazaGit(1);
        const QModelIndex yer =
            hucre(izgara(), izgara().gecerliSatir(), QStringLiteral("kapi_grubu"));
        izgara().setCurrentIndex(yer);
        // edit opens the cell editor inside the viewport, which is where findChild looks for it.
        izgara().edit(yer);
        auto *kutu = izgara().viewport()->findChild<DegerKutusu *>();
        QVERIFY(kutu);
        // The editor lists both door groups.
        QCOMPARE(kutu->count(), 2);
        kutu->setCurrentIndex(kutu->findText(QStringLiteral("Lobby")));
        tikla(VeriGezgini::Dugme::Kaydet);
        QCOMPARE(m_ortam->db->scalar(QStringLiteral("select kapi_grubu from cihazlar")).toInt(),
                 1);
        QCOMPARE(gecerli(QStringLiteral("kapi_grubu")), QStringLiteral("Lobby"));
        // giris_cikis 1 still reads "In", so saving the door group left the other lookup field
        // alone.
        QCOMPARE(gecerli(QStringLiteral("giris_cikis")), QStringLiteral("In"));
    }

    void withoutALinkTheWindowStillKeepsTheDevices()
    {
        // No pencereAc here: the window is built with a null link and is not waited on for
        // exposure.
        m_pencere = std::make_unique<Tkapiayarform>(*m_ortam->datalar, nullptr, m_ortam->prompter);
        m_pencere->show();
        // With no link the connect button is disabled. Adding and saving still store the device,
        // as they do with a link.
        QVERIFY(!m_pencere->baglanDugmesi()->isEnabled());
        tikla(VeriGezgini::Dugme::Ekle);
        tikla(VeriGezgini::Dugme::Kaydet);
        QCOMPARE(m_ortam->cihazlar(), QStringList{QStringLiteral("1:Cihaz1")});
    }
};

// QTEST_MAIN builds the application and runs the private slots in order, with init and cleanup
// around each. The moc include is needed because Q_OBJECT sits in this .cpp file.
QTEST_MAIN(TestKapiAyarForm)
#include "tst_kapiayarform.moc"
