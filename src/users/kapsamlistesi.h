#pragma once

#include <QList>
#include <QSet>
#include <QString>
#include <array>

class Database;

// The personnel scope of a program user, kind by kind: which code table offers the
// items and which `users` columns hold the "all" flag and the chosen ids.
struct KapsamTuru
{
    const char *tablo;      // `kodlar_sirket`
    const char *metinAlani; // `aciklama`: the text an item shows
    const char *tumAlani;   // `tumsirket`: 1 means no restriction of this kind
    const char *listeAlani; // `sirketyetki`: the chosen ids
    const char *baslik;     // "All Companies"
};

// Companies, departments, parts and access groups, in this order (the order of the
// data module's `secim_tamponu`).
const std::array<KapsamTuru, 4> &kapsamTurleri();

// One item of a scope list: the shown text and the short text that a stored list holds.
struct KapsamOgesi
{
    QString metin;
    QString kisaMetin; // the id between double quotes
};

// The items of a kind, in the order of the code table. False with the reason in `hata`
// when the table cannot be read.
bool kapsamOgeleri(Database &db, const KapsamTuru &tur, QList<KapsamOgesi> *ogeler,
                   QString *hata = nullptr);

// The short text of a code row: its id between double quotes.
QString kisaMetin(qint64 id);

// The stored text of a list whose checked short texts are given in item order:
// joined by "," without blanks, or "All" when none is checked.
QString listeMetni(const QStringList &isaretliKisaMetinler);

// The short texts a stored list names; none for an empty list or "All". Pieces are
// compared whole, so ids of any length and lists of any length come back.
QSet<QString> listeParcalari(const QString &liste);
