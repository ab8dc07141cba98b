/*
 * Describes each report kind by its index with a title, an SQL template and a column and group
 * layout. These are kept in parallel tables that must stay in the same order. raporSorgusu turns
 * RaporSecenekleri into filter fragments and fills them into the template's %s places with doldur,
 * binding the two dates separately. raporDuzeni picks columns, group levels and the summary column
 * for the same kind and options. raporKontrolu checks the person and date choices.
 */
#include "raporturleri.h"

#include "idlistesi.h"

#include <QLocale>
#include <QRegularExpression>

#include <array>

namespace {

// Index is the report kind; raporBasligi reads it with a range check.
const std::array<const char *, kRaporTuruSayisi> kBasliklar = {
    "Personnel Based Detailed Access Reports",
    "Personnel / Date / Door Based Overall Access Reports",
    "Personnel and Date Based Overall Access Reports",
    "Personnel Based Overall Access Reports",
    "Door Based Detailed Reports",
    "Door / Date / Personnel Based Overall Reports",
    "Door and Personnel Based Overall Access Reports",
    "Door Based Overall Access Reports",
    "Date Based Detailed Access Reports",
    "Date / Personnel / Door Based Overall Access Reports",
    "Date and Personnel Based Overall Access Reports",
    "Date Based Overall Access Reports",
    "Employees List",
};

// The statements. The two dates are bound values ("?"); each %s takes a filter fragment
// in the order allowance, verify method, in/out, door groups, devices, persons and, for
// kinds 7 and 11, the group field.
const char *const kDetayli
    = "select p.kartno, CONCAT(p.adi,\" \", p.soyadi) as adisoyadi, p.sirket_kod, "
      "p.departman_kod, p.bolum_kod, p.unvani, g.tarih, g.saat, g.giris_cikis, g.cihaz, "
      "g.kapi, g.giris_izin,  g.gecis_tip, g.gunplan_id, g.girisplan_tip, g.girisplan_id "
      "from personel_giriscikis as g, personel_kartlari as p where (p.id=g.personel_id) and "
      "(g.tarih between ? and ?)    %s %s %s %s %s %s  ORDER BY g.personel_id, g.tarih, "
      "g.saat ";

// Kinds 0 and 4 share kDetayli. In kinds 7 and 11 the seventh %s sits inside group by. The last
// statement reads only personel_kartlari, has one %s and no date placeholders.
const std::array<const char *, kRaporTuruSayisi> kSorgular = {
    kDetayli,
    "select  count(g.id) as miktar, p.kartno, CONCAT(p.adi,\" \", p.soyadi) as adisoyadi, "
    "p.sirket_kod, p.departman_kod, p.bolum_kod, p.unvani, g.tarih, g.saat, g.giris_cikis, "
    "g.cihaz, g.kapi, g.giris_izin, g.gecis_tip from personel_giriscikis as g, "
    "personel_kartlari as p where (p.id=g.personel_id) and (g.tarih between ? and ?)  "
    "%s %s %s %s %s %s  group by g.tarih, p.id,  g.kapi  ORDER BY g.personel_id, g.tarih , "
    "g.saat ",
    "select count(g.id) as miktar, p.kartno, CONCAT(p.adi,\" \", p.soyadi) as adisoyadi, "
    "p.sirket_kod, p.departman_kod, p.bolum_kod, p.unvani, g.tarih, g.saat, g.giris_cikis, "
    "g.cihaz, g.kapi, g.giris_izin, g.gecis_tip from personel_giriscikis as g, "
    "personel_kartlari as p where (p.id=g.personel_id) and (g.tarih between ? and ?)  %s  "
    "%s %s %s %s %s group by g.tarih, p.id  ORDER BY g.personel_id, g.tarih , g.saat ",
    "select count(g.id) as miktar, p.kartno, CONCAT(p.adi,\" \", p.soyadi) as adisoyadi, "
    "p.sirket_kod, p.departman_kod, p.bolum_kod, p.unvani,  g.giris_cikis, g.cihaz, g.kapi, "
    "g.giris_izin, g.gecis_tip from personel_giriscikis as g, personel_kartlari as p where "
    "(p.id=g.personel_id) and (g.tarih between ? and ?)  %s  %s %s %s %s %s  group by p.id  "
    "ORDER BY g.personel_id, g.tarih , g.saat ",
    kDetayli,
    "select  g.kapi, p.kartno, CONCAT(p.adi,\" \", p.soyadi) as adisoyadi, count(g.id) as "
    "miktar, p.sirket_kod, p.departman_kod, p.bolum_kod, g.tarih, g.giris_cikis, g.cihaz,  "
    "g.giris_izin, g.gecis_tip from personel_giriscikis as g, personel_kartlari as p where "
    "(p.id=g.personel_id) and (g.tarih between ? and ?)  %s %s %s %s %s %s  group by g.kapi, "
    "g.tarih, p.id  ORDER BY g.kapi, g.tarih , g.personel_id ",
    "select  g.kapi, p.kartno, CONCAT(p.adi,\" \", p.soyadi) as adisoyadi, count(g.id) as "
    "miktar, p.sirket_kod, p.departman_kod, p.bolum_kod, g.giris_cikis, g.cihaz,  "
    "g.giris_izin, g.gecis_tip from personel_giriscikis as g, personel_kartlari as p where "
    "(p.id=g.personel_id) and (g.tarih between ? and ?)  %s %s %s %s %s %s group by g.kapi,  "
    "p.id ORDER BY g.kapi, g.personel_id ",
    "select g.kapi, count(g.id) as miktar, p.sirket_kod, p.departman_kod, p.bolum_kod, "
    "p.unvani,  g.giris_cikis, g.cihaz,  g.giris_izin, g.gecis_tip from personel_giriscikis "
    "as g, personel_kartlari as p where (p.id=g.personel_id) and (g.tarih between ? and ?)  "
    "%s %s %s %s %s %s  group by g.kapi %s  ORDER BY g.personel_id, g.tarih , g.saat ",
    "select p.kartno, CONCAT(p.adi,\" \", p.soyadi) as adisoyadi, p.sirket_kod, "
    "p.departman_kod, p.bolum_kod, p.unvani, g.tarih, g.saat, g.giris_cikis, g.cihaz, g.kapi, "
    "g.giris_izin, g.gecis_tip from personel_giriscikis as g, personel_kartlari as p where "
    "(p.id=g.personel_id) and (g.tarih between ? and ?)    %s %s %s %s %s %s  ORDER BY "
    "g.tarih, g.saat, g.personel_id ",
    "select  g.kapi, p.kartno, CONCAT(p.adi,\" \", p.soyadi) as adisoyadi, count(g.id) as "
    "miktar, p.sirket_kod, p.departman_kod, p.bolum_kod, g.tarih, g.giris_cikis, g.cihaz,  "
    "g.giris_izin, g.gecis_tip from personel_giriscikis as g, personel_kartlari as p where "
    "(p.id=g.personel_id) and (g.tarih between ? and ?)  %s %s %s %s %s %s  group by "
    "g.tarih,  p.id, g.kapi   ORDER BY g.tarih, g.personel_id, g.kapi  ",
    "select  g.tarih, g.kapi, p.kartno, CONCAT(p.adi,\" \", p.soyadi) as adisoyadi, "
    "count(g.id) as miktar, p.sirket_kod, p.departman_kod, p.bolum_kod, g.giris_cikis, "
    "g.cihaz,  g.giris_izin, g.gecis_tip from personel_giriscikis as g, personel_kartlari as "
    "p where (p.id=g.personel_id) and (g.tarih between ? and ?)  %s %s %s %s %s %s group by "
    "g.tarih,  p.id ORDER BY g.tarih, g.personel_id ",
    "select count(g.id) as miktar, g.tarih, p.sirket_kod, p.departman_kod, p.bolum_kod, "
    "p.unvani,  g.giris_cikis, g.cihaz, g.kapi, g.giris_izin, g.gecis_tip from "
    "personel_giriscikis as g, personel_kartlari as p where (p.id=g.personel_id) and "
    "(g.tarih between ? and ?)  %s %s %s %s %s %s   group by g.tarih %s  ORDER BY "
    "g.personel_id, g.kapi , g.saat ",
    "select p.kartno, CONCAT(p.adi,\" \", p.soyadi) as adisoyadi, p.sirket_kod, "
    "p.departman_kod, p.bolum_kod, p.unvani from personel_kartlari as p %s  ORDER BY "
    "p.kartno  ",
};

// Puts the fragments into the %s places of the statement, in order.
QString doldur(const char *sablon, const QStringList &parcalar)
{
    // E.g. "a %s b %s c" with {"X","Y"} gives "a X b Y c". A %s with no fragment stays in the
    // text, and more fragments than %s places trip the assert.
    const QString metin = QString::fromLatin1(sablon);
    QString sonuc;
    qsizetype i = 0;
    for (const QString &parca : parcalar) {
        const qsizetype yer = metin.indexOf(QLatin1String("%s"), i);
        Q_ASSERT(yer >= 0);
        sonuc += metin.mid(i, yer - i) + parca;
        i = yer + 2;
    }
    return sonuc + metin.mid(i);
}

bool sayimRaporu(int raporno)
{
    // Every kind that is neither detailed nor the employee list selects count(g.id) as miktar, so
    // its footers total that field.
    return !detayliRapor(raporno) && raporno != kCalisanListesi;
}

} // namespace

