/*
 * Drives the Tgecisyetkiform window as an operator would, through clicks, keys, grid cursors and
 * navigator buttons, and checks the outcome in the database behind a KayitOrtami and in the
 * prompter's recorded messages and questions. Before every test, init makes a new KayitOrtami,
 * calls kur and inserts the kSite rows, and cleanup destroys it, so each test starts from the same
 * site. Helpers in the anonymous namespace find grid rows, move cursors, open time editors and
 * click check boxes. yetki and tumYetkiler read kapi_yetkileri back as compact strings. The last
 * tests also run a GecisMotoru against the same data and open the window modally over a parent.
 */
#include "degerkutusu.h"
#include "gecisyetkileri.h"
#include "gecismotoru.h"
#include "izgarayardimcilari.h"
#include "kayitortami.h"
#include "tgecisyetkiform.h"
#include "verigezgini.h"

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QMenu>
#include <QRegularExpression>
#include <QTimeEdit>
#include <QToolButton>

namespace {

// A Wednesday.
const QDate kBugun(2024, 3, 6);

// Door group 1 "Lobby" without anti-passback; devices 1, 2, 3, 7 and 12345;
// group 1 "Staff" at devices 1 and 2, group 2 "Guards" at devices 2, 3, 7 and 12345;
// day plan 1 "Weekday" (08:00-12:00 unlimited) on every weekday of group 1 at device 1,
// day plan 2 "Weekend" on some weekdays of group 2; person 00001 of group 1.
const char *const kSite[] = {
    "insert into kapi_gruplari (id, kapi_adi, antipassback) values (1, 'Lobby', 0)",
    "insert into cihazlar (cihazno, cihazadi, giris_cikis, kapi_grubu) values "
    "(1, 'Lobby in', 1, 1), (2, 'Lobby out', 2, 1), (3, 'Vault', 1, 1), (7, 'Dock', 1, 1), "
    "(12345, 'Far gate', 1, 1)",
    "insert into gruplar (id, grup_adi) values (1, 'Staff'), (2, 'Guards')",
    "insert into gunler (id, gun_adi) values (1, 'Weekday'), (2, 'Weekend')",
    "insert into gun_detay (gun_id, basla, bitis, adet) values (1, '08:00:00', '12:00:00', 0)",
    "insert into kapi_yetkileri (cihazno, grup_id, herzamanyetki, parmakiziyetki, kartyetki, "
    "sifreyetki, pazartesi, sali, carsamba, persembe, cuma, cumartesi, pazar) values "
    "(1, 1, 0, 0, 1, 0, 1, 1, 1, 1, 1, 1, 1), (2, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0), "
    "(2, 2, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0), (3, 2, 1, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0), "
    "(7, 2, 0, 1, 1, 0, 2, 2, 2, 2, 2, 0, 0), (12345, 2, 0, 0, 1, 1, 0, 0, 0, 0, 0, 2, 2)",
    "insert into personel_kartlari (id, kartno, adi, soyadi, grup_kod, giristarihi) values "
    "(1, '00001', 'Ali', 'Veli', 1, '2020-01-01')",
};

// Keeps every izin passed to cihazagonder, in call order, and ignores the other arguments, so a
// test can compare the whole sequence of answers, e.g. {2, 1}.
class KayitliCevap : public CihazCevabi
{
public:
    QList<int> izinler;
    void cihazagonder(int, int izin, const Hareket &) override { izinler << izin; }
};

// Returns the object names of the menu's actions in menu order; the "Copy from" entries are named
// "Cihaz" plus the device number, e.g. "Cihaz12345".
QStringList girisAdlari(const Tgecisyetkiform &pencere)
{
    QStringList adlar;
    for (const QAction *a : pencere.menu()->actions())
        adlar << a->objectName();
    return adlar;
}

// Scans the grid's dataset from the top and returns the first row whose field alan reads as deger,
// or -1 when none does.
int satirBul(VeriIzgarasi &izgara, const QString &alan, int deger)
{
    Dataset *veri = izgara.veri();
    for (int satir = 0; satir < veri->rowCount(); ++satir) {
        if (veri->record(satir).value(alan).toInt() == deger)
            return satir;
    }
    return -1;
}

// Puts the cursors on the authority of `grup` at `cihaz`, as the operator clicks them.
bool odakla(Tgecisyetkiform &pencere, int grup, int cihaz)
{
    // The group row is chosen first because the authority grid shows the rows of the current
    // group, so device rows can only be found after it.
    const int grupSatiri = satirBul(*pencere.grupIzgarasi(), QStringLiteral("id"), grup);
    // A missing row makes odakla return false, so the caller's QVERIFY fails instead of moving a
    // cursor to -1.
    if (grupSatiri < 0)
        return false;
    pencere.grupIzgarasi()->satiraGit(grupSatiri);
    const int yetkiSatiri = satirBul(*pencere.yetkiIzgarasi(), QStringLiteral("cihazno"), cihaz);
    if (yetkiSatiri < 0)
        return false;
    pencere.yetkiIzgarasi()->satiraGit(yetkiSatiri);
    return true;
}

// Opens the time editor of a cell and sets it, as the operator types the time.
bool saatYaz(VeriIzgarasi &izgara, int satir, const QString &alan, const QTime &saat)
{
    // Returns false when the cell opens no QTimeEdit, e.g. on a read-only cell.
    QTimeEdit *editor = editorAc<QTimeEdit>(izgara, satir, alan);
    if (!editor)
        return false;
    editor->setTime(saat);
    return true;
}

// A click on the box itself, at the left of its caption.
void tikla(QCheckBox *kutu)
{
    // x = 6 at half the height lands on the indicator, not on the caption, so the click toggles
    // the box the way a mouse user does.
    QTest::mouseClick(kutu, Qt::LeftButton, {}, QPoint(6, kutu->height() / 2));
}

} // namespace

