// Decision benchmark: builds a site of 10,000 persons, 50 devices in 10 door groups
// (every second one with anti-passback), 20 access groups with day plans and quotas,
// special permissions and visitor cards, stores H historical passages, then decides
// reads spread over persons, devices, methods and outcomes. Prints the time of one
// decision (engine and writers, the device answer stubbed) as p50 and p99, decisions per
// second, and H. See docs/decision.md for the command.

#include "accessini.h"
#include "disaridan.h"
#include "gecismotoru.h"
#include "sema.h"
#include "tdatalar.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <map>
#include <vector>

namespace {

constexpr int kPersonel = 10000;
constexpr int kCihaz = 50;
constexpr int kKapiGrubu = 10;
constexpr int kGrup = 20;
constexpr int kOzelIzin = 1000;
constexpr int kZiyaret = 200;
constexpr int kBosKart = 100;
// History goes in slices so that one statement never holds millions of rows.
constexpr qint64 kGecmisDilimi = 1000000;

class SessizCevap : public CihazCevabi
{
public:
    void cihazagonder(int, int, const Hareket &) override {}
};

struct Sunucu
{
    QSqlDatabase db;

    bool run(const QString &sql)
    {
        QSqlQuery q(db);
        if (q.exec(sql))
            return true;
        std::fprintf(stderr, "bench: %s\n  in %s\n", qPrintable(q.lastError().text()),
                     qPrintable(sql.left(300)));
        return false;
    }

    QVariant scalar(const QString &sql)
    {
        QSqlQuery q(db);
        return q.exec(sql) && q.next() ? q.value(0) : QVariant();
    }
};

bool semayiKur(Sunucu &s)
{
    QFile file(QStringLiteral(ACCESS_SOURCE_DIR "/db/schema.sql"));
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "bench: cannot read %s\n", qPrintable(file.fileName()));
        return false;
    }
    QString text;
    for (const QString &line : QString::fromUtf8(file.readAll()).split(u'\n')) {
        if (!line.trimmed().startsWith(QLatin1String("--")))
            text += line + u'\n';
    }
    for (const QString &statement : text.split(u';')) {
        if (!statement.trimmed().isEmpty() && !s.run(statement))
            return false;
    }
    return true;
}

