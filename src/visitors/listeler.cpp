/*
 * Two paged lists built on SayfaliModel. ZiyaretListesi joins visits with the visitor's and
 * visited person's names and sorts newest first; ZiyaretciListesi searches visitors by the start
 * of their name or identity number. Each builds its SQL without LIMIT and passes it with bound
 * values to sorgula, which does the paging. ZiyaretListesi overrides metin to show state and
 * return flags as text and dates as dd.MM.yyyy HH:mm, and ileBaslar turns search text into a LIKE
 * prefix pattern.
 */
#include "listeler.h"

#include <QDateTime>

namespace {

// Left joins keep visits whose visitor or visited person row is missing; their names read as null.
const QString kZiyaretSorgusu = QStringLiteral(
    "select zk.id, zk.cikis_durum, zb.adisoyadi, zk.kartno, "
    "concat(pk.adi, '  ', pk.soyadi) as ziyaret_edilen, zk.tarih_basla, zk.tarih_bitis, "
    "zk.kartiade from ziyaretci_kartlari as zk "
    "left join ziyaretci_bilgileri as zb on zb.id = zk.ziyaretci_id "
    "left join personel_kartlari as pk on pk.id = zk.ziyaret_edilen");

QString tarihSaat(const QVariant &deger)
{
    const QDateTime t = deger.toDateTime();
    // A null or unparsable value shows as an empty cell.
    return t.isValid() ? t.toString(QStringLiteral("dd.MM.yyyy HH:mm")) : QString();
}

} // namespace

// The pairs must stay in the order of Kolonlar, since metin picks each cell's conversion by column
// number.
ZiyaretListesi::ZiyaretListesi(Database &db, QObject *parent)
    : SayfaliModel(db,
                   {{QStringLiteral("id"), QStringLiteral("V.No")},
                    {QStringLiteral("cikis_durum"), QStringLiteral("State")},
                    {QStringLiteral("adisoyadi"), QStringLiteral("Visitor Name ")},
                    {QStringLiteral("kartno"), QStringLiteral("Card No")},
                    {QStringLiteral("ziyaret_edilen"), QStringLiteral("Visited Personel")},
                    {QStringLiteral("tarih_basla"), QStringLiteral("Starting Date and Time")},
                    {QStringLiteral("tarih_bitis"), QStringLiteral("Finish Date and Time")},
                    {QStringLiteral("kartiade"), QStringLiteral("Return Card")}},
                   parent)
{
}

bool ZiyaretListesi::filtrele(const ZiyaretMasasi::Kosul &kosul)
{
    QString sql = kZiyaretSorgusu;
    // The condition text goes in as given; its placeholders are bound from kosul.degerler, so both
    // must agree in count and order.
    if (!kosul.metin.isEmpty())
        sql += QStringLiteral(" where ") + kosul.metin;
    // The id settles visits that started in the same second, so pages never overlap.
    sql += QStringLiteral(" order by zk.tarih_basla desc, zk.id desc");
    return sorgula(sql, kosul.degerler);
}

QString ZiyaretListesi::durumMetni(int cikisDurum)
{
    // Any value but 1, including a null that converts to 0, reads as still inside.
    return cikisDurum == 1 ? QStringLiteral("Visitor exited") : QStringLiteral("Visitor Inside");
}

QString ZiyaretListesi::iadeMetni(int kartiade)
{
    // As with the state, anything but 1 counts as not returned.
    return kartiade == 1 ? QStringLiteral("Returned Card") : QStringLiteral("Not Returned Card");
}

QVariant ZiyaretListesi::metin(int satir, int kolon) const
{
    // The raw field value behind this column; the switch only changes how it reads.
    const QVariant d = SayfaliModel::metin(satir, kolon);
    switch (kolon) {
    case Durum: return durumMetni(d.toInt());
    case KartIade: return iadeMetni(d.toInt());
    case Basla:
    case Bitis: return tarihSaat(d);
    default: return d;
    }
}

ZiyaretciListesi::ZiyaretciListesi(Database &db, QObject *parent)
    : SayfaliModel(db,
                   {{QStringLiteral("adisoyadi"), QStringLiteral("Name")},
                    {QStringLiteral("kimlikno"), QStringLiteral("Identity Card No")}},
                   parent)
{
}

bool ZiyaretciListesi::filtrele(const QString &arama)
{
    QString sql = QStringLiteral(
        "select id, adisoyadi, kimlikno, firma, telefon, cep, aciklama from ziyaretci_bilgileri");
    QVariantList degerler;
    if (!arama.isEmpty()) {
        // The table's collation compares without regard to case (also İ/i and I/ı).
        sql += QStringLiteral(" where adisoyadi like ? or kimlikno like ?");
        // One value per placeholder: the same pattern is tried against both fields.
        degerler << ileBaslar(arama) << ileBaslar(arama);
    }
    sql += QStringLiteral(" order by id");
    return sorgula(sql, degerler);
}

QString ileBaslar(const QString &metin)
{
    QString kalip;
    for (const QChar c : metin) {
        // Example: "10_A" becomes "10\_A%", so the underscore matches only itself.
        if (c == u'%' || c == u'_' || c == u'\\')
            kalip += u'\\';
        kalip += c;
    }
    // An empty text gives "%", which matches everything.
    return kalip + u'%';
}
