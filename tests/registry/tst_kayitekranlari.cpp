/*
 * Each test seeds four door groups and five devices in init and builds one window or dialog over
 * the fixture without any link. It puts the cursor on a chosen row and hands the widget to kaydet.
 * kaydet shows the widget, checks its size with an allowance for the frame, and writes a grab of
 * it as registry-<name>.png into the folder dizin returns.
 */
#include "izgarayardimcilari.h"
#include "kayitortami.h"
#include "tegs_kapiayarform.h"
#include "thesapform.h"
#include "tkapiayarform.h"
#include "tkapigrupform.h"
#include "tmw_kapiayarform.h"
#include "tyenicihazform.h"

#include <QDir>
#include <QLineEdit>
#include <QProgressBar>

// Renders every registry window to a PNG file (offscreen), so that the screens can be
// looked at without a display, and checks that each fits a 1280x800 screen with its
// frame. The files go to $ACCESS_SCREENS_DIR, or to screens/ in the build folder.
class TestKayitEkranlari : public QObject
{
    Q_OBJECT

    std::unique_ptr<KayitOrtami> m_ortam;

    static QString dizin()
    {
        const QString ayar = qEnvironmentVariable("ACCESS_SCREENS_DIR");
        // An unset and an empty variable both fall back to ACCESS_SCREENS_DEFAULT, a macro that
        // expands to a string literal.
        return ayar.isEmpty() ? QStringLiteral(ACCESS_SCREENS_DEFAULT) : ayar;
    }

    void kaydet(QWidget &pencere, const QString &ad)
    {
        pencere.show();
        QVERIFY(QTest::qWaitForWindowExposed(&pencere));
        // Lets pending layout and paint events run before the size is read and the window is
        // grabbed.
        QCoreApplication::processEvents();
        // A title bar and borders add about 40 by 16 pixels on a desktop.
        QVERIFY2(pencere.width() + 16 <= 1280 && pencere.height() + 40 <= 800,
                 qPrintable(QStringLiteral("%1 is %2x%3").arg(ad).arg(pencere.width())
                                .arg(pencere.height())));
        // mkpath also succeeds when the folder already exists, so a rerun writes over the same
        // files.
        QVERIFY(QDir().mkpath(dizin()));
        const QString dosya = dizin() + QStringLiteral("/registry-") + ad + QStringLiteral(".png");
        QVERIFY2(pencere.grab().save(dosya), qPrintable(dosya));
        qInfo().noquote() << "wrote" << dosya;
    }

private Q_SLOTS:
    void init()
    {
        m_ortam = std::make_unique<KayitOrtami>();
        QVERIFY(m_ortam->kur());
        QVERIFY(m_ortam->sql(QStringLiteral(
            "insert into kapi_gruplari (id, kapi_adi, antipassback) values "
            "(1, 'Main Entrance', 1), (2, 'Warehouse', 0), (3, 'Offices', 0), "
            "(4, 'Car Park', 1)")));
        // The rows mix baglantitipi 1 and 2, aktif 0 and 1 and durum 1 and 2, and one has an empty
        // ipadres, so the grids show differing cells.
        QVERIFY(m_ortam->sql(QStringLiteral(
            "insert into cihazlar (cihazno, cihazadi, aktif, baglantitipi, makineno, portno, "
            "baudrate, ipadres, ipport, giris_cikis, kapi_grubu, durum, cihazadres) values "
            "(1, 'Main Gate In', 1, 1, 1, 1, 5, '192.168.1.201', 4370, 1, 1, 1, 1), "
            "(2, 'Main Gate Out', 1, 1, 1, 1, 5, '192.168.1.202', 4370, 2, 1, 1, 2), "
            "(3, 'Warehouse Door', 1, 2, 3, 2, 3, '', 4370, 1, 2, 2, 3), "
            "(4, 'Office Turnstile', 0, 1, 1, 1, 5, '192.168.1.204', 4370, 1, 3, 2, 4), "
            "(5, 'Car Park Barrier', 1, 1, 1, 1, 5, '192.168.1.205', 4370, 1, 4, 1, 5)")));
    }

    void cleanup() { m_ortam.reset(); }

    void zkDeviceWindow()
    {
        Tkapiayarform pencere(*m_ortam->datalar, nullptr, m_ortam->prompter);
        // Each device window starts on a different row, so the pictures differ in their current
        // row.
        pencere.izgara()->satiraGit(0);
        kaydet(pencere, QStringLiteral("zk-devices"));
    }

    void egsDeviceWindow()
    {
        Tegs_kapiayarform pencere(*m_ortam->datalar, nullptr, m_ortam->prompter);
        pencere.izgara()->satiraGit(1);
        kaydet(pencere, QStringLiteral("egs-devices"));
    }

    void mwDeviceWindow()
    {
        Tmw_kapiayarform pencere(*m_ortam->datalar, nullptr, m_ortam->prompter);
        pencere.izgara()->satiraGit(2);
        kaydet(pencere, QStringLiteral("mw-devices"));
    }

    void doorGroupsWindow()
    {
        Tkapigrupform pencere(*m_ortam->datalar, m_ortam->prompter);
        pencere.izgara()->satiraGit(0);
        kaydet(pencere, QStringLiteral("door-groups"));
    }

    void deviceDialog()
    {
        Dataset &cihazlar = *m_ortam->datalar->cihaztable;
        // The dialog gets the device and door-group datasets and 2 as its third argument; its
        // number field is then filled by hand.
        Tyenicihazform pencere(cihazlar, *m_ortam->datalar->kapigruptable, 2);
        pencere.setWindowTitle(QStringLiteral("Edit Device"));
        pencere.numara()->setText(QStringLiteral("3"));
        kaydet(pencere, QStringLiteral("device-dialog"));
    }

    void progressWindow()
    {
        Thesapform pencere;
        pencere.setWindowTitle(QStringLiteral("Equalizing Personnel with TavelnorPDKS..."));
        // A bar at 95 of 250 shows partial progress.
        pencere.cubuk()->setRange(0, 250);
        pencere.cubuk()->setValue(95);
        kaydet(pencere, QStringLiteral("progress"));
    }
};

QTEST_MAIN(TestKayitEkranlari)
#include "tst_kayitekranlari.moc"