// The "Group Access Authorities" window: the enabling rules of the weekday lists and the
// day plans, posting authorities, "Copy from", the table rules of a new or deleted group,
// the checks of a time window and of a deleted day plan, and a changed authority at the
// next read of a device.
class TestGecisYetkiForm : public QObject
{
    Q_OBJECT

    std::unique_ptr<KayitOrtami> m_ortam;

    // QVERIFY2 returns from sql only, but it still marks the current test failed and shows the
    // statement that failed.
    void sql(const QString &komut) { QVERIFY2(m_ortam->db->exec(komut), qPrintable(komut)); }

    // planYetkisi is the right to change day plans. The window is shown and exposed before use;
    // nullptr on a timeout lets callers stop at QVERIFY(pencere).
    std::unique_ptr<Tgecisyetkiform> ac(bool planYetkisi = true)
    {
        auto pencere = std::make_unique<Tgecisyetkiform>(*m_ortam->datalar, m_ortam->prompter,
                                                         planYetkisi);
        pencere->show();
        if (!QTest::qWaitForWindowExposed(pencere.get()))
            return nullptr;
        return pencere;
    }

    // Gives the four flags, then the seven weekday plan ids from pazartesi to pazar, e.g.
    // "0,1,1,0:2,2,2,2,2,0,0" for device 7 and group 2 as seeded.
    QString yetki(int cihaz, int grup)
    {
        return m_ortam->db
            ->scalar(QStringLiteral(
                         "select concat(concat_ws(',', herzamanyetki, parmakiziyetki, kartyetki, "
                         "sifreyetki), ':', concat_ws(',', pazartesi, sali, carsamba, persembe, "
                         "cuma, cumartesi, pazar)) from kapi_yetkileri where cihazno=%1 and "
                         "grup_id=%2")
                         .arg(cihaz)
                         .arg(grup))
            .toString();
    }

    // One string per row without separators inside the flag and weekday parts, ordered by device
    // and then group, e.g. "3:2:1001:0000000" for device 3 and group 2 as seeded.
    QStringList tumYetkiler()
    {
        return m_ortam->db->column(QStringLiteral(
            "select concat(cihazno, ':', grup_id, ':', herzamanyetki, parmakiziyetki, kartyetki, "
            "sifreyetki, ':', pazartesi, sali, carsamba, persembe, cuma, cumartesi, pazar) "
            "from kapi_yetkileri order by cihazno, grup_id"));
    }

private Q_SLOTS:
    void init()
    {
        m_ortam = std::make_unique<KayitOrtami>();
        QVERIFY(m_ortam->kur());
        for (const char *komut : kSite)
            sql(QString::fromUtf8(komut));
    }

    void cleanup() { m_ortam.reset(); }

