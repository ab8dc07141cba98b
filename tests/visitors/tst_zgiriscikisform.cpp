#include "database.h"
#include "listeler.h"
#include "prompter.h"
#include "tz_giriscikisform.h"
#include "zgiriscikis.h"
#include "ziyaretdunyasi.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

namespace {

class KayitPrompter : public Prompter
{
public:
    void inform(const QString &caption, const QString &text, Icon) override
    {
        mesajlar << caption + u'|' + text;
    }
    bool ask(const QString &, const QString &text, Icon, bool) override
    {
        sorular << text;
        return true;
    }
    QStringList mesajlar;
    QStringList sorular;
};

} // namespace

// The access-times window driven as an operator would: the visitor search, the visits,
// the check box over all the visitor's passages and the passage entered by hand.
class TstZGirisCikisForm : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestDatabase> m_db;
    std::unique_ptr<Database> m_baglanti;
    KayitPrompter m_prompter;
    std::unique_ptr<Tz_giriscikisform> m_form;

    QList<qint64> gecisler() const
    {
        QList<qint64> ids;
        for (int i = 0; i < m_form->gecisler()->rowCount(); ++i)
            ids << m_form->gecisler()->gecis(i).id;
        return ids;
    }
    void ara(const QString &metin)
    {
        m_form->aramaKutusu()->clear();
        QTest::keyClicks(m_form->aramaKutusu(), metin);
    }
    void tikla(const char *dugme) { m_form->dugme(QString::fromLatin1(dugme))->click(); }

