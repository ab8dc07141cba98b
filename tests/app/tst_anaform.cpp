/*
 * Qt Test suite for the main window Tanaform, run against one test database that lives for the
 * whole case. Each test builds a fresh window through anaform(), which writes an ini file, gives
 * the window a recording prompter and swaps its screen opener for KayitPencereler, so an operation
 * records a tag instead of opening a screen. ac() installs a GirisSurucusu before calling the
 * window's own ac(), because that call blocks in the modal login dialog which the driver has to
 * answer. cleanup() then destroys driver, window, prompter and ini in that order. The tests cover
 * the login outcomes, rights per action, the refresh timer, grid edits, the tray and the exit.
 */
#include "accessini.h"
#include "gecismotoru.h"
#include "hareketgrid.h"
#include "hareketmodeli.h"
#include "istasyon.h"
#include "prompter.h"
#include "tanaform.h"
#include "tdatalar.h"
#include "testdatabase.h"
#include "testyardimcilari.h"
#include "tfrmlogin.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QSystemTrayIcon>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>
#include <QtTest/qtestspontaneevent.h>

namespace {

// Records which screen each operation opened.
class KayitPencereler : public Pencereler
{
public:
    using Pencereler::Pencereler;
    // Each override appends a tag to calls instead of opening anything, and tests compare calls
    // joined by commas; overrides with a parameter append it, e.g. "kapiAyarlari 1".
    void personelKartlari() override { calls << "personelKartlari"; }
    void kapiAyarlari(int model) override
    {
        calls << QStringLiteral("kapiAyarlari %1").arg(model);
    }
    void grupGecisYetkileri() override { calls << "grupGecisYetkileri"; }
    void pdksAyarlari() override { calls << "pdksAyarlari"; }
    void personelEsitle() override { calls << "personelEsitle"; }
    void kullanicilar() override { calls << "kullanicilar"; }
    void parolaDegistir() override { calls << "parolaDegistir"; }
    // The enum is recorded as its numeric value, so rows expect "kodTanimlari 0" and the like
    // rather than a name.
    void kodTanimlari(Kod kod) override
    {
        calls << QStringLiteral("kodTanimlari %1").arg(int(kod));
    }
    void ziyaretciTakip() override { calls << "ziyaretciTakip"; }
    void raporlar(int raporno) override { calls << QStringLiteral("raporlar %1").arg(raporno); }
    void hakkinda() override { calls << "hakkinda"; }
    // Stays empty when an operation is refused or does nothing, which tests express as an empty
    // expected string.
    QStringList calls;
};

// Answers every login dialog that comes up, as an operator would, and notes what it
// offered.
class GirisSurucusu : public QObject
{
public:
    // A zero-interval timer fires on every event-loop pass, including the nested loop of the modal
    // login dialog, which is how bak reaches the dialog while the window's ac() is still blocked.
    GirisSurucusu(QString user, QString password, bool remember, bool connectButton)
        : m_user(std::move(user)), m_password(std::move(password)), m_remember(remember),
          m_connect(connectButton)
    {
        connect(&m_timer, &QTimer::timeout, this, &GirisSurucusu::bak);
        m_timer.start(0);
    }

    // shown counts distinct dialogs answered; the offered fields hold what the dialog showed
    // before the driver typed over it.
    int shown = 0;
    QString offeredUser;
    QString offeredPassword;
    bool offeredRemember = false;

private:
    void bak()
    {
        auto *dialog = qobject_cast<TfrmLogin *>(QApplication::activeModalWidget());
        // m_last keeps one dialog from being counted and clicked again on later passes; QPointer
        // goes null when that dialog is destroyed, so a later dialog always counts as new.
        if (!dialog || dialog == m_last)
            return;
        m_last = dialog;
        ++shown;
        // Read before writing, so tests can check what the ini made the dialog prefill.
        offeredUser = dialog->useredit()->text();
        offeredPassword = dialog->parolaedit()->text();
        offeredRemember = dialog->parolakontrol()->isChecked();
        dialog->useredit()->setText(m_user);
        dialog->parolaedit()->setText(m_password);
        dialog->parolakontrol()->setChecked(m_remember);
        // connectButton chooses between logging in and cancelling the dialog.
        QPushButton *button = m_connect ? dialog->baglanButonu() : dialog->iptalButonu();
        QTest::mouseClick(button, Qt::LeftButton);
    }

