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
}
