/*
 * Exports a door report built from fixed passage rows to .xls, .xlsx and PDF, then reads each file
 * back through an independent reader and compares it with the table it came from. .xls files are
 * read with libfreexl and .xlsx files by unzipping members and parsing their XML with
 * QXmlStreamReader. Both readers give values as QVariant keyed by zero-based sheet row and column,
 * so they can be compared with the table's typed values. kapiVerisi makes the rows and kapiRaporu
 * wraps them in a report of kind 4 with names for the codes. The tests then check the sheet
 * layout, splitting past the per-sheet row limit, blank output for invalid dates and times,
 * cancellation, an unwritable path and the PDF page count.
 */
#include "arkaplanisi.h"
#include "disaaktarim.h"
#include "raporcizici.h"
#include "raportablosu.h"
#include "xlshucresi.h"
#include "xlsyazici.h"

#include <QFile>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

#include <freexl.h>
#include <unzip.h>

namespace {

// Passages for a report grouped by door group: texts with Turkish letters, dates, times.
// `ek` more passages with a card number each make the shared-string table span records.
RaporVerisi kapiVerisi(int ek = 0)
{
    // The values pushed by the satir lambda follow this field order one for one.
    RaporVerisi v;
    v.alanlar = QStringList{"kartno", "adisoyadi", "sirket_kod", "departman_kod", "bolum_kod",
                            "unvani", "tarih", "saat", "giris_cikis", "cihaz", "kapi",
                            "giris_izin", "gecis_tip"};
    // Every row gets company, department and part code 1, an empty title, direction 1 and allow
    // flag 1. The door number fills both the device and the door field.
    auto satir = [&](const QString &kart, const QString &ad, QDate tarih, const char *saat,
                     int kapi, int tip) {
        v.satirlar.push_back({kart, ad, 1, 1, 1, QString(), tarih, QString::fromLatin1(saat), 1,
                              kapi, kapi, 1, tip});
    };
    satir("00001", QStringLiteral("Ayşe Yılmaz"), QDate(2026, 3, 2), "08:00:00", 1, 2);
    satir("00002", QStringLiteral("İbrahim Öztürk"), QDate(2026, 3, 2), "17:05:00", 2, 1);
    satir("00001", QStringLiteral("Ayşe Yılmaz"), QDate(2026, 3, 3), "23:59:00", 1, 0);
    // Extra rows cycle so they stay varied: i = 7 gives card "0000000007", date 2026-01-08, door 2
    // and verification kind 1.
    for (int i = 0; i < ek; ++i)
        satir(QStringLiteral("%1").arg(i, 10, 10, QLatin1Char('0')),
              QStringLiteral("Kişi %1").arg(i),
              QDate(2026, 1, 1).addDays(i % 365), "12:30:00", 1 + i % 2, i % 3);
    return v;
}

// The door report of `v`, with its footers.
RaporTablosuPtr kapiRaporu(const RaporVerisi &v)
{
    // These code-to-name tables are what the grid shows in place of codes, for example door 1 as
    // "Ana Giriş".
    RaporAdlari adlar;
    adlar.sirket = {{1, QStringLiteral("Tavelnor")}};
    adlar.departman = {{1, QStringLiteral("Üretim")}};
    adlar.bolum = {{1, QStringLiteral("Montaj")}};
    adlar.cihaz = {{1, QStringLiteral("Turnike")}, {2, QStringLiteral("Depo Kapısı")}};
    adlar.kapi = {{1, QStringLiteral("Ana Giriş")}, {2, QStringLiteral("Depo")}};
    RaporSecenekleri s;
    // Kind 4 is the per-door report, so the rows are grouped by door.
    s.raporno = 4;
    return std::make_shared<const RaporTablosu>(raporDuzeni(s, {}), v, adlar, OrgutBasliklari(),
                                                QStringLiteral("Door Based Detailed Reports "
                                                               "between 03.02.2026 Monday and "
                                                               "03.03.2026 Tuesday"));
}

// Builds the data and the report in one step; `ek` has the same meaning as in kapiVerisi.
RaporTablosuPtr kapiRaporu(int ek = 0)
{
    return kapiRaporu(kapiVerisi(ek));
}

// What a spreadsheet cell should hold for a line of the report.
QVariant beklenen(const RaporTablosu &t, int satir, int sutun)
{
    // String values are wrapped again as a plain QString variant. Dates, times and numbers pass
    // through unchanged, matching the QDate, QTime and double values both readers return.
    const QVariant v = t.hucreDegeri(satir, sutun);
    return v.typeId() == QMetaType::QString ? QVariant(v.toString()) : v;
}

// A workbook as libfreexl reads it.
class XlsOkuyucu
{
public:
    // The open status is kept so acik() and durum() can report a failed open; the destructor
    // closes the handle in every case.
    explicit XlsOkuyucu(const QString &yol)
    {
        m_durum = freexl_open(QFile::encodeName(yol).constData(), &m_el);
    }
    ~XlsOkuyucu() { freexl_close(m_el); }
    bool acik() const { return m_durum == FREEXL_OK; }
    int durum() const { return m_durum; }
    unsigned sayfaSayisi() const
    {
        unsigned n = 0;
        freexl_get_info(m_el, FREEXL_BIFF_SHEET_COUNT, &n);
        return n;
    }
    // The sheet index is narrowed to the 16-bit type libfreexl takes.
    bool sec(int sayfa)
    {
        return freexl_select_active_worksheet(m_el, quint16(sayfa)) == FREEXL_OK;
    }
    // Only the row count is returned; it includes the three heading rows written above the table
    // rows.
    unsigned satirSayisi() const
    {
        unsigned satir = 0;
        unsigned short sutun = 0;
        freexl_worksheet_dimensions(m_el, &satir, &sutun);
        return satir;
    }
    // Cell conversion to QVariant is left to xlsHucresi, the same helper the application uses.
    QVariant hucre(int satir, int sutun) const
    {
        return xlsHucresi(m_el, unsigned(satir), quint16(sutun));
    }

private:
    const void *m_el = nullptr;
    // Starts at -1 so acik() stays false unless freexl_open returned FREEXL_OK.
    int m_durum = -1;
};

// Reads one member of a zip archive into memory. The result is empty when the archive cannot be
// opened or the member is not found; reading stops at the first call that returns zero or less.
QByteArray zipUyesi(const QString &yol, const char *ad)
{
    unzFile z = unzOpen64(QFile::encodeName(yol).constData());
    if (!z)
        return {};
    QByteArray veri;
    if (unzLocateFile(z, ad, 0) == UNZ_OK && unzOpenCurrentFile(z) == UNZ_OK) {
        // A 64 KiB stack buffer; the member is appended chunk by chunk, so its size is not limited
        // by the buffer.
        char tampon[65536];
        int n;
        while ((n = unzReadCurrentFile(z, tampon, sizeof tampon)) > 0)
            veri.append(tampon, n);
        unzCloseCurrentFile(z);
    }
    unzClose(z);
    return veri;
}

// The first sheet of an .xlsx: each cell's value, with numbers formatted as dates or
// times turned into QDate and QTime through the number formats of styles.xml.
QHash<QPair<int, int>, QVariant> xlsxHucreleri(const QString &yol)
{
    // bicimler maps each custom numFmtId to its format code. xfBicimleri lists the numFmtId of
    // each cellXfs entry in order, so a cell's "s" attribute indexes it directly.
    QHash<int, QString> bicimler;
    QList<int> xfBicimleri;
    QXmlStreamReader stil(zipUyesi(yol, "xl/styles.xml"));
    bool xfler = false;
    while (!stil.atEnd()) {
        stil.readNext();
        if (stil.isStartElement() && stil.name() == u"numFmt")
            bicimler.insert(stil.attributes().value("numFmtId").toInt(),
                            stil.attributes().value("formatCode").toString());
        // The flag is true only between the start and end of cellXfs. xf elements elsewhere, such
        // as in cellStyleXfs, are therefore not counted and cannot shift the indices.
        if (stil.name() == u"cellXfs")
            xfler = stil.isStartElement();
        if (xfler && stil.isStartElement() && stil.name() == u"xf")
            xfBicimleri << stil.attributes().value("numFmtId").toInt();
    }
    QHash<QPair<int, int>, QVariant> hucreler;
    QXmlStreamReader x(zipUyesi(yol, "xl/worksheets/sheet1.xml"));
    QString ref;
    QString tur;
    int xf = 0;
    // Each "c" element sets the reference, type and style for the "v" or "t" child that follows it
    // and holds the cell's text.
    while (!x.atEnd()) {
        x.readNext();
        if (!x.isStartElement())
            continue;
        if (x.name() == u"c") {
            ref = x.attributes().value("r").toString();
            tur = x.attributes().value("t").toString();
            xf = x.attributes().value("s").toInt();
        } else if (x.name() == u"v" || x.name() == u"t") {
            const QString metin = x.readElementText();
            int sutun = 0;
            int i = 0;
            // Turns column letters into a number in base 26: for "AB12", A gives 1 and B gives
            // 1*26+2 = 28, so the cell lands at zero-based row 11, column 27.
            for (; i < ref.size() && ref.at(i).isLetter(); ++i)
                sutun = sutun * 26 + (ref.at(i).unicode() - 'A' + 1);
            const QPair<int, int> yer(ref.mid(i).toInt() - 1, sutun - 1);
            // Inline and formula strings are stored as text; every other cell is parsed as a
            // number.
            if (tur == u"inlineStr" || tur == u"str") {
                hucreler.insert(yer, metin);
                continue;
            }
            const double sayi = metin.toDouble();
            // Cell style → numFmtId → format code. A missing style or id gives an empty code, so
            // the value stays a double.
            const QString bicim = bicimler.value(xfBicimleri.value(xf));
            // The serial counts whole days from 1899-12-30, so 46083 becomes 2026-03-02. The time
            // branch takes the fraction of a day: 0.5 × 86400000 ms gives 12:00. Only these two
            // exact format codes are converted.
            if (bicim == u"mm.dd.yyyy")
                hucreler.insert(yer, QDate(1899, 12, 30).addDays(qint64(sayi)));
            else if (bicim == u"hh:mm")
                hucreler.insert(yer, QTime::fromMSecsSinceStartOfDay(qRound(sayi * 86400000)));
            else
                hucreler.insert(yer, sayi);
        }
    }
    return hucreler;
}

// Cases of a test run for both spreadsheet formats: the file's name.
void ikiBicim()
{
    // tabloBicimi picks the format from the extension, so the file name alone chooses xls or xlsx
    // for each row.
    QTest::addColumn<QString>("ad");
    QTest::newRow("xls") << "rapor.xls";
    QTest::newRow("xlsx") << "rapor.xlsx";
}

// One cell of the first sheet of an exported .xls or .xlsx; an empty text for a blank.
QVariant disaAktarilanHucre(const QString &yol, int satir, int sutun)
{
    // The .xlsx sheet is parsed again on every call, and a missing cell gives an empty text. An
    // .xls that cannot be opened gives a marker text, so the comparison fails and shows it.
    if (tabloBicimi(yol) == TabloBicimi::Xlsx)
        return xlsxHucreleri(yol).value({satir, sutun}, QString());
    XlsOkuyucu x(yol);
    if (!x.acik() || !x.sec(0))
        return QStringLiteral("<unreadable>");
    return x.hucre(satir, sutun);
}

} // namespace

