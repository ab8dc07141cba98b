/*
 * Manages device rows through the shared device dataset: it picks free numbers, fills new rows
 * with server defaults, checks numbers and EGS bus addresses against stored rows, and stores or
 * deletes rows. Range checks use enBuyukNumara for the model given at construction, and clash
 * checks query the cihazlar table directly through digerCihaz. Public operations clear m_hata
 * first and leave the reason there on failure, so hata() describes the latest call. cihazDuzenle
 * wraps the move of door authorities and the row store in one database transaction.
 */
#include "cihazkayitlari.h"

#include "kolonlar.h"
#include "tdatalar.h"
#include "veriislemleri.h"

#include <QSqlRecord>

namespace {

const QString kCihazno = QStringLiteral("cihazno");
const QString kCihazadres = QStringLiteral("cihazadres");
const QString kId = QStringLiteral("id");

// The largest bus address an EGS frame carries.
constexpr int kEgsEnBuyukAdres = 255;

// A column default as information_schema gives it on MariaDB: a number, a quoted text,
// or NULL / an expression, which a new row leaves to the server.
QVariant varsayilanDeger(const QString &metin)
{
    // Quoted text loses its outer quotes, and doubled quotes collapse into one: 'it''s' becomes
    // it's.
    if (metin.size() >= 2 && metin.startsWith(u'\'') && metin.endsWith(u'\''))
        return metin.mid(1, metin.size() - 2).replace(QStringLiteral("''"), QStringLiteral("'"));
    bool sayi = false;
    // Anything else that is not a whole number (NULL, an expression, 1.5) gives an invalid
    // QVariant, which the caller skips.
    const qlonglong n = metin.toLongLong(&sayi);
    return sayi ? QVariant(n) : QVariant();
}

} // namespace

CihazKayitlari::CihazKayitlari(Tdatalar &datalar, int cihazmodel)
    : m_datalar(datalar), m_cihazlar(datalar.cihaztable), m_model(cihazmodel)
{
}

int CihazKayitlari::enBuyukNumara(int cihazmodel)
{
    switch (cihazmodel) {
    // EGS and MW have their own limits; every other model, ZK included, reaches 9999.
    case CihazModeli::Egs: return kEgsEnBuyukAdres;
    case CihazModeli::Mw: return 999;
    default: return 9999;
    }
}

int CihazKayitlari::enKucukBosNumara(const QList<int> &artanNumaralar)
{
    // Numbers below the candidate are passed over and a match only advances it, so duplicates and
    // 0 do no harm: 0, 1, 1, 2 give 3.
    int aday = 1;
    for (int numara : artanNumaralar) {
        if (numara == aday)
            ++aday;
    }
    return aday;
}

QString CihazKayitlari::varsayilanAd(int cihazno)
{
    return QStringLiteral("Cihaz") + QString::number(cihazno);
}

std::optional<QList<int>> CihazKayitlari::kullanilanNumaralar()
{
    QList<int> numaralar;
    QSqlQuery sorgu;
    const QString sql = QStringLiteral("select cihazno from cihazlar order by cihazno");
    // On failure the driver's message stays in m_hata and the caller gets nullopt, which
    // bosCihazNo turns into -1.
    if (!m_datalar.baglanti.exec(sorgu, sql)) {
        m_hata = m_datalar.baglanti.lastError().text();
        return std::nullopt;
    }
    while (sorgu.next())
        numaralar << sorgu.value(0).toInt();
    return numaralar;
}

int CihazKayitlari::bosCihazNo()
{
    const auto numaralar = kullanilanNumaralar();
    return numaralar ? enKucukBosNumara(*numaralar) : -1;
}

QVariantMap CihazKayitlari::varsayilanlar()
{
    // The defaults are cached only after a successful query; a failed query returns the empty map,
    // and the next call asks again.
    if (m_varsayilanlarOkundu)
        return m_varsayilanlar;
    QSqlQuery sorgu;
    if (m_datalar.baglanti.exec(sorgu,
                                QStringLiteral("select column_name, column_default "
                                               "from information_schema.columns where "
                                               "table_schema=database() and table_name=?"),
                                {m_cihazlar->tableName()})) {
        m_varsayilanlarOkundu = true;
        while (sorgu.next()) {
            const QVariant deger = varsayilanDeger(sorgu.value(1).toString());
            if (deger.isValid())
                m_varsayilanlar.insert(sorgu.value(0).toString(), deger);
        }
    }
    return m_varsayilanlar;
}

