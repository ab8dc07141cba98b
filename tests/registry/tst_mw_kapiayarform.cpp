/*
 * Drives the Tmw_kapiayarform window with an MwBaglantisi built over a LoopbackTransport, a
 * CihazDataseti reading the fixture's device dataset, and a FakeClock. New and edited devices go
 * through the Tyenicihazform dialog, which diyalogda plays. It records what the dialog showed,
 * types, presses OK, and presses Cancel if OK was refused. Each test then checks the stored
 * devices, the authority rows with their ids, the prompter messages and the link's poll list. init
 * seeds three groups and two door groups before any window exists.
 */
#include "degerkutusu.h"
#include "izgarayardimcilari.h"
#include "kayitortami.h"
#include "fakeclock.h"
#include "mwbaglantisi.h"
#include "tmw_kapiayarform.h"
#include "loopbacktransport.h"
#include "tyenicihazform.h"
#include "verigezgini.h"

#include <QPushButton>
#include <QToolButton>

namespace {

// Gives MwBaglantisi a GecisDenetimi whose gecisdenetle ignores its arguments.
class SahteMotor : public GecisDenetimi
{
public:
    void gecisdenetle(const QString &, int, int) override {}
};

// The poll list is built from the device dataset, as at the station.
class CihazDataseti : public MwCihazKaynagi
{
public:
    // Keeps a reference, so the dataset has to outlive this object. The dataset belongs to the
    // fixture, which cleanup releases after the link.
    explicit CihazDataseti(Dataset &cihazlar) : m_cihazlar(cihazlar) {}
    // Reads the row count at each call, not once, so a rebuilt poll list sees the current rows.
    int satirSayisi() const override { return m_cihazlar.rowCount(); }
    MwCihazSatiri satir(int i) const override
    {
        const QSqlRecord kayit = m_cihazlar.record(i);
        // Returns the row's cihazno and aktif; toInt turns a null value into 0.
        return {kayit.value(QStringLiteral("cihazno")).toInt(),
                kayit.value(QStringLiteral("aktif")).toInt()};
    }

private:
    Dataset &m_cihazlar;
};

// What the operator does in the device dialog: types a number (and a name), presses OK,
// and presses Cancel when the dialog refuses the number.
struct DiyalogAdimi
{
    // Typed over the proposed number; a null QString leaves the field empty.
    QString numara;
    // A null ad leaves the dialog's name field as it was.
    QString ad;
    QString baslik = {};      // caption the dialog had
    QString onerilen = {};    // number it proposed
    // True when the dialog was still visible after OK.
    bool reddetti = false;    // OK left it open
};

} // namespace

// The MW device window: the device dialog for new and edited devices, a changed number
// moving the door authorities, and the poll list rebuilt after each.
class TestMwKapiAyarForm : public QObject
{
    Q_OBJECT

    std::unique_ptr<KayitOrtami> m_ortam;
    SahteMotor m_motor;
    FakeClock m_saat; // the MW link's timers stand still in these tests
    std::unique_ptr<MwBaglantisi> m_link;
    std::unique_ptr<Tmw_kapiayarform> m_pencere;

    void pencereAc()
    {
        // The link owns the transport and the device source. The source reads the same cihaztable
        // the window edits.
        m_link = std::make_unique<MwBaglantisi>(
            std::make_unique<LoopbackTransport>(),
            std::make_unique<CihazDataseti>(*m_ortam->datalar->cihaztable), m_motor,
            m_ortam->prompter, m_saat);
        // The window gets the link as a raw pointer, so cleanup resets the window before the link.
        m_pencere = std::make_unique<Tmw_kapiayarform>(*m_ortam->datalar, m_link.get(),
                                                       m_ortam->prompter);
        m_pencere->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_pencere.get()));
    }

    // Plays `adim` in the dialog that the next action opens.
    void diyalogda(DiyalogAdimi &adim)
    {
        modaldaCalistir<Tyenicihazform>([&adim](Tyenicihazform *diyalog) {
            // Caption and proposed number are read before anything is typed.
            adim.baslik = diyalog->windowTitle();
            adim.onerilen = diyalog->numara()->text();
            diyalog->numara()->setText(adim.numara);
            if (!adim.ad.isNull())
                diyalog->ad()->setText(adim.ad);
            // Buttons are found by object name.
            diyalog->findChild<QPushButton *>(QStringLiteral("tamambuton"))->click();
            // A dialog still visible after OK has refused the input.
            adim.reddetti = diyalog->isVisible();
            if (adim.reddetti)
                diyalog->findChild<QPushButton *>(QStringLiteral("iptalbuton"))->click();
        });
    }

    void tikla(VeriGezgini::Dugme dugme) { m_pencere->gezgin()->dugme(dugme)->click(); }

    // Returns the poll entries' addresses in list order. The data below show device numbers
    // written as three digits, so device 3 is "003".
    QStringList yoklananlar()
    {
        QStringList adresler;
        for (const MwBaglantisi::Girdi &girdi : m_link->yoklamaListesi())
            adresler << girdi.adres;
        return adresler;
    }

    // Authority rows with their ids: a move keeps the rows, only their number changes.
    QStringList yetkiSatirlari()
    {
        // Each row reads id:device:group, e.g. "1:5:1" is row 1, for device 5 and group 1.
        return m_ortam->db->column(QStringLiteral(
            "select concat(id, ':', cihazno, ':', grup_id) from kapi_yetkileri order by id"));
    }

