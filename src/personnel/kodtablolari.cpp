#include "kodtablolari.h"

#include "ayarlar.h"
#include "database.h"

#include <QSqlRecord>

QString kodTablosuAdi(KodTablosu tablo)
{
    switch (tablo) {
    case KodTablosu::Sirket: return QStringLiteral("kodlar_sirket");
    case KodTablosu::Departman: return QStringLiteral("kodlar_departman");
    case KodTablosu::Bolum: return QStringLiteral("kodlar_bolum");
    }
    return {};
}

QString kodAdi(KodTablosu tablo, const Ayarlar &ayarlar)
{
    switch (tablo) {
    case KodTablosu::Sirket: return ayarlar.sirket;
    case KodTablosu::Departman: return ayarlar.departman;
    case KodTablosu::Bolum: return ayarlar.bolum;
    }
    return {};
}

QString kodBasligi(KodTablosu tablo, const Ayarlar &ayarlar)
{
    return kodAdi(tablo, ayarlar) + QStringLiteral(" Definition");
}

QList<KolonTanimi> kodKolonlari()
{
    return {
        {QStringLiteral("id"), QStringLiteral("ID"), KolonTanimi::Tur::Sayi, false, {}},
        {QStringLiteral("aciklama"), QStringLiteral("Explanation"), KolonTanimi::Tur::Metin,
         false, {}},
    };
}

QString kodDenetle(const QSqlRecord &kayit)
{
    const QString aciklama = kayit.value(QStringLiteral("aciklama")).toString();
    // The column is NOT NULL with an empty default, so the server would take an empty
    // description; every list that shows the codes would then show a blank.
    if (aciklama.trimmed().isEmpty())
        return QStringLiteral("Field 'Explanation' must have a value.");
    // Without strict mode the server would cut a longer text silently.
    if (aciklama.size() > kKodAciklamaUzunlugu) {
        return QStringLiteral("Explanation \"%1\" is longer than %2 characters.")
            .arg(aciklama)
            .arg(kKodAciklamaUzunlugu);
    }
    return {};
}

bool kodlariOku(Database &db, KodTablosu tablo, QList<Kod> &kodlar)
{
    kodlar.clear();
    QSqlQuery q;
    q.setForwardOnly(true);
    if (!db.exec(q, QStringLiteral("select id, aciklama from %1 order by id")
                        .arg(kodTablosuAdi(tablo))))
        return false;
    while (q.next())
        kodlar.append({q.value(0).toLongLong(), q.value(1).toString()});
    return true;
}
