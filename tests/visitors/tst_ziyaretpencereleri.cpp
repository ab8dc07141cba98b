/*
 * Exercises the visitor windows through their buttons and boxes on a fresh test database: the desk
 * Tziyaretanaform, the visit window Tziyaretform, and the card and visitor choice dialogs.
 * Questions and messages go to CevapliPrompter, which records their text and answers questions
 * with a preset value, so no message box waits for a click. Dialogs run modally, so a test queues
 * its action with modaldaYap before the call that opens the dialog. Results are checked in the
 * tables, with kart giving a card's state and visit as "durum,ziyaretno".
 */
#include "database.h"
#include "kartsecimi.h"
#include "listeler.h"
#include "prompter.h"
#include "testdatabase.h"
#include "tkartsecform.h"
#include "tziyaretanaform.h"
#include "tziyaretcisecform.h"
#include "tziyaretform.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <functional>
#include <memory>

namespace {

class CevapliPrompter : public Prompter
{
public:
    // The answer to every ask; a test sets it false to decline, then true to confirm.
    bool evet = true;
    // Each question as caption:text, in the order asked; mesajlar keeps informs the same way.
    QStringList sorular;
    QStringList mesajlar;
    void inform(const QString &caption, const QString &text, Icon) override
    {
        mesajlar << caption + u':' + text;
    }
    bool ask(const QString &caption, const QString &text, Icon, bool) override
    {
        sorular << caption + u':' + text;
        return evet;
    }
};

// Runs `islem` on the modal dialog that the next call opens.
void modaldaYap(std::function<void(QWidget *)> islem)
{
    // A zero-delay timer fires only once an event loop runs, which is the loop of the modal dialog
    // the next call opens. The caller must therefore queue it before that call. If no modal widget
    // is active when it fires, islem does not run.
    QTimer::singleShot(0, [islem] {
        if (QWidget *w = QApplication::activeModalWidget())
            islem(w);
    });
}

// The control `ad` of window `pencere` itself, not of a dialog it owns.
template<typename T = QToolButton>
T *dugme(QWidget &pencere, const char *ad)
{
    // findChildren searches all descendants, including widgets of dialogs parented to the window.
    // Comparing window() keeps only controls that sit in pencere itself, and nullptr is returned
    // when there are none.
    const auto dugmeler = pencere.findChildren<T *>(QString::fromLatin1(ad));
    for (T *d : dugmeler) {
        if (d->window() == &pencere)
            return d;
    }
    return nullptr;
}

} // namespace

// The visitor windows driven as an operator would: the desk's buttons and filter, the
// visit window's save, card choice, delete and card return, and the selection dialogs.
class TestZiyaretPencereleri : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestDatabase> m_db;
    std::unique_ptr<Database> m_baglanti;
    CevapliPrompter m_prompter;

    void sql(const QString &statement) { QVERIFY2(m_db->exec(statement), qPrintable(statement)); }
    // Reads the first value of a query's result as an int, used for counts and flag sums.
    int say(const QString &statement) { return m_db->scalar(statement).toInt(); }
    QString kart(const QString &kartno)
    {
        // Gives "durum,ziyaretno" for a card, e.g. "1,2" for V2 held by visit 2 and "0,0" for a
        // free card.
        return m_db->scalar(QStringLiteral("select concat(durum, ',', ziyaretno) from kartlar "
                                           "where kartno='%1'").arg(kartno)).toString();
    }
    QStringList listelenen(const Tziyaretanaform &masa)
    {
        QStringList ids;
        // Counts only rows the desk's list has loaded.
        for (int i = 0; i < masa.liste()->rowCount(); ++i)
            ids << QString::number(masa.liste()->ziyaretNo(i));
        return ids;
    }

