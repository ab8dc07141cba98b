/*
 * Builds workbooks with XlsYazici and checks every byte of the result against the compound file
 * rules and the workbook's record layout, as a strict reader would. bilesikDosyaHatasi walks the
 * header, the DIFAT, the FAT, the directory and the Workbook stream's sector chain, returning the
 * first broken rule and handing back the stream; kitapHatasi then walks the stream's records. The
 * data rows pick sheet, text and number counts that land the file's end on the boundaries where
 * the FAT needs its first and second DIFAT sector.
 */
#include "xlsyazici.h"

#include <QTest>
#include <QtEndian>

namespace {

// Sector-table markers: a free entry, the end of a chain, a sector holding the FAT, and a sector
// holding the DIFAT.
constexpr quint32 kBos = 0xFFFFFFFF;
constexpr quint32 kZincirSonu = 0xFFFFFFFE;
constexpr quint32 kFatSektoru = 0xFFFFFFFD;
constexpr quint32 kDifatSektoru = 0xFFFFFFFC;

quint16 u16(const QByteArray &b, qsizetype at)
{
    return qFromLittleEndian<quint16>(b.constData() + at);
}

quint32 u32(const QByteArray &b, qsizetype at)
{
    return qFromLittleEndian<quint32>(b.constData() + at);
}

// Lenient readers read a compound file whose tables disagree, strict ones refuse it or
// offer to repair it, so each rule of the format is checked here. Returns the first rule
// broken, or an empty text, and the workbook stream.
QString bilesikDosyaHatasi(const QByteArray &d, QByteArray *akis)
{
    // At least three 512-byte sectors (header, directory, one FAT sector) and no partial sector.
    if (d.size() < 1536 || d.size() % 512)
        return QStringLiteral("size %1 is not whole sectors").arg(d.size());
    // The fields after the signature must agree with 512-byte sectors: a sector shift of 9 gives
    // 2^9 = 512, which the offsets below assume.
    if (!d.startsWith(QByteArray::fromHex("D0CF11E0A1B11AE1")) || u16(d, 24) != 0x3E
        || u16(d, 26) != 3 || u16(d, 28) != 0xFFFE || u16(d, 30) != 9 || u16(d, 32) != 6)
        return QStringLiteral("header");
    // No directory-sector count, a 4096-byte mini stream cutoff and no mini FAT, so every stream
    // has to live in regular sectors.
    if (u32(d, 40) != 0 || u32(d, 56) != 4096 || u32(d, 60) != kZincirSonu || u32(d, 64) != 0)
        return QStringLiteral("header counts");
    // The header fills the first 512 bytes, so sector s begins at 512 + 512·s and a 1536-byte file
    // holds sectors 0 and 1.
    const quint32 sektorSayisi = quint32(d.size() / 512 - 1);
    auto sektor = [&](quint32 s, int i) { return u32(d, 512 + 512 * qsizetype(s) + 4 * i); };

    QList<quint32> fatSektorleri;
    QList<quint32> difatSektorleri;
    // The header lists up to 109 FAT sectors; each DIFAT sector adds 127 more and keeps its
    // next-sector link in its last slot, index 127.
    for (int i = 0; i < 109; ++i)
        fatSektorleri << u32(d, 76 + 4 * i);
    for (quint32 s = u32(d, 68); s != kZincirSonu; s = sektor(s, 127)) {
        // A link outside the file, or more DIFAT sectors than the file has, means a broken or
        // looping chain.
        if (s >= sektorSayisi || difatSektorleri.size() > int(sektorSayisi))
            return QStringLiteral("DIFAT chain");
        difatSektorleri << s;
        for (int i = 0; i < 127; ++i)
            fatSektorleri << sektor(s, i);
    }
    if (quint32(difatSektorleri.size()) != u32(d, 72))
        return QStringLiteral("DIFAT sector count");
    const quint32 fatSayisi = u32(d, 44);
    if (quint32(fatSektorleri.size()) < fatSayisi)
        return QStringLiteral("FAT sector count");
    for (int i = 0; i < fatSektorleri.size(); ++i) {
        // An entry must be used exactly when its index is below the FAT sector count and free
        // after it; comparing the two tests gives one check for both mistakes.
        if ((quint32(i) < fatSayisi) == (fatSektorleri.at(i) == kBos))
            return QStringLiteral("DIFAT entry %1").arg(i);
    }
    fatSektorleri.resize(fatSayisi);
    QList<quint32> fat;
    for (quint32 s : std::as_const(fatSektorleri)) {
        if (s >= sektorSayisi)
            return QStringLiteral("FAT sector outside the file");
        // Each FAT sector holds 128 four-byte entries, so 109 FAT sectors index 109 × 128 = 13,952
        // sectors.
        for (int i = 0; i < 128; ++i)
            fat << sektor(s, i);
    }
    if (quint32(fat.size()) < sektorSayisi)
        return QStringLiteral("FAT shorter than the file");
    for (quint32 s : std::as_const(fatSektorleri)) {
        if (fat.at(s) != kFatSektoru)
            return QStringLiteral("FAT sector %1 not marked").arg(s);
    }
    for (quint32 s : std::as_const(difatSektorleri)) {
        if (fat.at(s) != kDifatSektoru)
            return QStringLiteral("DIFAT sector %1 not marked").arg(s);
    }
    // Entries past the last real sector must be free, or a reader would follow them out of the
    // file.
    for (qsizetype s = sektorSayisi; s < fat.size(); ++s) {
        if (fat.at(s) != kBos)
            return QStringLiteral("FAT entry %1 past the end").arg(s);
    }
    auto zincir = [&](quint32 s) {
        QList<quint32> z;
        // A chain follows FAT links while they point inside the file; the length bound stops a
        // loop, and a chain that does not end on the end-of-chain marker is returned empty.
        for (; s < sektorSayisi && z.size() <= int(sektorSayisi); s = fat.at(s))
            z << s;
        return s == kZincirSonu ? z : QList<quint32>{};
    };

    const QList<quint32> dizin = zincir(u32(d, 48));
    if (dizin.isEmpty())
        return QStringLiteral("directory chain");
    QList<QByteArray> girdiler;
    for (quint32 s : dizin) {
        // Each 512-byte directory sector holds four 128-byte entries.
        for (int i = 0; i < 4; ++i)
            girdiler << d.mid(512 + 512 * qsizetype(s) + 128 * i, 128);
    }
    const QByteArray &kok = girdiler.at(0);
    // The root must be named "Root Entry" in UTF-16, have type 5 and start no mini stream.
    if (QString::fromUtf16(reinterpret_cast<const char16_t *>(kok.constData()), 10)
            != QStringLiteral("Root Entry")
        || kok.at(66) != 5 || u32(kok, 116) != kZincirSonu)
        return QStringLiteral("root entry");
    for (int i = 1; i < girdiler.size(); ++i) {
        const QByteArray &g = girdiler.at(i);
        // A free entry must be all zero apart from its three 4-byte sibling and child links at
        // offset 68, which must all be 0xFFFFFFFF.
        if (g.at(66) == 0) {
            QByteArray bos(128, '\0');
            bos.replace(68, 12, QByteArray(12, '\xFF'));
            if (g != bos)
                return QStringLiteral("free directory entry %1 not blank").arg(i);
        }
    }
    // The root's child link at offset 76 is the index of the Workbook entry among the directory
    // entries.
    const QByteArray &kitap = girdiler.at(int(u32(kok, 76)));
    if (QString::fromUtf16(reinterpret_cast<const char16_t *>(kitap.constData()), 8)
            != QStringLiteral("Workbook")
        || kitap.at(66) != 2 || u32(kitap, 120) < 4096 || u32(kitap, 124) != 0)
        return QStringLiteral("Workbook entry");
    const quint32 boy = u32(kitap, 120);
    const QList<quint32> akisSektorleri = zincir(u32(kitap, 116));
    // The chain must hold exactly the sectors the size needs, rounded up: 4096 bytes need 8.
    if (quint32(akisSektorleri.size()) != (boy + 511) / 512)
        return QStringLiteral("Workbook chain of %1 sectors for %2 bytes")
            .arg(akisSektorleri.size())
            .arg(boy);
    akis->clear();
    for (quint32 s : akisSektorleri)
        akis->append(d.mid(512 + 512 * qsizetype(s), 512));
    // The last sector's padding is cut off so only the stream's own bytes are returned.
    akis->truncate(boy);
    return {};
}

// The workbook's records as readers walk them: each sheet's offset in BOUNDSHEET lands on
// that sheet's BOF, every part ends with EOF, and only padding follows the last one.
QString kitapHatasi(const QByteArray &akis, int sayfaSayisi)
{
    QList<quint32> sayfaYerleri;
    QList<qsizetype> baslar;
    qsizetype p = 0;
    bool icinde = false;
    // Records run until the data ends or a record header of zero type and zero length, which is
    // where padding begins.
    while (p + 4 <= akis.size() && (u16(akis, p) != 0 || u16(akis, p + 2) != 0)) {
        const quint16 tur = u16(akis, p);
        const quint16 boy = u16(akis, p + 2);
        // Records longer than 8224 bytes, or running past the stream's end, are rejected.
        if (boy > 8224 || p + 4 + boy > akis.size())
            return QStringLiteral("record %1 at %2").arg(tur, 0, 16).arg(p);
        if (tur == 0x0809) {
            if (icinde)
                return QStringLiteral("BOF inside a part at %1").arg(p);
            icinde = true;
            // Each BOF (0x0809) opens a part; the first part is the workbook globals, so there is
            // one part more than there are sheets.
            baslar << p;
        } else if (!icinde) {
            return QStringLiteral("record outside a part at %1").arg(p);
        } else if (tur == 0x000A) {
            icinde = false;
        } else if (tur == 0x0085) {
            // A BOUNDSHEET record (0x0085) stores its sheet's stream offset in its first four
            // bytes of data.
            sayfaYerleri << u32(akis, p + 4);
        }
        p += 4 + boy;
    }
    if (icinde || akis.mid(p).count('\0') != akis.size() - p)
        return QStringLiteral("end of the stream");
    if (sayfaYerleri.size() != sayfaSayisi || baslar.size() != sayfaSayisi + 1)
        return QStringLiteral("%1 sheets, %2 parts").arg(sayfaYerleri.size()).arg(baslar.size());
    for (int i = 0; i < sayfaSayisi; ++i) {
        // Sheet i must start at the BOF of part i + 1, and that BOF's word at offset 6 must be
        // 0x10.
        if (sayfaYerleri.at(i) != baslar.at(i + 1) || u16(akis, baslar.at(i + 1) + 6) != 0x10)
            return QStringLiteral("sheet %1 offset").arg(i);
    }
    return {};
}

} // namespace

