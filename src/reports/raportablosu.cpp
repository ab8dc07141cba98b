/*
 * Turns the raw statement rows into RaporTablosu's display rows. The constructor maps each layout
 * column and group field to its index in the data, then grupla sorts the data rows by the group
 * levels and interleaves group headers, data rows, group footers and one grand footer into
 * m_satirlar. The text and value getters only read that list afterwards. They convert codes, dates
 * and times through degerMetni, which asks the layout's own degerMetni callback first.
 */
#include "raportablosu.h"

#include <QCollator>
#include <QTime>

#include <algorithm>
#include <map>

namespace {

// Month comes first in shown dates.
const QString kTarihBicimi = QStringLiteral("MM.dd.yyyy");

// Accepts a QTime or text in "HH:mm:ss". Any other text gives an invalid QTime, which prints empty
// and which hucreDegeri turns into a blank cell.
QTime saatDegeri(const QVariant &v)
{
    if (v.typeId() == QMetaType::QTime)
        return v.toTime();
    return QTime::fromString(v.toString(), QStringLiteral("HH:mm:ss"));
}

} // namespace

RaporTablosu::RaporTablosu(RaporDuzeni duzen, RaporVerisi veri, RaporAdlari adlar,
                           OrgutBasliklari basliklar, QString seviyeBasligi)
    : m_duzen(std::move(duzen)), m_veri(std::move(veri)), m_adlar(std::move(adlar)),
      m_basliklar(std::move(basliklar)), m_seviyeBasligi(std::move(seviyeBasligi))
{
    // alanNo gives -1 for a field the statement did not return. That index is kept so the column
    // shows empty cells instead of shifting.
    for (const QString &alan : m_duzen.sutunlar)
        m_sutunAlanlari.push_back(m_veri.alanNo(alan));
    for (const QString &alan : m_duzen.gruplar)
        m_grupAlanlari.push_back(m_veri.alanNo(alan));
    // -1 when the summary column is not among the shown columns. No column index then matches, so
    // footers show no text.
    m_ozetSutunu = int(m_duzen.sutunlar.indexOf(m_duzen.ozetSutunu));
    m_miktarAlani = m_veri.alanNo(QStringLiteral("miktar"));
    grupla();
}

// A field missing from the data gives a null QVariant.
QVariant RaporTablosu::alanDegeri(int veri, const QString &alan) const
{
    const int no = m_veri.alanNo(alan);
    return no < 0 ? QVariant() : m_veri.satirlar[size_t(veri)].value(no);
}