// The site, built on the server from number sequences so that it takes seconds.
bool siteyiKur(Sunucu &s)
{
    const QStringList statements = {
        // Door groups: odd ones with anti-passback. Five devices each, in and out by turns.
        QStringLiteral("insert into kapi_gruplari (id, kapi_adi, antipassback) select seq, "
                       "concat('Door ', seq), seq mod 2 from seq_1_to_%1").arg(kKapiGrubu),
        QStringLiteral("insert into cihazlar (cihazno, cihazadi, cihazadres, giris_cikis, "
                       "kapi_grubu) select seq, concat('Device ', seq), seq, 1 + (seq + 1) mod 2, "
                       "1 + (seq - 1) div 5 from seq_1_to_%1").arg(kCihaz),
        // One day plan per access group with four windows; plans of groups 1 mod 5 leave
        // the afternoon out, windows carry quotas of 0 (none), 400 or 40.
        QStringLiteral("insert into gunler (id, gun_adi) select seq, concat('Plan ', seq) "
                       "from seq_1_to_%1").arg(kGrup),
        QStringLiteral("insert into gun_detay (gun_id, basla, bitis, adet) "
                       "select p.seq, sec_to_time(w.seq * 21600), "
                       "sec_to_time(w.seq * 21600 + 21540), "
                       "case (p.seq + w.seq) mod 3 when 0 then 0 when 1 then 400 else 40 end "
                       "from seq_1_to_%1 as p, seq_0_to_3 as w "
                       "where not (p.seq mod 5 = 1 and w.seq = 2)").arg(kGrup),
        QStringLiteral("insert into gruplar (id, grup_adi) select seq, concat('Group ', seq) "
                       "from seq_1_to_%1").arg(kGrup),
        // Every group at every device: a fifth always allowed, passwords often not, the
        // group's plan on every day.
        QStringLiteral("insert into kapi_yetkileri (cihazno, grup_id, herzamanyetki, "
                       "parmakiziyetki, kartyetki, sifreyetki, pazartesi, sali, carsamba, "
                       "persembe, cuma, cumartesi, pazar) select c.seq, g.seq, "
                       "(c.seq + g.seq) mod 5 = 0, 1, (c.seq * g.seq) mod 11 <> 0, "
                       "(c.seq + g.seq) mod 2, g.seq, g.seq, g.seq, g.seq, g.seq, g.seq, g.seq "
                       "from seq_1_to_%1 as c, seq_1_to_%2 as g").arg(kCihaz).arg(kGrup),
        QStringLiteral("insert into personel_kartlari (kartno, adi, soyadi, grup_kod, "
                       "giristarihi, cikistarihi) select lpad(seq, 10, '0'), "
                       "concat('Name', seq), concat('Surname', seq), 1 + seq mod %2, "
                       "'2020-01-01', if(seq mod 50 = 0, '2023-06-30', null) "
                       "from seq_1_to_%1").arg(kPersonel).arg(kGrup),
        // Special permissions for today, some with a quota of one to three passages.
        QStringLiteral("insert into ozel_izinler (personel_id, cihaz, tarih, basla_saat, "
                       "bitis_saat, adet) select 1 + (seq * 7919) mod %2, 1 + seq mod %3, "
                       "curdate(), '00:00:00', '23:59:00', seq mod 4 from seq_1_to_%1")
            .arg(kOzelIzin).arg(kPersonel).arg(kCihaz),
        // Visits: most open, every tenth starting tomorrow, every seventh finished; each
        // may pass the devices of two door groups.
        QStringLiteral("insert into ziyaretci_bilgileri (id, adisoyadi) select seq, "
                       "concat('Visitor ', seq) from seq_1_to_%1").arg(kZiyaret),
        QStringLiteral("insert into ziyaretci_kartlari (id, kartno, ziyaretci_id, tarih_basla, "
                       "cikis_durum) select seq, concat('V', lpad(seq, 9, '0')), seq, "
                       "if(seq mod 10 = 0, curdate() + interval 1 day, curdate()), "
                       "seq mod 7 = 0 from seq_1_to_%1").arg(kZiyaret),
        QStringLiteral("insert into kartlar (kartno, durum, ziyaretno) select "
                       "concat('V', lpad(seq, 9, '0')), seq <= %1, if(seq <= %1, seq, 0) "
                       "from seq_1_to_%2").arg(kZiyaret).arg(kZiyaret + kBosKart),
        QStringLiteral("insert into z_kapiyetkileri (ziyaret_id, cihazno, izin, basla, bitis) "
                       "select v.seq, c.seq, 1, '00:00:00', '23:59:00' from seq_1_to_%1 as v, "
                       "seq_1_to_%2 as c where (c.seq - 1) div 5 in (v.seq mod 10, "
                       "(v.seq + 3) mod 10)").arg(kZiyaret).arg(kCihaz),
    };
    for (const QString &statement : statements) {
        if (!s.run(statement))
            return false;
    }
    return true;
}

// Passages of the past year (none today, so today's quotas start empty at every H);
// those allowed by a special permission name permissions of earlier days.
bool gecmisiYaz(Sunucu &s, qint64 adet)
{
    for (qint64 yazilan = 0; yazilan < adet; yazilan += kGecmisDilimi) {
        const qint64 dilim = std::min(kGecmisDilimi, adet - yazilan);
        const QString sql = QStringLiteral(
            "insert into personel_giriscikis (personel_id, tarih, saat, giris_izin, cihaz, kapi, "
            "giris_cikis, girisplan_tip, girisplan_id, ellegiris, mesaj, gecis_tip) "
            "select p, curdate() - interval (1 + r mod 365) day, sec_to_time(r mod 86400), "
            "1 + (r mod 10 = 0), c, 1 + (c - 1) div 5, 1 + (c + 1) mod 2, r mod 7 = 0, "
            "if(r mod 7 = 0, %5 + r mod 100000, 1 + r mod 80), 0, if(r mod 10 = 0, 3, 1), "
            "r mod 3 "
            // Hashes of the row number rather than rand(), so the server streams the rows
            // instead of materialising the derived table in a temporary file.
            "from (select 1 + crc32(concat('p', seq + %2)) mod %3 as p, "
            "1 + crc32(concat('c', seq + %2)) mod %4 as c, "
            "crc32(concat('r', seq + %2)) as r from seq_1_to_%1) as x")
                                .arg(dilim)
                                .arg(yazilan)
                                .arg(kPersonel)
                                .arg(kCihaz)
                                .arg(kOzelIzin + 1);
        if (!s.run(sql))
            return false;
    }
    return s.run(QStringLiteral("analyze table personel_giriscikis, personel_kartlari, "
                                "kapi_yetkileri, ozel_izinler, gun_detay, cihazlar"));
}

