/*
 * Runs the PDKS transfer from a second test database into the station's personnel table and checks
 * what arrives. ayarla writes the source connection and the card number choice into the
 * [personelesitle] ini section, then logs in. aktar starts a PdksAktarimi with the settings read
 * back from that ini and calls adim until it returns false, then reads the added, present and
 * empty-card counts. Each test gets fresh local and source databases and an emptied prompter, so
 * the messages it checks are its own. The source table gets an extra sicilno column.
 */
#include "accessini.h"
#include "istasyon.h"
#include "oturum.h"
#include "pdksaktarimi.h"
#include "prompter.h"
#include "tdatalar.h"
#include "testdatabase.h"
#include "testyardimcilari.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

// The transfer from a PDKS database (a second database on the test server) into the
// station's personnel.
class TestPdksAktarimi : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    std::unique_ptr<TestDatabase> m_yerel;
    std::unique_ptr<TestDatabase> m_kaynak;
    std::unique_ptr<AccessIni> m_ini;
    std::unique_ptr<Tdatalar> m_datalar;
    KayitPrompter m_prompter;

    // kartno picks the source column used as the card number; the rows below use 0 for the card
    // number, 1 for the register number and 2 for the title. A nonzero port replaces the source's
    // own, which makes the source unreachable.
    void ayarla(int kartno, int port = 0)
    {
        const BaglantiAyarlari k = m_kaynak->ayarlar();
        m_ini = std::make_unique<AccessIni>(m_yerel->writeIni(
            m_dir.path(), {"[personelesitle]", "server=" + k.server,
                           "port=" + QString::number(port ? port : k.port), "user=" + k.user,
                           "password=" + k.password, "database=" + k.database,
                           "kartno=" + QString::number(kartno)}));
        m_datalar = std::make_unique<Tdatalar>(*m_ini);
        QVERIFY(m_datalar->baglantikur());
    }

    // Runs a whole transfer; its counts, or nothing when it did not start.
    std::optional<PdksAktarimi::Sayilar> aktar(int sayfa = 250, QString *hata = nullptr)
    {
        // Each call builds a new transfer, so two calls in one test are two separate runs over the
        // same tables.
        PdksAktarimi aktarim(*m_datalar);
        aktarim.setSayfaBoyutu(sayfa);
        if (!aktarim.baslat(PdksAyarlari::oku(*m_ini), m_prompter))
            return std::nullopt;
        // Each adim handles one page; false means the run is done or has failed, and a failure
        // only shows through hata.
        while (aktarim.adim()) {
        }
        if (hata)
            *hata = aktarim.hata();
        return aktarim.sayilar();
    }

    // Local rows as card|first name|surname, in id order, which is the order they were added.
    QStringList yerelKisiler()
    {
        return m_yerel->column(QStringLiteral(
            "select concat_ws('|', kartno, adi, soyadi) from personel_kartlari order by id"));
    }

    // Counts as added/present/empty card; for example, two new persons on an empty table give
    // 2/0/0.
    static QString sayilar(const std::optional<PdksAktarimi::Sayilar> &s)
    {
        return s ? QStringLiteral("%1/%2/%3").arg(s->eklenen).arg(s->mevcut).arg(s->bosKart)
                 : QStringLiteral("not started");
    }

