#pragma once

#include "../registry/izgarayardimcilari.h"
#include "../registry/kayitortami.h"
#include "oturum.h"

// A site for the personnel windows: three codes of each level, two access groups, two
// devices and four persons; person 1 has two passages and a special permission.
//   id kartno      adi     soyadi  company dept part group
//   1  0000000001  AYŞE    YILMAZ  1       2    1    1
//   2  0000000002  ABDI    KAYA    4       2    2    1
//   3  0000000003  CAN     ABAY    1       3    1    2
//   4  0000000004  DENİZ   ER      2       2    1    2
inline bool personelSitesi(KayitOrtami &ortam)
{
    const char *const komutlar[] = {
        "insert into kodlar_sirket (id, aciklama) values (1, 'Tavelnor'), (2, 'Kuzey'), "
        "(4, 'Bati')",
        "insert into kodlar_departman (id, aciklama) values (1, 'Uretim'), (2, 'Idari'), "
        "(3, 'Guvenlik')",
        "insert into kodlar_bolum (id, aciklama) values (1, 'Montaj'), (2, 'Muhasebe')",
        "insert into gruplar (id, grup_adi) values (1, 'Staff'), (2, 'Guests')",
        "insert into kapi_gruplari (id, kapi_adi) values (1, 'Lobby')",
        "insert into cihazlar (cihazno, cihazadi, giris_cikis, kapi_grubu) values "
        "(1, 'Lobby in', 1, 1), (2, 'Lobby out', 2, 1)",
        "insert into personel_kartlari (id, kartno, adi, soyadi, sirket_kod, departman_kod, "
        "bolum_kod, grup_kod, giristarihi) values "
        "(1, '0000000001', 'AYŞE', 'YILMAZ', 1, 2, 1, 1, '2020-01-01'), "
        "(2, '0000000002', 'ABDI', 'KAYA', 4, 2, 2, 1, '2020-01-01'), "
        "(3, '0000000003', 'CAN', 'ABAY', 1, 3, 1, 2, '2020-01-01'), "
        "(4, '0000000004', 'DENİZ', 'ER', 2, 2, 1, 2, '2020-01-01')",
        "insert into personel_giriscikis (personel_id, tarih, saat, giris_izin, cihaz, mesaj) "
        "values (1, '2024-03-05', '08:00:00', 1, 1, 1), (1, '2024-03-06', '08:10:00', 2, 2, 3), "
        "(2, '2024-03-06', '08:11:00', 1, 1, 1)",
        "insert into ozel_izinler (personel_id, cihaz, tarih, basla_saat, bitis_saat, adet) "
        "values (1, 1, '2024-03-07', '09:00:00', '10:00:00', 0)",
    };
    for (const char *komut : komutlar) {
        if (!ortam.db->exec(QString::fromUtf8(komut)))
            return false;
    }
    return true;
}

// A login with every right, as a full-authority user gets it.
inline Oturum tamYetki()
{
    Oturum o;
    for (quint8 *bayrak :
         {&o.perkart, &o.kapiayar, &o.grupgecisyetki, &o.kullanicilar, &o.peresitle, &o.raporlar,
          &o.sirkettanim, &o.departmantanim, &o.bolumtanim, &o.pdksaktar, &o.tumsirket,
          &o.tumdepartman, &o.tumbolum, &o.tumgrup, &o.gunluk_plan_yetkisi, &o.ozel_izin_yetkisi,
          &o.mudahale_yetkisi, &o.ziyaretcitakip}) {
        *bayrak = 1;
    }
    return o;
}
