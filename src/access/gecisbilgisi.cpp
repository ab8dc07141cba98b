#include "gecisbilgisi.h"

#include "hazirsorgular.h"
#include "metinler.h"

namespace {

// One row of facts. The innermost level finds the device, the person, today's special
// permission and the group's authority row; the middle level the day-plan window and the
// open visit; the outer level the latest passage in the door group and the visit's door
// permission. Each level ends in "limit 1", which takes the first row of every look-up
// and keeps the server from merging the levels, so a fact that depends on another is
// read only when the rule will look at it: a look-up whose key is NULL reads nothing,
// and a CASE without a matching branch runs no subquery. Values: see gecisBilgileriniOku.
const QString kBilgiler = QStringLiteral(
    "select t.*, "
    // Anti-passback only matters where the rule reaches it: an employed person whose
    // special permission or group authority would let them pass.
    "case when t.antipassback <> 0 and t.personel_id is not null "
    "and (t.giristarihi is null or ? >= t.giristarihi) "
    "and (t.cikistarihi is null or t.cikistarihi < '1900-01-09' or ? <= t.cikistarihi) "
    "and ((t.ozel_izin is not null and (t.ozel_adet <= 0 or t.ozel_kullanilan < t.ozel_adet)) "
    "or (t.yontem_yetkisi = 1 and (t.herzamanyetki = 1 or (t.pencere is not null "
    "and (t.pencere_adet = 0 or t.pencere_kullanilan < t.pencere_adet))))) "
    // Only the latest passage in the door group matters; ties on date and time go to the
    // row stored last.
    "then coalesce((select g.giris_cikis from `personel_giriscikis` as g, cihazlar as c "
    "where (c.kapi_grubu=t.kapi_grubu) and (g.cihaz=c.cihazno) and (g.personel_id=t.personel_id) "
    "order by g.tarih desc, g.saat desc, g.id desc limit 1), 0) end as son_yon, "
    "case when t.ziyaretci_id is not null then exists(select izin from z_kapiyetkileri "
    "where (ziyaret_id=t.ziyaretno) and (cihazno=?) and (izin=\"1\") and (basla<=?) "
    "and (bitis>=?)) end as ziyaretci_yetkisi "
    "from (select d.*, w.id as pencere, w.adet as pencere_adet, "
    // The window's quota counts today's allowed passages of everyone through it.
    "case when w.adet > 0 then (select count(*) from personel_giriscikis where (tarih=?) "
    "and (girisplan_tip=\"0\") and (girisplan_id=w.id) and (giris_izin=\"1\")) end "
    "as pencere_kullanilan, "
    "zk.ziyaretci_id, zb.adisoyadi "
    "from (select c.giris_cikis, c.kapi_grubu, k.antipassback, "
    "p.id as personel_id, p.kartno, p.adi, p.soyadi, p.giristarihi, p.cikistarihi, "
    "p.grup_kod, o.id as ozel_izin, o.adet as ozel_adet, "
    "case when o.adet > 0 then (select count(*) from personel_giriscikis "
    "where (girisplan_tip=\"1\") and (girisplan_id=o.id) and (giris_izin=\"1\")) end "
    "as ozel_kullanilan, "
    "y.herzamanyetki, "
    "case ? when 0 then y.sifreyetki when 1 then y.parmakiziyetki else y.kartyetki end "
    "as yontem_yetkisi, "
    "case ? when 1 then y.pazartesi when 2 then y.sali when 3 then y.carsamba "
    "when 4 then y.persembe when 5 then y.cuma when 6 then y.cumartesi else y.pazar end "
    "as gun_plani, "
    "case when p.id is null then (select ziyaretno from kartlar where kartno=? limit 1) end "
    "as ziyaretno "
    "from (select 1) as bir "
    "left join (cihazlar as c join `kapi_gruplari` as k on k.id=c.kapi_grubu) "
    "on c.cihazno=? "
    "left join personel_kartlari as p on p.kartno=? "
    "left join ozel_izinler as o on (o.cihaz=?) and (o.tarih=?) and (o.basla_saat<=?) "
    "and (o.bitis_saat>=?) and (o.personel_id=p.id) "
    "left join kapi_yetkileri as y on (y.cihazno=?) and (y.grup_id=p.grup_kod) "
    "limit 1) as d "
    "left join gun_detay as w on w.gun_id = case when d.yontem_yetkisi = 1 "
    "and d.herzamanyetki <> 1 then d.gun_plani end and (w.basla<=?) and (w.bitis>=?) "
    // The card works from the visit's start (to the minute) until the visitor leaves.
    "left join (ziyaretci_kartlari as zk join ziyaretci_bilgileri as zb "
    "on zb.id=zk.ziyaretci_id) on (zk.id=d.ziyaretno) and (zk.tarih_basla<=?) "
    "and (zk.cikis_durum=\"0\") "
    "limit 1) as t");

int tamsayi(const SorguSonucu &q, const QString &ad)
{
    return q.value(ad).toInt();
}

bool bos(const SorguSonucu &q, const QString &ad)
{
    return !q.value(ad).isValid();
}

std::optional<GecisBilgileri::Plan> plan(const SorguSonucu &q, const QString &id,
                                         const QString &adet, const QString &kullanilan)
{
    if (bos(q, id))
        return std::nullopt;
    return GecisBilgileri::Plan{tamsayi(q, id), tamsayi(q, adet), tamsayi(q, kullanilan)};
}

} // namespace

