#include "personeldenetimi.h"

#include "database.h"

namespace PersonelMesaji {

QString kartVerilmis(const QString &kartno, const QString &sahibi)
{
    return QStringLiteral("Card No %1 is already given to %2.").arg(kartno, sahibi);
}

QString gecersizTarih(const QString &metin)
{
    return QStringLiteral("'%1' is not a valid date.").arg(metin);
}

} // namespace PersonelMesaji

namespace {
const QString kTarihBicimi = QStringLiteral("dd.MM.yyyy");
}

TarihMetni TarihMetni::oku(const QString &metin)
{
    // A masked field holds its separators even when nothing was typed.
    QString rakamlar = metin;
    rakamlar.remove(QLatin1Char('.')).remove(QLatin1Char('_'));
    if (rakamlar.trimmed().isEmpty())
        return {};
    const QDate tarih = QDate::fromString(metin.trimmed(), kTarihBicimi);
    if (!tarih.isValid())
        return {Durum::Hatali, {}};
    return {Durum::Gecerli, tarih};
}

QString TarihMetni::yaz(const QDate &tarih)
{
    return tarih.isValid() ? tarih.toString(kTarihBicimi) : QString();
}

bool kartSahibi(Database &db, const QString &kartno, qint64 haricId, QString &sahibi)
{
    sahibi.clear();
    QSqlQuery q;
    // The same comparison as the engine's look-up of a read card.
    if (!db.exec(q,
                 QStringLiteral("select adi, soyadi from personel_kartlari where kartno=? "
                                "and id<>? order by id limit 1"),
                 {kartno, haricId}))
        return false;
    if (q.next())
        sahibi = q.value(0).toString() + QLatin1Char(' ') + q.value(1).toString();
    return true;
}

PersonelHatasi personelDenetle(const PersonelGirdisi &girdi, Database &db)
{
    using Alan = PersonelHatasi::Alan;
    if (girdi.kartno.trimmed().isEmpty())
        return {Alan::Kartno, PersonelMesaji::kartBos};
    const TarihMetni giris = TarihMetni::oku(girdi.giristarihi);
    if (giris.durum == TarihMetni::Durum::Bos)
        return {Alan::Giristarihi, PersonelMesaji::tarihBos};
    if (giris.durum == TarihMetni::Durum::Hatali)
        return {Alan::Giristarihi, PersonelMesaji::gecersizTarih(girdi.giristarihi)};
    if (TarihMetni::oku(girdi.cikistarihi).durum == TarihMetni::Durum::Hatali)
        return {Alan::Cikistarihi, PersonelMesaji::gecersizTarih(girdi.cikistarihi)};

    // Two persons on one card make the door decide for whichever row the engine finds
    // first.
    if (girdi.eskiKartno.isNull() || girdi.kartno != girdi.eskiKartno) {
        QString sahibi;
        if (!kartSahibi(db, girdi.kartno, girdi.id, sahibi))
            return {Alan::Kartno, db.lastError().text()};
        if (!sahibi.isEmpty())
            return {Alan::Kartno, PersonelMesaji::kartVerilmis(girdi.kartno, sahibi)};
    }
    return {};
}

QString resimDenetle(const QByteArray &veri, const QString &dosya)
{
    // Every JPEG file begins with the start-of-image marker and a further marker.
    if (!veri.startsWith(QByteArray("\xFF\xD8\xFF", 3)))
        return QStringLiteral("'%1' is not a JPEG picture.").arg(dosya);
    // The column holds 16 MB and a statement may carry 16 MB (the server's default
    // max_allowed_packet); beyond either the picture would be cut or refused.
    constexpr qsizetype kEnBuyuk = 8 * 1024 * 1024;
    if (veri.size() > kEnBuyuk)
        return QStringLiteral("'%1' is larger than 8 MB.").arg(dosya);
    return {};
}

QString buyukHarfli(const QString &metin)
{
    QString sonuc = metin;
    sonuc.replace(QChar(0x0131), QLatin1Char('I'));
    return sonuc.toUpper();
}
