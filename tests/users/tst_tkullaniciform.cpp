/*
 * Exercises Tkullaniciform, the users window, against a test database holding five company codes
 * with ids of one to four digits and three users. root has full rights, sinirli has a list of four
 * company ids and an empty group list, and bos has an empty company list and one department. Tests
 * reach the window's widgets through its accessors, drive its VeriGezgini buttons, and check
 * results in the database through m_db, which sees only posted rows. The last two tests destroy
 * the window and Tdatalar, then log in through Tanaform. Its modal dialogs are answered by
 * zero-delay timers set just before the call that opens them.
 */
#include "accessini.h"
#include "istasyon.h"
#include "kullanicikayitlari.h"
#include "pencereler.h"
#include "prompter.h"
#include "tanaform.h"
#include "tdatalar.h"
#include "testdatabase.h"
#include "testyardimcilari.h"
#include "tfrmlogin.h"
#include "tkullaniciform.h"
#include "tparolaform.h"
#include "verigezgini.h"
#include "veriizgarasi.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

// Returns the texts of the checked items in list order, which the tests compare against expected
// names.
QStringList isaretliMetinler(const QListWidget *liste)
{
    QStringList metinler;
    for (int i = 0; i < liste->count(); ++i) {
        if (liste->item(i)->checkState() == Qt::Checked)
            metinler << liste->item(i)->text();
    }
    return metinler;
}

} // namespace

// The users window over a site with codes of short and long ids: the check lists, the
// rights panel, the protection of the last user who can run the site, and a right taken
// away counting at that user's next login.
class TestTkullaniciform : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // Released in cleanup with the form first, since the form was built over Tdatalar and the
    // prompter.
    std::unique_ptr<TestDatabase> m_db;
    std::unique_ptr<AccessIni> m_ini;
    std::unique_ptr<Tdatalar> m_datalar;
    std::unique_ptr<Tkullaniciform> m_form;
    // Lives across tests, so init empties its messages and resets its answer.
    KayitPrompter m_prompter;

    // Each call replaces any earlier form with a new, shown one over the current Tdatalar.
    Tkullaniciform &form()
    {
        m_form = std::make_unique<Tkullaniciform>(*m_datalar, m_prompter);
        m_form->show();
        return *m_form;
    }

    // Moves the grid to the first row with that name, so the form then shows that row's lists.
    void sec(const QString &kullanici)
    {
        Dataset *users = m_form->users();
        for (int r = 0; r < users->rowCount(); ++r) {
            if (users->record(r).value(QStringLiteral("kullanici")).toString() == kullanici) {
                m_form->izgara()->satiraGit(r);
                return;
            }
        }
        QFAIL("no such user");
    }

    QString sutun(const QString &kullanici, const QString &alan)
    {
        // Read through the test database, so only what the window has posted is seen.
        return m_db->scalar(QStringLiteral("select %1 from users where kullanici='%2'")
                                .arg(alan, kullanici)).toString();
    }

    void kaydet() { m_form->gezgin()->tikla(VeriGezgini::Dugme::Kaydet); }

    // Shows the main window, answering its login dialog with the user and password.
    static bool girisYap(Tanaform &anaform, const QString &kullanici, const QString &parola)
    {
        // Queued before ac so that it runs once ac's login dialog has started its own event loop
        // and is the active modal widget.
        QTimer::singleShot(0, &anaform, [kullanici, parola] {
            auto *giris = qobject_cast<TfrmLogin *>(QApplication::activeModalWidget());
            QVERIFY(giris);
            giris->useredit()->setText(kullanici);
            giris->parolaedit()->setText(parola);
            giris->baglanButonu()->click();
        });
        // Returns what ac returns; the tests expect true after a correct login.
        return anaform.ac();
    }

    void yetkiSec(int deger)
    {
        // The entry is found by its item data, 0 for limited and 1 for full in these tests, not by
        // its position.
        QComboBox *box = m_form->yetkiBox();
        const int i = box->findData(deger);
        box->setCurrentIndex(i);
        // setCurrentIndex alone does not emit activated, the signal a user's choice sends, so it
        // is emitted by hand for the window to react.
        Q_EMIT box->activated(i);
    }

