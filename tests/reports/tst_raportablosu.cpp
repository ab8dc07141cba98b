/*
 * Tests how a report table is laid out from in-memory rows, with no database. raporDuzeni chooses
 * the visible columns and the group fields, outermost first, for each kind and set of options.
 * RaporTablosu turns data rows into group header, data, group footer and grand footer rows, and
 * gives both display texts and typed values for spreadsheets. RaporModeli shows a table to views
 * and is checked by QAbstractItemModelTester while its table is set and cleared.
 */
#include "rapormodeli.h"
#include "raportablosu.h"
#include "raporturleri.h"

#include <QAbstractItemModelTester>
#include <QTest>

// Lets RaporSecenekleri be a QTest data column.
Q_DECLARE_METATYPE(RaporSecenekleri)

namespace {

// Rows of the detailed statement (kinds 0, 4 and 8), fields in its order.
RaporVerisi detayli()
{
    // Values in each row follow this field order.
    RaporVerisi v;
    v.alanlar = QStringList{"kartno", "adisoyadi", "sirket_kod", "departman_kod", "bolum_kod",
                            "unvani", "tarih", "saat", "giris_cikis", "cihaz", "kapi",
                            "giris_izin", "gecis_tip"};
    // Every row gets department and part code 1 and the title "Operatör"; the other fields come
    // from the arguments.
    auto satir = [&](const char *kart, const char *ad, int sirket, QDate tarih, const char *saat,
                     int yon, int cihaz, int kapi, int izin, int tip) {
        v.satirlar.push_back({QString::fromUtf8(kart), QString::fromUtf8(ad), sirket, 1, 1,
                              QStringLiteral("Operatör"), tarih, QString::fromLatin1(saat), yon,
                              cihaz, kapi, izin, tip});
    };
    const QDate a(2026, 3, 2);
    const QDate b(2026, 3, 3);
    // In the statement's order: by person id, then date and time.
    satir("00002", "Zeynep Kaya", 2, a, "08:00:00", 1, 1, 2, 1, 2);
    satir("00002", "Zeynep Kaya", 2, b, "17:05:00", 2, 2, 2, 2, 1);
    satir("00001", "Ali Çelik", 1, a, "07:55:00", 1, 1, 1, 1, 0);
    return v;
}

RaporAdlari adlar()
{
    RaporAdlari a;
    // Code-to-name lookups used by the display texts, for example company 2 as "Kuzey".
    a.sirket = {{1, QStringLiteral("Tavelnor")}, {2, QStringLiteral("Kuzey")}};
    a.departman = {{1, QStringLiteral("Üretim")}};
    a.bolum = {{1, QStringLiteral("Montaj")}};
    a.cihaz = {{1, QStringLiteral("Turnike")}, {2, QStringLiteral("Çıkış")}};
    a.kapi = {{1, QStringLiteral("Ana Giriş")}, {2, QStringLiteral("Depo")}};
    return a;
}

// Sets only the kind; every other option keeps its default.
RaporSecenekleri tur(int raporno)
{
    RaporSecenekleri s;
    s.raporno = raporno;
    return s;
}

} // namespace

