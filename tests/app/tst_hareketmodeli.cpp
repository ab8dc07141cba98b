/*
 * Checks that HareketModeli mirrors the hareketler table through its refresh, push, edit, delete
 * and display paths, each test on a fresh database from TestDatabase. init builds a chain of
 * objects: database, AccessIni, Tdatalar, model and a QAbstractItemModelTester. Each later object
 * is built from an earlier one, and the model is loaded once with yenidenYukle. Most tests change
 * the table by plain SQL, call tazele and check the Tazeleme value it returns. They then compare
 * model(), the grid read cell by cell, with table(), the same nine columns rendered by a query. A
 * further tazele returning Degismedi shows nothing was left pending.
 */
#include "accessini.h"
#include "hareketmodeli.h"
#include "tdatalar.h"
#include "testdatabase.h"

#include <QAbstractItemModelTester>
#include <QColor>
#include <QFont>
#include <QIcon>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

// The live feed against a real `hareketler`: after every refresh the rows are exactly
// what the table holds, however another station changed it.
class TestHareketModeli : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    std::unique_ptr<TestDatabase> m_db;
    std::unique_ptr<AccessIni> m_ini;
    std::unique_ptr<Tdatalar> m_datalar;
    std::unique_ptr<HareketModeli> m_model;
    // Turns any inconsistency in the model's signals and data into a QtTest failure; it keeps a
    // pointer to the model, so cleanup destroys it first.
    std::unique_ptr<QAbstractItemModelTester> m_tester;

    // What the table holds, in the feed's order, as the grid shows it.
    QStringList table()
    {
        // Renders NULL text as empty, dates as day.month.year and times as hours:minutes, with
        // door and device names found through left joins. giris_cikis 1/2 becomes In/Out, and
        // gecis_tip 0/1/2 becomes Password, Finger Print or Card; any other value is empty.
        // Ordering by tarih, saat, id is the order the feed must keep, so a row whose time changes
        // also changes position.
        return m_db->column(
            QStringLiteral("select concat_ws('|', h.id, ifnull(h.kartno, ''), ifnull(h.isim, ''), "
                           "ifnull(date_format(h.tarih, '%d.%m.%Y'), ''), "
                           "ifnull(time_format(h.saat, '%H:%i'), ''), "
                           "ifnull(k.kapi_adi, ''), ifnull(c.cihazadi, ''), "
                           "case h.giris_cikis when 1 then 'In' when 2 then 'Out' else '' end, "
                           "case h.gecis_tip when 0 then 'Password' when 1 then 'Finger Print' "
                           "when 2 then 'Card' else '' end) "
                           "from hareketler h left join kapi_gruplari k on k.id = h.kapi_id "
                           "left join cihazlar c on c.cihazno = h.cihaz "
                           "order by h.tarih, h.saat, h.id"));
    }

    // Same nine columns and separator as table(), so the lists compare equal only when both
    // content and row order match.
    QStringList model()
    {
        QStringList rows;
        for (int r = 0; r < m_model->rowCount(); ++r) {
            QStringList cells;
            for (int c :
                 {HareketModeli::RNo, HareketModeli::CardNo, HareketModeli::PersonnelName,
                  HareketModeli::Date, HareketModeli::Time, HareketModeli::Door,
                  HareketModeli::Device, HareketModeli::InOut, HareketModeli::VerifyMethod})
                cells << m_model->index(r, c).data().toString();
            rows << cells.join(u'|');
        }
        return rows;
    }

    // Row i gets kartno i and a time i minutes after `time`, so insert(3) gives 08:00, 08:01 and
    // 08:02 and the rows arrive already in feed order. Returns false at the first failing insert.
    bool insert(int count, const QString &date = QStringLiteral("2024-03-05"),
                const QString &time = QStringLiteral("08:00:00"))
    {
        for (int i = 0; i < count; ++i) {
            if (!m_db->exec(
                    QStringLiteral(
                        "insert into hareketler (kartno, isim, tarih, saat, kapi_id, cihaz, "
                        "gecisdurum, "
                        "durummesaj, giris_cikis, gecis_tip) values ('%1', 'Kişi %1', '%2', "
                        "addtime('%3', sec_to_time(%1 * 60)), 1, 1, 1, 1, 1, 2)")
                        .arg(i)
                        .arg(date, time)))
                return false;
        }
        return true;
    }

