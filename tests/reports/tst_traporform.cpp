/*
 * Tests the report window: each case opens it on a report kind, fills in its choices through the
 * widgets it exposes, and checks the rows, headings and stored settings that result. Every case
 * starts from a new test database filled by rapordunyasiniKur, an ini file in a temporary folder
 * and a fresh connection and form, so no case sees another's data. The person chooser, the file
 * dialog and the previewer are swapped for lambdas, and messages go to a recording prompter, so
 * nothing modal opens. A report runs in the background and is awaited through the raporHazir
 * signal.
 */
#include "accessini.h"
#include "kontrollistesi.h"
#include "prompter.h"
#include "rapordunyasi.h"
#include "raporonizleme.h"
#include "rapormodeli.h"
#include "tdatalar.h"
#include "traporform.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDateEdit>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPrinter>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>

namespace {

// Stands in for the dialogs: each inform call is kept as "caption|text" so a case can compare the
// exact warnings, and ask always answers no.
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

class TstTraporform : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dizin;
    std::unique_ptr<TestDatabase> m_db;
    std::unique_ptr<AccessIni> m_ini;
    std::unique_ptr<Tdatalar> m_datalar;
    KayitPrompter m_prompter;
    std::unique_ptr<Traporform> m_form;

    // The report number is set before show, so the form opens already laid out for that kind; the
    // exposure wait lets later isVisible checks see the real state.
    void goster(int raporno)
    {
        m_form->setRaporno(raporno);
        m_form->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
    }

    void tarihler(QDate a, QDate b)
    {
        m_form->baslangicKutusu()->setDate(a);
        m_form->bitisKutusu()->setDate(b);
    }

    // "All Personnel", the fixture's two days, "Report", and the reading's end.
    void raporAl(int raporno)
    {
        goster(raporno);
        // click toggles the box, so it is clicked only when not already ticked; clicking blindly
        // would untick it on a form reopened with it set.
        if (!m_form->tumPersonelKutusu()->isChecked())
            m_form->tumPersonelKutusu()->click();
        tarihler(QDate(2026, 3, 2), QDate(2026, 3, 3));
        // The spy exists before the click, so an early emission of raporHazir is still counted;
        // wait gives up after ten seconds and fails the case.
        QSignalSpy hazir(m_form.get(), &Traporform::raporHazir);
        m_form->raporDugmesi()->click();
        QVERIFY(hazir.wait(10000));
    }

private slots:
    void init()
    {
        m_db = TestDatabase::create();
        QVERIFY(m_db);
        QVERIFY(rapordunyasiniKur(*m_db));
        m_ini = std::make_unique<AccessIni>(m_db->writeIni(m_dizin.path()));
        m_datalar = std::make_unique<Tdatalar>(*m_ini);
        QVERIFY(m_datalar->baglantikur());
        // The prompter is a member that outlives each case, so its messages are emptied here,
        // before the new form can add any.
        m_prompter.mesajlar.clear();
        m_form = std::make_unique<Traporform>(*m_datalar, m_prompter);
    }
    void cleanup()
    {
        // The form goes first because it holds references to the data layer and the prompter; the
        // data layer goes before the database it is connected to.
        m_form.reset();
        m_datalar.reset();
        m_db.reset();
    }

    void acilis()
    {
        goster(7);
        // Kind 7 has no "Show Fields" group; the kind 0 check below shows that the group comes
        // back when the form is reopened on another kind.
        QVERIFY(!m_form->gosterKutusu()->isVisible());
        QCOMPARE(m_form->kapiListesi()->text(), QStringLiteral("All"));
        QCOMPARE(m_form->kapiListesi()->liste()->count(), 2);
        QCOMPARE(m_form->kapiListesi()->liste()->item(1)->text(), QStringLiteral("Depo"));
        QCOMPARE(m_form->cihazListesi()->liste()->count(), 3);
        // Ticking rows 0 and 2 of the three devices gives the device numbers 1 and 3, both in the
        // list's text and in the options handed to the report.
        m_form->cihazListesi()->isaretle(0, true);
        m_form->cihazListesi()->isaretle(2, true);
        QCOMPARE(m_form->cihazListesi()->text(), QStringLiteral("\"1\",\"3\""));
        QCOMPARE(m_form->secenekler().cihazlar, QList<qint64>({1, 3}));
        m_form->hide();
        // Kind 7, then kind 0: "Show Fields" is back.
        goster(0);
        QVERIFY(m_form->gosterKutusu()->isVisible());
        QCOMPARE(m_form->gosterAlani(0)->text(), m_datalar->ayarlar.sirket);
        QVERIFY(m_form->gosterAlani(1)->isChecked());
        QVERIFY(!m_form->gosterAlani(3)->isChecked());
        QCOMPARE(m_form->dogrulamaKutusu(0)->text(), QStringLiteral("Finger Print"));
        // Each verification box adds one character to this string, so "111" means all of them are
        // ticked by default.
        QCOMPARE(m_form->secenekler().dogrulama, QStringLiteral("111"));
        QCOMPARE(m_form->izinGrubu()->checkedId(), 0);
        QCOMPARE(m_form->yonGrubu()->checkedId(), 0);
        QCOMPARE(m_form->grupAlanlari()->checkedId(), 0);
        QVERIFY(m_form->personelSecDugmesi()->isEnabled());
    }

