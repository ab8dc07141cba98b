/*
 * Tests how report queries are built and what each report kind returns from a database.
 * dogrulamaFiltresi and kisiFiltresi make filter text, raporSorgusu makes the SQL with its bound
 * values, raporKontrolu checks the inputs and seviyeBasligi makes the caption. turler installs the
 * fixture from rapordunyasiniKur in a fresh TestDatabase, reads it with raporuOku and counts rows,
 * totals and footers through RaporTablosu. Other tests cover employee order, adding the report
 * indexes through the schema upgrade, a cancelled read and a failing query.
 */
#include "arkaplanisi.h"
#include "database.h"
#include "rapordunyasi.h"
#include "raporokuyucu.h"
#include "raportablosu.h"
#include "raporturleri.h"
#include "sema.h"

#include <QTest>

Q_DECLARE_METATYPE(RaporSecenekleri)

namespace {

using Toplamlar = QList<qint64>;

// A two-day range, 2 to 3 March 2026, with both ends included.
RaporSecenekleri mart(int raporno)
{
    RaporSecenekleri s;
    s.raporno = raporno;
    s.baslangic = QDate(2026, 3, 2);
    s.bitis = QDate(2026, 3, 3);
    return s;
}

} // namespace

class TstRaporTurleri : public QObject
{
    Q_OBJECT

private slots:
    void dogrulama_data()
    {
        // The three characters tick finger, card and password in that order, mapped to gecis_tip
        // 1, 2 and 0. With all three or none ticked there is no filter; for example "101" gives
        // the list ("1","0").
        QTest::addColumn<QString>("tikler");
        QTest::addColumn<QString>("filtre");
        QTest::newRow("all three") << "111" << "";
        QTest::newRow("none") << "000" << "";
        QTest::newRow("finger and card") << "110" << " and ( g.gecis_tip in (\"1\",\"2\"))";
        QTest::newRow("finger and password") << "101" << " and ( g.gecis_tip in (\"1\",\"0\"))";
        QTest::newRow("card and password") << "011" << " and ( g.gecis_tip in (\"2\",\"0\"))";
        QTest::newRow("finger") << "100" << " and ( g.gecis_tip in (\"1\"))";
        QTest::newRow("card") << "010" << " and ( g.gecis_tip in (\"2\"))";
        QTest::newRow("password") << "001" << " and ( g.gecis_tip in (\"0\"))";
    }
    void dogrulama()
    {
        QFETCH(QString, tikler);
        QFETCH(QString, filtre);
        QCOMPARE(dogrulamaFiltresi(tikler), filtre);
    }

    void kisiler_data()
    {
        // "All" passes the scope through inside " and ( ... ) ", and no scope gives no filter. An
        // explicit id list replaces the scope. Text that is not a quoted id list becomes (""),
        // which matches nobody.
        QTest::addColumn<QString>("secim");
        QTest::addColumn<QString>("kapsam");
        QTest::addColumn<QString>("filtre");
        QTest::newRow("all, no scope") << "All" << "" << "";
        QTest::newRow("all in a scope") << "All" << " (sirket_kod in (\"2\")) "
                                        << " and ( (sirket_kod in (\"2\")) ) ";
        QTest::newRow("selection") << "(\"5\",\"9\")" << " (sirket_kod in (\"2\")) "
                                   << " and (p.id in (\"5\",\"9\")) ";
        QTest::newRow("empty selection") << "(\"\")" << "" << " and (p.id in (\"\")) ";
        QTest::newRow("not an id list selects nobody")
            << "(\"1\") or (1=1" << "" << " and (p.id in (\"\")) ";
    }
    void kisiler()
    {
        QFETCH(QString, secim);
        QFETCH(QString, kapsam);
        QFETCH(QString, filtre);
        QCOMPARE(kisiFiltresi(secim, kapsam), filtre);
    }

    void sorguMetni()
    {
        // For the employee list the person filter becomes the where clause, and nothing is bound.
        RaporSecenekleri s = mart(kCalisanListesi);
        s.personel = QStringLiteral("(\"5\",\"9\")");
        const RaporSorgusu calisanlar = raporSorgusu(s);
        QVERIFY(calisanlar.sql.contains(" where (p.id in (\"5\",\"9\")) "));
        QVERIFY(calisanlar.degerler.isEmpty());
        s.personel = QStringLiteral("All");
        QVERIFY(!raporSorgusu(s).sql.contains("where"));

        // Door numbers are quoted into the SQL, and the dates are bound as values, start then end,
        // rather than formatted into it.
        s = mart(7);
        s.kapilar = {1, 3};
        s.grup = GrupAlani::Bolum;
        const RaporSorgusu kapilar = raporSorgusu(s);
        QVERIFY(kapilar.sql.contains(" and (kapi in (\"1\",\"3\")) "));
        QVERIFY(kapilar.sql.contains("group by g.kapi , p.bolum_kod "));
        QCOMPARE(kapilar.degerler, QVariantList({QDate(2026, 3, 2), QDate(2026, 3, 3)}));
        QVERIFY(!kapilar.sql.contains("%s"));
        // The group field enters only the statements of kinds 7 and 11.
        s.raporno = 6;
        QVERIFY(!raporSorgusu(s).sql.contains("p.bolum_kod "));
    }

