#pragma once

#include <QString>
#include <QtGlobal>

class AccessIni;
class Prompter;
class QSqlRecord;

// The login record: who logged in, what they may open, which personnel they see and
// whether this station drives the devices. Filled once by the login; afterwards only
// the password change replaces `sifre`.
struct Oturum
{
    int kullanici_id = 0;
    QString sifre; // the first 30 characters of users.sifre

    // Right flags: a flag allows only when it holds 1. Each holds the users column of
    // the same name in one byte.
    quint8 perkart = 0;
    quint8 kapiayar = 0;
    quint8 grupgecisyetki = 0;
    quint8 kullanicilar = 0;
    quint8 peresitle = 0;
    quint8 raporlar = 0;
    quint8 sirkettanim = 0;
    quint8 departmantanim = 0;
    quint8 bolumtanim = 0;
    quint8 pdksaktar = 0;
    quint8 tumsirket = 0;
    quint8 tumdepartman = 0;
    quint8 tumbolum = 0;
    quint8 tumgrup = 0;
    quint8 gunluk_plan_yetkisi = 0;
    quint8 ozel_izin_yetkisi = 0;
    quint8 mudahale_yetkisi = 0;
    quint8 ziyaretcitakip = 0;

    // Scope lists of company, department, part and access-group ids ("1","3"); empty
    // means no restriction of that kind. Read whole: a list cut short would name fewer
    // ids or end inside one.
    QString sirketyetki;
    QString departmanyetki;
    QString bolumyetki;
    QString grupyetki;
    // The personnel scope built from the four lists, for the `where` of every model of
    // persons a window makes; empty when nothing is restricted.
    QString kapsam_filtresi;

    quint8 programyetkisi = 0; // 1: this station drives the devices

    static bool izinli(quint8 flag) { return flag == 1; }
};

// The refusal of a screen whose right the user lacks: "You havn't authority access this
// menu." with the caption "Unauthorized User".
void yetkisiz(Prompter &prompter);
// True when `flag` allows; otherwise says so through the prompter.
bool yetkili(quint8 flag, Prompter &prompter);

inline constexpr int kOturumSifreUzunlugu = 30;

// A scope list that fits into an SQL IN list: ids, plain or between double quotes,
// separated by commas. An empty list is valid.
bool gecerliKimlikListesi(const QString &liste);
// "All" (the users window's text for no choice) and "Tümü" mean no restriction.
bool tumunuKapsar(const QString &liste);

// Where a scope list is unusable, which one and what it held.
struct KapsamHatasi
{
    QString sutun; // `sirketyetki`, ...
    QString deger;
};

// Fills the record from the user's `users` row: a full-authority user (`yetki` 1)
// gets every right and no scope; a limited one the flags and lists of the row. Lists
// that are not id lists are left empty and returned in `hatalar`.
Oturum oturumDoldur(const QSqlRecord &row, QList<KapsamHatasi> *hatalar = nullptr);

// The personnel scope of the record's four lists, e.g.
// ` (sirket_kod in ("1","3"))  and (grup_kod in ("2")) `.
QString kapsamFiltresi(const Oturum &oturum);
// The personnel query narrowed by a scope filter.
QString personelSorgusu(const QString &filtre);

// The login last confirmed in the login window (section `kullanicilar` of access.ini).
struct KayitliGiris
{
    QString kullaniciadi = QStringLiteral("root");
    bool parolahatirla = false;
    QString parola; // the remembered password; empty when not remembered

    static KayitliGiris oku(const AccessIni &ini);
    // Written before the login is verified, so a wrong password is remembered too.
    static void yaz(AccessIni &ini, const QString &kullaniciadi, const QString &parola,
                    bool hatirla);
};