private Q_SLOTS:
    void init()
    {
        m_db = TestDatabase::create();
        QVERIFY(m_db);
        sql(QStringLiteral("insert into cihazlar (cihazno, cihazadi) values (1, 'Lobby')"));
        // V2 is held by visit 2. V1 and V3 are free, V3 even though visit 3 never returned it.
        sql(QStringLiteral("insert into kartlar (kartno, durum, ziyaretno) values ('V1', 0, 0), "
                           "('V2', 1, 2), ('V3', 0, 0)"));
        // Visit 1 inside since today 08:00; 2 inside since ten days; 3 exited today with V3
        // not returned (the card is free).
        sql(QStringLiteral("insert into ziyaretci_kartlari (id, kartno, tarih_basla, tarih_bitis, "
                           "cikis_durum, kartiade) values "
                           "(1, '', concat(curdate(), ' 08:00:00'), null, 0, 0), "
                           "(2, 'V2', curdate() - interval 10 day, null, 0, 0), "
                           "(3, 'V3', concat(curdate(), ' 07:00:00'), "
                           "concat(curdate(), ' 07:30:00'), 1, 0)"));
        sql(QStringLiteral("insert into ziyaretci_bilgileri (id, adisoyadi, kimlikno, firma) values "
                           "(5, 'ZEYNEP KAYA', '123', 'Acme')"));
        m_baglanti = std::make_unique<Database>(QStringLiteral("pencere"));
        QVERIFY(m_baglanti->open(m_db->ayarlar()));
        // A fresh prompter, so recorded questions and messages start empty and evet starts true.
        m_prompter = CevapliPrompter();
    }

    void cleanup()
    {
        m_baglanti.reset();
        m_db.reset();
    }

    // Visit 1 is listed before 3 because it started later today. durum1 keeps visits inside, and
    // aralik5 widens the list to all times, adding visit 2 from ten days ago.
    void deskStateButtonsAndRanges()
    {
        Tziyaretanaform masa(*m_baglanti, m_prompter, QString());
        // Created on "Today": today's visits.
        QCOMPARE(masa.baslangicKutusu()->date(), QDate::currentDate());
        QCOMPARE(listelenen(masa), (QStringList{"1", "3"}));
        masa.findChild<QAbstractButton *>(QStringLiteral("durum1"))->click();
        QCOMPARE(listelenen(masa), QStringList{"1"});
        masa.findChild<QAbstractButton *>(QStringLiteral("aralik5"))->click();
        QCOMPARE(listelenen(masa), (QStringList{"1", "2"}));
        // "Filter" applies the boxes' range even after "All Times" ...
        masa.findChild<QAbstractButton *>(QStringLiteral("filtrebuton"))->click();
        QCOMPARE(listelenen(masa), QStringList{"1"});
        // ... but the next state button drops it again.
        masa.findChild<QAbstractButton *>(QStringLiteral("durum3"))->click();
        QCOMPARE(listelenen(masa), QStringList{"3"});
        // Reversed dates list nothing.
        masa.baslangicKutusu()->setDate(QDate::currentDate().addDays(1));
        masa.filtreDugmesi();
        QCOMPARE(listelenen(masa), QStringList{});
    }

    void deskVisitorExitAndEdit()
    {
        Tziyaretanaform masa(*m_baglanti, m_prompter, QString());
        masa.aralikSec(ZiyaretMasasi::Aralik::TumZamanlar);
        // bul maps the id value to its row in the loaded list so that row can be selected.
        masa.izgara()->selectRow(masa.liste()->bul(QStringLiteral("id"), 2));
        QCOMPARE(masa.odaktakiZiyaret(), 2);
        // The exit sets both cikis_durum and kartiade, so their sum is 2, and frees V2 to "0,0".
        masa.ziyaretciCikisi();
        QCOMPARE(say(QStringLiteral("select cikis_durum + kartiade from ziyaretci_kartlari "
                                    "where id=2")),
                 2);
        QCOMPARE(kart(QStringLiteral("V2")), QStringLiteral("0,0"));
        QCOMPARE(masa.odaktakiZiyaret(), 2); // the list keeps the visit focused

        // "Edit" opens the visit window on the focused visit.
        modaldaYap([](QWidget *w) { static_cast<QDialog *>(w)->accept(); });
        // duzenle runs the visit window modally, and the queued action accepts it at once. The
        // window object stays reachable through ziyaretPenceresi afterwards.
        masa.duzenle();
        QCOMPARE(masa.ziyaretPenceresi()->kayitli().id, 2);
        // The card return box is shown because visit 2 has now exited.
        QVERIFY(masa.ziyaretPenceresi()->findChild<QCheckBox *>(QStringLiteral("iadeedit"))
                    ->isVisibleTo(masa.ziyaretPenceresi()));
    }

    // The name holds a quote, double quotes and a backslash, and must come back unchanged from the
    // table. The card dialog lists only free cards, so V2 is missing and two rows remain. A card
    // choice changes only the window until the save. A second save updates the same visit rather
    // than adding one, so the table holds the three fixture visits plus one.
    void newVisitWithCardSavedTwice()
    {
        Tziyaretform pencere(*m_baglanti, m_prompter, QString());
        pencere.yeniZiyaret();
        pencere.show();
        auto *isim = dugme<QLineEdit>(pencere, "isimedit");
        QTest::keyClicks(isim, QStringLiteral("O'Brien \"Jr\" \\x"));
        // A new visit has no exit button.
        QVERIFY(!pencere.findChild<QWidget *>(QStringLiteral("cikisyapbuton"))->isVisible());
        // The card dialog offers V1 and V3; the operator searches "V3" and selects it.
        modaldaYap([](QWidget *w) {
            auto *d = static_cast<Tkartsecform *>(w);
            QCOMPARE(d->kartlar()->rowCount(), 2);
            QTest::keyClicks(d->aramaKutusu(), QStringLiteral("V3"));
            d->findChild<QAbstractButton *>(QStringLiteral("secbuton"))->click();
        });
        pencere.findChild<QAbstractButton *>(QStringLiteral("kartsecbuton"))->click();
        QCOMPARE(pencere.gosterilen().kartno, QStringLiteral("V3"));
        QCOMPARE(kart(QStringLiteral("V3")), QStringLiteral("0,0")); // nothing until the save

        dugme(pencere, "kaydet")->click();
        const int id = pencere.kayitli().id;
        QVERIFY(id > 3);
        dugme(pencere, "kaydet")->click();
        QCOMPARE(pencere.kayitli().id, id);
        QCOMPARE(say(QStringLiteral("select count(*) from ziyaretci_kartlari")), 4);
        QCOMPARE(kart(QStringLiteral("V3")), QStringLiteral("1,%1").arg(id));
        QCOMPARE(m_db->scalar(QStringLiteral("select zb.adisoyadi from ziyaretci_bilgileri zb, "
                                             "ziyaretci_kartlari zk where zb.id = zk.ziyaretci_id "
                                             "and zk.id=%1").arg(id)).toString(),
                 QStringLiteral("O'Brien \"Jr\" \\x"));
        // No message was shown during either save.
        QCOMPARE(m_prompter.mesajlar, QStringList{});

        // A card dialog closed without a choice leaves the visit's card.
        modaldaYap([](QWidget *w) { static_cast<QDialog *>(w)->reject(); });
        pencere.kartSec();
        QCOMPARE(pencere.gosterilen().kartno, QStringLiteral("V3"));
    }

    // With evet false the delete question is declined, so the window and the record both stay; the
    // second click confirms. The deleted visit's card V2 remains "1,2" afterwards.
    void confirmedDeleteClosesTheWindow()
    {
        Tziyaretform pencere(*m_baglanti, m_prompter, QString());
        QVERIFY(pencere.ziyaretiAc(2));
        pencere.show();
        m_prompter.evet = false;
        dugme(pencere, "sil")->click();
        QVERIFY(pencere.isVisible());
        QCOMPARE(say(QStringLiteral("select count(*) from ziyaretci_kartlari where id=2")), 1);
        m_prompter.evet = true;
        dugme(pencere, "sil")->click();
        QCOMPARE(m_prompter.sorular.size(), 2);
        QCOMPARE(m_prompter.sorular.last(),
                 QStringLiteral("Uyarı:Bu ziyaret bilgilerini silmek istediğinizden emin misiniz? "));
        QVERIFY(!pencere.isVisible());
        QCOMPARE(say(QStringLiteral("select count(*) from ziyaretci_kartlari where id=2")), 0);
        QCOMPARE(kart(QStringLiteral("V2")), QStringLiteral("1,2"));
    }

    // Visit 3 has already exited, so its card cannot be changed and the return box is shown. Each
    // click on the box is written to the tables at once, without a save.
    void cardReturnedBoxAndFinish()
    {
        Tziyaretform pencere(*m_baglanti, m_prompter, QString());
        QVERIFY(pencere.ziyaretiAc(3));
        pencere.show();
        auto *iade = pencere.findChild<QCheckBox *>(QStringLiteral("iadeedit"));
        QVERIFY(iade->isVisible());
        QVERIFY(!iade->isChecked());
        QVERIFY(!pencere.findChild<QWidget *>(QStringLiteral("kartsecbuton"))->isEnabled());
        // Unchecked and free: the visit takes V3 back; checked: V3 is free again.
        iade->click();
        QCOMPARE(kart(QStringLiteral("V3")), QStringLiteral("0,0"));
        QCOMPARE(say(QStringLiteral("select kartiade from ziyaretci_kartlari where id=3")), 1);
        iade->click();
        QCOMPARE(kart(QStringLiteral("V3")), QStringLiteral("1,3"));
        QCOMPARE(say(QStringLiteral("select kartiade from ziyaretci_kartlari where id=3")), 0);

        // Reopened by emptying the finish box, then finished again.
        pencere.setBitis(QDateTime());
        QVERIFY(pencere.kaydet());
        // Once the visit is open again, the exit button is shown and the return box is hidden.
        QVERIFY(pencere.findChild<QWidget *>(QStringLiteral("cikisyapbuton"))->isVisible());
        QVERIFY(!iade->isVisible());
        // The exit sets both flags and frees V3, and the return box shows again.
        pencere.findChild<QAbstractButton *>(QStringLiteral("cikisyapbuton"))->click();
        QCOMPARE(say(QStringLiteral("select cikis_durum + kartiade from ziyaretci_kartlari "
                                    "where id=3")),
                 2);
        QCOMPARE(kart(QStringLiteral("V3")), QStringLiteral("0,0"));
        QVERIFY(iade->isVisible());
    }

    // The search box turns typed text to upper case, and 'zey' finds only the one visitor.
    // Choosing copies the visitor's name and firm into the boxes and keeps the visitor's id as the
    // selection.
    void visitorSelectionCopiesTheVisitor()
    {
        Tziyaretform pencere(*m_baglanti, m_prompter, QString());
        pencere.yeniZiyaret();
        modaldaYap([](QWidget *w) {
            auto *d = static_cast<Tziyaretcisecform *>(w);
            QTest::keyClicks(d->aramaKutusu(), QStringLiteral("zey"));
            QCOMPARE(d->aramaKutusu()->text(), QStringLiteral("ZEY"));
            QCOMPARE(d->liste()->rowCount(), 1);
            d->findChild<QAbstractButton *>(QStringLiteral("secbuton"))->click();
        });
        pencere.ziyaretciSec();
        QCOMPARE(pencere.kutular().adisoyadi, QStringLiteral("ZEYNEP KAYA"));
        QCOMPARE(pencere.kutular().firma, QStringLiteral("Acme"));
        QCOMPARE(pencere.ziyaretciSecimi()->secilenId(), 5);

        // Closed without a choice: -4, the boxes stay.
        modaldaYap([](QWidget *w) { static_cast<QDialog *>(w)->reject(); });
        // sec is called directly here, so the queued reject closes the dialog that sec opens.
        QCOMPARE(pencere.ziyaretciSecimi()->sec(), Tziyaretcisecform::kSecimYok);
    }
};

// Widgets are built here, so this test uses QTEST_MAIN rather than the GUI-less main.
QTEST_MAIN(TestZiyaretPencereleri)
#include "tst_ziyaretpencereleri.moc"
