// How long the personnel transfer takes from a PDKS database of 10,000 persons, each
// with a 4 KB photo, and how long the event loop waits at most meanwhile (a 10 ms timer
// stands for the station's timers and device events). Needs the test server
// (bench/pdks/run.sh starts one); prints the figures.

#include "accessini.h"
#include "pdksaktarimi.h"
#include "prompter.h"
#include "tdatalar.h"
#include "testdatabase.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>

namespace {

constexpr int kKisi = 10000;
constexpr int kResimBaytlari = 4096;

QTextStream out(stdout);

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    // Two separate test databases: the ini written below points the station at yerel, and its
    // [personelesitle] section points at kaynak; if either cannot be created the run exits with 1.
    auto yerel = TestDatabase::create();
    auto kaynak = TestDatabase::create();
    if (!yerel || !kaynak)
        return 1;
    // The source table gets a sicilno column before it is filled, and the insert below writes seq
    // into it.
    kaynak->exec(QStringLiteral("alter table personel_kartlari add sicilno varchar(20)"));
    // lpad gives ten-digit card numbers, so seq 7 becomes 0000000007 here and in the yerel insert
    // below, which lets the same person have the same kartno on both sides; each photo is one byte
    // value repeated kResimBaytlari times.
    kaynak->exec(QStringLiteral(
        "insert into personel_kartlari (kartno, sicilno, adi, soyadi, sirket_kod, bolum_kod, "
        "departman_kod, giristarihi, personelresmi) select lpad(seq, 10, '0'), seq, "
        "concat('Ad ', seq), concat('Soyad ', seq), 1 + seq % 3, 1 + seq % 5, 1 + seq % 7, "
        "date_add('2015-01-01', interval seq % 3000 day), repeat(char(seq % 256), %1) "
        "from seq_1_to_%2")
                     .arg(kResimBaytlari)
                     .arg(kKisi));
    // A fifth of them are here already.
    yerel->exec(QStringLiteral("insert into personel_kartlari (kartno, adi) select "
                               "lpad(seq, 10, '0'), 'Eski' from seq_1_to_%1 where seq % 5 = 0")
                    .arg(kKisi));

    QTemporaryDir dir;
    const BaglantiAyarlari k = kaynak->ayarlar();
    // yerel's ini plus a [personelesitle] section carrying kaynak's connection settings, so the
    // transfer reads from kaynak and writes to yerel.
    AccessIni ini(yerel->writeIni(
        dir.path(), {"[personelesitle]", "server=" + k.server, "port=" + QString::number(k.port),
                     "user=" + k.user, "password=" + k.password, "database=" + k.database,
                     "kartno=0"}));
    Tdatalar datalar(ini);
    if (!datalar.baglantikur()) {
        out << "no connection: " << datalar.baglantiHatasi() << Qt::endl;
        return 1;
    }

    StderrPrompter prompter;
    PdksAktarimi aktarim(datalar);
    QElapsedTimer sure;
    sure.start();
    // The settings are read back from the same ini; a false return exits before any timer or
    // connection is set up.
    if (!aktarim.baslat(PdksAyarlari::oku(ini), prompter))
        return 1;

    QTimer nabiz;
    nabiz.setInterval(10);
    QElapsedTimer aralik;
    qint64 enUzunBekleme = 0;
    int ilerleme = 0;
    // restart returns the gap since the previous tick and restarts the timer, so enUzunBekleme
    // keeps the largest gap: about 10 ms while the loop is free, about 300 ms if one step blocks
    // it for 300 ms.
    QObject::connect(&nabiz, &QTimer::timeout, [&] {
        enUzunBekleme = qMax(enUzunBekleme, aralik.restart());
    });
    QElapsedTimer sayfaSuresi;
    QList<qint64> sayfalar;
    // Each progress signal counts one step and stores the milliseconds since the previous one; the
    // first value counts from sayfaSuresi.start below.
    QObject::connect(&aktarim, &PdksAktarimi::ilerledi, [&] {
        ++ilerleme;
        sayfalar << sayfaSuresi.restart();
    });
    // bitti ends app.exec, so sure.elapsed afterwards covers baslat and the whole transfer.
    QObject::connect(&aktarim, &PdksAktarimi::bitti, &app, &QCoreApplication::quit);
    // Both timers are started just before calistir so that the first gap and the first page are
    // measured from the same point.
    aralik.start();
    sayfaSuresi.start();
    nabiz.start();
    aktarim.calistir();
    app.exec();
    const qint64 ms = sure.elapsed();

    const PdksAktarimi::Sayilar &s = aktarim.sayilar();
    out << "source persons: " << aktarim.toplam() << ", photo " << kResimBaytlari << " bytes"
        << Qt::endl
        << "added " << s.eklenen << ", present " << s.mevcut << ", empty card " << s.bosKart
        << (aktarim.hata().isEmpty() ? QString() : QStringLiteral(", error ") + aktarim.hata())
        << Qt::endl
        << "transfer: " << ms << " ms (" << ilerleme << " progress steps)" << Qt::endl
        << "longest wait of a 10 ms timer: " << enUzunBekleme << " ms" << Qt::endl;
    QStringList metin;
    for (qint64 t : sayfalar)
        metin << QString::number(t);
    out << "ms per page: " << metin.join(u' ') << Qt::endl;
    // Exit 0 only with no error and exactly 8,000 added: 10,000 source persons less the 2,000
    // (every fifth seq) already in yerel.
    return aktarim.hata().isEmpty() && s.eklenen == kKisi - kKisi / 5 ? 0 : 1;
}
