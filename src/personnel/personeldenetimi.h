#pragma once

#include <QDate>
#include <QString>
#include <QVariant>

class Database;

// The rules of a personnel row as the personnel window posts it, and its texts.
namespace PersonelMesaji {
inline const QString uyari = QStringLiteral("UYARI");
inline const QString kartBos = QStringLiteral("Card No could not leave empty!");
inline const QString tarihBos = QStringLiteral("Date of Employment could not leave empty!");
inline const QString silinsinMi = QStringLiteral("Are you sure want to delete this personnel? ");
inline const QString silmeBasligi = QStringLiteral("Warning");
// "Card No 0001234567 is already given to AHMET YILMAZ."
QString kartVerilmis(const QString &kartno, const QString &sahibi);
// "'31.02.2024' is not a valid date."
QString gecersizTarih(const QString &metin);
} // namespace PersonelMesaji

// What stops a personnel row from being posted, and the field that gets the focus.
struct PersonelHatasi
{
    enum class Alan { Yok, Kartno, Giristarihi, Cikistarihi };
    Alan alan = Alan::Yok;
    QString mesaj;

    bool var() const { return alan != Alan::Yok || !mesaj.isEmpty(); }
};

// A date field's text ("dd.MM.yyyy"): blank, a date, or something that is no date.
struct TarihMetni
{
    enum class Durum { Bos, Gecerli, Hatali };
    Durum durum = Durum::Bos;
    QDate tarih;

    static TarihMetni oku(const QString &metin);
    static QString yaz(const QDate &tarih);
};

// The row being posted, as the window holds it.
struct PersonelGirdisi
{
    qint64 id = 0;            // 0 for a new row
    QString kartno;
    QString eskiKartno;       // as stored before this edit; null for a new row
    QString giristarihi;      // the fields' texts
    QString cikistarihi;
};

// The checks of a post, in the order the operator meets them: the card number (blanks
// only), the employment date (required), a leaving date that is no date, and a card number
// that another person already has. The last is asked of the database only when the number
// is new or changed, so persons that already share a number from older data can still be
// edited. A failing statement is reported as a message too.
PersonelHatasi personelDenetle(const PersonelGirdisi &girdi, Database &db);

// Name of the person (adi, one blank, soyadi) other than `haricId` who has `kartno`,
// compared as the engine finds a person; empty when nobody has it. False when the
// statement failed.
bool kartSahibi(Database &db, const QString &kartno, qint64 haricId, QString &sahibi);

// Why the bytes of `dosya` cannot be a person's photo (not a JPEG picture, or larger than
// 8 MB); empty when they can.
QString resimDenetle(const QByteArray &veri, const QString &dosya);

// Name fields hold upper case; "ı" is entered as "I".
QString buyukHarfli(const QString &metin);
