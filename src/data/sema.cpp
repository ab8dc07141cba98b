#include "sema.h"

#include "database.h"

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
    // The indexes the access reports read instead of the passages themselves. Built once
    // (minutes on tens of millions of passages); a no-op afterwards. Older programs
    // sharing the database do not notice them.
    db.run(QStringLiteral(
        "create index if not exists rapor_kisi on personel_giriscikis (personel_id, tarih, "
        "saat, giris_izin, gecis_tip, giris_cikis, kapi, cihaz)"));
    db.run(QStringLiteral(
        "create index if not exists rapor_gun on personel_giriscikis (tarih, saat, personel_id, "
        "giris_izin, gecis_tip, giris_cikis, kapi, cihaz, gunplan_id, girisplan_tip, "
        "girisplan_id)"));
    // A visit's or a visitor's passages, paged in time order.
    db.run(QStringLiteral("create index if not exists ziyaret_zaman on ziyaretci_giriscikis "
                          "(ziyaret_id, tarih, saat, id)"));
    db.run(QStringLiteral("create index if not exists ziyaretci_zaman on ziyaretci_giriscikis "
                          "(ziyaretci_id, tarih, saat, id)"));
}
