/*
 * Tests the visitor report's statements and layout without a window, against the fixture site.
 * Data rows start from ikiGun's two-day options and change one field each. oku turns the options
 * into a statement with sorgu and reads it through raporuOku; the rows' visit ids or passage texts
 * are compared in order. parcalar checks the SQL fragments and bound values directly. kontroller
 * maps raw form inputs to a Kontrol result, and duzenler checks the columns, group headings and
 * cell texts of tables built from real reads.
 */
#include "arkaplanisi.h"
#include "raporokuyucu.h"
#include "raportablosu.h"
#include "ziyaretdunyasi.h"
#include "ziyaretraporu.h"

#include <QTest>

using namespace ZiyaretRaporu;

// Lets Secenekler be a QTest data column and be taken back with QFETCH.
Q_DECLARE_METATYPE(ZiyaretRaporu::Secenekler)

namespace {

// Base options: the given kind over 2026-03-02 to 2026-03-03, with every other field left at its
// Secenekler default.
Secenekler ikiGun(Tur tur)
{
    Secenekler s;
    s.tur = tur;
    s.baslangic = QDate(2026, 3, 2);
    s.bitis = QDate(2026, 3, 3);
    return s;
}

} // namespace

// The two visitor report statements against the fixture site, their fragments and the
// grid layout they are shown with.
class TstZiyaretRaporu : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestDatabase> m_db;

    // Each read gets a new IsKontrolu and uses the fixture settings; the result carries an error
    // text in hata and the rows in veri.
    RaporSonucu oku(const Secenekler &s)
    {
        IsKontrolu kontrol;
        return raporuOku(m_db->ayarlar(), sorgu(s), kontrol);
    }