    void kontroller_data()
    {
        // The person selection is checked before the dates, so "nobody chosen, no dates" reports
        // the person. A non-empty selection passes even when tumu is false. A missing date on
        // either end, a start after the end and the employee list's skipped dates are each covered
        // by a row.
        QTest::addColumn<int>("raporno");
        QTest::addColumn<QString>("secim");
        QTest::addColumn<bool>("tumu");
        QTest::addColumn<QDate>("baslangic");
        QTest::addColumn<QDate>("bitis");
        QTest::addColumn<int>("sonuc");
        const QDate a(2026, 3, 2);
        const QDate b(2026, 3, 3);
        QTest::newRow("nobody chosen") << 0 << "" << false << a << b
                                       << int(RaporKontrolu::PersonelSecilmedi);
        QTest::newRow("nobody chosen, no dates") << 0 << "" << false << QDate() << QDate()
                                                 << int(RaporKontrolu::PersonelSecilmedi);
        QTest::newRow("no from date") << 0 << "" << true << QDate() << b
                                      << int(RaporKontrolu::TarihSecilmedi);
        QTest::newRow("no to date") << 3 << "(\"1\")" << false << a << QDate()
                                    << int(RaporKontrolu::TarihSecilmedi);
        QTest::newRow("reversed") << 0 << "" << true << b << a << int(RaporKontrolu::TersTarih);
        QTest::newRow("one day") << 0 << "" << true << a << a << int(RaporKontrolu::Tamam);
        QTest::newRow("employee list needs no dates")
            << kCalisanListesi << "" << true << QDate() << QDate() << int(RaporKontrolu::Tamam);
    }
    void kontroller()
    {
        QFETCH(int, raporno);
        QFETCH(QString, secim);
        QFETCH(bool, tumu);
        QFETCH(QDate, baslangic);
        QFETCH(QDate, bitis);
        QFETCH(int, sonuc);
        QCOMPARE(int(raporKontrolu(raporno, secim, tumu, baslangic, bitis)), sonuc);
    }

    void seviye()
    {
        // Dates show month first with the weekday name, while the employee list has a fixed
        // caption with no dates.
        QCOMPARE(seviyeBasligi(0, QDate(2026, 3, 2), QDate(2026, 3, 3)),
                 QStringLiteral("Personnel Based Detailed Access Reports between "
                                "03.02.2026 Monday and 03.03.2026 Tuesday"));
        QCOMPARE(seviyeBasligi(kCalisanListesi, QDate(2026, 3, 2), QDate(2026, 3, 3)),
                 QStringLiteral("Employees List"));
    }