    void allowAccessEverytimeClosesWeekdaysAndPlans_data()
    {
        QTest::addColumn<bool>("planYetkisi");
        // Runs the same checks with the day plan right and without it.
        QTest::newRow("with the right Daily Plans") << true;
        QTest::newRow("without it") << false;
    }

    void allowAccessEverytimeClosesWeekdaysAndPlans()
    {
        QFETCH(bool, planYetkisi);
        auto pencere = ac(planYetkisi);
        QVERIFY(pencere);
        QCOMPARE(pencere->windowTitle(), QStringLiteral("Group Access Authorities"));
        QVERIFY(odakla(*pencere, 1, 1));
        QCheckBox *herzaman = pencere->herzamanizinBox();
        // Row (1, 1) has herzamanyetki 0 and plan 1 on every weekday, so the lists are open and
        // show "Weekday".
        QVERIFY(!herzaman->isChecked());
        DegerKutusu *pazartesi = pencere->gunListesi(QStringLiteral("pazartesi"));
        QCOMPARE(pazartesi->currentText(), QStringLiteral("Weekday"));
        QVERIFY(pazartesi->isEnabled());
        QCOMPARE(pencere->planGezgini()->isEnabled(), planYetkisi);
        QCOMPARE(pencere->zamanGezgini()->isEnabled(), planYetkisi);
        // The plan box starts enabled even without the right; after the box has been unchecked
        // again it follows planYetkisi.
        QVERIFY(pencere->planKutusu()->isEnabled());

        tikla(herzaman);
        QVERIFY(herzaman->isChecked());
        for (const auto &gun : GecisYetkileri::gunKolonlari())
            QVERIFY(!pencere->gunListesi(gun.alan)->isEnabled());
        QVERIFY(!pencere->planGezgini()->isEnabled());
        QVERIFY(!pencere->zamanGezgini()->isEnabled());
        QVERIFY(!pencere->planKutusu()->isEnabled());

        tikla(herzaman);
        for (const auto &gun : GecisYetkileri::gunKolonlari())
            QVERIFY(pencere->gunListesi(gun.alan)->isEnabled());
        QCOMPARE(pencere->planGezgini()->isEnabled(), planYetkisi);
        QCOMPARE(pencere->zamanGezgini()->isEnabled(), planYetkisi);
        QCOMPARE(pencere->planKutusu()->isEnabled(), planYetkisi);

        // A row that allows at any time closes them as the cursor reaches it.
        QVERIFY(odakla(*pencere, 1, 2));
        // Row (2, 1) is seeded with herzamanyetki 1.
        QVERIFY(herzaman->isChecked());
        QVERIFY(!pencere->gunlerKutusu()->isEnabled());
        QVERIFY(!pencere->planKutusu()->isEnabled());
    }

    void withoutTheRightDayPlansCannotBeChanged()
    {
        auto pencere = ac(false);
        QVERIFY(pencere);
        VeriIzgarasi &planlar = *pencere->planIzgarasi();
        VeriIzgarasi &zamanlar = *pencere->zamanIzgarasi();
        // Two plans are seeded; the time grid shows the single window of plan 1, the plan at the
        // cursor.
        QCOMPARE(planlar.veri()->rowCount(), 2);
        QCOMPARE(zamanlar.veri()->rowCount(), 1);
        QVERIFY(!pencere->planGezgini()->isEnabled());
        QVERIFY(!pencere->zamanGezgini()->isEnabled());
        for (const QString &alan : {QStringLiteral("gun_adi")})
            QVERIFY(!(hucre(planlar, 0, alan).flags() & Qt::ItemIsEditable));
        for (const QString &alan : {QStringLiteral("basla"), QStringLiteral("bitis"),
                                    QStringLiteral("adet")}) {
            QVERIFY(!(hucre(zamanlar, 0, alan).flags() & Qt::ItemIsEditable));
        }
        // Typing into a plan's name opens no editor.
        planlar.setCurrentIndex(hucre(planlar, 0, QStringLiteral("gun_adi")));
        // ignoreMessage also fails the test if the view never warns, so this asserts that the edit
        // was refused.
        QTest::ignoreMessage(QtWarningMsg, "edit: editing failed");
        QVERIFY(!hucreyeYaz(planlar, 0, QStringLiteral("gun_adi"), QStringLiteral("X")));
        QCOMPARE(m_ortam->db->column(QStringLiteral("select gun_adi from gunler order by id")),
                 (QStringList{"Weekday", "Weekend"}));
    }