    void kontroller()
    {
        goster(0);
        tarihler(QDate(2026, 3, 2), QDate(2026, 3, 3));
        m_form->raporDugmesi()->click();
        // With neither a chosen person nor "All Personnel", the report refuses to start and only
        // warns.
        QCOMPARE(m_prompter.mesajlar, QStringList{"Warning|Please select personnel..."});
        QVERIFY(!m_form->calisiyor());

        m_prompter.mesajlar.clear();
        m_form->tumPersonelKutusu()->click();
        QVERIFY(!m_form->personelSecDugmesi()->isEnabled());
        // A start date left at the box's minimum counts as no date, so this warns even though the
        // end date is set.
        tarihler(m_form->baslangicKutusu()->minimumDate(), QDate(2026, 3, 3));
        m_form->raporDugmesi()->click();
        QCOMPARE(m_prompter.mesajlar, QStringList{"Warning|Pleas select dates..."});
        QCOMPARE(m_form->personelSecimi(), QStringLiteral("All"));

        // A reversed range: nothing, not even a message.
        m_prompter.mesajlar.clear();
        // Start after end: the form returns without a warning, without starting a run and without
        // filling the model.
        tarihler(QDate(2026, 3, 3), QDate(2026, 3, 2));
        m_form->raporDugmesi()->click();
        QVERIFY(m_prompter.mesajlar.isEmpty());
        QVERIFY(!m_form->calisiyor());
        QCOMPARE(m_form->model()->rowCount(), 0);
    }

    void rapor()
    {
        raporAl(4);
        // Seven data rows from the fixture's two days; veriSayisi counts data rows, not the group
        // heading rows shown between them.
        QCOMPARE(m_form->model()->veriSayisi(), 7);
        QCOMPARE(m_form->seviyeEtiketi()->text(),
                 QStringLiteral("Door Based Detailed Reports between 03.02.2026 Monday and "
                                "03.03.2026 Tuesday"));
        QCOMPARE(m_form->model()->data(m_form->model()->index(0, 0)).toString(),
                 QStringLiteral("Door : Ana Giriş"));
        // A group heading row spans the first column across the grid, while the data row under it
        // does not.
        QVERIFY(m_form->izgara()->isFirstColumnSpanned(0, {}));
        QVERIFY(!m_form->izgara()->isFirstColumnSpanned(1, {}));
        QVERIFY(m_prompter.mesajlar.isEmpty());

        // "Group Parts" groups the report already shown, parts first.
        m_form->grupAlanlari()->button(3)->click();
        QCOMPARE(m_form->model()->data(m_form->model()->index(0, 0)).toString(),
                 m_datalar->ayarlar.bolum + QStringLiteral(" : Montaj"));
        QCOMPARE(m_form->model()->data(m_form->model()->index(1, 0)).toString(),
                 QStringLiteral("    Door : Ana Giriş"));
    }

    void personelSecimi()
    {
        goster(3);
        int soruldu = 0;
        // The chooser fills the out-parameter with the selection text and returns true for
        // "accepted"; the counter shows the button asks it exactly once.
        m_form->setPersonelSecici([&](QString *liste) {
            ++soruldu;
            *liste = QStringLiteral("(\"1\",\"3\")");
            return true;
        });
        m_form->personelSecDugmesi()->click();
        QCOMPARE(soruldu, 1);
        QCOMPARE(m_form->personelSecimi(), QStringLiteral("(\"1\",\"3\")"));
        tarihler(QDate(2026, 3, 2), QDate(2026, 3, 3));
        QSignalSpy hazir(m_form.get(), &Traporform::raporHazir);
        m_form->raporDugmesi()->click();
        QVERIFY(hazir.wait(10000));
        // Only persons 1 and 3 are reported, which gives two rows here against the larger count
        // for all personnel.
        QCOMPARE(m_form->model()->veriSayisi(), 2);

        // A cancelled choice keeps the selection; "All Personnel" cleared empties it.
        m_form->setPersonelSecici([](QString *) { return false; });
        m_form->personelSecDugmesi()->click();
        QCOMPARE(m_form->personelSecimi(), QStringLiteral("(\"1\",\"3\")"));
        m_form->tumPersonelKutusu()->click();
        m_form->tumPersonelKutusu()->click();
        QVERIFY(m_form->personelSecimi().isEmpty());

        // Closing empties the selection and clears "All Personnel".
        m_form->tumPersonelKutusu()->click();
        // reject is the close path: it clears both the selection and the "All Personnel" box, so
        // the next opening starts with no person chosen.
        m_form->reject();
        QVERIFY(!m_form->tumPersonelKutusu()->isChecked());
        QVERIFY(m_form->personelSecimi().isEmpty());
    }

