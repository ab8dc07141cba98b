// How long a watching station's two-second refresh of the movement feed takes with
// 50,000 rows in `hareketler`, for the things other stations do between two looks.
// Needs the test server (bench/feed/run.sh starts one); prints the figures.

#include "accessini.h"
#include "hareketmodeli.h"
#include "tdatalar.h"
#include "testdatabase.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <functional>

namespace {

// The seeded rows spread over 25 days from 2024-01-01 (seq div 2000) and over the whole day ((seq
// * 37) % 86400 seconds).
constexpr int kSatir = 50000;
// Fifteen timings per case, so after sorting, index 15 / 2 = 7 holds the median.
constexpr int kTekrar = 15;

QTextStream out(stdout);

double ms(qint64 ns)
{
    return double(ns) / 1e6;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    // Without a reachable test server nothing is created, and the program exits with 1.
    auto db = TestDatabase::create();
    if (!db)
        return 1;
    QTemporaryDir dir;
    AccessIni ini(db->writeIni(dir.path()));
    Tdatalar datalar(ini);
    if (!datalar.baglantikur()) {
        out << "no connection: " << datalar.baglantiHatasi() << Qt::endl;
        return 1;
    }
    // Another station's rows: the connecting station emptied the table first.
    db->exec(
        QStringLiteral(
            "insert into hareketler (kartno, isim, tarih, saat, kapi_id, cihaz, gecisdurum, "
            "durummesaj, giris_cikis, gecis_tip) select lpad(seq, 10, '0'), concat('Personel ', "
            "seq), "
            "date_add('2024-01-01', interval seq div 2000 day), sec_to_time((seq * 37) % 86400), "
            "1 + seq % 3, 1 + seq % 5, 1 + seq % 2, 1 + seq % 16, 1 + seq % 2, seq % 3 "
            "from seq_1_to_%1")
            .arg(kSatir));

    HareketModeli model(datalar);
    QElapsedTimer timer;
    timer.start();
    // The first full load is timed separately; every later figure is the cost of tazele against
    // this loaded model.
    model.yenidenYukle();
    out << "rows in hareketler: " << model.rowCount() << Qt::endl;
    out << QStringLiteral("first load (every row)          %1 ms")
               .arg(ms(timer.nsecsElapsed()), 7, 'f', 1)
        << Qt::endl;

    // New rows take card numbers counting on from 50,000, so each inserted row gets a card number
    // not used by an earlier insert.
    int next = kSatir;
    const QList<QPair<QString, std::function<void()>>> cases = {
        {QStringLiteral("nothing changed"), [] {}},
        {QStringLiteral("1 new row"),
         [&] {
             db->exec(QStringLiteral("insert into hareketler (kartno, tarih, saat, gecisdurum) "
                                     "values ('%1', '2024-02-01', '23:59:00', 1)")
                          .arg(++next));
         }},
        {QStringLiteral("10 new rows"),
         [&] {
             for (int i = 0; i < 10; ++i)
                 db->exec(
                     QStringLiteral("insert into hareketler (kartno, tarih, saat, gecisdurum) "
                                    "values ('%1', '2024-02-01', '23:59:00', 2)")
                         .arg(++next));
         }},
        {QStringLiteral("In/Out changed at another station"),
         [&] {
             // 3 - giris_cikis swaps 1 and 2. next does not change in this case: after 15 + 150
             // inserts it is 50165, so the same id, 166, is flipped on each of the 15 runs.
             db->exec(QStringLiteral("update hareketler set giris_cikis = 3 - giris_cikis "
                                     "where id = %1")
                          .arg(1 + next % kSatir));
         }},
        {QStringLiteral("1 row deleted at another station"),
         [&] { db->exec(QStringLiteral("delete from hareketler order by id desc limit 1")); }},
    };
    out << QStringLiteral("%1  %2  %3  %4")
               .arg(QStringLiteral("refresh after"), -34)
               .arg(QStringLiteral("min ms"), 7)
               .arg(QStringLiteral("median"), 7)
               .arg(QStringLiteral("max ms"), 7)
        << Qt::endl;
    bool allUnder = true;
    for (const auto &[name, change] : cases) {
        QList<double> times;
        for (int i = 0; i < kTekrar; ++i) {
            // The change is made before the timer restarts, so only the refresh is measured. The
            // "nothing changed" case gives the cost of a refresh that finds nothing.
            change();
            timer.restart();
            model.tazele();
            times << ms(timer.nsecsElapsed());
        }
        std::sort(times.begin(), times.end());
        // The pass mark is 50 ms on the median of each case; the minimum and maximum are only
        // printed.
        allUnder = allUnder && times.at(times.size() / 2) < 50;
        out << QStringLiteral("%1  %2  %3  %4")
                   .arg(name, -34)
                   .arg(times.first(), 7, 'f', 1)
                   .arg(times.at(times.size() / 2), 7, 'f', 1)
                   .arg(times.last(), 7, 'f', 1)
            << Qt::endl;
    }
    // Emptied by "Clear Table" elsewhere and a few reads since.
    db->exec(QStringLiteral("truncate hareketler"));
    // This simulates a table cleared and refilled with fewer rows than the model holds, so the
    // refresh has to drop rows rather than only add them.
    db->exec(QStringLiteral("insert into hareketler (kartno, tarih, saat) values "
                            "('1', '2024-03-01', '08:00:00'), ('2', '2024-03-01', '08:01:00')"));
    timer.restart();
    model.tazele();
    out << QStringLiteral("%1  %2")
               .arg(QStringLiteral("table emptied, 2 rows since"), -34)
               .arg(ms(timer.nsecsElapsed()), 7, 'f', 1)
        << Qt::endl;
    // The model must now show exactly the two new rows; anything else prints WRONG ROW COUNT above
    // the verdict on the medians.
    out << (model.rowCount() == 2 ? "" : "WRONG ROW COUNT\n")
        << (allUnder ? "every median under 50 ms" : "some median at or over 50 ms") << Qt::endl;
    return 0;
}
