#include "hazirsorgular.h"

#include "database.h"

#include <QSqlDriver>
#include <QSqlError>

#include <mysql.h>

#include <vector>

struct HazirSorgular::Komut
{
    MYSQL_STMT *stmt = nullptr;
    SorguSonucu sonuc;

    ~Komut()
    {
        if (stmt)
            mysql_stmt_close(stmt);
    }
};

namespace {

// The client library's connection object: a new one after every reopen.
MYSQL *surucuBaglantisi(const QSqlDatabase &db)
{
    const QVariant handle = db.driver() ? db.driver()->handle() : QVariant();
    return handle.isValid() ? *static_cast<MYSQL *const *>(handle.constData()) : nullptr;
}

QByteArray metin(const QVariant &value)
{
    if (value.typeId() == QMetaType::QTime)
        return value.toTime().toString(QStringLiteral("HH:mm:ss")).toUtf8();
    if (value.typeId() == QMetaType::QDate)
        return value.toDate().toString(Qt::ISODate).toUtf8();
    return value.toString().toUtf8();
}

} // namespace

HazirSorgular::HazirSorgular(Database &db, QObject *parent) : QObject(parent), m_db(db)
{
    connect(&m_db, &Database::reconnected, this, &HazirSorgular::hepsiniBirak);
}

HazirSorgular::~HazirSorgular() = default;

void HazirSorgular::hepsiniBirak()
{
    m_komutlar.clear();
}

bool HazirSorgular::hata(MYSQL_STMT *stmt)
{
    const QSqlError error(QStringLiteral("QMYSQL: statement failed"),
                          QString::fromUtf8(mysql_stmt_error(stmt)), QSqlError::StatementError,
                          QString::number(mysql_stmt_errno(stmt)));
    m_db.check(error);
    return false;
}

SorguSonucu *HazirSorgular::calistir(const QString &sql, const QVariantList &values)
{
    if (!m_db.ensureOpen()) {
        if (!m_db.lastError().isValid())
            m_db.check(QSqlError(QStringLiteral("not connected"), QString(),
                                 QSqlError::ConnectionError));
        return nullptr;
    }
    MYSQL *handle = surucuBaglantisi(m_db.handle());
    if (!handle)
        return nullptr;
    if (handle != m_handle) {
        hepsiniBirak();
        m_handle = handle;
    }

    auto it = m_komutlar.find(sql);
    if (it == m_komutlar.end()) {
        auto komut = std::make_unique<Komut>();
        komut->stmt = mysql_stmt_init(handle);
        const QByteArray text = sql.toUtf8();
        if (!komut->stmt) {
            m_db.check(QSqlError(QStringLiteral("out of memory"), QString(),
                                 QSqlError::StatementError));
            return nullptr;
        }
        if (mysql_stmt_prepare(komut->stmt, text.constData(), text.size()) != 0) {
            hata(komut->stmt);
            return nullptr;
        }
        // Column widths are known once the rows are stored, so buffers fit every value.
        const my_bool guncelle = 1;
        mysql_stmt_attr_set(komut->stmt, STMT_ATTR_UPDATE_MAX_LENGTH, &guncelle);
        it = m_komutlar.emplace(sql, std::move(komut)).first;
    }
    Komut &komut = *it->second;
    MYSQL_STMT *stmt = komut.stmt;

    const unsigned long parametreler = mysql_stmt_param_count(stmt);
    if (parametreler != static_cast<unsigned long>(values.size())) {
        m_db.check(QSqlError(QStringLiteral("wrong number of values"), sql,
                             QSqlError::StatementError));
        return nullptr;
    }
    std::vector<QByteArray> metinler(parametreler);
    std::vector<MYSQL_BIND> baglar(parametreler);
    std::vector<unsigned long> uzunluklar(parametreler);
    std::vector<my_bool> bosmu(parametreler);
    for (unsigned long i = 0; i < parametreler; ++i) {
        const QVariant &v = values.at(static_cast<qsizetype>(i));
        bosmu[i] = !v.isValid() || v.isNull();
        metinler[i] = bosmu[i] ? QByteArray() : metin(v);
        uzunluklar[i] = static_cast<unsigned long>(metinler[i].size());
        baglar[i] = {};
        baglar[i].buffer_type = MYSQL_TYPE_STRING;
        baglar[i].buffer = metinler[i].data();
        baglar[i].buffer_length = uzunluklar[i];
        baglar[i].length = &uzunluklar[i];
        baglar[i].is_null = &bosmu[i];
    }
    if ((parametreler > 0 && mysql_stmt_bind_param(stmt, baglar.data()) != 0)
        || mysql_stmt_execute(stmt) != 0) {
        const bool kayip = Database::isConnectionLost(
            QSqlError({}, {}, QSqlError::StatementError, QString::number(mysql_stmt_errno(stmt))));
        hata(stmt);
        // Prepare a failed statement afresh next time. On a lost session the statements
        // wait for the reopen, which releases them all.
        if (!kayip)
            m_komutlar.erase(it);
        return nullptr;
    }

    SorguSonucu &sonuc = komut.sonuc;
    sonuc = SorguSonucu();
    sonuc.m_sonEklenen = QVariant(static_cast<qulonglong>(mysql_stmt_insert_id(stmt)));
    const unsigned int sutunlar = mysql_stmt_field_count(stmt);
    if (sutunlar == 0)
        return &sonuc;
    if (mysql_stmt_store_result(stmt) != 0) {
        hata(stmt);
        return nullptr;
    }
    MYSQL_RES *meta = mysql_stmt_result_metadata(stmt);
    std::vector<QByteArray> tampon(sutunlar);
    std::vector<MYSQL_BIND> sonucBaglari(sutunlar);
    std::vector<unsigned long> boylar(sutunlar);
    std::vector<my_bool> bos(sutunlar);
    MYSQL_FIELD *alanlar = mysql_fetch_fields(meta);
    for (unsigned int i = 0; i < sutunlar; ++i) {
        sonuc.m_adlar << QString::fromUtf8(alanlar[i].name);
        tampon[i].resize(static_cast<qsizetype>(alanlar[i].max_length) + 1);
        sonucBaglari[i] = {};
        sonucBaglari[i].buffer_type = MYSQL_TYPE_STRING;
        sonucBaglari[i].buffer = tampon[i].data();
        sonucBaglari[i].buffer_length = static_cast<unsigned long>(tampon[i].size());
        sonucBaglari[i].length = &boylar[i];
        sonucBaglari[i].is_null = &bos[i];
    }
    mysql_free_result(meta);
    if (mysql_stmt_bind_result(stmt, sonucBaglari.data()) != 0) {
        hata(stmt);
        mysql_stmt_free_result(stmt);
        return nullptr;
    }
    int r;
    while ((r = mysql_stmt_fetch(stmt)) == 0 || r == MYSQL_DATA_TRUNCATED) {
        QVariantList satir;
        satir.reserve(sutunlar);
        for (unsigned int i = 0; i < sutunlar; ++i) {
            satir << (bos[i] ? QVariant()
                             : QVariant(QString::fromUtf8(tampon[i].constData(),
                                                          static_cast<qsizetype>(boylar[i]))));
        }
        sonuc.m_satirlar << satir;
    }
    mysql_stmt_free_result(stmt);
    return &sonuc;
}
