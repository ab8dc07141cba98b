#pragma once

#include "accessini.h"
#include "prompter.h"
#include "tdatalar.h"
#include "testdatabase.h"

#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

// Message boxes of the registry windows, recorded; questions take the answer the test
// has set.
class KayitPrompter : public Prompter
{
public:
    void inform(const QString &caption, const QString &text, Icon) override
    {
        mesajlar << caption + u'|' + text;
    }
    bool ask(const QString &caption, const QString &text, Icon icon, bool) override
    {
        sorular << caption + u'|' + text;
        sorununSimgesi = icon;
        return cevap;
    }
    QStringList mesajlar;
    QStringList sorular;
    Icon sorununSimgesi = Icon::None;
    bool cevap = true;
};

// A fresh database with a connected data module, as the windows find it at a station.
struct KayitOrtami
{
    QTemporaryDir dizin;
    std::unique_ptr<TestDatabase> db;
    std::unique_ptr<AccessIni> ini;
    std::unique_ptr<Tdatalar> datalar;
    KayitPrompter prompter;

    // False (and the test has failed) when the test server cannot be reached.
    bool kur(const QStringList &ayarlar = {})
    {
        db = TestDatabase::create();
        if (!db)
            return false;
        ini = std::make_unique<AccessIni>(db->writeIni(dizin.path(), ayarlar));
        datalar = std::make_unique<Tdatalar>(*ini);
        return datalar->baglantikur();
    }

    bool sql(const QString &komut) { return db->exec(komut) && datalar->cihaztable->select()
                                            && datalar->kapigruptable->select(); }

    // Device numbers as stored, in order.
    QStringList cihazlar()
    {
        return db->column(QStringLiteral("select concat(cihazno, ':', cihazadi) from cihazlar "
                                         "order by cihazno"));
    }
    // Authority rows as "device:group", in order.
    QStringList yetkiler()
    {
        return db->column(QStringLiteral("select concat(cihazno, ':', grup_id) from "
                                         "kapi_yetkileri order by cihazno, grup_id"));
    }
    int satir(const QString &alan, const QVariant &deger) const
    {
        Dataset *cihaz = datalar->cihaztable;
        for (int i = 0; i < cihaz->rowCount(); ++i) {
            if (cihaz->record(i).value(alan) == deger)
                return i;
        }
        return -1;
    }
};