    // Every kind against the fixture: data rows, the grand total and the group footers in
    // the order the grid shows them (counted by hand from the table in rapordunyasi.h).
    void turler_data()
    {
        QTest::addColumn<RaporSecenekleri>("secenekler");
        QTest::addColumn<int>("satirlar");
        QTest::addColumn<qint64>("toplam");
        QTest::addColumn<Toplamlar>("gruplar");

        // The fixture's 7 passages belong to three persons, 4 + 2 + 1. Kind 0 has two footers per
        // person, name and card, with the same count, so the totals come in pairs.
        QTest::newRow("0 per person") << mart(0) << 7 << qint64(7) << Toplamlar{4, 4, 2, 2, 1, 1};
        QTest::newRow("1 person/date/door") << mart(1) << 6 << qint64(7)
                                            << Toplamlar{4, 4, 2, 2, 1, 1};
        QTest::newRow("2 person/date") << mart(2) << 4 << qint64(7) << Toplamlar{4, 4, 2, 2, 1, 1};
        // Count kinds have one row per person, but the grand total still counts passages.
        QTest::newRow("3 per person") << mart(3) << 3 << qint64(7) << Toplamlar{};
        QTest::newRow("4 per door") << mart(4) << 7 << qint64(7) << Toplamlar{4, 3};
        QTest::newRow("5 door/date/person") << mart(5) << 6 << qint64(7) << Toplamlar{4, 3};
        QTest::newRow("6 door/person") << mart(6) << 5 << qint64(7) << Toplamlar{4, 3};
        QTest::newRow("7 per door") << mart(7) << 2 << qint64(7) << Toplamlar{};
        QTest::newRow("8 per date") << mart(8) << 7 << qint64(7) << Toplamlar{4, 3};
        QTest::newRow("9 date/person/door") << mart(9) << 6 << qint64(7) << Toplamlar{4, 3};
        QTest::newRow("10 date/person") << mart(10) << 4 << qint64(7) << Toplamlar{4, 3};
        QTest::newRow("11 per date") << mart(11) << 2 << qint64(7) << Toplamlar{};
        QTest::newRow("12 employees") << mart(12) << 3 << qint64(3) << Toplamlar{};

        auto dogrulama = [](const char *tikler) {
            RaporSecenekleri s = mart(3);
            s.dogrulama = QString::fromLatin1(tikler);
            return s;
        };
        // On kind 3, card passages total 5, finger 1 and password 1, and each pair of ticks sums
        // two of these. "000" counts all 7, the same as no filter.
        QTest::newRow("card only") << dogrulama("010") << 3 << qint64(5) << Toplamlar{};
        QTest::newRow("finger only") << dogrulama("100") << 1 << qint64(1) << Toplamlar{};
        QTest::newRow("password only") << dogrulama("001") << 1 << qint64(1) << Toplamlar{};
        QTest::newRow("finger and card") << dogrulama("110") << 3 << qint64(6) << Toplamlar{};
        QTest::newRow("card and password") << dogrulama("011") << 3 << qint64(6) << Toplamlar{};
        QTest::newRow("finger and password") << dogrulama("101") << 2 << qint64(2) << Toplamlar{};
        QTest::newRow("no method ticked") << dogrulama("000") << 3 << qint64(7) << Toplamlar{};

        RaporSecenekleri s = mart(0);
        s.izin = IzinSecimi::Izinsiz;
        // Only one passage is not allowed, so only one person's two footers remain, each 1.
        QTest::newRow("not allowed") << s << 1 << qint64(1) << Toplamlar{1, 1};
        s = mart(0);
        s.izin = IzinSecimi::Izinli;
        s.yon = YonSecimi::Giris;
        QTest::newRow("allowed, in") << s << 5 << qint64(5) << Toplamlar{2, 2, 2, 2, 1, 1};
        s = mart(0);
        s.cihazlar = {3};
        QTest::newRow("one device") << s << 3 << qint64(3) << Toplamlar{1, 1, 1, 1, 1, 1};
        s = mart(4);
        s.kapilar = {1};
        QTest::newRow("one door") << s << 4 << qint64(4) << Toplamlar{4};
        s = mart(3);
        s.personel = QStringLiteral("(\"1\",\"3\")");
        // Persons 1 and 3 have 5 passages between them; the login scope on company 2 leaves one
        // person with one passage.
        QTest::newRow("chosen persons") << s << 2 << qint64(5) << Toplamlar{};
        s = mart(3);
        s.kapsamFiltresi = QStringLiteral(" (sirket_kod in (\"2\")) ");
        QTest::newRow("login scope") << s << 1 << qint64(1) << Toplamlar{};
        s = mart(kCalisanListesi);
        s.personel = QStringLiteral("(\"1\",\"3\")");
        // For the employee list the total counts persons, not passages.
        QTest::newRow("employees chosen") << s << 2 << qint64(2) << Toplamlar{};
        s = mart(kCalisanListesi);
        s.kapsamFiltresi = QStringLiteral(" (sirket_kod in (\"1\")) ");
        QTest::newRow("employees in scope") << s << 2 << qint64(2) << Toplamlar{};

        // Kind 7 with "Group Parts": counts per door group and part, grouped by part
        // (Montaj: 1 + 2, Muhasebe: 3 + 1).
        s = mart(7);
        s.grup = GrupAlani::Bolum;
        QTest::newRow("7 group parts") << s << 4 << qint64(7) << Toplamlar{3, 4};
        s.kapilar = {2};
        // Door 2 has 3 passages, split 2 and 1 over the two parts.
        QTest::newRow("7 one door, group parts") << s << 2 << qint64(3) << Toplamlar{2, 1};
        s = mart(11);
        s.grup = GrupAlani::Sirket;
        QTest::newRow("11 group companies") << s << 3 << qint64(7) << Toplamlar{1, 6};
        s = mart(3);
        // Widening the end to 10 March counts one more passage than the two-day range does.
        s.bitis = QDate(2026, 3, 10);
        QTest::newRow("range end is inclusive") << s << 3 << qint64(8) << Toplamlar{};
    }
    void turler()
    {
        QFETCH(RaporSecenekleri, secenekler);
        QFETCH(int, satirlar);
        QFETCH(qint64, toplam);
        QFETCH(Toplamlar, gruplar);

        // Each data row gets a new database with the fixture installed, so no case sees another's
        // data.
        auto db = TestDatabase::create();
        QVERIFY(db);
        QVERIFY(rapordunyasiniKur(*db));
        IsKontrolu kontrol;
        const RaporSonucu sonuc = raporuOku(db->ayarlar(), raporSorgusu(secenekler), kontrol);
        QVERIFY2(sonuc.hata.isEmpty(), qPrintable(sonuc.hata));
        // The control's sunucuBaglantisi must read zero once raporuOku has returned.
        QCOMPARE(kontrol.sunucuBaglantisi.load(), qint64(0));
        const RaporTablosu tablo(raporDuzeni(secenekler, {}), sonuc.veri, sonuc.adlar);
        QCOMPARE(tablo.veriSayisi(), satirlar);
        QCOMPARE(tablo.genelToplam(), toplam);
        Toplamlar bulunan;
        // Collects group footer totals in grid order, which is the order the data rows list them.
        for (int r = 0; r < tablo.satirSayisi(); ++r) {
            if (tablo.satir(r).tur == RaporTablosu::SatirTuru::GrupAlti)
                bulunan << tablo.satir(r).toplam;
        }
        QCOMPARE(bulunan, gruplar);
    }

