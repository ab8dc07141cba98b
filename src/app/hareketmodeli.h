#pragma once

#include "gecis.h"
#include "hareketmetinleri.h"

#include <QAbstractTableModel>
#include <QDate>
#include <QHash>
#include <QTime>
#include <optional>

class Tdatalar;

// The live movement feed of table `hareketler`, oldest first (by `tarih`, `saat`; the id
// breaks ties), as the main window's grid shows it. The device station hands it each
// row the passage writer stores at once; every station calls tazele() every two seconds,
// which reads only what changed since the last look: new rows, rows changed or deleted
// by another station, and a table emptied in between. To find those it compares, block
// by block of 256 ids, the number of rows and a fingerprint of their contents that the
// server computes with the ones it holds for the rows it has read.
class HareketModeli : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Sutun {
        RNo,
        Allow,
        CardNo,
        PersonnelName,
        Date,
        Time,
        Door,
        Device,
        InOut,
        VerifyMethod,
        Explanation,
        SutunSayisi
    };
    // What a refresh had to do.
    enum class Tazeleme { Degismedi, YeniSatirlar, Fark, Hata };

    explicit HareketModeli(Tdatalar &datalar, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    // Only "In/Out" is edited in place (1 "In", 2 "Out"); the change goes to `hareketler`.
    bool setData(const QModelIndex &index, const QVariant &value,
                 int role = Qt::EditRole) override;
    // Deletes the rows from `hareketler`.
    bool removeRows(int row, int count, const QModelIndex &parent = {}) override;

    // A row the passage writer of this station has just stored.
    void hareketEkle(const Hareket &hareket);
    // Brings the rows up to what `hareketler` holds, reading as little as it can.
    Tazeleme tazele();
    // Reads every row again.
    bool yenidenYukle();
    // "Clear Table": empties `hareketler` for every station and shows what is left.
    bool tabloyuBosalt();

    qint64 satirId(int row) const { return m_satirlar.at(row).id; }
    int gecisDurumu(int row) const { return m_satirlar.at(row).gecisdurum.value_or(0); }

Q_SIGNALS:
    // A statement failed; the rows shown stay as they were.
    void hataOlustu(const QString &message);

private:
    struct Satir
    {
        qint64 id = 0;
        QString kartno;
        QString isim;
        QDate tarih;
        QTime saat;
        std::optional<int> kapiId;
        std::optional<int> cihaz;
        std::optional<int> gecisdurum;
        std::optional<int> durummesaj;
        std::optional<int> girisCikis;
        std::optional<int> gecisTip;
        // The server's fingerprint of the row; a pushed row has none until it is read.
        std::optional<quint64> imza;
    };
    // What the index by id keeps of a row: its place in the order and its fingerprint.
    struct Anahtar
    {
        QDate tarih;
        QTime saat;
        std::optional<quint64> imza;
    };
    // Rows of one block of ids: how many, and the XOR of their fingerprints.
    struct Ozet
    {
        qint64 adet = 0;
        quint64 imza = 0;
        bool operator==(const Ozet &) const = default;
    };
    using Kovalar = QHash<qint64, Ozet>;

    static Satir satir(const Hareket &hareket);

    bool oku(const QString &where, const QVariantList &values, QList<Satir> *satirlar);
    bool kovalariOku(Kovalar *kovalar);
    Tazeleme tazeleAnlik();
    bool kovalariEsitle(const Kovalar &sunucu);
    void kaldir(const QSet<qint64> &ids);
    bool satiriYenidenOku(qint64 id);
    void birlestir(const QList<Satir> &satirlar);
    void ekle(const Satir &satir);
    void cikar(int row);
    void hepsiniKoy(QList<Satir> satirlar);
    void kaydet(const Satir &satir);
    void unut(const Satir &satir);
    int konum(qint64 id) const;
    bool uyuyor(const Kovalar &sunucu) const;
    void adlariTazele();
    bool hata(const QString &message);

    Tdatalar &m_datalar;
    QList<Satir> m_satirlar;
    QHash<qint64, Anahtar> m_anahtarlar;
    Kovalar m_kovalar;            // the blocks of the rows read from the server
    int m_imzasiz = 0;            // pushed rows not read back yet
    qint64 m_okunanEnBuyukId = 0; // rows above this id have not been read yet
    KapiCihazAdlari m_adlar;
};