QString raporBasligi(int raporno)
{
    // Out-of-range kinds get an empty title.
    if (raporno < 0 || raporno >= kRaporTuruSayisi)
        return {};
    return QString::fromLatin1(kBasliklar[raporno]);
}

bool detayliRapor(int raporno)
{
    // The detailed kinds list single passages without count; 0 and 4 use kDetayli, and 8 uses the
    // same fields ordered by date.
    return raporno == 0 || raporno == 4 || raporno == 8;
}

QString seviyeBasligi(int raporno, const QDate &baslangic, const QDate &bitis)
{
    // The employee list has no date range, so its heading is the plain title.
    if (raporno == kCalisanListesi)
        return raporBasligi(raporno);
    return seviyeBasligi(raporBasligi(raporno), baslangic, bitis);
}

QString seviyeBasligi(const QString &baslik, const QDate &baslangic, const QDate &bitis)
{
    // The C locale keeps the weekday names in English whatever the system locale is.
    const QLocale c = QLocale::c();
    const QString bicim = QStringLiteral("MM.dd.yyyy dddd");
    return QStringLiteral("%1 between %2 and %3")
        .arg(baslik, c.toString(baslangic, bicim), c.toString(bitis, bicim));
}

QString dogrulamaFiltresi(const QString &tikler)
{
    struct Secim
    {
        const char *tikler;
        const char *liste;
    };
    // Each tick string has three characters that pick gecis_tip codes "1", "2" and "0" in that
    // order, e.g. "101" keeps codes 1 and 0.
    static const Secim secimler[] = {
        {"110", "\"1\",\"2\""}, {"101", "\"1\",\"0\""}, {"011", "\"2\",\"0\""},
        {"100", "\"1\""},       {"010", "\"2\""},       {"001", "\"0\""},
    };
    for (const Secim &s : secimler) {
        if (tikler == QLatin1String(s.tikler))
            return QStringLiteral(" and ( g.gecis_tip in (") + QLatin1String(s.liste)
                   + QStringLiteral("))");
    }
    return {}; // all three, or none, ticked
}