    void flagsAndWeekdayPlansArePosted()
    {
        auto pencere = ac();
        QVERIFY(pencere);
        QVERIFY(odakla(*pencere, 2, 7));
        tikla(pencere->onayKutusu(QStringLiteral("sifreyetki")));
        DegerKutusu *cumartesi = pencere->gunListesi(QStringLiteral("cumartesi"));
        cumartesi->setFocus();
        QTest::keyClick(cumartesi, Qt::Key_Down); // "Weekday"
        QTest::keyClick(cumartesi, Qt::Key_Down); // "Weekend"
        QCOMPARE(cumartesi->currentText(), QStringLiteral("Weekend"));
        // Nothing is stored before the row is posted.
        QCOMPARE(yetki(7, 2), QStringLiteral("0,1,1,0:2,2,2,2,2,0,0"));
        // Posting stores both the sifreyetki click (0 to 1) and the Saturday plan (0 to 2).
        pencere->yetkiGezgini()->dugme(VeriGezgini::Dugme::Kaydet)->click();
        QCOMPARE(yetki(7, 2), QStringLiteral("0,1,1,1:2,2,2,2,2,2,0"));

        // Leaving a changed row posts it too.
        tikla(pencere->onayKutusu(QStringLiteral("parmakiziyetki")));
        QVERIFY(odakla(*pencere, 2, 3));
        // The parmakiziyetki click changed it from 1 to 0 and was stored when the cursor moved to
        // device 3.
        QCOMPARE(yetki(7, 2), QStringLiteral("0,0,1,1:2,2,2,2,2,2,0"));
        // No warning was shown during either post.
        QVERIFY(m_ortam->prompter.mesajlar.isEmpty());
    }

    void copyFromAnotherDeviceTakesTheSameGroupOnly()
    {
        auto pencere = ac();
        QVERIFY(pencere);
        QVERIFY(odakla(*pencere, 2, 3));
        // The expected table is the current one with only row (3, 2) replaced by device 7's values
        // "0110:2222200"; rows of other groups at device 7 must stay as they are.
        QStringList beklenen = tumYetkiler();
        beklenen.replace(beklenen.indexOf(QRegularExpression(QStringLiteral("^3:2:.*"))),
                         QStringLiteral("3:2:0110:2222200"));
        auto *giris = pencere->findChild<QAction *>(QStringLiteral("Cihaz7"));
        QVERIFY(giris);
        QCOMPARE(giris->text(), QStringLiteral("Copy from Dock"));
        giris->trigger();
        QCOMPARE(tumYetkiler(), beklenen);
        // The focused row shows what it took over.
        VeriIzgarasi &yetkiler = *pencere->yetkiIzgarasi();
        // The cursor stays on device 3, and the check boxes and lists show the copied values.
        QCOMPARE(yetkiler.veri()->record(yetkiler.gecerliSatir()).value("cihazno").toInt(), 3);
        QVERIFY(!pencere->herzamanizinBox()->isChecked());
        QVERIFY(pencere->onayKutusu(QStringLiteral("kartyetki"))->isChecked());
        QCOMPARE(pencere->gunListesi(QStringLiteral("cuma"))->currentText(),
                 QStringLiteral("Weekend"));
    }

    void copyFromTheOwnDeviceChangesNothing()
    {
        auto pencere = ac();
        QVERIFY(pencere);
        QVERIFY(odakla(*pencere, 2, 7));
        // Copying a row onto itself must leave every row as it was.
        const QStringList once = tumYetkiler();
        pencere->findChild<QAction *>(QStringLiteral("Cihaz7"))->trigger();
        QCOMPARE(tumYetkiler(), once);
    }

    void deviceWithAFiveDigitNumberIsACopySource()
    {
        auto pencere = ac();
        QVERIFY(pencere);
        QVERIFY(odakla(*pencere, 2, 3));
        auto *giris = pencere->findChild<QAction *>(QStringLiteral("Cihaz12345"));
        QVERIFY(giris);
        QCOMPARE(giris->text(), QStringLiteral("Copy from Far gate"));
        giris->trigger();
        // Device 12345's flags "0,0,1,1" and weekend plans replace row (3, 2).
        QCOMPARE(yetki(3, 2), QStringLiteral("0,0,1,1:0,0,0,0,0,2,2"));
    }

