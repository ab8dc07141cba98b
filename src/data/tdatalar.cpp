/*
 * Owns the station's database connection and every dataset made over it. baglantikur connects with
 * the login settings, checks the required tables, adds a first user to an empty users table and
 * opens the shared cihazlar, kapi_yetkileri and kapi_gruplari datasets. It then empties
 * hareketler, calls kurallar.baglan(), and either upgrades the schema or completes its indexes. A
 * failure after the connection opens goes through fail, which records the message, deletes every
 * dataset, nulls the shared pointers and closes the connection, so callers must check the result
 * before using them.
 */
#include "tdatalar.h"

#include "sema.h"

#include <QDebug>
#include <QSet>
#include <QSqlQuery>
#include <QSqlRecord>

Tdatalar::Tdatalar(AccessIni &ini, QObject *parent)
    : QObject(parent), ayarlar(Ayarlar::oku(ini)), m_ini(ini)
{
    setObjectName(QStringLiteral("datalar"));
    // Connection events are only logged here.
    connect(&baglanti, &Database::connectionLost, this, [](const QSqlError &e) {
        qWarning().noquote() << "database connection lost:" << e.text();
    });
    connect(&baglanti, &Database::reconnected, this,
            [] { qInfo().noquote() << "database connection reopened"; });
}

Tdatalar::~Tdatalar()
{
    // The datasets are deleted before the connection they read from is closed.
    qDeleteAll(m_datasets);
    m_datasets.clear();
    baglanti.close();
}

Dataset *Tdatalar::dataset(const QString &table, const QString &orderBy)
{
    // Each dataset made here has no parent and belongs to this object until fail, the next
    // connection or destruction deletes it.
    auto *d = new Dataset(table, orderBy, baglanti.handle());
    m_datasets << d;
    return d;
}

bool Tdatalar::ac(Dataset *d)
{
    // A dataset made while the connection was closed has no table yet; its object name is the
    // table name.
    if (d->tableName().isEmpty())
        d->setTable(d->objectName());
    // An empty record means the table's columns could not be read.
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
    // Nulled because the objects they pointed to were just deleted.
    cihaztable = cihazkontrol = kapi_yetkitable = kapigruptable = nullptr;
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
    Dataset users(QStringLiteral("users"), QString(), baglanti.handle());
    kurallar.izle(&users);
    QSqlRecord kayit = users.record();
    kayit.setValue(QStringLiteral("kullanici"), login.user);
    kayit.setValue(QStringLiteral("sifre"), login.password);
    // programyetkisi 1 is the only flag this first user gets.
    kayit.setValue(QStringLiteral("programyetkisi"), 1);
    if (users.insertRecord(-1, kayit) && users.submitAll())
        return true;
    return fail(users.lastError().text());
}

bool Tdatalar::tablolarVarMi()
{
    // Checked here once, so that a damaged installation is refused at login rather than
    // when some window first opens the missing table.
    static const QStringList tablolar{
        QStringLiteral("users"),          QStringLiteral("cihazlar"),
        QStringLiteral("kapi_yetkileri"), QStringLiteral("kapi_gruplari"),
        QStringLiteral("gruplar"),        QStringLiteral("gunler"),
        QStringLiteral("gun_detay"),      QStringLiteral("ozel_izinler"),
        QStringLiteral("personel_kartlari"), QStringLiteral("personel_giriscikis"),
        QStringLiteral("kodlar_sirket"),  QStringLiteral("kodlar_departman"),
        QStringLiteral("kodlar_bolum"),   QStringLiteral("hareketler"),
        QStringLiteral("ziyaretci_kartlari"), QStringLiteral("ziyaretci_bilgileri"),
        QStringLiteral("kartlar"),        QStringLiteral("z_kapiyetkileri"),
        QStringLiteral("ziyaretci_giriscikis")};
    QSqlQuery q;
    // One query lists the schema's tables, compared in memory; the first missing table in list
    // order is named in the failure.
    if (!baglanti.exec(q, QStringLiteral("select table_name from information_schema.tables "
                                         "where table_schema=database()")))
        return fail(baglanti.lastError().text());
    QSet<QString> var;
    while (q.next())
        var.insert(q.value(0).toString());
    for (const QString &tablo : tablolar) {
        if (!var.contains(tablo))
            return fail(QStringLiteral("table %1 is missing").arg(tablo));
    }
    return true;
}

bool Tdatalar::baglantikur()
{
    m_hata.clear();
    // A failed open is not routed through fail: only m_hata is set, and the datasets of an earlier
    // connection are deleted only once a new one has opened.
    if (!baglanti.open(BaglantiAyarlari::oku(m_ini))) {
        m_hata = baglanti.lastError().text();
        return false;
    }
    qDeleteAll(m_datasets);
    m_datasets.clear();
    if (!tablolarVarMi())
        return false;

    bool ok = false;
    // ok is needed because a failed count converts to 0 and would otherwise add a first user.
    const int kullanicilar = baglanti.scalar(QStringLiteral("select count(*) from users"), {}, &ok)
                                 .toInt();
    if (!ok)
        return fail(baglanti.lastError().text());
    if (kullanicilar == 0 && !ilkKullaniciyiEkle())
        return false;

    // Two separate datasets over cihazlar, both in cihazno order.
    cihaztable = dataset(QStringLiteral("cihazlar"), QStringLiteral("cihazno"));
    cihazkontrol = dataset(QStringLiteral("cihazlar"), QStringLiteral("cihazno"));
    cihazlariac();
    // cihazlariac returns nothing; a failure inside it shows as the message that fail left in
    // m_hata.
    if (!m_hata.isEmpty())
        return false;

    kapi_yetkitable = dataset(QStringLiteral("kapi_yetkileri"), QStringLiteral("cihazno, grup_id"));
    kapigruptable = dataset(QStringLiteral("kapi_gruplari"));
    for (Dataset *d : {kapi_yetkitable, kapigruptable}) {
        if (!ac(d))
            return false;
    }

    // Every station empties the feed when it connects: it shows what happened since.
    if (!isci(QStringLiteral("truncate hareketler")))
        return fail(baglanti.lastError().text());

    kurallar.baglan();

    // Only the existence of `version` marks an upgraded schema; its row is never read.
    QSqlQuery probe;
    // limit 0 reads no rows and only tests that version exists. A lost connection fails the login;
    // any other error is taken as a schema to upgrade, and the upgrade also builds the indexes.
    if (!baglanti.exec(probe, QStringLiteral("select * from version limit 0"))) {
        if (Database::isConnectionLost(baglanti.lastError()))
            return fail(baglanti.lastError().text());
        veritabani_update(1);
    } else {
        indeksleriTamamla(baglanti);
    }
    return true;
}

void Tdatalar::cihazlariac()
{
    for (Dataset *d : {cihaztable, cihazkontrol}) {
        // Skips datasets not yet made and stops at the first failure, after which ac has already
        // called fail.
        if (d && !ac(d))
            return;
    }
}

void Tdatalar::veritabani_update(int mode)
{
    // Only mode 1 does anything.
    if (mode != 1)
        return;
    veritabaniniGuncelle(baglanti);
    // The device datasets must see the new columns.
    for (Dataset *d : {cihaztable, cihazkontrol}) {
        if (d) {
            // setTable reads the column list again, so the columns added by the upgrade appear;
            // select then reloads the rows.
            d->setTable(d->objectName());
            d->select();
        }
    }
}
