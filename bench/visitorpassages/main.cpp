// How long the access-times window takes to show a visit's and a visitor's passages (the
// first page, and the next ones as the grid scrolls), and the visitor reports to read a
// month, with 1,000,000 visitor passages of 100,000 visits by 20,000 visitors, one of them
// a regular with 50,000 passages. Needs the test server (run.sh starts one); prints figures.

#include "arkaplanisi.h"
#include "database.h"
#include "raporokuyucu.h"
#include "testdatabase.h"
#include "zgiriscikis.h"
#include "ziyaretraporu.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTextStream>

#include <algorithm>
#include <functional>

namespace {

// Only printed as the target beside the real count: the fill gives each of the 100,000 visits ten
// passages (seq_0_to_9), and 100,000 × 10 = 1,000,000.
constexpr int kGecis = 1000000;
// Visits whose seq is divisible by 20 belong to visitor 1: 100,000 / 20 = 5,000 visits, times ten
// passages, gives 50,000.
constexpr int kDuzenli = 50000; // passages of visitor 1
constexpr int kZiyaret = 100000;
// The other visits go to visitor 2 + seq mod 19,999, ids 2 to 20,000. Visitor 7 thus gets seq 5,
// 20004, 40003, 60002 and 80001; seq 100000 would be its sixth, but it is divisible by 20 and goes
// to visitor 1.
constexpr int kZiyaretci = 20000;
// Runs per measurement; after sorting, index 5 / 2 = 2 is the median.
constexpr int kKosu = 5;

QTextStream out(stdout);

// The fastest and the median of `kKosu` runs, with the rows the run left.
void sure(const QString &ne, const std::function<qint64()> &calistir)
{
    std::vector<double> ms;
    qint64 satirlar = 0;
    for (int i = 0; i < kKosu; ++i) {
        QElapsedTimer saat;
        saat.start();
        // Each run overwrites the count, so the printed rows are those of the last run.
        satirlar = calistir();
        ms.push_back(double(saat.nsecsElapsed()) / 1e6);
    }
    std::sort(ms.begin(), ms.end());
    out << Qt::left << qSetFieldWidth(48) << ne << qSetFieldWidth(0) << Qt::right
        << qSetFieldWidth(8) << satirlar << qSetFieldWidth(0) << " rows, min "
        << QString::number(ms.front(), 'f', 1) << " ms, median "
        << QString::number(ms[ms.size() / 2], 'f', 1) << " ms" << Qt::endl;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    auto db = TestDatabase::create();
    if (!db)
        return 1;
    // A year of visits, one every five minutes; passages spread over the visits, those of
    // visitor 1 (every 20th visit is one of theirs) making up 50,000.
    const QStringList doldur{
        QStringLiteral("insert into personel_kartlari (id, kartno, adi, soyadi) select seq, "
                       "lpad(seq, 5, '0'), concat('Ad', seq), concat('Soyad', seq) "
                       "from seq_1_to_2000"),
        QStringLiteral("insert into ziyaretci_bilgileri (id, kimlikno, adisoyadi) select seq, "
                       "lpad(seq, 11, '1'), concat('ZİYARETÇİ ', seq) from seq_1_to_%1")
            .arg(kZiyaretci),
        QStringLiteral("insert into kapi_gruplari (id, kapi_adi) values (1, 'Ana'), (2, 'Depo')"),
        QStringLiteral("insert into cihazlar (cihazno, cihazadi, kapi_grubu, giris_cikis) "
                       "values (1, 'Giriş', 1, 1), (2, 'Çıkış', 1, 2), (3, 'Depo', 2, 1)"),
        QStringLiteral("insert into ziyaretci_kartlari (id, kartno, ziyaretci_id, ziyaret_edilen, "
                       "tarih_basla, tarih_bitis, cikis_durum, kartiade) select seq, "
                       "lpad(seq mod 1000, 5, '9'), if(seq mod 20 = 0, 1, 2 + seq mod %2), "
                       "1 + seq mod 2000, '2026-01-01' + interval (seq * 5) minute, "
                       "'2026-01-01' + interval (seq * 5 + 60) minute, 1, 1 from seq_1_to_%1")
            .arg(kZiyaret)
            .arg(kZiyaretci - 1),
        QStringLiteral("insert into ziyaretci_giriscikis (ziyaret_id, ziyaretci_id, kartno, "
                       "tarih, saat, cihaz, kapi, giris_cikis, giris_izin, mesaj) select "
                       "z.id, z.ziyaretci_id, z.kartno, date(z.tarih_basla + interval g.seq "
                       "minute), time(z.tarih_basla + interval g.seq minute), 1 + g.seq mod 3, "
                       "1, 1 + g.seq mod 2, 1, 1 from ziyaretci_kartlari z, seq_0_to_9 g"),
        QStringLiteral("analyze table ziyaretci_kartlari, ziyaretci_giriscikis"),
    };
    // Order matters: the passages are built from ziyaretci_kartlari rows, and analyze runs last so
    // its statistics see the filled tables. The first failing statement is printed and ends the
    // run.
    for (const QString &sql : doldur) {
        if (!db->exec(sql)) {
            out << "failed: " << sql << Qt::endl;
            return 1;
        }
    }
    // The lists read through this named connection, opened with the test database's settings,
    // while the reports below are given only the settings.
    Database baglanti(QStringLiteral("bench"));
    if (!baglanti.open(db->ayarlar())) {
        out << "no connection" << Qt::endl;
        return 1;
    }
    // The real counts are printed beside the targets, so a fill that produced other numbers shows
    // in the output.
    out << "passages " << db->scalar(QStringLiteral("select count(*) from ziyaretci_giriscikis"))
                              .toLongLong()
        << " (target " << kGecis << "), visits " << kZiyaret << ", visitor 1 has "
        << db->scalar(QStringLiteral("select count(*) from ziyaretci_giriscikis where "
                                     "ziyaretci_id = 1"))
               .toLongLong()
        << " (target " << kDuzenli << "); page " << GecisListesi::kSayfa << " rows; " << kKosu
        << " runs each" << Qt::endl;

    GecisListesi gecisler(baglanti);
    // Called once, before any timing, so the runs below measure only listele and paging.
    gecisler.adlariOku();
    sure(QStringLiteral("one visit's passages"), [&] {
        // kZiyaret / 2 = 50,000 is divisible by 20, so this is one of visitor 1's visits, with ten
        // passages.
        gecisler.listele(GecisListesi::Kapsam::Ziyaret, kZiyaret / 2);
        return gecisler.rowCount();
    });
    sure(QStringLiteral("visitor 1, all visits, first page"), [&] {
        gecisler.listele(GecisListesi::Kapsam::Ziyaretci, 1);
        return gecisler.rowCount();
    });
    sure(QStringLiteral("visitor 1, ten more pages as the grid scrolls"), [&] {
        // Each run starts over with listele, so the ten fetchMore calls page on from the first
        // page and not from where the previous run stopped.
        gecisler.listele(GecisListesi::Kapsam::Ziyaretci, 1);
        for (int i = 0; i < 10; ++i)
            gecisler.fetchMore();
        return gecisler.rowCount();
    });
    sure(QStringLiteral("visitor 7 (five visits), all visits"), [&] {
        // Five visits of ten passages each give 50 rows, against the 50,000 of visitor 1.
        gecisler.listele(GecisListesi::Kapsam::Ziyaretci, 7);
        return gecisler.rowCount();
    });

    using namespace ZiyaretRaporu;
    // Builds one report run's options: gun is the window length in days from a fixed start, and
    // tekZiyaretci clears tumZiyaretciler, while ziyaretci is set to 2 either way.
    auto rapor = [&](Tur tur, int gun, bool tekZiyaretci) {
        Secenekler s;
        s.tur = tur;
        s.baslangic = QDate(2026, 3, 1);
        s.bitis = s.baslangic.addDays(gun);
        s.tumZiyaretciler = !tekZiyaretci;
        s.ziyaretci = 2;
        IsKontrolu kontrol;
        // The timed figure covers raporuOku reading every row; a fresh IsKontrolu is made per run,
        // and the count returned is the size of veri.satirlar.
        return qint64(raporuOku(db->ayarlar(), sorgu(s), kontrol).veri.satirlar.size());
    };
    sure(QStringLiteral("Visit Reports, a week"), [&] { return rapor(Tur::Ziyaret, 7, false); });
    sure(QStringLiteral("Visit Reports, a month"), [&] { return rapor(Tur::Ziyaret, 30, false); });
    sure(QStringLiteral("Movement During Visit, one visitor, a month"),
         [&] { return rapor(Tur::Hareket, 30, true); });
    sure(QStringLiteral("Movement During Visit, a day"),
         [&] { return rapor(Tur::Hareket, 1, false); });
    sure(QStringLiteral("Movement During Visit, a week"),
         [&] { return rapor(Tur::Hareket, 7, false); });
    return 0;
}
