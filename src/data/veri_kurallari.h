#pragma once

#include <QObject>

class Dataset;
class QSqlRecord;
class Tdatalar;

// The rules that keep dependent rows in step, since the database has no foreign keys:
// a person's passages and special permissions go with the person, and every device and
// access group has one door-authority row per (device, group) pair. A users row takes its
// four scope lists from the users window's lists at every post. They are hooked to every
// dataset of those tables (`izle`), so every screen and link that posts through one gets
// them. A link that writes such rows by statement calls the matching function itself.
class VeriKurallari : public QObject
{
    Q_OBJECT
public:
    explicit VeriKurallari(Tdatalar &datalar, QObject *parent = nullptr);

    // Hooks the rules to the datasets the data module has just opened.
    void baglan();
    // Hooks the rules of its table to a dataset that a window or a link made for itself
    // (`personel_kartlari`, `cihazlar`, `gruplar`, `users`; other tables have none). Call it
    // before connecting the window's own handlers, so that they see the rows in step.
    void izle(Dataset *dataset);

    // Before a person row is deleted: the person's passages and special permissions go.
    bool personelKayitlariniSil(int personelId);
    // After a device row was inserted: one authority row with full authority per access
    // group, rows left over from an earlier device with this number replaced.
    bool cihazEklendi(int cihazno);
    // Once a device row is gone: its authority rows go too.
    bool cihazSilindi(int cihazno);
    // After an access group row was inserted: one full-authority row per device.
    bool grupEklendi(int grupId);
    // When an access group is deleted: its authority rows go. Persons keep the group
    // number and are refused until they get another group.
    bool grupSilindi(int grupId);

    // Before a users row is posted: its scope list columns take the texts of
    // `secim_tamponu`, and the row is no longer being edited.
    void kapsamListeleriniYaz(QSqlRecord &kayit);

Q_SIGNALS:
    // A device was added or deleted (the MW link re-reads its controller list).
    void cihazlarDegisti();

private:
    bool cihazYetkileriniSil(int cihazno);
    void yetkileriYenile();
    bool calistir(const QString &sql, int value);

    Tdatalar &m_datalar;
};
