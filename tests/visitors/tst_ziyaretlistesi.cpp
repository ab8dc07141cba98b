/*
 * Checks the visit desk's list model and the visitor search list against a fresh test database for
 * each test. Each test inserts its own rows with sql, builds a ZiyaretListesi or ZiyaretciListesi
 * on the shared connection, applies a filter through filtrele and reads back display text with
 * kolon. Range starts come from ZiyaretMasasi::aralikBaslangici alone, with no database involved.
 * The visit rows in kZiyaretler sit on the edges of a day range: late on the last day, exactly at
 * the next midnight, and far outside it.
 */
#include "database.h"
#include "listeler.h"
#include "testdatabase.h"
#include "ziyaretmasasi.h"

#include <QSet>
#include <QTest>

#include <memory>

using ZiyaretMasasi::Aralik;
using ZiyaretMasasi::Durum;

namespace {

// Visits of the desk tests (id: state, start):
//   1 inside 2024-03-01 09:00; 2 exited, card returned 2024-03-05 10:00;
//   3 exited, card not returned 2024-03-05 23:59:30 (late on the to date);
//   4 inside 2024-03-06 00:00:00 (midnight after it); 5 inside 2023-01-01;
//   6 exited, card not returned 2024-02-10.
const char *const kZiyaretler =
    "insert into ziyaretci_kartlari (id, kartno, ziyaretci_id, ziyaret_edilen, tarih_basla, "
    "cikis_durum, kartiade) values "
    "(1, 'V1', 1, 1, '2024-03-01 09:00:00', 0, 0), (2, 'V2', 2, 1, '2024-03-05 10:00:00', 1, 1), "
    "(3, 'V3', 1, 0, '2024-03-05 23:59:30', 1, 0), (4, 'V4', 2, 1, '2024-03-06 00:00:00', 0, 0), "
    "(5, 'V5', 1, 1, '2023-01-01 08:00:00', 0, 0), (6, 'V6', 2, 1, '2024-02-10 08:00:00', 1, 0)";

} // namespace

// The desk's list and its filters, the range choices, and the visitor search list.
class TestZiyaretListesi : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestDatabase> m_db;
    // Opened on the test database in init and reset before it in cleanup, so the connection is
    // gone before the database it points at.
    std::unique_ptr<Database> m_baglanti;

    void sql(const QString &statement) { QVERIFY2(m_db->exec(statement), qPrintable(statement)); }

    // Reads the display text of one column for each row the model has loaded so far. A paged model
    // that has not fetched further pages gives only its first page.
    template<typename Liste>
    QStringList kolon(const Liste &liste, int kolon)
    {
        QStringList degerler;
        for (int i = 0; i < liste.rowCount(); ++i)
            degerler << liste.index(i, kolon).data().toString();
        return degerler;
    }

