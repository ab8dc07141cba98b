/*
 * Turns a users row into the login record and checks each scope list before it can reach SQL. It
 * then joins the kept lists into the personnel filter and query, and reads and writes the
 * remembered login in access.ini. The table kKapsamlar drives both the filling and the filter
 * through member pointers, so each of the four scope kinds goes through the same loop.
 */
#include "oturum.h"

#include "accessini.h"
#include "prompter.h"

#include <QRegularExpression>
#include <QSqlRecord>

namespace {

const QString kKullanicilar = QStringLiteral("kullanicilar");

// A missing or null column reads as 0, and only the low byte of the integer is kept.
quint8 bayrak(const QSqlRecord &row, const char *column)
{
    return static_cast<quint8>(row.value(QLatin1String(column)).toInt());
}

struct KapsamTanimi
{
    const char *tumu;  // `tumsirket`: 1 means no restriction
    const char *liste; // `sirketyetki`: the list column
    const char *alan;  // `sirket_kod`: the personnel column it restricts
    quint8 Oturum::*tumBayragi;
    QString Oturum::*listeAlani;
};

// The row order sets the clause order of the filter: company, department, part, group.
const KapsamTanimi kKapsamlar[] = {
    {"tumsirket", "sirketyetki", "sirket_kod", &Oturum::tumsirket, &Oturum::sirketyetki},
    {"tumdepartman", "departmanyetki", "departman_kod", &Oturum::tumdepartman,
     &Oturum::departmanyetki},
    {"tumbolum", "bolumyetki", "bolum_kod", &Oturum::tumbolum, &Oturum::bolumyetki},
    {"tumgrup", "grupyetki", "grup_kod", &Oturum::tumgrup, &Oturum::grupyetki},
};

} // namespace

bool gecerliKimlikListesi(const QString &liste)
{
    // Accepts, for example, `"1", 3` but rejects `1,` or `1;2`: each id is digits, optionally in
    // double quotes, and spaces are allowed around the commas.
    static const QRegularExpression kimlikler(
        QStringLiteral(R"(^\s*(?:"\d+"|\d+)\s*(?:,\s*(?:"\d+"|\d+)\s*)*$)"));
    return liste.isEmpty() || kimlikler.match(liste).hasMatch();
}

bool tumunuKapsar(const QString &liste)
{
    return liste == QLatin1String("All") || liste == QStringLiteral("Tümü");
}

Oturum oturumDoldur(const QSqlRecord &row, QList<KapsamHatasi> *hatalar)
{
    Oturum o;
    o.kullanici_id = row.value(QStringLiteral("id")).toInt();
    o.sifre = row.value(QStringLiteral("sifre")).toString().left(kOturumSifreUzunlugu);
    // This is read before the full-authority branch, so the device role comes from the row for
    // every user.
    o.programyetkisi = bayrak(row, "programyetkisi");

    if (row.value(QStringLiteral("yetki")).toInt() == 1) {
        for (quint8 *flag :
             {&o.perkart, &o.kapiayar, &o.grupgecisyetki, &o.kullanicilar, &o.peresitle,
              &o.raporlar, &o.sirkettanim, &o.departmantanim, &o.bolumtanim, &o.pdksaktar,
              &o.tumsirket, &o.tumdepartman, &o.tumbolum, &o.tumgrup, &o.gunluk_plan_yetkisi,
              &o.ozel_izin_yetkisi, &o.mudahale_yetkisi, &o.ziyaretcitakip})
            *flag = 1;
        // On this early return the scope lists and kapsam_filtresi stay empty, so a full-authority
        // user sees all personnel.
        return o;
    }

    o.perkart = bayrak(row, "perkart");
    o.kapiayar = bayrak(row, "kapiayar");
    o.grupgecisyetki = bayrak(row, "grupgecisyetki");
    o.kullanicilar = bayrak(row, "kullanicilar");
    o.peresitle = bayrak(row, "peresitle");
    o.raporlar = bayrak(row, "raporlar");
    o.sirkettanim = bayrak(row, "sirkettanim");
    o.departmantanim = bayrak(row, "departmantanim");
    o.bolumtanim = bayrak(row, "bolumtanim");
    o.pdksaktar = bayrak(row, "pdksaktar");
    for (const KapsamTanimi &k : kKapsamlar) {
        o.*k.tumBayragi = bayrak(row, k.tumu);
        // A kind marked as all keeps its list empty, whatever the list column holds.
        if (o.*k.tumBayragi == 1)
            continue;
        QString liste = row.value(QLatin1String(k.liste)).toString();
        if (tumunuKapsar(liste))
            liste.clear();
        // The list goes into the statement text as it is, so only ids may pass.
        if (!gecerliKimlikListesi(liste)) {
            // The error carries the column name and the text as it was read; the list itself is
            // cleared just below.
            if (hatalar)
                hatalar->append({QLatin1String(k.liste), liste});
            liste.clear();
        }
        o.*k.listeAlani = liste;
    }
    o.ozel_izin_yetkisi = bayrak(row, "ozel_izin_yetkisi");
    o.mudahale_yetkisi = bayrak(row, "mudahale_yetkisi");
    o.gunluk_plan_yetkisi = bayrak(row, "gunluk_plan_yetkisi");
    o.ziyaretcitakip = bayrak(row, "ziyaretcitakip");
    // The filter is built from the lists just kept, so it names only ids that passed the check.
    o.kapsam_filtresi = kapsamFiltresi(o);
    return o;
}

