/*
 * Reads each personnel scope kind's items from its code table and converts between the checked
 * items and the comma-joined text stored for a user, where "All" stands for no selection.
 */
#include "kapsamlistesi.h"

#include "database.h"
#include "idlistesi.h"

#include <QSqlQuery>

namespace {
const QString kTumu = QStringLiteral("All");
const QString kAyirac = QStringLiteral(",");
} // namespace

const std::array<KapsamTuru, 4> &kapsamTurleri()
{
    static const std::array<KapsamTuru, 4> turler = {{
        {"kodlar_sirket", "aciklama", "tumsirket", "sirketyetki", "All Companies"},
        {"kodlar_departman", "aciklama", "tumdepartman", "departmanyetki", "All Departments"},
        {"kodlar_bolum", "aciklama", "tumbolum", "bolumyetki", "All Parts"},
        {"gruplar", "grup_adi", "tumgrup", "grupyetki", "All Groups"},
    }};
    return turler;
}

bool kapsamOgeleri(Database &db, const KapsamTuru &tur, QList<KapsamOgesi> *ogeler,
                   QString *hata)
{
    ogeler->clear();
    QSqlQuery q;
    // Fixed names of the code; the id order is the order of the table as stored.
    const QString sql = QStringLiteral("select id, %1 from %2 order by id")
                            .arg(QLatin1String(tur.metinAlani), QLatin1String(tur.tablo));
    if (!db.exec(q, sql)) {
        if (hata)
            *hata = db.lastError().text();
        return false;
    }
    while (q.next())
        ogeler->append({q.value(1).toString(), kisaMetin(q.value(0).toLongLong())});
    return true;
}

QString kisaMetin(qint64 id)
{
    return QLatin1Char('"') + QString::number(id) + QLatin1Char('"');
}

QString listeMetni(const QStringList &isaretliKisaMetinler)
{
    // Checked "3" and "7" (quoted) are stored as "3","7"; nothing checked is stored as All, which
    // listeParcalari() reads back as no items.
    return isaretliKisaMetinler.isEmpty() ? kTumu : isaretliKisaMetinler.join(kAyirac);
}

QSet<QString> listeParcalari(const QString &liste)
{
    QSet<QString> parcalar;
    // Empty and "All" both give no items; the pieces go into a set, so a repeated id comes back
    // once.
    if (liste.isEmpty() || liste == kTumu)
        return parcalar;
    const int sayi = parcasayisi(liste, kAyirac);
    for (int i = 0; i < sayi; ++i)
        parcalar.insert(parcaal(liste, kAyirac, i));
    return parcalar;
}
