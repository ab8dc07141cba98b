#include "egsbaglantisi.h"
#include "egscerceve.h"
#include "izgarayardimcilari.h"
#include "kayitortami.h"
#include "tegs_kapiayarform.h"
#include "thesapform.h"
#include "fakeclock.h"
#include "loopbacktransport.h"
#include "verigezgini.h"

#include <QProgressBar>
#include <QPushButton>
#include <QToolButton>

namespace {
class SahteMotor : public GecisDenetimi
{
public:
    // Ignores every call, so the link can run without any access-control behaviour.
    void gecisdenetle(const QString &, int, int) override {}
};
} // namespace

// The EGS device window: devices edited in the grid with bus addresses the bus can carry,
// devices added by hand, and automatic addressing with the progress window.
class TestEgsKapiAyarForm : public QObject
{
    Q_OBJECT

    std::unique_ptr<KayitOrtami> m_ortam;
    std::unique_ptr<Tegs_kapiayarform> m_pencere;

    // With no link the window is built without addressing; see the last test.
    void pencereAc(EgsBaglantisi *link = nullptr)
    {
        m_pencere = std::make_unique<Tegs_kapiayarform>(*m_ortam->datalar, link,
                                                        m_ortam->prompter);
        m_pencere->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_pencere.get()));
    }

    VeriIzgarasi &izgara() { return *m_pencere->izgara(); }
    void tikla(VeriGezgini::Dugme dugme) { m_pencere->gezgin()->dugme(dugme)->click(); }
    QStringList cihazlar()
    {
        return m_ortam->db->column(QStringLiteral("select concat_ws(',', cihazno, cihazadres, "
                                                  "cihazadi) from cihazlar order by cihazno"));
    }

