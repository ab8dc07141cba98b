/*
 * Checks that Tbaglanform follows a ZkBaglantisi: after izle, the link's calismaBasladi signal
 * shows the notice with its text, and calismaBitti hides it again. The link is built over a
 * temporary ini file, a do-nothing access engine and a stderr prompter, and the test emits the
 * link's signals itself.
 */
#include "accessini.h"
#include "prompter.h"
#include "tbaglanform.h"
#include "tdatalar.h"
#include "zkbaglantisi.h"

#include <QTemporaryDir>
#include <QTest>

namespace {
// Access engine that ignores every passage; it exists only to fill LinkContext.
class NoEngine : public GecisDenetimi
{
public:
    void gecisdenetle(const QString &, int, int) override {}
};
} // namespace

// The "Connect Device" notice follows the link's reconnection attempts.
class TestTbaglanform : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void showsEachAttempt()
    {
        QTemporaryDir dir;
        AccessIni ini(dir.filePath(QStringLiteral("access.ini")));
        Tdatalar datalar(ini);
        NoEngine motor;
        StderrPrompter prompter;
        ZkBaglantisi link(LinkContext{datalar, motor, prompter});

        QWidget anaform;
        anaform.resize(800, 600);
        Tbaglanform form(&anaform);
        // Before any signal the notice stays hidden and shows its default text.
        form.izle(link);
        QCOMPARE(form.windowTitle(), QStringLiteral("Connect Device"));
        QVERIFY(form.windowFlags().testFlag(Qt::FramelessWindowHint));
        QCOMPARE(form.metin(), QStringLiteral("Connecting  with number  device. Please wait..."));
        QVERIFY(!form.isVisible());

        Q_EMIT link.calismaBasladi(QStringLiteral("Connecting to Depo Please wait..."));
        QVERIFY(form.isVisible());
        QCOMPARE(form.metin(), QStringLiteral("Connecting to Depo Please wait..."));
        // A finished attempt hides the notice even when it reports false.
        Q_EMIT link.calismaBitti(false);
        QVERIFY(!form.isVisible());
    }
};

QTEST_MAIN(TestTbaglanform)
#include "tst_tbaglanform.moc"
