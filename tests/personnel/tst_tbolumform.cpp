/*
 * Tests the window that edits one code table (company, department or part), on a KayitOrtami
 * environment that is rebuilt before each test. The caption test opens the window for each table
 * and checks its title and the table its data source uses. A row that carries ini lines first
 * rebuilds the environment from that settings text. The editing test drives the navigator's
 * buttons and the grid's cells, then reads the table back through kodlar and checks refusals in
 * the recording prompter.
 */
#include "personelortami.h"
#include "tbolumform.h"
#include "verigezgini.h"

#include <QToolButton>

// The organisation code window: its caption from the display names, and codes added,
// renamed and deleted in place; a code without a description is refused.
class TestTbolumform : public QObject
{
    Q_OBJECT

    std::unique_ptr<KayitOrtami> m_ortam;

    // Gives one "id:aciklama" text per row in id order, so a whole table can be compared as one
    // list.
    QStringList kodlar(const QString &tablo)
    {
        return m_ortam->db->column(
            QStringLiteral("select concat(id, ':', aciklama) from %1 order by id").arg(tablo));
    }

private Q_SLOTS:
    void init()
    {
        m_ortam = std::make_unique<KayitOrtami>();
        QVERIFY(m_ortam->kur());
    }

    void cleanup() { m_ortam.reset(); }

    void captionFollowsTheDisplayName_data()
    {
        QTest::addColumn<int>("tablo");
        QTest::addColumn<QStringList>("ini");
        QTest::addColumn<QString>("baslik");
        QTest::newRow("company") << int(KodTablosu::Sirket) << QStringList{}
                                 << QString::fromUtf8("Şirket Definition");
        QTest::newRow("department") << int(KodTablosu::Departman) << QStringList{}
                                    << QStringLiteral("Departman Definition");
        QTest::newRow("part") << int(KodTablosu::Bolum) << QStringList{}
                              << QString::fromUtf8("Bölüm Definition");
        // The site's word "Firmalarimizin Hepsi Burada" is cut to its first 20 characters,
        // "Firmalarimizin Hepsi", before " Definition" is added.
        QTest::newRow("site's word, cut to 20")
            << int(KodTablosu::Sirket)
            << QStringList{"[ayarlar]", "sirket=Firmalarimizin Hepsi Burada"}
            << QStringLiteral("Firmalarimizin Hepsi Definition");
    }
    void captionFollowsTheDisplayName()
    {
        QFETCH(int, tablo);
        QFETCH(QStringList, ini);
        QFETCH(QString, baslik);
        // The environment is rebuilt only when the row gives ini lines. Otherwise the one built by
        // init is used.
        if (!ini.isEmpty()) {
            m_ortam = std::make_unique<KayitOrtami>();
            QVERIFY(m_ortam->kur(ini));
        }
        Tbolumform pencere(*m_ortam->datalar, KodTablosu(tablo), m_ortam->prompter);
        QCOMPARE(pencere.windowTitle(), baslik);
        // The window's data source uses the table name that kodTablosuAdi gives for the same
        // table.
        QCOMPARE(pencere.veri()->tableName(), kodTablosuAdi(KodTablosu(tablo)));
    }

    void codesAreEditedInPlace()
    {
        QVERIFY(m_ortam->db->exec(
            QStringLiteral("insert into kodlar_departman (id, aciklama) values (5, 'Eski')")));
        Tbolumform pencere(*m_ortam->datalar, KodTablosu::Departman, m_ortam->prompter);
        pencere.show();
        // The window is waited for until it is exposed, so the later button clicks reach it.
        QVERIFY(QTest::qWaitForWindowExposed(&pencere));
        VeriIzgarasi &izgara = *pencere.izgara();
        VeriGezgini &gezgin = *pencere.gezgin();
        QCOMPARE(izgara.model()->headerData(izgara.kolonModeli()->kolon(QStringLiteral("id")),
                                            Qt::Horizontal).toString(),
                 QStringLiteral("ID"));

        // The server numbers a code whose ID is left empty.
        gezgin.dugme(VeriGezgini::Dugme::Ekle)->click();
        // Row 1 is the added row, after the existing code 5 in row 0. Its ID is left empty and the
        // server gives it 6.
        QVERIFY(hucreyeYaz(izgara, 1, QStringLiteral("aciklama"), QStringLiteral("Yeni")));
        gezgin.dugme(VeriGezgini::Dugme::Kaydet)->click();
        QCOMPARE(kodlar(QStringLiteral("kodlar_departman")), (QStringList{"5:Eski", "6:Yeni"}));

        // Clearing code 5's description makes the save fail with a warning, and both stored rows
        // stay as they were.
        izgara.model()->setData(hucre(izgara, 0, QStringLiteral("aciklama")), QString());
        gezgin.dugme(VeriGezgini::Dugme::Kaydet)->click();
        QCOMPARE(m_ortam->prompter.mesajlar,
                 QStringList{"Warning|Field 'Explanation' must have a value."});
        QCOMPARE(kodlar(QStringLiteral("kodlar_departman")), (QStringList{"5:Eski", "6:Yeni"}));
        // Closing does not lose the refused row either.
        pencere.accept();
        // accept with an invalid row leaves the window open.
        QVERIFY(pencere.isVisible());

        // Once the description is valid again, accept saves the rename and closes the window.
        QVERIFY(hucreyeYaz(izgara, 0, QStringLiteral("aciklama"), QStringLiteral("Idari")));
        pencere.accept();
        QVERIFY(!pencere.isVisible());
        QCOMPARE(kodlar(QStringLiteral("kodlar_departman")), (QStringList{"5:Idari", "6:Yeni"}));
    }
};

QTEST_MAIN(TestTbolumform)
#include "tst_tbolumform.moc"
