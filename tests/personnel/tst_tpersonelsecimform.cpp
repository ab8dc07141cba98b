/*
 * Tests the personnel selection dialog against a seeded personnel set. Before each test, init
 * builds a fresh KayitOrtami and seeds it, and cleanup drops it, so no choice or row carries over
 * between tests. Each test opens the dialog with pencere(), drives it through its combo boxes,
 * check lists, search box and table, and reads the surviving rows with kartlar(). The tests check
 * the empty starting state, the IN list built on accept, the empty result on reject, how the
 * filters combine, and that closing resets everything until the next show.
 */
#include "kontrollistesi.h"
#include "personelortami.h"
#include "personellistesi.h"
#include "tpersonelsecimform.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>

// "Select Personnel": the card range, the three check lists and the search narrow the
// list; "OK" hands back the ids left as an IN list, "Cancel" nothing.
class TestTpersonelsecimform : public QObject
{
    Q_OBJECT

    std::unique_ptr<KayitOrtami> m_ortam;

    // Builds the dialog on the environment's data module with an empty string and no parent, then
    // waits for it to be exposed, because the mouse tests need real cell positions. Returns null
    // if it never appears, so the caller's QVERIFY(p) fails before any widget is touched.
    std::unique_ptr<Tpersonelsecimform> pencere()
    {
        auto p = std::make_unique<Tpersonelsecimform>(*m_ortam->datalar, QString(), nullptr);
        p->show();
        if (!QTest::qWaitForWindowExposed(p.get()))
            return nullptr;
        return p;
    }

    // Card numbers of the rows the filter model holds right now, in display order; empty when
    // every person is filtered out.
    static QStringList kartlar(Tpersonelsecimform &p)
    {
        QStringList sonuc;
        for (int i = 0; i < p.filtre()->rowCount(); ++i)
            sonuc << p.filtre()->satir(i).kartno;
        return sonuc;
    }

private Q_SLOTS:
    void init()
    {
        m_ortam = std::make_unique<KayitOrtami>();
        // kur must succeed before personelSitesi seeds the people, since the seeding writes
        // through the connected data module.
        QVERIFY(m_ortam->kur());
        QVERIFY(personelSitesi(*m_ortam));
    }

    void cleanup() { m_ortam.reset(); }

    void showsEveryoneWithEmptyChoices()
    {
        auto p = pencere();
        QVERIFY(p);
        QCOMPARE(p->windowTitle(), QStringLiteral("Select Personnel"));
        // All four seeded people pass while every choice is empty.
        QCOMPARE(kartlar(*p).size(), 4);
        QVERIFY(p->kartBas()->currentText().isEmpty());
        QVERIFY(p->kartSon()->currentText().isEmpty());
        // Three entries with nothing checked, which metin reports as "All"; the department list
        // holds two.
        QCOMPARE(p->sirketler()->count(), 3);
        QCOMPARE(p->sirketler()->itemText(2), QStringLiteral("Bati"));
        QCOMPARE(p->sirketler()->metin(), QStringLiteral("All"));
        QCOMPARE(p->bolumler()->count(), 2);
        QStringList etiketler;
        for (QLabel *e : p->findChildren<QLabel *>())
            etiketler << e->text();
        for (const char *etiket : {"    Şirket", "    Departman", "    Bölüm", "From Card",
                                   "To Card", "Search Personnel"})
            QVERIFY2(etiketler.contains(QString::fromUtf8(etiket)), etiket);
        // Only card number, name and surname are shown; the id is the first column.
        QVERIFY(p->liste()->isColumnHidden(PersonelListesi::Id));
        QVERIFY(!p->liste()->isColumnHidden(PersonelListesi::Soyadi));
        QVERIFY(p->liste()->isColumnHidden(PersonelListesi::HesapKod));
    }

    void okBuildsTheInList_data()
    {
        QTest::addColumn<QString>("arama");
        QTest::addColumn<QString>("liste");
        // A search that matches no one still yields a one-element list holding an empty string,
        // not "()".
        QTest::newRow("none") << "zz" << "(\"\")";
        QTest::newRow("one") << "CAN" << "(\"3\")";
        QTest::newRow("three, in list order") << "a" << "(\"1\",\"2\",\"3\")";
    }
    void okBuildsTheInList()
    {
        QFETCH(QString, arama);
        QFETCH(QString, liste);
        auto p = pencere();
        QVERIFY(p);
        // keyClicks types one key at a time, so the filter is re-applied after every character.
        QTest::keyClicks(p->arama(), arama);
        p->accept();
        QCOMPARE(p->result(), int(QDialog::Accepted));
        QCOMPARE(p->inListesi(), liste);
    }