int CihazKayitlari::satirEkle()
{
    const int satir = m_cihazlar->rowCount();
    if (!m_cihazlar->insertRow(satir))
        return -1;
    // The operator sees what will be stored, not empty cells that the server fills.
    const QVariantMap degerler = varsayilanlar();
    for (auto it = degerler.begin(); it != degerler.end(); ++it) {
        const int kolon = m_cihazlar->col(it.key());
        // Defaults of fields the dataset lacks (col gives -1) are skipped, and so is id, which
        // stays for the server to assign.
        if (kolon >= 0 && it.key() != kId)
            m_cihazlar->setData(m_cihazlar->index(satir, kolon), it.value());
    }
    return satir;
}

int CihazKayitlari::numaraliSatirEkle()
{
    m_hata.clear();
    // A -1 here carries the read error that kullanilanNumaralar left in m_hata.
    const int numara = bosCihazNo();
    if (numara < 0)
        return -1;
    // The smallest free number passes the limit only when every number from 1 to the limit is
    // taken: with EGS numbers 1-255 all used, the candidate 256 is refused.
    if (numara > enBuyukNumara(m_model)) {
        reddet(QStringLiteral("No device number is free: this device model reaches device "
                              "numbers up to %1.")
                   .arg(enBuyukNumara(m_model)));
        return -1;
    }
    const int satir = satirEkle();
    if (satir < 0)
        return -1;
    m_cihazlar->setData(m_cihazlar->index(satir, m_cihazlar->col(kCihazno)), numara);
    m_cihazlar->setData(m_cihazlar->index(satir, m_cihazlar->col(QStringLiteral("cihazadi"))),
                        varsayilanAd(numara));
    // On the EGS bus the address starts equal to the number, so device 12 gets address 12.
    if (m_model == CihazModeli::Egs)
        m_cihazlar->setData(m_cihazlar->index(satir, m_cihazlar->col(kCihazadres)), numara);
    return satir;
}

std::optional<QString> CihazKayitlari::digerCihaz(const QString &alan, int deger,
                                                   int satir) const
{
    // The windows post a row before they begin another, so only stored rows can clash;
    // the database also knows the devices other stations have just added.
    const QVariant id = satir >= 0 ? m_cihazlar->record(satir).value(kId) : QVariant();
    QSqlQuery sorgu;
    // %1 is a column name put into the SQL text; the callers pass only the constant field names
    // above.
    const QString sql = QStringLiteral("select cihazadi from cihazlar where %1=? and id<>?");
    if (m_datalar.baglanti.exec(sorgu, sql.arg(alan),
                                {deger, id.isNull() ? 0 : id.toInt()})
        && sorgu.next()) {
        return sorgu.value(0).toString();
    }
    return std::nullopt;
}

QString CihazKayitlari::numaraHatasi(int cihazno, int satir) const
{
    const int enBuyuk = enBuyukNumara(m_model);
    // The range starts at 0, although new rows get numbers from 1, so a typed 0 is accepted.
    if (cihazno < 0 || cihazno > enBuyuk) {
        return QStringLiteral("Device number %1 is out of range: this device model reaches "
                              "device numbers 0 to %2.")
            .arg(cihazno)
            .arg(enBuyuk);
    }
    if (const auto diger = digerCihaz(kCihazno, cihazno, satir)) {
        return QStringLiteral("Device number %1 is already used by the device \"%2\". "
                              "Please choose another number.")
            .arg(cihazno)
            .arg(*diger);
    }
    return {};
}

bool CihazKayitlari::numaraOku(const QString &metin, int *numara) const
{
    bool sayi = false;
    *numara = metin.trimmed().toInt(&sayi, 10);
    return sayi;
}

QString CihazKayitlari::numaraMetniHatasi(const QString &metin, int satir) const
{
    if (metin.trimmed().isEmpty())
        return {};
    int numara = 0;
    if (!numaraOku(metin, &numara)) {
        return QStringLiteral("\"%1\" is not a device number: this device model reaches "
                              "device numbers 0 to %2.")
            .arg(metin.trimmed())
            .arg(enBuyukNumara(m_model));
    }
    return numaraHatasi(numara, satir);
}

QString CihazKayitlari::adresHatasi(int adres, int satir) const
{
    if (adres < 0 || adres > kEgsEnBuyukAdres) {
        return QStringLiteral("Device address %1 is out of range: the bus reaches addresses "
                              "0 to %2.")
            .arg(adres)
            .arg(kEgsEnBuyukAdres);
    }
    if (const auto diger = digerCihaz(kCihazadres, adres, satir)) {
        return QStringLiteral("Device address %1 is already used by the device \"%2\". "
                              "Please choose another address.")
            .arg(adres)
            .arg(*diger);
    }
    return {};
}

bool CihazKayitlari::reddet(const QString &neden)
{
    m_hata = neden;
    return false;
}

bool CihazKayitlari::depola()
{
    if (VeriIslemleri::kaydet(*m_cihazlar, &m_hata))
        return true;
    m_datalar.baglanti.check(m_cihazlar->lastError());
    return false;
}

