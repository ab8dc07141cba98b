/*
 * Builds and reads the eight-byte EGS frames. Station frames are written as spaced hex text, with
 * addresses and counts filled in by inttohex, and turned into bytes by hextotext, so a malformed
 * text gives an empty frame rather than a short one. Received frames are classified by cerceveTuru
 * and decoded by kartNumarasi and kartMetni. Before that, Toplayici cuts them out of the raw byte
 * stream with a shape test such as denetleyiciSekli.
 */
#include "egscerceve.h"

#include "metinler.h"

#include <algorithm>

namespace egs {

namespace {

// Only upper-case digits count, matching what inttohex writes; a lower-case 'a' gives -1 and makes
// hextotext reject the whole text.
int hexRakami(QChar c)
{
    if (c >= u'0' && c <= u'9')
        return c.unicode() - u'0';
    if (c >= u'A' && c <= u'F')
        return c.unicode() - u'A' + 10;
    return -1;
}

} // namespace

bool byteAraligindaMi(int value)
{
    return value >= 0 && value <= 255;
}

QString inttohex(int value)
{
    if (!byteAraligindaMi(value))
        return {};
    return QStringLiteral("%1").arg(value, 2, 16, QLatin1Char('0')).toUpper();
}

QByteArray hextotext(const QString &text)
{
    const QString t = text.trimmed();
    // Eight pairs with seven blanks need 23 characters; the last pair ends at index 22, so shorter
    // text is refused before any indexing.
    if (t.size() < 3 * kCerceveBoyu - 1)
        return {};
    QByteArray bytes;
    for (int i = 0; i < kCerceveBoyu; ++i) {
        const int high = hexRakami(t[3 * i]);
        const int low = hexRakami(t[3 * i + 1]);
        if (high < 0 || low < 0)
            return {};
        bytes += char(high * 16 + low);
    }
    return bytes;
}

QString hexMetni(const QByteArray &bytes)
{
    return QString::fromLatin1(bytes.toHex(' ').toUpper());
}

QByteArray ilkYayin()
{
    return hextotext(QStringLiteral("01 32 AA 01 FF FF FF 09"));
}

QByteArray kesifIstegi()
{
    return hextotext(QStringLiteral("01 07 FF 01 FF FF FF 09"));
}

QByteArray adresAtama(quint8 simdikiAdres, quint8 yeniAdres)
{
    return hextotext(QStringLiteral("%1 19 84 %2 19 19 19 09")
                       .arg(inttohex(simdikiAdres), inttohex(yeniAdres)));
}

QByteArray cihazSayisi(quint8 sayi)
{
    return hextotext(QStringLiteral("01 00 %1 01 01 FF FF 09").arg(inttohex(sayi)));
}

QByteArray cevap(quint8 adres, quint8 izin)
{
    return hextotext(
        QStringLiteral("%1 %2 02 01 01 FF FF 09").arg(inttohex(adres), inttohex(izin)));
}

QByteArray kesifCevabi(quint8 adres)
{
    return hextotext(QStringLiteral("%1 07 02 01 01 00 AB AB").arg(inttohex(adres)));
}

QByteArray kesifSonu()
{
    return QByteArray(kCerceveBoyu, '\0');
}

QByteArray kartOkuma(quint8 adres, quint32 kart)
{
    return hextotext(QStringLiteral("%1 00 %2 %3 %4 %5 AB AB")
                       .arg(inttohex(adres), inttohex(kart >> 24), inttohex((kart >> 16) & 0xFF),
                            inttohex((kart >> 8) & 0xFF), inttohex(kart & 0xFF)));
}

Tur cerceveTuru(const QByteArray &f, bool okumaModu)
{
    if (f.size() != kCerceveBoyu)
        return Tur::Tanimsiz;
    const auto b = [&f](int i) { return quint8(f[i]); };
    const bool abAb = b(6) == 0xAB && b(7) == 0xAB;
    // In reading mode the AB AB tail alone decides, so any frame ending in AB AB counts as a card
    // read there.
    if (okumaModu)
        return abAb ? Tur::KartOkuma : Tur::Tanimsiz;
    if (abAb && b(1) == 0x07 && b(2) == 0x02 && b(3) == 0x01 && b(4) == 0x01)
        return Tur::KesifCevabi;
    if (f == kesifSonu())
        return Tur::KesifSonu;
    return Tur::Tanimsiz;
}

qint32 kartNumarasi(const QByteArray &f)
{
    // Bytes 2-5 are read big-endian: 00 01 E2 40 gives 123456, and a first byte of 80 or more
    // gives a negative number.
    const quint32 n = quint32(quint8(f[2])) << 24 | quint32(quint8(f[3])) << 16
                      | quint32(quint8(f[4])) << 8 | quint32(quint8(f[5]));
    return qint32(n);
}

QString kartMetni(qint32 kart)
{
    // Below -999999999 the signed text has eleven characters, and keeping its last ten
    // would drop the minus sign and give the text of another card (-2147483647 would read
    // as card 2147483647). Those cards take their unsigned reading instead
    // (2147483648-3294967296), which no other card can produce.
    if (kart < -999'999'999)
        return QString::number(quint32(kart));
    return sayimetni(10, 0, 1, true, kart);
}

bool denetleyiciSekli(const char *b)
{
    if (quint8(b[6]) == 0xAB && quint8(b[7]) == 0xAB)
        return true;
    return std::all_of(b, b + kCerceveBoyu, [](char c) { return c == 0; });
}

bool istasyonSekli(const char *b)
{
    return b[kCerceveBoyu - 1] == 0x09;
}

QList<QByteArray> Toplayici::ekle(const QByteArray &bytes, qint64 simdiMs)
{
    // A gap longer than m_sessizlikMs since the last non-empty read drops the held partial frame
    // before the new bytes join it; an empty read never moves m_sonBayt.
    if (!m_parca.isEmpty() && simdiMs - m_sonBayt > m_sessizlikMs)
        m_parca.clear();
    if (!bytes.isEmpty())
        m_sonBayt = simdiMs;
    m_parca += bytes;
    QList<QByteArray> frames;
    qsizetype bas = 0;
    qsizetype i = 0;
    // Example: two noise bytes then a frame (10 bytes held). Positions 0 and 1 fail the shape test
    // and position 2 passes, so the frame is taken and i and bas both become 10.
    while (i + kCerceveBoyu <= m_parca.size()) {
        if (m_sekil(m_parca.constData() + i)) {
            frames << m_parca.mid(i, kCerceveBoyu);
            i += kCerceveBoyu;
            bas = i;
        } else {
            ++i;
        }
    }
    // Only the last seven bytes can still begin a frame; older ones were noise.
    m_parca.remove(0, qMax(bas, m_parca.size() - (kCerceveBoyu - 1)));
    return frames;
}

} // namespace egs