    void kapsam()
    {
        // The scope filter is SQL text added to the report's query; here only company code 2 is
        // kept, which leaves one employee.
        m_form->setKapsamFiltresi(QStringLiteral(" (sirket_kod in (\"2\")) "));
        raporAl(kCalisanListesi);
        QCOMPARE(m_form->model()->veriSayisi(), 1);
        // The employee list heading has no date range, unlike the dated reports.
        QCOMPARE(m_form->seviyeEtiketi()->text(), QStringLiteral("Employees List"));
    }

    // Unticking the department box hides the column and stores departmangoster=0, which
    // the next start reads.
    void gosterAlanlari()
    {
        raporAl(3);
        const int once = m_form->model()->columnCount();
        QCOMPARE(m_form->model()->headerData(3, Qt::Horizontal).toString(),
                 m_datalar->ayarlar.departman);
        // Unticking the department box drops its column at once and writes departmangoster to the
        // ini file; a fresh AccessIni on the same path proves the value reached the file, not only
        // memory.
        m_form->gosterAlani(1)->click();
        QCOMPARE(m_form->model()->columnCount(), once - 1);
        QVERIFY(m_form->model()->headerData(3, Qt::Horizontal).toString()
                != m_datalar->ayarlar.departman);
        QCOMPARE(m_datalar->ayarlar.departmangoster, quint8(0));
        QCOMPARE(Ayarlar::oku(AccessIni(m_ini->path())).departmangoster, quint8(0));
        // Ticking the title box adds a column back, so the count returns to its first value while
        // the department column stays hidden.
        m_form->gosterAlani(3)->click();
        QCOMPARE(Ayarlar::oku(AccessIni(m_ini->path())).unvangoster, quint8(1));
        QCOMPARE(m_form->model()->columnCount(), once);

        m_form->hide();
        // Reopening reads the stored setting, so the department box comes back unticked.
        goster(3);
        QVERIFY(!m_form->gosterAlani(1)->isChecked());
    }

    void excel()
    {
        int soruldu = 0;
        QString yol;
        m_form->setDosyaSecici([&] {
            ++soruldu;
            // An empty path is how a cancelled save dialog is reported to the form.
            return yol;
        });
        QSignalSpy aktarildi(m_form.get(), &Traporform::disaAktarildi);
        // An empty report opens no dialog.
        goster(0);
        // Before any report runs the model is empty, so the export returns before asking for a
        // file.
        m_form->excelAktar();
        QCOMPARE(soruldu, 0);

        raporAl(0);
        // A cancelled dialog writes nothing.
        m_form->excelAktar();
        QCOMPARE(soruldu, 1);
        QVERIFY(!m_form->calisiyor());
        QCOMPARE(aktarildi.count(), 0);

        yol = m_dizin.filePath("rapor.xls");
        m_form->excelAktar();
        // Writing is asynchronous; disaAktarildi carries true on success, and the file's first
        // four bytes are checked against a fixed value.
        QVERIFY(aktarildi.wait(10000));
        QCOMPARE(aktarildi.last().at(0).toBool(), true);
        QFile f(yol);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.read(4), QByteArray("\xD0\xCF\x11\xE0", 4));
    }

    void onizleme()
    {
        raporAl(8);
        RaporTablosuPtr gosterilen;
        // The previewer receives the report table instead of a preview window being opened, so its
        // title can be checked directly.
        m_form->setOnizleyici([&](const RaporTablosuPtr &t) { gosterilen = t; });
        m_form->onizle();
        QVERIFY(gosterilen);
        QCOMPARE(gosterilen->baslik(), QStringLiteral("Date Based Detailed Access Reports"));

        // "Save as PDF" of the preview.
        QPrinter yazici;
        raporYazicisiniKur(yazici, gosterilen->baslik());
        QCOMPARE(yazici.pageLayout().pageSize().id(), QPageSize::Letter);
        QCOMPARE(yazici.pageLayout().orientation(), QPageLayout::Portrait);
        RaporOnizleme onizleme(gosterilen, &yazici);
        const QString pdf = m_dizin.filePath("rapor");
        // The chooser returns a path without an extension; the action writes to that path with
        // ".pdf" added, which is the name opened below.
        onizleme.setDosyaSecici([&] { return pdf; });
        auto *eylem = onizleme.findChild<QAction *>(QStringLiteral("pdfKaydet"));
        QVERIFY(eylem);
        eylem->trigger();
        QFile f(pdf + ".pdf");
        QVERIFY(f.open(QIODevice::ReadOnly));
        QVERIFY(f.read(4) == "%PDF");
    }
};

QTEST_MAIN(TstTraporform)
#include "tst_traporform.moc"