std::optional<GecisBilgileri> gecisBilgileriniOku(HazirSorgular &sorgular, const Okuma &o)
{
    const QString tarih = tarihmetni(o.zaman.date());
    const QString saat = saatmetni(o.zaman.time());
    const int gun = o.zaman.date().dayOfWeek();
    SorguSonucu *q = sorgular.calistir(
        kBilgiler, {tarih, tarih, o.cihazno, saat, saat, tarih, o.dogrulama, gun, o.kimlik,
                    o.cihazno, o.kimlik, o.cihazno, tarih, saat, saat, o.cihazno, saat, saat,
                    QString(tarih + u' ' + saat)});
    if (!q)
        return std::nullopt;
    GecisBilgileri b;
    if (!q->next())
        return b;
    // A device whose door group row is missing is as unknown as one that is not there.
    if (!bos(*q, QStringLiteral("kapi_grubu"))) {
        b.girisCikis = tamsayi(*q, QStringLiteral("giris_cikis"));
        b.kapi = tamsayi(*q, QStringLiteral("kapi_grubu"));
        b.antipassback = tamsayi(*q, QStringLiteral("antipassback")) != 0;
    }
    if (!bos(*q, QStringLiteral("personel_id"))) {
        GecisBilgileri::Personel &p = b.personel.emplace();
        p.id = tamsayi(*q, QStringLiteral("personel_id"));
        p.kartno = q->value(QStringLiteral("kartno")).toString();
        p.adi = q->value(QStringLiteral("adi")).toString();
        p.soyadi = q->value(QStringLiteral("soyadi")).toString();
        p.giris = q->value(QStringLiteral("giristarihi")).toDate();
        p.cikis = q->value(QStringLiteral("cikistarihi")).toDate();
        p.grup = tamsayi(*q, QStringLiteral("grup_kod"));
    }
    b.ozelIzin = plan(*q, QStringLiteral("ozel_izin"), QStringLiteral("ozel_adet"),
                      QStringLiteral("ozel_kullanilan"));
    b.yontemYetkisi = tamsayi(*q, QStringLiteral("yontem_yetkisi"));
    b.herzaman = tamsayi(*q, QStringLiteral("herzamanyetki"));
    b.pencere = plan(*q, QStringLiteral("pencere"), QStringLiteral("pencere_adet"),
                     QStringLiteral("pencere_kullanilan"));
    b.sonYon = tamsayi(*q, QStringLiteral("son_yon"));
    if (!bos(*q, QStringLiteral("ziyaretno")))
        b.ziyaretNo = tamsayi(*q, QStringLiteral("ziyaretno"));
    if (!bos(*q, QStringLiteral("ziyaretci_id"))) {
        b.acikZiyaret = GecisBilgileri::Ziyaret{
            tamsayi(*q, QStringLiteral("ziyaretci_id")),
            q->value(QStringLiteral("adisoyadi")).toString()};
    }
    b.ziyaretciYetkisi = tamsayi(*q, QStringLiteral("ziyaretci_yetkisi")) != 0;
    return b;
}
