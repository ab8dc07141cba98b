/*
 * Saves and deletes rows of the users dataset while guarding that some user keeps both yetki=1 and
 * programyetkisi=1. It also reads the users table's column defaults and text lengths from
 * information_schema. kaydet() and sil() hand their write to koruyarak(). That function opens a
 * transaction, locks the current full users and refuses the write when it takes the pair from all
 * of them; otherwise it commits. The Islem guard rolls back on every early return.
 */
#include "kullanicikayitlari.h"

#include "database.h"
#include "dataset.h"
#include "kapsamlistesi.h"
#include "veriislemleri.h"

#include <QSqlQuery>
#include <QSqlRecord>

#include <functional>

namespace {

const QString kId = QStringLiteral("id");
const QString kYetki = QStringLiteral("yetki");
const QString kProgramYetkisi = QStringLiteral("programyetkisi");

// The ids of the users with full authority and device control, locked until the
// transaction ends.
bool tamKullanicilar(Database &db, QList<qint64> *idler)
{
    // FOR UPDATE keeps these rows locked until commit or rollback, so two concurrent saves cannot
    // each remove a different last full user.
    QSqlQuery q;
    if (!db.exec(q, QStringLiteral("select id from users where yetki=1 and programyetkisi=1 "
                                   "for update")))
        return false;
    while (q.next())
        idler->append(q.value(0).toLongLong());
    return true;
}

// Whether the rows that lose full authority and device control (by `giden`) are all the
// users that have them.
bool sonuncuGider(const QList<qint64> &tamlar, const QList<qint64> &giden)
{
    // With no full user there is nothing to protect. Example: full users 1 and 4; losing {4} goes
    // ahead, losing {1, 4} is refused.
    if (tamlar.isEmpty())
        return false;
    for (qint64 id : tamlar) {
        if (!giden.contains(id))
            return false;
    }
    return true;
}

class Islem
{
public:
    explicit Islem(Database &db) : m_db(db) { m_acik = m_db.handle().transaction(); }
    ~Islem()
    {
        if (m_acik)
            m_db.handle().rollback();
    }
    bool acik() const { return m_acik; }
    bool bitir()
    {
        // Cleared before commit, so the destructor does not roll back after bitir(), whether or
        // not the commit succeeded.
        m_acik = false;
        return m_db.handle().commit();
    }

private:
    Database &m_db;
    bool m_acik = false;
};

KullaniciKayitlari::Sonuc hataVer(QString *hata, const QString &metin)
{
    if (hata)
        *hata = metin;
    return KullaniciKayitlari::Sonuc::Hata;
}

// Runs `yaz` in one transaction unless the users in `giden`, which lose full authority
// and device control by it, are all that have them.
KullaniciKayitlari::Sonuc koruyarak(Database &db, const QList<qint64> &giden, QString *hata,
                                     const std::function<bool(QString *)> &yaz)
{
    Islem islem(db);
    if (!islem.acik())
        return hataVer(hata, db.handle().lastError().text());
    QList<qint64> tamlar;
    if (!tamKullanicilar(db, &tamlar))
        return hataVer(hata, db.lastError().text());
    if (sonuncuGider(tamlar, giden))
        return KullaniciKayitlari::Sonuc::SonTamKullanici;
    QString metin;
    // The writer supplies its own error text; returning here destroys `islem` and rolls back.
    if (!yaz(&metin))
        return hataVer(hata, metin);
    if (!islem.bitir())
        return hataVer(hata, db.handle().lastError().text());
    return KullaniciKayitlari::Sonuc::Tamam;
}

} // namespace

QVariant varsayilanDeger(const QVariant &columnDefault)
{
    if (columnDefault.isNull())
        return {};
    const QString metin = columnDefault.toString();
    if (metin.compare(QLatin1String("NULL"), Qt::CaseInsensitive) == 0)
        return {};
    // Surrounding quotes are dropped and doubled quotes undone, so 'it''s' gives it's. Whole
    // numbers become qlonglong, and anything else, such as an expression, stays text. NULL gives
    // an invalid value, which oku() does not store.
    if (metin.size() >= 2 && metin.startsWith(u'\'') && metin.endsWith(u'\''))
        return metin.mid(1, metin.size() - 2).replace(QLatin1String("''"), QLatin1String("'"));
    bool sayi = false;
    const qlonglong deger = metin.toLongLong(&sayi);
    return sayi ? QVariant(deger) : QVariant(metin);
}