class TstDisaAktarim : public QObject
{
    Q_OBJECT

private slots:
    // Sheet layout: row 0 is the title, row 1 the level heading, row 2 the column captions and
    // table rows start at row 3, so the sheet has 3 + satirSayisi() rows.
    void xlsHucreHucre()
    {
        QTemporaryDir dir;
        const QString yol = dir.filePath("rapor.xls");
        const RaporTablosuPtr t = kapiRaporu();
        IsKontrolu kontrol;
        QString hata;
        QVERIFY(raporuDisaAktar(*t, yol, tabloBicimi(yol), kontrol, &hata));
        XlsOkuyucu x(yol);
        QVERIFY2(x.acik(), qPrintable(QString::number(x.durum())));
        QCOMPARE(x.sayfaSayisi(), 1u);
        QVERIFY(x.sec(0));
        QCOMPARE(x.hucre(0, 0), QVariant(t->baslik()));
        QCOMPARE(x.hucre(1, 0), QVariant(t->seviyeBasligi()));
        for (int c = 0; c < t->sutunSayisi(); ++c)
            QCOMPARE(x.hucre(2, c), QVariant(t->sutunBasligi(c)));
        QCOMPARE(x.satirSayisi(), unsigned(3 + t->satirSayisi()));
        for (int r = 0; r < t->satirSayisi(); ++r) {
            for (int c = 0; c < t->sutunSayisi(); ++c)
                QCOMPARE(x.hucre(3 + r, c), beklenen(*t, r, c));
        }
        // Spot checks of what the loop compared: a group row, a date, a time, the total.
        QCOMPARE(x.hucre(3, 0), QVariant(QStringLiteral("Door : Ana Giriş")));
        QCOMPARE(x.hucre(4, 8), QVariant(QDate(2026, 3, 2)));
        QCOMPARE(x.hucre(5, 9), QVariant(QTime(23, 59)));
        // The last row is the grand footer, whose summary cell counts the three fixture passages.
        QCOMPARE(x.hucre(3 + t->satirSayisi() - 1, t->ozetSutunu()), QVariant(3.0));
    }

