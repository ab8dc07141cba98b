// How long the visitor desk takes to show the rows of each filter, and the card and
// visitor selection dialogs theirs, with 100,000 stored visits, 20,000 visitors and 1,000
// visitor cards. Needs the test server (bench/visitors/run.sh starts one); prints figures.

#include "database.h"
#include "kartsecimi.h"
#include "listeler.h"
#include "testdatabase.h"
#include "ziyaretmasasi.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTextStream>

#include <algorithm>
#include <functional>

namespace {

// Printed as given; the fill places visit seq at now() minus (100,000 − seq) × 10 minutes, so the
// oldest visit lies 999,990 minutes, about 694 days, back.
constexpr int kZiyaret = 100000;
// Visit seq goes to visitor 1 + seq mod 20,000, so each visitor has exactly five visits.
constexpr int kZiyaretci = 20000;
// Visits use card 1 + seq mod 1000, padded with '9'. The 200 visits still inside (seq divisible by
// 500) all fall on the numbers from 1 and 501, so the update marks just two cards as in use.
constexpr int kKart = 1000;
// Seven runs; after sorting, index 7 / 2 = 3 is the median and the last entry the worst.
constexpr int kTekrar = 7;

QTextStream out(stdout);

// Median and worst of `kTekrar` runs of `islem`, in milliseconds, with the rows shown.
void olc(const QString &ad, const std::function<int()> &islem)
{
    QList<double> sureler;
    int satir = 0;
    for (int i = 0; i < kTekrar; ++i) {
        QElapsedTimer t;
        t.start();
        satir = islem();
        sureler << double(t.nsecsElapsed()) / 1e6;
    }
    std::sort(sureler.begin(), sureler.end());
    // The name is left-aligned in 44 columns and the rows right-aligned in 5, so the lines form a
    // table.
    out << qSetFieldWidth(44) << Qt::left << ad << qSetFieldWidth(0) << " rows "
        << qSetFieldWidth(5) << Qt::right << satir << qSetFieldWidth(0) << "  median "
        << QString::number(sureler[kTekrar / 2], 'f', 1) << " ms  max "
        << QString::number(sureler.last(), 'f', 1) << " ms" << Qt::endl;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    auto db = TestDatabase::create();
    if (!db)
        return 1;
    // Two years of visits, one every ~10 minutes, newest now; about one in 500 still
    // inside, one in 20 left without giving the card back.
    const QStringList doldur{
        QStringLiteral("insert into personel_kartlari (id, kartno, adi, soyadi) select seq, "
                       "lpad(seq, 5, '0'), concat('Ad', seq), concat('Soyad', seq) "
                       "from seq_1_to_2000"),
        QStringLiteral("insert into ziyaretci_bilgileri (id, kimlikno, adisoyadi, firma) select "
                       "seq, lpad(seq * 7919 mod 100000000, 11, '1'), concat(elt(1 + seq mod 5, "
                       "'AYŞE', 'MEHMET', 'ZEYNEP', 'CAN', 'DENİZ'), ' ZİYARETÇİ ', seq), "
                       "'Firma' from seq_1_to_%1").arg(kZiyaretci),
        QStringLiteral("insert into ziyaretci_kartlari (id, kartno, ziyaretci_id, ziyaret_edilen, "
                       "tarih_basla, tarih_bitis, cikis_durum, kartiade) select seq, "
                       "lpad(1 + seq mod %2, 5, '9'), 1 + seq mod %3, 1 + seq mod 2000, "
                       "now() - interval ((%1 - cast(seq as signed)) * 10) minute, "
                       "if(seq mod 500 = 0, null, now() - interval ((%1 - cast(seq as signed)) * 10 - 60) minute), "
                       "if(seq mod 500 = 0, 0, 1), if(seq mod 500 = 0 or seq mod 20 = 0, 0, 1) "
                       "from seq_1_to_%1").arg(kZiyaret).arg(kKart).arg(kZiyaretci),
        QStringLiteral("insert into kartlar (kartno, durum, ziyaretno) select lpad(seq, 5, '9'), "
                       "0, 0 from seq_1_to_%1").arg(kKart),
        QStringLiteral("update kartlar k, ziyaretci_kartlari z set k.durum = 1, "
                       "k.ziyaretno = z.id where z.cikis_durum = 0 and z.kartno = k.kartno"),
        QStringLiteral("analyze table ziyaretci_kartlari, ziyaretci_bilgileri, kartlar"),
    };
    // Statements run in order: kartlar must be filled before the update links cards to open
    // visits, and analyze comes last so its statistics see the filled tables. The first failure is
    // printed and ends the run.
    for (const QString &sql : doldur) {
        if (!db->exec(sql)) {
            out << "failed: " << sql << Qt::endl;
            return 1;
        }
    }
    Database baglanti(QStringLiteral("bench"));
    if (!baglanti.open(db->ayarlar())) {
        out << "no connection" << Qt::endl;
        return 1;
    }
    out << "visits " << db->scalar(QStringLiteral("select count(*) from ziyaretci_kartlari")).toInt()
        << ", visitors " << kZiyaretci << ", cards " << kKart << "; page " << SayfaliModel::kSayfa
        << " rows; " << kTekrar << " runs each" << Qt::endl;

    using ZiyaretMasasi::Aralik;
    using ZiyaretMasasi::Durum;
    // Fixed once, so every run of a range filters against the same day.
    const QDate bugun = QDate::currentDate();
    const struct
    {
        const char *ad;
        Aralik aralik;
    } araliklar[] = {{"Today", Aralik::Bugun},           {"Las 2 days", Aralik::Son2Gun},
                     {"Last 1 Week", Aralik::Son1Hafta}, {"Last 1 Month", Aralik::Son1Ay},
                     {"Last 1 Year", Aralik::Son1Yil},   {"All Times", Aralik::TumZamanlar}};
    // Indexed by the same d that is cast to Durum below, so the labels must follow the enum's
    // order.
    const char *const durumlar[] = {"All", "Visitors inside", "Visitors Outside",
                                    "Not Returned Card"};
    ZiyaretListesi masa(baglanti);
    for (int d = 0; d < 4; ++d) {
        for (const auto &a : araliklar) {
            // All Times is the only range measured without a date condition.
            const bool tarih = a.aralik != Aralik::TumZamanlar;
            // Built outside the timed lambda, so only filtrele and rowCount are measured.
            const ZiyaretMasasi::Kosul kosul = ZiyaretMasasi::filtre(
                Durum(d), tarih, ZiyaretMasasi::aralikBaslangici(a.aralik, bugun), bugun);
            olc(QStringLiteral("desk %1, %2").arg(QLatin1String(durumlar[d]), QLatin1String(a.ad)),
                [&] {
                    masa.filtrele(kosul);
                    return masa.rowCount();
                });
        }
    }
    olc(QStringLiteral("desk All, All Times, next page"), [&] {
        masa.filtrele(ZiyaretMasasi::filtre(Durum::Hepsi, false, {}, {}));
        // Timed together with the filter, so the figure is the first page plus one fetchMore.
        masa.fetchMore();
        return masa.rowCount();
    });

    KartSecimi kartlar(baglanti);
    olc(QStringLiteral("card dialog, shown"), [&] {
        // Loaded again on each run with a card number and then shown unfiltered, so the figure
        // includes the full load.
        kartlar.yukle(QStringLiteral("99001"));
        kartlar.filtrele(QString());
        return kartlar.rowCount();
    });
    olc(QStringLiteral("card dialog, search \"9912\""), [&] {
        // Filters the cards the previous measurement left loaded, so no reload is timed here.
        kartlar.filtrele(QStringLiteral("9912"));
        return kartlar.rowCount();
    });

    ZiyaretciListesi ziyaretciler(baglanti);
    // Every kimlikno starts with "111": seq × 7919 mod 100,000,000 has at most eight digits, and
    // lpad fills it to eleven with '1' (seq 1 gives 11111117919). Visitor 19 is DENİZ (name 1 + 19
    // mod 5 = 5), while ids such as 192 and 197 carry names beginning with the ZEYNEP text. NOBODY
    // occurs in no filled name, number or company.
    for (const char *arama : {"", "Z", "ZEYNEP ZİYARETÇİ 19", "111", "NOBODY"}) {
        olc(QStringLiteral("visitor dialog, search \"%1\"").arg(QString::fromUtf8(arama)), [&] {
            ziyaretciler.filtrele(QString::fromUtf8(arama));
            return ziyaretciler.rowCount();
        });
    }
    return 0;
}