KullaniciTablosu KullaniciTablosu::oku(Database &db, QString *hata)
{
    KullaniciTablosu t;
    QSqlQuery q;
    if (!db.exec(q, QStringLiteral("select column_name, column_default, "
                                   "character_maximum_length from information_schema.columns "
                                   "where table_schema=database() and table_name='users'"))) {
        if (hata)
            *hata = db.lastError().text();
        return t;
    }
    while (q.next()) {
        // Lowercased so that lookups by the lowercase listeAlani names match.
        const QString ad = q.value(0).toString().toLower();
        const QVariant deger = varsayilanDeger(q.value(1));
        if (deger.isValid())
            t.varsayilanlar.insert(ad, deger);
        // Only columns with a character length get a limit; others count as unlimited in
        // listeSigmiyor().
        if (!q.value(2).isNull())
            t.uzunluklar.insert(ad, q.value(2).toInt());
    }
    return t;
}

QString KullaniciTablosu::listeSigmiyor(const std::array<QString, 4> &listeler) const
{
    static const char *const kAdlar[] = {"company", "department", "part", "access group"};
    for (size_t i = 0; i < listeler.size(); ++i) {
        // -1 when a column has no length. kAdlar follows the order of kapsamTurleri(). Example: a
        // 300-character company list in a 255 column returns the message with company, 300 and
        // 255; the first list too long wins.
        const int sigar = uzunluklar.value(QLatin1String(kapsamTurleri()[i].listeAlani), -1);
        if (sigar >= 0 && listeler[i].size() > sigar) {
            return KullaniciMesaji::listeCokUzun.arg(QLatin1String(kAdlar[i]))
                .arg(listeler[i].size())
                .arg(sigar);
        }
    }
    return {};
}

bool KullaniciKayitlari::tamKullanici(const QVariant &yetki, const QVariant &programyetkisi)
{
    // Null or non-numeric values convert to 0 and so are not full.
    return yetki.toInt() == 1 && programyetkisi.toInt() == 1;
}

KullaniciKayitlari::Sonuc KullaniciKayitlari::kaydet(Dataset &users, Database &db, QString *hata)
{
    // Nothing pending returns Tamam without opening a transaction.
    if (!users.isDirty())
        return Sonuc::Tamam;
    QList<qint64> giden;
    // Only stored rows (with an id) that were changed and are not full afterwards are collected.
    // Rows that never had the pair do no harm here, since sonuncuGider() only asks whether every
    // full user is listed.
    for (int satir = 0; satir < users.rowCount(); ++satir) {
        const QSqlRecord r = users.record(satir);
        const QVariant id = r.value(kId);
        if (!id.isNull() && VeriIslemleri::degistiMi(users, satir)
            && !tamKullanici(r.value(kYetki), r.value(kProgramYetkisi)))
            giden << id.toLongLong();
    }
    return koruyarak(db, giden, hata, [&users](QString *metin) {
        if (users.submitAll())
            return true;
        *metin = users.lastError().text();
        return false;
    });
}

KullaniciKayitlari::Sonuc KullaniciKayitlari::sil(Dataset &users, int satir, Database &db,
                                                  QString *hata)
{
    // An out-of-range row deletes nothing and still returns Tamam.
    if (satir < 0 || satir >= users.rowCount())
        return Sonuc::Tamam;
    const QVariant id = users.record(satir).value(kId);
    const auto silme = [&users, satir](QString *metin) {
        if (VeriIslemleri::satiriSil(users, satir, metin))
            return true;
        // A failed delete reverts every pending change in the dataset, not just this row's.
        users.revertAll();
        return false;
    };
    // A row without an id was never stored, so it cannot be a locked full user; it is deleted
    // without the check or a transaction.
    if (id.isNull()) {
        QString metin;
        return silme(&metin) ? Sonuc::Tamam : hataVer(hata, metin);
    }
    return koruyarak(db, {id.toLongLong()}, hata, silme);
}