    // Same layout as the .xls test. A missing cell defaults to an empty QString, so cells the
    // table leaves blank compare equal.
    void xlsxHucreHucre()
    {
        QTemporaryDir dir;
        const QString yol = dir.filePath("rapor.xlsx");
        const RaporTablosuPtr t = kapiRaporu();
        IsKontrolu kontrol;
        QString hata;
        QCOMPARE(tabloBicimi(yol), TabloBicimi::Xlsx);
        QVERIFY2(raporuDisaAktar(*t, yol, TabloBicimi::Xlsx, kontrol, &hata), qPrintable(hata));
        const auto h = xlsxHucreleri(yol);
        QCOMPARE(h.value({0, 0}), QVariant(t->baslik()));
        QCOMPARE(h.value({1, 0}), QVariant(t->seviyeBasligi()));
        for (int c = 0; c < t->sutunSayisi(); ++c)
            QCOMPARE(h.value({2, c}), QVariant(t->sutunBasligi(c)));
        for (int r = 0; r < t->satirSayisi(); ++r) {
            for (int c = 0; c < t->sutunSayisi(); ++c) {
                const QVariant b = beklenen(*t, r, c);
                QCOMPARE(h.value({3 + r, c}, QString()), b);
            }
        }
        // After a successful export, no file with the ".yaziliyor" suffix remains beside the
        // target.
        QVERIFY(!QFile::exists(yol + ".yaziliyor"));
    }

