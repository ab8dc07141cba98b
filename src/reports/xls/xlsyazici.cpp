/*
 * Builds an .xls workbook in memory. Each cell call appends a finished LABELSST or NUMBER record
 * to the last sheet, and texts go into one shared table without duplicates. Nothing else is
 * assembled until dosya(). It has kitapAkisi() write the global records, the shared texts and one
 * record block per sheet into a single stream, patching each sheet's start into its BOUNDSHEET
 * record. bilesikDosya() then wraps that stream in a compound file. A "Sheet1" is made on demand
 * when cells or widths come before any sayfaEkle().
 */
#include "xlsyazici.h"

#include <QSaveFile>
#include <QtEndian>

#include <algorithm>
#include <cstring>

namespace {

// BIFF8 record types.
enum : quint16 {
    kBof = 0x0809,
    kEof = 0x000A,
    kCodepage = 0x0042,
    kWindow1 = 0x003D,
    kFont = 0x0031,
    kFormat = 0x041E,
    kXf = 0x00E0,
    kStyle = 0x0293,
    kBoundsheet = 0x0085,
    kSst = 0x00FC,
    kContinue = 0x003C,
    kExtsst = 0x00FF,
    kDimensions = 0x0200,
    kWindow2 = 0x023E,
    kColinfo = 0x007D,
    kNumber = 0x0203,
    kLabelsst = 0x00FD,
};

// A record holds at most this many bytes of data; longer ones go on in CONTINUE records.
constexpr int kKayitSiniri = 8224;
// Texts longer than this are cut: one text then always fits in one record.
constexpr int kEnUzunMetin = 4000;

// Cell formats: 15 style formats come first, as every reader expects, then ours.
constexpr quint16 kXfNormal = 15;
// These are positions in the XF list that kitapAkisi() writes: the four cell XFs follow the 15
// style XFs in this order, so changing one side without the other restyles every cell.
constexpr quint16 kXfKalin = 16;
constexpr quint16 kXfTarih = 17;
constexpr quint16 kXfSaat = 18;
constexpr quint16 kTarihBicimi = 164;
constexpr quint16 kSaatBicimi = 165;

// Appends values little-endian to `b`. kayit() frames data as a record (type, byte count, data),
// and utf16() writes code units only, so callers write lengths and flags themselves.
class Bayt
{
public:
    QByteArray b;
    void u8(quint8 v) { b.append(char(v)); }
    void u16(quint16 v)
    {
        char t[2];
        qToLittleEndian(v, t);
        b.append(t, 2);
    }
    void u32(quint32 v)
    {
        char t[4];
        qToLittleEndian(v, t);
        b.append(t, 4);
    }
    void f64(double v)
    {
        quint64 bits;
        std::memcpy(&bits, &v, 8);
        char t[8];
        qToLittleEndian(bits, t);
        b.append(t, 8);
    }
    void utf16(const QString &s)
    {
        for (QChar c : s)
            u16(c.unicode());
    }
    void kayit(quint16 tur, const QByteArray &veri)
    {
        u16(tur);
        u16(quint16(veri.size()));
        b.append(veri);
    }
};

QByteArray bof(quint16 tur)
{
    Bayt v;
    v.u16(0x0600); // BIFF8
    v.u16(tur);
    v.u16(0x0DBB);
    v.u16(0x07CC);
    v.u32(0x00000000);
    v.u32(0x00000006);
    return v.b;
}

QByteArray font(bool kalin)
{
    Bayt v;
    v.u16(200);            // 10 points, in twentieths
    v.u16(kalin ? 1 : 0); // older readers take bold from here, Excel from the weight
    v.u16(0x7FFF); // automatic colour
    v.u16(kalin ? 700 : 400);
    v.u16(0);
    v.u8(0);
    v.u8(0);
    v.u8(0);
    v.u8(0);
    const QString ad = QStringLiteral("Arial");
    v.u8(quint8(ad.size()));
    v.u8(0x01); // two bytes per character
    v.utf16(ad);
    return v.b;
}

QByteArray format(quint16 numara, const QString &metin)
{
    Bayt v;
    v.u16(numara);
    v.u16(quint16(metin.size()));
    v.u8(0x01);
    v.utf16(metin);
    return v.b;
}

// Data of an XF record. `stil` chooses a style XF or a cell XF whose parent is style 0, and
// `kullanilan` is stored as given.
QByteArray xf(quint16 fontNo, quint16 bicimNo, bool stil, quint8 kullanilan)
{
    Bayt v;
    v.u16(fontNo);
    v.u16(bicimNo);
    v.u16(stil ? 0xFFF5 : 0x0001); // locked; a style has no parent (0xFFF)
    v.u8(0x20);                    // bottom aligned
    v.u8(0);
    v.u8(0);
    v.u8(kullanilan);
    v.u32(0);
    v.u32(0);
    v.u16(0x20C0); // pattern colours: automatic foreground and background
    return v.b;
}

quint16 xfNumarasi(XlsYazici::Bicim bicim)
{
    switch (bicim) {
    case XlsYazici::Bicim::Kalin:
        return kXfKalin;
    case XlsYazici::Bicim::Tarih:
        return kXfTarih;
    case XlsYazici::Bicim::Saat:
        return kXfSaat;
    case XlsYazici::Bicim::Normal:
        break;
    }
    return kXfNormal;
}

} // namespace

