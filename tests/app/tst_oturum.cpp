/*
 * Covers the login layer: oturumDoldur turning a users row into an Oturum with rights and a
 * personnel scope filter, the id-list check, personelSorgusu and KayitliGiris in the ini. It also
 * checks Istasyon's login against a real users table. The record-level checks use hand-built
 * QSqlRecords from kullaniciSatiri. The others create a database, write an ini and run baglan then
 * girisYap, with KayitPrompter recording each message. The last two check that login reads no
 * large tables and that the scope filter narrows a personel_kartlari Dataset.
 */
#include "accessini.h"
#include "istasyon.h"
#include "oturum.h"
#include "prompter.h"
#include "tdatalar.h"
#include "testdatabase.h"

#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A users row as the login reads it; columns not given hold the schema's defaults.
QSqlRecord kullaniciSatiri(const QVariantMap &values)
{
    // Every tum flag at 1 and every list at All make the default row unlimited in scope.
    QVariantMap row = {
        {"id", 4},
        {"kullanici", "ali"},
        {"sifre", "x"},
        {"yetki", 0},
        {"programyetkisi", 0},
        {"tumsirket", 1},
        {"tumdepartman", 1},
        {"tumbolum", 1},
        {"tumgrup", 1},
        {"sirketyetki", "All"},
        {"departmanyetki", "All"},
        {"bolumyetki", "All"},
        {"grupyetki", "All"},
    };
    // Each right flag starts at 0, so a test grants only what it names.
    for (const char *flag :
         {"perkart", "kapiayar", "grupgecisyetki", "kullanicilar", "peresitle", "raporlar",
          "sirkettanim", "departmantanim", "bolumtanim", "pdksaktar", "ozel_izin_yetkisi",
          "mudahale_yetkisi", "gunluk_plan_yetkisi", "ziyaretcitakip"})
        row.insert(QLatin1String(flag), 0);
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        row.insert(it.key(), it.value());
    QSqlRecord record;
    for (auto it = row.cbegin(); it != row.cend(); ++it) {
        // Each field takes its type from its value, so ints arrive as ints and text as strings.
        QSqlField field(it.key(), it.value().metaType());
        field.setValue(it.value());
        record.append(field);
    }
    return record;
}

class KayitPrompter : public Prompter
{
public:
    // Stored as caption|text; an empty caption leaves the leading bar seen in the login rows.
    void inform(const QString &caption, const QString &text, Icon) override
    {
        messages << caption + u'|' + text;
    }
    // Answers every question with the value passed as its fourth argument.
    bool ask(const QString &, const QString &, Icon, bool safe) override { return safe; }
    QStringList messages;
};

} // namespace

// The login record, the personnel scope and the login against a real users table.
class TestOturum : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

