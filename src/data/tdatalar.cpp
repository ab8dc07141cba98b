#include "tdatalar.h"

#include "sema.h"

#include <QDebug>
#include <QSqlRecord>

Tdatalar::Tdatalar(AccessIni &ini, QObject *parent)
    : QObject(parent), ayarlar(Ayarlar::oku(ini)), m_ini(ini)
{
    setObjectName(QStringLiteral("datalar"));
    connect(&baglanti, &Database::connectionLost, this, [](const QSqlError &e) {
        qWarning().noquote() << "database connection lost:" << e.text();
    });
    connect(&baglanti, &Database::reconnected, this,
            [] { qInfo().noquote() << "database connection reopened"; });
}

Tdatalar::~Tdatalar()
{
    qDeleteAll(m_datasets);
    m_datasets.clear();
    baglanti.close();
}

Dataset *Tdatalar::dataset(const QString &table, const QString &orderBy)
{
    auto *d = new Dataset(table, orderBy, baglanti.handle());
    m_datasets << d;
    return d;
}

bool Tdatalar::ac(Dataset *d)
{
    if (d->tableName().isEmpty())
        d->setTable(d->objectName());
    if (d->tableName().isEmpty() || d->record().isEmpty())
        return fail(QStringLiteral("table %1 is missing").arg(d->objectName()));
    if (!d->select())
        return fail(QStringLiteral("table %1: %2").arg(d->objectName(), d->lastError().text()));
    return true;
}

bool Tdatalar::fail(const QString &what)
{
    m_hata = what;
    qWarning().noquote() << "database:" << what;
    qDeleteAll(m_datasets);
    m_datasets.clear();
    baglanti.close();
    return false;
}

bool Tdatalar::isci(const QString &sql, const QVariantList &values)
{
    return baglanti.run(sql, values);
}

bool Tdatalar::ziyaret(const QString &sql, const QVariantList &values)
{
    return baglanti.run(sql, values);
}

bool Tdatalar::ilkKullaniciyiEkle()
{
    // A fresh database can always be logged into with the database's own credentials.
    // Posted through the users dataset, so its rule stores the scope lists as for every
    // users post.
    const BaglantiAyarlari login = BaglantiAyarlari::oku(m_ini);
    QSqlRecord kayit = usertable->record();
    kayit.setValue(QStringLiteral("kullanici"), login.user);
    kayit.setValue(QStringLiteral("sifre"), login.password);
    kayit.setValue(QStringLiteral("programyetkisi"), 1);
    if (usertable->insertRecord(-1, kayit) && usertable->submitAll())
        return true;
    usertable->revertAll();
    return false;
}

bool Tdatalar::baglantikur()
{
    m_hata.clear();
    if (!baglanti.open(BaglantiAyarlari::oku(m_ini))) {
        m_hata = baglanti.lastError().text();
        return false;
    }
    qDeleteAll(m_datasets);
    m_datasets.clear();

    usertable = dataset(QStringLiteral("users"));
    if (!ac(usertable))
        return false;
    kurallar.izle(usertable);
    if (usertable->rowCount() == 0 && !ilkKullaniciyiEkle())
        return fail(usertable->lastError().text());

    cihaztable = dataset(QStringLiteral("cihazlar"), QStringLiteral("cihazno"));
    cihazkontrol = dataset(QStringLiteral("cihazlar"), QStringLiteral("cihazno"));
    cihazlariac();
    if (!m_hata.isEmpty())
        return false;

    kapi_yetkitable = dataset(QStringLiteral("kapi_yetkileri"), QStringLiteral("cihazno, grup_id"));
    kapigruptable = dataset(QStringLiteral("kapi_gruplari"));
    gruptable = dataset(QStringLiteral("gruplar"));
    guntable = dataset(QStringLiteral("gunler"));
    gundetaytable = dataset(QStringLiteral("gun_detay"));
    ozelizintable = dataset(QStringLiteral("ozel_izinler"));
    personeltable = dataset(QStringLiteral("personel_kartlari"), QStringLiteral("kartno"));
    giriscikistable = dataset(QStringLiteral("personel_giriscikis"),
                              QStringLiteral("tarih desc, saat desc"));
    sirkettable = dataset(QStringLiteral("kodlar_sirket"));
    departmantable = dataset(QStringLiteral("kodlar_departman"));
    bolumtable = dataset(QStringLiteral("kodlar_bolum"));
    for (Dataset *d : {kapi_yetkitable, kapigruptable, gruptable, guntable, gundetaytable,
                       ozelizintable, personeltable, giriscikistable, sirkettable,
                       departmantable, bolumtable}) {
        if (!ac(d))
            return false;
    }

    // Every station empties the feed when it connects: it shows what happened since.
    if (!isci(QStringLiteral("truncate hareketler")))
        return fail(baglanti.lastError().text());

    harekettable = dataset(QStringLiteral("hareketler"), QStringLiteral("tarih, saat"));
    ziyarettable = dataset(QStringLiteral("ziyaretci_kartlari"), QStringLiteral("tarih_basla desc"));
    ziyaretcitable = dataset(QStringLiteral("ziyaretci_bilgileri"));
    kartlartable = dataset(QStringLiteral("kartlar"), QStringLiteral("kartno"));
    z_kapiyetkitable = dataset(QStringLiteral("z_kapiyetkileri"), QStringLiteral("cihazno"));
    z_giriscikistable = dataset(QStringLiteral("ziyaretci_giriscikis"), QStringLiteral("tarih,saat"));
    for (Dataset *d : {harekettable, ziyarettable, ziyaretcitable, kartlartable,
                       z_kapiyetkitable, z_giriscikistable}) {
        if (!ac(d))
            return false;
    }

    kurallar.baglan();

    // Only the existence of `version` marks an upgraded schema; its row is never read.
    QSqlQuery probe;
    if (!baglanti.exec(probe, QStringLiteral("select * from version"))) {
        if (Database::isConnectionLost(baglanti.lastError()))
            return fail(baglanti.lastError().text());
        veritabani_update(1);
    }
    return true;
}

void Tdatalar::cihazlariac()
{
    for (Dataset *d : {cihaztable, cihazkontrol}) {
        if (d && !ac(d))
            return;
    }
}

void Tdatalar::veritabani_update(int mode)
{
    if (mode != 1)
        return;
    veritabaniniGuncelle(baglanti);
    // The device datasets must see the new columns.
    for (Dataset *d : {cihaztable, cihazkontrol}) {
        if (d) {
            d->setTable(d->objectName());
            d->select();
        }
    }
}
