#include "pdksayarlari.h"

#include "accessini.h"

namespace {
const QString kBolum = QStringLiteral("personelesitle");
const char *const kSutunlar[] = {"kartno", "sicilno", "unvani"};
} // namespace

PdksAyarlari PdksAyarlari::oku(const AccessIni &ini)
{
    PdksAyarlari a;
    a.server = ini.readString(kBolum, QStringLiteral("server"), a.server);
    a.user = ini.readString(kBolum, QStringLiteral("user"), a.user);
    a.password = ini.readString(kBolum, QStringLiteral("password"), a.password);
    a.database = ini.readString(kBolum, QStringLiteral("database"), a.database);
    a.port = ini.readInt(kBolum, QStringLiteral("port"), a.port);
    a.kartno = ini.readInt(kBolum, QStringLiteral("kartno"), a.kartno);
    return a;
}

void PdksAyarlari::yaz(AccessIni &ini, bool kartnoIle) const
{
    ini.writeString(kBolum, QStringLiteral("server"), server);
    ini.writeString(kBolum, QStringLiteral("user"), user);
    ini.writeString(kBolum, QStringLiteral("password"), password);
    ini.writeString(kBolum, QStringLiteral("database"), database);
    if (kartnoIle)
        ini.writeString(kBolum, QStringLiteral("kartno"), QString::number(kartno));
}

BaglantiAyarlari PdksAyarlari::baglanti() const
{
    BaglantiAyarlari b;
    b.server = server;
    b.user = user;
    b.password = password;
    b.database = database;
    b.port = port;
    return b;
}

QStringList kartKaynaklari()
{
    return {QStringLiteral("Card No"), QStringLiteral("Register No"), QStringLiteral("Title")};
}

QString kartKaynagiSutunu(int kartno)
{
    return kartno >= 0 && kartno < int(std::size(kSutunlar)) ? QLatin1String(kSutunlar[kartno])
                                                             : QString();
}
