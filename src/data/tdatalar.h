#pragma once

#include "accessini.h"
#include "ayarlar.h"
#include "database.h"
#include "dataset.h"
#include "veri_kurallari.h"

#include <QObject>
#include <array>

// The data module: the one database connection, the statement runners and the
// shared datasets every screen binds to. One instance lives for the whole run.
class Tdatalar : public QObject
{
    Q_OBJECT
public:
    explicit Tdatalar(AccessIni &ini, QObject *parent = nullptr);
    ~Tdatalar() override;

    AccessIni &ini() { return m_ini; }
    Ayarlar ayarlar;
    Database baglanti;
    // The rules of `personeltable`, `cihaztable` and `gruptable`, hooked at every connection.
    VeriKurallari kurallar{*this};

    // Opens the connection, makes sure a user exists, opens every dataset, empties the
    // movement feed and upgrades an old schema. False when any of it fails; the
    // connection is then closed again and baglantiHatasi() says why.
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

    Dataset *usertable = nullptr;
    Dataset *cihaztable = nullptr;
    Dataset *cihazkontrol = nullptr;
    Dataset *kapi_yetkitable = nullptr;
    Dataset *kapigruptable = nullptr;
    Dataset *gruptable = nullptr;
    Dataset *guntable = nullptr;
    Dataset *gundetaytable = nullptr;
    Dataset *ozelizintable = nullptr;
    Dataset *personeltable = nullptr;
    Dataset *giriscikistable = nullptr;
    Dataset *sirkettable = nullptr;
    Dataset *departmantable = nullptr;
    Dataset *bolumtable = nullptr;
    Dataset *harekettable = nullptr;
    Dataset *ziyarettable = nullptr;
    Dataset *ziyaretcitable = nullptr;
    Dataset *kartlartable = nullptr;
    Dataset *z_kapiyetkitable = nullptr;
    Dataset *z_giriscikistable = nullptr;

private:
    Dataset *dataset(const QString &table, const QString &orderBy = QString());
    bool ac(Dataset *dataset);
    bool ilkKullaniciyiEkle();
    bool fail(const QString &what);

    AccessIni &m_ini;
    QString m_hata;
    QList<Dataset *> m_datasets;
};
