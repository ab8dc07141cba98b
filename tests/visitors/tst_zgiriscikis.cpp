/*
 * Tests the visit list, the passage list and the passage message lookup against a fresh test
 * database that ziyaretDunyasiniKur fills before each test, through a named Database connection
 * the models share. The passage list loads in pages of GecisListesi::kSayfa rows, so a test either
 * checks only the first page or pulls the rest with hepsiniOku before comparing the ids collected
 * by idler. Changes go into one pending row at a time through ekle or setData. kaydet then stores
 * that row or refuses it with a GecisDenetimi code, and iptal drops it. durum reports Ekleme after
 * ekle, Duzenleme after an edit of a stored row, and Gezinme once the row is stored or dropped.
 */
#include "database.h"
#include "zgiriscikis.h"
#include "ziyaretdunyasi.h"

#include <QAbstractItemModelTester>
#include <QTest>

// The access-times window's lists without the window: a visitor's visits, the passages
// of a visit or a visitor read in pages, and the passage entered by hand.
class TstZGirisCikis : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestDatabase> m_db;
    // The connection the models under test read and write through; m_db is used only to seed rows
    // and to check what was stored.
    std::unique_ptr<Database> m_baglanti;

    // Collects the ids of the rows loaded so far, in row order; a paged list gives only its first
    // page here unless hepsiniOku ran first.
    static QList<qint64> idler(const GecisListesi &liste)
    {
        QList<qint64> ids;
        for (int i = 0; i < liste.rowCount(); ++i)
            ids << liste.gecis(i).id;
        return ids;
    }
    // Calls fetchMore until canFetchMore turns false, so every page is loaded; the loop ends only
    // if each fetchMore makes progress.
    static void hepsiniOku(GecisListesi &liste)
    {
        while (liste.canFetchMore())
            liste.fetchMore();
    }

