/*
 * Gathers, in one round trip, every fact a passage decision needs for one credential read: the
 * reading device and its door group, the person holding the number with the special permission,
 * method authority and time window that apply, the latest direction in an anti-passback group, and
 * otherwise the open visit behind a visitor card. gecisBilgileriniOku runs the compound statement
 * when sorgular.dogrudan() is true and the single joined select otherwise, binding the read's
 * values by position. It then copies the one returned row into a GecisBilgileri. Both texts name
 * their columns alike, so one mapping serves either, and the helpers turn empty columns into
 * absent or zero facts.
 */
#include "gecisbilgisi.h"

#include "hazirsorgular.h"
#include "metinler.h"

namespace {

// The facts of one read, fetched by one compound statement: the server runs the simple
// look-ups one after the other, each only when the rule will look at its fact (a count only
// for a quota, the latest passage only in an anti-passback door group for a person the rule
// would let pass, the visitor card only when no person has the number), and returns one
// row. So a decision reads the same rows as one statement per look-up did, in one round
// trip. Each look-up takes its first row ("limit 1"). Values: see gecisBilgileriniOku.
const QString kBilgiler = QStringLiteral(
    "begin not atomic\n"
    "declare v_cihaz, v_yontem, v_gun int;\n"
    "declare v_tarih date;\n"
    "declare v_saat time;\n"
    "declare v_an datetime;\n"
    "declare v_yon, v_kapi, v_apb, v_pid, v_grup, v_oid, v_oadet, v_okul, v_her, v_yetki,\n"
    "  v_plan, v_wid, v_wadet, v_wkul, v_son, v_zno, v_zid, v_zyetki, v_gerek int;\n"
    "declare v_kartno, v_adi, v_soyadi, v_zadi varchar(255) character set utf8mb4;\n"
    "declare v_giris, v_cikis date;\n"
    "-- Texts compare with the columns as bound values, so no collation of a variable\n"
    "-- can clash with a table's.\n"
    "set v_cihaz = ?, v_yontem = ?, v_gun = ?, v_tarih = ?, v_saat = ?, v_an = ?;\n"
    "-- An unknown device, or one whose door group is gone, reads as NULL.\n"
    "select c.giris_cikis, c.kapi_grubu, k.antipassback into v_yon, v_kapi, v_apb\n"
    "  from cihazlar as c, `kapi_gruplari` as k where c.cihazno = v_cihaz\n"
    "  and k.id = c.kapi_grubu limit 1;\n"
    "select id, kartno, adi, soyadi, giristarihi, cikistarihi, grup_kod\n"
    "  into v_pid, v_kartno, v_adi, v_soyadi, v_giris, v_cikis, v_grup\n"
    "  from personel_kartlari where kartno = ? limit 1;\n"
    "-- A visitor card only when no person has the number; the card works from the\n"
    "-- visit's start (to the minute) until the visitor leaves.\n"
    "if v_pid is null then\n"
    "  select ziyaretno into v_zno from kartlar where kartno = ? limit 1;\n"
    "  if v_zno is not null then\n"
    "    select zk.ziyaretci_id, zb.adisoyadi into v_zid, v_zadi\n"
    "      from ziyaretci_kartlari as zk, ziyaretci_bilgileri as zb\n"
    "      where zk.tarih_basla <= v_an and zk.cikis_durum = \"0\" and zk.id = v_zno\n"
    "      and zb.id = zk.ziyaretci_id limit 1;\n"
    "    if v_zid is not null then\n"
    "      select exists(select izin from z_kapiyetkileri where ziyaret_id = v_zno\n"
    "        and cihazno = v_cihaz and izin = \"1\" and basla <= v_saat and bitis >= v_saat)\n"
    "        into v_zyetki;\n"
    "    end if;\n"
    "  end if;\n"
    "-- Nothing more for a person outside the employment dates.\n"
    "elseif (v_giris is null or v_tarih >= v_giris)\n"
    "  and (v_cikis is null or v_cikis < '1900-01-09' or v_tarih <= v_cikis) then\n"
    "  select id, adet into v_oid, v_oadet from ozel_izinler where cihaz = v_cihaz\n"
    "    and tarih = v_tarih and basla_saat <= v_saat and bitis_saat >= v_saat\n"
    "    and personel_id = v_pid limit 1;\n"
    "  if v_oadet > 0 then\n"
    "    select count(*) into v_okul from personel_giriscikis where girisplan_tip = \"1\"\n"
    "      and girisplan_id = v_oid and giris_izin = \"1\";\n"
    "  end if;\n"
    "  -- A special permission with uses left decides; else the group authority.\n"
    "  if v_oid is not null and (v_oadet <= 0 or v_okul < v_oadet) then\n"
    "    set v_gerek = 1;\n"
    "  else\n"
    "    select herzamanyetki,\n"
    "      case v_yontem when 0 then sifreyetki when 1 then parmakiziyetki else kartyetki end,\n"
    "      case v_gun when 1 then pazartesi when 2 then sali when 3 then carsamba\n"
    "      when 4 then persembe when 5 then cuma when 6 then cumartesi else pazar end\n"
    "      into v_her, v_yetki, v_plan\n"
    "      from kapi_yetkileri where cihazno = v_cihaz and grup_id = v_grup limit 1;\n"
    "    if v_yetki = 1 and v_her = 1 then\n"
    "      set v_gerek = 1;\n"
    "    elseif v_yetki = 1 then\n"
    "      select id, adet into v_wid, v_wadet from gun_detay where gun_id = v_plan\n"
    "        and basla <= v_saat and bitis >= v_saat limit 1;\n"
    "      if v_wadet > 0 then\n"
    "        select count(*) into v_wkul from personel_giriscikis where tarih = v_tarih\n"
    "          and girisplan_tip = \"0\" and girisplan_id = v_wid and giris_izin = \"1\";\n"
    "      end if;\n"
    "      if v_wid is not null and (v_wadet = 0 or v_wkul < v_wadet) then\n"
    "        set v_gerek = 1;\n"
    "      end if;\n"
    "    end if;\n"
    "  end if;\n"
    "  -- Only the latest passage in the door group matters; ties on date and time go to\n"
    "  -- the row stored last.\n"
    "  if v_gerek = 1 and v_apb <> 0 then\n"
    "    select g.giris_cikis into v_son from `personel_giriscikis` as g, cihazlar as c\n"
    "      where c.kapi_grubu = v_kapi and g.cihaz = c.cihazno and g.personel_id = v_pid\n"
    "      order by g.tarih desc, g.saat desc, g.id desc limit 1;\n"
    "  end if;\n"
    "end if;\n"
    "-- One row of facts; NULL where a fact was not read.\n"
    "select v_yon as giris_cikis, v_kapi as kapi_grubu, v_apb as antipassback,\n"
    "  v_pid as personel_id, v_kartno as kartno, v_adi as adi, v_soyadi as soyadi,\n"
    "  v_giris as giristarihi, v_cikis as cikistarihi, v_grup as grup_kod,\n"
    "  v_oid as ozel_izin, v_oadet as ozel_adet, v_okul as ozel_kullanilan,\n"
    "  v_her as herzamanyetki, v_yetki as yontem_yetkisi, v_wid as pencere,\n"
    "  v_wadet as pencere_adet, v_wkul as pencere_kullanilan, v_son as son_yon,\n"
    "  v_zno as ziyaretno, v_zid as ziyaretci_id, v_zadi as adisoyadi,\n"
    "  v_zyetki as ziyaretci_yetkisi;\n"
    "end\n");

// The same facts for the SQL driver, which reads no result of a compound statement: one
// select that joins the look-ups. Its inner level finds the device, the person, the special
// permission, the authority row and window, the visitor card and visit; the outer level the
// latest passage in the door group. A look-up whose key is NULL reads nothing and a CASE
// without a matching branch runs no subquery, so the same facts are left unread; "limit 1"
// takes the first row and keeps the server from merging the levels. It costs the server
// more than the compound statement (every table is opened and planned on every read).
const QString kBilgilerTekSorgu = QStringLiteral(
    "select d.*, case when d.antipassback <> 0 and d.personel_id is not null and "
    "(d.giristarihi is null or ? >= d.giristarihi) and (d.cikistarihi is null or "
    "d.cikistarihi < '1900-01-09' or ? <= d.cikistarihi) and ((d.ozel_izin is not null and "
    "(d.ozel_adet <= 0 or d.ozel_kullanilan < d.ozel_adet)) or (d.yontem_yetkisi = 1 and "
    "(d.herzamanyetki = 1 or (d.pencere is not null and (d.pencere_adet = 0 or "
    "d.pencere_kullanilan < d.pencere_adet))))) then coalesce((select g.giris_cikis from "
    "`personel_giriscikis` as g, cihazlar as c where (c.kapi_grubu=d.kapi_grubu) and "
    "(g.cihaz=c.cihazno) and (g.personel_id=d.personel_id) order by g.tarih desc, g.saat "
    "desc, g.id desc limit 1), 0) end as son_yon from (select c.giris_cikis, c.kapi_grubu, "
    "k.antipassback, p.id as personel_id, p.kartno, p.adi, p.soyadi, p.giristarihi, "
    "p.cikistarihi, p.grup_kod, o.id as ozel_izin, o.adet as ozel_adet, case when o.adet > "
    "0 then (select count(*) from personel_giriscikis where (girisplan_tip=\"1\") and "
    "(girisplan_id=o.id) and (giris_izin=\"1\")) end as ozel_kullanilan, y.herzamanyetki, "
    "case ? when 0 then y.sifreyetki when 1 then y.parmakiziyetki else y.kartyetki end as "
    "yontem_yetkisi, w.id as pencere, w.adet as pencere_adet, case when w.adet > 0 then "
    "(select count(*) from personel_giriscikis where (tarih=?) and (girisplan_tip=\"0\") "
    "and (girisplan_id=w.id) and (giris_izin=\"1\")) end as pencere_kullanilan, "
    "kk.ziyaretno, zk.ziyaretci_id, zb.adisoyadi, case when zk.id is not null then "
    "exists(select izin from z_kapiyetkileri where (ziyaret_id=kk.ziyaretno) and "
    "(cihazno=?) and (izin=\"1\") and (basla<=?) and (bitis>=?)) end as ziyaretci_yetkisi "
    "from (select 1) as bir left join (cihazlar as c join `kapi_gruplari` as k on "
    "k.id=c.kapi_grubu) on c.cihazno=? left join personel_kartlari as p on p.kartno=? left "
    "join ozel_izinler as o on (o.cihaz=?) and (o.tarih=?) and (o.basla_saat<=?) and "
    "(o.bitis_saat>=?) and (o.personel_id=p.id) left join kapi_yetkileri as y on "
    "(y.cihazno=?) and (y.grup_id=p.grup_kod) left join gun_detay as w on w.gun_id = case "
    "when case ? when 0 then y.sifreyetki when 1 then y.parmakiziyetki else y.kartyetki end "
    "= 1 and y.herzamanyetki <> 1 then case ? when 1 then y.pazartesi when 2 then y.sali "
    "when 3 then y.carsamba when 4 then y.persembe when 5 then y.cuma when 6 then "
    "y.cumartesi else y.pazar end end and (w.basla<=?) and (w.bitis>=?) left join kartlar "
    "as kk on kk.kartno = case when p.id is null then ? end left join (ziyaretci_kartlari "
    "as zk join ziyaretci_bilgileri as zb on zb.id=zk.ziyaretci_id) on (zk.id=kk.ziyaretno) "
    "and (zk.tarih_basla<=?) and (zk.cikis_durum=\"0\") limit 1) as d");

// Used without a bos check for counts and flags whose unread state is meant to count as no
// authority or no passage, such as yontem_yetkisi, herzamanyetki or son_yon.
int tamsayi(const SorguSonucu &q, const QString &ad)
{
    return q.value(ad).toInt();
}

// True when the column holds no value, which is how both queries report a look-up that found no
// row or never ran; it is what tells a missing person, visit or plan apart from one whose id reads
// as 0.
bool bos(const SorguSonucu &q, const QString &ad)
{
    return !q.value(ad).isValid();
}

// Builds the id, limit and used triple of a special permission or a time window, absent when the
// id column is empty. The used count is only queried when the limit is above 0, so with a limit of
// 0 the plan reads {id, 0, 0}, and the SQL rules count such a limit as no limit.
std::optional<GecisBilgileri::Plan> plan(const SorguSonucu &q, const QString &id,
                                         const QString &adet, const QString &kullanilan)
{
    if (bos(q, id))
        return std::nullopt;
    return GecisBilgileri::Plan{tamsayi(q, id), tamsayi(q, adet), tamsayi(q, kullanilan)};
}

} // namespace

