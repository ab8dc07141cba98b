/*
 * Checks the data rules through the same paths the screens use: rows go in and out through Dataset
 * models and submitAll, and the database is then read directly. Each case starts from a new
 * database holding groups 1, 2 and 4 and a fresh connection; the gap at 3 shows the rules use the
 * groups that exist rather than a numeric range. Device changes go through the shared device
 * dataset, other tables through models that model() hooks to the rules, and a QSignalSpy counts
 * the cihazlarDegisti notifications.
 */
#include "accessini.h"
#include "tdatalar.h"
#include "testdatabase.h"

#include <QSignalSpy>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <vector>

// The rules that keep door authorities, passages and special permissions in step with
// the devices, access groups and persons edited through the shared device dataset or a
// model a window makes.
class TestVeriKurallari : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    std::unique_ptr<TestDatabase> m_db;
    std::unique_ptr<AccessIni> m_ini;
    std::unique_ptr<Tdatalar> m_datalar;
    std::vector<std::unique_ptr<Dataset>> m_modeller;

    void sql(const QString &statement) { QVERIFY2(m_db->exec(statement), qPrintable(statement)); }

    // Authority rows as "device:group:always,finger,card,password:monday", ordered.
    QStringList yetkiler()
    {
        // Ordering by device, group and then id keeps duplicate rows visible and the comparisons
        // stable.
        return m_db->column(QStringLiteral(
            "select concat(cihazno, ':', grup_id, ':', herzamanyetki, ',', parmakiziyetki, ',', "
            "kartyetki, ',', sifreyetki, ':', pazartesi) from kapi_yetkileri "
            "order by cihazno, grup_id, id"));
    }

    // Posts a new row through a dataset, as a screen would.
    static bool ekle(Dataset *dataset, const QVariantMap &values)
    {
        QSqlRecord record = dataset->record();
        for (auto it = values.begin(); it != values.end(); ++it)
            record.setValue(it.key(), it.value());
        // The id is left out of the insert so the database numbers the row.
        record.setGenerated(QStringLiteral("id"), false);
        return dataset->insertRecord(-1, record) && dataset->submitAll();
    }

    // A model of `table` made as a window makes its own, with the table rules hooked.
    Dataset *model(const QString &table)
    {
        // The model is kept in m_modeller so it lives until cleanup; the rules are hooked before
        // select, as a window would do it.
        m_modeller.push_back(
            std::make_unique<Dataset>(table, QString(), m_datalar->baglanti.handle()));
        Dataset *m = m_modeller.back().get();
        m_datalar->kurallar.izle(m);
        m->select();
        return m;
    }

    static int satir(Dataset *dataset, const QString &column, const QVariant &value)
    {
        // Linear search by value; -1 when no row matches, which makes sil return false instead of
        // removing a wrong row.
        for (int row = 0; row < dataset->rowCount(); ++row) {
            if (dataset->record(row).value(column) == value)
                return row;
        }
        return -1;
    }

    static bool sil(Dataset *dataset, const QString &column, const QVariant &value)
    {
        const int row = satir(dataset, column, value);
        return row >= 0 && dataset->removeRow(row) && dataset->submitAll();
    }

