/*
 * Checks the device window each model opens. The model-specific window classes are built directly
 * and their grid header is read in visual order, skipping hidden columns, to compare the visible
 * titles and the columns the operator cannot change. Then kapiAyarlariniGoster is called with each
 * model number. A modal hook records the class of the window that opens and closes it, so the
 * blocking call returns.
 */
#include "izgarayardimcilari.h"
#include "kapiayarlari.h"
#include "kayitortami.h"
#include "kolonmodeli.h"
#include "tegs_kapiayarform.h"
#include "tkapiayarform.h"
#include "tmw_kapiayarform.h"
#include "veriizgarasi.h"

#include <QHeaderView>
#include <QPushButton>

// The device window of each model, as "Door Settings" opens it, and its grid: which
// columns it shows, in which order, and which of them the operator may change in place.
class TestCihazKolonlari : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void gridOfEachModel_data()
    {
        QTest::addColumn<int>("model");
        QTest::addColumn<QStringList>("basliklar");
        QTest::addColumn<QStringList>("saltOkunur");
        QTest::newRow("ZK") << 0
                            << QStringList{"Active",       "Device Name", "Dvc.No",
                                           "Connect.Type", "Mc.No",       "Port",
                                           "Baudrate",     "IP Address",  "In/Out State",
                                           "IP Port",      "Door Group",  "State"}
                            << QStringList{"Dvc.No", "State"};
        QTest::newRow("EGS") << 1
                             << QStringList{"Device Name", "Device No", "In/Out State",
                                            "Door Group", "Device Address"}
                             << QStringList{"Device No"};
        QTest::newRow("MW") << 2
                            << QStringList{"Active", "Device Name", "Device No", "In/Out State",
                                           "Door Group"}
                            << QStringList{"Device Name", "Device No", "In/Out State",
                                           "Door Group"};
    }

    void gridOfEachModel()
    {
        QFETCH(int, model);
        QFETCH(QStringList, basliklar);
        QFETCH(QStringList, saltOkunur);
        KayitOrtami ortam;
        QVERIFY(ortam.kur());
        // One stored device so that row 0 exists and its cell flags can be read.
        QVERIFY(ortam.sql(QStringLiteral("insert into cihazlar (cihazno) values (1)")));
        std::unique_ptr<CihazPenceresi> pencere;
        // Model 0 opens Tkapiayarform, model 1 Tegs_kapiayarform and model 2 Tmw_kapiayarform; all
        // are held as CihazPenceresi.
        if (model == 0)
            pencere = std::make_unique<Tkapiayarform>(*ortam.datalar, nullptr, ortam.prompter);
        else if (model == 1)
            pencere = std::make_unique<Tegs_kapiayarform>(*ortam.datalar, nullptr, ortam.prompter);
        else
            pencere = std::make_unique<Tmw_kapiayarform>(*ortam.datalar, nullptr, ortam.prompter);
        QCOMPARE(pencere->windowTitle(), QStringLiteral("Door / Device Settings"));

        VeriIzgarasi &izgara = *pencere->izgara();
        QHeaderView &baslik = *izgara.horizontalHeader();
        QStringList gorunen;
        QStringList kilitli;
        for (int sira = 0; sira < baslik.count(); ++sira) {
            // logicalIndex maps a visual position to a model column, so the order compared is the
            // one the operator sees, even if sections have been moved.
            const int kolon = baslik.logicalIndex(sira);
            if (izgara.isColumnHidden(kolon))
                continue;
            const QString metin = izgara.model()->headerData(kolon, Qt::Horizontal).toString();
            gorunen << metin;
            const Qt::ItemFlags bayrak = izgara.model()->index(0, kolon).flags();
            // A column is locked only when it is neither editable nor user-checkable. A check-box
            // column such as "Active" therefore does not count as read-only.
            if (!(bayrak & (Qt::ItemIsEditable | Qt::ItemIsUserCheckable)))
                kilitli << metin;
        }
        QCOMPARE(gorunen, basliklar);
        QCOMPARE(kilitli, saltOkunur);
    }

    void doorSettingsOpensTheWindowOfTheModel_data()
    {
        QTest::addColumn<int>("model");
        QTest::addColumn<QString>("pencere");
        QTest::newRow("ZK") << 0 << QStringLiteral("Tkapiayarform");
        QTest::newRow("EGS") << 1 << QStringLiteral("Tegs_kapiayarform");
        QTest::newRow("MW") << 2 << QStringLiteral("Tmw_kapiayarform");
        // Model 7 has no device window. The hook is not armed for it, because the zero-delay timer
        // would then find no modal window and fail.
        QTest::newRow("no device window") << 7 << QString();
    }

    void doorSettingsOpensTheWindowOfTheModel()
    {
        QFETCH(int, model);
        QFETCH(QString, pencere);
        KayitOrtami ortam;
        QVERIFY(ortam.kur());
        QString acilan;
        if (!pencere.isEmpty()) {
            // Armed before the call because kapiAyarlariniGoster blocks in exec(). The zero-delay
            // timer fires inside that loop, and the close click ends it.
            modaldaCalistir<CihazPenceresi>([&acilan](CihazPenceresi *cihazlar) {
                acilan = QString::fromLatin1(cihazlar->metaObject()->className());
                cihazlar->kapatDugmesi()->click();
            });
        }
        // The return value is true exactly when a window was opened.
        QCOMPARE(kapiAyarlariniGoster(model, *ortam.datalar, nullptr, ortam.prompter, nullptr),
                 !pencere.isEmpty());
        QCOMPARE(acilan, pencere);
    }
};

QTEST_MAIN(TestCihazKolonlari)
#include "tst_cihazkolonlari.moc"