private Q_SLOTS:
    // Each row pairs a users row with the kapsam_filtresi it must yield and the columns reported
    // as bad, comma-joined in report order.
    void scope_data()
    {
        QTest::addColumn<QVariantMap>("row");
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("warnedColumns");

        // All tum flags off and all lists empty; with no overrides this yields no filter at all.
        const QVariantMap limited
            = {{"tumsirket", 0},    {"tumdepartman", 0},    {"tumbolum", 0},    {"tumgrup", 0},
               {"sirketyetki", ""}, {"departmanyetki", ""}, {"bolumyetki", ""}, {"grupyetki", ""}};
        auto with = [&](const QVariantMap &extra) {
            QVariantMap m = limited;
            for (auto it = extra.cbegin(); it != extra.cend(); ++it)
                m.insert(it.key(), it.value());
            return m;
        };
        // Clauses always come in the order sirket_kod, departman_kod, bolum_kod, grup_kod, each as
        // " (col in (list)) " joined by " and", whatever order the values were given in.
        QTest::newRow("companies and groups")
            << with({{"sirketyetki", "\"1\",\"3\""}, {"grupyetki", "\"2\""}})
            << " (sirket_kod in (\"1\",\"3\"))  and (grup_kod in (\"2\")) "
            << "";
        QTest::newRow("department first, then part")
            << with({{"departmanyetki", "\"5\""}, {"bolumyetki", "7,8"}})
            << " (departman_kod in (\"5\"))  and (bolum_kod in (7,8)) "
            << "";
        QTest::newRow("all four") << with({{"sirketyetki", "\"1\""},
                                           {"departmanyetki", "\"2\""},
                                           {"bolumyetki", "\"3\""},
                                           {"grupyetki", "\"4\""}})
                                  << " (sirket_kod in (\"1\"))  and (departman_kod in (\"2\"))  "
                                     "and (bolum_kod in (\"3\"))  and (grup_kod in (\"4\")) "
                                  << "";
        // All and Tümü count as no choice and add no clause.
        QTest::newRow("All and Tümü are empty")
            << with({{"sirketyetki", "All"}, {"grupyetki", "Tümü"}, {"bolumyetki", "\"9\""}})
            << " (bolum_kod in (\"9\")) "
            << "";
        QTest::newRow("nothing chosen") << limited << ""
                                        << "";
        // Built without `with`, so kullaniciSatiri's defaults keep every tum flag at 1 and the
        // lists go unused.
        QTest::newRow("every all-flag on ignores the lists")
            << QVariantMap{{"sirketyetki", "\"1\""}, {"grupyetki", "\"2\""}} << ""
            << "";
        QTest::newRow("all-flag on for one kind only")
            << with({{"tumsirket", 1}, {"sirketyetki", "\"1\""}, {"grupyetki", "\"2\""}})
            << " (grup_kod in (\"2\")) "
            << "";
        // yetki 1 drops the filter even with the flags off and the lists set.
        QTest::newRow("full authority ignores flags and lists")
            << with({{"yetki", 1}, {"sirketyetki", "\"1\""}, {"grupyetki", "\"2\""}}) << ""
            << "";
        // A list failing the id check is left out and its column named in the errors, while
        // grup_kod still filters, so one bad list does not remove the others.
        QTest::newRow("a list that is not ids is reported and left out")
            << with({{"sirketyetki", "1) or (1=1"},
                     {"grupyetki", "\"2\""},
                     {"bolumyetki", "\"3\",,\"4\""}})
            << " (grup_kod in (\"2\")) "
            << "sirketyetki,bolumyetki";
        // 63 four-character items plus a seven-character one make 259 characters, past 255, and
        // the filter must carry the list whole.
        const QString uzunListe
            = QString(QStringLiteral("\"1\",").repeated(63)) + QStringLiteral("\"12345\"");
        QTest::newRow("a list longer than 255 characters is read whole")
            << with({{"sirketyetki", uzunListe}})
            << QStringLiteral(" (sirket_kod in (%1)) ").arg(uzunListe) << "";
    }

    void scope()
    {
        QFETCH(QVariantMap, row);
        QFETCH(QString, filter);
        QFETCH(QString, warnedColumns);
        QList<KapsamHatasi> errors;
        const Oturum o = oturumDoldur(kullaniciSatiri(row), &errors);
        QCOMPARE(o.kapsam_filtresi, filter);
        QStringList warned;
        for (const KapsamHatasi &e : errors)
            warned << e.sutun;
        QCOMPARE(warned.join(u','), warnedColumns);
    }

    void personnelQueryOfTheExample()
    {
        // With a filter, " where" and the filter go before the order clause; an empty filter
        // leaves the where out.
        QCOMPARE(personelSorgusu(" (sirket_kod in (\"1\",\"3\"))  and (grup_kod in (\"2\")) "),
                 QStringLiteral(" select * from personel_kartlari where  (sirket_kod in "
                                "(\"1\",\"3\"))  and (grup_kod in (\"2\"))  order by kartno"));
        QCOMPARE(personelSorgusu(QString()),
                 QStringLiteral(" select * from personel_kartlari order by kartno"));
    }

    // Accepted: empty, or comma-separated items of digits, bare or in double quotes, with blanks
    // around items. Rejected: All, an empty item, a trailing comma, an open quote, single quotes,
    // other characters or a minus sign.
    void idLists_data()
    {
        QTest::addColumn<QString>("list");
        QTest::addColumn<bool>("valid");
        QTest::newRow("empty") << "" << true;
        QTest::newRow("quoted") << "\"1\",\"3\",\"12\"" << true;
        QTest::newRow("plain") << "1,3,12" << true;
        QTest::newRow("mixed with blanks") << " \"1\" , 3 " << true;
        QTest::newRow("All") << "All" << false;
        QTest::newRow("empty item") << "\"1\",,\"2\"" << false;
        QTest::newRow("trailing comma") << "\"1\"," << false;
        QTest::newRow("open quote") << "\"1" << false;
        QTest::newRow("single quotes") << "'1'" << false;
        QTest::newRow("statement") << "\"1\")) or ((1=1" << false;
        QTest::newRow("negative") << "-1" << false;
    }

    void idLists()
    {
        QFETCH(QString, list);
        QTEST(gecerliKimlikListesi(list), "valid");
    }

    void rights()
    {
        const Oturum limited = oturumDoldur(kullaniciSatiri({{"perkart", 1},
                                                             {"raporlar", 1},
                                                             {"ziyaretcitakip", 1},
                                                             {"mudahale_yetkisi", 1},
                                                             {"kapiayar", 2},
                                                             {"programyetkisi", 1},
                                                             {"sifre", QString(40, u'p')},
                                                             {"id", 17}}));
        QCOMPARE(limited.kullanici_id, 17);
        // A 40-character password comes back as 30 characters.
        QCOMPARE(limited.sifre, QString(30, u'p'));
        QVERIFY(Oturum::izinli(limited.perkart));
        QVERIFY(Oturum::izinli(limited.raporlar));
        QVERIFY(Oturum::izinli(limited.ziyaretcitakip));
        QVERIFY(Oturum::izinli(limited.mudahale_yetkisi));
        QVERIFY(!Oturum::izinli(limited.kapiayar)); // only 1 allows
        QVERIFY(!Oturum::izinli(limited.kullanicilar));
        QVERIFY(!Oturum::izinli(limited.gunluk_plan_yetkisi));
        QCOMPARE(limited.programyetkisi, quint8(1));

        // yetki 1 alone sets every right and tum flag to 1, tumgrup included though given as 0.
        const Oturum full = oturumDoldur(kullaniciSatiri({{"yetki", 1}, {"tumgrup", 0}}));
        for (quint8 flag : {full.perkart, full.kapiayar, full.grupgecisyetki, full.kullanicilar,
                            full.peresitle, full.raporlar, full.sirkettanim, full.departmantanim,
                            full.bolumtanim, full.pdksaktar, full.tumsirket, full.tumdepartman,
                            full.tumbolum, full.tumgrup, full.gunluk_plan_yetkisi,
                            full.ozel_izin_yetkisi, full.mudahale_yetkisi, full.ziyaretcitakip})
            QCOMPARE(flag, quint8(1));
        QCOMPARE(full.programyetkisi, quint8(0)); // the station role is not a right
    }

    void rememberedLogin()
    {
        // The file does not exist yet, so the first read gives the defaults: user root,
        // remembering off, no password.
        AccessIni ini(m_dir.filePath(QStringLiteral("remembered.ini")));
        KayitliGiris none = KayitliGiris::oku(ini);
        QCOMPARE(none.kullaniciadi, QStringLiteral("root"));
        QVERIFY(!none.parolahatirla);
        QVERIFY(none.parola.isEmpty());

        // A non-ASCII name and a password with a semicolon must round-trip unchanged.
        KayitliGiris::yaz(ini, QStringLiteral("ayşe"), QStringLiteral("s3cr;t"), true);
        KayitliGiris kept = KayitliGiris::oku(ini);
        QCOMPARE(kept.kullaniciadi, QStringLiteral("ayşe"));
        QVERIFY(kept.parolahatirla);
        QCOMPARE(kept.parola, QStringLiteral("s3cr;t"));

        // Turning remembering off writes an empty password and parolahatirla 0; the non-empty
        // default passed to readString shows the key is present but empty, not missing.
        KayitliGiris::yaz(ini, QStringLiteral("ayşe"), QStringLiteral("s3cr;t"), false);
        QCOMPARE(ini.readString("kullanicilar", "parola", "qzv"), QString());
        QCOMPARE(ini.readString("kullanicilar", "parolahatirla", ""), QStringLiteral("0"));
    }

    // Each row gives the message the prompter records and kullanici_id after the attempt, 0 when
    // it fails. The seeded users are ids 1 to 5, two of which share one name.
    void login_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("password");
        QTest::addColumn<int>("result");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("userId");
        using R = Istasyon::GirisSonucu;
        QTest::newRow("right password") << "ali"
                                        << "Parola1" << int(R::Tamam) << "" << 2;
        QTest::newRow("password case counts")
            << "ali"
            << "parola1" << int(R::YanlisParola) << "|Wrong Password..." << 0;
        QTest::newRow("trailing blank counts")
            << "ali"
            << "Parola1 " << int(R::YanlisParola) << "|Wrong Password..." << 0;
        QTest::newRow("unknown user")
            << "veli"
            << "Parola1" << int(R::KullaniciYok) << "|Cannot found User..." << 0;
        // The name is matched through the column's collation, so its case may differ; the password
        // must match exactly, case and trailing blank included.
        QTest::newRow("name in other case, as the collation finds it")
            << "ALI"
            << "Parola1" << int(R::Tamam) << "" << 2;
        // A double quote in a name is matched as a plain character, and the next row's quoted text
        // matches no user.
        QTest::newRow("double quote in the name is just a character")
            << "o\"brien"
            << "q" << int(R::Tamam) << "" << 3;
        QTest::newRow("quote trick finds nothing")
            << "\" or \"1\"=\"1"
            << "x" << int(R::KullaniciYok) << "|Cannot found User..." << 0;
        // Ids 4 and 5 share the name; only id 4's password logs in, and id 5's is refused.
        QTest::newRow("first of two rows decides") << "ikiz"
                                                   << "birinci" << int(R::Tamam) << "" << 4;
        QTest::newRow("second of two rows does not")
            << "ikiz"
            << "ikinci" << int(R::YanlisParola) << "|Wrong Password..." << 0;
    }

    void login()
    {
        QFETCH(QString, user);
        QFETCH(QString, password);
        QFETCH(int, result);
        QFETCH(QString, message);
        auto db = TestDatabase::create();
        QVERIFY(db);
        QVERIFY(db->exec(
            QStringLiteral("insert into users (id, kullanici, sifre) values (1, 'root', 'qzv'), "
                           "(2, 'ali', 'Parola1'), (3, 'o\"brien', 'q'), (4, 'ikiz', 'birinci'), "
                           "(5, 'ikiz', 'ikinci')")));
        AccessIni ini(db->writeIni(m_dir.path()));
        KayitPrompter prompter;
        Istasyon station(ini, prompter);
        QVERIFY(station.baglan());
        QCOMPARE(int(station.girisYap(user, password)), result);
        QCOMPARE(prompter.messages.join(u'\n'), message);
        QCOMPARE(station.girisYapildi(), result == int(Istasyon::GirisSonucu::Tamam));
        QTEST(station.oturum().kullanici_id, "userId");
    }

    void loginReadsNoHistoryNorPersons()
    {
        // Connecting and logging in read the devices and their groups, never the passages
        // or the persons: those are the windows' to read, filtered and in pages.
        auto db = TestDatabase::create();
        QVERIFY(db);
        // personel_kartlari and both passage tables each get 5000 rows, numbered from the
        // seq_1_to_N sequence table.
        constexpr int kAdet = 5000;
        for (const char *sql :
             {"insert into personel_kartlari (kartno) select lpad(seq, 10, '0') from seq_1_to_%1",
              "insert into personel_giriscikis (personel_id, tarih) select seq, curdate() "
              "from seq_1_to_%1",
              "insert into ziyaretci_giriscikis (ziyaretci_id, tarih) select seq, curdate() "
              "from seq_1_to_%1"})
            QVERIFY(db->exec(QString::fromLatin1(sql).arg(kAdet)));
        AccessIni ini(db->writeIni(m_dir.path()));
        KayitPrompter prompter;
        Istasyon station(ini, prompter);
        QVERIFY(station.baglan());
        QCOMPARE(station.girisYap(TestDatabase::serverSettings().user,
                                  TestDatabase::serverSettings().password),
                 Istasyon::GirisSonucu::Tamam);
        QSqlQuery q(station.datalar()->baglanti.handle());
        // Sums the session's Handler_read counters; a total under 5000 means connecting and
        // logging in cannot have read through any of the three filled tables.
        QVERIFY(q.exec(QStringLiteral("show session status like 'Handler_read%'")));
        qint64 okunan = 0;
        while (q.next())
            okunan += q.value(1).toLongLong();
        QVERIFY2(okunan < kAdet, qPrintable(QString::number(okunan)));
    }

    // Cards span companies 1 to 3 and groups 1 and 2. One user is limited to companies 1 and 3 and
    // group 2, one has a company list that fails the id check, and one has yetki 1.
    void scopeNarrowsThePersonnel()
    {
        auto db = TestDatabase::create();
        QVERIFY(db);
        QVERIFY(db->exec(QStringLiteral("insert into personel_kartlari (kartno, sirket_kod, "
                                        "departman_kod, bolum_kod, grup_kod) "
                                        "values ('01', 1, 1, 1, 2), ('02', 3, 1, 1, 2), ('03', 3, "
                                        "1, 1, 1), ('04', 2, 1, 1, 2)")));
        QVERIFY(
            db->exec(QStringLiteral("insert into users (kullanici, sifre, yetki, tumsirket, "
                                    "tumgrup, sirketyetki, grupyetki) "
                                    "values ('sinirli', 's', 0, 0, 0, '\"1\",\"3\"', '\"2\"'), "
                                    "('bozuk', 's', 0, 0, 1, '1;drop table users', 'All'), "
                                    "('tam', 's', 1, 0, 0, '\"1\"', '\"2\"')")));
        AccessIni ini(db->writeIni(m_dir.path()));

        // The persons a window of the logged-in user lists: its model takes the scope.
        auto kartlar = [](Istasyon &station) {
            // Lists the cards a window would show: a Dataset on personel_kartlari with the
            // session's filter as its where clause, or the error text if the select fails.
            Dataset personel(QStringLiteral("personel_kartlari"), QStringLiteral("kartno"),
                             station.datalar()->baglanti.handle());
            personel.setWhere(station.oturum().kapsam_filtresi);
            if (!personel.select())
                return personel.lastError().text();
            QStringList list;
            for (int r = 0; r < personel.rowCount(); ++r)
                list << personel.record(r).value("kartno").toString();
            return list.join(u',');
        };
        {
            KayitPrompter prompter;
            Istasyon station(ini, prompter);
            QVERIFY(station.baglan());
            QCOMPARE(station.girisYap("sinirli", "s"), Istasyon::GirisSonucu::Tamam);
            // Company 1 or 3 with group 2 matches 01 and 02; 03 is group 1 and 04 is company 2.
            QCOMPARE(kartlar(station), QStringLiteral("01,02"));
            QVERIFY(prompter.messages.isEmpty());
        }
        {
            KayitPrompter prompter;
            Istasyon station(ini, prompter);
            QVERIFY(station.baglan());
            QCOMPARE(station.girisYap("bozuk", "s"), Istasyon::GirisSonucu::Tamam);
            // The rejected company list is dropped and tumgrup is 1, so no clause remains and all
            // four cards show. One warning quotes the list, and the users table still holds three
            // rows.
            QCOMPARE(kartlar(station), QStringLiteral("01,02,03,04"));
            QCOMPARE(prompter.messages.size(), 1);
            QVERIFY2(prompter.messages.first().startsWith(QStringLiteral("Warning|")),
                     qPrintable(prompter.messages.first()));
            QVERIFY(prompter.messages.first().contains(QStringLiteral("1;drop table users")));
            QCOMPARE(db->scalar(QStringLiteral("select count(*) from users")).toInt(), 3);
        }
        {
            KayitPrompter prompter;
            Istasyon station(ini, prompter);
            QVERIFY(station.baglan());
            QCOMPARE(station.girisYap("tam", "s"), Istasyon::GirisSonucu::Tamam);
            // yetki 1 overrides the limits stored on the row.
            QCOMPARE(kartlar(station), QStringLiteral("01,02,03,04"));
        }
    }
};

QTEST_GUILESS_MAIN(TestOturum)
#include "tst_oturum.moc"