QString izinFiltresi(IzinSecimi izin)
{
    switch (izin) {
    case IzinSecimi::Izinli:
        // Allowance code "1" is allowed and "2" is not, matching the texts in
        // RaporTablosu::degerMetni.
        return QStringLiteral(" and (g.giris_izin=\"1\")");
    case IzinSecimi::Izinsiz:
        return QStringLiteral(" and (g.giris_izin=\"2\")");
    case IzinSecimi::Tumu:
        break;
    }
    return {};
}

QString yonFiltresi(YonSecimi yon)
{
    switch (yon) {
    case YonSecimi::Giris:
        // Direction code "1" is in and "2" is out.
        return QStringLiteral(" and (g.giris_cikis=\"1\")");
    case YonSecimi::Cikis:
        return QStringLiteral(" and (g.giris_cikis=\"2\")");
    case YonSecimi::Tumu:
        break;
    }
    return {};
}

QString kapiFiltresi(const QList<qint64> &kapilar)
{
    // An empty selection adds no filter, so all doors pass.
    if (kapilar.isEmpty())
        return {};
    return QStringLiteral(" and (kapi in ") + inListesi(kapilar) + QStringLiteral(") ");
}

QString cihazFiltresi(const QList<qint64> &cihazlar)
{
    // An empty selection adds no filter, so all devices pass.
    if (cihazlar.isEmpty())
        return {};
    return QStringLiteral(" and (cihaz in ") + inListesi(cihazlar) + QStringLiteral(") ");
}

