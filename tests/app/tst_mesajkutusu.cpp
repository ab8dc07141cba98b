/*
 * Checks MesajKutusu, which shows a QMessageBox and returns to its caller at once, passing the
 * outcome to a callback later. askLater gives the callback the clicked answer, false on Escape,
 * and the guvenli value when its parent window is destroyed while the box is open. informLater
 * calls its callback once, on closing.
 */
#include "mesajkutusu.h"
#include "testyardimcilari.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPointer>
#include <QTest>
#include <QWidget>
#include <memory>

// The boxes a device link raises by itself: shown without blocking the caller, answered
// once when closed, and with the safe answer when they go unanswered.
class TestMesajKutusu : public QObject
{
    Q_OBJECT

    static QMessageBox *acikKutu()
    {
        // Returns the first visible top-level message box; the tests keep at most one open, so it
        // is the one just raised.
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (auto *kutu = qobject_cast<QMessageBox *>(w); kutu && kutu->isVisible())
                return kutu;
        }
        return nullptr;
    }

private Q_SLOTS:
    void initTestCase() { offscreenUyarilariniSustur(); }

    void askLaterReturnsAndAnswersOnClosing_data()
    {
        QTest::addColumn<int>("dugme"); // NoButton: Escape
        QTest::addColumn<bool>("cevap");
        QTest::newRow("Yes") << int(QMessageBox::Yes) << true;
        QTest::newRow("No") << int(QMessageBox::No) << false;
        QTest::newRow("Escape") << int(QMessageBox::NoButton) << false;
    }

    void askLaterReturnsAndAnswersOnClosing()
    {
        QFETCH(int, dugme);
        QFETCH(bool, cevap);
        QWidget pencere;
        pencere.show();
        MesajKutusu kutular(&pencere);
        QList<bool> cevaplar;
        // The call returns with the box open and no answer yet; the checks below rely on that.
        kutular.askLater(QStringLiteral("Connection Problem"), QStringLiteral("Go on?"),
                         Prompter::Icon::Warning, true, [&](bool c) { cevaplar << c; });
        QMessageBox *kutu = acikKutu();
        QVERIFY(kutu);
        QVERIFY(cevaplar.isEmpty());
        QCOMPARE(kutu->windowTitle(), QStringLiteral("Connection Problem"));
        QCOMPARE(kutu->text(), QStringLiteral("Go on?"));
        QCOMPARE(kutu->icon(), QMessageBox::Warning);
        QVERIFY(kutu->windowModality() != Qt::ApplicationModal);
        const QPointer<QMessageBox> izle(kutu);
        if (dugme == QMessageBox::NoButton)
            QTest::keyClick(kutu, Qt::Key_Escape);
        else
            kutu->button(QMessageBox::StandardButton(dugme))->click();
        // The answer arrives during the click itself. Waiting until the box is deleted and
        // counting again shows destruction adds no second answer.
        QCOMPARE(cevaplar, QList<bool>{cevap});
        QTRY_VERIFY(izle.isNull());
        QCOMPARE(cevaplar.size(), 1);
    }

    // The window under an open box closes with the station: the waiting caller goes on.
    void unansweredBoxGivesTheSafeAnswer_data()
    {
        QTest::addColumn<bool>("guvenli");
        QTest::newRow("safe Yes") << true;
        QTest::newRow("safe No") << false;
    }

    void unansweredBoxGivesTheSafeAnswer()
    {
        QFETCH(bool, guvenli);
        auto pencere = std::make_unique<QWidget>();
        pencere->show();
        MesajKutusu kutular(pencere.get());
        QList<bool> cevaplar;
        kutular.askLater(QString(), QStringLiteral("Go on?"), Prompter::Icon::Warning, guvenli,
                         [&](bool c) { cevaplar << c; });
        QVERIFY(acikKutu());
        // Destroying the parent destroys the open box, and that alone must deliver guvenli to the
        // callback.
        pencere.reset();
        QCOMPARE(cevaplar, QList<bool>{guvenli});
    }

    void informLaterReturnsAndReportsClosing()
    {
        MesajKutusu kutular;
        int kapandi = 0;
        kutular.informLater(QStringLiteral("Uyarı"), QStringLiteral("Can't open Comm Port"),
                            Prompter::Icon::None, [&] { ++kapandi; });
        QMessageBox *kutu = acikKutu();
        QVERIFY(kutu);
        QCOMPARE(kapandi, 0);
        QCOMPARE(kutu->text(), QStringLiteral("Can't open Comm Port"));
        kutu->button(QMessageBox::Ok)->click();
        QCOMPARE(kapandi, 1);
        // Wait until the closed box is gone, so the next acikKutu finds the new box.
        QTRY_VERIFY(!acikKutu());

        // Without a callback the box only shows.
        kutular.informLater(QString(), QStringLiteral("Note"), Prompter::Icon::Information);
        QVERIFY(acikKutu());
        acikKutu()->button(QMessageBox::Ok)->click();
        // The count staying at 1 shows the earlier callback is not called for the second box.
        QCOMPARE(kapandi, 1);
    }
};

QTEST_MAIN(TestMesajKutusu)
#include "tst_mesajkutusu.moc"
