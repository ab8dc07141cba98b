#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// Text frames of the MW card-controller bus. The system polls one controller at a time
// with "%CA" + address + "**" CR; the controller replies "$CA" + address (3 characters)
// + status + card (8 hexadecimal digits) + "**"; a card read is answered with "%AP".

// A reply as the controller sends it, without any framing noise.
struct MwYanit
{
    QByteArray adres; // three characters, compared with the polled entry's address text
    char durum = 0;   // 'Y': a card was read; anything else: nothing to report
    QByteArray kart;  // eight characters, passed back unchanged in the answer
};

// Address text of a device number: decimal, at least three characters with leading "0",
// at most five (so 7 -> "007", 1234 -> "1234").
QString mwAdresMetni(int cihazno);

QByteArray mwSorguCercevesi(const QString &adres);
// The answer to a card read: the card text as received and "Y" (allow) or "N" (refuse).
QByteArray mwCevapCercevesi(const QString &adres, const QByteArray &kart, bool izin);

// Card text of a hexadecimal card field: its value in decimal, padded on the left with
// `dolgu` to `genislik` characters or cut to its last `genislik` characters. Digits are
// read from the right in either case; any other character counts as 0; at most the last
// ten digits are used.
QString hexkartmetni(const QByteArray &kart, QChar dolgu, int genislik);

// The receive filter: keeps only the characters a reply can hold ("$", "*", digits,
// "A", "C", "N", "Y", "a"-"f"). The controllers write card digits in lower case, so an
// upper-case "B", "D", "E" or "F" is line noise.
QByteArray mwSuz(const QByteArray &bytes);

// Takes the first complete reply off the front of a filtered receive buffer: text before
// "$CA" is dropped, a "$CA" not followed by a well-formed reply is skipped, and the
// reply itself is removed up to and including its first "**". Without a complete reply
// the buffer keeps what may still become one and the result is empty.
std::optional<MwYanit> mwYanitAyikla(QByteArray &tampon);