private Q_SLOTS:
    void init()
    {
        m_db = TestDatabase::create();
        QVERIFY(m_db);
        sql(QStringLiteral("insert into gruplar (id, grup_adi) values (1, 'A'), (2, 'B'), "
                           "(4, 'D')"));
        m_ini = std::make_unique<AccessIni>(m_db->writeIni(m_dir.path()));
        m_datalar = std::make_unique<Tdatalar>(*m_ini);
        QVERIFY2(m_datalar->baglantikur(), qPrintable(m_datalar->baglantiHatasi()));
    }

    void cleanup()
    {
        // Models are destroyed first, while the connection they use still exists.
        m_modeller.clear();
        m_datalar.reset();
        m_ini.reset();
        m_db.reset();
    }

    void newDeviceGetsFullAuthorityForEveryGroup()
    {
        QSignalSpy changed(&m_datalar->kurallar, &VeriKurallari::cihazlarDegisti);
        QVERIFY(ekle(m_datalar->cihaztable, {{"cihazno", 7}, {"cihazadi", "Gate"}}));
        // One row per existing group with all four authority flags set and no Monday value.
        QCOMPARE(yetkiler(),
                 (QStringList{"7:1:1,1,1,1:0", "7:2:1,1,1,1:0", "7:4:1,1,1,1:0"}));
        // One notification for the insert, not one per authority row.
        QCOMPARE(changed.size(), 1);
        // The screens' authority grid shows them at once.
        QCOMPARE(m_datalar->kapi_yetkitable->rowCount(), 3);
    }

    void readdedDeviceNumberEndsWithOneRowPerGroup()
    {
        // Rows left behind by an earlier device 7, one of them edited and one for a
        // group that no longer exists.
        sql(QStringLiteral("insert into kapi_yetkileri (cihazno, grup_id, herzamanyetki, "
                           "pazartesi) values (7, 1, 0, 3), (7, 1, 0, 3), (7, 9, 0, 0), "
                           "(8, 1, 0, 5)"));
        QVERIFY(ekle(m_datalar->cihaztable, {{"cihazno", 7}, {"cihazadi", "Gate"}}));
        // The stale rows for device 7 are replaced: the duplicate and the edited rows become one
        // full row for group 1, the row for missing group 9 goes, and device 8 keeps its edited
        // row.
        QCOMPARE(yetkiler(), (QStringList{"7:1:1,1,1,1:0", "7:2:1,1,1,1:0", "7:4:1,1,1,1:0",
                                          "8:1:0,0,0,0:5"}));
    }

    void editingADeviceTouchesNoAuthority()
    {
        QVERIFY(ekle(m_datalar->cihaztable, {{"cihazno", 7}, {"cihazadi", "Gate"}}));
        sql(QStringLiteral("update kapi_yetkileri set herzamanyetki=0, pazartesi=2 "
                           "where grup_id=2"));
        const QStringList before = yetkiler();
        QSignalSpy changed(&m_datalar->kurallar, &VeriKurallari::cihazlarDegisti);
        Dataset *cihaz = m_datalar->cihaztable;
        const int row = satir(cihaz, QStringLiteral("cihazno"), 7);
        QVERIFY(cihaz->setData(cihaz->index(row, cihaz->col(QStringLiteral("cihazadi"))),
                               QStringLiteral("Main gate")));
        QVERIFY(cihaz->submitAll());
        QCOMPARE(m_db->scalar(QStringLiteral("select cihazadi from cihazlar")).toString(),
                 QStringLiteral("Main gate"));
        // Renaming a device leaves even edited authorities as they were and sends no notification.
        QCOMPARE(yetkiler(), before);
        QCOMPARE(changed.size(), 0);
    }

    void deletedDeviceTakesItsAuthorities()
    {
        QVERIFY(ekle(m_datalar->cihaztable, {{"cihazno", 7}, {"cihazadi", "Gate"}}));
        QVERIFY(ekle(m_datalar->cihaztable, {{"cihazno", 8}, {"cihazadi", "Door"}}));
        QSignalSpy changed(&m_datalar->kurallar, &VeriKurallari::cihazlarDegisti);
        QVERIFY(sil(m_datalar->cihaztable, QStringLiteral("cihazno"), 7));
        // Only the deleted device's rows go; device 8's three rows remain.
        QCOMPARE(yetkiler(), (QStringList{"8:1:1,1,1,1:0", "8:2:1,1,1,1:0", "8:4:1,1,1,1:0"}));
        QCOMPARE(changed.size(), 1);
        QCOMPARE(m_db->scalar(QStringLiteral("select count(*) from cihazlar")).toInt(), 1);
    }

    void newGroupGetsFullAuthorityAtEveryDevice()
    {
        // Devices are inserted by plain statements in mixed order, so no rule runs for them; the
        // new group's rows, read in id order, come out by device number.
        for (int cihazno : {5, 1, 3, 2, 4})
            sql(QStringLiteral("insert into cihazlar (cihazno) values (%1)").arg(cihazno));
        QVERIFY(ekle(model(QStringLiteral("gruplar")), {{"grup_adi", "Night shift"}}));
        const int grup =
            m_db->scalar(QStringLiteral("select id from gruplar where grup_adi='Night shift'"))
                .toInt();
        QCOMPARE(m_db->column(QStringLiteral("select concat(cihazno, ':', herzamanyetki, "
                                             "parmakiziyetki, kartyetki, sifreyetki) "
                                             "from kapi_yetkileri where grup_id=%1 order by id")
                                  .arg(grup)),
                 (QStringList{"1:1111", "2:1111", "3:1111", "4:1111", "5:1111"}));
        // Five rows in all: the rule gave the new group one row per device and added nothing for
        // the groups already present.
        QCOMPARE(m_db->scalar(QStringLiteral("select count(*) from kapi_yetkileri")).toInt(), 5);
    }

    void deletedGroupTakesItsAuthorities()
    {
        QVERIFY(ekle(m_datalar->cihaztable, {{"cihazno", 7}, {"cihazadi", "Gate"}}));
        QVERIFY(sil(model(QStringLiteral("gruplar")), QStringLiteral("id"), 2));
        // Group 2's row goes, groups 1 and 4 keep theirs.
        QCOMPARE(yetkiler(), (QStringList{"7:1:1,1,1,1:0", "7:4:1,1,1,1:0"}));
    }

    void deletedPersonTakesPassagesAndPermissionsButNotTheFeed()
    {
        sql(QStringLiteral("insert into personel_kartlari (id, kartno, adi) values "
                           "(1, '00001', 'A'), (2, '00002', 'B')"));
        sql(QStringLiteral("insert into personel_giriscikis (personel_id, giris_izin) values "
                           "(1, 1), (1, 2), (2, 1)"));
        sql(QStringLiteral("insert into ozel_izinler (personel_id, cihaz) values (1, 1), (2, 1)"));
        sql(QStringLiteral("insert into hareketler (kartno, isim) values ('00001', 'A')"));
        QVERIFY(sil(model(QStringLiteral("personel_kartlari")), QStringLiteral("id"), 1));
        QCOMPARE(m_db->column(QStringLiteral("select personel_id from personel_giriscikis")),
                 QStringList{QStringLiteral("2")});
        QCOMPARE(m_db->column(QStringLiteral("select personel_id from ozel_izinler")),
                 QStringList{QStringLiteral("2")});
        // The movement log still holds the deleted person's card row, since no rule removes it.
        QCOMPARE(m_db->scalar(QStringLiteral("select count(*) from hareketler")).toInt(), 1);
        QCOMPARE(m_db->column(QStringLiteral("select id from personel_kartlari")),
                 QStringList{QStringLiteral("2")});
    }

    void deviceInsertedByStatementGetsTheRuleWhenAsked()
    {
        // A link that numbers devices itself inserts the row, then runs the rule.
        QSignalSpy changed(&m_datalar->kurallar, &VeriKurallari::cihazlarDegisti);
        // A plain statement run through isci does not pass through the device dataset, so no rule
        // runs until cihazEklendi is called for the device number.
        QVERIFY(m_datalar->isci(QStringLiteral("insert into cihazlar (id, cihazno, cihazadi) "
                                               "values (\"\", ?, ?)"),
                                {9, QStringLiteral("Cihaz9")}));
        QVERIFY(m_datalar->kurallar.cihazEklendi(9));
        QCOMPARE(yetkiler(), (QStringList{"9:1:1,1,1,1:0", "9:2:1,1,1,1:0", "9:4:1,1,1,1:0"}));
        QCOMPARE(changed.size(), 1);
    }

    void rulesFollowANewConnection()
    {
        // Datasets are made anew by every connection; the rules must hook the new ones.
        QVERIFY(m_datalar->baglantikur());
        QVERIFY(ekle(m_datalar->cihaztable, {{"cihazno", 7}, {"cihazadi", "Gate"}}));
        QCOMPARE(yetkiler().size(), 3);
    }
};

QTEST_GUILESS_MAIN(TestVeriKurallari)
#include "tst_verikurallari.moc"
