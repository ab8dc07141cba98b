/*
 * Drives the visitor reports window the way an operator would, using the Qt Test fixture.
 * initTestCase fills a test database with the fixture site once. Before each test function, init
 * builds a new Database connection, a recording prompter and a new form with a counting file
 * chooser, and cleanup tears them all down again. Tests click the form's buttons and then read
 * back its boxes, button groups, model and recorded warnings. A report arrives only with the
 * raporHazir signal, so raporAl waits for it. The exported .xls is opened with FreeXL and its
 * cells are compared with the form's report table.
 */
#include "database.h"
#include "kontroldugmesi.h"
#include "prompter.h"
#include "raporcizici.h"
#include "rapormodeli.h"
#include "tziyaretraporform.h"
#include "xlshucresi.h"
#include "ziyaretdunyasi.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>

#include <freexl.h>

using namespace ZiyaretRaporu;

namespace {

// Prompter that records each inform call as "caption|text" in mesajlar, so tests can compare the
// exact warnings the form raised; every ask is answered with false.
class KayitPrompter : public Prompter
{
public:
    void inform(const QString &caption, const QString &text, Icon) override
    {
        mesajlar << caption + u'|' + text;
    }
    bool ask(const QString &, const QString &, Icon, bool) override { return false; }
    QStringList mesajlar;
};

} // namespace

// The visitor reports window driven as an operator would: its controls and checks, a
// report read on its own connection, grouping, preview and the .xls export read back.
class TstZiyaretRaporForm : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestDatabase> m_db;
    // A connection of its own, opened in init against the fixture settings and handed to the form
    // by reference, so it must outlive the form.
    std::unique_ptr<Database> m_baglanti;
    KayitPrompter m_prompter;
    std::unique_ptr<Tziyaretraporform> m_form;
    // How many times the form asked for a save file name; init resets it to zero so each test
    // counts only its own requests.
    int m_dosyaSorusu = 0;
    // Path the file chooser hands back to the form; each export test sets it before calling
    // excelAktar.
    QString m_dosya;

    // Sets only the From and To date edits; nothing is read until the report button is pressed.
    void tarihler(QDate a, QDate b)
    {
        m_form->baslangicKutusu()->setDate(a);
        m_form->bitisKutusu()->setDate(b);
    }
    // The spy exists before the click, so a raporHazir emitted during the click itself is still
    // caught; a timeout after ten seconds fails the test, but QVERIFY returns only from this
    // helper, so the caller keeps running.
    void raporAl()
    {
        QSignalSpy hazir(m_form.get(), &Tziyaretraporform::raporHazir);
        m_form->raporDugmesi()->click();
        QVERIFY(hazir.wait(10000));
    }
    // Display text of the form's model at a row and column; once a grouping is chosen, the group
    // heading rows are counted among the rows.
    QString hucre(int satir, int sutun) const
    {
        return m_form->model()->index(satir, sutun).data().toString();
    }