class TstRaporTablosu : public QObject
{
    Q_OBJECT

private slots:
    // Each row gives the options, the visible columns in order and the group fields, outermost
    // first. Grouped fields never appear as columns, and some options add a column: only-out adds
    // giris_cikis, and only-allowed adds giris_izin.
    void sutunlar_data()
    {
        QTest::addColumn<RaporSecenekleri>("secenekler");
        QTest::addColumn<QStringList>("sutunlar");
        QTest::addColumn<QStringList>("gruplar");
        const QStringList orgut = {"sirket_kod", "departman_kod", "bolum_kod"};
        QTest::newRow("0") << tur(0)
                           << orgut + QStringList{"kapi", "cihaz", "giris_cikis", "giris_izin",
                                                  "tarih", "saat", "gecis_tip"}
                           << QStringList{"adisoyadi", "kartno"};
        QTest::newRow("3") << tur(3) << QStringList{"kartno", "adisoyadi"} + orgut
                                             + QStringList{"miktar"}
                           << QStringList{};
        RaporSecenekleri s = tur(3);
        s.yon = YonSecimi::Cikis;
        QTest::newRow("3, out only")
            << s << QStringList{"kartno", "adisoyadi"} + orgut + QStringList{"giris_cikis", "miktar"}
            << QStringList{};
        s = tur(6);
        s.izin = IzinSecimi::Izinli;
        QTest::newRow("6, allowed only")
            << s << QStringList{"kartno", "adisoyadi"} + orgut + QStringList{"giris_izin", "miktar"}
            << QStringList{"kapi"};
        QTest::newRow("7") << tur(7) << QStringList{"kapi", "miktar"} << QStringList{};
        s = tur(8);
        s.grup = GrupAlani::Departman;
        // Grouping by department makes departman_kod the outer group ahead of the date and removes
        // it from the columns.
        QTest::newRow("8, group departments")
            << s
            << QStringList{"kartno", "adisoyadi", "sirket_kod", "bolum_kod", "kapi", "cihaz",
                           "giris_cikis", "giris_izin", "saat", "gecis_tip"}
            << QStringList{"departman_kod", "tarih"};
        QTest::newRow("11") << tur(11) << QStringList{"tarih"} + orgut + QStringList{"miktar"}
                            << QStringList{};
        QTest::newRow("12") << tur(12) << QStringList{"kartno", "adisoyadi"} + orgut
                            << QStringList{};
    }
    void sutunlar()
    {
        QFETCH(RaporSecenekleri, secenekler);
        QFETCH(QStringList, sutunlar);
        QFETCH(QStringList, gruplar);
        // An empty GorunenAlanlar keeps the default organisation columns, company, department and
        // part, as row "12" expects.
        const RaporDuzeni d = raporDuzeni(secenekler, {});
        QCOMPARE(d.sutunlar, sutunlar);
        QCOMPARE(d.gruplar, gruplar);
        QCOMPARE(d.baslik, raporBasligi(secenekler.raporno));
    }

    void gorunenAlanlar()
    {
        GorunenAlanlar g;
        g.departman = false;
        g.unvan = true;
        // With the department hidden and the title shown, the department drops out and unvani is
        // appended as the last column, which also becomes the summary column.
        const RaporDuzeni d = raporDuzeni(tur(12), g);
        QCOMPARE(d.sutunlar, QStringList({"kartno", "adisoyadi", "sirket_kod", "bolum_kod", "unvani"}));
        QCOMPARE(d.ozetSutunu, QStringLiteral("unvani"));
    }

    // Kind 0 groups by name, then card number; groups in name order, rows in the
    // statement's order; a footer per group and the grand footer.
    void gruplarVeAltlar()
    {
        // Default captions; the company column takes its heading from basliklar.sirket.
        OrgutBasliklari basliklar;
        const RaporTablosu t(raporDuzeni(tur(0), {}), detayli(), adlar(), basliklar,
                             QStringLiteral("caption"));
        using T = RaporTablosu::SatirTuru;
        // Ali Çelik comes first by name even though his row is last in the data. Each person has a
        // name group, a card group, their data rows and two footers, and one grand footer closes
        // the table: 12 rows.
        const QList<T> turler = {T::Grup, T::Grup, T::Veri, T::GrupAlti, T::GrupAlti,
                                 T::Grup, T::Grup, T::Veri, T::Veri, T::GrupAlti, T::GrupAlti,
                                 T::GenelAlt};
        QCOMPARE(t.satirSayisi(), turler.size());
        for (int r = 0; r < t.satirSayisi(); ++r)
            QCOMPARE(t.satir(r).tur, turler.at(r));
        QCOMPARE(t.grupMetni(0), QStringLiteral("Name : Ali Çelik"));
        QCOMPARE(t.grupMetni(1), QStringLiteral("Card No : 00001"));
        // In the grid a group text sits in the first column, indented four spaces for each level;
        // the other cells are empty.
        QCOMPARE(t.hucreMetni(1, 0), QStringLiteral("    Card No : 00001"));
        QCOMPARE(t.hucreMetni(1, 1), QString());
        QCOMPARE(t.grupMetni(5), QStringLiteral("Name : Zeynep Kaya"));

        // Three organisation columns plus the seven listed for kind 0.
        QCOMPARE(t.sutunSayisi(), 10);
        QCOMPARE(t.sutunBasligi(0), basliklar.sirket);
        const int tip = t.ozetSutunu();
        QCOMPARE(t.sutunBasligi(tip), QStringLiteral("Verification Way"));
        // Zeynep Kaya's second passage, as the grid shows it.
        const QStringList beklenen = {"Kuzey", "Üretim", "Montaj", "Depo", "Çıkış", "Out",
                                      "Not Allowed", "03.03.2026", "17:05", "Finger Print"};
        for (int c = 0; c < t.sutunSayisi(); ++c)
            QCOMPARE(t.hucreMetni(8, c), beklenen.at(c));
        // Codes become words: direction 2 "Out", allow 2 "Not Allowed", verification 1 "Finger
        // Print" and 0 "Password". Dates show month first and times drop the seconds.
        QCOMPARE(t.hucreMetni(2, tip), QStringLiteral("Password"));
        // A group footer puts "Total: n" in the summary column and leaves the others blank. The
        // grand footer instead splits "Total:" into the column before and the bare count.
        QCOMPARE(t.hucreMetni(3, tip), QStringLiteral("Total: 1"));
        QCOMPARE(t.hucreMetni(3, tip - 1), QString());
        QCOMPARE(t.hucreMetni(10, tip), QStringLiteral("Total: 2"));
        QCOMPARE(t.hucreMetni(11, tip), QStringLiteral("3"));
        QCOMPARE(t.hucreMetni(11, tip - 1), QStringLiteral("Total:"));
        QCOMPARE(t.genelToplam(), 3);

        // Typed values for spreadsheets.
        QCOMPARE(t.hucreDegeri(8, 7), QVariant(QDate(2026, 3, 3)));
        QCOMPARE(t.hucreDegeri(8, 8), QVariant(QTime(17, 5)));
        QCOMPARE(t.hucreDegeri(11, tip), QVariant(3.0));
    }