    void cancelBuildsNothing()
    {
        auto p = pencere();
        QVERIFY(p);
        p->reject();
        QVERIFY(p->inListesi().isEmpty());
    }

    void companiesAndDepartment()
    {
        auto p = pencere();
        QVERIFY(p);
        // Checks the companies keyed 1 and 4, which metin joins as "1,4"; department 2 then
        // narrows the result to cards 1 and 2.
        p->sirketler()->setIsaretli(1, true);
        p->sirketler()->setIsaretli(4, true);
        p->departmanlar()->setIsaretli(2, true);
        QCOMPARE(p->sirketler()->metin(), QStringLiteral("1,4"));
        QCOMPARE(kartlar(*p), (QStringList{"0000000001", "0000000002"}));
        p->departmanlar()->setIsaretli(2, false);
        // Unchecking the department brings back card 3. Card 4 stays out because the company
        // choice still holds.
        QCOMPARE(kartlar(*p), (QStringList{"0000000001", "0000000002", "0000000003"}));
        p->accept();
        QCOMPARE(p->inListesi(), QStringLiteral("(\"1\",\"2\",\"3\")"));
    }

    void cardRangeAndSearch()
    {
        auto p = pencere();
        QVERIFY(p);
        // A start card with an empty "To Card" sets no range, so all four people remain.
        QTest::keyClicks(p->kartBas()->lineEdit(), QStringLiteral("0000000002"));
        // "To Card" empty: no range.
        QCOMPARE(kartlar(*p).size(), 4);
        // Index 2 of "To Card" is 0000000003, so the inclusive range 2..3 keeps two people.
        p->kartSon()->setCurrentIndex(2);
        QCOMPARE(p->kartSon()->currentText(), QStringLiteral("0000000003"));
        QCOMPARE(kartlar(*p), (QStringList{"0000000002", "0000000003"}));
        // The search looks at every person, not within the range.
        QTest::keyClicks(p->arama(), QStringLiteral("de"));
        QCOMPARE(kartlar(*p), QStringList{"0000000004"});
    }

    void doubleClickSetsTheRangeToOnePersonAndBack()
    {
        auto p = pencere();
        QVERIFY(p);
        QTableView *liste = p->liste();
        // Third row of the filter model. A single click makes it current before the double click
        // acts on it.
        const QModelIndex ucuncu = p->filtre()->index(2, PersonelListesi::Adi);
        const QPoint yer = liste->visualRect(ucuncu).center();
        QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, yer);
        QTest::mouseDClick(liste->viewport(), Qt::LeftButton, {}, yer);
        QCOMPARE(p->kartBas()->currentText(), QStringLiteral("0000000003"));
        QCOMPARE(p->kartSon()->currentText(), QStringLiteral("0000000003"));
        QCOMPARE(kartlar(*p), QStringList{"0000000003"});
        // After the first double click only card 3 is left, so row 0 is the same person.
        // Double-clicking it again clears the range and all four return.
        const QPoint ilk = liste->visualRect(p->filtre()->index(0, PersonelListesi::Adi)).center();
        QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, ilk);
        QTest::mouseDClick(liste->viewport(), Qt::LeftButton, {}, ilk);
        QVERIFY(p->kartBas()->currentText().isEmpty());
        QCOMPARE(kartlar(*p).size(), 4);
    }

    void closingEmptiesTheChoices()
    {
        auto p = pencere();
        QVERIFY(p);
        // setEditText puts a value in the editable combo without typing, so reject has something
        // to clear.
        p->kartBas()->setEditText(QStringLiteral("0000000001"));
        p->reject();
        QVERIFY(p->kartBas()->currentText().isEmpty());
        QCOMPARE(p->sirketler()->count(), 0);
        // Shown again, the lists are filled again.
        p->show();
        // The company list, emptied on close, is filled again when the dialog is shown.
        QCOMPARE(p->sirketler()->count(), 3);
    }
};

QTEST_MAIN(TestTpersonelsecimform)
#include "tst_tpersonelsecimform.moc"