private Q_SLOTS:
    void initTestCase()
    {
        offscreenUyarilariniSustur();
    }

    void init()
    {
        m_db = TestDatabase::create();
        QVERIFY(m_db);
        QVERIFY(m_db->exec(QStringLiteral(
            "insert into kodlar_sirket (id, aciklama) values (1, 'Bir'), (3, 'Üç'), "
            "(12, 'Oniki'), (1234, 'Binikiyüz'), (7, 'Yedi')")));
        QVERIFY(m_db->exec(QStringLiteral(
            "insert into kodlar_departman (id, aciklama) values (1, 'Satış'), (2, 'Üretim')")));
        QVERIFY(m_db->exec(QStringLiteral("insert into gruplar (id, grup_adi) values "
                                          "(1, 'Herkes'), (2, 'Gece')")));
        // sinirli's empty grupyetki and bos's empty sirketyetki cover the empty-list case.
        QVERIFY(m_db->exec(QStringLiteral(
            "insert into users (kullanici, sifre, yetki, programyetkisi, perkart, raporlar, "
            "tumsirket, tumdepartman, sirketyetki, departmanyetki, grupyetki) values "
            "('root', 'qzv', 1, 1, 0, 0, 1, 1, 'All', 'All', 'All'), "
            "('sinirli', 's', 0, 0, 1, 1, 0, 0, '\"1\",\"3\",\"12\",\"1234\"', 'All', ''), "
            "('bos', 'b', 0, 0, 0, 0, 0, 0, '', '\"2\"', 'All')")));
        m_ini = std::make_unique<AccessIni>(m_db->writeIni(m_dir.path()));
        m_datalar = std::make_unique<Tdatalar>(*m_ini);
        QVERIFY(m_datalar->baglantikur());
        m_prompter.messages.clear();
        m_prompter.answer = true;
    }

    void cleanup()
    {
        m_form.reset();
        m_datalar.reset();
        m_ini.reset();
        m_db.reset();
    }

    void listsOfAUser_data()
    {
        QTest::addColumn<QString>("kullanici");
        QTest::addColumn<QStringList>("sirketler");
        QTest::addColumn<QStringList>("departmanlar");
        QTest::addColumn<QStringList>("gruplar");
        QTest::newRow("All and empty check nothing; ids of any length are found")
            << "sinirli" << QStringList{"Bir", "Üç", "Oniki", "Binikiyüz"} << QStringList()
            << QStringList();
        QTest::newRow("another user") << "bos" << QStringList() << QStringList{"Üretim"}
                                      << QStringList();
    }

    void listsOfAUser()
    {
        QFETCH(QString, kullanici);
        QFETCH(QStringList, sirketler);
        QFETCH(QStringList, departmanlar);
        QFETCH(QStringList, gruplar);
        form();
        // All five company codes are offered whichever user is shown.
        QCOMPARE(m_form->kapsamListesi(0)->count(), 5);
        sec(kullanici);
        QCOMPARE(isaretliMetinler(m_form->kapsamListesi(0)), sirketler);
        QCOMPARE(isaretliMetinler(m_form->kapsamListesi(1)), departmanlar);
        QCOMPARE(isaretliMetinler(m_form->kapsamListesi(3)), gruplar);
        // Only moving between rows must not start an edit.
        QVERIFY(!m_datalar->duzenlemede);
    }

    void postingKeepsTheLists()
    {
        form();
        sec(QStringLiteral("sinirli"));
        // Appends "2" to the stored "s", so the post stores "s2".
        QTest::keyClicks(m_form->sifreEdit(), QStringLiteral("2"));
        QVERIFY(m_datalar->duzenlemede);
        kaydet();
        QCOMPARE(m_prompter.messages, QStringList());
        QVERIFY(!m_datalar->duzenlemede);
        QCOMPARE(sutun(QStringLiteral("sinirli"), QStringLiteral("sifre")), QStringLiteral("s2"));
        QCOMPARE(sutun(QStringLiteral("sinirli"), QStringLiteral("sirketyetki")),
                 QStringLiteral("\"1\",\"3\",\"12\",\"1234\""));
        // grupyetki was empty and comes back as All: an empty list shows nothing checked, and
        // nothing checked is written as All.
        QCOMPARE(sutun(QStringLiteral("sinirli"), QStringLiteral("grupyetki")),
                 QStringLiteral("All"));
    }

    void aLongListRoundTrips()
    {
        // seq_1000_to_1149 is a MariaDB sequence table giving the values 1000 to 1149, so this
        // adds 150 companies with four-digit ids.
        QVERIFY(m_db->exec(QStringLiteral("insert into kodlar_sirket (id, aciklama) select seq, "
                                          "concat('Şirket ', seq) from seq_1000_to_1149")));
        QStringList ids;
        for (int id = 1000; id < 1150; ++id)
            ids << QStringLiteral("\"%1\"").arg(id);
        // 150 quoted ids and 149 commas make a 1049-character list.
        const QString liste = ids.join(u',');
        QVERIFY(m_db->exec(QStringLiteral("update users set sirketyetki='%1' where "
                                          "kullanici='sinirli'").arg(liste)));
        form();
        sec(QStringLiteral("sinirli"));
        QCOMPARE(isaretliMetinler(m_form->kapsamListesi(0)).size(), 150);
        // The password edit gives the row something to post, and the list goes back through the
        // check boxes unchanged.
        QTest::keyClicks(m_form->sifreEdit(), QStringLiteral("2"));
        kaydet();
        QCOMPARE(sutun(QStringLiteral("sinirli"), QStringLiteral("sirketyetki")), liste);
    }

    void tickingAnItemEditsTheRow()
    {
        form();
        sec(QStringLiteral("bos"));
        // Checking item 4, id 1234, starts an edit and puts its quoted id in buffer 0.
        m_form->kapsamListesi(0)->item(4)->setCheckState(Qt::Checked);
        QVERIFY(m_datalar->duzenlemede);
        QCOMPARE(m_datalar->secim_tamponu[0], QStringLiteral("\"1234\""));
        // Leaving the row posts it; the next row then shows its own lists.
        sec(QStringLiteral("sinirli"));
        QCOMPARE(sutun(QStringLiteral("bos"), QStringLiteral("sirketyetki")),
                 QStringLiteral("\"1234\""));
        QCOMPARE(isaretliMetinler(m_form->kapsamListesi(0)),
                 (QStringList{"Bir", "Üç", "Oniki", "Binikiyüz"}));
    }

    void fullAuthorityDisablesThePanelAndKeepsTheRights()
    {
        form();
        sec(QStringLiteral("sinirli"));
        QVERIFY(m_form->ayrintibox()->isEnabled());
        QVERIFY(m_form->kapsamListesi(0)->isEnabled());
        // Full authority disables the details box, each check box in it and all four lists.
        yetkiSec(1);
        QVERIFY(!m_form->ayrintibox()->isEnabled());
        QVERIFY(!m_form->kutu(QStringLiteral("perkart"))->isEnabled());
        for (int tur = 0; tur < 4; ++tur)
            QVERIFY(!m_form->kapsamListesi(tur)->isEnabled());
        // The disabled rights are still posted as they were: perkart stays 1 and the company list
        // stays intact.
        kaydet();
        QCOMPARE(sutun(QStringLiteral("sinirli"), QStringLiteral("yetki")), QStringLiteral("1"));
        QCOMPARE(sutun(QStringLiteral("sinirli"), QStringLiteral("perkart")), QStringLiteral("1"));
        QCOMPARE(sutun(QStringLiteral("sinirli"), QStringLiteral("sirketyetki")),
                 QStringLiteral("\"1\",\"3\",\"12\",\"1234\""));
        // Back to limited: the panel comes back with the stored rights.
        yetkiSec(0);
        QVERIFY(m_form->ayrintibox()->isEnabled());
        QVERIFY(m_form->kutu(QStringLiteral("perkart"))->isChecked());
        QVERIFY(m_form->kapsamListesi(0)->isEnabled());
    }

    void allCompaniesDisablesTheListWithoutClearingIt()
    {
        form();
        sec(QStringLiteral("sinirli"));
        // Only the company list is disabled; its four checks stay and are stored as before.
        m_form->kutu(QStringLiteral("tumsirket"))->click();
        QVERIFY(m_form->kutu(QStringLiteral("tumsirket"))->isChecked());
        QVERIFY(!m_form->kapsamListesi(0)->isEnabled());
        QCOMPARE(isaretliMetinler(m_form->kapsamListesi(0)).size(), 4);
        QVERIFY(m_form->kapsamListesi(1)->isEnabled());
        kaydet();
        QCOMPARE(sutun(QStringLiteral("sinirli"), QStringLiteral("tumsirket")),
                 QStringLiteral("1"));
        QCOMPARE(sutun(QStringLiteral("sinirli"), QStringLiteral("sirketyetki")),
                 QStringLiteral("\"1\",\"3\",\"12\",\"1234\""));
    }

    void lastFullUserIsProtected()
    {
        form();
        sec(QStringLiteral("root"));
        // Radio 0 takes device control from root, the only user with both rights.
        m_form->programYetkisi(0)->click();
        kaydet();
        const QString uyari = KullaniciMesaji::uyariBasligi + u'|'
                              + KullaniciMesaji::sonTamKullanici;
        QCOMPARE(m_prompter.messages, QStringList{uyari});
        QCOMPARE(sutun(QStringLiteral("root"), QStringLiteral("programyetkisi")),
                 QStringLiteral("1"));

        // Cancel drops the refused edit, and the radio shows root's stored value again.
        m_form->gezgin()->tikla(VeriGezgini::Dugme::Iptal);
        QVERIFY(m_form->programYetkisi(1)->isChecked());
        m_prompter.messages.clear();
        // Deleting root is refused with the same warning, and all three rows remain.
        m_form->gezgin()->tikla(VeriGezgini::Dugme::Sil);
        QCOMPARE(m_prompter.messages, QStringList{uyari});
        QCOMPARE(m_db->scalar(QStringLiteral("select count(*) from users")).toInt(), 3);

        // Another user is not protected.
        m_prompter.messages.clear();
        sec(QStringLiteral("bos"));
        m_form->gezgin()->tikla(VeriGezgini::Dugme::Sil);
        QCOMPARE(m_prompter.messages, QStringList());
        QCOMPARE(m_db->scalar(QStringLiteral("select count(*) from users")).toInt(), 2);
    }

    void newUserStartsWithTheDefaults()
    {
        form();
        // A new row starts from the column defaults: full authority, tumgrup checked and no
        // company checked.
        m_form->gezgin()->tikla(VeriGezgini::Dugme::Ekle);
        QCOMPARE(m_form->yetkiBox()->currentData().toInt(), 1);
        QVERIFY(m_form->kutu(QStringLiteral("tumgrup"))->isChecked());
        QVERIFY(isaretliMetinler(m_form->kapsamListesi(0)).isEmpty());
        QTest::keyClicks(m_form->kullaniciEdit(), QStringLiteral("yeni"));
        yetkiSec(0);
        m_form->kutu(QStringLiteral("raporlar"))->click();
        // Department item 0 is Satış with id 1, so departmanyetki becomes "1", while the untouched
        // company list is stored as All.
        m_form->kapsamListesi(1)->item(0)->setCheckState(Qt::Checked);
        kaydet();
        QCOMPARE(m_prompter.messages, QStringList());
        QCOMPARE(m_db->column(QStringLiteral(
                     "select concat_ws('|', yetki, raporlar, perkart, tumgrup, sirketyetki, "
                     "departmanyetki) from users where kullanici='yeni'")),
                 QStringList{"0|1|0|1|All|\"1\""});
    }

    void closingDropsWhatWasNotPosted()
    {
        form();
        sec(QStringLiteral("sinirli"));
        QTest::keyClicks(m_form->kullaniciEdit(), QStringLiteral("x"));
        m_form->kapsamListesi(0)->item(0)->setCheckState(Qt::Unchecked);
        // Closing cancels the open edit: nothing is stored, duzenlemede is cleared and the lists
        // are emptied.
        m_form->kapatDugmesi()->click();
        QVERIFY(!m_datalar->duzenlemede);
        QCOMPARE(m_form->kapsamListesi(0)->count(), 0);
        QCOMPARE(sutun(QStringLiteral("sinirli"), QStringLiteral("sirketyetki")),
                 QStringLiteral("\"1\",\"3\",\"12\",\"1234\""));
        QCOMPARE(m_db->scalar(QStringLiteral("select count(*) from users where "
                                             "kullanici='sinirlix'")).toInt(),
                 0);
    }

    void aRightTakenAwayIsRefusedAtTheNextLogin()
    {
        form();
        sec(QStringLiteral("sinirli"));
        m_form->kutu(QStringLiteral("perkart"))->click();
        kaydet();
        // Stored now, while sinirli keeps raporlar.
        QCOMPARE(sutun(QStringLiteral("sinirli"), QStringLiteral("perkart")), QStringLiteral("0"));
        // The form and Tdatalar are destroyed so that the main window works over its own
        // connection, built from the same ini.
        m_form.reset();
        m_datalar.reset();

        KayitPrompter prompter;
        Tanaform anaform(*m_ini, prompter);
        // The screens themselves are not opened: only the rights test before them counts.
        struct Acilanlar : Pencereler
        {
            using Pencereler::Pencereler;
            QStringList acilan;
            void personelKartlari() override { acilan << QStringLiteral("personel"); }
            void raporlar(int) override { acilan << QStringLiteral("raporlar"); }
        };
        // Acilanlar replaces the screen openers, recording each screen asked for instead of
        // opening it.
        auto pencereler = std::make_unique<Acilanlar>(anaform.istasyon(), &anaform);
        Acilanlar *acilanlar = pencereler.get();
        anaform.setPencereler(std::move(pencereler));
        QVERIFY(girisYap(anaform, QStringLiteral("sinirli"), QStringLiteral("s")));
        // Refused on the rights read at login, since perkart is now 0, and the personel override
        // is never reached.
        anaform.personelKartlari();
        QCOMPARE(prompter.messages,
                 QStringList{"Unauthorized User|You havn't authority access this menu."});
        // The right the user kept still opens its screen.
        prompter.messages.clear();
        // raporlar is still 1, so its screen is asked for with argument 0.
        anaform.raporal(0);
        QCOMPARE(prompter.messages, QStringList());
        QCOMPARE(acilanlar->acilan, QStringList{QStringLiteral("raporlar")});
    }

    void theMainWindowOpensTheUsersWindowOrThePasswordChange()
    {
        // bos gets the kullanicilar right, which the block below shows opens the Users window.
        QVERIFY(m_db->exec(QStringLiteral("update users set kullanicilar=1 where "
                                          "kullanici='bos'")));
        // As in the previous test, the main window connects on its own.
        m_datalar.reset();
        {
            KayitPrompter prompter;
            Tanaform anaform(*m_ini, prompter);
            QVERIFY(girisYap(anaform, QStringLiteral("bos"), QStringLiteral("b")));
            QString acilan;
            // The Users window is modal; the timer records its title and rejects it so that
            // kullanicilar returns.
            QTimer::singleShot(0, &anaform, [&acilan] {
                QWidget *pencere = QApplication::activeModalWidget();
                acilan = pencere->windowTitle();
                qobject_cast<QDialog *>(pencere)->reject();
            });
            anaform.kullanicilar();
            QCOMPARE(acilan, QStringLiteral("Users"));
        }
        // The first main window is destroyed at the closing brace before this one logs in.
        KayitPrompter prompter;
        Tanaform anaform(*m_ini, prompter);
        // sinirli, whose kullanicilar column was never set, gets the password change from the same
        // call.
        QVERIFY(girisYap(anaform, QStringLiteral("sinirli"), QStringLiteral("s")));
        QTimer::singleShot(0, &anaform, [] {
            auto *parola = qobject_cast<Tparolaform *>(QApplication::activeModalWidget());
            QVERIFY(parola);
            parola->eskiparola()->setText(QStringLiteral("s"));
            // A double quote in the new password must reach both the database and the session copy
            // unchanged.
            parola->yeniparola()->setText(QStringLiteral("yeni\"parola"));
            parola->yeniparolatekrar()->setText(QStringLiteral("yeni\"parola"));
            parola->tamamDugmesi()->click();
        });
        anaform.kullanicilar();
        QCOMPARE(prompter.messages, QStringList());
        QCOMPARE(sutun(QStringLiteral("sinirli"), QStringLiteral("sifre")),
                 QStringLiteral("yeni\"parola"));
        QCOMPARE(anaform.istasyon().oturum().sifre, QStringLiteral("yeni\"parola"));
    }
};

QTEST_MAIN(TestTkullaniciform)
#include "tst_tkullaniciform.moc"
