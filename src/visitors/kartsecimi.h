#pragma once

#include <QAbstractTableModel>
#include <QSqlError>
#include <QVector>

class Database;

// The cards the card selection dialog offers a visit (`kartfiltre`): the free cards and
// the card the visit holds, narrowed to those whose number begins with the search text.
class KartSecimi : public QAbstractTableModel
{
    Q_OBJECT
public:
    struct Kart
    {
        QString kartno;
        int durum = 0;
    };

    explicit KartSecimi(Database &db, QObject *parent = nullptr);

    // Reads the cards again for a visit that holds `tutulanKart` (empty for none).
    bool yukle(const QString &tutulanKart);
    // Keeps the offered cards whose number begins with `arama`, case-sensitively.
    void filtrele(const QString &arama);
    QString hata() const { return m_hata.text(); }

    QString kartNo(int satir) const;
    // Row of card `kartno` among those listed; -1 when it is not listed.
    int satir(const QString &kartno) const;

    // Whether a card is offered to a visit holding `tutulanKart`.
    static bool sunulur(const Kart &kart, const QString &tutulanKart, const QString &arama);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    Database &m_db;
    QString m_tutulan;
    QVector<Kart> m_kartlar;   // as read
    QVector<int> m_gosterilen; // indexes into m_kartlar
    QSqlError m_hata;
};
