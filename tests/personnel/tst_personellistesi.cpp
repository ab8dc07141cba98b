/*
 * Tests the person list model and the filter proxy over it, against a test database seeded once
 * with seven persons. initTestCase creates the database, inserts the rows and opens a named
 * connection. Before each test, init reloads the list with an empty scope and builds a fresh
 * filter over it, so no scope, search or selection carries into the next test. The search and
 * selection tests are table-driven: each row gives the inputs and the ids that should be shown,
 * read through gosterilen in display order.
 */
#include "database.h"
#include "personellistesi.h"
#include "testdatabase.h"

#include <QAbstractItemModelTester>
#include <QTest>

#include <memory>

namespace {

// Persons of three companies, three departments and two parts:
//   id kartno  adi      soyadi   company dept part
const char *const kKisiler =
    "insert into personel_kartlari (id, kartno, adi, soyadi, sirket_kod, departman_kod, "
    "bolum_kod) values "
    "(1, 'AB100', 'CEM', 'TAN', 1, 2, 1), "
    "(2, '00200', 'ABDULLAH', 'KOC', 4, 2, 1), "
    "(3, '00300', 'EDA', 'ABACI', 1, 3, 2), "
    "(4, '00400', 'ALİ', 'IŞIK', 2, 2, 1), "
    "(5, '00500', 'ZEKİ', 'TABAK', 4, 1, 2), "
    "(6, '1%_00', 'ABA', 'x', 4, 2, 2), "
    "(7, '10000', 'ÖMER', 'ab_cd', 1, 2, 2)";

// Returns the ids the filter currently shows, in its row order, so the QCOMPAREs check both
// membership and sort order.
QList<qint64> gosterilen(const PersonelFiltresi &filtre)
{
    return filtre.kimlikler();
}

} // namespace

// The list of persons a login sees and its search and selection filters, in memory.
class TestPersonelListesi : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestDatabase> m_db;
    std::unique_ptr<Database> m_baglanti;
    std::unique_ptr<PersonelListesi> m_liste;
    std::unique_ptr<PersonelFiltresi> m_filtre;

