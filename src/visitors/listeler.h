#pragma once

#include "sayfalimodel.h"
#include "ziyaretmasasi.h"

// The visitor desk's list of visits, newest start first, with the visitor's name and the
// visited person's name beside each visit.
class ZiyaretListesi : public SayfaliModel
{
    Q_OBJECT
public:
    enum Kolonlar { No, Durum, Ziyaretci, KartNo, ZiyaretEdilen, Basla, Bitis, KartIade };

    explicit ZiyaretListesi(Database &db, QObject *parent = nullptr);

    // Lists the visits that meet the desk's condition.
    bool filtrele(const ZiyaretMasasi::Kosul &kosul);
    int ziyaretNo(int satir) const { return deger(satir, QStringLiteral("id")).toInt(); }

    static QString durumMetni(int cikisDurum);
    static QString iadeMetni(int kartiade);

protected:
    QVariant metin(int satir, int kolon) const override;
};

// The visitor selection dialog's list: visitors whose name or identity number begins with
// the search text, without regard to case.
class ZiyaretciListesi : public SayfaliModel
{
    Q_OBJECT
public:
    enum Kolonlar { Ad, KimlikNo };

    explicit ZiyaretciListesi(Database &db, QObject *parent = nullptr);

    // `filtre`: an empty text lists every visitor.
    bool filtrele(const QString &arama);
    int ziyaretciId(int satir) const { return deger(satir, QStringLiteral("id")).toInt(); }
};

// A LIKE pattern for "begins with `metin`": its own %, _ and \ match only themselves.
QString ileBaslar(const QString &metin);
