/*
 * Tests the PDKS settings form and the personelesitle transfer against a source test database that
 * is created once. Each test writes its own ini file into a temporary directory. kaynakSatirlari
 * builds the [personelesitle] section from the source's connection settings with a chosen port,
 * and port 1 gives a connection that cannot be made. The form tests check the defaults, what
 * connecting does to the card-number choice, and what save and close write back. The transfer test
 * runs the copy from the event loop with its progress window, then cancels a second run partway
 * through.
 */
#include "accessini.h"
#include "pdksaktarimi.h"
#include "pdksesitleme.h"
#include "prompter.h"
#include "tdatalar.h"
#include "testdatabase.h"
#include "testyardimcilari.h"
#include "thesapform.h"
#include "tpdksayarform.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

// The PDKS settings window and the transfer as the main window starts it, with its
// progress window.
class TestTpdksayarform : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    std::unique_ptr<TestDatabase> m_kaynak;

    QString ini(const QStringList &satirlar)
    {
        // The ini text is written for the source database into the shared temporary directory, and
        // the resulting file path is returned.
        return m_kaynak->writeIni(m_dir.path(), satirlar);
    }

    QStringList kaynakSatirlari(int port)
    {
        // Every setting comes from the source's own connection except the port, which the caller
        // picks.
        const BaglantiAyarlari k = m_kaynak->ayarlar();
        return {"[personelesitle]", "server=" + k.server, "port=" + QString::number(port),
                "user=" + k.user, "password=" + k.password, "database=" + k.database};
    }