    void copyPostsWhatWasTypedFirst()
    {
        auto pencere = ac();
        QVERIFY(pencere);
        QVERIFY(odakla(*pencere, 2, 2));
        // The click turns sifreyetki of row (2, 2) from 1 to 0 before the copy; afterwards both
        // rows hold device 7's seeded values, so the pending click did not overwrite the copied
        // row and device 7 was left unchanged.
        tikla(pencere->onayKutusu(QStringLiteral("sifreyetki")));
        pencere->findChild<QAction *>(QStringLiteral("Cihaz7"))->trigger();
        QCOMPARE(yetki(2, 2), QStringLiteral("0,1,1,0:2,2,2,2,2,0,0"));
        QCOMPARE(yetki(7, 2), QStringLiteral("0,1,1,0:2,2,2,2,2,0,0"));
    }

    void browsingAddsEachDeviceOnce()
    {
        auto pencere = ac();
        QVERIFY(pencere);
        QCOMPARE(pencere->menu()->objectName(), QStringLiteral("menu"));
        // Only group 1's devices are listed at first; focusing group 2 appends 3, 7 and 12345 in
        // that order, and later visits add none twice.
        QCOMPARE(girisAdlari(*pencere), (QStringList{"Cihaz1", "Cihaz2"}));
        QVERIFY(odakla(*pencere, 2, 3));
        QCOMPARE(girisAdlari(*pencere),
                 (QStringList{"Cihaz1", "Cihaz2", "Cihaz3", "Cihaz7", "Cihaz12345"}));
        QVERIFY(odakla(*pencere, 1, 1));
        QVERIFY(odakla(*pencere, 2, 7));
        QCOMPARE(girisAdlari(*pencere),
                 (QStringList{"Cihaz1", "Cihaz2", "Cihaz3", "Cihaz7", "Cihaz12345"}));
        // Entry captions use the device name, not the number.
        QCOMPARE(pencere->menu()->actions().first()->text(), QStringLiteral("Copy from Lobby in"));
    }

    void newGroupGetsItsRowsAndADeletedOneLosesThem()
    {
        auto pencere = ac();
        QVERIFY(pencere);
        VeriIzgarasi &gruplar = *pencere->grupIzgarasi();
        VeriGezgini &gezgin = *pencere->grupGezgini();
        // The authorities navigator neither adds nor deletes rows.
        QVERIFY(pencere->yetkiGezgini()->dugme(VeriGezgini::Dugme::Ekle)->isHidden());
        QVERIFY(pencere->yetkiGezgini()->dugme(VeriGezgini::Dugme::Sil)->isHidden());

        gezgin.dugme(VeriGezgini::Dugme::Ekle)->click();
        // A group not yet stored has no authority rows.
        QCOMPARE(pencere->yetkiIzgarasi()->veri()->rowCount(), 0);
        // Row 2 is the new row after the two seeded groups.
        QVERIFY(hucreyeYaz(gruplar, 2, QStringLiteral("grup_adi"), QStringLiteral("Cleaners")));
        gezgin.dugme(VeriGezgini::Dugme::Kaydet)->click();
        const int grup = m_ortam->db->scalar(
            QStringLiteral("select id from gruplar where grup_adi='Cleaners'")).toInt();
        QVERIFY(grup > 2);
        QCOMPARE(m_ortam->db->column(QStringLiteral(
                     "select concat(cihazno, ':', herzamanyetki, parmakiziyetki, kartyetki, "
                     "sifreyetki) from kapi_yetkileri where grup_id=%1 order by cihazno")
                                         .arg(grup)),
                 (QStringList{"1:1111", "2:1111", "3:1111", "7:1111", "12345:1111"}));
        // The grid shows the new group's rows at once.
        QCOMPARE(pencere->yetkiIzgarasi()->veri()->rowCount(), 5);
        // The device column shows the name, and row 4 is the highest device number.
        QCOMPARE(hucre(*pencere->yetkiIzgarasi(), 4, QStringLiteral("cihazno")).data().toString(),
                 QStringLiteral("Far gate"));

        gruplar.satiraGit(satirBul(gruplar, QStringLiteral("id"), 2));
        gezgin.dugme(VeriGezgini::Dugme::Sil)->click();
        // The prompter records each question as a leading part, a bar and the text; here the
        // leading part is empty.
        QCOMPARE(m_ortam->prompter.sorular, QStringList{QStringLiteral("|Delete record?")});
        // Deleting group 2 also removes its four authority rows, with no message shown.
        QCOMPARE(m_ortam->db->scalar(QStringLiteral("select count(*) from kapi_yetkileri "
                                                    "where grup_id=2")).toInt(), 0);
        QCOMPARE(m_ortam->db->column(QStringLiteral("select grup_adi from gruplar order by id")),
                 (QStringList{"Staff", "Cleaners"}));
        QVERIFY(m_ortam->prompter.mesajlar.isEmpty());
    }