    void calisanlarKartNoSirasinda()
    {
        auto db = TestDatabase::create();
        QVERIFY(db);
        QVERIFY(rapordunyasiniKur(*db));
        // The new employee has the highest id but the lowest card number, so it must sort first.
        QVERIFY(db->exec("insert into personel_kartlari (id, kartno, adi, soyadi) values "
                         "(4, '00000', 'Can', 'Polat')"));
        IsKontrolu kontrol;
        const RaporSecenekleri s = mart(kCalisanListesi);
        const RaporSonucu sonuc = raporuOku(db->ayarlar(), raporSorgusu(s), kontrol);
        const RaporTablosu tablo(raporDuzeni(s, {}), sonuc.veri, sonuc.adlar);
        QStringList kartlar;
        // Stops before the last row, the grand footer.
        for (int r = 0; r < tablo.satirSayisi() - 1; ++r)
            kartlar << tablo.hucreMetni(r, 0);
        QCOMPARE(kartlar, QStringList({"00000", "00001", "00002", "00003"}));
        // "Total:" and the count under the last visible column.
        const int son = tablo.satirSayisi() - 1;
        QCOMPARE(tablo.hucreMetni(son, tablo.sutunSayisi() - 1), QStringLiteral("4"));
        QCOMPARE(tablo.hucreMetni(son, tablo.sutunSayisi() - 2), QStringLiteral("Total:"));
    }

    // A database made before the report indexes gets them from the schema upgrade, once.
    void semaYukseltmesi()
    {
        // Starts from the installation schema and drops the two report indexes, so the database
        // looks like one made before them.
        auto db = TestDatabase::create(TestDatabase::Schema::Installation);
        QVERIFY(db);
        QVERIFY(db->exec("alter table personel_giriscikis drop index rapor_kisi, "
                         "drop index rapor_gun"));
        const QString indeksler = QStringLiteral(
            "select count(distinct index_name) from information_schema.statistics where "
            "table_schema=database() and table_name='personel_giriscikis' and "
            "index_name like 'rapor%'");
        QCOMPARE(db->scalar(indeksler).toInt(), 0);
        // The upgrade runs on a separate named connection opened with the same settings.
        Database baglanti(QStringLiteral("yukseltme"));
        QVERIFY(baglanti.open(db->ayarlar()));
        veritabaniniGuncelle(baglanti);
        QCOMPARE(db->scalar(indeksler).toInt(), 2);
        // A second upgrade leaves the index count at 2: running it twice neither fails nor adds
        // indexes.
        veritabaniniGuncelle(baglanti);
        QCOMPARE(db->scalar(indeksler).toInt(), 2);
    }

    void iptal()
    {
        auto db = TestDatabase::create();
        QVERIFY(db);
        QVERIFY(rapordunyasiniKur(*db));
        IsKontrolu kontrol;
        // Cancelled before reading: the result is flagged iptal with no error and no rows.
        kontrol.iptalEt();
        const RaporSonucu sonuc = raporuOku(db->ayarlar(), raporSorgusu(mart(0)), kontrol);
        QVERIFY(sonuc.iptal);
        QVERIFY(sonuc.hata.isEmpty());
        QVERIFY(sonuc.veri.satirlar.empty());
    }

    void hataliSorgu()
    {
        auto db = TestDatabase::create();
        QVERIFY(db);
        // With the passages table dropped the query fails, so the result carries an error text and
        // no rows.
        QVERIFY(db->exec("drop table personel_giriscikis"));
        IsKontrolu kontrol;
        const RaporSonucu sonuc = raporuOku(db->ayarlar(), raporSorgusu(mart(0)), kontrol);
        QVERIFY(!sonuc.hata.isEmpty());
        QVERIFY(sonuc.veri.satirlar.empty());
    }
};

QTEST_GUILESS_MAIN(TstRaporTurleri)
#include "tst_raporturleri.moc"
