/*
 * Builds and reads the text frames of the MW bus: address text, poll and answer frames, decimal
 * card text from the hexadecimal card field, a filter for received bytes and the cutting of
 * replies out of the filtered buffer. Received bytes go through mwSuz before they are appended to
 * the buffer that mwYanitAyikla consumes in place, one reply per call.
 */
#include "mwcerceve.h"

namespace {

const QByteArray kYanitBasi = QByteArrayLiteral("$CA");
const QByteArray kSon = QByteArrayLiteral("**");
constexpr qsizetype kYanitUzunlugu = 17; // "$CA" + 3 + 1 + 8 + "**"
constexpr int kEnFazlaHexBasamak = 10;

int hexDegeri(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return 0;
}

bool kabulEdilir(char c)
{
    return c == '$' || c == '*' || (c >= '0' && c <= '9') || c == 'A' || c == 'C' || c == 'N'
        || c == 'Y' || (c >= 'a' && c <= 'f');
}

} // namespace

QString mwAdresMetni(int cihazno)
{
    // Padding comes before the cut: 7 gives "7" then "007", and 123456 gives "123456" then
    // "12345", its first five digits.
    return QString::number(cihazno).rightJustified(3, QLatin1Char('0')).left(5);
}

QByteArray mwSorguCercevesi(const QString &adres)
{
    return "%CA" + adres.toLatin1() + "**\r";
}

QByteArray mwCevapCercevesi(const QString &adres, const QByteArray &kart, bool izin)
{
    return "%AP" + adres.toLatin1() + kart + (izin ? "Y" : "N") + "**\r";
}

QString hexkartmetni(const QByteArray &kart, QChar dolgu, int genislik)
{
    quint64 deger = 0;
    // At most ten hex digits are 40 bits, so the value cannot overflow the 64-bit accumulator.
    const QByteArray basamaklar = kart.right(kEnFazlaHexBasamak);
    for (char c : basamaklar)
        deger = deger * 16 + quint64(hexDegeri(c));
    const QString metin = QString::number(deger);
    // "0000ABCD" gives 43981, and with `genislik` 10 and "0" as `dolgu` that becomes "0000043981".
    if (metin.size() > genislik)
        return metin.right(genislik);
    return metin.rightJustified(genislik, dolgu);
}

QByteArray mwSuz(const QByteArray &bytes)
{
    QByteArray kalan;
    kalan.reserve(bytes.size());
    for (char c : bytes) {
        if (kabulEdilir(c))
            kalan += c;
    }
    return kalan;
}

std::optional<MwYanit> mwYanitAyikla(QByteArray &tampon)
{
    for (;;) {
        const qsizetype bas = tampon.indexOf(kYanitBasi);
        if (bas < 0) {
            // Only a "$" or "$C" at the very end can still grow into a reply.
            tampon.remove(0, qMax<qsizetype>(0, tampon.size() - (kYanitBasi.size() - 1)));
            return std::nullopt;
        }
        tampon.remove(0, bas);
        if (tampon.size() < kYanitUzunlugu)
            return std::nullopt;
        // The two bytes after the address, status and card must be "**"; otherwise only the three
        // bytes of this "$CA" are dropped, so a "$CA" inside them can still start a reply.
        if (tampon.mid(15, 2) != kSon) {
            tampon.remove(0, kYanitBasi.size());
            continue;
        }
        MwYanit yanit{tampon.mid(3, 3), tampon.at(6), tampon.mid(7, 8)};
        // The cut ends at the first "**", which is at index 15 unless one occurs earlier among the
        // address, status and card bytes.
        tampon.remove(0, tampon.indexOf(kSon) + kSon.size());
        return yanit;
    }
}