private Q_SLOTS:
    void initTestCase()
    {
        m_db = TestDatabase::create();
        QVERIFY(m_db);
        // The rows are inserted once for the whole run; no test writes to personel_kartlari, so
        // every test sees the same seven persons.
        QVERIFY(m_db->exec(QString::fromUtf8(kKisiler)));
        m_baglanti = std::make_unique<Database>(QStringLiteral("personellistesi"));
        QVERIFY(m_baglanti->open(m_db->ayarlar()));
    }

    void init()
    {
        m_liste = std::make_unique<PersonelListesi>();
        // An empty scope text loads all seven persons. scopeNarrowsTheList reloads with a narrower
        // scope, and this per-test reload keeps that scope from reaching the next test.
        QVERIFY(m_liste->yukle(*m_baglanti, QString()));
        // The filter is built over the freshly loaded list and holds it by reference, so it is
        // recreated whenever m_liste is.
        m_filtre = std::make_unique<PersonelFiltresi>(*m_liste);
    }

    void cleanupTestCase()
    {
        // Released in reverse order of dependency: the filter before the list it refers to, and
        // the connection before the database it points at.
        m_filtre.reset();
        m_liste.reset();
        m_baglanti.reset();
        m_db.reset();
    }

    void listIsOrderedByCardWithTheIdFirst()
    {
        // The tester keeps checking the filter model's consistency for as long as it lives, which
        // is the rest of this test.
        QAbstractItemModelTester tester(m_filtre.get());
        QCOMPARE(m_liste->rowCount(), 7);
        // Rows are ordered by card text, not by id. '00200' through '00500' come first, then
        // '1%_00' before '10000' because '%' sorts below '0', and 'AB100' (id 1) comes last.
        QCOMPARE(gosterilen(*m_filtre), (QList<qint64>{2, 3, 4, 5, 6, 7, 1}));
        QCOMPARE(PersonelListesi::kolonAdi(0), QStringLiteral("id"));
        QCOMPARE(PersonelListesi::kolonAdi(1), QStringLiteral("kartno"));
        QCOMPARE(m_liste->headerData(PersonelListesi::Kartno, Qt::Horizontal).toString(),
                 QStringLiteral("Card No"));
    }

    void scopeNarrowsTheList()
    {
        QVERIFY(m_liste->yukle(*m_baglanti,
                               QStringLiteral(" (sirket_kod in (\"1\",\"2\"))  and "
                                              "(departman_kod in (\"2\")) ")));
        // The scope is companies 1 or 2 and department 2. That keeps id 1 (1,2), id 4 (2,2) and id
        // 7 (1,2), and drops id 3 because it is in department 3. The existing filter follows the
        // reloaded list without being rebuilt.
        QCOMPARE(gosterilen(*m_filtre), (QList<qint64>{4, 7, 1}));
    }

    void search_data()
    {
        QTest::addColumn<QString>("metin");
        QTest::addColumn<QList<qint64>>("ids");
        // A case-insensitive prefix match on card, name or surname: card AB100 (1), ABDULLAH (2),
        // ABACI (3), ABA (6) and surname ab_cd (7), listed in card order.
        QTest::newRow("ab: card, name or surname") << "ab" << QList<qint64>{2, 3, 6, 7, 1};
        QTest::newRow("AB the same") << "AB" << QList<qint64>{2, 3, 6, 7, 1};
        // ABACI and TABAK contain "BA" but do not start with it, so nothing matches.
        QTest::newRow("only at the beginning") << "BA" << QList<qint64>{};
        QTest::newRow("empty shows everyone") << "" << QList<qint64>{2, 3, 4, 5, 6, 7, 1};
        // Only the card '1%_00' starts with the literal "1%". A wildcard would also have matched
        // '10000'.
        QTest::newRow("percent is itself") << "1%" << QList<qint64>{6};
        // If '_' were a wildcard, ABA (6) would match "ab_" too. Only the literal "ab_" of ab_cd
        // (7) does.
        QTest::newRow("underscore is itself") << "ab_" << QList<qint64>{7};
        // As a wildcard, "a_" would match ABA, ABACI, ABDULLAH and ALİ. No field starts with a
        // literal "a_".
        QTest::newRow("underscore is no wildcard") << "a_" << QList<qint64>{};
        // The Turkish case pairs ı/I and i/İ apply, so "ışı" finds IŞIK and "ali" finds ALİ.
        QTest::newRow("dotless i finds I") << QString::fromUtf8("ışı") << QList<qint64>{4};
        QTest::newRow("dotted capital finds i") << QString::fromUtf8("ali") << QList<qint64>{4};
        QTest::newRow("Turkish letters") << QString::fromUtf8("öm") << QList<qint64>{7};
        // All four '00…' cards match. '10000' contains "00" but does not begin with it.
        QTest::newRow("card digits") << "00" << QList<qint64>{2, 3, 4, 5};
    }
    void search()
    {
        QFETCH(QString, metin);
        QFETCH(QList<qint64>, ids);
        // A non-matching search is set first so that each row's text, including the empty one,
        // arrives as a change from a previous search.
        m_filtre->setArama(QStringLiteral("zz"));
        m_filtre->setArama(metin);
        QCOMPARE(gosterilen(*m_filtre), ids);
    }

    void codeListTexts_data()
    {
        QTest::addColumn<QString>("metin");
        QTest::addColumn<QList<qint64>>("kodlar");
        // "All" gives an empty set, the same as empty text. The selection rows use it to put no
        // restriction on that field.
        QTest::newRow("All") << "All" << QList<qint64>{};
        QTest::newRow("one") << "4" << QList<qint64>{4};
        // The empty piece after the trailing comma adds no code.
        QTest::newRow("two with a trailing comma") << "1,4," << QList<qint64>{1, 4};
        QTest::newRow("empty") << "" << QList<qint64>{};
    }
    void codeListTexts()
    {
        QFETCH(QString, metin);
        QFETCH(QList<qint64>, kodlar);
        const QSet<qint64> beklenen(kodlar.begin(), kodlar.end());
        // The result is compared as a set, so neither order nor duplicates are checked.
        QCOMPARE(SecimFiltresi::kodlar(metin), beklenen);
    }

    void selection_data()
    {
        QTest::addColumn<QString>("bas");
        QTest::addColumn<QString>("son");
        QTest::addColumn<QString>("sirket");
        QTest::addColumn<QString>("departman");
        QTest::addColumn<QString>("bolum");
        QTest::addColumn<QList<qint64>>("ids");
        // Companies 1 or 4 in department 2 are ids 1, 2, 6 and 7. Id 4 is in company 2.
        QTest::newRow("companies 1 or 4 and department 2")
            << "" << "" << "1,4" << "2" << "All" << QList<qint64>{2, 6, 7, 1};
        // Of those, only ids 6 and 7 are in part 2.
        QTest::newRow("and part 2") << "" << "" << "1,4" << "2" << "2" << QList<qint64>{6, 7};
        // The range includes both ends and compares texts: '00200' through '00400' gives ids 2, 3
        // and 4.
        QTest::newRow("card range, texts compared")
            << "00200" << "00400" << "All" << "All" << "All" << QList<qint64>{2, 3, 4};
        // An empty end turns off the whole range, even with a start given, so all seven are shown.
        QTest::newRow("To empty: no range")
            << "00200" << "" << "All" << "All" << "All" << QList<qint64>{2, 3, 4, 5, 6, 7, 1};
        // With From empty there is no range, so only company 4 applies: ids 2, 5 and 6.
        QTest::newRow("From empty: no range")
            << "" << "00300" << "4" << "All" << "All" << QList<qint64>{2, 5, 6};
        QTest::newRow("one card") << "00300" << "00300" << "All" << "All" << "All"
                                  << QList<qint64>{3};
        // Card 00300 belongs to company 1, so the two conditions together leave nothing.
        QTest::newRow("nothing left") << "00300" << "00300" << "4" << "All" << "All"
                                      << QList<qint64>{};
    }
    void selection()
    {
        QFETCH(QString, bas);
        QFETCH(QString, son);
        QFETCH(QString, sirket);
        QFETCH(QString, departman);
        QFETCH(QString, bolum);
        QFETCH(QList<qint64>, ids);
        // A fresh selection for each row, and setSecim replaces whatever selection the filter had
        // before.
        SecimFiltresi secim;
        secim.kartBas = bas;
        secim.kartSon = son;
        secim.sirketler = SecimFiltresi::kodlar(sirket);
        secim.departmanlar = SecimFiltresi::kodlar(departman);
        secim.bolumler = SecimFiltresi::kodlar(bolum);
        m_filtre->setSecim(secim);
        QCOMPARE(gosterilen(*m_filtre), ids);
    }

    void searchReplacesSelectionAndBack()
    {
        SecimFiltresi secim;
        // A one-card range, with no code restrictions since the sets are left empty.
        secim.kartBas = secim.kartSon = QStringLiteral("00300");
        m_filtre->setSecim(secim);
        QCOMPARE(gosterilen(*m_filtre), QList<qint64>{3});
        // The search looks at every row, not within the range.
        m_filtre->setArama(QStringLiteral("ab"));
        QCOMPARE(gosterilen(*m_filtre), (QList<qint64>{2, 3, 6, 7, 1}));
        // Setting the same selection again brings the range back after the search.
        m_filtre->setSecim(secim);
        QCOMPARE(gosterilen(*m_filtre), QList<qint64>{3});
        // temizle clears both the search and the selection, so all seven rows return.
        m_filtre->temizle();
        QCOMPARE(m_filtre->rowCount(), 7);
    }
};

// The list and filter are models only, so no widget application is needed.
QTEST_GUILESS_MAIN(TestPersonelListesi)
#include "tst_personellistesi.moc"
