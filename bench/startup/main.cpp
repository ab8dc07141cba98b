// Start-up benchmark: a site of 10,000 persons with H stored passages (and H / 10 visitor
// passages); the headless device station is started R times and timed from the start of
// the process to its "logged in" line, and its resident memory is read then. Prints the
// median, the fastest and the slowest start, and the largest memory of the runs. Needs the test server
// (bench/startup/run.sh starts one).

#include "testdatabase.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <vector>

namespace {

// kPersonel persons and kCihaz devices; the history below spreads its rows over both with mod.
constexpr int kPersonel = 10000;
constexpr int kCihaz = 50;
// History goes in slices so that one statement never holds millions of rows.
constexpr qint64 kDilim = 1000000;

// Runs the statements in order and stops at the first failure; the user inserted here is the one
// the ini in main logs in as.
bool siteyiKur(TestDatabase &db)
{
    const QString statements[] = {
        QStringLiteral("insert into users (kullanici, sifre, yetki, programyetkisi, sirketyetki, "
                       "departmanyetki, bolumyetki, grupyetki) values ('bench', 'bench', 1, 1, "
                       "'All', 'All', 'All', 'All')"),
        QStringLiteral("insert into kapi_gruplari (id, kapi_adi) select seq, concat('Kapı ', seq) "
                       "from seq_1_to_10"),
        QStringLiteral("insert into gruplar (id, grup_adi) select seq, concat('Grup ', seq) "
                       "from seq_1_to_20"),
        QStringLiteral("insert into cihazlar (cihazno, cihazadi, cihazadres, giris_cikis, "
                       "kapi_grubu) select seq, concat('Cihaz ', seq), seq, 1 + seq mod 2, "
                       "1 + (seq - 1) div 5 from seq_1_to_%1")
            .arg(kCihaz),
        QStringLiteral("insert into kapi_yetkileri (cihazno, grup_id, herzamanyetki, "
                       "parmakiziyetki, kartyetki, sifreyetki) select c.seq, g.seq, 1, 1, 1, 1 "
                       "from seq_1_to_%1 c, seq_1_to_20 g")
            .arg(kCihaz),
        QStringLiteral("insert into personel_kartlari (kartno, adi, soyadi, grup_kod, giristarihi) "
                       "select lpad(seq, 10, '0'), concat('Ad ', seq), concat('Soyad ', seq), "
                       "1 + seq mod 20, '2015-01-05' from seq_1_to_%1")
            .arg(kPersonel),
    };
    for (const QString &statement : statements) {
        if (!db.exec(statement))
            return false;
    }
    return true;
}

bool gecmisiYaz(TestDatabase &db, const char *tablo, const char *kisi, qint64 adet)
{
    // adet 2,500,000 gives slices of 1,000,000, 1,000,000 and 500,000 with offsets 0, 1,000,000
    // and 2,000,000; an adet of 0 writes nothing and returns true.
    for (qint64 yazilan = 0; yazilan < adet; yazilan += kDilim) {
        const qint64 dilim = std::min(kDilim, adet - yazilan);
        // The offset (%4) is added to seq so person ids continue across slices instead of
        // restarting; every tenth row gets giris_izin 2 and mesaj 3, the others 1 and 1.
        const QString sql
            = QStringLiteral("insert into %1 (%2, tarih, saat, giris_izin, cihaz, kapi, "
                             "giris_cikis, mesaj) "
                             "select 1 + (seq + %4) mod %5, curdate() - interval (1 + seq mod "
                             "3650) day, sec_to_time((seq * 37) mod 86400), 1 + (seq mod 10 = 0), "
                             "1 + seq mod %6, 1 + seq mod 10, 1 + seq mod 2, "
                             "if(seq mod 10 = 0, 3, 1) from seq_1_to_%3")
                  .arg(QLatin1String(tablo), QLatin1String(kisi))
                  .arg(dilim)
                  .arg(yazilan)
                  .arg(kPersonel)
                  .arg(kCihaz);
        if (!db.exec(sql))
            return false;
    }
    return true;
}

// Resident and peak resident memory of a running process, in MB.
std::pair<double, double> bellek(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    double rss = 0, hwm = 0;
    // An unreadable status file, such as after the process has exited, gives zeros.
    if (!status.open(QIODevice::ReadOnly))
        return {rss, hwm};
    for (const QByteArray &line : status.readAll().split('\n')) {
        // simplified collapses the run of blanks, so "VmRSS:   12345 kB" splits into three words;
        // the kB value / 1024 gives MB.
        const QList<QByteArray> w = line.simplified().split(' ');
        if (w.size() >= 2 && w[0] == "VmRSS:")
            rss = w[1].toDouble() / 1024;
        else if (w.size() >= 2 && w[0] == "VmHWM:")
            hwm = w[1].toDouble() / 1024;
    }
    return {rss, hwm};
}

struct Olcum
{
    double ms = 0;
    double rss = 0;
    double hwm = 0;
};

// One start of the headless station; false when it did not log in.
bool baslat(const QString &ini, Olcum *olcum)
{
    // Reads stderr every 20 ms until the login line appears, the process exits or 120 s pass; the
    // time therefore includes process creation.
    QProcess station;
    station.setProgram(QStringLiteral(ACCESS_EXECUTABLE));
    station.setArguments({QStringLiteral("--headless"), QStringLiteral("--config"), ini});
    QElapsedTimer timer;
    timer.start();
    station.start();
    QString err;
    while (!err.contains(QLatin1String("logged in as")) && timer.elapsed() < 120000
           && station.state() != QProcess::NotRunning) {
        station.waitForReadyRead(20);
        err += QString::fromUtf8(station.readAllStandardError());
    }
    olcum->ms = double(timer.nsecsElapsed()) / 1e6;
    const bool ok = err.contains(QLatin1String("logged in as"));
    if (ok) {
        // Memory is read while the station still runs, then SIGTERM lets it shut down by itself; a
        // station that failed is killed and its stderr printed.
        const auto [rss, hwm] = bellek(station.processId());
        olcum->rss = rss;
        olcum->hwm = hwm;
        ::kill(pid_t(station.processId()), SIGTERM);
    } else {
        std::fprintf(stderr, "bench: the station did not log in:\n%s\n", qPrintable(err));
        station.kill();
    }
    // Waits for the exit either way, so the next start does not overlap this one.
    station.waitForFinished(30000);
    return ok;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Headless station start-up over a history."));
    parser.addHelpOption();
    const QCommandLineOption history(QStringLiteral("history"),
                                     QStringLiteral("Stored personnel passages."),
                                     QStringLiteral("N"), QStringLiteral("10000"));
    const QCommandLineOption huge(QStringLiteral("huge"),
                                  QStringLiteral("10,000,000 stored passages."));
    const QCommandLineOption runs(QStringLiteral("runs"), QStringLiteral("Starts to time."),
                                  QStringLiteral("R"), QStringLiteral("7"));
    parser.addOptions({history, huge, runs});
    parser.process(app);
    // --huge overrides --history.
    const qint64 gecmis = parser.isSet(huge) ? 10000000 : parser.value(history).toLongLong();
    // At least one run, so olcumler is never empty when its median, front and back are read.
    const int tekrar = std::max(1, parser.value(runs).toInt());

    auto db = TestDatabase::create();
    if (!db)
        return 1;
    QElapsedTimer kurulum;
    kurulum.start();
    // Visitor history is a tenth of the personnel history: the default 10,000 gives 1,000.
    if (!siteyiKur(*db) || !gecmisiYaz(*db, "personel_giriscikis", "personel_id", gecmis)
        || !gecmisiYaz(*db, "ziyaretci_giriscikis", "ziyaretci_id", gecmis / 10))
        return 1;
    const double kurulumSuresi = kurulum.elapsed() / 1000.0;

    QTemporaryDir dir;
    // The login settings name the user and password that siteyiKur inserted.
    const QString ini = db->writeIni(
        dir.path(), {QStringLiteral("[ayarlar]"), QStringLiteral("cihazmodel=7"),
                     QStringLiteral("[kullanicilar]"), QStringLiteral("kullaniciadi=bench"),
                     QStringLiteral("parolahatirla=1"), QStringLiteral("parola=bench")});
    // One start first, so every timed one finds the server's and the disk's caches warm.
    Olcum olcum;
    // Its figures are overwritten by the first timed start and are never printed.
    if (!baslat(ini, &olcum))
        return 1;
    std::vector<Olcum> olcumler;
    for (int i = 0; i < tekrar; ++i) {
        if (!baslat(ini, &olcum))
            return 1;
        olcumler.push_back(olcum);
    }
    // Sorted by time only: with 7 runs the median is index 3; with an even count, size / 2 takes
    // the upper middle, index 2 of 4.
    std::sort(olcumler.begin(), olcumler.end(),
              [](const Olcum &a, const Olcum &b) { return a.ms < b.ms; });
    // The two maxima are taken separately, so the printed resident and peak figures may come from
    // different runs.
    double enCokRss = 0, enCokHwm = 0;
    for (const Olcum &o : olcumler) {
        enCokRss = std::max(enCokRss, o.rss);
        enCokHwm = std::max(enCokHwm, o.hwm);
    }
    std::printf("H=%lld (+%lld visitor passages) persons=%d site=%.1fs runs=%d\n",
                static_cast<long long>(gecmis), static_cast<long long>(gecmis / 10), kPersonel,
                kurulumSuresi, tekrar);
    std::printf("login-to-ready: median %.0f ms, min %.0f ms, max %.0f ms\n",
                olcumler[olcumler.size() / 2].ms, olcumler.front().ms, olcumler.back().ms);
    std::printf("resident memory when ready: %.1f MB, peak %.1f MB (largest of the runs)\n",
                enCokRss, enCokHwm);
    return 0;
}