QString kisiFiltresi(const QString &personel, const QString &kapsamFiltresi)
{
    // "All" narrows only by the scope filter, if one is given.
    if (personel == QLatin1String("All")) {
        if (kapsamFiltresi.isEmpty())
            return {};
        return QStringLiteral(" and (") + kapsamFiltresi + QStringLiteral(") ");
    }
    // The selection is rebuilt from the ids it names, so only numbers reach the statement.
    static const QRegularExpression liste(QStringLiteral(R"(^\((?:""|"\d+"(?:,"\d+")*)\)$)"));
    QList<qint64> ids;
    if (liste.match(personel).hasMatch()) {
        static const QRegularExpression sayi(QStringLiteral(R"(\d+)"));
        for (auto it = sayi.globalMatch(personel); it.hasNext();) {
            bool ok = false;
            // Digit runs too long for qint64 fail the conversion and are skipped.
            const qint64 id = it.next().captured().toLongLong(&ok);
            if (ok)
                ids.append(id);
        }
    }
    return QStringLiteral(" and (p.id in ") + inListesi(ids) + QStringLiteral(") ");
}

QString grupAlaniAdi(GrupAlani grup)
{
    switch (grup) {
    case GrupAlani::Sirket:
        return QStringLiteral("sirket_kod");
    case GrupAlani::Departman:
        return QStringLiteral("departman_kod");
    case GrupAlani::Bolum:
        return QStringLiteral("bolum_kod");
    case GrupAlani::Yok:
        break;
    }
    return {};
}

QString grupAlaniFiltresi(int raporno, GrupAlani grup)
{
    // Only kinds 7 and 11 have a seventh %s, inside group by. The fragment is e.g. ", p.sirket_kod
    // ".
    if ((raporno != 7 && raporno != 11) || grup == GrupAlani::Yok)
        return {};
    return QStringLiteral(", p.") + grupAlaniAdi(grup) + QStringLiteral(" ");
}

RaporSorgusu raporSorgusu(const RaporSecenekleri &s)
{
    const QString kisiler = kisiFiltresi(s.personel, s.kapsamFiltresi);
    RaporSorgusu sorgu;
    if (s.raporno == kCalisanListesi) {
        // kisiler starts with " and (", so mid(5) drops " and ". E.g. " and (p.id in …) " becomes
        // " where (p.id in …) ". Texts shorter than 5 characters, the empty one included, add no
        // where clause.
        const QString kosul = kisiler.size() < 5 ? QString() : QStringLiteral(" where ")
                                                                    + kisiler.mid(5);
        sorgu.sql = doldur(kSorgular[kCalisanListesi], {kosul});
        return sorgu;
    }
    // The order must match the %s order in the templates: allowance, verify method, in/out, doors,
    // devices, persons.
    QStringList parcalar = {izinFiltresi(s.izin), dogrulamaFiltresi(s.dogrulama),
                            yonFiltresi(s.yon),   kapiFiltresi(s.kapilar),
                            cihazFiltresi(s.cihazlar), kisiler};
    // The seventh fragment is empty when no group field is chosen, which still fills the slot.
    if (s.raporno == 7 || s.raporno == 11)
        parcalar << grupAlaniFiltresi(s.raporno, s.grup);
    // The kind is clamped into the table, so an out-of-range number uses the first or last
    // statement.
    sorgu.sql = doldur(kSorgular[qBound(0, s.raporno, kRaporTuruSayisi - 1)], parcalar);
    // Bound in order to the two "?" of "g.tarih between ? and ?".
    sorgu.degerler = {s.baslangic, s.bitis};
    return sorgu;
}

RaporKontrolu raporKontrolu(int raporno, const QString &personel, bool tumPersonel,
                            const QDate &baslangic, const QDate &bitis)
{
    // The person check comes first. The employee list needs no dates, so the date checks are
    // skipped for it.
    if (personel.isEmpty() && !tumPersonel)
        return RaporKontrolu::PersonelSecilmedi;
    if (raporno == kCalisanListesi)
        return RaporKontrolu::Tamam;
    if (!baslangic.isValid() || !bitis.isValid())
        return RaporKontrolu::TarihSecilmedi;
    if (bitis < baslangic)
        return RaporKontrolu::TersTarih;
    return RaporKontrolu::Tamam;
}