class TstXlsYazici : public QObject
{
    Q_OBJECT

private slots:
    void bilesikDosya_data()
    {
        QTest::addColumn<int>("sayfaSayisi");
        QTest::addColumn<int>("metinSayisi");
        QTest::addColumn<int>("sayiSayisi");
        QTest::addColumn<int>("difatSektoru");
        QTest::newRow("no sheet: one blank sheet, the stream padded to 4096 bytes")
            << 0 << 0 << 0 << 0;
        QTest::newRow("texts in several records, three sheets") << 3 << 6000 << 100 << 0;
        // These counts put the end of the file on the edges of the FAT: 393,683 numbers fill
        // 13,842 stream sectors, which with the directory and 109 FAT sectors are all that
        // the 109 FAT sectors the header lists can index; one more needs a DIFAT sector.
        QTest::newRow("FAT sectors listed by the header full") << 1 << 0 << 393683 << 0;
        // One number more than the previous row needs a 110th FAT sector, which only a DIFAT
        // sector can list.
        QTest::newRow("one DIFAT sector") << 1 << 0 << 393684 << 1;
        // The same edge one DIFAT sector later: 109 header entries plus 127 in the DIFAT sector
        // give 236 FAT sectors, indexing 236 × 128 = 30,208 sectors.
        QTest::newRow("first DIFAT sector full") << 1 << 0 << 852435 << 1;
        QTest::newRow("two DIFAT sectors") << 1 << 0 << 852436 << 2;
    }
    void bilesikDosya()
    {
        QFETCH(int, sayfaSayisi);
        QFETCH(int, metinSayisi);
        QFETCH(int, sayiSayisi);
        QFETCH(int, difatSektoru);
        XlsYazici x;
        for (int s = 0; s < sayfaSayisi; ++s) {
            x.sayfaEkle(s == 0 ? QStringLiteral("S") : QStringLiteral("S%1").arg(s + 1));
            // Numbers fill rows of 200 cells, and texts start at row 1000 so they never land on a
            // number's cell.
            for (int i = 0; i < sayiSayisi; ++i)
                x.sayi(i / 200, i % 200, i);
            for (int i = 0; i < metinSayisi; ++i)
                x.metin(1000 + i / 200, i % 200, QStringLiteral("Kişi %1").arg(i));
        }
        const QByteArray d = x.dosya();
        QByteArray akis;
        QCOMPARE(bilesikDosyaHatasi(d, &akis), QString());
        QCOMPARE(int(u32(d, 72)), difatSektoru);
        // A workbook with no added sheet still gets one blank sheet, so at least one sheet is
        // expected.
        QCOMPARE(kitapHatasi(akis, std::max(sayfaSayisi, 1)), QString());
    }
};

QTEST_GUILESS_MAIN(TstXlsYazici)
#include "tst_xlsyazici.moc"
