#pragma once

#include <QString>

class AccessIni;

// Where the station finds its MySQL server (section `login`).
struct BaglantiAyarlari
{
    QString server = QStringLiteral("127.0.0.1"); // "localhost" would mean a unix socket
    QString user = QStringLiteral("root");
    QString database = QStringLiteral("access");
    QString password = QStringLiteral("qzv");
    int port = 3306;

    static BaglantiAyarlari oku(const AccessIni &ini);
    // The same keys in another section, with its own defaults (the transfer source).
    static BaglantiAyarlari oku(const AccessIni &ini, const QString &bolum,
                                const BaglantiAyarlari &varsayilan);
};

// Program-wide settings of section `ayarlar`, read once at start.
struct Ayarlar
{
    int cihazmodel = 0;
    QString comport = QStringLiteral("1");
    int tetiksuresi = 30;
    int pespesegecisaraligi = 5;
    int beklemesuresi = 60;
    quint8 denemesayisi = 5; // kept in one byte: larger values wrap
    quint8 izinlisesi = 0;
    quint8 izinsizsesi = 2;
    bool izinsizlerikaydet = false;
    quint8 sirketgoster = 1;
    quint8 departmangoster = 1;
    quint8 bolumgoster = 1;
    quint8 unvangoster = 0;
    QString sirket = QStringLiteral("Şirket");
    QString departman = QStringLiteral("Departman");
    QString bolum = QStringLiteral("Bölüm");
    QString unvan = QStringLiteral("Ünvanı");

    static Ayarlar oku(const AccessIni &ini);
};

// The longest display name of an organisation level.
inline constexpr int kGorunenAdUzunlugu = 20;

// Serial port named by `comport`: a number N is the Nth port (/dev/ttyS(N-1)),
// anything else is taken as a device path (/dev/ttyUSB0, a pty).
QString seriPortAdi(const QString &comport);
