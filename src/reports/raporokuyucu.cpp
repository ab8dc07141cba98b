/*
 * Opens a new database connection for each report, reads the five code-to-name tables, then runs
 * the report's prepared statement forward-only and copies every row into a RaporSonucu. Steps run
 * in a fixed order: connect, record the server connection id, read names, check for cancel,
 * execute, then read rows. The server connection id is held in kontrol only until exec returns.
 * Errors go to sonuc.hata and cancellation to sonuc.iptal; either one ends the call early with
 * whatever was filled so far.
 */
#include "raporokuyucu.h"

#include "arkaplanisi.h"
#include "database.h"

#include <QAtomicInteger>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace {

// Numbers the connection names ("rapor-0", "rapor-1", …). It is atomic so concurrent calls never
// get the same name.
QAtomicInteger<int> baglantiSayaci;

// Reads column 0 as the id and column 1 as the name. A repeated id keeps the last row's name. On
// failure the map keeps the rows read so far and hata gets the driver text.
bool adTablosu(QSqlDatabase db, const QString &sql, QHash<qint64, QString> *adlar,
               QString *hata)
{
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.exec(sql)) {
        *hata = q.lastError().text();
        return false;
    }
    while (q.next())
        adlar->insert(q.value(0).toLongLong(), q.value(1).toString());
    return true;
}

} // namespace

bool adlariOku(const QString &baglantiAdi, RaporAdlari *adlar, QString *hata)
{
    // Looks up the named connection without opening it, so the caller must already have opened it.
    const QSqlDatabase db = QSqlDatabase::database(baglantiAdi, false);
    // The && chain stops at the first failing table, and hata holds that table's error. Maps read
    // before the failure stay filled.
    return adTablosu(db, QStringLiteral("select id, aciklama from kodlar_sirket"), &adlar->sirket,
                     hata)
           && adTablosu(db, QStringLiteral("select id, aciklama from kodlar_departman"),
                        &adlar->departman, hata)
           && adTablosu(db, QStringLiteral("select id, aciklama from kodlar_bolum"),
                        &adlar->bolum, hata)
           && adTablosu(db, QStringLiteral("select cihazno, cihazadi from cihazlar"),
                        &adlar->cihaz, hata)
           && adTablosu(db, QStringLiteral("select id, kapi_adi from kapi_gruplari"),
                        &adlar->kapi, hata);
}

RaporSonucu raporuOku(const BaglantiAyarlari &ayarlar, const RaporSorgusu &sorgu,
                      IsKontrolu &kontrol)
{
    RaporSonucu sonuc;
    Database baglanti(QStringLiteral("rapor-%1").arg(baglantiSayaci.fetchAndAddRelaxed(1)));
    if (!baglanti.open(ayarlar)) {
        sonuc.hata = baglanti.lastError().text();
        return sonuc;
    }
    // Held in kontrol only while the names and the main statement run; it is set back to 0 as soon
    // as exec returns.
    kontrol.sunucuBaglantisi = baglanti.scalar(QStringLiteral("select connection_id()"))
                                   .toLongLong();
    if (!adlariOku(baglanti.connectionName(), &sonuc.adlar, &sonuc.hata))
        return sonuc;
    // Checked once before the main statement starts, so a cancel during name reading skips the
    // query.
    if (kontrol.iptal()) {
        sonuc.iptal = true;
        return sonuc;
    }

    QSqlQuery q(baglanti.handle());
    q.setForwardOnly(true);
    bool ok = q.prepare(sorgu.sql);
    for (const QVariant &v : sorgu.degerler)
        q.addBindValue(v);
    // A failed prepare skips exec, and both cases share the error path below.
    ok = ok && q.exec();
    kontrol.sunucuBaglantisi = 0;
    if (!ok) {
        // A statement that fails after cancel was requested counts as cancelled, not as an error.
        sonuc.iptal = kontrol.iptal();
        if (!sonuc.iptal)
            sonuc.hata = q.lastError().text();
        return sonuc;
    }
    const QSqlRecord kayit = q.record();
    const int alanSayisi = kayit.count();
    for (int i = 0; i < alanSayisi; ++i)
        sonuc.veri.alanlar << kayit.fieldName(i);
    // size() is -1 when the driver cannot tell. Space is then not reserved, and -1 is passed on to
    // ilerle as the total.
    const qint64 toplam = q.size();
    if (toplam > 0)
        sonuc.veri.satirlar.reserve(size_t(toplam));
    // The same names, card numbers and titles come back on many rows: one copy each.
    QHash<QString, QString> metinler;
    while (q.next()) {
        QVariantList satir;
        satir.reserve(alanSayisi);
        for (int i = 0; i < alanSayisi; ++i) {
            QVariant v = q.value(i);
            // QString is implicitly shared, so storing the hash's copy makes equal texts on many
            // rows share one buffer.
            if (v.typeId() == QMetaType::QString) {
                const QString s = v.toString();
                auto it = metinler.constFind(s);
                if (it == metinler.cend())
                    it = metinler.insert(s, s);
                v = QVariant(it.value());
            }
            satir.append(std::move(v));
        }
        sonuc.veri.satirlar.push_back(std::move(satir));
        const qint64 okunan = qint64(sonuc.veri.satirlar.size());
        // Reports progress and checks for cancel every 1024 rows, e.g. after rows 1024, 2048 and
        // so on.
        if ((okunan & 1023) == 0) {
            kontrol.ilerle(okunan, toplam);
            if (kontrol.iptal()) {
                sonuc.iptal = true;
                // On cancel the rows read so far are dropped but the names are kept.
                sonuc.veri.satirlar.clear();
                return sonuc;
            }
        }
    }
    // Final progress with the exact count, including a last partial batch under 1024.
    kontrol.ilerle(qint64(sonuc.veri.satirlar.size()), toplam);
    return sonuc;
}
