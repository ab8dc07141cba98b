// How long the personnel window and the selection dialog take to open, and each keystroke
// in their search boxes to filter and repaint, with 10,000 persons (each with a photo);
// and how long the window takes to show a person with 100,000 passages.
// Needs the test server (bench/personnel/run.sh starts one); prints the figures.

#include "accessini.h"
#include "oturum.h"
#include "personellistesi.h"
#include "prompter.h"
#include "tdatalar.h"
#include "testdatabase.h"
#include "tpersonelform.h"
#include "tpersonelsecimform.h"
#include "veriizgarasi.h"

#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QScrollBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>

#include <algorithm>
#include <functional>

namespace {

// kKisi persons, kGecis passages of person 1, and kTekrar repeats of each timed step, which satir
// reduces to minimum, median and maximum.
constexpr int kKisi = 10000;
constexpr int kGecis = 100000;
constexpr int kTekrar = 7;

QTextStream out(stdout);

// inform goes to stdout instead of a dialog, and ask always answers false, so a confirmation is
// declined and no modal window stops the run.
class SessizPrompter : public Prompter
{
public:
    void inform(const QString &, const QString &text, Icon) override
    {
        out << "message: " << text << Qt::endl;
    }
    bool ask(const QString &, const QString &, Icon, bool) override { return false; }
};

double ms(qint64 ns)
{
    return double(ns) / 1e6;
}

// Runs `islem` and everything it leaves for the event loop (layout, painting).
double sure(const std::function<void()> &islem)
{
    // The time includes one processEvents after islem, so work islem only queues, such as layout
    // and painting, is counted too.
    QElapsedTimer t;
    t.start();
    islem();
    QApplication::processEvents();
    return ms(t.nsecsElapsed());
}

// sureler is taken by value, so sorting it leaves the caller's list alone; the list must not be
// empty, since first, at and last are read unchecked.
void satir(const QString &ad, QList<double> sureler)
{
    // With BENCH_AYRINTI set, every value is printed first, in the order it was measured.
    if (qEnvironmentVariableIsSet("BENCH_AYRINTI")) {
        QStringList l;
        for (double d : sureler)
            l << QString::number(d, 'f', 1);
        out << "  " << l.join(u' ') << Qt::endl;
    }
    // After sorting, index size / 2 is the median: with 7 values, index 3.
    std::sort(sureler.begin(), sureler.end());
    // A width of -46 left-aligns the name in 46 columns; the header printed in main uses the same
    // widths.
    out << QStringLiteral("%1  %2  %3  %4")
               .arg(ad, -46)
               .arg(sureler.first(), 7, 'f', 1)
               .arg(sureler.at(sureler.size() / 2), 7, 'f', 1)
               .arg(sureler.last(), 7, 'f', 1)
        << Qt::endl;
}

// Each keystroke of typing and then erasing `metin` in `arama`.
QList<double> tuslar(QLineEdit *arama, const QString &metin)
{
    // One timing per typed character, then one per Backspace, so the box ends empty as it began;
    // "ABDU" gives 8 timings.
    QList<double> sureler;
    for (const QChar c : metin)
        sureler << sure([&] { QTest::keyClick(arama, c.toLatin1()); });
    for (int i = 0; i < metin.size(); ++i)
        sureler << sure([&] { QTest::keyClick(arama, Qt::Key_Backspace); });
    return sureler;
}

} // namespace