void XlsYazici::sayfaEkle(const QString &ad)
{
    Sayfa s;
    s.ad = ad.left(31);
    m_sayfalar.append(s);
}

// Makes the default sheet first, even when the cell then proves out of range, and widens the last
// sheet's used area for DIMENSIONS: cells at (0,0) and (9,3) leave sonSatir 9 and sonSutun 3.
bool XlsYazici::hucreYeri(int satir, int sutun)
{
    if (m_sayfalar.isEmpty())
        sayfaEkle(QStringLiteral("Sheet1"));
    if (satir < 0 || satir >= kEnFazlaSatir || sutun < 0 || sutun >= kEnFazlaSutun)
        return false;
    Sayfa &s = m_sayfalar.last();
    s.sonSatir = std::max(s.sonSatir, satir);
    s.sonSutun = std::max(s.sonSutun, sutun);
    return true;
}

// Every call counts toward the total uses in the SST header, but the table grows only for unseen
// texts, numbered in first-use order. Lookup is by the cut text, so texts equal in their first
// 4000 characters share an entry.
quint32 XlsYazici::metinNumarasi(const QString &deger)
{
    ++m_metinKullanimi;
    const QString metin = deger.left(kEnUzunMetin);
    auto it = m_metinNumaralari.constFind(metin);
    if (it != m_metinNumaralari.cend())
        return it.value();
    const quint32 numara = quint32(m_metinler.size());
    m_metinler.append(metin);
    m_metinNumaralari.insert(metin, numara);
    return numara;
}

void XlsYazici::metin(int satir, int sutun, const QString &deger, Bicim bicim)
{
    if (!hucreYeri(satir, sutun))
        return;
    // LABELSST data is 10 bytes: row, column and XF as 16-bit values, then the 32-bit shared text
    // index.
    Bayt v;
    v.u16(kLabelsst);
    v.u16(10);
    v.u16(quint16(satir));
    v.u16(quint16(sutun));
    v.u16(xfNumarasi(bicim));
    v.u32(metinNumarasi(deger));
    m_sayfalar.last().hucreler.append(v.b);
}

void XlsYazici::sayi(int satir, int sutun, double deger, Bicim bicim)
{
    if (!hucreYeri(satir, sutun))
        return;
    Bayt v;
    v.u16(kNumber);
    v.u16(14);
    v.u16(quint16(satir));
    v.u16(quint16(sutun));
    v.u16(xfNumarasi(bicim));
    v.f64(deger);
    m_sayfalar.last().hucreler.append(v.b);
}

void XlsYazici::tarih(int satir, int sutun, const QDate &deger)
{
    sayi(satir, sutun, gunSayisi(deger), Bicim::Tarih);
}

void XlsYazici::saat(int satir, int sutun, const QTime &deger)
{
    // A time is a fraction of a day: 12:00 is 43,200,000 ms, giving 0.5.
    sayi(satir, sutun, deger.msecsSinceStartOfDay() / 86400000.0, Bicim::Saat);
}

void XlsYazici::sutunGenisligi(int sutun, double karakter)
{
    if (m_sayfalar.isEmpty())
        sayfaEkle(QStringLiteral("Sheet1"));
    // Widths are only stored here; kitapAkisi() writes them as COLINFO records of the sheet that
    // was last at the time of the call.
    if (sutun >= 0 && sutun < kEnFazlaSutun)
        m_sayfalar.last().genislikler.append({sutun, karakter});
}