    // More rows than one sheet of the format holds, and a file large enough to need
    // the compound file's extra FAT index sectors.
    void xlsBuyuk()
    {
        QTemporaryDir dir;
        const QString yol = dir.filePath("buyuk.xls");
        // 70000 extra rows plus the 3 fixed ones give 70003 passages, more than kEnFazlaSatir.
        const RaporTablosuPtr t = kapiRaporu(70000);
        IsKontrolu kontrol;
        QString hata;
        QVERIFY(raporuDisaAktar(*t, yol, TabloBicimi::Xls, kontrol, &hata));
        QVERIFY(QFileInfo(yol).size() > 8 * 1024 * 1024);
        XlsOkuyucu x(yol);
        QVERIFY2(x.acik(), qPrintable(QString::number(x.durum())));
        QCOMPARE(x.sayfaSayisi(), 2u);
        QVERIFY(x.sec(0));
        QCOMPARE(x.satirSayisi(), unsigned(XlsYazici::kEnFazlaSatir));
        // The first sheet's kEnFazlaSatir rows include the three heading rows, so it holds
        // kEnFazlaSatir - 3 table rows.
        const int ilkSayfada = XlsYazici::kEnFazlaSatir - 3;
        QCOMPARE(x.hucre(XlsYazici::kEnFazlaSatir - 1, 0), beklenen(*t, ilkSayfada - 1, 0));
        QVERIFY(x.sec(1));
        // The second sheet repeats the column captions, then goes on.
        QCOMPARE(x.hucre(0, 1), QVariant(t->sutunBasligi(1)));
        const int son = t->satirSayisi() - 1;
        // The second sheet holds one caption row plus the table rows from ilkSayfada through the
        // last one.
        QCOMPARE(x.satirSayisi(), unsigned(1 + son - ilkSayfada + 1));
        QCOMPARE(x.hucre(1, 0), beklenen(*t, ilkSayfada, 0));
        // The grand footer on the last row counts every passage: 3 + 70000.
        QCOMPARE(x.hucre(1 + son - ilkSayfada, t->ozetSutunu()), QVariant(70003.0));
    }

