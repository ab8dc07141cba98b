#pragma once

#include "accessini.h"
#include "ayarlar.h"
#include "database.h"
#include "dataset.h"
#include "veri_kurallari.h"

#include <QObject>
#include <array>

// The data module: the one database connection, the settings, the statement runners, the
// table rules and the few datasets the device links and device windows share. A window
// makes the models it shows when it opens; history tables are never read whole. One
// instance lives for the whole run.
class Tdatalar : public QObject
{
    Q_OBJECT
public:
    explicit Tdatalar(AccessIni &ini, QObject *parent = nullptr);
    ~Tdatalar() override;

    AccessIni &ini() { return m_ini; }
    Ayarlar ayarlar;
    Database baglanti;
    // The rules of `personel_kartlari`, `cihazlar` and `gruplar`, hooked to `cihaztable` at
    // every connection and to every model a window makes of those tables (`izle`).
    VeriKurallari kurallar{*this};

    // Opens the connection, makes sure a user exists and every table is there, opens the
    // shared datasets, empties the movement feed and upgrades an old schema. False when
    // any of it fails; the connection is then closed again and baglantiHatasi() says why.
    bool baglantikur();
    QString baglantiHatasi() const { return m_hata; }
    void cihazlariac();
    void veritabani_update(int mode);

    // The statement runners: each runs one statement with its values bound.
    bool isci(const QString &sql, const QVariantList &values = {});
    bool ziyaret(const QString &sql, const QVariantList &values = {});

    // Empty-until-chosen scope lists of the users window (company, department, part, group).
    std::array<QString, 4> secim_tamponu;
    bool duzenlemede = false;

    // The devices (the links and the device windows), a second view of them for the ZK
    // link's checks, the door authorities and the door groups.
    Dataset *cihaztable = nullptr;
    Dataset *cihazkontrol = nullptr;
    Dataset *kapi_yetkitable = nullptr;
    Dataset *kapigruptable = nullptr;

private:
    Dataset *dataset(const QString &table, const QString &orderBy = QString());
    bool ac(Dataset *dataset);
    bool tablolarVarMi();
    bool ilkKullaniciyiEkle();
    bool fail(const QString &what);

    AccessIni &m_ini;
    QString m_hata;
    QList<Dataset *> m_datasets;
};