// E.g. kind 1 grouped by company, with company and part shown, direction "in" and allowance "all":
// gruplar = sirket_kod, adisoyadi, kartno; sutunlar = bolum_kod, kapi, tarih, giris_cikis, miktar;
// ozetSutunu = miktar.
RaporDuzeni raporDuzeni(const RaporSecenekleri &s, const GorunenAlanlar &goster)
{
    // "*" stands for the organisation columns "Show Fields" shows; "?io" and "?al" for the
    // in/out and allowance columns, which count kinds show only while they filter.
    struct Tur
    {
        const char *sutunlar;
        const char *gruplar;
    };
    static const std::array<Tur, kRaporTuruSayisi> turler = {{
        {"* kapi cihaz giris_cikis giris_izin tarih saat gecis_tip", "adisoyadi kartno"},
        {"* kapi tarih ?io ?al miktar", "adisoyadi kartno"},
        {"* tarih ?io ?al miktar", "adisoyadi kartno"},
        {"kartno adisoyadi * ?io ?al miktar", ""},
        {"kartno adisoyadi * cihaz giris_cikis giris_izin tarih saat gecis_tip", "kapi"},
        {"kartno adisoyadi * tarih ?io ?al miktar", "kapi"},
        {"kartno adisoyadi * ?io ?al miktar", "kapi"},
        {"kapi ?io ?al miktar", ""},
        {"kartno adisoyadi * kapi cihaz giris_cikis giris_izin saat gecis_tip", "tarih"},
        {"kartno adisoyadi * kapi ?io ?al miktar", "tarih"},
        {"kartno adisoyadi * ?io ?al miktar", "tarih"},
        {"tarih * ?io ?al miktar", ""},
        {"kartno adisoyadi *", ""},
    }};
    // Clamped like raporSorgusu, so the layout always matches the statement that ran.
    const int no = qBound(0, s.raporno, kRaporTuruSayisi - 1);
    const QString grupAlani = grupAlaniAdi(s.grup);

    RaporDuzeni d;
    d.baslik = raporBasligi(no);
    d.miktarToplami = sayimRaporu(no);
    // The chosen organisation field becomes the outermost group level, before the kind's own
    // levels.
    if (!grupAlani.isEmpty())
        d.gruplar << grupAlani;
    // SkipEmptyParts makes an empty group list give no levels.
    d.gruplar << QString::fromLatin1(turler[no].gruplar).split(u' ', Qt::SkipEmptyParts);

    const QList<QPair<QString, bool>> orgut = {
        {QStringLiteral("sirket_kod"), goster.sirket},
        {QStringLiteral("departman_kod"), goster.departman},
        {QStringLiteral("bolum_kod"), goster.bolum},
        {QStringLiteral("unvani"), goster.unvan}};
    for (const QString &alan : QString::fromLatin1(turler[no].sutunlar).split(u' ')) {
        if (alan == QLatin1String("*")) {
            for (const auto &[ad, gorunur] : orgut) {
                // The grouped field is not repeated as a column, since its group rows already show
                // it.
                if (gorunur && ad != grupAlani)
                    d.sutunlar << ad;
            }
        } else if (alan == QLatin1String("?io")) {
            if (s.yon != YonSecimi::Tumu)
                d.sutunlar << QStringLiteral("giris_cikis");
        } else if (alan == QLatin1String("?al")) {
            if (s.izin != IzinSecimi::Tumu)
                d.sutunlar << QStringLiteral("giris_izin");
        } else {
            d.sutunlar << alan;
        }
    }
    // Detailed kinds total under gecis_tip and counting kinds under miktar. The employee list
    // totals under its last column, which is adisoyadi or the last organisation column shown.
    if (detayliRapor(no))
        d.ozetSutunu = QStringLiteral("gecis_tip");
    else if (d.miktarToplami)
        d.ozetSutunu = QStringLiteral("miktar");
    else
        d.ozetSutunu = d.sutunlar.last();
    return d;
}