    void timeWindowIsCheckedBeforeItIsPosted_data()
    {
        QTest::addColumn<QTime>("basla");
        QTest::addColumn<QTime>("bitis");
        QTest::addColumn<int>("adet");
        // An empty message means the window is stored.
        QTest::addColumn<QString>("mesaj"); // empty: stored
        QTest::newRow("afternoon, two passages") << QTime(13, 0) << QTime(14, 30) << 2 << "";
        QTest::newRow("end before begin")
            << QTime(14, 0) << QTime(13, 0) << 0
            << "Warning|The end of a time window (13:00) cannot be before its begin (14:00).";
        QTest::newRow("negative pieces") << QTime(13, 0) << QTime(14, 0) << -1
                                         << "Warning|Piece(s) cannot be negative.";
    }

    void timeWindowIsCheckedBeforeItIsPosted()
    {
        QFETCH(QTime, basla);
        QFETCH(QTime, bitis);
        QFETCH(int, adet);
        QFETCH(QString, mesaj);
        auto pencere = ac();
        QVERIFY(pencere);
        VeriIzgarasi &zamanlar = *pencere->zamanIzgarasi();
        pencere->planIzgarasi()->satiraGit(0);
        pencere->zamanGezgini()->dugme(VeriGezgini::Dugme::Ekle)->click();
        // The new window is appended after plan 1's seeded one, at row 1.
        QCOMPARE(zamanlar.gecerliSatir(), 1);
        QVERIFY(saatYaz(zamanlar, 1, QStringLiteral("basla"), basla));
        QVERIFY(saatYaz(zamanlar, 1, QStringLiteral("bitis"), bitis));
        // A valid count is typed; a negative one cannot be typed, so it is set on the model.
        if (adet >= 0) {
            QVERIFY(hucreyeYaz(zamanlar, 1, QStringLiteral("adet"), QString::number(adet)));
        } else {
            // The cell takes digits only; a value set elsewhere is checked all the same.
            zamanlar.duzenlemeyiBitir();
            QVERIFY(zamanlar.veri()->setData(
                zamanlar.veri()->index(1, zamanlar.veri()->col(QStringLiteral("adet"))), adet));
        }
        pencere->zamanGezgini()->dugme(VeriGezgini::Dugme::Kaydet)->click();
        const QStringList pencereler = m_ortam->db->column(QStringLiteral(
            "select concat(gun_id, ' ', basla, '-', bitis, ' ', adet) from gun_detay "
            "order by id"));
        if (mesaj.isEmpty()) {
            QVERIFY(m_ortam->prompter.mesajlar.isEmpty());
            // On success the new window follows the seeded one, e.g. "1 13:00:00-14:30:00 2".
            QCOMPARE(pencereler, (QStringList{"1 08:00:00-12:00:00 0",
                                              QStringLiteral("1 %1-%2 %3")
                                                  .arg(basla.toString("HH:mm:ss"),
                                                       bitis.toString("HH:mm:ss"))
                                                  .arg(adet)}));
            // The grid shows times as HH:mm, while the database keeps HH:mm:ss.
            QCOMPARE(hucre(zamanlar, 1, QStringLiteral("basla")).data().toString(),
                     basla.toString("HH:mm"));
        } else {
            // Exactly one warning, naming the end first and then the begin, e.g. 13:00 and 14:00.
            QCOMPARE(m_ortam->prompter.mesajlar, QStringList{mesaj});
            QCOMPARE(pencereler, QStringList{"1 08:00:00-12:00:00 0"});
            // The refused row stays for the operator to mend, and the cursor on it.
            QCOMPARE(zamanlar.veri()->rowCount(), 2);
        }
    }