private Q_SLOTS:
    // Doors 1 and 2 and devices 1 and 2 give the joins something to find. The final yenidenYukle
    // loads the still empty table, so every test starts with grid and table in agreement.
    void init()
    {
        m_db = TestDatabase::create();
        QVERIFY(m_db);
        QVERIFY(m_db->exec(QStringLiteral(
            "insert into kapi_gruplari (id, kapi_adi) values (1, 'Ana Giriş'), (2, 'Depo')")));
        QVERIFY(m_db->exec(QStringLiteral("insert into cihazlar (cihazno, cihazadi) values (1, "
                                          "'Turnike'), (2, 'Depo Kapısı')")));
        m_ini = std::make_unique<AccessIni>(m_db->writeIni(m_dir.path()));
        m_datalar = std::make_unique<Tdatalar>(*m_ini);
        QVERIFY(m_datalar->baglantikur());
        m_model = std::make_unique<HareketModeli>(*m_datalar);
        m_tester = std::make_unique<QAbstractItemModelTester>(
            m_model.get(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        QVERIFY(m_model->yenidenYukle());
    }

    // Reverse of init: the tester points at the model, the model was built from *m_datalar and the
    // Tdatalar from *m_ini, so each goes before what it refers to.
    void cleanup()
    {
        m_tester.reset();
        m_model.reset();
        m_datalar.reset();
        m_ini.reset();
        m_db.reset();
    }

    // Each row seeds `before`, applies `change` as another station would, and names the result of
    // the next tazele. Added rows alone, wherever they sort, give YeniSatirlar; any update, delete
    // or mix gives Fark; nothing touched gives Degismedi.
    void followsOtherStations_data()
    {
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<QStringList>("change");
        QTest::addColumn<int>("kind");
        using T = HareketModeli::Tazeleme;
        const QStringList three = {
            "insert into hareketler (id, kartno, isim, tarih, saat, kapi_id, cihaz, gecisdurum, "
            "durummesaj, giris_cikis, gecis_tip) values "
            "(1, '0001', 'Ayşe', '2024-03-05', '08:00:00', 1, 1, 1, 1, 1, 2), "
            "(2, '0002', 'Ali', '2024-03-05', '09:00:00', 2, 2, 2, 3, 1, 1), "
            "(3, '0003', 'Can', '2024-03-05', '10:00:00', 1, 2, 1, 1, 2, 0)"};
        QTest::newRow("nothing changed") << three << QStringList{} << int(T::Degismedi);
        QTest::newRow("new rows at the end")
            << three
            << QStringList{"insert into hareketler (kartno, tarih, saat, gecisdurum) values "
                           "('0004', '2024-03-05', '11:00:00', 1), ('0005', '2024-03-05', "
                           "'12:00:00', 2)"}
            << int(T::YeniSatirlar);
        QTest::newRow("new row with an earlier time goes in between")
            << three
            << QStringList{"insert into hareketler (kartno, tarih, saat) values "
                           "('0004', '2024-03-05', '08:30:00')"}
            << int(T::YeniSatirlar);
        // The backslashes keep the question marks from forming trigraphs. The row lacks date, time
        // and codes and names device 9, which has no cihazlar row, yet it must still render
        // exactly as table() does.
        QTest::newRow("row without date, time and codes")
            << three
            << QStringList{"insert into hareketler (kartno, isim, cihaz, gecisdurum, durummesaj) "
                           "values ('?\?\?\?\?', '', 9, 2, 10)"}
            << int(T::YeniSatirlar);
        QTest::newRow("In/Out changed at another station")
            << three << QStringList{"update hareketler set giris_cikis = 2 where id = 2"}
            << int(T::Fark);
        // Id 3 moves from last to first, so both its time text and its position change.
        QTest::newRow("time changed moves the row")
            << three << QStringList{"update hareketler set saat = '07:00:00' where id = 3"}
            << int(T::Fark);
        QTest::newRow("name changed by hand")
            << three << QStringList{"update hareketler set isim = 'Ayşe Y.' where id = 1"}
            << int(T::Fark);
        QTest::newRow("row deleted")
            << three << QStringList{"delete from hareketler where id = 2"} << int(T::Fark);
        QTest::newRow("emptied") << three << QStringList{"truncate hareketler"} << int(T::Fark);
        // Truncate lets the new rows reuse ids 1 to 3 at the same count, so a refresh that
        // compared only count and ids would miss the change; it must report Fark.
        QTest::newRow("emptied and filled to the same count and ids")
            << three
            << QStringList{"truncate hareketler",
                           "insert into hareketler (kartno, isim, tarih, saat, gecisdurum, "
                           "giris_cikis) values ('0009', 'Yeni', '2024-03-06', '08:00:00', 1, 1), "
                           "('0008', 'Yeni', '2024-03-06', '08:01:00', 1, 1), "
                           "('0007', 'Yeni', '2024-03-06', '08:02:00', 1, 1)"}
            << int(T::Fark);
        // A delete and an insert between refreshes are a mix and give Fark, not YeniSatirlar.
        QTest::newRow("deleted and added in one go")
            << three
            << QStringList{"delete from hareketler where id = 1",
                           "insert into hareketler (kartno, tarih, saat) values "
                           "('0010', '2024-03-05', '13:00:00')"}
            << int(T::Fark);
        // No hareketler row changes, so tazele returns Degismedi, yet the following comparison
        // uses table()'s join and requires the new door name on screen.
        QTest::newRow("door renamed")
            << three << QStringList{"update kapi_gruplari set kapi_adi = 'Giriş' where id = 1"}
            << int(T::Degismedi);
    }

    // The first tazele only has to succeed and bring the grid level with `before`; the checked one
    // is the second, and the third must find nothing left.
    void followsOtherStations()
    {
        QFETCH(QStringList, before);
        QFETCH(QStringList, change);
        QFETCH(int, kind);
        for (const QString &sql : before)
            QVERIFY(m_db->exec(sql));
        QVERIFY(m_model->tazele() != HareketModeli::Tazeleme::Hata);
        QCOMPARE(model(), table());
        for (const QString &sql : change)
            QVERIFY(m_db->exec(sql));
        QCOMPARE(int(m_model->tazele()), kind);
        QCOMPARE(model(), table());
        QCOMPARE(m_model->tazele(), HareketModeli::Tazeleme::Degismedi);
    }

    // Ids 1 to 300 arrive as YeniSatirlar. The update then touches the 150 even ids, and the
    // delete keeps only ids 1 to 20. Each bulk change must come back as one Fark with the grid
    // matching.
    void manyChangesAtOnce()
    {
        QVERIFY(insert(300));
        QCOMPARE(m_model->tazele(), HareketModeli::Tazeleme::YeniSatirlar);
        QCOMPARE(model(), table());
        QVERIFY(
            m_db->exec(QStringLiteral("update hareketler set giris_cikis = 2 where id % 2 = 0")));
        QCOMPARE(m_model->tazele(), HareketModeli::Tazeleme::Fark);
        QCOMPARE(model(), table());
        QVERIFY(m_db->exec(QStringLiteral("delete from hareketler where id > 20")));
        QCOMPARE(m_model->tazele(), HareketModeli::Tazeleme::Fark);
        QCOMPARE(model(), table());
    }

    // Ids 1 and 2 sit at 08:00 and 08:01. Id 50 at 09:30 is written to the table and also pushed
    // through hareketEkle, so it lands at row 2 with its door name looked up from kapiId 2. The
    // next tazele still counts it as YeniSatirlar when read from the table, and only the one after
    // returns Degismedi.
    void pushedRowsShowAtOnceAndAreReadBack()
    {
        QVERIFY(insert(2));
        QVERIFY(m_model->yenidenYukle());
        QVERIFY(m_db->exec(QStringLiteral(
            "insert into hareketler (id, kartno, isim, tarih, saat, kapi_id, cihaz, gecisdurum, "
            "durummesaj, giris_cikis, gecis_tip) values "
            "(50, '0000012345', 'Ayşe', '2024-03-05', '09:30:00', 2, 2, 1, 1, 2, 2)")));
        Hareket h;
        h.id = 50;
        h.kartno = QStringLiteral("0000012345");
        h.isim = QStringLiteral("Ayşe");
        h.tarih = QDate(2024, 3, 5);
        h.saat = QTime(9, 30);
        h.kapiId = 2;
        h.cihaz = 2;
        h.gecisdurum = 1;
        h.durummesaj = 1;
        h.girisCikis = 2;
        h.gecisTip = 2;
        m_model->hareketEkle(h);
        QCOMPARE(model(), table());
        QCOMPARE(m_model->index(2, HareketModeli::Door).data().toString(), QStringLiteral("Depo"));
        QCOMPARE(m_model->tazele(), HareketModeli::Tazeleme::YeniSatirlar);
        QCOMPARE(model(), table());
        QCOMPARE(m_model->tazele(), HareketModeli::Tazeleme::Degismedi);
    }

    // Row 1 is id 2. setData writes giris_cikis at once and accepts the code 2 or the text In. It
    // rejects code 3 and any CardNo edit, so the following tazele finds no difference.
    void inOutEdit()
    {
        QVERIFY(insert(2));
        QVERIFY(m_model->yenidenYukle());
        const QModelIndex cell = m_model->index(1, HareketModeli::InOut);
        QVERIFY(m_model->flags(cell) & Qt::ItemIsEditable);
        QVERIFY(!(m_model->flags(m_model->index(1, HareketModeli::CardNo)) & Qt::ItemIsEditable));
        QVERIFY(m_model->setData(cell, 2));
        QCOMPARE(cell.data().toString(), QStringLiteral("Out"));
        QCOMPARE(m_db->scalar(QStringLiteral("select giris_cikis from hareketler where id = 2"))
                     .toInt(),
                 2);
        QVERIFY(m_model->setData(cell, QStringLiteral("In")));
        QCOMPARE(m_db->scalar(QStringLiteral("select giris_cikis from hareketler where id = 2"))
                     .toInt(),
                 1);
        QVERIFY(!m_model->setData(cell, 3));
        QVERIFY(!m_model->setData(m_model->index(1, HareketModeli::CardNo), QStringLiteral("x")));
        QCOMPARE(m_model->tazele(), HareketModeli::Tazeleme::Degismedi);
        QCOMPARE(model(), table());
    }

    // Grid rows 1 and 2 are ids 2 and 3, so ids 1 and 4 remain in the table.
    void deleteAndClear()
    {
        QVERIFY(insert(4));
        QVERIFY(m_model->yenidenYukle());
        QVERIFY(m_model->removeRows(1, 2));
        QCOMPARE(m_db->column(QStringLiteral("select id from hareketler order by id")),
                 (QStringList{"1", "4"}));
        QCOMPARE(model(), table());
        QVERIFY(m_model->tabloyuBosalt());
        QCOMPARE(m_model->rowCount(), 0);
        QCOMPARE(m_db->scalar(QStringLiteral("select count(*) from hareketler")).toInt(), 0);
        // The next station's row starts again at id 1; nothing old may stick to it.
        QVERIFY(insert(1, QStringLiteral("2024-04-01")));
        QCOMPARE(m_model->tazele(), HareketModeli::Tazeleme::YeniSatirlar);
        QCOMPARE(model(), table());
    }

    // Value 1 gives the colour 0,0,170 in bold, 2 and 3 give red without bold, and any other value
    // or NULL keeps the default colour and font. The `null` row is inserted as the SQL keyword.
    void fontFollowsAllow_data()
    {
        QTest::addColumn<QString>("gecisdurum");
        QTest::addColumn<QColor>("colour");
        QTest::addColumn<bool>("bold");
        QTest::newRow("allowed") << "1" << QColor(0, 0, 170) << true;
        QTest::newRow("refused") << "2" << QColor(255, 0, 0) << false;
        QTest::newRow("unknown device") << "3" << QColor(255, 0, 0) << false;
        QTest::newRow("other value") << "4" << QColor() << false;
        QTest::newRow("no value") << "null" << QColor() << false;
    }

    void fontFollowsAllow()
    {
        QFETCH(QString, gecisdurum);
        QFETCH(QColor, colour);
        QFETCH(bool, bold);
        QVERIFY(
            m_db->exec(QStringLiteral("insert into hareketler (kartno, gecisdurum, durummesaj) "
                                      "values ('1', %1, 1)")
                           .arg(gecisdurum)));
        QVERIFY(m_model->yenidenYukle());
        // Every column is checked, so colour and weight belong to the whole row; the Allow text
        // appears only for value 3.
        for (int c = 0; c < HareketModeli::SutunSayisi; ++c) {
            const QModelIndex cell = m_model->index(0, c);
            QCOMPARE(cell.data(Qt::ForegroundRole).value<QColor>(), colour);
            QCOMPARE(cell.data(Qt::FontRole).value<QFont>().bold(), bold);
        }
        QCOMPARE(m_model->index(0, HareketModeli::Allow).data().toString(),
                 gecisdurum == QLatin1String("3") ? QStringLiteral("Tanımsız Cihaz") : QString());
    }

    // Codes 4 and 6 keep their trailing blank. Code 30 has text but no icon. An unmapped code such
    // as 7 shows no text yet still gets an icon.
    void explanationTexts_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("icon");
        QTest::newRow("1") << 1 << "Access allowed" << true;
        QTest::newRow("4 ends with a blank") << 4 << "Not enough Access right " << true;
        QTest::newRow("6 ends with a blank") << 6 << "Anti Pass Back " << true;
        QTest::newRow("16") << 16 << "Card not opened for Visiting" << true;
        QTest::newRow("30 has no icon") << 30 << "Other" << false;
        QTest::newRow("unknown code") << 7 << "" << true;
    }

    void explanationTexts()
    {
        QFETCH(int, code);
        QVERIFY(m_db->exec(
            QStringLiteral("insert into hareketler (kartno, durummesaj) values ('1', %1)")
                .arg(code)));
        QVERIFY(m_model->yenidenYukle());
        const QModelIndex cell = m_model->index(0, HareketModeli::Explanation);
        QTEST(cell.data().toString(), "text");
        QTEST(!cell.data(Qt::DecorationRole).value<QIcon>().isNull(), "icon");
    }

    // The renamed table makes the refresh query fail: tazele returns Hata, emits hataOlustu once
    // and keeps both rows. After the rename back, Degismedi shows the failure left the model's
    // known rows untouched.
    void failedRefreshKeepsTheRows()
    {
        QVERIFY(insert(2));
        QVERIFY(m_model->yenidenYukle());
        QSignalSpy errors(m_model.get(), &HareketModeli::hataOlustu);
        QVERIFY(m_db->exec(QStringLiteral("rename table hareketler to hareketler_eski")));
        QCOMPARE(m_model->tazele(), HareketModeli::Tazeleme::Hata);
        QCOMPARE(errors.size(), 1);
        QCOMPARE(m_model->rowCount(), 2);
        QVERIFY(m_db->exec(QStringLiteral("rename table hareketler_eski to hareketler")));
        QCOMPARE(m_model->tazele(), HareketModeli::Tazeleme::Degismedi);
    }
};

QTEST_MAIN(TestHareketModeli)
#include "tst_hareketmodeli.moc"