bool CihazKayitlari::kaydet()
{
    m_hata.clear();
    const int noKolonu = m_cihazlar->col(kCihazno);
    const int adresKolonu = m_cihazlar->col(kCihazadres);
    // Only rows with pending changes are checked. The first refusal returns with its reason before
    // depola runs, so nothing of the batch is stored.
    for (int satir = 0; satir < m_cihazlar->rowCount(); ++satir) {
        if (!VeriIslemleri::degistiMi(*m_cihazlar, satir))
            continue;
        const QSqlRecord kayit = m_cihazlar->record(satir);
        const bool yeni = VeriIslemleri::yeniSatirMi(*m_cihazlar, satir);
        // The number is checked only on a new row or when its cell was edited, so an unchanged
        // stored number is not refused again.
        if (yeni || m_cihazlar->isDirty(m_cihazlar->index(satir, noKolonu))) {
            const QString neden = numaraHatasi(kayit.value(kCihazno).toInt(), satir);
            if (!neden.isEmpty())
                return reddet(neden);
        }
        const bool adresDegisti =
            yeni || m_cihazlar->isDirty(m_cihazlar->index(satir, adresKolonu));
        // Addresses are checked only for the EGS model; other models store cihazadres without this
        // check.
        if (m_model == CihazModeli::Egs && adresDegisti) {
            const QString neden = adresHatasi(kayit.value(kCihazadres).toInt(), satir);
            if (!neden.isEmpty())
                return reddet(neden);
        }
    }
    return depola();
}

bool CihazKayitlari::sil(int satir)
{
    m_hata.clear();
    return VeriIslemleri::satiriSil(*m_cihazlar, satir, &m_hata);
}

CihazKayitlari::Sonuc CihazKayitlari::yeniCihaz(int satir, const QString &numaraMetni)
{
    m_hata.clear();
    if (numaraMetni.trimmed().isEmpty()) {
        // An empty number discards the row's pending edits instead of storing them.
        m_cihazlar->revertRow(satir);
        return Sonuc::IptalEdildi;
    }
    const QString neden = numaraMetniHatasi(numaraMetni, satir);
    if (!neden.isEmpty()) {
        reddet(neden);
        return Sonuc::Reddedildi;
    }
    int numara = 0;
    // The text has already passed numaraMetniHatasi, so this read succeeds.
    numaraOku(numaraMetni, &numara);
    m_cihazlar->setData(m_cihazlar->index(satir, m_cihazlar->col(kCihazno)), numara);
    m_cihazlar->setData(m_cihazlar->index(satir, m_cihazlar->col(QStringLiteral("aktif"))), 1);
    return depola() ? Sonuc::Kaydedildi : Sonuc::Reddedildi;
}

CihazKayitlari::Sonuc CihazKayitlari::cihazDuzenle(int satir, const QString &numaraMetni)
{
    m_hata.clear();
    if (numaraMetni.trimmed().isEmpty()) {
        m_cihazlar->revertRow(satir);
        return Sonuc::IptalEdildi;
    }
    const QString neden = numaraMetniHatasi(numaraMetni, satir);
    if (!neden.isEmpty()) {
        reddet(neden);
        return Sonuc::Reddedildi;
    }
    int yeni = 0;
    numaraOku(numaraMetni, &yeni);
    const int eski = m_cihazlar->record(satir).value(kCihazno).toInt();
    // With the same number no authorities move, and the row's other edits are stored.
    if (yeni == eski)
        return depola() ? Sonuc::Kaydedildi : Sonuc::Reddedildi;

    // The authorities move with the number, or neither does.
    QSqlDatabase db = m_datalar.baglanti.handle();
    db.transaction();
    // Rows a deleted device left under the new number would pair twice with a group.
    const bool tasindi =
        m_datalar.isci(QStringLiteral("delete from kapi_yetkileri where cihazno=?"), {yeni})
        && m_datalar.isci(QStringLiteral("update kapi_yetkileri set cihazno=? where cihazno=?"),
                          {yeni, eski});
    if (!tasindi) {
        db.rollback();
        reddet(m_datalar.baglanti.lastError().text());
        return Sonuc::Reddedildi;
    }
    m_cihazlar->setData(m_cihazlar->index(satir, m_cihazlar->col(kCihazno)), yeni);
    if (!depola()) {
        db.rollback();
        // The dataset gets the old number back so that it matches the authorities the rollback
        // restored; the row's other edits stay pending.
        m_cihazlar->setData(m_cihazlar->index(satir, m_cihazlar->col(kCihazno)), eski);
        return Sonuc::Reddedildi;
    }
    db.commit();
    // The authorities dataset, when it exists, is selected again so that it shows the moved rows.
    if (m_datalar.kapi_yetkitable)
        m_datalar.kapi_yetkitable->select();
    return Sonuc::Kaydedildi;
}