private Q_SLOTS:
    void init()
    {
        m_yerel = TestDatabase::create();
        m_kaynak = TestDatabase::create();
        QVERIFY(m_yerel && m_kaynak);
        // The PDKS program's table also has the register number.
        QVERIFY(m_kaynak->exec(QStringLiteral(
            "alter table personel_kartlari add sicilno varchar(20) default ''")));
        // The prompter lives for the whole class, so it must be emptied for each test.
        m_prompter.messages.clear();
    }

    void cleanup()
    {
        m_datalar.reset();
        m_ini.reset();
        m_kaynak.reset();
        m_yerel.reset();
    }

    void copyRule_data()
    {
        QTest::addColumn<int>("kartno");
        QTest::addColumn<QString>("local");  // rows already here: kartno|adi|soyadi
        QTest::addColumn<QString>("source"); // kartno|sicilno|unvani|adi|soyadi rows
        QTest::addColumn<QString>("counts"); // added/present/empty card
        QTest::addColumn<QStringList>("after");

        const QString kaynak = "0001|S1|Usta|Ayşe|Yılmaz;0002|S2|Çırak|Ali|Kaya";
        QTest::newRow("card no") << 0 << "" << kaynak << "2/0/0"
                                 << QStringList{"0001|Ayşe|Yılmaz", "0002|Ali|Kaya"};
        QTest::newRow("register no") << 1 << "" << kaynak << "2/0/0"
                                     << QStringList{"S1|Ayşe|Yılmaz", "S2|Ali|Kaya"};
        QTest::newRow("title") << 2 << "" << kaynak << "2/0/0"
                               << QStringList{"Usta|Ayşe|Yılmaz", "Çırak|Ali|Kaya"};
        // 0002 already exists under other names, so only 0001 is added, giving 1/1/0, and the
        // local names of 0002 are kept.
        QTest::newRow("a present card number is not copied, whatever the names")
            << 0 << "0002|Veli|Demir" << kaynak << "1/1/0"
            << QStringList{"0002|Veli|Demir", "0001|Ayşe|Yılmaz"};
        // With the title as the card, local 'usta' and source 'Usta' are different cards, so both
        // source rows are added.
        QTest::newRow("card numbers compare exactly")
            << 2 << "usta|Veli|Demir" << kaynak << "2/0/0"
            << QStringList{"usta|Veli|Demir", "Usta|Ayşe|Yılmaz", "Çırak|Ali|Kaya"};
        // With the register number as the card, an empty value and one of blanks are both skipped
        // and counted as empty: 1/0/2.
        QTest::newRow("empty chosen columns are skipped and counted")
            << 1 << "" << "0001||x|Ayşe|Yılmaz;0002| |y|Ali|Kaya;0003|S3|z|Can|Er" << "1/0/2"
            << QStringList{"S3|Can|Er"};
        // The second 0005 meets the first, which was just added, and counts as present; the first
        // names are the ones kept.
        QTest::newRow("the same card twice in the source comes once")
            << 0 << "" << "0005|a|b|Bir|Kişi;0005|c|d|İki|Kişi" << "1/1/0"
            << QStringList{"0005|Bir|Kişi"};
    }

    void copyRule()
    {
        QFETCH(int, kartno);
        QFETCH(QString, local);
        QFETCH(QString, source);
        QFETCH(QString, counts);
        QFETCH(QStringList, after);
        // Empty local text gives no rows; source text always has rows here, so it is split without
        // skipping.
        for (const QString &satir : local.split(u';', Qt::SkipEmptyParts)) {
            const QStringList p = satir.split(u'|');
            QVERIFY(m_yerel->exec(QStringLiteral("insert into personel_kartlari (kartno, adi, "
                                                 "soyadi) values ('%1', '%2', '%3')")
                                      .arg(p[0], p[1], p[2])));
        }
        for (const QString &satir : source.split(u';')) {
            const QStringList p = satir.split(u'|');
            QVERIFY(m_kaynak->exec(QStringLiteral("insert into personel_kartlari (kartno, "
                                                  "sicilno, unvani, adi, soyadi) values ('%1', "
                                                  "'%2', '%3', '%4', '%5')")
                                       .arg(p[0], p[1], p[2], p[3], p[4])));
        }
        ayarla(kartno);
        // Page size 1 makes each source row its own page.
        QCOMPARE(sayilar(aktar(1)), counts);
        QCOMPARE(yerelKisiler(), after);
        QCOMPARE(m_prompter.messages, QStringList());

        // A second run adds nothing.
        const auto ikinci = aktar();
        QVERIFY(ikinci);
        QCOMPARE(ikinci->eklenen, 0);
        QCOMPARE(yerelKisiler(), after);
    }

    void aSourceWithoutAnIdKeyIsReadPageByPage()
    {
        // Dropping the primary key leaves every source id at 0, and all five rows must still be
        // read.
        QVERIFY(m_kaynak->exec(QStringLiteral(
            "alter table personel_kartlari modify id int not null default 0, drop primary key")));
        QVERIFY(m_kaynak->exec(QStringLiteral(
            "insert into personel_kartlari (kartno, adi) select seq, 'Kişi' from seq_1_to_5")));
        ayarla(0);
        // Pages of two over five rows make three pages; the second run finds all five present.
        QCOMPARE(sayilar(aktar(2)), QStringLiteral("5/0/0"));
        QCOMPARE(sayilar(aktar(2)), QStringLiteral("0/5/0"));
    }

    void photosAndDatesArriveIntact()
    {
        QByteArray resim;
        // 768 bytes, each byte value three times, so any change to binary data shows.
        for (int i = 0; i < 3 * 256; ++i)
            resim.append(char(i % 256));
        {
            // The blob goes in through the source's own connection, found by the name the test
            // database registers.
            QSqlQuery q(QSqlDatabase::database(QStringLiteral("testdb_") + m_kaynak->name()));
            QVERIFY(q.prepare(QStringLiteral(
                "insert into personel_kartlari (kartno, adi, soyadi, sirket_kod, bolum_kod, "
                "departman_kod, giristarihi, cikistarihi, personelresmi, unvani, grup_kod) "
                "values ('0042', 'Şule', 'Öz', 3, 5, 7, '2020-02-29', NULL, ?, 'Müdür', 9)")));
            q.addBindValue(resim);
            QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
        }
        ayarla(0);
        QCOMPARE(sayilar(aktar()), QStringLiteral("1/0/0"));
        // Title and group come back empty and 0 although the source has them, and the null leaving
        // date stays null.
        QCOMPARE(m_yerel->column(QStringLiteral(
                     "select concat_ws('|', kartno, adi, soyadi, sirket_kod, bolum_kod, "
                     "departman_kod, giristarihi, ifnull(cikistarihi, '-'), unvani, grup_kod) "
                     "from personel_kartlari")),
                 QStringList{"0042|Şule|Öz|3|5|7|2020-02-29|-||0"});
        QCOMPARE(m_yerel->scalar(QStringLiteral("select personelresmi from personel_kartlari"))
                     .toByteArray(),
                 resim);
    }

    void nothingIsCopied_data()
    {
        QTest::addColumn<int>("kartno");
        QTest::addColumn<bool>("reachable");
        QTest::addColumn<QStringList>("messages");
        // Messages are recorded as title|text.
        const QString baglantiYok = PdksMesaji::uyari + u'|' + PdksMesaji::baglantiYok;
        const QString kartYok = PdksMesaji::uyari + u'|' + PdksMesaji::kartKaynagiYok;
        // 299 is no known card source, so the run does not start.
        QTest::newRow("no card-number source") << 299 << true << QStringList{kartYok};
        QTest::newRow("unreachable source") << 0 << false << QStringList{baglantiYok};
        // An unreachable source with a bad choice reports both problems, the connection first.
        QTest::newRow("unreachable and no choice") << 7 << false
                                                   << QStringList{baglantiYok, kartYok};
    }

    void nothingIsCopied()
    {
        QFETCH(int, kartno);
        QFETCH(bool, reachable);
        QFETCH(QStringList, messages);
        QVERIFY(m_kaynak->exec(QStringLiteral(
            "insert into personel_kartlari (kartno, adi) values ('0001', 'Ayşe')")));
        // Port 1 on the loopback: nothing listens there.
        ayarla(kartno, reachable ? 0 : 1);
        // With no start, no rows arrive.
        QCOMPARE(sayilar(aktar()), QStringLiteral("not started"));
        QCOMPARE(m_prompter.messages, messages);
        QCOMPARE(yerelKisiler(), QStringList());
    }

    void aSourceThatFailsKeepsTheWholePagesBefore()
    {
        for (int i = 1; i <= 5; ++i) {
            QVERIFY(m_kaynak->exec(QStringLiteral("insert into personel_kartlari (kartno, adi) "
                                                  "values ('%1', 'Kişi')").arg(i)));
        }
        ayarla(0);
        PdksAktarimi aktarim(*m_datalar);
        aktarim.setSayfaBoyutu(2);
        QVERIFY(aktarim.baslat(PdksAyarlari::oku(*m_ini), m_prompter));
        // toplam is known right after baslat: five rows.
        QCOMPARE(aktarim.toplam(), 5);
        // The first page writes cards 1 and 2.
        QVERIFY(aktarim.adim());
        // The PDKS server drops the transfer's connection.
        const QString kaynakBaglantisi = m_kaynak->scalar(QStringLiteral(
            "select id from information_schema.processlist where db=database() "
            "and id<>connection_id()")).toString();
        // The query skips the test's own connection, so the id it finds is the transfer's.
        QVERIFY(!kaynakBaglantisi.isEmpty());
        QVERIFY(m_kaynak->exec(QStringLiteral("kill ") + kaynakBaglantisi));
        // The next page fails; the error is kept, and the two rows of the first page stay.
        QVERIFY(!aktarim.adim());
        QVERIFY(!aktarim.hata().isEmpty());
        QCOMPARE(aktarim.sayilar().eklenen, 2);
        QCOMPARE(m_yerel->column(QStringLiteral("select kartno from personel_kartlari")),
                 (QStringList{"1", "2"}));
        // A later run takes the rest.
        const auto sonra = aktar(2);
        QVERIFY(sonra);
        // The rest comes in: three added, and the first two are found present.
        QCOMPARE(sonra->eklenen, 3);
        QCOMPARE(sonra->mevcut, 2);
    }

    void theScopeOfARestrictedUserHolds()
    {
        // A user limited to company 1, with tumsirket at 0 and a company list holding one quoted
        // id.
        QVERIFY(m_yerel->exec(QStringLiteral(
            "insert into users (kullanici, sifre, yetki, tumsirket, sirketyetki) values "
            "('sinirli', 's', 0, 0, '\"1\"')")));
        QVERIFY(m_yerel->exec(QStringLiteral(
            "insert into personel_kartlari (kartno, adi, sirket_kod) values ('0009', 'Eski', 1)")));
        QVERIFY(m_kaynak->exec(QStringLiteral(
            "insert into personel_kartlari (kartno, adi, sirket_kod) values "
            "('0001', 'İçeride', 1), ('0002', 'Dışarıda', 2)")));
        ayarla(0);
        // The station builds its own Tdatalar from the same ini, so this one goes first.
        m_datalar.reset();
        Istasyon istasyon(*m_ini, m_prompter);
        QVERIFY(istasyon.baglan());
        QCOMPARE(istasyon.girisYap(QStringLiteral("sinirli"), QStringLiteral("s")),
                 Istasyon::GirisSonucu::Tamam);
        Tdatalar &datalar = *istasyon.datalar();
        PdksAktarimi aktarim(datalar);
        QVERIFY(aktarim.baslat(PdksAyarlari::oku(*m_ini), m_prompter));
        while (aktarim.adim()) {
        }
        // The transfer adds both source persons, whatever the login's scope.
        QCOMPARE(aktarim.sayilar().eklenen, 2);
        // What the personnel windows read: the persons in the login's scope.
        QSqlQuery personel;
        // The login's scope filter hides company 2, so only company 1 persons are read, both new
        // and old.
        QVERIFY(datalar.baglanti.exec(personel,
                                      personelSorgusu(istasyon.oturum().kapsam_filtresi)));
        QStringList adlar;
        while (personel.next())
            adlar << personel.value(QStringLiteral("adi")).toString();
        QCOMPARE(adlar, (QStringList{"İçeride", "Eski"}));
    }
};

QTEST_GUILESS_MAIN(TestPdksAktarimi)
#include "tst_pdksaktarimi.moc"
