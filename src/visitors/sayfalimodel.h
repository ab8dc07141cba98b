#pragma once

#include <QAbstractTableModel>
#include <QList>
#include <QSqlError>
#include <QVariantList>
#include <QVector>

class Database;

// A read-only list over a query that may match many rows: it reads one page of rows
// (LIMIT/OFFSET) when it is set, and the next page only when a view scrolls to the end,
// so a list over a large history shows its first rows at once.
class SayfaliModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    // One column of the list: the field of the query and its caption.
    struct Kolon
    {
        QString alan;
        QString baslik;
    };
    static constexpr int kSayfa = 200;

    SayfaliModel(Database &db, QList<Kolon> kolonlar, QObject *parent = nullptr);

    // Sets the query (without LIMIT, with its ORDER BY) and reads its first page.
    // False with the error in hata() when it fails; the list is then empty.
    bool sorgula(const QString &sql, const QVariantList &degerler = {});
    // Reads the same query again from its first page.
    bool yenile();
    QString hata() const { return m_hata.text(); }

    // The value of field `alan` in row `satir`; invalid when there is none.
    QVariant deger(int satir, const QString &alan) const;
    // The first loaded row whose `alan` equals `aranan`; -1 when none is loaded.
    int bul(const QString &alan, const QVariant &aranan) const;
    int kolon(const QString &alan) const;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    bool canFetchMore(const QModelIndex &parent = QModelIndex()) const override;
    void fetchMore(const QModelIndex &parent = QModelIndex()) override;

protected:
    // What a cell shows; by default its value.
    virtual QVariant metin(int satir, int kolon) const;

private:
    bool sayfaOku(QVector<QVariantList> &satirlar);

    Database &m_db;
    QList<Kolon> m_kolonlar;
    QVector<int> m_alanSirasi; // field of the result behind each column
    QString m_sql;
    QVariantList m_degerler;
    QVector<QVariantList> m_satirlar;
    QStringList m_alanlar; // fields of the result, in its order
    bool m_sonu = true;
    QSqlError m_hata;
};
