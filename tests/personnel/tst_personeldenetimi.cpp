/*
 * Tests the personnel and code row checks, the text and date helpers, and the paging of a person's
 * passages, all on one test database set up once. initTestCase seeds three persons, two of them
 * sharing a card, and opens a Database connection named denetim. The checks and the pager query
 * that connection. The data tests give personelDenetle and kodDenetle a row each and compare the
 * field blamed and the message. passagesInPages adds its own rows and pages through them.
 */
#include "ayarlar.h"
#include "database.h"
#include "kisigecisleri.h"
#include "kodtablolari.h"
#include "personeldenetimi.h"
#include "testdatabase.h"

#include <QSqlField>
#include <QSqlRecord>
#include <QTest>

#include <memory>

// The checks of a personnel row and a code row, the name and date fields, and a person's
// passages read in pages.
class TestPersonelDenetimi : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestDatabase> m_db;
    // A separate connection on the test database, open for every test.
    std::unique_ptr<Database> m_baglanti;

private Q_SLOTS:
    void initTestCase()
    {
        m_db = TestDatabase::create();
        QVERIFY(m_db);
        // Persons 2 and 3 share a card from older data.
        QVERIFY(m_db->exec(QStringLiteral(
            "insert into personel_kartlari (id, kartno, adi, soyadi, giristarihi) values "
            "(1, '0001234567', 'AHMET', 'YILMAZ', '2020-01-01'), "
            "(2, '00077', 'OLD', 'ONE', '2020-01-01'), (3, '00077', 'OLD', 'TWO', '2020-01-01')")));
        m_baglanti = std::make_unique<Database>(QStringLiteral("denetim"));
        QVERIFY(m_baglanti->open(m_db->ayarlar()));
    }

    void cleanupTestCase()
    {
        m_baglanti.reset();
        m_db.reset();
    }

    void post_data()
    {
        QTest::addColumn<qint64>("id");
        QTest::addColumn<QString>("kartno");
        QTest::addColumn<QString>("eskiKartno");
        QTest::addColumn<QString>("giris");
        QTest::addColumn<QString>("cikis");
        QTest::addColumn<int>("alan");
        QTest::addColumn<QString>("mesaj");
        // Fields are compared as ints so that the expected field fits a data column.
        const int yok = int(PersonelHatasi::Alan::Yok);
        const int kart = int(PersonelHatasi::Alan::Kartno);
        const int giris = int(PersonelHatasi::Alan::Giristarihi);
        const int cikis = int(PersonelHatasi::Alan::Cikistarihi);
        const QString bos;
        // A card of blanks counts as empty.
        QTest::newRow("card of blanks") << qint64(0) << "   " << bos << "01.02.2024" << bos
                                        << kart << PersonelMesaji::kartBos;
        // When both the card and the date are wrong, only the card is reported.
        QTest::newRow("card empty, date missing too: the card first")
            << qint64(0) << "" << bos << "  .  .    " << bos << kart << PersonelMesaji::kartBos;
        // '..' counts as no date, which fails for the employment date but is fine for the leaving
        // date in the next row.
        QTest::newRow("no employment date") << qint64(0) << "0000000099" << bos << ".." << bos
                                            << giris << PersonelMesaji::tarihBos;
        QTest::newRow("no leaving date needed")
            << qint64(0) << "0000000099" << bos << "01.02.2024" << ".." << yok << "";
        // 31.02.2024 has the right form but names no real day, and the message quotes the text.
        QTest::newRow("employment date that is no date")
            << qint64(0) << "0000000099" << bos << "31.02.2024" << bos << giris
            << "'31.02.2024' is not a valid date.";
        QTest::newRow("leaving date that is no date")
            << qint64(0) << "0000000099" << bos << "01.02.2024" << "1.1.1" << cikis
            << "'1.1.1' is not a valid date.";
        // A new person has id 0 and no old card, and the message names the card's holder.
        QTest::newRow("new person on a card already given")
            << qint64(0) << "0001234567" << QString() << "01.02.2024" << bos << kart
            << "Card No 0001234567 is already given to AHMET YILMAZ.";
        // Person 2 changing to person 1's card is refused the same way.
        QTest::newRow("another person changed to that card")
            << qint64(2) << "0001234567" << "00077" << "01.02.2024" << bos << kart
            << "Card No 0001234567 is already given to AHMET YILMAZ.";
        QTest::newRow("the holder itself") << qint64(1) << "0001234567" << "0001234567"
                                           << "01.02.2024" << bos << yok << "";
        // An unchanged card is accepted even when others share it, so the old 00077 rows can still
        // be saved.
        QTest::newRow("rows that share a card from older data stay editable")
            << qint64(2) << "00077" << "00077" << "01.02.2024" << bos << yok << "";
        // A new row on 00077 is refused, and the message names OLD ONE.
        QTest::newRow("but a new one does not join them")
            << qint64(0) << "00077" << QString() << "01.02.2024" << bos << kart
            << "Card No 00077 is already given to OLD ONE.";
    }
    void post()
    {
        QFETCH(qint64, id);
        QFETCH(QString, kartno);
        QFETCH(QString, eskiKartno);
        QFETCH(QString, giris);
        QFETCH(QString, cikis);
        QFETCH(int, alan);
        QFETCH(QString, mesaj);
        PersonelGirdisi girdi;
        girdi.id = id;
        girdi.kartno = kartno;
        girdi.eskiKartno = eskiKartno;
        girdi.giristarihi = giris;
        girdi.cikistarihi = cikis;
        const PersonelHatasi hata = personelDenetle(girdi, *m_baglanti);
        QCOMPARE(int(hata.alan), alan);
        QCOMPARE(hata.mesaj, mesaj);
    }

    void textsAndFields()
    {
        // Both ı and i become I.
        QCOMPARE(buyukHarfli(QString::fromUtf8("ışık ilker")), QString::fromUtf8("IŞIK ILKER"));
        QCOMPARE(buyukHarfli(QString::fromUtf8("çağrı")), QString::fromUtf8("ÇAĞRI"));
        QCOMPARE(TarihMetni::oku(QStringLiteral("05.03.2024")).tarih, QDate(2024, 3, 5));
        QCOMPARE(TarihMetni::yaz(QDate(2024, 3, 5)), QStringLiteral("05.03.2024"));
        // An invalid date writes as an empty string.
        QCOMPARE(TarihMetni::yaz(QDate()), QString());
        // Bytes with a JPEG start pass; a PNG header is refused, with the file named.
        QVERIFY(resimDenetle(QByteArray("\xFF\xD8\xFF\xE0rest", 8), "a.jpg").isEmpty());
        QCOMPARE(resimDenetle(QByteArray("\x89PNG", 4), QStringLiteral("a.png")),
                 QStringLiteral("'a.png' is not a JPEG picture."));
    }

    void codeCaptions()
    {
        // Default settings give the built-in captions, and a site's company name replaces the
        // first one.
        const Ayarlar varsayilan;
        QCOMPARE(kodBasligi(KodTablosu::Sirket, varsayilan), QString::fromUtf8("Şirket Definition"));
        QCOMPARE(kodBasligi(KodTablosu::Departman, varsayilan),
                 QStringLiteral("Departman Definition"));
        QCOMPARE(kodBasligi(KodTablosu::Bolum, varsayilan), QString::fromUtf8("Bölüm Definition"));
        Ayarlar site;
        site.sirket = QStringLiteral("Firma");
        QCOMPARE(kodBasligi(KodTablosu::Sirket, site), QStringLiteral("Firma Definition"));
    }

    void codeRows_data()
    {
        QTest::addColumn<QString>("aciklama");
        QTest::addColumn<QString>("hata");
        QTest::newRow("plain") << "Kuzey" << "";
        // 30 characters is the limit; 31 is refused, and the message quotes the text.
        QTest::newRow("thirty characters") << QString(30, u'x') << "";
        QTest::newRow("empty") << "" << "Field 'Explanation' must have a value.";
        // Blanks count as empty.
        QTest::newRow("blanks") << "   " << "Field 'Explanation' must have a value.";
        QTest::newRow("too long") << QString(31, u'x')
                                  << QStringLiteral("Explanation \"%1\" is longer than 30 "
                                                    "characters.").arg(QString(31, u'x'));
    }
    void codeRows()
    {
        QFETCH(QString, aciklama);
        QFETCH(QString, hata);
        QSqlRecord kayit;
        // A record holding only the aciklama field is enough for kodDenetle.
        kayit.append(QSqlField(QStringLiteral("aciklama"), QMetaType(QMetaType::QString)));
        kayit.setValue(0, aciklama);
        QCOMPARE(kodDenetle(kayit), hata);
    }

    // Pages of three over passages that share dates and times, and have none: every row
    // once, in date, time and id order.
    void passagesInPages()
    {
        // Row 15 belongs to person 2 and must not appear; rows 10, 11 and 18 share a date and a
        // time.
        QVERIFY(m_db->exec(QStringLiteral(
            "insert into personel_giriscikis (id, personel_id, tarih, saat) values "
            "(10, 1, '2024-03-05', '08:00:00'), (11, 1, '2024-03-05', '08:00:00'), "
            "(12, 1, '2024-03-04', '09:00:00'), (13, 1, NULL, NULL), (14, 1, '2024-03-05', NULL), "
            "(15, 2, '2024-03-05', '08:00:00'), (16, 1, '2024-03-05', '07:59:00'), "
            "(17, 1, '2024-03-06', '00:00:00'), (18, 1, '2024-03-05', '08:00:00'), "
            "(19, 1, NULL, '10:00:00')")));
        GecisSayfalari sayfalar(*m_baglanti, 3);
        QVERIFY(sayfalar.basla(1));
        // Null dates come first, and a null time comes before a time; ties fall back to id.
        QCOMPARE(sayfalar.kimlikler(), (QList<qint64>{13, 19, 12}));
        QVERIFY(sayfalar.dahaVar());
        // Each sonrakiSayfa adds the next page; kimlikler keeps every id read so far.
        while (sayfalar.dahaVar())
            QVERIFY(sayfalar.sonrakiSayfa());
        // Nine rows of person 1, each once; 14, with no time, comes before 16 on the same date,
        // and 10, 11 and 18 follow in id order.
        QCOMPARE(sayfalar.kimlikler(), (QList<qint64>{13, 19, 12, 14, 16, 10, 11, 18, 17}));
        // The filter joins the person and the ids read so far, in the quoted form of inListesi.
        QCOMPARE(sayfalar.filtre(),
                 QStringLiteral("personel_id=1 and id in "
                                "(\"13\",\"19\",\"12\",\"14\",\"16\",\"10\",\"11\",\"18\",\"17\")"));

        // A person with no passages gives no more pages, and the id list holds one empty quoted
        // item.
        QVERIFY(sayfalar.basla(99));
        QVERIFY(!sayfalar.dahaVar());
        QCOMPARE(sayfalar.filtre(), QStringLiteral("personel_id=99 and id in (\"\")"));
    }
};

QTEST_GUILESS_MAIN(TestPersonelDenetimi)
#include "tst_personeldenetimi.moc"