    void refusedTimeWindowKeepsTheCursorOnItsPlan()
    {
        auto pencere = ac();
        QVERIFY(pencere);
        VeriIzgarasi &planlar = *pencere->planIzgarasi();
        VeriIzgarasi &zamanlar = *pencere->zamanIzgarasi();
        planlar.satiraGit(0);
        // 07:00 ends before the seeded 08:00 begin, so the window is refused when the cursor
        // leaves plan 1.
        QVERIFY(saatYaz(zamanlar, 0, QStringLiteral("bitis"), QTime(7, 0)));
        zamanlar.duzenlemeyiBitir();
        planlar.satiraGit(1);
        QCOMPARE(m_ortam->prompter.mesajlar.size(), 1);
        QVERIFY(m_ortam->prompter.mesajlar[0].startsWith(QLatin1String("Warning|The end")));
        // QTRY_COMPARE waits because the plan cursor comes back to row 0 only after later events.
        QTRY_COMPARE(planlar.gecerliSatir(), 0);
        QCOMPARE(hucre(zamanlar, 0, QStringLiteral("bitis")).data().toString(),
                 QStringLiteral("07:00"));
        // The grid keeps the typed 07:00, but the database still holds 12:00:00.
        QCOMPARE(m_ortam->db->column(QStringLiteral("select bitis from gun_detay")),
                 QStringList{"12:00:00"});

        // Mended, it is posted as the cursor leaves the plan.
        QVERIFY(saatYaz(zamanlar, 0, QStringLiteral("bitis"), QTime(17, 0)));
        zamanlar.duzenlemeyiBitir();
        planlar.satiraGit(1);
        QCOMPARE(m_ortam->db->column(QStringLiteral("select bitis from gun_detay")),
                 QStringList{"17:00:00"});
        QCOMPARE(planlar.gecerliSatir(), 1);
        // Plan 2 has no window, so the time grid is empty; the count of 1 shows no second warning.
        QCOMPARE(zamanlar.veri()->rowCount(), 0);
        QCOMPARE(m_ortam->prompter.mesajlar.size(), 1);
    }

    void deletingANamedDayPlanAsksWithTheCount()
    {
        // Now plan 1 is named by two authority rows, (1, 1) and (3, 2); the question counts rows,
        // so it gets 2, not the eight day cells.
        sql(QStringLiteral("update kapi_yetkileri set pazar=1 where cihazno=3 and grup_id=2"));
        auto pencere = ac();
        QVERIFY(pencere);
        VeriIzgarasi &planlar = *pencere->planIzgarasi();
        VeriGezgini &gezgin = *pencere->planGezgini();

        planlar.satiraGit(0);
        // A "no" answer leaves both plans.
        m_ortam->prompter.cevap = false;
        gezgin.dugme(VeriGezgini::Dugme::Sil)->click();
        QCOMPARE(m_ortam->prompter.sorular,
                 QStringList{u'|' + GecisYetkileri::planSilmeSorusu(2)});
        QCOMPARE(m_ortam->db->scalar(QStringLiteral("select count(*) from gunler")).toInt(), 2);

        m_ortam->prompter.cevap = true;
        gezgin.dugme(VeriGezgini::Dugme::Sil)->click();
        QCOMPARE(m_ortam->db->column(QStringLiteral("select gun_adi from gunler")),
                 QStringList{"Weekend"});
        // The weekday columns and the time windows keep naming the plan.
        QCOMPARE(yetki(1, 1), QStringLiteral("0,0,1,0:1,1,1,1,1,1,1"));
        QCOMPARE(yetki(3, 2), QStringLiteral("1,0,0,1:0,0,0,0,0,0,1"));
        QCOMPARE(m_ortam->db->scalar(QStringLiteral("select count(*) from gun_detay")).toInt(),
                 1);
        // The weekday list now offers only "Weekend".
        QCOMPARE(pencere->gunListesi(QStringLiteral("pazartesi"))->count(), 1);

        // A plan no authority names gets the usual question.
        sql(QStringLiteral("insert into gunler (id, gun_adi) values (3, 'Night')"));
        // Yenile reloads the grid so the inserted "Night" plan can be reached.
        pencere->planGezgini()->dugme(VeriGezgini::Dugme::Yenile)->click();
        m_ortam->prompter.sorular.clear();
        planlar.satiraGit(satirBul(planlar, QStringLiteral("id"), 3));
        gezgin.dugme(VeriGezgini::Dugme::Sil)->click();
        QCOMPARE(m_ortam->prompter.sorular, QStringList{QStringLiteral("|Delete record?")});
        QCOMPARE(m_ortam->db->column(QStringLiteral("select gun_adi from gunler")),
                 QStringList{"Weekend"});
    }