    // Runs the test once for each spreadsheet format.
    void bilinmeyenTarihSaat_data() { ikiBicim(); }
    // A zero date (kept by a server that is not strict) reaches the report as an invalid
    // date, and a time past 24 hours as one no clock shows: the grid shows both blank, and
    // so does the spreadsheet, rather than 12.30.1899 and 00:00.
    void bilinmeyenTarihSaat()
    {
        QFETCH(QString, ad);
        QTemporaryDir dir;
        const QString yol = dir.filePath(ad);
        RaporVerisi v = kapiVerisi();
        // alanNo gives the field's index in each row. Only the first passage is changed; the other
        // two keep valid values as controls.
        v.satirlar[0][v.alanNo("tarih")] = QDate();
        v.satirlar[0][v.alanNo("saat")] = QStringLiteral("838:59:59");
        const RaporTablosuPtr t = kapiRaporu(v);
        // Table row 1 is the first data row, under the door group row. It appears on sheet row 4,
        // after the three heading rows.
        QCOMPARE(t->hucreMetni(1, 8), QString());
        QCOMPARE(t->hucreMetni(1, 9), QString());
        IsKontrolu kontrol;
        QString hata;
        QVERIFY2(raporuDisaAktar(*t, yol, tabloBicimi(yol), kontrol, &hata), qPrintable(hata));
        QCOMPARE(disaAktarilanHucre(yol, 4, 8), QVariant(QString()));
        QCOMPARE(disaAktarilanHucre(yol, 4, 9), QVariant(QString()));
        QCOMPARE(disaAktarilanHucre(yol, 4, 1), QVariant(QStringLiteral("Ayşe Yılmaz")));
        // The next passage keeps its real date, so blanking applies only to invalid values.
        QCOMPARE(disaAktarilanHucre(yol, 5, 8), QVariant(QDate(2026, 3, 3)));
    }

    // Runs the test once for each spreadsheet format.
    void iptal_data() { ikiBicim(); }
    // A cancelled export leaves no file, and an existing file as it was.
    void iptal()
    {
        QFETCH(QString, ad);
        QTemporaryDir dir;
        const QString yol = dir.filePath(ad);
        IsKontrolu kontrol;
        // The control is cancelled before the call, so both exports below must return false.
        kontrol.iptalEt();
        QString hata;
        QVERIFY(!raporuDisaAktar(*kapiRaporu(), yol, tabloBicimi(yol), kontrol, &hata));
        QVERIFY(!QFile::exists(yol));
        QFile eski(yol);
        QVERIFY(eski.open(QIODevice::WriteOnly));
        eski.write("old");
        eski.close();
        QVERIFY(!raporuDisaAktar(*kapiRaporu(), yol, tabloBicimi(yol), kontrol, &hata));
        QVERIFY(eski.open(QIODevice::ReadOnly));
        QCOMPARE(eski.readAll(), QByteArray("old"));
        // The folder holds only the target file, so the cancelled export left no other file
        // behind.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{ad});
    }

    void yazilamayanDosya()
    {
        IsKontrolu kontrol;
        QString hata;
        // A path inside a folder that does not exist makes the export fail, and it must explain
        // why in `hata`.
        QVERIFY(!raporuDisaAktar(*kapiRaporu(), "/nonexistent/dir/rapor.xls", TabloBicimi::Xls,
                                 kontrol, &hata));
        QVERIFY(!hata.isEmpty());
    }

    void pdf()
    {
        QTemporaryDir dir;
        const QString yol = dir.filePath("rapor.pdf");
        // 300 extra rows make the report span more than one page.
        const RaporTablosuPtr t = kapiRaporu(300);
        QVERIFY(raporuPdfYaz(*t, yol));
        QFile f(yol);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray b = f.readAll();
        QVERIFY(b.startsWith("%PDF"));
        // The expected page count is measured on a separate writer set up with the report's page
        // layout at 300 dpi.
        QPdfWriter olcu(dir.filePath("olcu.pdf"));
        olcu.setPageLayout(raporSayfaDuzeni());
        olcu.setResolution(300);
        const int sayfalar = raporSayfaSayisi(*t, &olcu);
        QVERIFY(sayfalar > 1);
        // Each "/Type /Pages" also matches "/Type /Page", so subtracting the Pages count leaves
        // one match per page.
        QCOMPARE(int(b.count("/Type /Page") - b.count("/Type /Pages")), sayfalar);
    }
};

QTEST_MAIN(TstDisaAktarim)
#include "tst_disaaktarim.moc"