private Q_SLOTS:
    void initTestCase()
    {
        offscreenUyarilariniSustur();
        m_kaynak = TestDatabase::create();
        QVERIFY(m_kaynak);
        // The source's personel_kartlari gets a sicilno column with an empty-text default, so the
        // later inserts can leave it out.
        QVERIFY(m_kaynak->exec(QStringLiteral(
            "alter table personel_kartlari add sicilno varchar(20) default ''")));
    }

    void cleanupTestCase() { m_kaynak.reset(); }

    void showsTheSettingsWithTheChoiceClosed()
    {
        // An empty ini file makes the form show its built-in defaults.
        AccessIni a(ini({}));
        Tpdksayarform form(a);
        form.show();
        QCOMPARE(form.hostEdit()->text(), QStringLiteral("127.0.0.1"));
        QCOMPARE(form.kullaniciEdit()->text(), QStringLiteral("root"));
        QCOMPARE(form.parolaEdit()->text(), QStringLiteral("qzv"));
        QCOMPARE(form.veritabaniEdit()->text(), QStringLiteral("tavelnor_2005"));
        QCOMPARE(form.kartnoBox()->currentIndex(), -1); // 299 names no column
        QVERIFY(!form.kartnoBox()->isEnabled());
        // Closing without a connection writes nothing.
        form.kapatDugmesi()->click();
        // The "-" fallback comes back, which shows that no server key was written.
        QCOMPARE(a.readString(QStringLiteral("personelesitle"), QStringLiteral("server"),
                              QStringLiteral("-")),
                 QStringLiteral("-"));
    }

    void connectSaysWhetherItConnected()
    {
        // The port-1 source cannot be reached, and kartno=1 sets the saved card-number choice.
        AccessIni a(ini(kaynakSatirlari(1) << "kartno=1"));
        Tpdksayarform form(a);
        form.show();
        // Before any connection, the box already shows the saved choice.
        QCOMPARE(form.kartnoBox()->currentText(), QStringLiteral("Register No"));
        form.baglanDugmesi()->click();
        QVERIFY(!form.kartnoBox()->isEnabled());
        // A failed connect leaves the choice disabled and reports the failure in the status line.
        QVERIFY(form.durumSatiri()->text().startsWith(QLatin1String("Cannot connect")));

        // Saving without a connection keeps the card-number choice as it was.
        form.veritabaniEdit()->setText(QStringLiteral("baska"));
        // Save writes the edited database name but leaves kartno at its stored 1.
        form.kaydetDugmesi()->click();
        QCOMPARE(a.readString(QStringLiteral("personelesitle"), QStringLiteral("database"), {}),
                 QStringLiteral("baska"));
        QCOMPARE(a.readInt(QStringLiteral("personelesitle"), QStringLiteral("kartno"), 0), 1);
        form.veritabaniEdit()->setText(m_kaynak->name());
        // Closing without a connection also leaves kartno at 1.
        form.kapatDugmesi()->click();
        QCOMPARE(a.readInt(QStringLiteral("personelesitle"), QStringLiteral("kartno"), 0), 1);
    }

    void aConnectionOpensTheChoiceAndClosingKeepsIt()
    {
        // The real port is used, so the connect succeeds.
        AccessIni a(ini(kaynakSatirlari(m_kaynak->ayarlar().port)));
        Tpdksayarform form(a);
        form.show();
        form.baglanDugmesi()->click();
        QVERIFY(form.bagli());
        QVERIFY(form.kartnoBox()->isEnabled());
        QVERIFY(form.durumSatiri()->text().startsWith(QLatin1String("Connected")));
        // The choice is enabled only while connected, so it can be changed here.
        form.kartnoBox()->setCurrentIndex(2);
        form.hostEdit()->setText(QStringLiteral("127.0.0.1"));
        // Closing while connected disconnects and writes both the chosen index 2 and the database
        // name.
        form.kapatDugmesi()->click();
        QVERIFY(!form.bagli());
        QCOMPARE(a.readInt(QStringLiteral("personelesitle"), QStringLiteral("kartno"), 0), 2);
        QCOMPARE(a.readString(QStringLiteral("personelesitle"), QStringLiteral("database"), {}),
                 m_kaynak->name());
    }

    void theTransferRunsFromTheEventLoop()
    {
        // A separate local database is the target of the copy, so the source keeps its rows.
        auto yerel = TestDatabase::create();
        QVERIFY(yerel);
        // The source holds 600 cards zero-padded to ten digits plus one card with an empty number,
        // 601 rows in all, which matches the progress bar's maximum below.
        QVERIFY(m_kaynak->exec(QStringLiteral("delete from personel_kartlari")));
        QVERIFY(m_kaynak->exec(QStringLiteral(
            "insert into personel_kartlari (kartno, adi) select lpad(seq, 10, '0'), "
            "concat('Kişi ', seq) from seq_1_to_600")));
        QVERIFY(m_kaynak->exec(QStringLiteral(
            "insert into personel_kartlari (kartno, adi) values ('', 'Kartsız')")));
        QTemporaryDir dir;
        AccessIni a(yerel->writeIni(dir.path(), kaynakSatirlari(m_kaynak->ayarlar().port)
                                                    << "kartno=0"));
        Tdatalar datalar(a);
        QVERIFY(datalar.baglantikur());
        KayitPrompter prompter;

        // With the question answered no, only the question is asked and no progress window opens.
        prompter.answer = false;
        personelesitle(datalar, prompter, nullptr);
        QCOMPARE(prompter.questions,
                 QStringList{PdksMesaji::baslik + u'|' + PdksMesaji::soru});
        QVERIFY(!QApplication::activeModalWidget());

        prompter.answer = true;
        bool bittiMi = false;
        // The completion callback is the only way the test learns that the copy has ended.
        personelesitle(datalar, prompter, nullptr, [&] { bittiMi = true; });
        // It returns while the copy goes on, with the progress window up.
        QVERIFY(!bittiMi);
        // The progress window is the active modal widget while the copy runs.
        auto *hesap = qobject_cast<Thesapform *>(QApplication::activeModalWidget());
        QVERIFY(hesap);
        QCOMPARE(hesap->windowTitle(), PdksMesaji::ilerleme);
        QCOMPARE(hesap->cubuk()->maximum(), 601);
        // QTRY_VERIFY keeps running the event loop until the copy reports its end.
        QTRY_VERIFY(bittiMi);
        // 600 rows added, none already present, and 1 skipped for its empty card.
        QCOMPARE(prompter.messages,
                 QStringList{PdksMesaji::baslik + u'|'
                             + QStringLiteral("600 persons added, 0 skipped as already present, "
                                              "1 skipped for an empty card number.")});
        QCOMPARE(yerel->scalar(QStringLiteral("select count(*) from personel_kartlari")).toInt(),
                 600);

        // Closing the progress window stops the copy after the page in hand.
        QVERIFY(yerel->exec(QStringLiteral("delete from personel_kartlari")));
        prompter.messages.clear();
        bittiMi = false;
        personelesitle(datalar, prompter, nullptr, [&] { bittiMi = true; });
        hesap = qobject_cast<Thesapform *>(QApplication::activeModalWidget());
        QVERIFY(hesap);
        QSignalSpy ilerleme(hesap->cubuk(), &QProgressBar::valueChanged);
        // Waiting for the first progress step makes sure some pages were copied before the cancel.
        QVERIFY(ilerleme.wait());
        hesap->reject();
        QTRY_VERIFY(bittiMi);
        const int eklenen
            = yerel->scalar(QStringLiteral("select count(*) from personel_kartlari")).toInt();
        QVERIFY(eklenen > 0 && eklenen < 600);
        // The count must be a multiple of 100 and below 600, so it stopped on whole pages of 100.
        QCOMPARE(eklenen % 100, 0);
        QCOMPARE(prompter.messages.size(), 1);
        // The closing message reports the number actually added.
        QVERIFY(prompter.messages[0].startsWith(
            PdksMesaji::baslik + u'|' + QString::number(eklenen) + QLatin1String(" persons")));
    }
};

QTEST_MAIN(TestTpdksayarform)
#include "tst_tpdksayarform.moc"