// Reads: persons mostly, some unknown cards, visitor cards and unreadable credentials;
// every device; methods password, fingerprint, card and now and then an unknown one.
std::vector<Okuma> okumalar(int adet, quint32 tohum)
{
    QRandomGenerator rng(tohum);
    std::vector<Okuma> result;
    result.reserve(adet);
    for (int i = 0; i < adet; ++i) {
        const int tur = rng.bounded(100);
        QString kimlik;
        if (tur < 80)
            kimlik = QStringLiteral("%1").arg(1 + rng.bounded(kPersonel), 10, 10,
                                              QLatin1Char('0'));
        else if (tur < 88)
            kimlik = QStringLiteral("9%1").arg(rng.bounded(1000000000), 9, 10, QLatin1Char('0'));
        else if (tur < 96)
            kimlik = QStringLiteral("V%1").arg(1 + rng.bounded(kZiyaret + kBosKart), 9, 10,
                                               QLatin1Char('0'));
        else
            kimlik = QStringLiteral("?????");
        static const int yontemler[] = {0, 1, 1, 2, 2, 2, 2, 3};
        result.push_back({kimlik, 1 + int(rng.bounded(kCihaz)), yontemler[rng.bounded(8)], {}});
    }
    return result;
}

// Card reads for the timing from outside, where a controller reports card numbers only:
// persons mostly and some unknown cards, at every controller.
std::vector<KartOkumasi> kartOkumalari(int adet, quint32 tohum)
{
    QRandomGenerator rng(tohum);
    std::vector<KartOkumasi> result;
    result.reserve(adet);
    for (int i = 0; i < adet; ++i) {
        const quint32 kart = rng.bounded(100) < 90 ? 1 + rng.bounded(kPersonel)
                                                   : 100000 + rng.bounded(1000000000);
        result.push_back({quint8(1 + rng.bounded(kCihaz)), kart});
    }
    return result;
}

// Rows the server's storage engine handed over, pages it had to read from disk and the
// statements the station sent (each a round trip); these do not depend on how busy the
// machine is, unlike the times.
struct SunucuSayaci
{
    qint64 satir = 0;
    qint64 diskSayfasi = 0;
    qint64 komut = 0;
    qint64 logYazimi = 0;
    qint64 diskYazimi = 0;
};

// Statements of the counting itself, between one reading of `Questions` and the next.
constexpr int kSayacKomutlari = 4;

// `tum`: the whole server's counts, for a station that runs in another process (its
// 2-second feed check adds a few statements).
SunucuSayaci sayaclar(Database &db, bool tum)
{
    SunucuSayaci s;
    const QString kapsam = tum ? QStringLiteral("global") : QStringLiteral("session");
    // Counts this statement too.
    s.komut = db.scalar(QStringLiteral("select variable_value from "
                                       "information_schema.%1_status where "
                                       "variable_name='QUESTIONS'")
                            .arg(kapsam))
                  .toLongLong();
    QSqlQuery q;
    if (db.exec(q, QStringLiteral("show %1 status like 'Handler_read%'").arg(kapsam))) {
        while (q.next())
            s.satir += q.value(1).toLongLong();
    }
    s.diskSayfasi = db.scalar(QStringLiteral("select variable_value from "
                                             "information_schema.global_status where "
                                             "variable_name='INNODB_BUFFER_POOL_READS'"))
                        .toLongLong();
    // A commit that changed rows writes the log once; with the log flushed at every commit
    // it also waits for the disk.
    QSqlQuery w;
    if (db.exec(w, QStringLiteral("select variable_name, variable_value from "
                                  "information_schema.global_status where variable_name in "
                                  "('INNODB_LOG_WRITES', 'INNODB_DATA_FSYNCS')"))) {
        while (w.next()) {
            const bool log = w.value(0).toString() == QLatin1String("INNODB_LOG_WRITES");
            (log ? s.logYazimi : s.diskYazimi) = w.value(1).toLongLong();
        }
    }
    return s;
}

