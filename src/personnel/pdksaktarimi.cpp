/*
 * Copies persons from a separate source database into the local personnel table, one page per
 * timer pass. baslat opens the source connection, starts a read-only snapshot transaction, counts
 * the rows, chooses between id-keyed and offset paging, and loads the local card numbers. calistir
 * then fires a zero-interval single-shot timer whose handler calls adim and restarts itself while
 * adim returns true. sayfaKopyala inserts each page inside one local transaction, and every ending
 * path goes through bitir, which marks the transfer done and closes the source.
 */
#include "pdksaktarimi.h"

#include "prompter.h"
#include "tdatalar.h"

#include <limits>

#include <QAtomicInt>
#include <QSqlError>
#include <QSqlIndex>
#include <QSqlQuery>
#include <QSqlRecord>

namespace {

// Source columns copied unchanged, bound after the card number; their order must match the column
// list of the insert in sayfaKopyala.
const char *const kKopyalanan[] = {"adi",          "soyadi",      "sirket_kod",
                                   "bolum_kod",    "departman_kod", "giristarihi",
                                   "cikistarihi",  "personelresmi"};

QString kaynakBaglantiAdi()
{
    // A transfer and the settings window may hold a source connection at the same time.
    static QAtomicInt sira;
    // A process-wide counter gives each object its own connection name, e.g. pdks_aktarim_0 and
    // then pdks_aktarim_1, so two live connections do not share one name.
    return QStringLiteral("pdks_aktarim_%1").arg(sira.fetchAndAddRelaxed(1));
}

} // namespace

QString aktarimOzeti(const PdksAktarimi::Sayilar &s)
{
    return QStringLiteral("%1 persons added, %2 skipped as already present, %3 skipped for "
                          "an empty card number.")
        .arg(s.eklenen)
        .arg(s.mevcut)
        .arg(s.bosKart);
}

PdksAktarimi::PdksAktarimi(Tdatalar &datalar, QObject *parent)
    : QObject(parent), m_datalar(datalar), m_kaynak(kaynakBaglantiAdi())
{
    // A zero interval returns to the event loop between pages, so a durdur call can be handled
    // before the next adim.
    m_zamanlayici.setSingleShot(true);
    m_zamanlayici.setInterval(0);
    connect(&m_zamanlayici, &QTimer::timeout, this, [this] {
        if (adim())
            m_zamanlayici.start();
        else
            Q_EMIT bitti();
    });
}

PdksAktarimi::~PdksAktarimi()
{
    m_kaynak.close();
}

bool PdksAktarimi::baslat(const PdksAyarlari &ayarlar, Prompter &prompter)
{
    const bool acik = m_kaynak.open(ayarlar.kaynak);
    if (!acik)
        prompter.inform(PdksMesaji::uyari, PdksMesaji::baglantiYok, Prompter::Icon::Warning);
    // The card column is checked even when opening failed, so the operator is told about both
    // problems in one go.
    m_kartSutunu = kartKaynagiSutunu(ayarlar.kartno);
    if (m_kartSutunu.isEmpty()) {
        prompter.inform(PdksMesaji::uyari, PdksMesaji::kartKaynagiYok, Prompter::Icon::Warning);
        bitir();
        return false;
    }
    if (!acik) {
        bitir();
        return false;
    }
    // Every page is read from the same snapshot, so pages neither overlap nor miss a row
    // that the PDKS program changes meanwhile.
    bool ok = m_kaynak.run(QStringLiteral("start transaction with consistent snapshot, read only"));
    // If the snapshot cannot start, the count is skipped and ok stays false, which leads to the
    // error prompt below.
    if (ok) {
        const QVariant sayi =
            m_kaynak.scalar(QStringLiteral("select count(*) from personel_kartlari"), {}, &ok);
        m_toplam = sayi.toInt();
    }
    const QSqlIndex anahtar = m_kaynak.handle().primaryIndex(QStringLiteral("personel_kartlari"));
    // Id paging needs a single-column key named id in any case; a composite key or another name
    // falls back to offset paging.
    m_idSirali = anahtar.count() == 1
                 && anahtar.fieldName(0).compare(QLatin1String("id"), Qt::CaseInsensitive) == 0;
    // The smallest qint64 makes the first `id>?` match every row.
    m_sonId = std::numeric_limits<qint64>::min();
    if (!ok || !yerelKartlariOku()) {
        // yerelKartlariOku sets m_hata when it fails; otherwise the text comes from the source
        // connection.
        prompter.inform(QStringLiteral("Error"), m_hata.isEmpty() ? m_kaynak.lastError().text()
                                                                  : m_hata,
                        Prompter::Icon::Error);
        bitir();
        return false;
    }
    return true;
}