    QString m_user;
    QString m_password;
    bool m_remember;
    bool m_connect;
    QTimer m_timer;
    QPointer<TfrmLogin> m_last;
};

} // namespace

// The main window: login sequence, rights test of every operation, the monitor's
// refresh rule, the grid's own edits, the tray and the exit.
class TestAnaform : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // Created in initTestCase and reset only in cleanupTestCase, so rows written by one test stay
    // visible to the next unless that test deletes them.
    std::unique_ptr<TestDatabase> m_db;
    // Raw alias into m_prompterOwner; it is valid only between anaform() and cleanup().
    KayitPrompter *m_prompter = nullptr;
    // Ownership moves to the window in anaform(), so this pointer is valid only while m_anaform
    // lives.
    KayitPencereler *m_pencereler = nullptr;
    std::unique_ptr<AccessIni> m_ini;
    std::unique_ptr<KayitPrompter> m_prompterOwner;
    std::unique_ptr<Tanaform> m_anaform;
    std::unique_ptr<GirisSurucusu> m_surucu;

    // A main window over the test database, not yet shown.
    Tanaform &anaform(const QStringList &iniLines = {})
    {
        // The window receives the ini by reference, so m_ini has to outlive m_anaform; cleanup()
        // keeps that order.
        m_ini = std::make_unique<AccessIni>(m_db->writeIni(m_dir.path(), iniLines));
        m_prompterOwner = std::make_unique<KayitPrompter>();
        m_prompter = m_prompterOwner.get();
        m_prompter->answer = false; // questions are answered "no" unless a test says
        m_anaform = std::make_unique<Tanaform>(*m_ini, *m_prompter);
        // The pointer is kept before std::move hands ownership to the window, because after the
        // move the unique_ptr is empty.
        auto pencereler
            = std::make_unique<KayitPencereler>(m_anaform->istasyon(), m_anaform.get());
        m_pencereler = pencereler.get();
        m_anaform->setPencereler(std::move(pencereler));
        return *m_anaform;
    }

    // Shows the window, answering its login dialog.
    bool ac(Tanaform &form, const QString &user, const QString &password, bool remember = false,
            bool connect = true)
    {
        // The driver must exist before form.ac() is called, since ac() only returns once the modal
        // login has closed.
        m_surucu = std::make_unique<GirisSurucusu>(user, password, remember, connect);
        return form.ac();
    }

    // Two rows on the same date, the second with different gecisdurum and durummesaj values; both
    // have giris_cikis 1, which the grid shows as "In".
    void addMovements()
    {
        QVERIFY(m_db->exec(QStringLiteral(
            "insert into hareketler (kartno, isim, tarih, saat, kapi_id, cihaz, gecisdurum, "
            "durummesaj, giris_cikis, gecis_tip) values "
            "('0001', 'Ayşe', '2024-03-05', '08:00:00', 1, 1, 1, 1, 1, 2), "
            "('0002', 'Ali', '2024-03-05', '08:01:00', 1, 1, 2, 3, 1, 2)")));
    }

    // Emitting timeout by name runs every connected slot synchronously, so a test sees a refresh
    // at once.
    static void tick(Tanaform &form)
    {
        // What the two-second timer does, without waiting for it.
        QMetaObject::invokeMethod(form.HareketTimer(), "timeout");
    }