private slots:
    // Runs once for the whole test object, so every test function reads the same fixture rows
    // listed in ziyaretdunyasi.h.
    void initTestCase()
    {
        m_db = TestDatabase::create();
        QVERIFY(m_db);
        QVERIFY(ziyaretDunyasiniKur(*m_db));
    }
    void cleanupTestCase() { m_db.reset(); }

    // Runs before every test function, so each one starts from the default form state that acilis
    // checks.
    void init()
    {
        m_baglanti = std::make_unique<Database>(QStringLiteral("ziyaretraporform"));
        QVERIFY(m_baglanti->open(m_db->ayarlar()));
        // Replacing the prompter drops the messages recorded by the previous test.
        m_prompter = KayitPrompter();
        m_form = std::make_unique<Tziyaretraporform>(*m_baglanti, m_db->ayarlar(), m_prompter);
        m_dosyaSorusu = 0;
        // The chooser stands in for the save dialog: it counts each request and returns whatever
        // m_dosya holds at that moment.
        m_form->setDosyaSecici([this] {
            ++m_dosyaSorusu;
            return m_dosya;
        });
        // The form must be shown and exposed, because isVisible on a child box is false whenever
        // its window is hidden, whatever the form itself decided.
        m_form->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
    }
    void cleanup()
    {
        // The form goes first because it refers to m_baglanti.
        m_form.reset();
        m_baglanti.reset();
    }

    // Default state: the visit kind is ticked, the movement-only boxes are hidden, the visitor
    // picker is enabled while all visited persons are ticked, and every option group sits on id 0.
    void acilis()
    {
        QCOMPARE(m_form->windowTitle(), QStringLiteral("Ziyaret Raporları"));
        QVERIFY(m_form->turDugmesi(Tur::Ziyaret)->isChecked());
        QVERIFY(!m_form->izinKutusu()->isVisible());
        QVERIFY(!m_form->yonKutusu()->isVisible());
        QVERIFY(!m_form->kapiCihazKutusu()->isVisible());
        QVERIFY(!m_form->tumZiyaretcilerKutusu()->isChecked());
        QVERIFY(m_form->ziyaretciSecDugmesi()->isEnabled());
        QVERIFY(m_form->tumZiyaretEdilenlerKutusu()->isChecked());
        QVERIFY(!m_form->ziyaretEdilenSecDugmesi()->isEnabled());
        for (QButtonGroup *g : {m_form->durumGrubu(), m_form->izinGrubu(), m_form->yonGrubu(),
                                m_form->grupAlanlari()})
            QCOMPARE(g->checkedId(), 0);
        QCOMPARE(m_form->ziyaretciSecimi(), QString());
        // The door and device lists, "All" while nothing is ticked.
        QCOMPARE(m_form->kapiListesi()->liste()->count(), 2);
        QCOMPARE(m_form->cihazListesi()->liste()->item(2)->text(), QStringLiteral("Çıkış"));
        QCOMPARE(m_form->cihazListesi()->text(), QStringLiteral("All"));

        m_form->turDugmesi(Tur::Hareket)->click();
        QVERIFY(m_form->izinKutusu()->isVisible());
        QVERIFY(m_form->kapiCihazKutusu()->isVisible());
        // Row 2 of the device list is Çıkış, which the fixture numbers device 3, so the options
        // carry {3} rather than the row index.
        m_form->cihazListesi()->isaretle(2, true);
        QCOMPARE(m_form->secenekler().cihazlar, QList<qint64>{3});
        QCOMPARE(m_form->secenekler().tur, Tur::Hareket);
        m_form->turDugmesi(Tur::Ziyaret)->click();
        QVERIFY(!m_form->izinKutusu()->isVisible());
    }

    void kontroller()
    {
        // Neither a visitor list nor "all visitors" is set, so the visitor warning comes first.
        m_form->raporDugmesi()->click();
        QCOMPARE(m_prompter.mesajlar, QStringList{"Warning|Please select visitor..."});

        // A visitor chosen in the selection dialog; none chosen empties the list again.
        qint64 secilen = 2;
        // The picker returns a visitor id: 2 becomes the IN list ("2"), and a negative id clears
        // the selection again.
        m_form->setZiyaretciSecici([&] { return secilen; });
        m_form->ziyaretciSecDugmesi()->click();
        QCOMPARE(m_form->ziyaretciSecimi(), QStringLiteral("(\"2\")"));
        secilen = -4;
        m_form->ziyaretciSecDugmesi()->click();
        QCOMPARE(m_form->ziyaretciSecimi(), QString());
        // Ticking "all visitors" disables the picker and makes the visitor selection read "All".
        m_form->tumZiyaretcilerKutusu()->click();
        QVERIFY(!m_form->ziyaretciSecDugmesi()->isEnabled());

        m_prompter.mesajlar.clear();
        // Unticking "all visited" enables its picker, and with no list chosen the next report
        // stops at the visited-personnel warning.
        m_form->tumZiyaretEdilenlerKutusu()->click();
        QVERIFY(m_form->ziyaretEdilenSecDugmesi()->isEnabled());
        m_form->raporDugmesi()->click();
        QCOMPARE(m_prompter.mesajlar, QStringList{"Warning|Please select visited personnels..."});
        QCOMPARE(m_form->ziyaretciSecimi(), QStringLiteral("All"));
        // The personnel selection's IN list; a cancelled choice keeps the list.
        bool tamam = true;
        // The personnel picker writes the list through its pointer and reports acceptance; a false
        // return keeps the previous list, so it still reads ("2").
        m_form->setPersonelSecici([&](QString *liste) {
            *liste = QStringLiteral("(\"2\")");
            return tamam;
        });
        m_form->ziyaretEdilenSecDugmesi()->click();
        QCOMPARE(m_form->ziyaretEdilenSecimi(), QStringLiteral("(\"2\")"));
        tamam = false;
        m_form->ziyaretEdilenSecDugmesi()->click();
        QCOMPARE(m_form->ziyaretEdilenSecimi(), QStringLiteral("(\"2\")"));

        m_prompter.mesajlar.clear();
        // An end date equal to the edit's minimumDate gets the visit-date warning.
        tarihler(QDate(2026, 3, 2), m_form->bitisKutusu()->minimumDate());
        m_form->raporDugmesi()->click();
        QCOMPARE(m_prompter.mesajlar, QStringList{"Warning|Please select visit dates..."});

        // A reversed range: nothing, not even a message.
        m_prompter.mesajlar.clear();
        // End before start: no warning, no read started, and the model stays empty.
        tarihler(QDate(2026, 3, 3), QDate(2026, 3, 2));
        m_form->raporDugmesi()->click();
        QVERIFY(m_prompter.mesajlar.isEmpty());
        QVERIFY(!m_form->calisiyor());
        QCOMPARE(m_form->model()->rowCount(), 0);

        // The visited person's visits only.
        tarihler(QDate(2026, 3, 2), QDate(2026, 3, 3));
        // All visitors but only person 2 over 03-02 to 03-03: of the fixture's visits only visit 2
        // qualifies, by DENİZ AK.
        raporAl();
        QCOMPARE(m_form->model()->veriSayisi(), 1);
        QCOMPARE(hucre(0, 0), QStringLiteral("DENİZ AK"));
    }

    void raporVeGruplama()
    {
        // All visitors over the two days gives visits 1, 2, 8 and 4, with CAN POLAT first.
        m_form->tumZiyaretcilerKutusu()->click();
        tarihler(QDate(2026, 3, 2), QDate(2026, 3, 3));
        raporAl();
        QCOMPARE(m_form->seviyeEtiketi()->text(),
                 QStringLiteral("Visit Report between 03.02.2026 Monday and 03.03.2026 Tuesday"));
        QCOMPARE(m_form->model()->veriSayisi(), 4);
        QCOMPARE(m_form->model()->headerData(2, Qt::Horizontal).toString(),
                 QStringLiteral("Visit Card No"));
        QCOMPARE(hucre(0, 0), QStringLiteral("CAN POLAT"));

        // Grouped by visitor without reading again: the two group levels head the rows.
        m_form->grupAlanlari()->button(int(Grup::Ziyaretci))->click();
        QCOMPARE(m_form->model()->headerData(0, Qt::Horizontal).toString(),
                 QStringLiteral("Visit Card No"));
        QCOMPARE(hucre(0, 0), QStringLiteral("Visitor Name : CAN POLAT"));
        QCOMPARE(hucre(1, 0), QStringLiteral("    V. Identity C.No : 111"));
        QCOMPARE(hucre(2, 0), QStringLiteral("V1"));

        // The movement report; the preview gets the report as it stands.
        m_form->turDugmesi(Tur::Hareket)->click();
        // Movement kind with visitors still inside: the passages of open visits 2 and 4, two rows.
        m_form->durumGrubu()->button(int(Durum::Iceride))->click();
        raporAl();
        QCOMPARE(m_form->model()->veriSayisi(), 2);
        // Direction and allowance carry an icon beside their text, on data rows only.
        const QAbstractItemModel *gorunen = m_form->izgara()->model();
        QCOMPARE(gorunen->index(2, 7).data().toString(), QStringLiteral("Alowed"));
        QVERIFY(!gorunen->index(2, 7).data(Qt::DecorationRole).value<QIcon>().isNull());
        QVERIFY(!gorunen->index(2, 6).data(Qt::DecorationRole).value<QIcon>().isNull());
        QVERIFY(gorunen->index(2, 0).data(Qt::DecorationRole).isNull());
        QVERIFY(gorunen->index(0, 7).data(Qt::DecorationRole).isNull());
        RaporTablosuPtr onizlenen;
        // The previewer callback captures the table instead of opening a window, and the pointer
        // compare shows the model's own table is passed.
        m_form->setOnizleyici([&](const RaporTablosuPtr &t) { onizlenen = t; });
        m_form->onizle();
        QVERIFY(onizlenen);
        QCOMPARE(onizlenen->baslik(), QStringLiteral("Movement During Visits"));
        QCOMPARE(onizlenen.get(), m_form->model()->tablo().get());
        // The preview's "Save as PDF" writes the same pages.
        QTemporaryDir dizin;
        const QString pdf = dizin.filePath(QStringLiteral("hareket.pdf"));
        // The written file must begin with the PDF header bytes; the temporary directory and its
        // file go away at the end of the test.
        QVERIFY(raporuPdfYaz(*onizlenen, pdf));
        QFile dosya(pdf);
        QVERIFY(dosya.open(QIODevice::ReadOnly));
        QVERIFY(dosya.read(5) == "%PDF-");
    }

    // With no report yet, and then with a 2027 range that has no visits, excelAktar opens no
    // dialog, so the chooser count stays zero and the directory stays empty.
    void bosRaporAktarilmaz()
    {
        QTemporaryDir dizin;
        m_dosya = dizin.filePath(QStringLiteral("bos.xls"));
        // No report yet, then an empty one: no dialog, no file.
        m_form->excelAktar();
        m_form->tumZiyaretcilerKutusu()->click();
        tarihler(QDate(2027, 1, 1), QDate(2027, 1, 2));
        raporAl();
        QCOMPARE(m_form->model()->veriSayisi(), 0);
        m_form->excelAktar();
        QCOMPARE(m_dosyaSorusu, 0);
        QVERIFY(QDir(dizin.path()).isEmpty());
        // A cancelled dialog writes nothing either.
        tarihler(QDate(2026, 3, 2), QDate(2026, 3, 3));
        raporAl();
        // With a non-empty report and m_dosya cleared, the chooser is asked once, yet nothing is
        // written and no job is left running.
        m_dosya.clear();
        m_form->excelAktar();
        QCOMPARE(m_dosyaSorusu, 1);
        QVERIFY(!m_form->calisiyor());
        QVERIFY(QDir(dizin.path()).isEmpty());
    }

    void xlsOkunur()
    {
        QTemporaryDir dizin;
        m_dosya = dizin.filePath(QStringLiteral("ziyaretler.xls"));
        m_form->tumZiyaretcilerKutusu()->click();
        tarihler(QDate(2026, 3, 2), QDate(2026, 3, 3));
        // Grouped by visited person before reading, so the export carries group heading rows.
        m_form->grupAlanlari()->button(int(Grup::ZiyaretEdilen))->click();
        raporAl();
        // The export finishes with disaAktarildi, whose first argument tells success.
        QSignalSpy aktarildi(m_form.get(), &Tziyaretraporform::disaAktarildi);
        m_form->excelAktar();
        QVERIFY(aktarildi.wait(10000));
        QVERIFY(aktarildi.at(0).at(0).toBool());

        const void *el = nullptr;
        // FreeXL takes a path in the local 8-bit file encoding, hence encodeName.
        QCOMPARE(freexl_open(QFile::encodeName(m_dosya).constData(), &el), FREEXL_OK);
        QCOMPARE(freexl_select_active_worksheet(el, 0), FREEXL_OK);
        unsigned satirlar = 0;
        unsigned short sutunlar = 0;
        QCOMPARE(freexl_worksheet_dimensions(el, &satirlar, &sutunlar), FREEXL_OK);
        const RaporTablosuPtr t = m_form->model()->tablo();
        // Title, caption, column captions and the rows; the footers stay empty, so the
        // last footers leave no cells.
        QCOMPARE(t->satirSayisi(), 9);
        // Sheet row = table row + 3. Nine table rows would reach sheet row 11, but the last two
        // footer rows are empty and leave no cells, so the sheet ends at row 9, a height of 10.
        QCOMPARE(satirlar, 10u);
        QCOMPARE(xlsHucresi(el, 0, 0), QVariant("Visit Report"));
        QCOMPARE(xlsHucresi(el, 1, 0), QVariant(t->seviyeBasligi()));
        QStringList basliklar;
        for (unsigned short c = 0; c < sutunlar; ++c)
            basliklar << xlsHucresi(el, 2, c).toString();
        QCOMPARE(basliklar, (QStringList{"Visitor Name", "V. Identity C.No", "Visit Card No",
                                         "Visit Starting Date", "Visit Finish Date",
                                         "Return Card"}));
        // Ayşe Yılmaz's visits 1, 8 and 4, then Mehmet Demir's visit 2.
        QCOMPARE(xlsHucresi(el, 3, 0), QVariant("Visited Personnel : Ayşe Yılmaz"));
        // Sheet row 5 is table row 2, the second of Ayşe Yılmaz's visits: visit 8, card V8.
        QCOMPARE(xlsHucresi(el, 5, 0), QVariant("DENİZ AK"));
        QCOMPARE(xlsHucresi(el, 5, 2), QVariant("V8"));
        QCOMPARE(xlsHucresi(el, 5, 3), QVariant("03.02.2026 14:00"));
        QCOMPARE(xlsHucresi(el, 5, 5), QVariant("Card Not Rerturned"));
        QCOMPARE(xlsHucresi(el, 8, 0), QVariant("Visited Personnel : Mehmet Demir"));
        // Sheet row 9 is table row 6, visit 2, whose finish is still open and so empty.
        QCOMPARE(xlsHucresi(el, 9, 4), QVariant(QString()));
        freexl_close(el);
    }
};

// QTEST_MAIN creates a full QApplication, which the widgets need.
QTEST_MAIN(TstZiyaretRaporForm)
#include "tst_ziyaretraporform.moc"
