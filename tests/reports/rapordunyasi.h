/*
 * Seeds the report fixture through one chain of exec calls joined by &&. It returns false at the
 * first insert that fails and runs none after it. Code tables, door groups and devices are
 * inserted before the persons and passages that carry their ids. Rows refer to each other only
 * through the explicit ids given in the inserts.
 */
#pragma once

#include "testdatabase.h"

// The fixture site of the report tests: three persons in two companies, two door groups,
// three devices and eight passages, seven of them on 2026-03-02 and 2026-03-03.
//
//  person         company dept part | date  time  allowed device door dir method
//  1 Ayşe Yılmaz     1      2    2  | 03-02 08:00   1      1     1    1   card
//                                   | 03-02 17:00   1      2     1    2   card
//                                   | 03-03 08:10   1      1     1    1   finger
//                                   | 03-03 12:00   2      3     2    1   card
//  2 Mehmet Demir    1      2    1  | 03-02 08:30   1      1     1    1   password
//                                   | 03-02 09:00   1      3     2    1   card
//  3 Zeynep Kaya     2      1    1  | 03-03 07:50   1      3     2    1   card
//                                   | 03-10 07:50   1      1     1    1   card (outside)
inline bool rapordunyasiniKur(TestDatabase &db)
{
    // Read against the table above, gecis_tip 2, 1 and 0 are the card, finger and password
    // methods. Device 3 belongs to door group 2, matching kapi 2 on its passages. giris_izin 2
    // appears on a single row, person 1's noon passage.
    return db.exec(QStringLiteral(
               "insert into kodlar_sirket (id, aciklama) values (1, 'Tavelnor'), (2, 'Kuzey')"))
           && db.exec(QStringLiteral("insert into kodlar_departman (id, aciklama) values "
                                     "(1, 'Üretim'), (2, 'İdari')"))
           && db.exec(QStringLiteral("insert into kodlar_bolum (id, aciklama) values "
                                     "(1, 'Montaj'), (2, 'Muhasebe')"))
           && db.exec(QStringLiteral("insert into kapi_gruplari (id, kapi_adi) values "
                                     "(1, 'Ana Giriş'), (2, 'Depo')"))
           && db.exec(QStringLiteral("insert into cihazlar (cihazno, cihazadi, kapi_grubu) values "
                                     "(1, 'Turnike Giriş', 1), (2, 'Turnike Çıkış', 1), "
                                     "(3, 'Depo Kapısı', 2)"))
           && db.exec(QStringLiteral(
               "insert into personel_kartlari (id, kartno, adi, soyadi, unvani, sirket_kod, "
               "departman_kod, bolum_kod) values "
               "(1, '00001', 'Ayşe', 'Yılmaz', 'Müdür', 1, 2, 2), "
               "(2, '00002', 'Mehmet', 'Demir', 'Şef', 1, 2, 1), "
               "(3, '00003', 'Zeynep', 'Kaya', 'Operatör', 2, 1, 1)"))
           && db.exec(QStringLiteral(
               "insert into personel_giriscikis (personel_id, tarih, saat, giris_izin, cihaz, "
               "kapi, giris_cikis, gecis_tip) values "
               "(1, '2026-03-02', '08:00:00', 1, 1, 1, 1, 2), "
               "(1, '2026-03-02', '17:00:00', 1, 2, 1, 2, 2), "
               "(1, '2026-03-03', '08:10:00', 1, 1, 1, 1, 1), "
               "(1, '2026-03-03', '12:00:00', 2, 3, 2, 1, 2), "
               "(2, '2026-03-02', '08:30:00', 1, 1, 1, 1, 0), "
               "(2, '2026-03-02', '09:00:00', 1, 3, 2, 1, 2), "
               "(3, '2026-03-03', '07:50:00', 1, 3, 2, 1, 2), "
               "(3, '2026-03-10', '07:50:00', 1, 1, 1, 1, 2)"));
}