private Q_SLOTS:
    // Each test gets a new database, so rows inserted by one test do not reach the next.
    void init()
    {
        m_db = TestDatabase::create();
        QVERIFY(m_db);
        m_baglanti = std::make_unique<Database>(QStringLiteral("liste"));
        QVERIFY(m_baglanti->open(m_db->ayarlar()));
    }

    void cleanup()
    {
        m_baglanti.reset();
        m_db.reset();
    }

    // Each row expects the day after the same date one period back, so the range ends on today.
    // For example, a week before 6 March is 28 February, so the week starts 29 February. Where
    // that date does not exist, the rows expect the day after the shorter month's last day. So 31
    // March gives 1 March in both leap and common years, and 29 February gives 1 March of the year
    // before.
    void rangeStart_data()
    {
        QTest::addColumn<int>("aralik");
        QTest::addColumn<QDate>("bugun");
        QTest::addColumn<QDate>("baslangic");
        QTest::newRow("today") << int(Aralik::Bugun) << QDate(2024, 3, 6) << QDate(2024, 3, 6);
        QTest::newRow("2 days") << int(Aralik::Son2Gun) << QDate(2024, 3, 1) << QDate(2024, 2, 29);
        QTest::newRow("week") << int(Aralik::Son1Hafta) << QDate(2024, 3, 6) << QDate(2024, 2, 29);
        QTest::newRow("month on 31 March, leap year")
            << int(Aralik::Son1Ay) << QDate(2024, 3, 31) << QDate(2024, 3, 1);
        QTest::newRow("month on 31 March, common year")
            << int(Aralik::Son1Ay) << QDate(2023, 3, 31) << QDate(2023, 3, 1);
        QTest::newRow("month on 15 January")
            << int(Aralik::Son1Ay) << QDate(2024, 1, 15) << QDate(2023, 12, 16);
        QTest::newRow("year on 29 February")
            << int(Aralik::Son1Yil) << QDate(2024, 2, 29) << QDate(2023, 3, 1);
        QTest::newRow("year on 6 March") << int(Aralik::Son1Yil) << QDate(2024, 3, 6)
                                         << QDate(2023, 3, 7);
        // A null start tells the caller to leave the date boxes as they are.
        QTest::newRow("all times keeps the boxes")
            << int(Aralik::TumZamanlar) << QDate(2024, 3, 6) << QDate();
    }

    void rangeStart()
    {
        QFETCH(int, aralik);
        QFETCH(QDate, bugun);
        QTEST(ZiyaretMasasi::aralikBaslangici(Aralik(aralik), bugun), "baslangic");
    }

    // deskFilter casts the state numbers to Durum. The rows show that 0 keeps every visit, 1 keeps
    // visits still inside, 2 keeps exited ones and 3 keeps exited ones whose card was not
    // returned. Ids are expected newest start first, e.g. visit 4 at midnight before visit 3 at
    // 23:59:30.
    void deskFilter_data()
    {
        QTest::addColumn<int>("durum");
        QTest::addColumn<bool>("tarihUygula");
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        QTest::addColumn<QStringList>("ids");
        const QDate bos;
        QTest::newRow("all, all times") << 0 << false << bos << bos
                                        << QStringList{"4", "3", "2", "1", "6", "5"};
        QTest::newRow("inside, all times whatever the boxes")
            << 1 << false << QDate(2024, 3, 6) << QDate(2024, 3, 6) << QStringList{"4", "1", "5"};
        QTest::newRow("outside") << 2 << false << bos << bos << QStringList{"3", "2", "6"};
        QTest::newRow("not returned card: exited only") << 3 << false << bos << bos
                                                        << QStringList{"3", "6"};
        // The to date covers its whole day, up to visit 3 at 23:59:30. Visit 4, starting at the
        // following midnight, falls outside, so the upper bound is that midnight and it is
        // excluded.
        QTest::newRow("late evening on the to date in, next midnight out")
            << 0 << true << QDate(2024, 3, 5) << QDate(2024, 3, 5) << QStringList{"3", "2"};
        // A from date after the to date matches no visit; the two dates are not swapped.
        QTest::newRow("reversed dates") << 0 << true << QDate(2024, 3, 6) << QDate(2024, 3, 1)
                                        << QStringList{};
        QTest::newRow("range and state") << 1 << true << QDate(2024, 3, 1) << QDate(2024, 3, 6)
                                         << QStringList{"4", "1"};
        // With tarihUygula set but the from box empty, no bound is applied at all: visit 3, which
        // starts after the to date, still appears.
        QTest::newRow("an empty box: no range") << 3 << true << bos << QDate(2024, 3, 1)
                                                << QStringList{"3", "6"};
    }

    void deskFilter()
    {
        QFETCH(int, durum);
        QFETCH(bool, tarihUygula);
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        sql(QString::fromLatin1(kZiyaretler));
        ZiyaretListesi liste(*m_baglanti);
        // filtrele reports failure through its return value and gives the reason through hata,
        // which becomes the failure message.
        QVERIFY2(liste.filtrele(ZiyaretMasasi::filtre(Durum(durum), tarihUygula, from, to)),
                 qPrintable(liste.hata()));
        QTEST(kolon(liste, ZiyaretListesi::No), "ids");
    }

    // Row 0 is visit 3 because it starts later on the same day than visit 2. Visit 3 names visited
    // person 0, who has no personel_kartlari row, so that column is empty. Visit 2's visitor 2 has
    // no ziyaretci_bilgileri row, so its name is empty. The start column drops the seconds of
    // 23:59:30, and the visited name joins first and last name with two spaces.
    void deskColumnsShowNamesAndTexts()
    {
        sql(QString::fromLatin1(kZiyaretler));
        sql(QStringLiteral("insert into ziyaretci_bilgileri (id, adisoyadi) values (1, 'Can Polat')"));
        sql(QStringLiteral("insert into personel_kartlari (id, kartno, adi, soyadi) values "
                           "(1, '00001', 'Ayşe', 'Yılmaz')"));
        ZiyaretListesi liste(*m_baglanti);
        QVERIFY(liste.filtrele(ZiyaretMasasi::filtre(Durum::Hepsi, true, QDate(2024, 3, 5),
                                                     QDate(2024, 3, 5))));
        QCOMPARE(liste.rowCount(), 2);
        QStringList satir;
        for (int k = 0; k < liste.columnCount(); ++k)
            satir << liste.index(0, k).data().toString();
        // Visit 3: visitor 1, nobody visited (no such person), exited, card not returned.
        QCOMPARE(satir, (QStringList{"3", "Visitor exited", "Can Polat", "V3", "",
                                     "05.03.2024 23:59", "", "Not Returned Card"}));
        QCOMPARE(liste.index(1, ZiyaretListesi::ZiyaretEdilen).data().toString(),
                 QStringLiteral("Ayşe  Yılmaz"));
        QCOMPARE(liste.index(1, ZiyaretListesi::Ziyaretci).data().toString(), QString());
        QCOMPARE(liste.index(1, ZiyaretListesi::KartIade).data().toString(),
                 QStringLiteral("Returned Card"));
        // The header text carries a trailing space and is compared exactly.
        QCOMPARE(liste.headerData(2, Qt::Horizontal).toString(), QStringLiteral("Visitor Name "));
    }

    // The 450 rows come from the MariaDB sequence table seq_1_to_450. Their starts cycle through
    // seven minute values, so many rows share a start. filtrele loads only kSayfa rows, and
    // fetchMore is repeated until canFetchMore turns false. The id set must reach 450, so no row
    // may be repeated or skipped across page edges despite the ties. Starts must also never rise
    // from one row to the next.
    void listIsReadInPages()
    {
        sql(QStringLiteral("insert into ziyaretci_kartlari (tarih_basla) select "
                           "'2024-03-06 08:00:00' - interval (seq mod 7) minute from seq_1_to_450"));
        ZiyaretListesi liste(*m_baglanti);
        QVERIFY(liste.filtrele(ZiyaretMasasi::filtre(Durum::Hepsi, false, {}, {})));
        QCOMPARE(liste.rowCount(), SayfaliModel::kSayfa);
        QVERIFY(liste.canFetchMore());
        while (liste.canFetchMore())
            liste.fetchMore();
        QCOMPARE(liste.rowCount(), 450);
        QSet<int> ids;
        // This start lies far in the future, so the first row passes the order check.
        QDateTime onceki = QDateTime(QDate(2100, 1, 1), QTime());
        for (int i = 0; i < liste.rowCount(); ++i) {
            ids.insert(liste.ziyaretNo(i));
            const QDateTime basla = liste.deger(i, QStringLiteral("tarih_basla")).toDateTime();
            QVERIFY(basla <= onceki);
            onceki = basla;
        }
        QCOMPARE(ids.size(), 450);
    }

    // A search matches a case-insensitive prefix of either the name or the identity number. The
    // empty search expects all five names in insertion order. '%' and '_' count as plain
    // characters: '5_' would match '555' if '_' stood for any character, and it finds nothing.
    void visitorSearch_data()
    {
        QTest::addColumn<QString>("search");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("empty lists all")
            << "" << QStringList{"Zeynep Kaya", "zehra Er", "Ahmet Zeybek", "50%_off", "İsmail Ak"};
        QTest::newRow("name start, any case") << "ZE" << QStringList{"Zeynep Kaya", "zehra Er"};
        QTest::newRow("inside the name does not count") << "ZEYB" << QStringList{};
        QTest::newRow("identity number start") << "123" << QStringList{"Zeynep Kaya"};
        QTest::newRow("inside the number does not count") << "234" << QStringList{};
        QTest::newRow("wildcards are literal") << "50%" << QStringList{"50%_off"};
        QTest::newRow("underscore is literal") << "5_" << QStringList{};
        QTest::newRow("dotted capital I") << "İSM" << QStringList{"İsmail Ak"};
    }

    void visitorSearch()
    {
        QFETCH(QString, search);
        sql(QStringLiteral("insert into ziyaretci_bilgileri (adisoyadi, kimlikno) values "
                           "('Zeynep Kaya', '123456'), ('zehra Er', '555'), ('Ahmet Zeybek', '987'), "
                           "('50%_off', '0'), ('İsmail Ak', '42')"));
        ZiyaretciListesi liste(*m_baglanti);
        QVERIFY2(liste.filtrele(search), qPrintable(liste.hata()));
        // Ad is the name column whose text is compared with the row's expected names.
        QTEST(kolon(liste, ZiyaretciListesi::Ad), "names");
    }
};

// No widgets are built, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(TestZiyaretListesi)
#include "tst_ziyaretlistesi.moc"
