#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// Frames of the EGS card-controller bus: every frame, in both directions, is eight
// bytes, and byte 0 of a received frame is the sender's bus address. Pure functions
// over bytes; nothing here touches a port or the database.
namespace egs {

inline constexpr int kCerceveBoyu = 8;

// Two upper-case hexadecimal digits of a bus byte (05, 1A, FF); empty outside 0-255.
QString inttohex(int value);
// Bytes of a frame text of eight pairs separated by single blanks ("01 07 FF 01 FF FF
// FF 09"). The text is trimmed; the pairs stand at characters 1-2, 4-5, ... 22-23 and
// use the digits 0-9 and A-F. Empty when the text is not such a frame.
QByteArray hextotext(const QString &text);
// A frame as the trace and the simulator print it: "01 07 FF 01 FF FF FF 09".
QString hexMetni(const QByteArray &bytes);

bool byteAraligindaMi(int value);

// Frames the station sends.
QByteArray ilkYayin();                                // first broadcast of the addressing
QByteArray kesifIstegi();                             // discovery request
QByteArray adresAtama(quint8 simdikiAdres, quint8 yeniAdres);
QByteArray cihazSayisi(quint8 sayi);                  // how many controllers the bus has
QByteArray cevap(quint8 adres, quint8 izin);          // 01 allow, 02 refuse
// Frames the controllers send (the bus simulator and tests use them).
QByteArray kesifCevabi(quint8 adres);
QByteArray kesifSonu();
QByteArray kartOkuma(quint8 adres, quint32 kart);

enum class Tur { KesifCevabi, KesifSonu, KartOkuma, Tanimsiz };
// What a received frame means in the mode the station is in: while discovering only the
// discovery reply and the end of discovery count, while reading only card reads.
Tur cerceveTuru(const QByteArray &frame, bool okumaModu);

// The card number of a card read, most significant byte first, read as signed 32 bits.
qint32 kartNumarasi(const QByteArray &frame);
// The credential text of a card number: ten decimal digits with leading zeros.
QString kartMetni(qint32 kart);

// Whether eight bytes have the shape of a frame a controller sends: a card read or a
// discovery reply ends in AB AB, the end of discovery is eight zero bytes.
bool denetleyiciSekli(const char *sekizBayt);
// Whether eight bytes have the shape of a frame the station sends: all end in 09.
bool istasyonSekli(const char *sekizBayt);

// Collects received bytes into frames. The bus has no frame marker, so frames are found
// two ways: a quiet gap ends whatever partial frame came before it (noise, a cut frame),
// and without a gap the assembler slides over the bytes it holds to the first eight that
// have the shape of a frame, dropping the bytes before them as noise.
class Toplayici
{
public:
    using Sekil = bool (*)(const char *sekizBayt);

    // At 9600 baud a byte takes about 1 ms and a frame 8.3 ms; a controller sends a frame
    // in one go, so 3.5 character times (3.6 ms) of quiet already end it. A USB serial
    // adapter delivers what it holds every 16 ms by default, which can split one frame
    // into reads that far apart: 30 ms covers that with room for a busy event loop, and
    // stays far below the time between two card reads.
    static constexpr qint64 kSessizlikMs = 30;

    explicit Toplayici(Sekil sekil = denetleyiciSekli, qint64 sessizlikMs = kSessizlikMs)
        : m_sekil(sekil), m_sessizlikMs(sessizlikMs)
    {
    }

    // The complete frames that `bytes`, arriving at `simdiMs`, finish, in order.
    QList<QByteArray> ekle(const QByteArray &bytes, qint64 simdiMs);
    qsizetype bekleyen() const { return m_parca.size(); }
    void temizle() { m_parca.clear(); }

private:
    Sekil m_sekil;
    qint64 m_sessizlikMs;
    qint64 m_sonBayt = 0;
    QByteArray m_parca;
};

} // namespace egs
