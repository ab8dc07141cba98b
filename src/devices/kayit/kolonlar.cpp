/*
 * Describes the columns of the device and door-group grids for each device model, and the fixed
 * choice lists behind list columns. Each choice is a caption paired with the number stored in the
 * database. A grid reads cihazKolonlari or kapiGrubuKolonlari for the field, caption, editor type
 * and read-only flag, and turns stored numbers back into captions with secenekMetni. saatDegeri
 * and saatDakika read stored times.
 */
#include "kolonlar.h"

QString KolonTanimi::secenekMetni(const QVariant &deger) const
{
    // Any value that converts to int counts, so the text "2" finds the same choice as 2. With
    // girisCikis both give "Out", and 3 gives empty.
    bool sayi = false;
    const int n = deger.toInt(&sayi);
    if (!sayi)
        return {};
    for (const auto &[metin, kod] : secenekler) {
        if (kod == n)
            return metin;
    }
    return {};
}

QTime saatDegeri(const QVariant &saat)
{
    if (saat.typeId() == QMetaType::QTime)
        return saat.toTime();
    // Text must match HH:mm:ss: "08:05:00" reads as 08:05, while "08:05" is invalid and makes
    // saatDakika return empty.
    return QTime::fromString(saat.toString(), QStringLiteral("HH:mm:ss"));
}

QString saatDakika(const QVariant &saat)
{
    const QTime t = saatDegeri(saat);
    return t.isValid() ? t.toString(QStringLiteral("HH:mm")) : QString();
}

namespace Secenekler {

QList<QPair<QString, int>> girisCikis()
{
    return {{QStringLiteral("In"), 1}, {QStringLiteral("Out"), 2}};
}

QList<QPair<QString, int>> girisCikisTurkce()
{
    return {{QStringLiteral("Giriş"), 1}, {QStringLiteral("Çıkış"), 2}};
}

QList<QPair<QString, int>> baglantiTipi()
{
    return {{QStringLiteral("Ethernet"), 1}, {QStringLiteral("Comm Port"), 2}};
}

QList<QPair<QString, int>> port()
{
    return {{QStringLiteral("Com1"), 1}, {QStringLiteral("Com2"), 2},
            {QStringLiteral("Com3"), 3}, {QStringLiteral("Com4"), 4}};
}

QList<QPair<QString, int>> baudrate()
{
    return {{QStringLiteral("9600"), 1},  {QStringLiteral("19200"), 2},
            {QStringLiteral("38400"), 3}, {QStringLiteral("57600"), 4},
            {QStringLiteral("115200"), 5}};
}

QList<QPair<QString, int>> baglantiDurumu()
{
    return {{QStringLiteral("Connected"), 1}, {QStringLiteral("Not Connected"), 2}};
}

} // namespace Secenekler

namespace {

using Tur = KolonTanimi::Tur;

// Field names and captions are Latin-1 literals; the choices default to none for columns that are
// not lists.
KolonTanimi kolon(const char *alan, const char *baslik, Tur tur, bool saltOkunur,
                  QList<QPair<QString, int>> secenekler = {})
{
    return {QString::fromLatin1(alan), QString::fromLatin1(baslik), tur, saltOkunur,
            std::move(secenekler)};
}

} // namespace

QList<KolonTanimi> cihazKolonlari(int cihazmodel)
{
    switch (cihazmodel) {
    // Only ZK rows carry connection settings; cihazno is read-only in every model's grid.
    case CihazModeli::Zk:
        return {
            kolon("aktif", "Active", Tur::Onay, false),
            kolon("cihazadi", "Device Name", Tur::Metin, false),
            kolon("cihazno", "Dvc.No", Tur::Sayi, true),
            kolon("baglantitipi", "Connect.Type", Tur::Liste, false, Secenekler::baglantiTipi()),
            kolon("makineno", "Mc.No", Tur::Sayi, false),
            kolon("portno", "Port", Tur::Liste, false, Secenekler::port()),
            kolon("baudrate", "Baudrate", Tur::Liste, false, Secenekler::baudrate()),
            kolon("ipadres", "IP Address", Tur::Metin, false),
            kolon("giris_cikis", "In/Out State", Tur::Liste, false, Secenekler::girisCikis()),
            kolon("ipport", "IP Port", Tur::Sayi, false),
            kolon("kapi_grubu", "Door Group", Tur::Kapi, false),
            kolon("durum", "State", Tur::Durum, true, Secenekler::baglantiDurumu()),
        };
    // The EGS grid has no Active column and is the only grid that lists cihazadres, which can be
    // edited there.
    case CihazModeli::Egs:
        return {
            kolon("cihazadi", "Device Name", Tur::Metin, false),
            kolon("cihazno", "Device No", Tur::Sayi, true),
            kolon("giris_cikis", "In/Out State", Tur::Liste, false, Secenekler::girisCikis()),
            kolon("kapi_grubu", "Door Group", Tur::Kapi, false),
            kolon("cihazadres", "Device Address", Tur::Sayi, false),
        };
    // In the MW grid only Active can be edited.
    case CihazModeli::Mw:
        return {
            kolon("aktif", "Active", Tur::Onay, false),
            kolon("cihazadi", "Device Name", Tur::Metin, true),
            kolon("cihazno", "Device No", Tur::Sayi, true),
            kolon("giris_cikis", "In/Out State", Tur::Liste, true, Secenekler::girisCikis()),
            kolon("kapi_grubu", "Door Group", Tur::Kapi, true),
        };
    // An unknown model gives no columns, so its grid shows none.
    default:
        return {};
    }
}

QList<KolonTanimi> kapiGrubuKolonlari()
{
    return {
        kolon("kapi_adi", "Door Name", Tur::Metin, false),
        kolon("antipassback", "AntiPassBack", Tur::Onay, false),
    };
}