bool PdksAktarimi::yerelKartlariOku()
{
    QSqlQuery q;
    // The local card numbers are read once; sayfaKopyala adds each committed page's cards to the
    // set, so duplicates across pages are caught too.
    if (!m_datalar.baglanti.exec(q, QStringLiteral("select kartno from personel_kartlari"))) {
        m_hata = m_datalar.baglanti.lastError().text();
        return false;
    }
    while (q.next())
        m_kartlar.insert(q.value(0).toString());
    return true;
}

bool PdksAktarimi::adim()
{
    if (m_bitti)
        return false;
    // A stop request is seen at the start of the next pass, so the page being copied is finished
    // first.
    if (m_durduruldu) {
        bitir();
        return false;
    }
    QSqlQuery q;
    // Offset paging uses m_islenen, the rows already read, as the offset; with pages of 100 the
    // third pass asks for offset 200.
    const bool okundu =
        m_idSirali ? m_kaynak.exec(q, QStringLiteral("select * from personel_kartlari where id>? "
                                                     "order by id limit ?"),
                                   {m_sonId, m_sayfa})
                   : m_kaynak.exec(q, QStringLiteral("select * from personel_kartlari "
                                                     "limit ? offset ?"),
                                   {m_sayfa, m_islenen});
    if (!okundu)
        return basarisiz(m_kaynak.lastError().text());
    QList<QSqlRecord> satirlar;
    while (q.next())
        satirlar << q.record();
    // An error raised while fetching rows ends the transfer before anything from this page is
    // stored.
    if (q.lastError().isValid())
        return basarisiz(q.lastError().text());

    Sayilar sayfa;
    // An empty page skips the local transaction; when sayfaKopyala returns false, basarisiz has
    // already ended the transfer.
    if (!satirlar.isEmpty() && !sayfaKopyala(satirlar, &sayfa))
        return false;
    if (m_idSirali && !satirlar.isEmpty())
        m_sonId = satirlar.last().value(QStringLiteral("id"));
    m_sayilar.eklenen += sayfa.eklenen;
    m_sayilar.mevcut += sayfa.mevcut;
    m_sayilar.bosKart += sayfa.bosKart;
    m_islenen += int(satirlar.size());
    Q_EMIT ilerledi(m_islenen, m_toplam);
    // A short page means the source is exhausted; a full last page costs one more pass that reads
    // no rows and then ends.
    if (satirlar.size() < m_sayfa) {
        bitir();
        return false;
    }
    return true;
}

bool PdksAktarimi::sayfaKopyala(const QList<QSqlRecord> &satirlar, Sayilar *sayfa)
{
    Database &db = m_datalar.baglanti;
    QSqlDatabase yerel = db.handle();
    // The page is all or nothing: an insert error rolls back every row inserted earlier in this
    // page.
    if (!yerel.transaction())
        return basarisiz(yerel.lastError().text());
    QSqlQuery ekle(yerel);
    ekle.prepare(QStringLiteral(
        "insert into personel_kartlari (id, kartno, adi, soyadi, sirket_kod, bolum_kod, "
        "departman_kod, giristarihi, cikistarihi, personelresmi) "
        "values (\"\", ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    // eklenenler catches a card number repeated within the page; it joins m_kartlar only after the
    // commit, so a rolled-back page leaves the set as it was.
    QSet<QString> eklenenler;
    for (const QSqlRecord &r : satirlar) {
        const QString kart = r.value(m_kartSutunu).toString();
        // An empty card number can never pass a door.
        if (kart.trimmed().isEmpty()) {
            ++sayfa->bosKart;
            continue;
        }
        if (m_kartlar.contains(kart) || eklenenler.contains(kart)) {
            ++sayfa->mevcut;
            continue;
        }
        // Positional binds: the card number goes to kartno, then the eight kKopyalanan values in
        // order.
        ekle.addBindValue(kart);
        for (const char *alan : kKopyalanan)
            ekle.addBindValue(r.value(QLatin1String(alan)));
        if (!ekle.exec()) {
            const QSqlError hata = ekle.lastError();
            yerel.rollback();
            db.check(hata);
            return basarisiz(hata.text());
        }
        eklenenler.insert(kart);
        ++sayfa->eklenen;
    }
    if (!yerel.commit()) {
        const QSqlError hata = yerel.lastError();
        yerel.rollback();
        return basarisiz(hata.text());
    }
    m_kartlar.unite(eklenenler);
    return true;
}

void PdksAktarimi::calistir()
{
    m_zamanlayici.start();
}

void PdksAktarimi::durdur()
{
    // Only sets a flag; the running pass is not interrupted, and the next adim ends the transfer.
    m_durduruldu = true;
}

bool PdksAktarimi::basarisiz(const QString &neden)
{
    m_hata = neden;
    bitir();
    return false;
}

void PdksAktarimi::bitir()
{
    // m_bitti makes every later adim return false at once, and the source connection closes as
    // soon as the transfer ends, not only when the object is deleted.
    m_bitti = true;
    m_kaynak.close();
}