private slots:
    // A new database for every test, so rows one test inserts (such as the bulk rows in sayfalar)
    // never reach another; the ids expected below come from what ziyaretDunyasiniKur stores.
    void init()
    {
        m_db = TestDatabase::create();
        QVERIFY(m_db);
        QVERIFY(ziyaretDunyasiniKur(*m_db));
        m_baglanti = std::make_unique<Database>(QStringLiteral("zgiriscikis"));
        QVERIFY(m_baglanti->open(m_db->ayarlar()));
    }
    void cleanup()
    {
        // The connection is closed before the test database it was opened on is released.
        m_baglanti.reset();
        m_db.reset();
    }

    // Visitor 1 has two visits in the fixture; visit 3 comes back as row 0, ahead of the visit
    // holding card V1.
    void ziyaretcininZiyaretleri()
    {
        ZiyaretciZiyaretleri z(*m_baglanti);
        QVERIFY(z.listele(1));
        QCOMPARE(z.rowCount(), 2);
        QCOMPARE(z.ziyaretNo(0), 3); // newest first
        QCOMPARE(z.kartNo(1), QStringLiteral("V1"));
        QCOMPARE(z.index(0, ZiyaretciZiyaretleri::Ziyaretci).data(), QVariant("CAN POLAT"));
        QCOMPARE(z.index(0, ZiyaretciZiyaretleri::ZiyaretEdilen).data(),
                 QVariant("Mehmet Demir"));
        QCOMPARE(z.index(1, ZiyaretciZiyaretleri::Bitis).data(), QVariant("02.03.2026 11:00"));
        QCOMPARE(z.headerData(0, Qt::Horizontal), QVariant("Card no"));
        // A visitor without visits, and no visitor (visits saved without one carry 0).
        QVERIFY(m_db->exec(
            "insert into ziyaretci_kartlari (ziyaretci_id, kartno) values (0, 'X')"));
        // Visitor 4 has no visits. Together with the row inserted above under visitor 0,
        // listele(0) checks that 0 lists nothing instead of matching the visits stored under 0.
        QVERIFY(z.listele(4));
        QCOMPARE(z.rowCount(), 0);
        QVERIFY(z.listele(0));
        QCOMPARE(z.rowCount(), 0);
    }

    void gecisler()
    {
        GecisListesi g(*m_baglanti);
        // The tester checks every signal and index the model emits during the test, so a wrong row
        // insert or remove notification fails it.
        QAbstractItemModelTester tester(&g);
        // Names are read before listing; the Cihaz and Kapi cells then give text rather than
        // numbers.
        QVERIFY(g.adlariOku());
        QVERIFY(g.listele(GecisListesi::Kapsam::Ziyaret, 1));
        QCOMPARE(idler(g), (QList<qint64>{1, 2}));
        QCOMPARE(g.index(1, GecisListesi::Tarih).data(), QVariant("02.03.2026"));
        QCOMPARE(g.index(1, GecisListesi::Saat).data(), QVariant("10:55"));
        QCOMPARE(g.index(1, GecisListesi::Cihaz).data(), QVariant("Çıkış"));
        QCOMPARE(g.index(1, GecisListesi::Kapi).data(), QVariant("Ana Giriş"));
        QCOMPARE(g.index(1, GecisListesi::Izin).data(), QVariant("Allowed"));
        QCOMPARE(g.index(1, GecisListesi::Yon).data(), QVariant("Out"));
        QCOMPARE(g.index(1, GecisListesi::Mesaj).data(), QVariant("Geçiş İzni Verildi"));
        // The message cell is read-only, unlike the date, time, device, permission and direction
        // cells the other tests edit.
        QVERIFY(!(g.flags(g.index(0, GecisListesi::Mesaj)) & Qt::ItemIsEditable));
        // The visitor's passages across visits, also one whose visit was deleted.
        QVERIFY(g.listele(GecisListesi::Kapsam::Ziyaretci, 1));
        // In visitor scope, passage 5, whose visit is gone, is listed first by the date, time and
        // id order that sayfalar checks.
        QCOMPARE(idler(g), (QList<qint64>{5, 1, 2, 3}));
        QCOMPARE(g.index(3, GecisListesi::Izin).data(), QVariant("Not Allowed"));
        QCOMPARE(g.index(3, GecisListesi::Mesaj).data(), QVariant("Kapıdan Geçiş Yetkisi Yok"));
        // No visit or visitor: none, and nothing read.
        QVERIFY(g.listele(GecisListesi::Kapsam::Ziyaret, 0));
        QCOMPARE(g.rowCount(), 0);
        // An empty scope leaves nothing to fetch, so a view will not ask for a further page.
        QVERIFY(!g.canFetchMore());
    }

    // Each code is paired with its exact text. Code 6 keeps its trailing blank, which shows the
    // text is returned as stored. Codes 7 and 0 have no text and give an empty string.
    void mesajlar_data()
    {
        QTest::addColumn<int>("kod");
        QTest::addColumn<QString>("metin");
        QTest::newRow("1") << 1 << "Geçiş İzni Verildi";
        QTest::newRow("6 ends with a blank") << 6 << "Anti Pass Back ";
        QTest::newRow("15") << 15 << "Ziyaret Saatleri Dışında Giriş";
        QTest::newRow("16") << 16 << "Kart Ziyarete açılmamış";
        QTest::newRow("30") << 30 << "Diğer";
        QTest::newRow("7 has none") << 7 << "";
        QTest::newRow("0 has none") << 0 << "";
    }
    void mesajlar()
    {
        QFETCH(int, kod);
        QFETCH(QString, metin);
        QCOMPARE(ZiyaretciGecisMetni::mesaj(kod), metin);
    }

    // Pages follow one another in date, time and id order, also over equal moments and
    // rows without a date or a time, and only the visitor's rows are read.
    void sayfalar()
    {
        // Builds one multi-row insert for visit 9 of three full pages plus 17 rows. Every seventh
        // row belongs to visitor 2, so visitor scope must skip it. Dates cycle over five days and
        // times over three hours, so many rows share a moment and only the id orders them. Row 0
        // has neither date nor time. For example, i=1 gives '2026-04-2', '11:00:00' for visitor 1,
        // and i=7 gives '2026-04-3', '11:00:00' for visitor 2.
        QString sql = QStringLiteral("insert into ziyaretci_giriscikis (ziyaret_id, ziyaretci_id, "
                                     "tarih, saat) values ");
        for (int i = 0; i < 3 * GecisListesi::kSayfa + 17; ++i) {
            const QString tarih = i % 97 == 0 ? QStringLiteral("null")
                                              : QStringLiteral("'2026-04-%1'").arg(1 + i % 5);
            const QString saat = i % 89 == 0 ? QStringLiteral("null")
                                             : QStringLiteral("'1%1:00:00'").arg(i % 3);
            // The separating comma is left out only for row 0.
            sql += QStringLiteral("%1(9, %2, %3, %4)")
                       .arg(i ? QStringLiteral(", ") : QString())
                       .arg(i % 7 == 0 ? 2 : 1)
                       .arg(tarih, saat);
        }
        QVERIFY(m_db->exec(sql));
        GecisListesi g(*m_baglanti);
        QVERIFY(g.listele(GecisListesi::Kapsam::Ziyaretci, 1));
        // listele loads just the first page.
        QCOMPARE(g.rowCount(), GecisListesi::kSayfa);
        hepsiniOku(g);
        QList<qint64> beklenen;
        // The expected order comes from the database's own sort on the same keys, so rows without
        // a date or time must sit where that sort puts them.
        for (const QString &id : m_db->column(QStringLiteral(
                 "select id from ziyaretci_giriscikis where ziyaretci_id = 1 "
                 "order by tarih, saat, id")))
            beklenen << id.toLongLong();
        QCOMPARE(idler(g), beklenen);

        // A row posted on the first page is not listed again by a later page.
        QVERIFY(g.listele(GecisListesi::Kapsam::Ziyaret, 9));
        ZiyaretciGecisi sablon;
        sablon.ziyaretId = 9;
        sablon.ziyaretciId = 1;
        QVERIFY(g.adlariOku());
        QVERIFY(g.ekle(sablon));
        const int yeni = g.bekleyenSatir();
        QVERIFY(g.setData(g.index(yeni, GecisListesi::Tarih), QDate(2026, 4, 5)));
        QVERIFY(g.setData(g.index(yeni, GecisListesi::Saat), QTime(12, 30, 45)));
        QVERIFY(g.setData(g.index(yeni, GecisListesi::Cihaz), 2));
        bool kaydedildi = false;
        QCOMPARE(g.kaydet(&kaydedildi), GecisDenetimi::Tamam);
        QVERIFY(kaydedildi);
        hepsiniOku(g);
        const QList<qint64> ids = idler(g);
        // The stored row appears exactly once after all later pages are read, and the total
        // matches the table, so no row was dropped either.
        QCOMPARE(ids.count(g.gecis(yeni).id), 1);
        QCOMPARE(ids.size(), m_db->scalar("select count(*) from ziyaretci_giriscikis "
                                          "where ziyaret_id = 9").toInt());
    }

    // sonrakiGecisler builds the condition for rows after a given one in date, time and id order,
    // and appends the bound values in placeholder order. For 2 March, 09:05, id 7 that is date,
    // date, time, time, 7.
    void sonrakiSayfaKosulu()
    {
        ZiyaretciGecisi son;
        son.id = 7;
        son.tarih = QDate(2026, 3, 2);
        son.saat = QTime(9, 5);
        QVariantList degerler;
        QCOMPARE(sonrakiGecisler(son, &degerler),
                 QStringLiteral("(tarih > ? or (tarih = ? and "
                                "(saat > ? or (saat = ? and id > ?))))"));
        QCOMPARE(degerler, (QVariantList{son.tarih, son.tarih, son.saat, son.saat, qint64(7)}));
        // With no date and no time, a row with a date or a time counts as later, as if nulls
        // sorted first. Only rows with null date and time are compared by id, so 7 is the only
        // bound value.
        son.tarih = QDate();
        son.saat = QTime();
        degerler.clear();
        QCOMPARE(sonrakiGecisler(son, &degerler),
                 QStringLiteral("(tarih is not null or (tarih is null and "
                                "(saat is not null or id > ?)))"));
        QCOMPARE(degerler, QVariantList{qint64(7)});
    }

    // The hand-entered passage is stored only with a date, a time and a device; then it is
    // listed at once with the visit, visitor and card of the focused visit, and the door
    // and direction of its device.
    void eldenGiris()
    {
        GecisListesi g(*m_baglanti);
        QAbstractItemModelTester tester(&g);
        QVERIFY(g.adlariOku());
        QVERIFY(g.listele(GecisListesi::Kapsam::Ziyaret, 1));
        ZiyaretciGecisi sablon;
        sablon.ziyaretId = 1;
        sablon.ziyaretciId = 1;
        sablon.kartno = QStringLiteral("V1");
        // The template supplies visit, visitor and card; the pending row is appended as row 2,
        // after the visit's two passages.
        QVERIFY(g.ekle(sablon));
        QVERIFY(!g.ekle(sablon)); // one pending row at a time
        QCOMPARE(g.durum(), GecisListesi::Durum::Ekleme);
        const int satir = g.bekleyenSatir();
        QCOMPARE(satir, 2);
        // Counted before the refused saves to show that none of them writes a row.
        const int once = m_db->scalar("select count(*) from ziyaretci_giriscikis").toInt();

        // Starts as true so the refusal is seen to set it false.
        bool kaydedildi = true;
        // The checks run in order date, time, device, and the first missing one is reported.
        QCOMPARE(g.kaydet(&kaydedildi), GecisDenetimi::TarihYok);
        QVERIFY(!kaydedildi);
        QVERIFY(g.setData(g.index(satir, GecisListesi::Tarih), QDate(2026, 3, 2)));
        QCOMPARE(g.kaydet(&kaydedildi), GecisDenetimi::SaatYok);
        QVERIFY(g.setData(g.index(satir, GecisListesi::Saat), QTime(10, 30, 59)));
        QCOMPARE(g.kaydet(&kaydedildi), GecisDenetimi::CihazYok);
        // A device number that does not exist is refused like no device at all.
        QVERIFY(g.setData(g.index(satir, GecisListesi::Cihaz), 8)); // no such device
        QCOMPARE(g.kaydet(&kaydedildi), GecisDenetimi::CihazYok);
        QCOMPARE(m_db->scalar("select count(*) from ziyaretci_giriscikis").toInt(), once);
        QCOMPARE(g.durum(), GecisListesi::Durum::Ekleme);
        QVERIFY(!denetimMesaji(GecisDenetimi::CihazYok).isEmpty());

        QVERIFY(g.setData(g.index(satir, GecisListesi::Cihaz), 3));
        QVERIFY(g.setData(g.index(satir, GecisListesi::Izin), 1));
        QCOMPARE(g.kaydet(&kaydedildi), GecisDenetimi::Tamam);
        QVERIFY(kaydedildi);
        QCOMPARE(g.durum(), GecisListesi::Durum::Gezinme);
        QCOMPARE(g.rowCount(), 3);
        const qint64 id = g.gecis(satir).id;
        QVERIFY(id > 0);
        // The row shows kapi 1 and giris_cikis 2 taken from device 3, the time cut from 10:30:59
        // to 10:30:00, and 0 in ellegiris and mesaj.
        QCOMPARE(m_db->scalar(QStringLiteral(
                     "select concat_ws(',', ziyaret_id, ziyaretci_id, kartno, tarih, saat, "
                     "cihaz, kapi, giris_cikis, giris_izin, ellegiris, mesaj) from "
                     "ziyaretci_giriscikis where id = %1").arg(id)).toString(),
                 QStringLiteral("1,1,V1,2026-03-02,10:30:00,3,1,2,1,0,0"));
        // Read again, it is among the visit's and the visitor's passages.
        QVERIFY(g.listele(GecisListesi::Kapsam::Ziyaret, 1));
        // Read again, the new row sits between passages 1 and 2 by its date and time.
        QCOMPARE(idler(g), (QList<qint64>{1, id, 2}));
        QVERIFY(g.listele(GecisListesi::Kapsam::Ziyaretci, 1));
        QVERIFY(idler(g).contains(id));

        // A new row cancelled is gone; nothing was written.
        QVERIFY(g.ekle(sablon));
        g.iptal();
        // Five rows are the visitor's four earlier passages plus the stored one; the cancelled row
        // is gone.
        QCOMPARE(g.rowCount(), 5);
        QCOMPARE(m_db->scalar("select count(*) from ziyaretci_giriscikis").toInt(), once + 1);
    }

    void duzenleVeSil()
    {
        GecisListesi g(*m_baglanti);
        QAbstractItemModelTester tester(&g);
        QVERIFY(g.adlariOku());
        QVERIFY(g.listele(GecisListesi::Kapsam::Ziyaret, 1));
        // An edit cancelled restores the row; an edit refused by the checks stays pending.
        QVERIFY(g.setData(g.index(0, GecisListesi::Yon), 2));
        QCOMPARE(g.durum(), GecisListesi::Durum::Duzenleme);
        QVERIFY(!g.setData(g.index(1, GecisListesi::Yon), 2)); // another row is pending
        g.iptal();
        // iptal gives back the direction row 0 had before the edit.
        QCOMPARE(g.gecis(0).girisCikis, 1);
        // Device 0 counts as no device, so the edit stays pending with CihazYok until device 2 is
        // set.
        QVERIFY(g.setData(g.index(0, GecisListesi::Cihaz), 0));
        bool kaydedildi = false;
        QCOMPARE(g.kaydet(&kaydedildi), GecisDenetimi::CihazYok);
        QVERIFY(g.setData(g.index(0, GecisListesi::Cihaz), 2));
        QCOMPARE(g.kaydet(&kaydedildi), GecisDenetimi::Tamam);
        // Device 2 stored, with door 1 taken from it.
        QCOMPARE(m_db->scalar("select concat(cihaz, kapi) from ziyaretci_giriscikis where id = 1")
                     .toString(),
                 QStringLiteral("21"));

        // sil removes the row from the list and from the table at once.
        QVERIFY(g.sil(0));
        QCOMPARE(idler(g), QList<qint64>{2});
        QCOMPARE(m_db->scalar("select count(*) from ziyaretci_giriscikis where id = 1").toInt(),
                 0);
    }
};

QTEST_GUILESS_MAIN(TstZGirisCikis)
#include "tst_zgiriscikis.moc"