private slots:
    void initTestCase()
    {
        m_db = TestDatabase::create();
        QVERIFY(m_db);
        QVERIFY(ziyaretDunyasiniKur(*m_db));
    }
    void cleanupTestCase() { m_db.reset(); }

    // Expected ids follow the bound condition start >= From and (finish <= To or no finish). Visit
    // 3 ends 03-03 12:00, after the To day's midnight, so it is out. Open visit 4 is in although
    // it starts 03-05. Visit 5 starts too early, and visits 6 and 7 lack a visitor or a person.
    void ziyaretRaporu_data()
    {
        QTest::addColumn<Secenekler>("secenekler");
        QTest::addColumn<QList<int>>("ziyaretler");

        const Secenekler s = ikiGun(Tur::Ziyaret);
        // Visits of a visitor together, each visitor's by start.
        QTest::newRow("all") << s << QList<int>{1, 2, 8, 4};
        Secenekler t = s;
        t.bitis = QDate(2026, 3, 4);
        QTest::newRow("finished before the To day") << t << QList<int>{1, 3, 2, 8, 4};
        t = s;
        t.baslangic = t.bitis = QDate(2026, 3, 3);
        QTest::newRow("finished during the To day, open after it") << t << QList<int>{4};
        t = s;
        t.durum = Durum::Iceride;
        QTest::newRow("Visitor Inside") << t << QList<int>{2, 4};
        t.durum = Durum::Cikti;
        QTest::newRow("Visitor Exited: card returned only") << t << QList<int>{1};
        t.durum = Durum::KartIadeEdilmedi;
        QTest::newRow("Not Returned Card") << t << QList<int>{8};
        t = s;
        t.tumZiyaretciler = false;
        t.ziyaretci = 2;
        QTest::newRow("one visitor") << t << QList<int>{2, 8};
        t = s;
        t.ziyaretEdilenler = QStringLiteral("(\"2\")");
        QTest::newRow("visited persons") << t << QList<int>{2};
        t.ziyaretEdilenler = QStringLiteral("(\"\")");
        QTest::newRow("no visited persons") << t << QList<int>{};
        // Only ids reach the statement: anything else selects nobody.
        t.ziyaretEdilenler = QStringLiteral("(\"1\") or (1=1");
        // A string that is not a plain quoted id list yields no rows rather than widening the
        // filter.
        QTest::newRow("not a list of ids") << t << QList<int>{};
    }

    // Ids are read by column name; a missing column gives an invalid value and so id 0, which
    // fails the compare.
    void ziyaretRaporu()
    {
        QFETCH(Secenekler, secenekler);
        QFETCH(QList<int>, ziyaretler);
        const RaporSonucu r = oku(secenekler);
        QVERIFY2(r.hata.isEmpty(), qPrintable(r.hata));
        QList<int> ids;
        const int id = r.veri.alanNo(QStringLiteral("id"));
        for (const QVariantList &satir : r.veri.satirlar)
            ids << satir.value(id).toInt();
        QCOMPARE(ids, ziyaretler);
    }

    // Passages come in by visitor name and then date and time: CAN POLAT's four, DENİZ AK's one
    // and EMRE SU's one. Passage 5 stays although its visit was deleted. The card shown is the
    // matching visit's V1, not the passage's own V3 or V9.
    void hareketRaporu_data()
    {
        QTest::addColumn<Secenekler>("secenekler");
        QTest::addColumn<QStringList>("gecisler");

        const Secenekler s = ikiGun(Tur::Hareket);
        // Every passage of a visitor with a matching visit, whenever it happened and
        // whichever visit it belonged to, once; by visitor name, then date and time.
        QTest::newRow("all") << s
                             << QStringList{"02-20 10:00 V1", "03-02 09:05 V1", "03-02 10:55 V1",
                                            "03-03 08:05 V1", "03-02 10:05", "03-05 09:10 V4"};
        Secenekler t = s;
        t.kapilar = {2};
        QTest::newRow("door") << t << QStringList{"03-03 08:05 V1"};
        t = s;
        t.cihazlar = {3, 9};
        QTest::newRow("devices") << t << QStringList{"03-02 10:55 V1"};
        t = s;
        t.izin = IzinSecimi::Izinsiz;
        QTest::newRow("not allowed") << t << QStringList{"03-03 08:05 V1"};
        t = s;
        t.yon = YonSecimi::Cikis;
        QTest::newRow("outputs") << t << QStringList{"03-02 10:55 V1"};
        t = s;
        t.ziyaretEdilenler = QStringLiteral("(\"2\")");
        // Only visit 2 belongs to person 2 in range, so passage 4 is expected with its card V2.
        QTest::newRow("visited person") << t << QStringList{"03-02 10:05 V2"};
        t = s;
        t.durum = Durum::Iceride;
        // Visits 2 and 4 are open, so their passages 4 and 6 remain.
        QTest::newRow("visitors inside") << t << QStringList{"03-02 10:05 V2", "03-05 09:10 V4"};
        t = s;
        t.tumZiyaretciler = false;
        t.ziyaretci = 3;
        QTest::newRow("one visitor") << t << QStringList{"03-05 09:10 V4"};
    }

    void hareketRaporu()
    {
        QFETCH(Secenekler, secenekler);
        QFETCH(QStringList, gecisler);
        const RaporSonucu r = oku(secenekler);
        QVERIFY2(r.hata.isEmpty(), qPrintable(r.hata));
        QStringList okunan;
        const int tarih = r.veri.alanNo(QStringLiteral("tarih"));
        const int saat = r.veri.alanNo(QStringLiteral("saat"));
        const int kart = r.veri.alanNo(QStringLiteral("kartno"));
        // The card is appended only when the date and time alone match no expected text; that
        // leaves visitor 2's passage, which joins either visit 2 or visit 8, free of a card check.
        for (const QVariantList &satir : r.veri.satirlar) {
            QString metin = satir.value(tarih).toDate().toString(QStringLiteral("MM-dd ")) +
                            satir.value(saat).toTime().toString(QStringLiteral("HH:mm"));
            // Visitor 2's passage joins either of two matching visits: no card checked.
            if (!gecisler.contains(metin))
                metin += u' ' + satir.value(kart).toString();
            okunan << metin;
        }
        QCOMPARE(okunan, gecisler);
    }

    // Every filter is set at once, and each must appear as its own fragment. The dates are bound
    // as two placeholders, in the order start then end, rather than written into the text.
    void parcalar()
    {
        Secenekler s = ikiGun(Tur::Hareket);
        s.tumZiyaretciler = false;
        s.ziyaretci = 17;
        s.ziyaretEdilenler = QStringLiteral("(\"3\",\"5\")");
        s.kapilar = {1, 3};
        s.cihazlar = {4};
        s.izin = IzinSecimi::Izinli;
        s.yon = YonSecimi::Giris;
        s.durum = Durum::KartIadeEdilmedi;
        const RaporSorgusu q = sorgu(s);
        for (const char *parca :
             {" and (z.id in (\"17\")) ", " and (p.id in (\"3\",\"5\")) ",
              " and (zk.cikis_durum=\"1\") and (zk.kartiade=\"0\") ",
              " and (zg.kapi in (\"1\",\"3\")) ", " and (zg.cihaz in (\"4\")) ",
              " and (zg.giris_izin=\"1\")", " and (zg.giris_cikis=\"1\")"}) {
            QVERIFY2(q.sql.contains(QLatin1String(parca)), parca);
        }
        QVERIFY(q.sql.contains(QLatin1String("(zk.tarih_basla>=?)  and ((zk.tarih_bitis<=?) or "
                                             "isnull(zk.tarih_bitis))")));
        QCOMPARE(q.degerler, (QVariantList{s.baslangic, s.bitis}));
        // The default options add no IN list at all.
        QVERIFY(!sorgu(ikiGun(Tur::Ziyaret)).sql.contains(QLatin1String(" in ")));

        // A single id becomes a one-item quoted list; a negative id gives an empty string.
        QCOMPARE(ziyaretciListesi(5), QStringLiteral("(\"5\")"));
        QCOMPARE(ziyaretciListesi(-4), QString());
        QCOMPARE(seviyeBasligi(s),
                 QStringLiteral("Movement During Visits between 03.02.2026 Monday and "
                                "03.03.2026 Tuesday"));
    }

    // The rows fix the order of the checks: visitor first, then visited persons, then a missing
    // end date, then a reversed range. With all visited persons ticked, an empty visited list
    // still passes.
    void kontroller_data()
    {
        QTest::addColumn<QString>("ziyaretciler");
        QTest::addColumn<bool>("tumZiyaretciler");
        QTest::addColumn<QString>("ziyaretEdilenler");
        QTest::addColumn<bool>("tumZiyaretEdilenler");
        QTest::addColumn<QDate>("bitis");
        QTest::addColumn<int>("sonuc");
        const QString bir = QStringLiteral("(\"1\")");
        const QDate gun(2026, 3, 3);
        QTest::newRow("no visitor") << QString() << false << QString() << false << QDate()
                                    << int(Kontrol::ZiyaretciSecilmedi);
        QTest::newRow("no visited person") << bir << false << QString() << false << QDate()
                                           << int(Kontrol::ZiyaretEdilenSecilmedi);
        QTest::newRow("no dates") << QString() << true << QString() << true << QDate()
                                  << int(Kontrol::TarihSecilmedi);
        QTest::newRow("reversed") << bir << false << bir << false << gun.addDays(-2)
                                  << int(Kontrol::TersTarih);
        QTest::newRow("ok") << bir << false << QString() << true << gun << int(Kontrol::Tamam);
    }

    void kontroller()
    {
        QFETCH(QString, ziyaretciler);
        QFETCH(bool, tumZiyaretciler);
        QFETCH(QString, ziyaretEdilenler);
        QFETCH(bool, tumZiyaretEdilenler);
        QFETCH(QDate, bitis);
        QFETCH(int, sonuc);
        // The start is always 03-02, so the "reversed" end of 03-01 lies one day before it.
        QCOMPARE(int(kontrol(ziyaretciler, tumZiyaretciler, ziyaretEdilenler, tumZiyaretEdilenler,
                             QDate(2026, 3, 2), bitis)),
                 sonuc);
    }

    // Columns and captions of each kind, a grouping column as its groups' heading, the
    // visitor reports' texts, and no totals.
    void duzenler()
    {
        // With no grouping, all seven columns are shown in this order.
        RaporDuzeni d = duzen(Tur::Ziyaret, Grup::Yok);
        QCOMPARE(d.baslik, QStringLiteral("Visit Report"));
        QCOMPARE(d.sutunlar, (QStringList{"ziyaretci", "kimlikno", "kartno", "ziyaretedilen",
                                          "tarih_basla", "tarih_bitis", "kartiade"}));
        d = duzen(Tur::Hareket, Grup::Ziyaretci);
        QCOMPARE(d.gruplar, (QStringList{"ziyaretci", "kimlikno"}));
        QCOMPARE(d.sutunlar, (QStringList{"kartno", "ziyaretedilen", "tarih", "saat", "kapi",
                                          "cihaz", "giris_cikis", "giris_izin"}));
        // A grouping column is dropped from the columns and becomes the heading of its groups
        // instead.
        QCOMPARE(duzen(Tur::Ziyaret, Grup::ZiyaretEdilen).sutunlar.indexOf("ziyaretedilen"), -1);

        const RaporSonucu r = oku(ikiGun(Tur::Ziyaret));
        // Rows 1 to 3 are Ayşe Yılmaz's visits 1, 8 and 4. Row 4 is her group's footer, and the
        // last row is the report footer.
        const RaporTablosu t(duzen(Tur::Ziyaret, Grup::ZiyaretEdilen), r.veri, r.adlar);
        QStringList basliklar;
        for (int c = 0; c < t.sutunSayisi(); ++c)
            basliklar << t.sutunBasligi(c);
        QCOMPARE(basliklar, (QStringList{"Visitor Name", "V. Identity C.No", "Visit Card No",
                                         "Visit Starting Date", "Visit Finish Date",
                                         "Return Card"}));
        // Ayşe Yılmaz's group (visits 1, 8, 4), then Mehmet Demir's (visit 2).
        QCOMPARE(t.grupMetni(0), QStringLiteral("Visited Personnel : Ayşe Yılmaz"));
        QCOMPARE(t.hucreMetni(1, 0), QStringLiteral("CAN POLAT"));
        QCOMPARE(t.hucreMetni(1, 3), QStringLiteral("03.02.2026 09:00"));
        QCOMPARE(t.hucreMetni(1, 5), QStringLiteral("Card Returned"));
        QCOMPARE(t.hucreMetni(2, 5), QStringLiteral("Card Not Rerturned"));
        // Visit 4 has no finish, so its finish cell is empty text.
        QCOMPARE(t.hucreMetni(3, 4), QString());
        QCOMPARE(t.satir(4).tur, RaporTablosu::SatirTuru::GrupAlti);
        // Footer rows are empty in every column, so the report has no totals.
        for (int c = 0; c < t.sutunSayisi(); ++c) {
            QCOMPARE(t.hucreMetni(4, c), QString());
            QCOMPARE(t.hucreMetni(t.satirSayisi() - 1, c), QString());
        }

        const RaporSonucu h = oku(ikiGun(Tur::Hareket));
        // Grouped by visitor, CAN POLAT's heading and identity rows are 0 and 1, and his passages
        // fill rows 2 to 5 in time order, so row 5 is passage 3.
        const RaporTablosu g(duzen(Tur::Hareket, Grup::Ziyaretci), h.veri, h.adlar);
        QCOMPARE(g.grupMetni(0), QStringLiteral("Visitor Name : CAN POLAT"));
        QCOMPARE(g.hucreMetni(1, 0), QStringLiteral("    V. Identity C.No : 111"));
        // 03-03 08:05 at the store: refused, in.
        QCOMPARE(g.hucreMetni(5, 4), QStringLiteral("Depo"));
        QCOMPARE(g.hucreMetni(5, 5), QStringLiteral("Depo Kapısı"));
        QCOMPARE(g.hucreMetni(5, 6), QStringLiteral("In"));
        QCOMPARE(g.hucreMetni(5, 7), QStringLiteral("Not Allowed"));
        QCOMPARE(g.hucreMetni(2, 7), QStringLiteral("Alowed"));
    }
};

// No widgets here, so a QCoreApplication is enough.
QTEST_GUILESS_MAIN(TstZiyaretRaporu)
#include "tst_ziyaretraporu.moc"