// Returns no value only when the statement could not run; a read that matches nothing still yields
// a GecisBilgileri with its facts unfilled.
std::optional<GecisBilgileri> gecisBilgileriniOku(HazirSorgular &sorgular, const Okuma &o)
{
    // These text forms are what both queries compare with the date and time columns; tarih also
    // goes to the employment-date test that the single select repeats in its outer level.
    const QString tarih = tarihmetni(o.zaman.date());
    const QString saat = saatmetni(o.zaman.time());
    // Qt gives 1 for Monday up to 7 for Sunday; the SQL picks a weekday column for 1 to 6, and 7
    // falls to the else branch, pazar.
    const int gun = o.zaman.date().dayOfWeek();
    // Date text, a space and time text, bound where the visit's tarih_basla is compared, so a
    // visit counts as started only once its start is not after the read.
    const QString an = tarih + u' ' + saat;
    // Parameters are positional. The compound statement takes 8 values, with kimlik twice (for
    // personel_kartlari and for kartlar). The single select takes 20 because each use is its own
    // placeholder: tarih 4 times, saat 6, cihazno 4, dogrulama 2, kimlik 2, gun and an once each.
    SorguSonucu *q = sorgular.dogrudan()
                         ? sorgular.calistir(kBilgiler, {o.cihazno, o.dogrulama, gun, tarih, saat,
                                                         an, o.kimlik, o.kimlik})
                         : sorgular.calistir(kBilgilerTekSorgu,
                                             {tarih, tarih, o.dogrulama, tarih, o.cihazno, saat,
                                              saat, o.cihazno, o.kimlik, o.cihazno, tarih, saat,
                                              saat, o.cihazno, o.dogrulama, gun, saat, saat,
                                              o.kimlik, an});
    if (!q)
        return std::nullopt;
    GecisBilgileri b;
    // Each text returns one row when it runs (the compound's closing select of variables, the
    // single select's left joins from select 1); without a row the facts stay as a fresh
    // GecisBilgileri has them.
    if (!q->next())
        return b;
    // A device whose door group row is missing is as unknown as one that is not there.
    if (!bos(*q, QStringLiteral("kapi_grubu"))) {
        // For an unknown device these three keep their defaults, so no door group and no
        // anti-passback reach the rule.
        b.girisCikis = tamsayi(*q, QStringLiteral("giris_cikis"));
        b.kapi = tamsayi(*q, QStringLiteral("kapi_grubu"));
        // Any non-zero value counts as on, the same test both queries apply (v_apb <> 0,
        // d.antipassback <> 0) before looking up the latest passage.
        b.antipassback = tamsayi(*q, QStringLiteral("antipassback")) != 0;
    }
    // Empty when no person has the number; the SQL then takes the visitor-card path, and the
    // permission, authority and window look-ups all find nothing.
    if (!bos(*q, QStringLiteral("personel_id"))) {
        GecisBilgileri::Personel &p = b.personel.emplace();
        p.id = tamsayi(*q, QStringLiteral("personel_id"));
        p.kartno = q->value(QStringLiteral("kartno")).toString();
        p.adi = q->value(QStringLiteral("adi")).toString();
        p.soyadi = q->value(QStringLiteral("soyadi")).toString();
        // The employment dates are copied although the SQL already used them: outside them
        // ozel_izin and pencere stay empty, and the compound statement also skips the authority
        // look-up.
        p.giris = q->value(QStringLiteral("giristarihi")).toDate();
        p.cikis = q->value(QStringLiteral("cikistarihi")).toDate();
        p.grup = tamsayi(*q, QStringLiteral("grup_kod"));
    }
    // A special permission counts only on this device, on the read's date and inside its hours;
    // for example, a limit of 3 with 2 uses allowed so far still grants, while 3 of 3 leaves the
    // group authority to decide.
    b.ozelIzin = plan(*q, QStringLiteral("ozel_izin"), QStringLiteral("ozel_adet"),
                      QStringLiteral("ozel_kullanilan"));
    // The authority column for the read's method (0 sifreyetki, 1 parmakiziyetki, any other
    // kartyetki); 0 when no kapi_yetkileri row matches the device and the person's group.
    b.yontemYetkisi = tamsayi(*q, QStringLiteral("yontem_yetkisi"));
    b.herzaman = tamsayi(*q, QStringLiteral("herzamanyetki"));
    // The window is looked up only when the method authority is 1 and the always flag did not
    // grant; with a limit of 5 and 5 passages already allowed through it that day, the SQL finds
    // no grant and skips the anti-passback look-up.
    b.pencere = plan(*q, QStringLiteral("pencere"), QStringLiteral("pencere_adet"),
                     QStringLiteral("pencere_kullanilan"));
    // 0 both when the person has no passage in the door group and when the look-up did not run,
    // which happens when anti-passback is off or the rule would refuse anyway.
    b.sonYon = tamsayi(*q, QStringLiteral("son_yon"));
    // Filled only on the visitor path: no person with the number, but a kartlar row for it,
    // whether or not its visit is still open.
    if (!bos(*q, QStringLiteral("ziyaretno")))
        b.ziyaretNo = tamsayi(*q, QStringLiteral("ziyaretno"));
    // Needs the visit to have started by the read's moment and its cikis_durum still "0"; a card
    // whose visit has ended keeps ziyaretNo but gets no acikZiyaret.
    if (!bos(*q, QStringLiteral("ziyaretci_id"))) {
        b.acikZiyaret = GecisBilgileri::Ziyaret{
            tamsayi(*q, QStringLiteral("ziyaretci_id")),
            q->value(QStringLiteral("adisoyadi")).toString()};
    }
    // exists yields 1 or 0 once an open visit was found; with no open visit the column is empty
    // and reads as false.
    b.ziyaretciYetkisi = tamsayi(*q, QStringLiteral("ziyaretci_yetkisi")) != 0;
    return b;
}
