#pragma once

#include <QList>
#include <QObject>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStringList>
#include <QVariantList>
#include <map>
#include <memory>
#include <optional>

class Database;
struct st_mysql;
struct st_mysql_stmt;

// The rows of one run of a prepared statement, read like a forward-only query.
class SorguSonucu
{
public:
    bool next() { return ++m_konum < m_satirlar.size(); }
    QVariant value(int sutun) const { return m_satirlar.at(m_konum).value(sutun); }
    QVariant value(const QString &ad) const { return value(m_adlar.indexOf(ad)); }
    QVariant lastInsertId() const { return m_sonEklenen; }

private:
    friend class HazirSorgular;
    QStringList m_adlar;
    QList<QVariantList> m_satirlar;
    qsizetype m_konum = -1;
    QVariant m_sonEklenen;
};

// The decision's statements, each prepared once on the station's connection and run
// again with new bound values. They go to the client library directly: the SQL driver
// resets a prepared statement on the server before every run, a second round trip per
// statement. That needs the SQL driver and this library to use the same client library;
// when they do not (checked once), the statements run through the SQL driver instead,
// with one warning. Values are bound as text (the server converts them for the column)
// and rows come back as text, NULL as an invalid value. The statements belong to one
// connection and are dropped when it is reopened.
class HazirSorgular : public QObject
{
    Q_OBJECT
public:
    explicit HazirSorgular(Database &db, QObject *parent = nullptr);
    ~HazirSorgular() override;

    // Runs `sql` with `values` bound to its placeholders, in order. The rows stay in the
    // returned result until the same statement runs again, so a caller reads them before
    // anything that may decide another read. A statement that returns several results
    // (a compound statement) leaves its last rows. Null on failure (the error is in the
    // connection's lastError()).
    SorguSonucu *calistir(const QString &sql, const QVariantList &values);

    // True when statements go to the client library directly; only then may one statement
    // return several results (the SQL driver reads the first one only).
    bool dogrudan();
    // Sends the statements through the SQL driver whatever the client libraries are.
    void setSurucuYolu(bool surucuYolu) { m_surucuYolu = surucuYolu; }

    // The client library a program part is bound to: its file and version.
    struct IstemciKutuphanesi
    {
        QString dosya;
        unsigned long surum = 0;
        bool operator==(const IstemciKutuphanesi &) const = default;
    };
    // The SQL driver's and this library's; empty when it cannot be told.
    static std::optional<IstemciKutuphanesi> surucununKutuphanesi(const QSqlDatabase &db);
    static IstemciKutuphanesi kendiKutuphanesi();

private:
    struct Komut;
    void hepsiniBirak();
    bool hata(st_mysql_stmt *stmt);
    SorguSonucu *surucuIle(const QString &sql, const QVariantList &values);
    bool sonuclariOku(st_mysql_stmt *stmt, SorguSonucu &sonuc);

    Database &m_db;
    // A map keeps each statement where it is while others are added.
    std::map<QString, std::unique_ptr<Komut>> m_komutlar;
    st_mysql *m_handle = nullptr;
    std::optional<bool> m_surucuYolu;
};