    void postedAuthorityCountsAtTheNextRead()
    {
        // The clock is fixed at 13:00 on a Wednesday, after plan 1's 08:00-12:00 window, so the
        // first check of person 00001 gives izin 2 and durummesaj 3.
        m_ortam->datalar->ayarlar.cihazmodel = 1;
        GecisMotoru motor(*m_ortam->datalar);
        KayitliCevap cevap;
        // cevap must stay alive while motor may call it; both live to the end of this test.
        motor.setCihazCevabi(&cevap);
        // After the plan's only window.
        motor.setSaat([] { return QDateTime(kBugun, QTime(13, 0)); });

        motor.gecisdenetle(QStringLiteral("00001"), 1, 2);
        QCOMPARE(cevap.izinler, QList<int>{2});
        QCOMPARE(m_ortam->db->scalar(QStringLiteral("select durummesaj from hareketler "
                                                    "order by id desc limit 1")).toInt(), 3);

        auto pencere = ac();
        QVERIFY(pencere);
        QVERIFY(odakla(*pencere, 1, 1));
        // Checking herzamanyetki on row (1, 1) and posting it makes the same call give izin 1 and
        // durummesaj 1, with no new GecisMotoru.
        tikla(pencere->herzamanizinBox());
        pencere->yetkiGezgini()->dugme(VeriGezgini::Dugme::Kaydet)->click();

        motor.gecisdenetle(QStringLiteral("00001"), 1, 2);
        QCOMPARE(cevap.izinler, (QList<int>{2, 1}));
        QCOMPARE(m_ortam->db->scalar(QStringLiteral("select durummesaj from hareketler "
                                                    "order by id desc limit 1")).toInt(), 1);
    }

    void closingPostsWhatWasTyped()
    {
        auto pencere = ac();
        QVERIFY(pencere);
        QVERIFY(odakla(*pencere, 2, 3));
        // The kartyetki click turns row (3, 2)'s card flag from 0 to 1.
        tikla(pencere->onayKutusu(QStringLiteral("kartyetki")));
        // A time window that cannot be stored keeps the window open, the other rows posted.
        QVERIFY(saatYaz(*pencere->zamanIzgarasi(), 0, QStringLiteral("bitis"), QTime(7, 0)));
        // The first reject stores the authority row but stays open because the time window is
        // refused; after mending it to 12:30 the second reject closes and stores it.
        pencere->reject();
        QVERIFY(pencere->isVisible());
        QCOMPARE(yetki(3, 2), QStringLiteral("1,0,1,1:0,0,0,0,0,0,0"));
        QVERIFY(saatYaz(*pencere->zamanIzgarasi(), 0, QStringLiteral("bitis"), QTime(12, 30)));
        pencere->reject();
        QVERIFY(!pencere->isVisible());
        QCOMPARE(m_ortam->db->column(QStringLiteral("select bitis from gun_detay")),
                 QStringList{"12:30:00"});
    }

    void opensModallyCentredOnTheMainWindow()
    {
        QWidget anaform;
        anaform.setGeometry(40, 30, 1200, 760);
        anaform.show();
        QVERIFY(QTest::qWaitForWindowExposed(&anaform));
        bool acildi = false;
        // The lambda runs while grupGecisYetkileriniGoster has the window open, as acildi confirms
        // after the call; it checks the parent, checks that the centres differ by at most 2
        // pixels, and closes the window so the call can return.
        modaldaCalistir<Tgecisyetkiform>([&](Tgecisyetkiform *pencere) {
            acildi = true;
            QCOMPARE(pencere->parentWidget(), &anaform);
            const QPoint fark = pencere->frameGeometry().center()
                                - anaform.frameGeometry().center();
            QVERIFY2(fark.manhattanLength() <= 2, qPrintable(QString::number(fark.x())));
            pencere->reject();
        });
        grupGecisYetkileriniGoster(*m_ortam->datalar, m_ortam->prompter, true, &anaform);
        QVERIFY(acildi);
        // After the modal run no Tgecisyetkiform remains as a child of the main window.
        QVERIFY(anaform.findChildren<Tgecisyetkiform *>().isEmpty());
    }
};

QTEST_MAIN(TestGecisYetkiForm)
#include "tst_gecisyetkiform.moc"