private slots:
    void init()
    {
        m_db = TestDatabase::create();
        QVERIFY(m_db);
        QVERIFY(ziyaretDunyasiniKur(*m_db));
        m_baglanti = std::make_unique<Database>(QStringLiteral("zgiriscikisform"));
        QVERIFY(m_baglanti->open(m_db->ayarlar()));
        m_prompter = KayitPrompter();
        m_form = std::make_unique<Tz_giriscikisform>(*m_baglanti, m_prompter);
        m_form->hazirla();
        m_form->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
    }
    void cleanup()
    {
        m_form.reset();
        m_baglanti.reset();
        m_db.reset();
    }

    void ziyaretsizZiyaretci()
    {
        QCOMPARE(m_form->windowTitle(), QStringLiteral("Access Times During Visit"));
        QCOMPARE(m_form->ziyaretciler()->rowCount(), 4);
        // Typed letters become capitals (Turkish ones); the name's start finds the visitor.
        ara(QStringLiteral("fil"));
        QCOMPARE(m_form->aramaKutusu()->text(), QStringLiteral("FİL"));
        QCOMPARE(m_form->ziyaretciler()->rowCount(), 1);
        QCOMPARE(m_form->odaktakiZiyaretci(), 4);
        QCOMPARE(m_form->ziyaretler()->rowCount(), 0);
        QCOMPARE(m_form->gecisler()->rowCount(), 0);
        m_form->tumGecislerKutusu()->setChecked(true);
        QCOMPARE(m_form->gecisler()->rowCount(), 0);
        // Insert has no visit to add a passage to.
        tikla("ekle");
        QCOMPARE(m_form->gecisler()->rowCount(), 0);
        // The identity number's start finds a visitor too; no match lists nobody.
        ara(QStringLiteral("22"));
        QCOMPARE(m_form->odaktakiZiyaretci(), 2);
        ara(QStringLiteral("x"));
        QCOMPARE(m_form->ziyaretciler()->rowCount(), 0);
        QCOMPARE(m_form->ziyaretler()->rowCount(), 0);
        QCOMPARE(gecisler(), QList<qint64>{});
    }

    void tumZiyaretlerKutusu()
    {
        ara(QStringLiteral("can"));
        QCOMPARE(m_form->odaktakiZiyaretci(), 1);
        // The newest visit is focused: its passage.
        QCOMPARE(m_form->odaktakiZiyaret(), 3);
        QCOMPARE(gecisler(), QList<qint64>{3});
        QVERIFY(m_form->ziyaretSec(1));
        QCOMPARE(gecisler(), (QList<qint64>{1, 2}));
        // Every passage of the visitor, also the one of a deleted visit.
        m_form->tumGecislerKutusu()->click();
        QCOMPARE(gecisler(), (QList<qint64>{5, 1, 2, 3}));
        // Another visitor with the box checked: that visitor's passages.
        ara(QStringLiteral("den"));
        QCOMPARE(m_form->odaktakiZiyaretci(), 2);
        QCOMPARE(gecisler(), QList<qint64>{4});
        // A click on a visit returns to that visit's passages.
        QTableView *ziyaretler = m_form->ziyaretIzgarasi();
        QTest::mouseClick(ziyaretler->viewport(), Qt::LeftButton, {},
                          ziyaretler->visualRect(ziyaretler->model()->index(0, 0)).center());
        QVERIFY(!m_form->tumGecislerKutusu()->isChecked());
        QCOMPARE(m_form->odaktakiZiyaret(), 8);
        QCOMPARE(gecisler(), QList<qint64>{});
    }

    void eldenGiris()
    {
        ara(QStringLiteral("can"));
        QVERIFY(m_form->ziyaretSec(1));
        tikla("ekle");
        GecisListesi *g = m_form->gecisler();
        QCOMPARE(g->durum(), GecisListesi::Durum::Ekleme);
        const int satir = g->bekleyenSatir();
        QVERIFY(m_form->dugme(QStringLiteral("kaydet"))->isEnabled());
        // Insert opens the date's editor on today. Posted without a time: refused with
        // the reason, still pending, nothing stored.
        tikla("kaydet");
        QCOMPARE(m_prompter.mesajlar,
                 QStringList{"Warning|" + denetimMesaji(GecisDenetimi::SaatYok)});
        QCOMPARE(g->durum(), GecisListesi::Durum::Ekleme);
        QCOMPARE(g->gecis(satir).tarih, QDate::currentDate());
        QCOMPARE(m_db->scalar("select count(*) from ziyaretci_giriscikis").toInt(), 6);
        g->setData(g->index(satir, GecisListesi::Tarih), QDate(2026, 3, 2));
        g->setData(g->index(satir, GecisListesi::Saat), QTime(10, 0));
        // The device is chosen from the grid's list of devices.
        GecisIzgarasi *izgara = m_form->gecisIzgarasi();
        const QModelIndex cihaz = g->index(satir, GecisListesi::Cihaz);
        izgara->setCurrentIndex(cihaz);
        izgara->edit(cihaz);
        auto *kutu = izgara->viewport()->findChild<QComboBox *>();
        QVERIFY(kutu);
        QCOMPARE(kutu->count(), 3);
        kutu->setCurrentIndex(kutu->findText(QStringLiteral("Depo Kapısı")));
        tikla("kaydet");
        QCOMPARE(g->durum(), GecisListesi::Durum::Gezinme);
        QVERIFY(!m_form->dugme(QStringLiteral("kaydet"))->isEnabled());
        const qint64 id = g->gecis(satir).id;
        QCOMPARE(m_db->scalar(QStringLiteral("select concat_ws(',', ziyaret_id, ziyaretci_id, "
                                             "kartno, cihaz, kapi) from ziyaretci_giriscikis "
                                             "where id = %1").arg(id)).toString(),
                 QStringLiteral("1,1,V1,2,2"));
        // Listed at once, and with the box checked among the visitor's passages.
        QCOMPARE(gecisler(), (QList<qint64>{1, 2, id}));
        m_form->tumGecislerKutusu()->setChecked(true);
        QCOMPARE(gecisler(), (QList<qint64>{5, 1, id, 2, 3}));

        // Delete asks first, then removes the row.
        izgara->setCurrentIndex(g->index(2, 0));
        tikla("sil");
        QCOMPARE(m_prompter.sorular, QStringList{"Delete record?"});
        QCOMPARE(gecisler(), (QList<qint64>{5, 1, 2, 3}));
    }

    // A row left half-filled when the list changes is dropped with the reason shown.
    void bekleyenSatirListeDegisince()
    {
        ara(QStringLiteral("can"));
        QVERIFY(m_form->ziyaretSec(1));
        tikla("ekle");
        QVERIFY(m_form->ziyaretSec(3));
        QCOMPARE(m_prompter.mesajlar.size(), 1);
        QCOMPARE(m_form->gecisler()->durum(), GecisListesi::Durum::Gezinme);
        QCOMPARE(gecisler(), QList<qint64>{3});
        QCOMPARE(m_db->scalar("select count(*) from ziyaretci_giriscikis").toInt(), 6);
    }

    // The desk's "Inputs Outputs" opens on the desk's focused visit.
    void masaninZiyareti()
    {
        ara(QStringLiteral("em"));
        m_form->aramaKutusu()->clear();
        m_form->hazirla(3);
        QCOMPARE(m_form->odaktakiZiyaretci(), 1);
        QCOMPARE(m_form->odaktakiZiyaret(), 3);
        m_form->hazirla(2);
        QCOMPARE(m_form->odaktakiZiyaret(), 2);
        // Without a visit the focus stays.
        m_form->hazirla(0);
        QCOMPARE(m_form->odaktakiZiyaretci(), 2);
    }
};

QTEST_MAIN(TstZGirisCikisForm)
#include "tst_zgiriscikisform.moc"