double XlsYazici::gunSayisi(const QDate &tarih)
{
    return double(QDate(1899, 12, 30).daysTo(tarih));
}

QByteArray XlsYazici::kitapAkisi() const
{
    Bayt g;
    g.kayit(kBof, bof(0x0005));
    {
        Bayt v;
        v.u16(1200); // texts are UTF-16
        g.kayit(kCodepage, v.b);
    }
    {
        Bayt v;
        v.u16(0);
        v.u16(0);
        v.u16(0x4000);
        v.u16(0x2000);
        v.u16(0x0038);
        v.u16(0);
        v.u16(0);
        v.u16(1);
        v.u16(0x0258);
        g.kayit(kWindow1, v.b);
    }
    // Four plain fonts (the format never uses number 4), then the bold one as number 5.
    for (int i = 0; i < 4; ++i)
        g.kayit(kFont, font(false));
    g.kayit(kFont, font(true));
    g.kayit(kFormat, format(kTarihBicimi, QStringLiteral("mm.dd.yyyy")));
    g.kayit(kFormat, format(kSaatBicimi, QStringLiteral("hh:mm")));
    // Style XF 0 and the 14 that follow fill indices 0 to 14, so the four cell XFs after them land
    // on 15 to 18, the values of kXfNormal to kXfSaat.
    g.kayit(kXf, xf(0, 0, true, 0x00));
    for (int i = 1; i < 15; ++i)
        g.kayit(kXf, xf(0, 0, true, 0xF4));
    g.kayit(kXf, xf(0, 0, false, 0x00));
    g.kayit(kXf, xf(5, 0, false, 0xFC));
    g.kayit(kXf, xf(0, kTarihBicimi, false, 0xFC));
    g.kayit(kXf, xf(0, kSaatBicimi, false, 0xFC));
    {
        Bayt v;
        v.u16(0x8000); // built-in style on format 0
        v.u8(0);       // "Normal"
        v.u8(0xFF);
        g.kayit(kStyle, v.b);
    }

    // A copy, so that a writer with no sheets still yields one empty sheet in this const method.
    QList<Sayfa> sayfalar = m_sayfalar;
    if (sayfalar.isEmpty())
        sayfalar.append(Sayfa{QStringLiteral("Sheet1"), {}, {}, -1, -1});
    QList<int> konumYerleri; // where each sheet's stream position goes in `g`
    for (const Sayfa &s : sayfalar) {
        Bayt v;
        // +4 skips the record header to the 32-bit stream position, written as 0 now and patched
        // once the sheet's start is known.
        konumYerleri.append(int(g.b.size()) + 4);
        v.u32(0);
        v.u8(0); // visible
        v.u8(0); // worksheet
        v.u8(quint8(s.ad.size()));
        v.u8(0x01);
        v.utf16(s.ad);
        g.kayit(kBoundsheet, v.b);
    }

    // The shared texts, in records of at most kKayitSiniri bytes; a text never straddles
    // two records. Every `kova`-th text is indexed in EXTSST.
    const int kova = std::max(8, int(m_metinler.size()) / 128 + 1);
    // Example: 3,000 texts give 3000/128 + 1 = 24, so every 24th text is indexed; 500 texts give
    // 4, raised to 8. Each entry holds the text's absolute stream position and its offset from its
    // record's start.
    QList<QPair<quint32, quint16>> dizin;
    {
        QList<QByteArray> parcalar;
        Bayt v;
        v.u32(m_metinKullanimi);
        v.u32(quint32(m_metinler.size()));
        QList<QPair<int, int>> yerler; // record number, offset in its data
        for (const QString &metin : m_metinler) {
            // A text takes a 16-bit length, a flag byte and 2 bytes per character. At the
            // 4000-character cap that is 8003 bytes, so it always fits a fresh record and is never
            // cut here.
            const int boy = 3 + 2 * int(metin.size());
            if (v.b.size() + boy > kKayitSiniri) {
                parcalar.append(v.b);
                v.b.clear();
            }
            yerler.append({int(parcalar.size()), int(v.b.size())});
            v.u16(quint16(metin.size()));
            v.u8(0x01);
            v.utf16(metin);
        }
        parcalar.append(v.b);
        QList<int> kayitBaslari;
        int konum = int(g.b.size());
        for (int i = 0; i < parcalar.size(); ++i) {
            kayitBaslari.append(konum);
            g.kayit(i == 0 ? kSst : kContinue, parcalar.at(i));
            konum = int(g.b.size());
        }
        for (int i = 0; i < yerler.size(); i += kova) {
            // +4 counts the record header: the first text sits at data offset 8, after the two
            // counts, so its offset is 12.
            const int ofset = yerler.at(i).second + 4;
            dizin.append({quint32(kayitBaslari.at(yerler.at(i).first) + ofset), quint16(ofset)});
        }
    }
    {
        Bayt v;
        v.u16(quint16(kova));
        for (const auto &[konum, ofset] : dizin) {
            v.u32(konum);
            v.u16(ofset);
            v.u16(0);
        }
        g.kayit(kExtsst, v.b);
    }
    g.kayit(kEof, {});

    // Sheet blocks are appended to a copy of the global block. Each BOUNDSHEET gets the size
    // reached just before that sheet's BOF, which is where the sheet starts in the stream.
    QByteArray akis = g.b;
    for (int i = 0; i < sayfalar.size(); ++i) {
        const Sayfa &s = sayfalar.at(i);
        qToLittleEndian(quint32(akis.size()), akis.data() + konumYerleri.at(i));
        Bayt v;
        v.kayit(kBof, bof(0x0010));
        for (const auto &[sutun, karakter] : s.genislikler) {
            Bayt c;
            c.u16(quint16(sutun));
            c.u16(quint16(sutun));
            // Widths are in 1/256 of a character, so 12.5 gives 3200. Clamping to 1 through 255
            // first keeps the value within the 16-bit field.
            c.u16(quint16(std::clamp(karakter, 1.0, 255.0) * 256));
            c.u16(kXfNormal);
            c.u16(0);
            c.u16(0);
            v.kayit(kColinfo, c.b);
        }
        {
            Bayt d;
            d.u32(0);
            // Bounds are last row and column plus one; a sheet with no cells has -1 and writes 0.
            d.u32(quint32(s.sonSatir + 1));
            d.u16(0);
            d.u16(quint16(s.sonSutun + 1));
            d.u16(0);
            v.kayit(kDimensions, d.b);
        }
        v.b.append(s.hucreler);
        {
            Bayt w;
            w.u16(i == 0 ? 0x06B6 : 0x00B6); // grid lines, headings; the first sheet selected
            w.u16(0);
            w.u16(0);
            w.u16(64);
            w.u16(0);
            w.u16(0);
            w.u16(0);
            w.u32(0);
            v.kayit(kWindow2, w.b);
        }
        v.kayit(kEof, {});
        akis.append(v.b);
    }
    return akis;
}