    // Count kinds total the amounts; dates group in date order, not text order.
    void miktarlarVeTarihler()
    {
        // Kind 10 groups by date; the amounts in "miktar" are summed rather than rows counted.
        RaporVerisi v;
        v.alanlar = QStringList{"tarih", "kapi", "kartno", "adisoyadi", "miktar"};
        v.satirlar.push_back({QDate(2026, 11, 2), 1, "00001", "Ali", 5});
        v.satirlar.push_back({QDate(2026, 2, 10), 1, "00001", "Ali", 2});
        v.satirlar.push_back({QDate(2026, 11, 2), 2, "00002", "Can", 4});
        const RaporTablosu t(raporDuzeni(tur(10), {}), v, adlar());
        // The February date groups first even though its row comes second in the data. Dates show
        // month first: 10 Feb 2026 is "02.10.2026".
        QCOMPARE(t.grupMetni(0), QStringLiteral("Date : 02.10.2026"));
        const int miktar = t.ozetSutunu();
        QCOMPARE(t.sutunBasligi(miktar), QStringLiteral("Amount"));
        QCOMPARE(t.hucreMetni(2, miktar), QStringLiteral("Total: 2"));
        QCOMPARE(t.grupMetni(3), QStringLiteral("Date : 11.02.2026"));
        // The November footer sums 5 + 4 = 9, and the grand total is 2 + 9 = 11.
        QCOMPARE(t.hucreMetni(6, miktar), QStringLiteral("Total: 9"));
        QCOMPARE(t.genelToplam(), 11);
        // Row 4 is the first November data row; its amount comes out as a double for spreadsheets.
        QCOMPARE(t.hucreDegeri(4, miktar), QVariant(5.0));
    }

    void model()
    {
        RaporModeli m;
        // The tester checks the model's invariants on every change made below, including setting
        // and clearing the table.
        QAbstractItemModelTester tester(&m, QAbstractItemModelTester::FailureReportingMode::QtTest);
        m.setTablo(std::make_shared<const RaporTablosu>(raporDuzeni(tur(0), {}), detayli(), adlar()));
        // rowCount equals the table's row count, group and footer rows included, while veriSayisi
        // counts only the three data rows.
        QCOMPARE(m.rowCount(), 12);
        QCOMPARE(m.veriSayisi(), 3);
        QCOMPARE(m.headerData(9, Qt::Horizontal).toString(), QStringLiteral("Verification Way"));
        QCOMPARE(m.data(m.index(0, 0)).toString(), QStringLiteral("Name : Ali Çelik"));
        // Group rows are bold and no cell is editable.
        QVERIFY(m.data(m.index(0, 0), Qt::FontRole).value<QFont>().bold());
        QVERIFY(!(m.flags(m.index(2, 0)) & Qt::ItemIsEditable));
        m.setTablo(nullptr);
        QCOMPARE(m.rowCount(), 0);
    }

    void bosRapor()
    {
        // With no data the table still has one row, the grand footer, which shows a count of "0".
        const RaporTablosu t(raporDuzeni(tur(4), {}), RaporVerisi{}, adlar());
        QCOMPARE(t.veriSayisi(), 0);
        QCOMPARE(t.satirSayisi(), 1);
        QCOMPARE(t.hucreMetni(0, t.ozetSutunu()), QStringLiteral("0"));
    }
};

QTEST_MAIN(TstRaporTablosu)
#include "tst_raportablosu.moc"
