#include "sema.h"

#include "database.h"

#include <QSqlQuery>
#include <QStringList>

void veritabaniniGuncelle(Database &db)
{
    db.run(QStringLiteral("alter table cihazlar add aktif tinyint(4) default \"1\" "));
    db.run(QStringLiteral("alter table cihazlar add denemesayisi smallint(6) default \"0\" "));
    if (db.run(QStringLiteral(
            "CREATE TABLE `version` (`id` int(11) unsigned NOT NULL auto_increment, "
            "`v1` tinyint(4) default \"0\",  `v2` tinyint(4) default \"0\",  "
            "`v3` tinyint(4) default \"0\",  `v4` tinyint(4) default \"0\",  "
            "PRIMARY KEY  (`id`)) ENGINE=MyISAM"))) {
        db.run(QStringLiteral(
            "insert into version (id, v1,v2,v3,v4) values (\"1\", \"3\",\"0\",\"0\",\"6\") "));
    }
    indeksleriTamamla(db);
}

void indeksleriTamamla(Database &db)
{
    // The indexes the access reports, the visitor desk and the visit passages read instead of the rows
    // themselves. Older programs sharing the database do not notice them. Only missing
    // ones are built (minutes on tens of millions of passages, once), so a station that
    // finds them all asks the server one question and takes no table lock.
    struct Indeks
    {
        const char *ad;
        const char *sql;
    };
    static const Indeks indeksler[] = {
        {"rapor_kisi",
         "create index if not exists rapor_kisi on personel_giriscikis (personel_id, tarih, "
         "saat, giris_izin, gecis_tip, giris_cikis, kapi, cihaz)"},
        {"rapor_gun",
         "create index if not exists rapor_gun on personel_giriscikis (tarih, saat, "
         "personel_id, giris_izin, gecis_tip, giris_cikis, kapi, cihaz, gunplan_id, "
         "girisplan_tip, girisplan_id)"},
        {"durum_basla",
         "create index if not exists durum_basla on ziyaretci_kartlari (cikis_durum, "
         "tarih_basla)"},
        // A visit's or a visitor's passages, paged in time order.
        {"ziyaret_zaman",
         "create index if not exists ziyaret_zaman on ziyaretci_giriscikis "
         "(ziyaret_id, tarih, saat, id)"},
        {"ziyaretci_zaman",
         "create index if not exists ziyaretci_zaman on ziyaretci_giriscikis "
         "(ziyaretci_id, tarih, saat, id)"},
    };
    QSqlQuery var;
    if (!db.exec(var, QStringLiteral("select distinct index_name from information_schema.statistics "
                                     "where table_schema=database() and index_name in "
                                     "('rapor_kisi','rapor_gun','durum_basla','ziyaret_zaman',"
                                     "'ziyaretci_zaman')")))
        return;
    QStringList bulunan;
    while (var.next())
        bulunan << var.value(0).toString();
    for (const Indeks &i : indeksler) {
        if (!bulunan.contains(QLatin1String(i.ad)))
            db.run(QString::fromLatin1(i.sql));
    }
}