private Q_SLOTS:
    void init()
    {
        m_ortam = std::make_unique<KayitOrtami>();
        QVERIFY(m_ortam->kur({QStringLiteral("[ayarlar]"), QStringLiteral("cihazmodel=2")}));
        QVERIFY(m_ortam->sql(QStringLiteral(
            "insert into gruplar (id, grup_adi) values (1, 'A'), (2, 'B'), (3, 'C')")));
        QVERIFY(m_ortam->sql(QStringLiteral(
            "insert into kapi_gruplari (id, kapi_adi) values (1, 'Lobby'), (2, 'Store')")));
    }

    void cleanup()
    {
        m_pencere.reset();
        m_link.reset();
        m_ortam.reset();
    }

    void newDeviceDialog_data()
    {
        QTest::addColumn<QString>("numara");
        QTest::addColumn<QStringList>("cihazlar");
        QTest::addColumn<QStringList>("mesajlar");
        QTest::addColumn<QStringList>("yoklanan");
        // Only the seeded device, which is all that is stored when the typed number is refused or
        // empty.
        const QStringList eski{QStringLiteral("3:Old")};
        // A free number is stored with the typed name, and both active devices are polled.
        QTest::newRow("typed number") << QStringLiteral("7")
                                      << QStringList{QStringLiteral("3:Old"),
                                                     QStringLiteral("7:Gate")}
                                      << QStringList{}
                                      << QStringList{QStringLiteral("003"), QStringLiteral("007")};
        // An empty number drops the new row without a message.
        QTest::newRow("empty number cancels the row")
            << QString() << eski << QStringList{} << QStringList{QStringLiteral("003")};
        // A number held by another device is refused with a warning naming that device; the dialog
        // stays open until Cancel.
        QTest::newRow("another device's number")
            << QStringLiteral("3") << eski
            << QStringList{QStringLiteral("Warning|Device number 3 is already used by the "
                                          "device \"Old\". Please choose another number.")}
            << QStringList{QStringLiteral("003")};
        // 1000 is refused as outside 0 to 999, the range that three-digit poll addresses cover.
        QTest::newRow("past three digits")
            << QStringLiteral("1000") << eski
            << QStringList{QStringLiteral("Warning|Device number 1000 is out of range: this "
                                          "device model reaches device numbers 0 to 999.")}
            << QStringList{QStringLiteral("003")};
    }

    void newDeviceDialog()
    {
        QFETCH(QString, numara);
        QFETCH(QStringList, cihazlar);
        QFETCH(QStringList, mesajlar);
        QFETCH(QStringList, yoklanan);
        QVERIFY(m_ortam->sql(QStringLiteral(
            "insert into cihazlar (cihazno, cihazadi, aktif) values (3, 'Old', 1)")));
        pencereAc();

        DiyalogAdimi adim{numara, QStringLiteral("Gate")};
        diyalogda(adim);
        // diyalogda is set up before Ekle, because the dialog runs modally inside the click.
        tikla(VeriGezgini::Dugme::Ekle);
        QCOMPARE(adim.baslik, QStringLiteral("New Device"));
        // The dialog proposes 1, not the number after the existing 3.
        QCOMPARE(adim.onerilen, QStringLiteral("1"));
        // OK is refused exactly in the data rows that expect a warning.
        QCOMPARE(adim.reddetti, !mesajlar.isEmpty());
        QCOMPARE(m_ortam->prompter.mesajlar, mesajlar);
        QCOMPARE(m_ortam->cihazlar(), cihazlar);
        // Refused or cancelled rows leave nothing pending: the dataset is clean and holds as many
        // rows as were stored.
        QVERIFY(!m_ortam->datalar->cihaztable->isDirty());
        QCOMPARE(m_ortam->datalar->cihaztable->rowCount(), cihazlar.size());
        // The poll list is rebuilt after the dialog, so a stored device is polled at once.
        QCOMPARE(yoklananlar(), yoklanan);
    }

    void newDeviceIsActiveWithItsFieldsAndAuthorities()
    {
        pencereAc();
        modaldaCalistir<Tyenicihazform>([](Tyenicihazform *diyalog) {
            diyalog->ad()->setText(QStringLiteral("Gate"));
            diyalog->girisCikis()->setCurrentIndex(diyalog->girisCikis()->findText(
                QStringLiteral("Çıkış")));
            diyalog->kapiGrubu()->setCurrentIndex(diyalog->kapiGrubu()->findText(
                QStringLiteral("Store")));
            // accept() closes the dialog without touching the number, so the proposed 1 is kept.
            diyalog->accept();
        });
        tikla(VeriGezgini::Dugme::Ekle);
        // The device is stored active, with the chosen entries as giris_cikis 2 and kapi_grubu 2.
        // It also gets one authority row for each of the three groups.
        QCOMPARE(m_ortam->db->column(QStringLiteral(
                     "select concat_ws(',', cihazno, cihazadi, aktif, giris_cikis, kapi_grubu) "
                     "from cihazlar")),
                 QStringList{QStringLiteral("1,Gate,1,2,2")});
        QCOMPARE(m_ortam->yetkiler(), (QStringList{QStringLiteral("1:1"), QStringLiteral("1:2"),
                                                   QStringLiteral("1:3")}));
        const QModelIndex yer = hucre(*m_pencere->izgara(), 0, QStringLiteral("giris_cikis"));
        // giris_cikis 2 is shown as "Out".
        QCOMPARE(yer.data().toString(), QStringLiteral("Out"));
        QCOMPARE(hucre(*m_pencere->izgara(), 0, QStringLiteral("kapi_grubu")).data().toString(),
                 QStringLiteral("Store"));
    }

    void cancelDropsTheNewRow()
    {
        pencereAc();
        // reject() on a new device leaves no stored row and no dataset row.
        modaldaCalistir<Tyenicihazform>([](Tyenicihazform *diyalog) { diyalog->reject(); });
        tikla(VeriGezgini::Dugme::Ekle);
        QVERIFY(m_ortam->cihazlar().isEmpty());
        QCOMPARE(m_ortam->datalar->cihaztable->rowCount(), 0);
    }

    void editDeviceDialog_data()
    {
        QTest::addColumn<QString>("numara");
        QTest::addColumn<QStringList>("cihazlar");
        QTest::addColumn<QStringList>("yetkiler");
        QTest::addColumn<QStringList>("yoklanan");
        QTest::addColumn<bool>("reddetti");
        // Device 5 holds authority rows 1 and 2; number 8 has a row left by an old device.
        const QStringList eski{QStringLiteral("1:5:1"), QStringLiteral("2:5:2"),
                               QStringLiteral("3:8:1")};
        // Both seeded devices are active, so an unchanged outcome polls both.
        const QStringList yoklanan{QStringLiteral("005"), QStringLiteral("006")};
        QTest::newRow("same number posts the fields")
            << QStringLiteral("5") << QStringList{QStringLiteral("5:Gate"), QStringLiteral("6:B")}
            << eski << yoklanan << false;
        // Renumbering 5 to 8 moves rows 1 and 2 to device 8 with their ids kept, and row 3, left
        // for 8 by an old device, is gone. The poll list follows the new number.
        QTest::newRow("new number moves the authorities")
            << QStringLiteral("8") << QStringList{QStringLiteral("6:B"), QStringLiteral("8:Gate")}
            << QStringList{QStringLiteral("1:8:1"), QStringLiteral("2:8:2")}
            << QStringList{QStringLiteral("006"), QStringLiteral("008")} << false;
        // An empty number leaves device 5, its name and its rows untouched.
        QTest::newRow("empty number cancels the edit")
            << QString() << QStringList{QStringLiteral("5:A"), QStringLiteral("6:B")} << eski
            << yoklanan << false;
        // Taking device 6's number is refused. Only reddetti separates this outcome from the empty
        // case.
        QTest::newRow("another device's number is refused")
            << QStringLiteral("6") << QStringList{QStringLiteral("5:A"), QStringLiteral("6:B")}
            << eski << yoklanan << true;
    }

    void editDeviceDialog()
    {
        QFETCH(QString, numara);
        QFETCH(QStringList, cihazlar);
        QFETCH(QStringList, yetkiler);
        QFETCH(QStringList, yoklanan);
        QFETCH(bool, reddetti);
        QVERIFY(m_ortam->sql(QStringLiteral(
            "insert into cihazlar (cihazno, cihazadi, aktif) values (5, 'A', 1), (6, 'B', 1)")));
        QVERIFY(m_ortam->sql(QStringLiteral("insert into kapi_yetkileri (id, cihazno, grup_id) "
                                            "values (1, 5, 1), (2, 5, 2), (3, 8, 1)")));
        pencereAc();
        // Duzenle acts on the device under the cursor, here device 5.
        m_pencere->izgara()->satiraGit(m_ortam->satir(QStringLiteral("cihazno"), 5));

        DiyalogAdimi adim{numara, QStringLiteral("Gate")};
        diyalogda(adim);
        tikla(VeriGezgini::Dugme::Duzenle);
        QCOMPARE(adim.baslik, QStringLiteral("Edit Device"));
        QCOMPARE(adim.onerilen, QStringLiteral("5"));
        QCOMPARE(adim.reddetti, reddetti);
        // One warning when the number is refused, none otherwise.
        QCOMPARE(m_ortam->prompter.mesajlar.size(), reddetti ? 1 : 0);
        QCOMPARE(m_ortam->cihazlar(), cihazlar);
        QCOMPARE(yetkiSatirlari(), yetkiler);
        // No pending edit is left in the dataset in any case.
        QVERIFY(!m_ortam->datalar->cihaztable->isDirty());
        QCOMPARE(yoklananlar(), yoklanan);
    }

    void doubleClickEditsTheDevice()
    {
        QVERIFY(m_ortam->sql(QStringLiteral(
            "insert into cihazlar (cihazno, cihazadi, aktif) values (5, 'A', 1)")));
        pencereAc();
        VeriIzgarasi &izgara = *m_pencere->izgara();
        DiyalogAdimi adim{QStringLiteral("5"), QStringLiteral("Gate")};
        diyalogda(adim);
        const QRect yer = izgara.visualRect(hucre(izgara, 0, QStringLiteral("cihazadi")));
        // The view takes a double click only on the cell its press went to.
        QTest::mouseClick(izgara.viewport(), Qt::LeftButton, {}, yer.center());
        QTest::mouseDClick(izgara.viewport(), Qt::LeftButton, {}, yer.center());
        QCOMPARE(adim.baslik, QStringLiteral("Edit Device"));
        // The double click opens the same Edit Device dialog and stores the name typed there.
        QCOMPARE(m_ortam->cihazlar(), QStringList{QStringLiteral("5:Gate")});
    }

    void onlyActiveCanBeChangedInTheGrid()
    {
        QVERIFY(m_ortam->sql(QStringLiteral(
            "insert into cihazlar (cihazno, cihazadi, aktif) values (5, 'A', 1), (6, 'B', 1)")));
        pencereAc();
        VeriIzgarasi &izgara = *m_pencere->izgara();
        // Every field but aktif is read-only in the grid, so it can be changed only through the
        // dialog.
        for (const char *alan : {"cihazadi", "cihazno", "giris_cikis", "kapi_grubu"})
            QVERIFY(!(hucre(izgara, 0, QString::fromLatin1(alan)).flags() & Qt::ItemIsEditable));

        // Row 0 is device 5; clearing its aktif and saving leaves only device 6 active.
        hucreyeTikla(izgara, 0, QStringLiteral("aktif"));
        tikla(VeriGezgini::Dugme::Kaydet);
        // guncelDugmesi rebuilds the poll list, which then holds only the active device 6.
        m_pencere->guncelDugmesi()->click();
        QCOMPARE(yoklananlar(), QStringList{QStringLiteral("006")});
    }
};

QTEST_MAIN(TestMwKapiAyarForm)
#include "tst_mw_kapiayarform.moc"
