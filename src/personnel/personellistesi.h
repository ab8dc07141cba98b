#pragma once

#include <QAbstractTableModel>
#include <QSet>
#include <QSortFilterProxyModel>
#include <QVector>

class Database;

// The persons a login may see, without their pictures: what the personnel window's list
// and the selection dialog show and filter in memory. Columns in this order: id, kartno,
// adi, soyadi, sirket_kod, bolum_kod, departman_kod, hesap_kod.
class PersonelListesi : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Kolon { Id, Kartno, Adi, Soyadi, SirketKod, BolumKod, DepartmanKod, HesapKod, KolonSayisi };

    struct Satir
    {
        qint64 id = 0;
        QString kartno;
        QString adi;
        QString soyadi;
        qint64 sirket = 0;
        qint64 bolum = 0;
        qint64 departman = 0;
        QVariant hesap;
        // The three texts as the search compares them.
        QString kartAnahtari;
        QString adAnahtari;
        QString soyadAnahtari;
    };

    explicit PersonelListesi(QObject *parent = nullptr);

    // Reads the persons within `kapsam` (the login's scope condition, built from id lists;
    // empty for everyone) ordered by card number. False with the reason in the
    // connection's lastError(); the list is then empty.
    bool yukle(Database &db, const QString &kapsam);

    const Satir &satir(int row) const { return m_satirlar.at(row); }
    // Row of the person with `id`; -1 when the list does not hold it.
    int satirBul(qint64 id) const;
    static QString kolonAdi(int kolon);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    QVector<Satir> m_satirlar;
};

// A search text and the list's texts folded the same way: letters without regard to case,
// the Turkish dotted and dotless i as one letter. Nothing in it is a pattern: "%" and "_"
// are themselves.
QString aramaAnahtari(const QString &metin);

// The selection filter of the selection dialog: a card range (only when both ends are
// given, compared as texts) and the chosen companies, departments and parts (each kind
// only when something is chosen).
struct SecimFiltresi
{
    QString kartBas;
    QString kartSon;
    QSet<qint64> sirketler;
    QSet<qint64> departmanlar;
    QSet<qint64> bolumler;

    // From the check lists' texts: ids joined by "," ("1,4"), "All" when none is checked.
    static QSet<qint64> kodlar(const QString &listeMetni);
    bool uyar(const PersonelListesi::Satir &satir) const;
};

// The list as a window shows it: everyone, the search result (card number, name or
// surname beginning with the text) or the selection filter. Setting one replaces the
// other.
class PersonelFiltresi : public QSortFilterProxyModel
{
    Q_OBJECT
public:
    explicit PersonelFiltresi(PersonelListesi &liste, QObject *parent = nullptr);

    void setArama(const QString &metin);
    void setSecim(const SecimFiltresi &secim);
    void temizle();
    // Ids of the rows shown, in display order.
    QList<qint64> kimlikler() const;
    const PersonelListesi::Satir &satir(int proxyRow) const;
    // Row at which the person with `id` is shown; -1 when the list does not show them.
    int siraBul(qint64 id) const;

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;

private:
    enum class Tur { Yok, Arama, Secim };
    void uygula(Tur tur);

    PersonelListesi &m_liste;
    Tur m_tur = Tur::Yok;
    QString m_arama;
    SecimFiltresi m_secim;
};
