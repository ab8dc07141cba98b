/*
 * Tests the Tkapigrupform window over a fresh KayitOrtami for each test. Each test builds the
 * window on the stack over datalar and prompter, edits cells with the grid helpers and presses
 * navigator buttons. It then reads back what was stored through kapilar.
 */
#include "kayitortami.h"
#include "izgarayardimcilari.h"
#include "tkapigrupform.h"
#include "verigezgini.h"

#include <QPushButton>
#include <QToolButton>

// The "Door Groups" window: groups are added, renamed, flagged and deleted in the grid.
class TestKapiGrupForm : public QObject
{
    Q_OBJECT

    std::unique_ptr<KayitOrtami> m_ortam;

    QStringList kapilar()
    {
        // Returns one "name:antipassback" string per door group in id order, e.g. "Main Gate:0"
        // for a new group whose flag was never touched.
        return m_ortam->db->column(QStringLiteral(
            "select concat(kapi_adi, ':', antipassback) from kapi_gruplari order by id"));
    }

private Q_SLOTS:
    void init()
    {
        m_ortam = std::make_unique<KayitOrtami>();
        QVERIFY(m_ortam->kur());
    }

    void cleanup() { m_ortam.reset(); }

    void groupIsAddedRenamedFlaggedAndDeleted()
    {
        // The window lives on the stack, so it is gone before cleanup releases the fixture it
        // uses.
        Tkapigrupform pencere(*m_ortam->datalar, m_ortam->prompter);
        pencere.show();
        QVERIFY(QTest::qWaitForWindowExposed(&pencere));
        QCOMPARE(pencere.windowTitle(), QStringLiteral("Door Groups"));
        VeriIzgarasi &izgara = *pencere.izgara();
        VeriGezgini &gezgin = *pencere.gezgin();

        gezgin.dugme(VeriGezgini::Dugme::Ekle)->click();
        QVERIFY(hucreyeYaz(izgara, 0, QStringLiteral("kapi_adi"), QStringLiteral("Main Gate")));
        gezgin.dugme(VeriGezgini::Dugme::Kaydet)->click();
        // A newly added group is stored with antipassback 0.
        QCOMPARE(kapilar(), QStringList{QStringLiteral("Main Gate:0")});

        QVERIFY(hucreyeYaz(izgara, 0, QStringLiteral("kapi_adi"), QStringLiteral("Side Gate")));
        // hucreyeTikla flips the flag, so the rename and the flag change go out in one save.
        hucreyeTikla(izgara, 0, QStringLiteral("antipassback"));
        gezgin.dugme(VeriGezgini::Dugme::Kaydet)->click();
        QCOMPARE(kapilar(), QStringList{QStringLiteral("Side Gate:1")});
        // mesajlar stays empty: neither save raised a message.
        QVERIFY(m_ortam->prompter.mesajlar.isEmpty());

        m_ortam->prompter.cevap = false;
        // The cursor is put on row 0 so that Sil acts on it.
        izgara.setCurrentIndex(hucre(izgara, 0, QStringLiteral("kapi_adi")));
        gezgin.dugme(VeriGezgini::Dugme::Sil)->click();
        // The question carries nothing before the bar; answering No keeps the group.
        QCOMPARE(m_ortam->prompter.sorular, QStringList{QStringLiteral("|Delete record?")});
        QCOMPARE(kapilar().size(), 1);

        m_ortam->prompter.cevap = true;
        gezgin.dugme(VeriGezgini::Dugme::Sil)->click();
        // Answering Yes removes the only group.
        QVERIFY(kapilar().isEmpty());
    }

    void leavingAChangedRowPostsIt()
    {
        QVERIFY(m_ortam->sql(QStringLiteral(
            "insert into kapi_gruplari (id, kapi_adi) values (1, 'A'), (2, 'B')")));
        Tkapigrupform pencere(*m_ortam->datalar, m_ortam->prompter);
        pencere.show();
        QVERIFY(QTest::qWaitForWindowExposed(&pencere));
        VeriIzgarasi &izgara = *pencere.izgara();

        // Flagging row 0 and then moving to row 1 posts row 0 without Kaydet, and the cursor still
        // lands on row 1.
        hucreyeTikla(izgara, 0, QStringLiteral("antipassback"));
        izgara.setCurrentIndex(hucre(izgara, 1, QStringLiteral("kapi_adi")));
        QCOMPARE(kapilar(), (QStringList{QStringLiteral("A:1"), QStringLiteral("B:0")}));
        QCOMPARE(izgara.gecerliSatir(), 1);
    }

    void closePostsWhatWasTyped()
    {
        QVERIFY(m_ortam->sql(
            QStringLiteral("insert into kapi_gruplari (id, kapi_adi) values (1, 'A')")));
        Tkapigrupform pencere(*m_ortam->datalar, m_ortam->prompter);
        pencere.show();
        QVERIFY(QTest::qWaitForWindowExposed(&pencere));
        QVERIFY(hucreyeYaz(*pencere.izgara(), 0, QStringLiteral("kapi_adi"),
                           QStringLiteral("Lobby")));
        // Closing posts the name that was typed but not saved, and hides the window.
        pencere.kapatDugmesi()->click();
        QVERIFY(!pencere.isVisible());
        QCOMPARE(kapilar(), QStringList{QStringLiteral("Lobby:0")});
    }
};

QTEST_MAIN(TestKapiGrupForm)
#include "tst_kapigrupform.moc"