void RaporTablosu::grupla()
{
    const int n = int(m_veri.satirlar.size());
    const int seviyeler = int(m_grupAlanlari.size());
    // Without amount totals each row counts 1, so footers count rows. With totals but no miktar
    // field every row adds 0.
    auto miktar = [this](int veri) -> qint64 {
        if (!m_duzen.miktarToplami)
            return 1;
        if (m_miktarAlani < 0)
            return 0;
        return m_veri.satirlar[size_t(veri)].value(m_miktarAlani).toLongLong();
    };

    // Groups are ordered by what they show (names of codes, dates as dates); rows keep
    // the statement's order inside a group. Each level's values get a rank first, so the
    // sort compares integers.
    std::vector<std::vector<int>> siralar(static_cast<size_t>(seviyeler),
                                          std::vector<int>(static_cast<size_t>(n)));
    // Numeric mode orders "Door 2" before "Door 10".
    QCollator collator;
    collator.setNumericMode(true);
    for (int s = 0; s < seviyeler; ++s) {
        const QString &alan = m_duzen.gruplar.at(s);
        const int no = m_grupAlanlari[size_t(s)];
        // Date keys are ISO text, so the std::map's plain string order is already date order and
        // the collator sort is skipped.
        const bool tarih = alan == QLatin1String("tarih");
        std::map<QString, int> farkli;
        std::vector<QString> anahtarlar(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i) {
            const QVariant v = no < 0 ? QVariant() : m_veri.satirlar[size_t(i)].value(no);
            // Other fields are ranked by their shown text, e.g. company names rather than company
            // ids.
            anahtarlar[size_t(i)] = tarih ? v.toDate().toString(Qt::ISODate) : degerMetni(alan, v);
            farkli.emplace(anahtarlar[size_t(i)], 0);
        }
        std::vector<QString> sirali;
        sirali.reserve(farkli.size());
        for (const auto &[anahtar, _] : farkli)
            sirali.push_back(anahtar);
        // Stable, so keys the collator treats as equal keep the map's order and still get distinct
        // ranks.
        if (!tarih)
            std::stable_sort(sirali.begin(), sirali.end(), collator);
        // Rank = position in the sorted distinct keys. For shown values "B", "A", "B" the ranks
        // are A→0 and B→1, so the rows get 1, 0, 1.
        for (size_t r = 0; r < sirali.size(); ++r)
            farkli[sirali[r]] = int(r);
        for (int i = 0; i < n; ++i)
            siralar[size_t(s)][size_t(i)] = farkli[anahtarlar[size_t(i)]];
    }
    std::vector<int> sira(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        sira[size_t(i)] = i;
    if (seviyeler > 0) {
        // Compares ranks level by level, outermost first. Being stable, it keeps the statement's
        // row order inside equal groups.
        std::stable_sort(sira.begin(), sira.end(), [&](int a, int b) {
            for (const auto &r : siralar) {
                if (r[size_t(a)] != r[size_t(b)])
                    return r[size_t(a)] < r[size_t(b)];
            }
            return false;
        });
    }

    m_satirlar.clear();
    // Room for the data rows plus an estimated quarter more for group and footer rows.
    m_satirlar.reserve(size_t(n) + size_t(n) / 4 + 1);
    std::vector<qint64> toplamlar(size_t(seviyeler), 0);
    std::vector<int> acik(static_cast<size_t>(seviyeler), -1); // rank of the open group per level
    // Closes levels from the innermost up to seviye. A footer is emitted only where a group is
    // open, and its total is reset.
    auto kapat = [&](int seviye) {
        for (int s = seviyeler - 1; s >= seviye; --s) {
            if (acik[size_t(s)] >= 0)
                m_satirlar.push_back({SatirTuru::GrupAlti, s, -1, toplamlar[size_t(s)]});
            acik[size_t(s)] = -1;
            toplamlar[size_t(s)] = 0;
        }
    };
    m_genelToplam = 0;
    for (int veri : sira) {
        // Finds the outermost level whose rank differs from the open group. That level and all
        // deeper ones reopen. With levels (company, name), going from A/x to B/x closes the name
        // and company footers and opens B then x, even though the name is the same.
        int degisen = seviyeler;
        for (int s = 0; s < seviyeler; ++s) {
            if (acik[size_t(s)] != siralar[size_t(s)][size_t(veri)]) {
                degisen = s;
                break;
            }
        }
        if (degisen < seviyeler) {
            kapat(degisen);
            for (int s = degisen; s < seviyeler; ++s) {
                acik[size_t(s)] = siralar[size_t(s)][size_t(veri)];
                // A group row stores its first data row, which grupMetni reads to show the group
                // value.
                m_satirlar.push_back({SatirTuru::Grup, s, veri, 0});
            }
        }
        m_satirlar.push_back({SatirTuru::Veri, seviyeler, veri, 0});
        const qint64 m = miktar(veri);
        // Every open level and the grand total receive the row's amount.
        for (qint64 &t : toplamlar)
            t += m;
        m_genelToplam += m;
    }
    // Closes all groups still open. With no data nothing is open, so only the grand footer is
    // emitted.
    kapat(0);
    m_satirlar.push_back({SatirTuru::GenelAlt, 0, -1, m_genelToplam});
}

// Caption order: the layout's own captions, then the organisation captions, then the fixed English
// ones, and finally the field name itself.
QString RaporTablosu::alanBasligi(const QString &alan) const
{
    static const QHash<QString, QString> basliklar = {
        {QStringLiteral("kartno"), QStringLiteral("Card No")},
        {QStringLiteral("adisoyadi"), QStringLiteral("Name")},
        {QStringLiteral("tarih"), QStringLiteral("Date")},
        {QStringLiteral("saat"), QStringLiteral("Time")},
        {QStringLiteral("cihaz"), QStringLiteral("Device")},
        {QStringLiteral("giris_cikis"), QStringLiteral("In / Out")},
        {QStringLiteral("kapi"), QStringLiteral("Door")},
        {QStringLiteral("giris_izin"), QStringLiteral("Allowance State")},
        {QStringLiteral("gecis_tip"), QStringLiteral("Verification Way")},
        {QStringLiteral("miktar"), QStringLiteral("Amount")},
    };
    if (const auto it = m_duzen.basliklar.constFind(alan); it != m_duzen.basliklar.cend())
        return *it;
    if (alan == QLatin1String("sirket_kod"))
        return m_basliklar.sirket;
    if (alan == QLatin1String("departman_kod"))
        return m_basliklar.departman;
    if (alan == QLatin1String("bolum_kod"))
        return m_basliklar.bolum;
    if (alan == QLatin1String("unvani"))
        return m_basliklar.unvan;
    return basliklar.value(alan, alan);
}

QString RaporTablosu::degerMetni(const QString &alan, const QVariant &deger) const
{
    if (m_duzen.degerMetni) {
        // A null string from the callback falls through to the built-in texts. An empty but
        // non-null string is used as the text.
        if (QString metin = m_duzen.degerMetni(alan, deger); !metin.isNull())
            return metin;
    }
    // Null values print empty, except adisoyadi, which goes on to the final toString.
    if (deger.isNull() && alan != QLatin1String("adisoyadi"))
        return {};
    // A code absent from the name table prints empty.
    auto ad = [&](const QHash<qint64, QString> &adlar) {
        return adlar.value(deger.toLongLong());
    };
    if (alan == QLatin1String("tarih"))
        return deger.toDate().toString(kTarihBicimi);
    if (alan == QLatin1String("saat"))
        return saatDegeri(deger).toString(QStringLiteral("HH:mm"));
    if (alan == QLatin1String("sirket_kod"))
        return ad(m_adlar.sirket);
    if (alan == QLatin1String("departman_kod"))
        return ad(m_adlar.departman);
    if (alan == QLatin1String("bolum_kod"))
        return ad(m_adlar.bolum);
    if (alan == QLatin1String("cihaz"))
        return ad(m_adlar.cihaz);
    if (alan == QLatin1String("kapi"))
        return ad(m_adlar.kapi);
    if (alan == QLatin1String("giris_cikis")) {
        // Only codes 1 and 2 have a text here; any other value prints empty.
        switch (deger.toInt()) {
        case 1:
            return QStringLiteral("In");
        case 2:
            return QStringLiteral("Out");
        }
        return {};
    }
    if (alan == QLatin1String("giris_izin")) {
        switch (deger.toInt()) {
        case 1:
            return QStringLiteral("Allowed");
        case 2:
            return QStringLiteral("Not Allowed");
        }
        return {};
    }
    if (alan == QLatin1String("gecis_tip")) {
        switch (deger.toInt()) {
        case 0:
            return QStringLiteral("Password");
        case 1:
            return QStringLiteral("Finger Print");
        case 2:
            return QStringLiteral("Card");
        }
        return {};
    }
    return deger.toString();
}

QString RaporTablosu::sutunBasligi(int sutun) const
{
    // An out-of-range column gives an empty field name, and the caption falls back to that empty
    // name.
    return alanBasligi(m_duzen.sutunlar.value(sutun));
}

RaporTablosu::Bicim RaporTablosu::sutunBicimi(int sutun) const
{
    const QString alan = m_duzen.sutunlar.value(sutun);
    if (alan == QLatin1String("tarih"))
        return Bicim::Tarih;
    if (alan == QLatin1String("saat"))
        return Bicim::Saat;
    if (alan == QLatin1String("miktar"))
        return Bicim::Sayi;
    return Bicim::Metin;
}

QString RaporTablosu::grupMetni(int satir) const
{
    const Satir &s = m_satirlar[size_t(satir)];
    // Only group rows have a group text.
    if (s.tur != SatirTuru::Grup)
        return {};
    const QString &alan = m_duzen.gruplar.at(s.seviye);
    return alanBasligi(alan) + QStringLiteral(" : ") + degerMetni(alan, alanDegeri(s.veri, alan));
}

QString RaporTablosu::hucreMetni(int satir, int sutun) const
{
    const Satir &s = m_satirlar[size_t(satir)];
    switch (s.tur) {
    case SatirTuru::Grup:
        // Inner group rows are indented under the outer ones.
        return sutun == 0 ? QString(s.seviye * 4, u' ') + grupMetni(satir) : QString();
    case SatirTuru::Veri: {
        // Columns whose field is missing from the data show empty.
        const int no = m_sutunAlanlari[size_t(sutun)];
        return no < 0 ? QString()
                      : degerMetni(m_duzen.sutunlar.at(sutun),
                                   m_veri.satirlar[size_t(s.veri)].value(no));
    }
    case SatirTuru::GrupAlti:
        // E.g. a footer with total 12 shows "Total: 12" in the summary column.
        return sutun == m_ozetSutunu ? QStringLiteral("Total: %1").arg(s.toplam) : QString();
    case SatirTuru::GenelAlt:
        if (sutun == m_ozetSutunu)
            return QString::number(s.toplam);
        // The grand total goes in the summary column, with the "Total:" label in the column to its
        // left. If the summary column is 0, the label has no column to appear in.
        return sutun == m_ozetSutunu - 1 ? QStringLiteral("Total:") : QString();
    }
    return {};
}

QVariant RaporTablosu::hucreDegeri(int satir, int sutun) const
{
    const Satir &s = m_satirlar[size_t(satir)];
    // Only the grand total is numeric; group footers stay text through hucreMetni.
    if (s.tur == SatirTuru::GenelAlt && sutun == m_ozetSutunu)
        return double(s.toplam);
    if (s.tur != SatirTuru::Veri)
        return hucreMetni(satir, sutun);
    const int no = m_sutunAlanlari[size_t(sutun)];
    if (no < 0)
        return QString();
    const QVariant v = m_veri.satirlar[size_t(s.veri)].value(no);
    // A zero date or a time past a day is blank, as in the grid, not a day number.
    switch (sutunBicimi(sutun)) {
    case Bicim::Tarih: {
        const QDate tarih = v.toDate();
        return tarih.isValid() ? QVariant(tarih) : QVariant(QString());
    }
    case Bicim::Saat: {
        const QTime saat = saatDegeri(v);
        return saat.isValid() ? QVariant(saat) : QVariant(QString());
    }
    case Bicim::Sayi:
        // miktar and other numbers are exported as doubles.
        return v.toDouble();
    case Bicim::Metin:
        break;
    }
    // Text columns use the same text as the grid, with names for codes and words for flags.
    return degerMetni(m_duzen.sutunlar.at(sutun), v);
}