QString kapsamFiltresi(const Oturum &oturum)
{
    QString filtre;
    for (const KapsamTanimi &k : kKapsamlar) {
        const QString &liste = oturum.*k.listeAlani;
        if (liste.isEmpty())
            continue;
        // The first clause opens with a space and later ones with "and". For example, a lone
        // bolumyetki of `4` gives ` (bolum_kod in (4)) `.
        filtre += (filtre.isEmpty() ? QStringLiteral(" (") : QStringLiteral(" and ("))
                  + QLatin1String(k.alan) + QStringLiteral(" in (") + liste
                  + QStringLiteral(")) ");
    }
    return filtre;
}

QString personelSorgusu(const QString &filtre)
{
    // With no scope the query covers the whole personnel table, ordered by kartno.
    if (filtre.isEmpty())
        return QStringLiteral(" select * from personel_kartlari order by kartno");
    return QStringLiteral(" select * from personel_kartlari where ") + filtre
           + QStringLiteral(" order by kartno");
}

KayitliGiris KayitliGiris::oku(const AccessIni &ini)
{
    KayitliGiris g;
    // Falls back to the struct's default name when the key is missing.
    g.kullaniciadi = ini.readString(kKullanicilar, QStringLiteral("kullaniciadi"), g.kullaniciadi);
    g.parolahatirla = ini.readFlag(kKullanicilar, QStringLiteral("parolahatirla"), false);
    // Without the remember flag, parola stays empty.
    if (g.parolahatirla)
        g.parola = ini.readString(kKullanicilar, QStringLiteral("parola"), QStringLiteral("qzv"));
    return g;
}

void KayitliGiris::yaz(AccessIni &ini, const QString &kullaniciadi, const QString &parola,
                       bool hatirla)
{
    ini.writeString(kKullanicilar, QStringLiteral("kullaniciadi"), kullaniciadi);
    // When the password is not remembered, an empty one is written, which clears any password
    // stored earlier.
    ini.writeString(kKullanicilar, QStringLiteral("parola"), hatirla ? parola : QString());
    // Stored as the text 1 or 0, which oku reads back through readFlag.
    ini.writeString(kKullanicilar, QStringLiteral("parolahatirla"),
                    hatirla ? QStringLiteral("1") : QStringLiteral("0"));
}

void yetkisiz(Prompter &prompter)
{
    prompter.inform(QStringLiteral("Unauthorized User"),
                    QStringLiteral("You havn't authority access this menu."),
                    Prompter::Icon::Exclamation);
}

bool yetkili(quint8 flag, Prompter &prompter)
{
    // Only the value 1 allows; any other byte is refused with the standard message.
    if (Oturum::izinli(flag))
        return true;
    yetkisiz(prompter);
    return false;
}
