// Report benchmark on the decision benchmark's site (bench/reports/run.sh builds it): the
// time of a month's kind 0 report and a year's kind 3 report (statement, reading and the
// grouped table together, each run twice), the
// time to export about 100,000 rows to .xls and to .xlsx, and the station's peak memory.

#include "arkaplanisi.h"
#include "ayarlar.h"
#include "disaaktarim.h"
#include "raporokuyucu.h"
#include "raportablosu.h"
#include "raporturleri.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>

namespace {

// CPU seconds of this process, and of the server when it runs on this machine: on a busy
// machine the wall time says more about the other processes than about the report.
double bizimCpu()
{
    // User plus system time of the whole process: 1 s 500,000 µs user and 0 s 250,000 µs system
    // give 1.75 s.
    rusage r{};
    getrusage(RUSAGE_SELF, &r);
    return double(r.ru_utime.tv_sec + r.ru_stime.tv_sec)
           + double(r.ru_utime.tv_usec + r.ru_stime.tv_usec) / 1e6;
}

// Stays 0 unless main reads a pid from the server's pid file; sunucuCpu then returns 0, so the
// server column prints 0.000.
qint64 sunucuPid = 0;

double sunucuCpu()
{
    // Returns 0 when the file cannot be opened, as when the server runs on another machine and its
    // pid means nothing here.
    QFile f(QStringLiteral("/proc/%1/stat").arg(sunucuPid));
    if (sunucuPid <= 0 || !f.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> alanlar = f.readAll().split(' ');
    // Zero-based fields 13 and 14 of /proc/<pid>/stat are the user and system clock ticks;
    // dividing by _SC_CLK_TCK turns them into seconds.
    return double(alanlar.value(13).toLongLong() + alanlar.value(14).toLongLong())
           / double(sysconf(_SC_CLK_TCK));
}

// Members are initialised in declaration order, so both CPU readings are taken before the
// constructor body starts the wall clock; metin gives the three differences since construction.
struct Sure
{
    QElapsedTimer duvar;
    double biz = bizimCpu();
    double sunucu = sunucuCpu();
    Sure() { duvar.start(); }
    QString metin() const
    {
        return QStringLiteral("%1 s wall, CPU %2 s here + %3 s server")
            .arg(duvar.nsecsElapsed() / 1e9, 0, 'f', 3)
            .arg(bizimCpu() - biz, 0, 'f', 3)
            .arg(sunucuCpu() - sunucu, 0, 'f', 3);
    }
};

// ru_maxrss is in kilobytes on Linux, so /1024 gives MB; it is the peak over the process's life,
// so every printed figure is the largest so far and never falls.
double tepeBellekMb()
{
    rusage r{};
    getrusage(RUSAGE_SELF, &r);
    return double(r.ru_maxrss) / 1024.0;
}

struct Olcum
{
    // Left null when the report fails; main checks it and exits with 1.
    RaporTablosuPtr tablo;
    QString sure;
};

Olcum rapor(const BaglantiAyarlari &ayar, const RaporSecenekleri &s)
{
    // t is created first so the time covers the statement, the reading and the building of the
    // table; metin is read only after the table exists.
    const Sure t;
    IsKontrolu kontrol;
    const RaporSonucu sonuc = raporuOku(ayar, raporSorgusu(s), kontrol);
    // The error goes to stderr and an Olcum with a null tablo is returned.
    if (!sonuc.hata.isEmpty()) {
        std::fprintf(stderr, "bench: %s\n", qPrintable(sonuc.hata));
        return {};
    }
    Olcum o;
    o.tablo = std::make_shared<const RaporTablosu>(raporDuzeni(s, {}), sonuc.veri, sonuc.adlar,
                                                   OrgutBasliklari(),
                                                   seviyeBasligi(s.raporno, s.baslangic, s.bitis));
    o.sure = t.metin();
    return o;
}

// Dates relative to today: secenek(0, 30, 1) runs from 30 days ago to yesterday, secenek(3, 365,
// 0) from 365 days ago to today.
RaporSecenekleri secenek(int raporno, int gunOnce, int gunSonra)
{
    RaporSecenekleri s;
    s.raporno = raporno;
    s.baslangic = QDate::currentDate().addDays(-gunOnce);
    s.bitis = QDate::currentDate().addDays(-gunSonra);
    return s;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Times access reports on a built site."));
    parser.addHelpOption();
    const QCommandLineOption host(QStringLiteral("host"), QStringLiteral("MariaDB host."),
                                  QStringLiteral("host"), QStringLiteral("127.0.0.1"));
    const QCommandLineOption port(QStringLiteral("port"), QStringLiteral("MariaDB port."),
                                  QStringLiteral("port"), QStringLiteral("3306"));
    const QCommandLineOption user(QStringLiteral("user"), QStringLiteral("MariaDB user."),
                                  QStringLiteral("user"), QStringLiteral("root"));
    const QCommandLineOption password(QStringLiteral("password"),
                                      QStringLiteral("MariaDB password."),
                                      QStringLiteral("password"), QStringLiteral("qzv"));
    const QCommandLineOption database(QStringLiteral("database"),
                                      QStringLiteral("The site's database (dropped afterwards)."),
                                      QStringLiteral("name"),
                                      QStringLiteral("access_reports_bench"));
    const QCommandLineOption keep(QStringLiteral("keep"), QStringLiteral("Keep the database."));
    const QCommandLineOption pool(QStringLiteral("buffer-pool-mb"),
                                  QStringLiteral("Server's InnoDB buffer pool for the run."),
                                  QStringLiteral("MB"));
    parser.addOptions({host, port, user, password, database, keep, pool});
    parser.process(app);

    BaglantiAyarlari ayar;
    ayar.server = parser.value(host);
    ayar.port = parser.value(port).toInt();
    ayar.user = parser.value(user);
    ayar.password = parser.value(password);
    ayar.database = parser.value(database);

    // A named connection with no database selected, so the queries below name the schema
    // explicitly as `database`.table.
    QSqlDatabase yonetim = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"),
                                                     QStringLiteral("bench"));
    yonetim.setHostName(ayar.server);
    yonetim.setPort(ayar.port);
    yonetim.setUserName(ayar.user);
    yonetim.setPassword(ayar.password);
    if (!yonetim.open()) {
        std::fprintf(stderr, "bench: %s\n", qPrintable(yonetim.lastError().text()));
        return 1;
    }
    QSqlQuery q(yonetim);
    q.exec(QStringLiteral("select @@innodb_buffer_pool_size"));
    // The current pool size is remembered before any change (0 if the query gives no row) and
    // written back at the end only when --buffer-pool-mb was given.
    const qint64 eskiHavuz = q.next() ? q.value(0).toLongLong() : 0;
    if (parser.isSet(pool))
        q.exec(QStringLiteral("set global innodb_buffer_pool_size=%1")
                   .arg(parser.value(pool).toLongLong() * 1048576));
    // The server's pid file is read on this machine; if it cannot be opened, sunucuPid stays 0 and
    // the server CPU column reads 0.
    q.exec(QStringLiteral("select @@pid_file"));
    if (q.next()) {
        QFile pid(q.value(0).toString());
        if (pid.open(QIODevice::ReadOnly))
            sunucuPid = pid.readAll().trimmed().toLongLong();
    }
    // Counts the stored passages of the site's database for the opening line; 0 if the query
    // fails.
    q.exec(QStringLiteral("select count(*) from `%1`.personel_giriscikis").arg(ayar.database));
    const qint64 gecisler = q.next() ? q.value(0).toLongLong() : 0;
    std::printf("site: %lld stored passages, station memory at start %.0f MB\n",
                static_cast<long long>(gecisler), tepeBellekMb());

    const struct
    {
        const char *ad;
        RaporSecenekleri s;
    } raporlar[] = {
        {"kind 0, one month (30 days)", secenek(0, 30, 1)},
        {"kind 3, one year", secenek(3, 365, 0)},
    };
    // Each report runs twice in a row; "first" and "second" only label the lines, and a failed run
    // ends the program with 1.
    for (const auto &r : raporlar) {
        for (const char *onbellek : {"first", "second"}) {
            const Olcum o = rapor(ayar, r.s);
            if (!o.tablo)
                return 1;
            std::printf("%s (%s run): %d rows, %d grid lines, %s, peak memory %.0f MB\n",
                        r.ad, onbellek, o.tablo->veriSayisi(), o.tablo->satirSayisi(),
                        qPrintable(o.sure), tepeBellekMb());
        }
    }

    // About 100,000 passages: the date-based detailed report of the last 37 days.
    const Olcum buyuk = rapor(ayar, secenek(8, 37, 1));
    // The exports below need this table, so a failed report ends the run.
    if (!buyuk.tablo)
        return 1;
    std::printf("kind 8, 37 days: %d rows, %d lines, %s, peak memory %.0f MB\n",
                buyuk.tablo->veriSayisi(), buyuk.tablo->satirSayisi(), qPrintable(buyuk.sure),
                tepeBellekMb());
    // Both files go into a temporary directory removed when dir goes out of scope; only their
    // sizes are kept.
    QTemporaryDir dir;
    for (const auto &[ad, bicim] : {std::pair{"rapor.xls", TabloBicimi::Xls},
                                    std::pair{"rapor.xlsx", TabloBicimi::Xlsx}}) {
        const QString yol = dir.filePath(QString::fromLatin1(ad));
        IsKontrolu kontrol;
        QString hata;
        const Sure t;
        // Each format is timed on its own Sure from just before the export until the size is
        // printed.
        if (!raporuDisaAktar(*buyuk.tablo, yol, bicim, kontrol, &hata)) {
            std::fprintf(stderr, "bench: %s\n", qPrintable(hata));
            return 1;
        }
        std::printf("export %s: %d rows, %s, %.1f MB file, peak memory %.0f MB\n", ad,
                    buyuk.tablo->satirSayisi(), qPrintable(t.metin()),
                    double(QFileInfo(yol).size()) / 1048576.0, tepeBellekMb());
    }

    // The database is dropped unless --keep was given; the pool size is then restored only if it
    // was changed at the start.
    if (!parser.isSet(keep))
        q.exec(QStringLiteral("drop database `%1`").arg(ayar.database));
    if (parser.isSet(pool))
        q.exec(QStringLiteral("set global innodb_buffer_pool_size=%1").arg(eskiHavuz));
    return 0;
}