namespace {

constexpr quint32 kBos = 0xFFFFFFFF;       // FREESECT, NOSTREAM
constexpr quint32 kZincirSonu = 0xFFFFFFFE; // ENDOFCHAIN
constexpr quint32 kFatSektoru = 0xFFFFFFFD;
constexpr quint32 kDifatSektoru = 0xFFFFFFFC;
constexpr int kSektor = 512;
constexpr int kSektorBasinaNumara = kSektor / 4;
constexpr int kBaslikDifat = 109;

QByteArray dizinGirdisi(const QString &ad, quint8 tur, quint32 cocuk, quint32 baslangic,
                        quint32 boy)
{
    Bayt v;
    v.utf16(ad);
    v.b.append(QByteArray(64 - v.b.size(), '\0'));
    v.u16(ad.isEmpty() ? 0 : quint16(2 * (ad.size() + 1)));
    v.u8(tur);
    v.u8(tur ? 1 : 0); // black; a free entry is all zeros but for its links
    v.u32(kBos);
    v.u32(kBos);
    v.u32(cocuk);
    v.b.append(QByteArray(16 + 4 + 8 + 8, '\0'));
    v.u32(baslangic);
    v.u32(boy);
    v.u32(0);
    return v.b;
}

// The stream as the only stream ("Workbook") of a compound file of 512-byte sectors:
// the stream's sectors, one directory sector, the FAT and, for large files, DIFAT sectors.
QByteArray bilesikDosya(QByteArray akis)
{
    // Streams under 4096 bytes would belong in the mini stream; padding keeps it simple.
    if (akis.size() < 4096)
        akis.append(QByteArray(4096 - akis.size(), '\0'));
    // The directory size includes the padding to 4096 but not the padding to a whole sector.
    const quint32 akisBoyu = quint32(akis.size());
    const int akisSektoru = (int(akis.size()) + kSektor - 1) / kSektor;
    akis.append(QByteArray(akisSektoru * kSektor - akis.size(), '\0'));

    // Grows the FAT until its entries cover every sector, its own and the DIFAT's included. For
    // example, 10 stream sectors need 10 + 1 + 1 = 12 entries, which one 128-entry FAT sector
    // holds. Beyond the 109 FAT sectors the header lists, each DIFAT sector lists 127 more.
    int fat = 1;
    int difat = 0;
    for (;;) {
        difat = fat > kBaslikDifat ? (fat - kBaslikDifat + 126) / 127 : 0;
        if (akisSektoru + 1 + fat + difat <= fat * kSektorBasinaNumara)
            break;
        ++fat;
    }
    // Sectors are numbered from the one after the 512-byte header: the stream sectors from 0, then
    // the directory, the FAT and the DIFAT.
    const quint32 dizinSektoru = quint32(akisSektoru);
    const quint32 ilkFat = dizinSektoru + 1;
    const quint32 ilkDifat = ilkFat + quint32(fat);

    QList<quint32> tablo(fat * kSektorBasinaNumara, kBos);
    for (int i = 0; i < akisSektoru; ++i)
        tablo[i] = i + 1 < akisSektoru ? quint32(i + 1) : kZincirSonu;
    tablo[dizinSektoru] = kZincirSonu;
    for (int i = 0; i < fat; ++i)
        tablo[ilkFat + i] = kFatSektoru;
    for (int i = 0; i < difat; ++i)
        tablo[ilkDifat + i] = kDifatSektoru;

    // The header fields come to 76 bytes and its 109 DIFAT entries to 436, so the header fills
    // exactly one 512-byte sector before the stream.
    Bayt b;
    b.b.reserve(kSektor * (2 + akisSektoru + fat + difat));
    const unsigned char imza[] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
    b.b.append(reinterpret_cast<const char *>(imza), 8);
    b.b.append(QByteArray(16, '\0'));
    b.u16(0x003E);
    b.u16(0x0003);
    b.u16(0xFFFE);
    b.u16(9); // 512-byte sectors
    b.u16(6); // 64-byte mini sectors
    b.b.append(QByteArray(6, '\0'));
    b.u32(0);
    b.u32(quint32(fat));
    b.u32(dizinSektoru);
    b.u32(0);
    // This is the mini stream cutoff; the padding above keeps the stream at or over it, so no mini
    // stream is needed.
    b.u32(4096);
    b.u32(kZincirSonu);
    b.u32(0);
    b.u32(difat ? ilkDifat : kZincirSonu);
    b.u32(quint32(difat));
    for (int i = 0; i < kBaslikDifat; ++i)
        b.u32(i < fat ? ilkFat + quint32(i) : kBos);

    b.b.append(akis);

    // Four 128-byte entries fill the one directory sector: the root (child entry 1, start
    // ENDOFCHAIN and size 0, as there is no mini stream), the stream and two free entries.
    b.b.append(dizinGirdisi(QStringLiteral("Root Entry"), 5, 1, kZincirSonu, 0));
    b.b.append(dizinGirdisi(QStringLiteral("Workbook"), 2, kBos, 0, akisBoyu));
    b.b.append(dizinGirdisi(QString(), 0, kBos, 0, 0));
    b.b.append(dizinGirdisi(QString(), 0, kBos, 0, 0));

    for (quint32 n : tablo)
        b.u32(n);

    // DIFAT sectors continue past the header's 109 entries. Each holds 127 FAT sector numbers,
    // then the next DIFAT sector or ENDOFCHAIN.
    int sonraki = kBaslikDifat;
    for (int i = 0; i < difat; ++i) {
        for (int j = 0; j < 127; ++j, ++sonraki)
            b.u32(sonraki < fat ? ilkFat + quint32(sonraki) : kBos);
        b.u32(i + 1 < difat ? ilkDifat + quint32(i + 1) : kZincirSonu);
    }
    return b.b;
}

} // namespace

QByteArray XlsYazici::dosya() const
{
    return bilesikDosya(kitapAkisi());
}

bool XlsYazici::kaydet(const QString &yol) const
{
    // An existing file is replaced only by a complete new one.
    QSaveFile f(yol);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    const QByteArray b = dosya();
    // The && skips commit() after a short write, and an uncommitted QSaveFile drops its temporary
    // file.
    return f.write(b) == b.size() && f.commit();
}