private Q_SLOTS:
    void init()
    {
        m_ortam = std::make_unique<KayitOrtami>();
        // The ini lines written for this environment select device model 1, the EGS, under
        // [ayarlar].
        QVERIFY(m_ortam->kur({QStringLiteral("[ayarlar]"), QStringLiteral("cihazmodel=1")}));
    }

    void cleanup()
    {
        // The window goes first because it was built on the environment's data module.
        m_pencere.reset();
        m_ortam.reset();
    }

    void deviceAddedByHandGetsAFreeNumberAsItsAddress()
    {
        QVERIFY(m_ortam->sql(QStringLiteral("insert into cihazlar (cihazno, cihazadres, "
                                            "cihazadi) values (1, 1, 'A'), (3, 3, 'C')")));
        pencereAc();
        // Numbers 1 and 3 are taken, so the new row gets 2, which also becomes its address and
        // names it "Cihaz2". No message is shown.
        tikla(VeriGezgini::Dugme::Ekle);
        tikla(VeriGezgini::Dugme::Kaydet);
        QCOMPARE(cihazlar(), (QStringList{QStringLiteral("1,1,A"), QStringLiteral("2,2,Cihaz2"),
                                          QStringLiteral("3,3,C")}));
        QVERIFY(m_ortam->prompter.mesajlar.isEmpty());
    }

    void addressTheBusCannotCarryIsRefused_data()
    {
        QTest::addColumn<QString>("adres");
        QTest::addColumn<QString>("mesaj");
        // Address 256 does not fit in one byte; address 1 already belongs to device A, while the
        // edited row 1 is B.
        QTest::newRow("past one byte")
            << QStringLiteral("256")
            << QStringLiteral("Warning|Device address 256 is out of range: the bus reaches "
                              "addresses 0 to 255.");
        QTest::newRow("another device's")
            << QStringLiteral("1")
            << QStringLiteral("Warning|Device address 1 is already used by the device \"A\". "
                              "Please choose another address.");
    }

    void addressTheBusCannotCarryIsRefused()
    {
        QFETCH(QString, adres);
        QFETCH(QString, mesaj);
        QVERIFY(m_ortam->sql(QStringLiteral("insert into cihazlar (cihazno, cihazadres, "
                                            "cihazadi) values (1, 1, 'A'), (2, 2, 'B')")));
        pencereAc();
        // Post goes through the navigator's save button. A refused address raises exactly one
        // warning and leaves the stored rows unchanged.
        QVERIFY(hucreyeYaz(izgara(), 1, QStringLiteral("cihazadres"), adres));
        tikla(VeriGezgini::Dugme::Kaydet);
        QCOMPARE(m_ortam->prompter.mesajlar, QStringList{mesaj});
        QCOMPARE(cihazlar(), (QStringList{QStringLiteral("1,1,A"), QStringLiteral("2,2,B")}));

        // The row stays as typed until it is corrected or cancelled.
        QVERIFY(hucreyeYaz(izgara(), 1, QStringLiteral("cihazadres"), QStringLiteral("255")));
        tikla(VeriGezgini::Dugme::Kaydet);
        QCOMPARE(cihazlar(), (QStringList{QStringLiteral("1,1,A"), QStringLiteral("2,255,B")}));
    }

    void onlyTheDeviceNumberIsReadOnly()
    {
        QVERIFY(m_ortam->sql(QStringLiteral("insert into cihazlar (cihazno) values (1)")));
        pencereAc();
        // Only the device number is locked; name, in/out state, door group and address stay
        // editable.
        QVERIFY(!(hucre(izgara(), 0, QStringLiteral("cihazno")).flags() & Qt::ItemIsEditable));
        for (const char *alan : {"cihazadi", "giris_cikis", "kapi_grubu", "cihazadres"})
            QVERIFY(hucre(izgara(), 0, QString::fromLatin1(alan)).flags() & Qt::ItemIsEditable);
    }

    void addressingCreatesTheDevicesBehindTheProgressWindow()
    {
        QVERIFY(m_ortam->sql(QStringLiteral("insert into cihazlar (cihazno, cihazadi) "
                                            "values (7, 'Old')")));
        SahteMotor motor;
        // The link takes ownership of the transport; the raw pointer is kept only to inject
        // frames.
        auto *port = new LoopbackTransport;
        FakeClock saat;
        EgsBaglantisi link(*m_ortam->datalar, motor, m_ortam->prompter,
                           std::unique_ptr<Transport>(port), saat);
        pencereAc(&link);

        // The prompter's default answer is yes, so the confirmation lets addressing start. The
        // modal progress window opens with its bar hidden, and the grid is emptied, removing the
        // old device 7.
        m_pencere->adreslemeDugmesi()->click();
        QCOMPARE(m_ortam->prompter.sorular,
                 QStringList{QStringLiteral("UYARI|Are you sure appoint addres all devices?")});
        Thesapform *hesap = m_pencere->hesapform();
        QVERIFY(hesap->isVisible());
        QCOMPARE(hesap->windowTitle(), QStringLiteral("Appointing address to devices..."));
        QVERIFY(hesap->isModal());
        QVERIFY(hesap->cubuk()->isHidden());
        QCOMPARE(izgara().model()->rowCount(), 0);

        // Ticks the link until it reports step 4, after which the test feeds discovery replies.
        while (link.adim() < 4)
            link.tick();
        for (const quint8 adres : {quint8(5), quint8(9)}) {
            // The clock advances 1000 ms before each reply; devices at addresses 5 and 9 answer.
            saat.setNow(saat.nowMs() + 1000);
            port->inject(egs::kesifCevabi(adres));
        }
        saat.setNow(saat.nowMs() + 1000);
        // The end-of-discovery frame closes the progress window and leaves one grid row per reply.
        // Row 1 is the second device, named Cihaz2, at address 9.
        port->inject(egs::kesifSonu());
        QVERIFY(!hesap->isVisible());
        QVERIFY(!hesap->cubuk()->isHidden());
        QCOMPARE(izgara().model()->rowCount(), 2);
        QCOMPARE(hucre(izgara(), 1, QStringLiteral("cihazadi")).data().toString(),
                 QStringLiteral("Cihaz2"));
        QCOMPARE(hucre(izgara(), 1, QStringLiteral("cihazadres")).data().toInt(), 9);
    }

    void withoutALinkAddressingIsOff()
    {
        pencereAc();
        // Without a link the addressing button is disabled.
        QVERIFY(!m_pencere->adreslemeDugmesi()->isEnabled());
    }
};

QTEST_MAIN(TestEgsKapiAyarForm)
#include "tst_egs_kapiayarform.moc"
