/*
 * Tests the Hakkinda helpers and the TfrmSplash window that uses them: harmanla blends a picture
 * with the screen through a mask, ortala centres a window on a screen rectangle, and surumSatiri
 * builds the version line. The window tests check that the splash is composed once when shown and
 * that only the modal about box closes on a click.
 */
#include "hakkinda.h"
#include "tfrmsplash.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QTest>
#include <QTimer>

namespace {

// A one-pixel image, so each blend row checks a single pixel.
QImage tek(QRgb colour)
{
    QImage img(1, 1, QImage::Format_RGB888);
    img.setPixel(0, 0, colour);
    return img;
}

} // namespace

// The splash and about box: the blend through the mask, centring, the version line, and
// the window that shows them.
class TestHakkinda : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void blend_data()
    {
        QTest::addColumn<QRgb>("mask");
        QTest::addColumn<QRgb>("screen");
        QTest::addColumn<QRgb>("picture");
        QTest::addColumn<QRgb>("result");
        QTest::newRow("white mask shows the screen exactly")
            << qRgb(255, 255, 255) << qRgb(12, 200, 77) << qRgb(1, 2, 3) << qRgb(12, 200, 77);
        QTest::newRow("black mask shows the picture exactly")
            << qRgb(0, 0, 0) << qRgb(12, 200, 77) << qRgb(1, 2, 3) << qRgb(1, 2, 3);
        QTest::newRow("128 over white screen, black picture")
            << qRgb(128, 128, 128) << qRgb(255, 255, 255) << qRgb(0, 0, 0) << qRgb(128, 128, 128);
        QTest::newRow("128 over black screen, white picture")
            << qRgb(128, 128, 128) << qRgb(0, 0, 0) << qRgb(255, 255, 255) << qRgb(127, 127, 127);
        QTest::newRow("each division truncated on its own")
            << qRgb(1, 1, 1) << qRgb(254, 254, 254) << qRgb(254, 254, 254) << qRgb(253, 253, 253);
        QTest::newRow("only the mask's blue counts")
            << qRgb(255, 255, 0) << qRgb(10, 20, 30) << qRgb(40, 50, 60) << qRgb(40, 50, 60);
        // Per channel the result is maskBlue*screen/255 + (255-maskBlue)*picture/255, each
        // division truncated; red here is 20000/255=78 plus 7750/255=30, giving 108.
        QTest::newRow("colours blend one by one")
            << qRgb(0, 0, 100) << qRgb(200, 0, 255) << qRgb(50, 255, 0)
            << qRgb(100 * 200 / 255 + 155 * 50 / 255, 155 * 255 / 255, 100);
    }

    void blend()
    {
        QFETCH(QRgb, mask);
        QFETCH(QRgb, screen);
        QFETCH(QRgb, picture);
        QFETCH(QRgb, result);
        const QImage out = Hakkinda::harmanla(tek(picture), tek(mask), tek(screen));
        QCOMPARE(out.size(), QSize(1, 1));
        QCOMPARE(QColor(out.pixel(0, 0)), QColor(result));
    }

    void centre_data()
    {
        QTest::addColumn<QRect>("screen");
        QTest::addColumn<QSize>("window");
        QTest::addColumn<QPoint>("topLeft");
        QTest::newRow("even") << QRect(0, 0, 1366, 768) << QSize(574, 290) << QPoint(396, 239);
        // Top-left is (screen - window) / 2: (1365-575)/2=395 and (767-291)/2=238; a larger window
        // gives (400-574)/2=-87.
        QTest::newRow("odd sizes halve downwards")
            << QRect(0, 0, 1365, 767) << QSize(575, 291) << QPoint(395, 238);
        QTest::newRow("window larger than the screen")
            << QRect(0, 0, 400, 200) << QSize(574, 290) << QPoint(-87, -45);
    }

    void centre()
    {
        QFETCH(QRect, screen);
        QFETCH(QSize, window);
        QTEST(Hakkinda::ortala(screen, window), "topLeft");
    }

    void versionLine()
    {
        // Empty name and version are still joined by one space.
        QCOMPARE(Hakkinda::surumSatiri(QString(), QString()), QStringLiteral(" "));
        QCOMPARE(Hakkinda::surumSatiri(QStringLiteral("Tavelnor Access Control"),
                                       QStringLiteral("3.0.0")),
                 QStringLiteral("Tavelnor Access Control 3.0.0"));
        TfrmSplash splash;
        QCOMPARE(splash.lblVersion()->text(), Hakkinda::buSurumunSatiri());
        QVERIFY(!Hakkinda::buSurumunSatiri().trimmed().isEmpty());
    }

    void windowTakesThePictureAndTheCentre()
    {
        TfrmSplash splash;
        // The splash has a fixed size and is placed by ortala on the primary screen.
        QCOMPARE(splash.size(), QSize(574, 290));
        QCOMPARE(splash.pos(),
                 Hakkinda::ortala(QGuiApplication::primaryScreen()->geometry(), splash.size()));
    }

    void composedOnceWhenShown()
    {
        QImage red(574, 290, QImage::Format_RGB888);
        red.fill(Qt::red);
        QImage green = red;
        green.fill(Qt::green);

        TfrmSplash splash;
        splash.setEkran(red);
        splash.show();
        // The corner is outside the card: the mask lets the screen through there.
        QCOMPARE(QColor(splash.bilesik().pixel(0, 0)), QColor(Qt::red));
        const QImage first = splash.grab().toImage();
        // Back from another program: the same frozen picture, whatever the screen shows now.
        splash.setEkran(green);
        splash.repaint();
        QCOMPARE(splash.grab().toImage(), first);
        QCOMPARE(QColor(splash.bilesik().pixel(0, 0)), QColor(Qt::red));
    }

    void clickClosesOnlyTheAboutBox()
    {
        TfrmSplash about;
        // The single shot fires inside exec's loop, and a click on the version label rejects the
        // modal about box.
        QTimer::singleShot(0, &about,
                           [&about] { QTest::mouseClick(about.lblVersion(), Qt::LeftButton); });
        QCOMPARE(about.exec(), int(QDialog::Rejected));

        TfrmSplash splash;
        splash.show();
        // A splash shown without exec stays open after a click.
        QTest::mouseClick(&splash, Qt::LeftButton);
        QVERIFY(splash.isVisible());
    }
};

QTEST_MAIN(TestHakkinda)
#include "tst_hakkinda.moc"
