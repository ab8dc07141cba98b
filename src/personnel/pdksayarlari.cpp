/*
 * Reads and writes the transfer settings under one access.ini section and maps the numbered
 * card-number choice to a source column. Index i of kartKaynaklari captions the column
 * kSutunlar[i].
 */
#include "pdksayarlari.h"

#include "accessini.h"

namespace {
const QString kBolum = QStringLiteral("personelesitle");
const char *const kSutunlar[] = {"kartno", "sicilno", "unvani"};
} // namespace

BaglantiAyarlari PdksAyarlari::varsayilanKaynak()
{
    BaglantiAyarlari b;
    b.database = QStringLiteral("tavelnor_2005");
    return b;
}

PdksAyarlari PdksAyarlari::oku(const AccessIni &ini)
{
    PdksAyarlari a;
    // Each read passes the current value as its default, so a missing key keeps the member
    // initialiser's value.
    a.kaynak = BaglantiAyarlari::oku(ini, kBolum, a.kaynak);
    a.kartno = ini.readInt(kBolum, QStringLiteral("kartno"), a.kartno);
    return a;
}

void PdksAyarlari::yaz(AccessIni &ini, bool kartnoIle) const
{
    ini.writeString(kBolum, QStringLiteral("server"), kaynak.server);
    ini.writeString(kBolum, QStringLiteral("user"), kaynak.user);
    ini.writeString(kBolum, QStringLiteral("password"), kaynak.password);
    ini.writeString(kBolum, QStringLiteral("database"), kaynak.database);
    if (kartnoIle)
        ini.writeString(kBolum, QStringLiteral("kartno"), QString::number(kartno));
}

QStringList kartKaynaklari()
{
    return {QStringLiteral("Card No"), QStringLiteral("Register No"), QStringLiteral("Title")};
}

QString kartKaynagiSutunu(int kartno)
{
    // 0 gives kartno and 2 gives unvani; 3 or a negative number gives an empty string, which
    // baslat treats as no choice.
    return kartno >= 0 && kartno < int(std::size(kSutunlar)) ? QLatin1String(kSutunlar[kartno])
                                                             : QString();
}