int main(int argc, char *argv[])
{
    // Offscreen by default so the windows can be shown without a display; a value already set is
    // kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    auto db = TestDatabase::create();
    if (!db)
        return 1;
    const QStringList adlar = {"AHMET", "AYSE", "MEHMET", "FATMA", "ALI", "ZEYNEP", "MUSTAFA",
                               "EMINE", "HASAN", "ELIF", "HUSEYIN", "HATICE", "IBRAHIM", "MERVE",
                               "ABDULLAH", "ABIDE", "CAN", "DENIZ", "EMRE", "BURAK"};
    const QStringList soyadlar = {"YILMAZ", "KAYA", "DEMIR", "SAHIN", "CELIK", "YILDIZ", "ABACI",
                                  "ARSLAN", "DOGAN", "KILIC", "ASLAN", "CETIN", "KARA", "KOC",
                                  "KURT", "OZDEMIR", "ABAY", "POLAT", "OZTURK", "AYDIN"};
    // elt builds the SQL expression elt(1 + n % size, ...), which picks a name by row: with 20
    // names, seq 21 gives 1 + 1 = 2, the second name.
    const auto elt = [](const QStringList &l, const char *n) {
        return QStringLiteral("elt(1 + %1 % %2, '%3')").arg(QLatin1String(n)).arg(l.size())
            .arg(l.join(QStringLiteral("','")));
    };
    // Times only the building of the site, printed before the measurements.
    QElapsedTimer kurulum;
    kurulum.start();
    // Chained with && so the first failing statement skips the rest and leaves ok false.
    bool ok = db->exec(QStringLiteral("insert into kodlar_sirket (id, aciklama) values "
                                      "(1, 'Tavelnor'), (2, 'Kuzey'), (3, 'Bati')"))
              && db->exec(QStringLiteral("insert into gruplar (id, grup_adi) values (1, 'Staff')"))
              && db->exec(QStringLiteral("insert into cihazlar (cihazno, cihazadi) values "
                                         "(1, 'Lobby in'), (2, 'Lobby out')"))
              // Each with a photo (below): the lists must not read them.
              && db->exec(QStringLiteral(
                     "insert into personel_kartlari (kartno, adi, soyadi, sirket_kod, "
                     "departman_kod, bolum_kod, grup_kod, giristarihi, personelresmi) "
                     "select lpad(seq * 7919 % 10000000000, 10, '0'), %1, %2, 1 + seq % 3, "
                     "1 + seq % 4, 1 + seq % 5, 1, '2020-01-01', NULL from seq_1_to_%3")
                              .arg(elt(adlar, "seq"), elt(soyadlar, "(seq div 20)"))
                              .arg(kKisi))
              && db->exec(QStringLiteral(
                     "insert into personel_giriscikis (personel_id, tarih, saat, giris_izin, "
                     "cihaz, mesaj) select 1, date_add('2015-01-01', interval seq div 30 day), "
                     "sec_to_time((seq % 30) * 2000), 1 + seq % 2, 1 + seq % 2, 1 "
                     "from seq_1_to_%1")
                              .arg(kGecis))
              // Other persons' history, so the person's pages come from a large table.
              && db->exec(QStringLiteral(
                     "insert into personel_giriscikis (personel_id, tarih, saat, giris_izin, "
                     "cihaz, mesaj) select 2 + seq % 9999, date_add('2015-01-01', interval "
                     "seq div 300 day), sec_to_time((seq % 300) * 200), 1, 1, 1 "
                     "from seq_1_to_400000"));
    // The site is incomplete if any insert failed, so nothing is measured.
    if (!ok) {
        out << "could not build the site" << Qt::endl;
        return 1;
    }
    out << "site of " << kKisi << " persons, " << kGecis << " passages of person 1 and "
        << 400000 << " of the others built in " << kurulum.elapsed() << " ms" << Qt::endl;

    QTemporaryDir dir;
    // This ini has no extra sections, unlike the one the transfer benchmark writes.
    AccessIni ini(db->writeIni(dir.path()));
    Tdatalar datalar(ini);
    if (!datalar.baglantikur()) {
        out << "no connection: " << datalar.baglantiHatasi() << Qt::endl;
        return 1;
    }
    // A real picture for everyone (the window shows the current person's).
    QImage yuz(120, 130, QImage::Format_RGB32);
    // One flat-coloured 120 by 130 image is encoded as JPEG into jpeg through the QBuffer.
    yuz.fill(Qt::darkCyan);
    QByteArray jpeg;
    QBuffer tampon(&jpeg);
    tampon.open(QIODevice::WriteOnly);
    yuz.save(&tampon, "JPG");
    // A single update with no where clause gives every person the same photo bytes.
    datalar.baglanti.run(QStringLiteral("update personel_kartlari set personelresmi=?"), {jpeg});
    Oturum oturum;
    // Both permissions are set to 1 by one chained assignment.
    oturum.mudahale_yetkisi = oturum.ozel_izin_yetkisi = 1;
    SessizPrompter prompter;

    // Header with the widths satir uses, so the columns line up.
    out << QStringLiteral("%1  %2  %3  %4")
               .arg(QStringLiteral("(milliseconds)"), -46)
               .arg(QStringLiteral("min"), 7)
               .arg(QStringLiteral("median"), 7)
               .arg(QStringLiteral("max"), 7)
        << Qt::endl;

    QList<double> acilis;
    for (int i = 0; i < kTekrar; ++i) {
        // pencere is built, shown and destroyed inside the lambda, so each timing covers
        // construction, the first events and destruction, plus the events sure processes after it.
        acilis << sure([&] {
            Tpersonelform pencere(datalar, oturum, prompter);
            pencere.show();
            QApplication::processEvents();
        });
    }
    satir(QStringLiteral("Personnel Cards: open (list, first person)"), acilis);
    {
        // One window stays open for the keystroke, navigation and scrolling measurements.
        Tpersonelform pencere(datalar, oturum, prompter);
        pencere.show();
        QApplication::processEvents();
        satir(QStringLiteral("Personnel Cards: keystroke in Search (ABDU..)"),
              tuslar(pencere.arama(), QStringLiteral("ABDU")));
        satir(QStringLiteral("Personnel Cards: keystroke in Search (00012..)"),
              tuslar(pencere.arama(), QStringLiteral("00012")));
        QList<double> gecis;
        for (int i = 0; i < kTekrar; ++i) {
            // Each round adds two timings, the Sonraki button and the return to person 1's row,
            // which siraBul(1) finds in the filter model; the 14 values go into one line.
            gecis << sure([&] { pencere.tikla(Tpersonelform::Dugme::Sonraki); });
            gecis << sure([&] {
                pencere.liste()->setCurrentIndex(
                    pencere.filtre()->index(pencere.filtre()->siraBul(1), 1));
            });
        }
        satir(QStringLiteral("Personnel Cards: to a person / to 100,000 passages"), gecis);
        // Prints how many rows the passage grid's model holds after the last switch to person 1.
        out << "  rows read of person 1's passages: "
            << pencere.gecisIzgarasi()->model()->rowCount() << Qt::endl;
        // The passage tab is made current, and its events processed, before scrolling is timed.
        pencere.sekmeler()->setCurrentIndex(Tpersonelform::GirisCikis);
        QApplication::processEvents();
        QList<double> sayfa;
        for (int i = 0; i < kTekrar; ++i) {
            sayfa << sure([&] {
                // Each round moves the scroll bar to its current maximum; the row count printed
                // afterwards shows how many rows the model holds by then.
                QScrollBar *k = pencere.gecisIzgarasi()->verticalScrollBar();
                k->setValue(k->maximum());
            });
        }
        satir(QStringLiteral("Access Times: next page of 500 when scrolled"), sayfa);
        out << "  rows read after " << kTekrar << " more pages: "
            << pencere.gecisIzgarasi()->model()->rowCount() << Qt::endl;
    }

    QList<double> secimAcilis;
    for (int i = 0; i < kTekrar; ++i) {
        secimAcilis << sure([&] {
            // Built with an empty string and no parent, and destroyed inside the lambda like the
            // window above.
            Tpersonelsecimform secim(datalar, QString(), nullptr);
            secim.show();
            QApplication::processEvents();
        });
    }
    satir(QStringLiteral("Select Personnel: open"), secimAcilis);
    {
        Tpersonelsecimform secim(datalar, QString(), nullptr);
        secim.show();
        QApplication::processEvents();
        satir(QStringLiteral("Select Personnel: keystroke in Search (ABDU..)"),
              tuslar(secim.arama(), QStringLiteral("ABDU")));
        QList<double> ok;
        // Timed once, so min, median and max are the same value; tuslar leaves the search box
        // empty, so accept runs over the full list.
        ok << sure([&] { secim.accept(); });
        out << "  OK over " << kKisi << " persons: IN list of "
            << secim.inListesi().size() << " characters" << Qt::endl;
        satir(QStringLiteral("Select Personnel: OK with every person"), ok);
    }
    return 0;
}
