#pragma once

#include "testdatabase.h"

// The fixture site of the visitor report and access-times tests.
//
// Visitors 1 CAN POLAT (111), 2 DENİZ AK (222), 3 EMRE SU (333), 4 FİLİZ ÖZ (444, no
// visits). Persons 1 Ayşe Yılmaz, 2 Mehmet Demir. Door groups 1 Ana Giriş, 2 Depo;
// devices 1 Turnike (door 1, in), 2 Depo Kapısı (door 2, in), 3 Çıkış (door 1, out).
//
//  visit visitor person card  start             finish            exited returned
//    1      1      1    V1   03-02 09:00       03-02 11:00          1      1
//    2      2      2    V2   03-02 10:00       (open)               0      0
//    3      1      2    V3   03-03 08:00       03-03 12:00          1      0
//    4      3      1    V4   03-05 09:00       (open)               0      0
//    5      2      1    V5   03-01 09:00       03-01 10:00          1      1
//    6     99      1    V6   03-02 09:30       (open)               0      0  visitor gone
//    7      3      0    V7   03-02 09:45       (open)               0      0  no person
//    8      2      1    V8   03-02 14:00       03-02 15:00          1      0
//
//  passage visit visitor date  time  device door dir allowed message
//     1      1      1    03-02 09:05   1     1    1     1      1
//     2      1      1    03-02 10:55   3     1    2     1      1
//     3      3      1    03-03 08:05   2     2    1     2      3
//     4      2      2    03-02 10:05   1     1    1     1      1
//     5     77      1    02-20 10:00   1     1    1     1      1   (its visit was deleted)
//     6      4      3    03-05 09:10   1     1    1     1      1
inline bool ziyaretDunyasiniKur(TestDatabase &db)
{
    return db.exec(QStringLiteral(
               "insert into ziyaretci_bilgileri (id, adisoyadi, kimlikno) values "
               "(1, 'CAN POLAT', '111'), (2, 'DENİZ AK', '222'), (3, 'EMRE SU', '333'), "
               "(4, 'FİLİZ ÖZ', '444')"))
           && db.exec(QStringLiteral("insert into personel_kartlari (id, kartno, adi, soyadi) "
                                     "values (1, '00001', 'Ayşe', 'Yılmaz'), "
                                     "(2, '00002', 'Mehmet', 'Demir')"))
           && db.exec(QStringLiteral("insert into kapi_gruplari (id, kapi_adi) values "
                                     "(1, 'Ana Giriş'), (2, 'Depo')"))
           && db.exec(QStringLiteral(
               "insert into cihazlar (cihazno, cihazadi, kapi_grubu, giris_cikis) values "
               "(1, 'Turnike', 1, 1), (2, 'Depo Kapısı', 2, 1), (3, 'Çıkış', 1, 2)"))
           && db.exec(QStringLiteral(
               "insert into ziyaretci_kartlari (id, ziyaretci_id, ziyaret_edilen, kartno, "
               "tarih_basla, tarih_bitis, cikis_durum, kartiade) values "
               "(1, 1, 1, 'V1', '2026-03-02 09:00', '2026-03-02 11:00', 1, 1), "
               "(2, 2, 2, 'V2', '2026-03-02 10:00', null, 0, 0), "
               "(3, 1, 2, 'V3', '2026-03-03 08:00', '2026-03-03 12:00', 1, 0), "
               "(4, 3, 1, 'V4', '2026-03-05 09:00', null, 0, 0), "
               "(5, 2, 1, 'V5', '2026-03-01 09:00', '2026-03-01 10:00', 1, 1), "
               "(6, 99, 1, 'V6', '2026-03-02 09:30', null, 0, 0), "
               "(7, 3, 0, 'V7', '2026-03-02 09:45', null, 0, 0), "
               "(8, 2, 1, 'V8', '2026-03-02 14:00', '2026-03-02 15:00', 1, 0)"))
           && db.exec(QStringLiteral(
               "insert into ziyaretci_giriscikis (id, ziyaret_id, ziyaretci_id, kartno, tarih, "
               "saat, cihaz, kapi, giris_cikis, giris_izin, mesaj) values "
               "(1, 1, 1, 'V1', '2026-03-02', '09:05:00', 1, 1, 1, 1, 1), "
               "(2, 1, 1, 'V1', '2026-03-02', '10:55:00', 3, 1, 2, 1, 1), "
               "(3, 3, 1, 'V3', '2026-03-03', '08:05:00', 2, 2, 1, 2, 3), "
               "(4, 2, 2, 'V2', '2026-03-02', '10:05:00', 1, 1, 1, 1, 1), "
               "(5, 77, 1, 'V9', '2026-02-20', '10:00:00', 1, 1, 1, 1, 1), "
               "(6, 4, 3, 'V4', '2026-03-05', '09:10:00', 1, 1, 1, 1, 1)"));
}
