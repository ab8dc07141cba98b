/*
 * Keeps dependent rows in step by hooking dataset signals to short statements run through the data
 * module's statement runner. `izle` picks the hooks by the dataset's table name, and `baglan`
 * hooks the shared device dataset after each connection. Each rule binds one integer, runs its
 * statements in order and stops at the first failure, logging the connection's last error. Rules
 * that change authority rows re-select the door-authority dataset, and rules that add or drop a
 * device announce it through `cihazlarDegisti`.
 */
#include "veri_kurallari.h"

#include "tdatalar.h"

#include <QDebug>
#include <QSqlRecord>

namespace {

// A missing or NULL column reads as 0, so the rule then acts on id 0.
int alan(const QSqlRecord &record, const char *name)
{
    return record.value(QString::fromLatin1(name)).toInt();
}

} // namespace

VeriKurallari::VeriKurallari(Tdatalar &datalar, QObject *parent)
    : QObject(parent), m_datalar(datalar)
{
}

void VeriKurallari::baglan()
{
    // The datasets are made anew at every connection; the old hooks went with them.
    izle(m_datalar.cihaztable);
}

void VeriKurallari::izle(Dataset *d)
{
    // A null dataset is skipped, so `baglan` may run before the device dataset has been opened.
    if (!d)
        return;
    const QString table = d->tableName();
    if (table == QLatin1String("personel_kartlari")) {
        connect(d, &Dataset::rowAboutToBeDeleted, this,
                [this](const QSqlRecord &r) { personelKayitlariniSil(alan(r, "id")); });
    } else if (table == QLatin1String("cihazlar")) {
        connect(d, &Dataset::rowInserted, this,
                [this](const QSqlRecord &r) { cihazEklendi(alan(r, "cihazno")); });
        connect(d, &Dataset::rowAboutToBeDeleted, this,
                [this](const QSqlRecord &r) { cihazYetkileriniSil(alan(r, "cihazno")); });
        // The rowDeleted signal goes straight to the signal and not to `cihazSilindi`, because the
        // authority rows already went at rowAboutToBeDeleted.
        connect(d, &Dataset::rowDeleted, this, &VeriKurallari::cihazlarDegisti);
    } else if (table == QLatin1String("gruplar")) {
        connect(d, &Dataset::rowInserted, this,
                [this](const QSqlRecord &r) { grupEklendi(alan(r, "id")); });
        connect(d, &Dataset::rowAboutToBeDeleted, this,
                [this](const QSqlRecord &r) { grupSilindi(alan(r, "id")); });
    } else if (table == QLatin1String("users")) {
        connect(d, &QSqlTableModel::beforeInsert, this, &VeriKurallari::kapsamListeleriniYaz);
        // Unlike beforeInsert, beforeUpdate also passes a row number, which the lambda drops.
        connect(d, &QSqlTableModel::beforeUpdate, this,
                [this](int, QSqlRecord &r) { kapsamListeleriniYaz(r); });
        // The first change of a stored row starts its edit.
        connect(d, &QAbstractItemModel::dataChanged, this, [this, d](const QModelIndex &i) {
            // Only a cell that now differs from its stored value sets the flag;
            // `kapsamListeleriniYaz` clears it when the row is posted.
            if (d->isDirty(i))
                m_datalar.duzenlemede = true;
        });
    }
}

void VeriKurallari::kapsamListeleriniYaz(QSqlRecord &kayit)
{
    static const char *const kListeler[] = {"sirketyetki", "departmanyetki", "bolumyetki",
                                            "grupyetki"};
    // The four names follow the order of `secim_tamponu` (company, department, part, group).
    // Marking each one generated makes the post write it even when its value did not change.
    for (size_t i = 0; i < m_datalar.secim_tamponu.size(); ++i) {
        const QString alanAdi = QLatin1String(kListeler[i]);
        kayit.setValue(alanAdi, m_datalar.secim_tamponu[i]);
        kayit.setGenerated(alanAdi, true);
    }
    m_datalar.duzenlemede = false;
}

bool VeriKurallari::calistir(const QString &sql, int value)
{
    // The value is bound as the statement's single placeholder.
    if (m_datalar.isci(sql, {value}))
        return true;
    qWarning().noquote() << "dataset rule failed:" << m_datalar.baglanti.lastError().text();
    return false;
}

void VeriKurallari::yetkileriYenile()
{
    if (m_datalar.kapi_yetkitable)
        m_datalar.kapi_yetkitable->select();
}

bool VeriKurallari::personelKayitlariniSil(int personelId)
{
    return calistir(QStringLiteral("delete from personel_giriscikis where personel_id=?"),
                    personelId)
           && calistir(QStringLiteral("delete from ozel_izinler where personel_id=?"), personelId);
}

bool VeriKurallari::cihazEklendi(int cihazno)
{
    // The order matters: old rows for this number go, one row per group is added, then duplicates
    // are pruned. With groups 1 and 2, device 7 ends with rows (7,1) and (7,2).
    const bool ok =
        calistir(QStringLiteral("delete from kapi_yetkileri where cihazno=?"), cihazno)
        && calistir(QStringLiteral("insert into kapi_yetkileri (id, cihazno, herzamanyetki, "
                                   "grup_id, parmakiziyetki, kartyetki, sifreyetki) select \"\", "
                                   "?, \"1\", id, \"1\", \"1\", \"1\" from gruplar"),
                    cihazno)
        // Each (device, group) pair keeps its oldest row, should another station have
        // added the same device at the same moment.
        && calistir(QStringLiteral("delete k from kapi_yetkileri as k, kapi_yetkileri as d "
                                   "where k.cihazno=? and d.cihazno=k.cihazno "
                                   "and d.grup_id=k.grup_id and d.id<k.id"),
                    cihazno);
    // The refresh and the signal happen even when a step failed, so the view shows whatever the
    // database now holds.
    yetkileriYenile();
    Q_EMIT cihazlarDegisti();
    return ok;
}

bool VeriKurallari::cihazYetkileriniSil(int cihazno)
{
    const bool ok =
        calistir(QStringLiteral("delete from kapi_yetkileri where cihazno=?"), cihazno);
    yetkileriYenile();
    return ok;
}

bool VeriKurallari::cihazSilindi(int cihazno)
{
    // This is meant for links that delete a device by statement, since their delete raises no
    // dataset signal.
    const bool ok = cihazYetkileriniSil(cihazno);
    Q_EMIT cihazlarDegisti();
    return ok;
}

bool VeriKurallari::grupEklendi(int grupId)
{
    const bool ok = calistir(
        QStringLiteral("insert into kapi_yetkileri (id, cihazno, herzamanyetki, grup_id, "
                       "parmakiziyetki, kartyetki, sifreyetki) select \"\", cihazno, \"1\", ?, "
                       "\"1\", \"1\", \"1\" from cihazlar order by cihazno"),
        grupId);
    yetkileriYenile();
    return ok;
}

bool VeriKurallari::grupSilindi(int grupId)
{
    // No refresh follows here, unlike the other rules that change authority rows.
    return calistir(QStringLiteral("delete from kapi_yetkileri where grup_id=?"), grupId);
}
