#pragma once

#include "kolonlar.h"

#include <QList>
#include <QString>
#include <QVariant>

class Database;

// The detail lists of one person in the personnel window: the passages the system wrote
// ("Access Times") and the special permissions ("Special Access Authorization").

// "Explanation" texts of the passage message codes, as the personnel window words them.
QList<QPair<QString, int>> gecisMesajlari();
// "Alowed" 1, "Not Allowed" 2.
QList<QPair<QString, int>> gecisDurumlari();
// Device names for their numbers, in device number order.
bool cihazSecenekleri(Database &db, QList<QPair<QString, int>> &secenekler);
// Access group names for their ids, in id order (the person's "Group").
bool grupSecenekleri(Database &db, QList<QPair<QString, int>> &secenekler);

// Columns of the two grids; without the right to change them every column is read-only.
QList<KolonTanimi> gecisKolonlari(const QList<QPair<QString, int>> &cihazlar, bool degisir);
QList<KolonTanimi> ozelIzinKolonlari(const QList<QPair<QString, int>> &cihazlar, bool degisir);

// A person's passages in pages, oldest first (by date, time and id), each page read from
// the index of the person's passages after the last row of the one before, so a person
// with a long history opens as fast as a new one and the passage table is never read
// whole. The grid shows the rows whose ids have been read (`filtre`).
class GecisSayfalari
{
public:
    explicit GecisSayfalari(Database &db, int sayfaBoyu = 500) : m_db(db), m_sayfaBoyu(sayfaBoyu) {}

    // Starts over with the person's first page. False when the statement failed.
    bool basla(qint64 personelId);
    // Reads the next page, if there is one. False when the statement failed.
    bool sonrakiSayfa();
    bool dahaVar() const { return m_dahaVar; }
    // A row added through the window belongs to the rows shown.
    void ekle(qint64 id) { m_kimlikler << id; }
    const QList<qint64> &kimlikler() const { return m_kimlikler; }
    // The condition for the rows read so far: the person's id and the ids read (integers
    // from the database only).
    QString filtre() const;

private:
    Database &m_db;
    int m_sayfaBoyu;
    qint64 m_personelId = 0;
    QList<qint64> m_kimlikler;
    bool m_dahaVar = false;
    // Date, time and id of the last row read; the next page starts after it.
    QVariant m_sonTarih;
    QVariant m_sonSaat;
    qint64 m_sonId = 0;
};
