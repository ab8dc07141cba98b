#pragma once

#include "sayfalimodel.h"

#include <QAbstractTableModel>
#include <QDate>
#include <QHash>
#include <QSqlError>
#include <QTime>
#include <QVector>

#include <optional>

// The lists of the access-times window: a visitor's visits and the visitor passages
// (`ziyaretci_giriscikis`) of one visit or of one visitor, with the hand-entered passage.

// The visits of one visitor, newest start first.
class ZiyaretciZiyaretleri : public SayfaliModel
{
    Q_OBJECT
public:
    enum Kolonlar { KartNo, Ziyaretci, ZiyaretEdilen, Basla, Bitis };

    explicit ZiyaretciZiyaretleri(Database &db, QObject *parent = nullptr);

    // `ziyaretciId` 0: no visitor, no visits.
    bool listele(int ziyaretciId);
    int ziyaretNo(int satir) const { return deger(satir, QStringLiteral("id")).toInt(); }
    QString kartNo(int satir) const { return deger(satir, QStringLiteral("kartno")).toString(); }

protected:
    QVariant metin(int satir, int kolon) const override;
};

// A visitor passage: a row of `ziyaretci_giriscikis`.
struct ZiyaretciGecisi
{
    qint64 id = 0; // 0 until stored
    int ziyaretId = 0;
    int ziyaretciId = 0;
    QString kartno;
    QDate tarih;
    QTime saat;
    int cihaz = 0;      // `cihazno`
    int kapi = 0;       // door group
    int girisIzin = 0;  // 1 allowed, 2 refused
    int girisCikis = 0; // 1 in, 2 out
    int mesaj = 0;
};

// A device a passage may be entered for, with the door group and direction it has.
struct GecisCihazi
{
    int cihazno = 0;
    QString ad;
    int kapi = 0;
    int yon = 0;
};

namespace ZiyaretciGecisMetni {
// "Message": the text of a message code; empty for a code without one.
QString mesaj(int kod);
// "State": 1 "Allowed", 2 "Not Allowed".
QString izin(int girisIzin);
// "In / Out State": 1 "In", 2 "Out".
QString yon(int girisCikis);
} // namespace ZiyaretciGecisMetni

// What a passage needs before it is stored: a date, a time and one of the devices.
enum class GecisDenetimi { Tamam, TarihYok, SaatYok, CihazYok };
GecisDenetimi gecisiDenetle(const ZiyaretciGecisi &gecis, const QList<GecisCihazi> &cihazlar);
QString denetimMesaji(GecisDenetimi denetim);

// The rows that follow `son` in the order tarih, saat, id (where a missing date or time
// comes first), as a condition with its values.
QString sonrakiGecisler(const ZiyaretciGecisi &son, QVariantList *degerler);

// "Acces Times During Visit": the passages of one visit or of one visitor, read in pages
// (tarih, saat, id order) as the view scrolls. Rows are edited as in a dataset: one row
// at a time is being inserted or edited until it is posted or cancelled.
class GecisListesi : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Kolonlar { Tarih, Saat, Cihaz, Kapi, Izin, Yon, Mesaj };
    enum class Kapsam { Yok, Ziyaret, Ziyaretci };
    enum class Durum { Gezinme, Ekleme, Duzenleme };
    static constexpr int kSayfa = 200;

    explicit GecisListesi(Database &db, QObject *parent = nullptr);

    // Reads the devices and door groups the cells show and offer.
    bool adlariOku();
    const QList<GecisCihazi> &cihazlar() const { return m_cihazlar; }
    // Name and id of what a Device, Door, State or In / Out cell offers.
    QList<QPair<QString, int>> secenekler(int kolon) const;

    // The passages of visit or visitor `id`; Kapsam::Yok (or id 0) lists none. A pending
    // row is dropped.
    bool listele(Kapsam kapsam, int id);
    bool yenile();
    Kapsam kapsam() const { return m_kapsam; }
    int kapsamId() const { return m_kapsamId; }

    Durum durum() const { return m_durum; }
    int bekleyenSatir() const { return m_bekleyen; }
    // Appends a new row (Durum::Ekleme) with the visit, visitor and card of `sablon`;
    // false while another row is pending.
    bool ekle(const ZiyaretciGecisi &sablon);
    // Puts a stored row in edit (Durum::Duzenleme); true when it is the pending row.
    bool duzenle(int satir);
    // Posts the pending row after the checks; a refused or failed post keeps it pending.
    GecisDenetimi kaydet(bool *kaydedildi);
    void iptal();
    // Deletes a stored row from the table, or drops the row being inserted.
    bool sil(int satir);

    const ZiyaretciGecisi &gecis(int satir) const { return m_satirlar.at(satir); }
    int satir(qint64 id) const;
    QString hata() const { return m_hata.text(); }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value,
                 int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    bool canFetchMore(const QModelIndex &parent = QModelIndex()) const override;
    void fetchMore(const QModelIndex &parent = QModelIndex()) override;

Q_SIGNALS:
    void durumDegisti();

private:
    bool sayfaOku(QVector<ZiyaretciGecisi> &satirlar);
    bool yaz(ZiyaretciGecisi &gecis);
    void durumYap(Durum durum, int satir);

    Database &m_db;
    Kapsam m_kapsam = Kapsam::Yok;
    int m_kapsamId = 0;
    QVector<ZiyaretciGecisi> m_satirlar;
    // The last row read from the table: the next page follows it. Rows posted here are
    // not counted, and a page skips the ids already listed.
    std::optional<ZiyaretciGecisi> m_imlec;
    bool m_sonu = true;
    Durum m_durum = Durum::Gezinme;
    int m_bekleyen = -1;
    ZiyaretciGecisi m_eski; // the pending row as it was before the edit
    QList<GecisCihazi> m_cihazlar;
    QHash<int, QString> m_kapilar;
    QList<QPair<QString, int>> m_kapiSirasi;
    QSqlError m_hata;
};