private Q_SLOTS:
    void initTestCase()
    {
        // The offscreen platform cannot bring a window to the front and says so each time.
        static const QtMessageHandler previous = qInstallMessageHandler(
            [](QtMsgType type, const QMessageLogContext &context, const QString &message) {
                if (!message.contains(QLatin1String("This plugin does not support")))
                    previous(type, context, message);
            });
        m_db = TestDatabase::create();
        QVERIFY(m_db);
        // root has full authority, sinirli is limited and cihazci is the user that stationRole
        // shows getting a device engine; the tests log in with these passwords.
        QVERIFY(m_db->exec(QStringLiteral(
            "insert into users (kullanici, sifre, yetki, programyetkisi) values "
            "('root', 'qzv', 1, 0), ('sinirli', 's', 0, 0), ('cihazci', 'c', 1, 1)")));
    }

    // Driver first so its timer stops polling, then the window before the prompter and ini it
    // holds references to.
    void cleanup()
    {
        m_surucu.reset();
        m_anaform.reset();
        m_prompterOwner.reset();
        m_ini.reset();
    }

    void cleanupTestCase() { m_db.reset(); }

    void loginThatEnds_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("remember");
        QTest::addColumn<bool>("connect");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("exitCode");
        // Expected values of the three [kullanicilar] keys, in the order listed.
        QTest::addColumn<QStringList>("remembered"); // kullaniciadi, parola, parolahatirla
        // Cancel leaves the ini's earlier values untouched and ends with exit code 0 and no
        // message.
        QTest::newRow("cancel") << "root"
                                << "qzv" << true << false << "" << 0
                                << QStringList{"önceki", "eski", "1"};
        // A failed login still stores what was typed, including the password because remember is
        // on; the message has an empty title before the bar.
        QTest::newRow("wrong password, remembered all the same")
            << "root"
            << "yanlis" << true << true << "|Wrong Password..." << 1
            << QStringList{"root", "yanlis", "1"};
        // With remember off, the user is stored but the password is stored empty and the flag as
        // 0.
        QTest::newRow("unknown user, password not remembered")
            << "kimse"
            << "qzv" << false << true << "|Cannot found User..." << 1
            << QStringList{"kimse", "", "0"};
    }

    void loginThatEnds()
    {
        QFETCH(QString, user);
        QFETCH(QString, password);
        QFETCH(bool, remember);
        QFETCH(bool, connect);
        QFETCH(QString, message);
        QFETCH(int, exitCode);
        QFETCH(QStringList, remembered);
        Tanaform &form
            = anaform({"[kullanicilar]", "kullaniciadi=önceki", "parolahatirla=1", "parola=eski"});
        QSignalSpy ended(&form, &Tanaform::sonlandi);
        // Each row ends the program: one dialog, one sonlandi with the row's exit code, no data
        // connection and a hidden window.
        QVERIFY(!ac(form, user, password, remember, connect));
        QCOMPARE(m_surucu->shown, 1);
        QCOMPARE(m_prompter->messages.join(u'\n'), message);
        QCOMPARE(ended.size(), 1);
        QCOMPARE(ended.first().first().toInt(), exitCode);
        QVERIFY(!form.istasyon().datalar());
        QVERIFY(!form.isVisible());
        QCOMPARE(m_ini->readString("kullanicilar", "kullaniciadi", "?"), remembered.at(0));
        QCOMPARE(m_ini->readString("kullanicilar", "parola", "?"), remembered.at(1));
        QCOMPARE(m_ini->readString("kullanicilar", "parolahatirla", "?"), remembered.at(2));
    }

    void dialogOffersTheRememberedLogin_data()
    {
        QTest::addColumn<QStringList>("iniLines");
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("remember");
        QTest::newRow("remembered") << QStringList{"[kullanicilar]", "kullaniciadi=ayşe",
                                                   "parolahatirla=1", "parola=gizli"}
                                    << "ayşe"
                                    << "gizli" << true;
        QTest::newRow("not remembered") << QStringList{"[kullanicilar]", "kullaniciadi=ayşe",
                                                       "parolahatirla=0", "parola=gizli"}
                                        << "ayşe"
                                        << "" << false;
        // With no ini section the dialog offers root with an empty password and the box unchecked.
        QTest::newRow("nothing in the file") << QStringList{} << "root"
                                             << "" << false;
        // Remember set without a stored password still offers a password, the one in this row.
        QTest::newRow("remembered, default password")
            << QStringList{"[kullanicilar]", "parolahatirla=1"} << "root"
            << "qzv" << true;
    }

    void dialogOffersTheRememberedLogin()
    {
        QFETCH(QStringList, iniLines);
        Tanaform &form = anaform(iniLines);
        QVERIFY(ac(form, "root", "qzv"));
        QTEST(m_surucu->offeredUser, "user");
        QTEST(m_surucu->offeredPassword, "password");
        QTEST(m_surucu->offeredRemember, "remember");
    }

    void noConnection()
    {
        Tanaform &form = anaform();
        // The ini already written by anaform() is rewritten on disk to name a database that does
        // not exist, so the connection fails before any login dialog appears (shown stays 0).
        QFile file(m_ini->path());
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString text
            = QString::fromUtf8(file.readAll())
                  .replace("database=" + m_db->name(), "database=yok_boyle_bir_veritabani");
        file.close();
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text.toUtf8());
        file.close();

        QSignalSpy ended(&form, &Tanaform::sonlandi);
        QVERIFY(!ac(form, "root", "qzv"));
        QCOMPARE(m_surucu->shown, 0);
        QCOMPARE(m_prompter->messages,
                 QStringList{"Error MySQL connection...|Cannot connect to MySql Database. Please "
                             "check the connection settings in access.ini file."});
        QCOMPARE(ended.size(), 1);
        QVERIFY(ended.first().first().toInt() != 0);
        QVERIFY(form.navigasyon()->isHidden());
        // Without a connection only the visitor and exit actions stay usable; the listed actions
        // and the menus' own actions are disabled.
        for (const char *off : {"btnPersonel", "btnGrupYetki", "btnKapiAyar", "btnPdks",
                                "btnRaporlar", "menuPersonelKartlari"})
            QVERIFY2(!form.eylem(off)->isEnabled(), off);
        for (const char *on : {"btnZiyaretci", "btnCikis", "menuProgramiKapat"})
            QVERIFY2(form.eylem(on)->isEnabled(), on);
        for (const char *menu :
             {"menuSettings", "menuPdksBaglantisi", "menuDefination", "menuHelp"})
            QVERIFY2(!form.findChild<QMenu *>(menu)->menuAction()->isEnabled(), menu);
    }

    void stationRole_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("watching");
        QTest::newRow("watching station") << "root"
                                          << "qzv" << true;
        QTest::newRow("device station") << "cihazci"
                                        << "c" << false;
    }

    void stationRole()
    {
        QFETCH(QString, user);
        QFETCH(QString, password);
        QFETCH(bool, watching);
        Tanaform &form
            = anaform({"[ayarlar]", "cihazmodel=7", "departman=Organizasyon Birimi 12"});
        QVERIFY(!form.HareketTimer()->isActive());
        QVERIFY(ac(form, user, password));
        // Both refresh: the device station must see other stations' changes too.
        QVERIFY(form.HareketTimer()->isActive());
        QCOMPARE(form.HareketTimer()->interval(), 2000);
        QVERIFY(form.tazelebox()->isChecked());
        // Only the device-station user gets a motor; the watching station has none.
        QCOMPARE(form.istasyon().motor() != nullptr, !watching);
        QCOMPARE(form.windowTitle(), QStringLiteral("Tavelnor Access Control System 3.0"));
        QCOMPARE(form.kodEylemi(Pencereler::Kod::Sirket)->text(),
                 QStringLiteral("Şirket Tanımları"));
        QCOMPARE(form.kodEylemi(Pencereler::Kod::Departman)->text(),
                 QStringLiteral("Organizasyon Birimi  Tanımları"));
        QCOMPARE(form.kodEylemi(Pencereler::Kod::Bolum)->text(),
                 QStringLiteral("Bölüm Tanımları"));
        QVERIFY(m_prompter->messages.isEmpty());
    }

    void operations_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("user");
        QTest::addColumn<int>("model");
        QTest::addColumn<QString>("opened");
        QTest::addColumn<bool>("refused");
        const QString full = QStringLiteral("root");
        const QString limited = QStringLiteral("sinirli");
        // actions holds space-separated names that must all open the same screen; limitedOpened is
        // what the limited user opens instead, and limitedRefused says whether that user sees the
        // refusal message.
        struct Op
        {
            const char *actions;
            const char *opened;
            bool limitedRefused;
            const char *limitedOpened;
        };
        // For example the limited user on menuKullanicilar opens parolaDegistir with no refusal,
        // and on menuHakkinda gets the same screen as full authority.
        const Op ops[] = {
            {"menuPersonelKartlari panePersonelKartlari btnPersonel", "personelKartlari", true,
             ""},
            {"menuKapiAyarlari paneKapiAyarlari btnKapiAyar", "kapiAyarlari 1", true, ""},
            {"menuGrupGecisYetkileri paneGrupGecisYetkileri btnGrupYetki", "grupGecisYetkileri",
             true, ""},
            {"menuPdksAyarlari panePdksAyarlari btnPdks", "pdksAyarlari", true, ""},
            {"menuPersonelEsitle panePersonelEsitle", "personelEsitle", true, ""},
            {"menuKullanicilar paneKullanicilar", "kullanicilar", false, "parolaDegistir"},
            {"menuKod0", "kodTanimlari 0", true, ""},
            {"menuKod1", "kodTanimlari 1", true, ""},
            {"menuKod2", "kodTanimlari 2", true, ""},
            {"btnZiyaretci", "ziyaretciTakip", true, ""},
            {"menuRapor5 paneRapor5 popupRapor5", "raporlar 5", true, ""},
            {"menuRapor0", "raporlar 0", true, ""},
            {"paneRapor12", "raporlar 12", true, ""},
            {"menuHakkinda", "hakkinda", false, "hakkinda"},
        };
        // Each name yields two rows with model 1: "menuPersonelKartlari, full authority" expects
        // personelKartlari, and "menuPersonelKartlari, limited" expects nothing opened plus the
        // refusal.
        for (const Op &op : ops) {
            for (const QString &action : QString::fromLatin1(op.actions).split(u' ')) {
                QTest::addRow("%s, full authority", qPrintable(action))
                    << action << full << 1 << QString::fromLatin1(op.opened) << false;
                QTest::addRow("%s, limited", qPrintable(action))
                    << action << limited << 1 << QString::fromLatin1(op.limitedOpened)
                    << op.limitedRefused;
            }
        }
        // The model goes into cihazmodel and reaches kapiAyarlari; with 7 nothing opens and no
        // refusal is shown.
        QTest::newRow("Door Settings with model 7 does nothing")
            << "menuKapiAyarlari" << full << 7 << "" << false;
        QTest::newRow("Door Settings with model 0")
            << "btnKapiAyar" << full << 0 << "kapiAyarlari 0" << false;
        QTest::newRow("Door Settings with model 2")
            << "paneKapiAyarlari" << full << 2 << "kapiAyarlari 2" << false;
    }

    void operations()
    {
        QFETCH(QString, action);
        QFETCH(QString, user);
        QFETCH(int, model);
        QFETCH(QString, opened);
        QFETCH(bool, refused);
        Tanaform &form = anaform({"[ayarlar]", QStringLiteral("cihazmodel=%1").arg(model)});
        // Only root and sinirli appear in the rows, so the password is chosen from the user.
        QVERIFY(ac(form, user, user == QLatin1String("root") ? "qzv" : "s"));
        QAction *a = form.eylem(action);
        QVERIFY2(a, qPrintable(action));
        // Pane actions are reached by clicking their tree item, found by the QAction pointer
        // stored in its UserRole data.
        if (action.startsWith(QLatin1String("pane"))) {
            // Through the pane itself, as a click on the entry.
            QTreeWidgetItem *item = nullptr;
            for (QTreeWidgetItemIterator it(form.navigasyon()); *it; ++it) {
                if ((*it)->data(0, Qt::UserRole).value<QObject *>() == a)
                    item = *it;
            }
            QVERIFY(item);
            QCOMPARE(item->text(0), a->text());
            // Scrolling first keeps visualItemRect inside the viewport, so the click lands on the
            // item.
            form.navigasyon()->scrollToItem(item);
            QTest::mouseClick(form.navigasyon()->viewport(), Qt::LeftButton, {},
                              form.navigasyon()->visualItemRect(item).center());
        } else {
            a->trigger();
        }
        QCOMPARE(m_pencereler->calls.join(u','), opened);
        QCOMPARE(m_prompter->messages,
                 refused ? QStringList{"Unauthorized User|You havn't authority access this menu."}
                         : QStringList{});
        // The number after "Rapor" must become raporno: in "paneRapor12" indexOf gives 4, plus 5
        // is 9, and mid(9) is "12".
        if (action.contains(QLatin1String("Rapor")))
            QCOMPARE(form.raporno(),
                     action.mid(action.indexOf(QLatin1String("Rapor")) + 5).toInt());
    }

    void reportEntriesEverywhere()
    {
        Tanaform &form = anaform();
        // The popup holds exactly one entry per report.
        QCOMPARE(form.RaporPopupMenu()->actions().size(), Tanaform::kRaporSayisi);
        const QList<QAction *> menu = form.findChild<QMenu *>("menuReports")->actions();
        QStringList separatorsBefore;
        // n counts only report entries, so each separator is recorded by how many reports precede
        // it; 4, 8 and 12 mean groups of four.
        for (int i = 0, n = 0; i < menu.size(); ++i) {
            if (menu[i]->isSeparator())
                separatorsBefore << QString::number(n);
            else
                QCOMPARE(menu[i]->text(), Tanaform::raporBasligi(n++));
        }
        QCOMPARE(separatorsBefore, (QStringList{"4", "8", "12"}));
        QCOMPARE(Tanaform::raporBasligi(12), QStringLiteral("Employees List"));
        for (int n = 0; n < Tanaform::kRaporSayisi; ++n) {
            QCOMPARE(form.RaporPopupMenu()->actions().at(n)->text(), Tanaform::raporBasligi(n));
            QCOMPARE(form.eylem(QStringLiteral("paneRapor%1").arg(n))->text(),
                     Tanaform::raporBasligi(n));
        }
        // Help and update entries exist but stay disabled.
        QVERIFY(!form.eylem("menuYardim")->isEnabled());
        QVERIFY(!form.eylem("menuGuncelleme")->isEnabled());
    }

    void updateTableFollowsTheBox()
    {
        Tanaform &form = anaform();
        QVERIFY(ac(form, "root", "qzv"));
        addMovements();
        // The rows were inserted straight into the table, so they appear only after a refresh.
        tick(form);
        QCOMPARE(form.hareketler()->rowCount(), 2);

        // Unchecking the box stops the timer and checking it starts the timer again.
        form.tazelebox()->setChecked(false);
        QVERIFY(!form.HareketTimer()->isActive());
        form.tazelebox()->setChecked(true);
        QVERIFY(form.HareketTimer()->isActive());

        // "Clear Table" empties the table for every station.
        form.findChild<QAction *>("gridTabloyuTemizle")->trigger();
        QCOMPARE(form.hareketler()->rowCount(), 0);
        // Clearing deletes from the database table, not just from the view.
        QCOMPARE(m_db->scalar("select count(*) from hareketler").toInt(), 0);
    }

    void deviceStationShowsWrittenRows()
    {
        Tanaform &form = anaform({"[ayarlar]", "cihazmodel=7"});
        QVERIFY(ac(form, "cihazci", "c"));
        Hareket h;
        h.id = 1;
        h.kartno = QStringLiteral("0000000042");
        h.tarih = QDate(2024, 3, 5);
        h.saat = QTime(8, 0);
        h.gecisdurum = 1;
        h.durummesaj = 1;
        // Emitting hareketYazildi directly adds the row to the grid without any refresh from the
        // table.
        Q_EMIT form.istasyon().motor()->hareketYazildi(h);
        QCOMPARE(form.hareketler()->rowCount(), 1);
        QCOMPARE(form.hareketgrid()->model()->index(0, HareketModeli::CardNo).data().toString(),
                 h.kartno);
    }

    void stationsShowWhatTheTableHolds()
    {
        // A device station and a watching station on one database: each change made at
        // one, or a third station's start, shows at the other after one refresh.
        Tanaform &cihaz = anaform({"[ayarlar]", "cihazmodel=7"});
        QVERIFY(ac(cihaz, "cihazci", "c"));
        KayitPrompter izleyenPrompter;
        izleyenPrompter.answer = false;
        Tanaform izleyen(*m_ini, izleyenPrompter);
        izleyen.setPencereler(std::make_unique<KayitPencereler>(izleyen.istasyon(), &izleyen));
        QVERIFY(ac(izleyen, "root", "qzv"));

        // What the device station's passage writer does: store the row, hand it over.
        int saniye = 0;
        // saniye gives each row a distinct time (08:00:01, 08:00:02, ...), and the id is read back
        // as max(id) before the row is handed to the engine.
        const auto yaz = [&](const char *kartno) {
            Hareket h;
            h.kartno = QString::fromLatin1(kartno);
            h.tarih = QDate(2024, 3, 5);
            h.saat = QTime(8, 0, ++saniye);
            h.gecisdurum = 1;
            h.durummesaj = 1;
            h.girisCikis = 1;
            QVERIFY(m_db->exec(QStringLiteral("insert into hareketler (kartno, tarih, saat, "
                                              "gecisdurum, durummesaj, giris_cikis) values "
                                              "('%1', '2024-03-05', '%2', 1, 1, 1)")
                                   .arg(h.kartno, h.saat.toString(u"HH:mm:ss"))));
            h.id = m_db->scalar(QStringLiteral("select max(id) from hareketler")).toLongLong();
            Q_EMIT cihaz.istasyon().motor()->hareketYazildi(h);
        };
        // The rows a station shows, as "card:In/Out", once its refresh timer has fired.
        const auto gorunen = [](Tanaform &form) {
            // Ticks only when the timer runs, as a real refresh would.
            if (form.HareketTimer()->isActive())
                tick(form);
            QStringList rows;
            const QAbstractItemModel *m = form.hareketgrid()->model();
            for (int r = 0; r < m->rowCount(); ++r) {
                rows << m->index(r, HareketModeli::CardNo).data().toString() + u':'
                            + m->index(r, HareketModeli::InOut).data().toString();
            }
            return rows.join(u',');
        };
        const auto inOut = [](Tanaform &form, int row, const char *yon) {
            QAbstractItemModel *m = form.hareketgrid()->model();
            // Writes through the view's model, as the grid editor does; the returned bool says
            // whether the write took.
            return m->setData(m->index(row, HareketModeli::InOut), QString::fromLatin1(yon));
        };
        const auto temizle = [](Tanaform &form) {
            form.findChild<QAction *>("gridTabloyuTemizle")->trigger();
        };

        yaz("0001");
        yaz("0002");
        // Both stations list the rows in insertion order, and giris_cikis 1 shows as "In".
        QCOMPARE(gorunen(izleyen), QStringLiteral("0001:In,0002:In"));
        QCOMPARE(gorunen(cihaz), QStringLiteral("0001:In,0002:In"));

        // An edit made at one station shows at the other after one refresh, in both directions.
        QVERIFY(inOut(izleyen, 0, "Out"));
        QCOMPARE(gorunen(cihaz), QStringLiteral("0001:Out,0002:In"));
        QVERIFY(inOut(cihaz, 1, "Out"));
        QCOMPARE(gorunen(izleyen), QStringLiteral("0001:Out,0002:Out"));

        // Cleared elsewhere, then a new row takes id 1 again: only that row is left.
        temizle(izleyen);
        yaz("0003");
        QCOMPARE(gorunen(cihaz), QStringLiteral("0003:In"));
        QCOMPARE(gorunen(izleyen), QStringLiteral("0003:In"));

        // A pending row followed by a clear at the device station empties the watching station as
        // well.
        yaz("0004");
        temizle(cihaz);
        QCOMPARE(gorunen(izleyen), QString());
        QCOMPARE(gorunen(cihaz), QString());

        // Another station starts, which empties the feed.
        yaz("0005");
        QCOMPARE(gorunen(izleyen), QStringLiteral("0005:In"));
        // Opening a third connection empties the feed, after which both stations show nothing and
        // neither raises any message.
        Tdatalar ucuncu(*m_ini);
        QVERIFY2(ucuncu.baglantikur(), qPrintable(ucuncu.baglantiHatasi()));
        QCOMPARE(gorunen(cihaz), QString());
        QCOMPARE(gorunen(izleyen), QString());
        QVERIFY(m_prompter->messages.isEmpty());
        QVERIFY(izleyenPrompter.messages.isEmpty());
    }

    void gridEdits()
    {
        Tanaform &form = anaform();
        QVERIFY(ac(form, "root", "qzv"));
        addMovements();
        tick(form);
        HareketGrid *grid = form.hareketgrid();

        // In/Out through its editor.
        const QModelIndex cell = grid->model()->index(0, HareketModeli::InOut);
        grid->setCurrentIndex(cell);
        grid->edit(cell);
        auto *combo = grid->viewport()->findChild<QComboBox *>();
        QVERIFY(combo);
        QCOMPARE(combo->currentText(), QStringLiteral("In"));
        combo->setCurrentIndex(combo->findText(QStringLiteral("Out")));
        QTest::keyClick(combo, Qt::Key_Return);
        QCoreApplication::processEvents(); // the delegate commits through a queued call
        // "Out" is stored as giris_cikis 2, where the row started at 1.
        QCOMPARE(m_db->scalar("select giris_cikis from hareketler where kartno = '0001'").toInt(),
                 2);
        QCOMPARE(cell.data().toString(), QStringLiteral("Out"));

        // Delete asks first.
        grid->setFocus();
        grid->setCurrentIndex(grid->model()->index(1, HareketModeli::CardNo));
        m_prompter->answer = false;
        // With a "no" answer the question is asked and both rows remain; with "yes" the current
        // row (0002) goes from both the table and the model.
        QTest::keyClick(grid, Qt::Key_Delete);
        QCOMPARE(m_prompter->questions, QStringList{"Confirm|Delete record?"});
        QCOMPARE(m_db->scalar("select count(*) from hareketler").toInt(), 2);
        m_prompter->answer = true;
        QTest::keyClick(grid, Qt::Key_Delete);
        QCOMPARE(m_db->column("select kartno from hareketler"), QStringList{"0001"});
        QCOMPARE(grid->model()->rowCount(), 1);
    }

    void exit_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<bool>("yes");
        // Three exit routes, each tried with No and with Yes.
        for (const char *action : {"btnCikis", "menuProgramiKapat", "trayKapat"}) {
            QTest::addRow("%s, No", action) << action << false;
            QTest::addRow("%s, Yes", action) << action << true;
        }
    }

    void exit()
    {
        QFETCH(QString, action);
        QFETCH(bool, yes);
        Tanaform &form = anaform();
        QVERIFY(ac(form, "root", "qzv"));
        QSignalSpy ended(&form, &Tanaform::sonlandi);
        m_prompter->answer = yes;
        form.findChild<QAction *>(action)->trigger();
        // Every route asks the same question.
        QCOMPARE(m_prompter->questions, QStringList{"|Are you sure exit program? "});
        QCOMPARE(ended.size(), yes ? 1 : 0);
        // Yes ends with code 0, drops the connection and stops the timer; No leaves all of them
        // running.
        QCOMPARE(form.istasyon().datalar() == nullptr, yes);
        QCOMPARE(form.HareketTimer()->isActive(), !yes);
        if (yes)
            QCOMPARE(ended.first().first().toInt(), 0);
    }

    void closeBoxKeepsRunningAndShowDoesNotLogInAgain()
    {
        Tanaform &form = anaform();
        QVERIFY(ac(form, "root", "qzv"));
        QVERIFY(form.isVisible());
        QSignalSpy ended(&form, &Tanaform::sonlandi);
        // As the window system delivers the close box: a spontaneous close event.
        QCloseEvent closeBox;
        // A close event marked spontaneous, as the window system sends it, is ignored, and the
        // window hides or minimises instead.
        QSpontaneKeyEvent::setSpontaneous(&closeBox);
        // Calling event() directly instead of close() lets the spontaneous flag reach the window.
        static_cast<QObject &>(form).event(&closeBox);
        QVERIFY(!closeBox.isAccepted());
        QCOMPARE(ended.size(), 0);
        QVERIFY(form.istasyon().datalar());
        QVERIFY(form.HareketTimer()->isActive());
        QVERIFY(!form.isVisible() || form.isMinimized());
        QCOMPARE(form.trayikon()->toolTip(), QStringLiteral("Tavelnor Access Kontrol Sistemi"));

        // trayGoster brings the window back, and a second ac() returns true without another login,
        // so shown stays 1.
        form.findChild<QAction *>("trayGoster")->trigger();
        QVERIFY(form.isVisible());
        QVERIFY(!form.isMinimized());
        QVERIFY(form.ac());
        QCOMPARE(m_surucu->shown, 1);
        QCOMPARE(ended.size(), 0);

        // A close that does not come from the close box ends the program.
        form.close();
        QCOMPARE(ended.size(), 1);
        QVERIFY(!form.istasyon().datalar());
    }
};

QTEST_MAIN(TestAnaform)
#include "tst_anaform.moc"