double yuzdelik(const std::vector<qint64> &sirali, double oran)
{
    const size_t i = std::min(sirali.size() - 1, size_t(oran * double(sirali.size())));
    return double(sirali[i]) / 1000.0;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Times the access decision on a built site."));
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
                                      QStringLiteral("Database to create (dropped first)."),
                                      QStringLiteral("name"), QStringLiteral("access_bench"));
    const QCommandLineOption history(QStringLiteral("history"),
                                     QStringLiteral("Stored passages before the run (H)."),
                                     QStringLiteral("H"), QStringLiteral("10000"));
    const QCommandLineOption huge(QStringLiteral("huge"),
                                  QStringLiteral("Store 10,000,000 passages (overrides H)."));
    const QCommandLineOption reads(QStringLiteral("reads"), QStringLiteral("Reads to decide."),
                                   QStringLiteral("n"), QStringLiteral("20000"));
    const QCommandLineOption keep(QStringLiteral("keep"),
                                  QStringLiteral("Leave the database for a look afterwards."));
    const QCommandLineOption pool(
        QStringLiteral("buffer-pool-mb"),
        QStringLiteral("Server's InnoDB buffer pool for the run, restored afterwards."),
        QStringLiteral("MB"));
    const QCommandLineOption durable(
        QStringLiteral("durable"),
        QStringLiteral("Flush the server's log to disk at every commit during the run, as a "
                       "server does by default (innodb_flush_log_at_trx_commit=1); restored "
                       "afterwards."));
    const QCommandLineOption station(
        QStringLiteral("station"),
        QStringLiteral("Time from outside instead: start this station program headless on a "
                       "pseudo-terminal EGS bus and time each card frame in to its answer "
                       "frame out (card reads only)."),
        QStringLiteral("program"));
    parser.addOptions({host, port, user, password, database, history, huge, reads, keep, pool,
                       durable, station});
    parser.process(app);

    BaglantiAyarlari ayar;
    ayar.server = parser.value(host);
    ayar.port = parser.value(port).toInt();
    ayar.user = parser.value(user);
    ayar.password = parser.value(password);
    ayar.database = parser.value(database);
    const qint64 gecmis = parser.isSet(huge) ? 10000000 : parser.value(history).toLongLong();
    const int okumaSayisi = parser.value(reads).toInt();

    Sunucu s;
    s.db = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), QStringLiteral("bench"));
    s.db.setHostName(ayar.server);
    s.db.setPort(ayar.port);
    s.db.setUserName(ayar.user);
    s.db.setPassword(ayar.password);
    if (!s.db.open()) {
        std::fprintf(stderr, "bench: %s\n", qPrintable(s.db.lastError().text()));
        return 1;
    }
    QElapsedTimer kurulum;
    // A site with millions of passages needs a server cache that holds their indexes, or
    // decisions wait for the disk; --buffer-pool-mb gives the run such a server.
    const QString havuzSorgusu = QStringLiteral("select @@innodb_buffer_pool_size");
    const qint64 eskiHavuz = s.scalar(havuzSorgusu).toLongLong();
    if (parser.isSet(pool)
        && !s.run(QStringLiteral("set global innodb_buffer_pool_size=%1")
                      .arg(parser.value(pool).toLongLong() * 1048576))) {
        return 1;
    }
    const qint64 havuz = s.scalar(havuzSorgusu).toLongLong();
    // The test server writes its log at every commit but flushes it once a second; a
    // site's server flushes at every commit unless told otherwise.
    const QString flushSorgusu = QStringLiteral("select @@innodb_flush_log_at_trx_commit");
    const int eskiFlush = s.scalar(flushSorgusu).toInt();
    kurulum.start();

    if (!s.run(QStringLiteral("drop database if exists `%1`").arg(ayar.database))
        || !s.run(QStringLiteral("create database `%1` character set utf8mb4").arg(ayar.database))
        || !s.run(QStringLiteral("use `%1`").arg(ayar.database))
        || !s.run(QStringLiteral("set session sql_mode=''")) || !semayiKur(s)) {
        return 1;
    }
    {
        Database upgrade(QStringLiteral("bench_upgrade"));
        if (!upgrade.open(ayar)) {
            std::fprintf(stderr, "bench: %s\n", qPrintable(upgrade.lastError().text()));
            return 1;
        }
        veritabaniniGuncelle(upgrade);
    }
    if (!siteyiKur(s))
        return 1;
    const double siteSuresi = kurulum.elapsed() / 1000.0;
    kurulum.restart();
    if (!gecmisiYaz(s, gecmis))
        return 1;
    const double gecmisSuresi = kurulum.elapsed() / 1000.0;

    QTemporaryDir dir;
    AccessIni ini(dir.filePath(QStringLiteral("access.ini")));
    Tdatalar datalar(ini);
    if (!datalar.baglanti.open(ayar)) {
        std::fprintf(stderr, "bench: %s\n", qPrintable(datalar.baglanti.lastError().text()));
        return 1;
    }
    datalar.ayarlar.cihazmodel = 1; // serial controllers: every read is decided
    datalar.ayarlar.izinsizlerikaydet = true;
    SessizCevap cevap;
    GecisMotoru motor(datalar);
    motor.setCihazCevabi(&cevap);

    const bool disaridan = parser.isSet(station);
    DisaridanIstasyon istasyon;
    // The first reads prepare the statements; they are not counted.
    if (disaridan) {
        if (!s.run(QStringLiteral("insert into users (kullanici, sifre, yetki, programyetkisi, "
                                  "sirketyetki, departmanyetki, bolumyetki, grupyetki) values "
                                  "('bench', 'bench', 1, 1, 'All', 'All', 'All', 'All')"))
            || !istasyon.baslat(parser.value(station), ayar, kCihaz)
            || !istasyon.olc(kartOkumalari(500, 7), nullptr)) {
            return 1;
        }
    } else {
        for (const Okuma &o : okumalar(500, 7))
            motor.gecisdenetle(o.kimlik, o.cihazno, o.dogrulama);
    }

    std::vector<qint64> sureler;
    sureler.reserve(okumaSayisi);
    if (parser.isSet(durable)
        && !s.run(QStringLiteral("set global innodb_flush_log_at_trx_commit=1"))) {
        return 1;
    }
    const int flush = s.scalar(flushSorgusu).toInt();
    const SunucuSayaci once = sayaclar(datalar.baglanti, disaridan);
    QElapsedTimer toplam;
    toplam.start();
    if (disaridan) {
        if (!istasyon.olc(kartOkumalari(okumaSayisi, 42), &sureler))
            return 1;
    } else {
        QElapsedTimer tek;
        for (const Okuma &o : okumalar(okumaSayisi, 42)) {
            tek.start();
            motor.gecisdenetle(o.kimlik, o.cihazno, o.dogrulama);
            sureler.push_back(tek.nsecsElapsed() / 1000);
        }
    }
    const double saniye = toplam.nsecsElapsed() / 1e9;
    const SunucuSayaci sonra = sayaclar(datalar.baglanti, disaridan);
    const double adet = double(sureler.size());
    std::sort(sureler.begin(), sureler.end());

    std::map<int, int> mesajlar;
    {
        QSqlQuery q(s.db);
        q.exec(QStringLiteral("select durummesaj, count(*) from hareketler group by durummesaj"));
        while (q.next())
            mesajlar[q.value(0).toInt()] = q.value(1).toInt();
    }

    if (flush != eskiFlush)
        s.run(QStringLiteral("set global innodb_flush_log_at_trx_commit=%1").arg(eskiFlush));

    std::printf("%sH=%lld reads=%d site=%.1fs history=%.1fs buffer pool=%lldMB "
                "log flush at commit=%d\n",
                disaridan ? "from outside (card frame in to answer out): " : "",
                static_cast<long long>(gecmis), int(adet), siteSuresi, gecmisSuresi,
                static_cast<long long>(havuz / 1048576), flush);
    std::printf("p50=%.3fms p99=%.3fms max=%.3fms decisions/s=%.0f\n", yuzdelik(sureler, 0.50),
                yuzdelik(sureler, 0.99), double(sureler.back()) / 1000.0,
                adet / saniye);
    std::printf("per decision: rows read=%.1f disk pages=%.2f statements (round trips)=%.2f "
                "log writes=%.2f disk flushes=%.2f\n",
                double(sonra.satir - once.satir) / adet,
                double(sonra.diskSayfasi - once.diskSayfasi) / adet,
                double(sonra.komut - once.komut - kSayacKomutlari) / adet,
                double(sonra.logYazimi - once.logYazimi) / adet,
                double(sonra.diskYazimi - once.diskYazimi) / adet);
    std::printf("message codes in the feed (warm-up included):");
    for (const auto &[mesaj, adet] : mesajlar)
        std::printf(" %d:%d", mesaj, adet);
    std::printf("\n");

    if (!parser.isSet(keep))
        s.run(QStringLiteral("drop database `%1`").arg(ayar.database));
    if (havuz != eskiHavuz)
        s.run(QStringLiteral("set global innodb_buffer_pool_size=%1").arg(eskiHavuz));
    return 0;
}
