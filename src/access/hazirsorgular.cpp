/*
 * Runs the decision's SQL statements by one of two paths, chosen once in dogrudan(). The direct
 * path uses client-library prepared statements; the other uses QSqlQuery objects. Both keep one
 * Komut per SQL text. calistir() opens the connection if needed, finds or prepares the Komut,
 * binds every value as UTF-8 text, executes, and reads the results into the Komut's SorguSonucu,
 * whose address it returns. Rows come back as text, with NULL as an invalid QVariant. The cache
 * belongs to one client connection: it is cleared when Database reports a reconnect or when the
 * driver's MYSQL handle differs from the last one seen. Errors go through Database::check and give
 * null.
 */
#include "hazirsorgular.h"

#include "database.h"

#include <QDebug>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlRecord>

#include <dlfcn.h>
#include <mysql.h>

#include <vector>

// One cached statement: the direct path fills stmt, the driver path fills sorgu. sonuc holds the
// rows of the latest run; calistir hands out its address, and the map's unique_ptr keeps that
// address fixed while other entries are added.
struct HazirSorgular::Komut
{
    MYSQL_STMT *stmt = nullptr;
    QSqlQuery sorgu; // the SQL driver's path
    SorguSonucu sonuc;

    // Runs whenever the cache drops the entry, on the clear() in hepsiniBirak or on an erase after
    // a failed run, so a prepared statement is never left open on the server.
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
    // A database without a driver yields an invalid variant and so a null result.
    const QVariant handle = db.driver() ? db.driver()->handle() : QVariant();
    // The type's name as the driver registered it (MYSQL is a typedef of st_mysql).
    const char *tur = handle.typeName();
    // A handle of any other type, as another SQL driver would give, counts as no client
    // connection.
    if (!handle.isValid() || (qstrcmp(tur, "MYSQL*") != 0 && qstrcmp(tur, "st_mysql*") != 0))
        return nullptr;
    // The variant holds the pointer itself, so one dereference of constData() gives the MYSQL*.
    return *static_cast<MYSQL *const *>(handle.constData());
}

QByteArray metin(const QVariant &value)
{
    // Times are sent as HH:mm:ss and dates as ISO yyyy-MM-dd, forms the server converts for its
    // time and date columns; every other type uses QVariant's own text.
    if (value.typeId() == QMetaType::QTime)
        return value.toTime().toString(QStringLiteral("HH:mm:ss")).toUtf8();
    if (value.typeId() == QMetaType::QDate)
        return value.toDate().toString(Qt::ISODate).toUtf8();
    return value.toString().toUtf8();
}

// A value as the direct path binds and returns it: text, or an invalid value for NULL.
QVariant metinDegeri(const QVariant &value)
{
    // The driver path passes values and results through this, so it binds and returns the same
    // text as the direct path.
    return value.isNull() ? QVariant() : QVariant(QString::fromUtf8(metin(value)));
}

// Whether the client libraries were found the same; asked once per program.
std::optional<bool> &ayniKutuphane()
{
    // A function-local static is shared by every HazirSorgular in the program, so the library
    // comparison and its warning happen at most once.
    static std::optional<bool> ayni;
    return ayni;
}

} // namespace

HazirSorgular::HazirSorgular(Database &db, QObject *parent) : QObject(parent), m_db(db)
{
    // Statements prepared on the old connection cannot run on the reopened one.
    connect(&m_db, &Database::reconnected, this, &HazirSorgular::hepsiniBirak);
}

HazirSorgular::~HazirSorgular() = default;

void HazirSorgular::hepsiniBirak()
{
    // Destroying each Komut closes its client statement.
    m_komutlar.clear();
}

std::optional<HazirSorgular::IstemciKutuphanesi>
HazirSorgular::surucununKutuphanesi(const QSqlDatabase &db)
{
    const QSqlDriver *driver = db.driver();
    // Without a driver or a MYSQL handle, the library cannot be told.
    if (!driver || !surucuBaglantisi(db))
        return std::nullopt;
    // The driver object's virtual table lies in the plugin; the plugin's own look-up of a
    // client function gives the library it is bound to.
    Dl_info eklenti;
    // The first word of a polymorphic object points to its virtual table; dladdr names the shared
    // object that contains that address, which is the plugin file.
    if (!dladdr(*reinterpret_cast<void *const *>(driver), &eklenti) || !eklenti.dli_fname)
        return std::nullopt;
    // RTLD_NOLOAD only returns a handle to the plugin that is already loaded and takes a reference
    // on it; the dlclose below gives the reference back.
    void *handle = dlopen(eklenti.dli_fname, RTLD_LAZY | RTLD_NOLOAD);
    if (!handle)
        return std::nullopt;
    using Surum = unsigned long (*)();
    // dlsym on the plugin's handle resolves the symbol through the plugin's own dependencies, so
    // the address lies in the client library the plugin uses.
    const auto surum = reinterpret_cast<Surum>(dlsym(handle, "mysql_get_client_version"));
    Dl_info kutuphane;
    std::optional<IstemciKutuphanesi> result;
    // The file that holds the resolved function, plus the version that function reports, describes
    // the driver's library; any failed look-up leaves the result empty.
    if (surum && dladdr(reinterpret_cast<void *>(surum), &kutuphane) && kutuphane.dli_fname)
        result = IstemciKutuphanesi{QString::fromLocal8Bit(kutuphane.dli_fname), surum()};
    dlclose(handle);
    return result;
}

HazirSorgular::IstemciKutuphanesi HazirSorgular::kendiKutuphanesi()
{
    Dl_info kutuphane;
    QString dosya;
    // The same description, taken for the client library this code was linked against.
    if (dladdr(reinterpret_cast<void *>(&mysql_get_client_version), &kutuphane)
        && kutuphane.dli_fname) {
        dosya = QString::fromLocal8Bit(kutuphane.dli_fname);
    }
    return {dosya, mysql_get_client_version()};
}

bool HazirSorgular::dogrudan()
{
    // An explicit setSurucuYolu choice overrides the comparison: true forces the driver path.
    if (m_surucuYolu)
        return !*m_surucuYolu;
    std::optional<bool> &ayni = ayniKutuphane();
    if (!ayni) {
        // Without a connection the libraries cannot be compared, so the answer is left unset and
        // the comparison runs again on a later call.
        if (!m_db.ensureOpen())
            return true; // asked again once the connection is there
        const std::optional<IstemciKutuphanesi> surucu = surucununKutuphanesi(m_db.handle());
        const IstemciKutuphanesi kendi = kendiKutuphanesi();
        // The file and the version must both match; an undetermined driver library counts as a
        // mismatch, which sends statements through the SQL driver.
        ayni = surucu && *surucu == kendi;
        if (!*ayni) {
            qWarning().noquote()
                << QStringLiteral("the SQL driver uses client library %1 (%2), the access "
                                  "engine %3 (%4): decisions run through the SQL driver")
                       .arg(surucu ? surucu->dosya : QStringLiteral("unknown"))
                       .arg(surucu ? surucu->surum : 0)
                       .arg(kendi.dosya)
                       .arg(kendi.surum);
        }
    }
    return *ayni;
}

bool HazirSorgular::hata(MYSQL_STMT *stmt)
{
    // Wraps the statement's error text and number in a QSqlError, with the number as its native
    // code, so Database::check receives it in the same form as driver errors.
    const QSqlError error(QStringLiteral("QMYSQL: statement failed"),
                          QString::fromUtf8(mysql_stmt_error(stmt)), QSqlError::StatementError,
                          QString::number(mysql_stmt_errno(stmt)));
    m_db.check(error);
    // Always false, so callers can return hata(...) directly.
    return false;
}

SorguSonucu *HazirSorgular::calistir(const QString &sql, const QVariantList &values)
{
    if (!m_db.ensureOpen()) {
        // ensureOpen can fail without recording an error; a generic one is recorded then, so that
        // lastError() explains the null result.
        if (!m_db.lastError().isValid())
            m_db.check(QSqlError(QStringLiteral("not connected"), QString(),
                                 QSqlError::ConnectionError));
        return nullptr;
    }
    if (!dogrudan())
        return surucuIle(sql, values);
    MYSQL *handle = surucuBaglantisi(m_db.handle());
    if (!handle)
        return nullptr;
    // The client connection object changes after a reopen. Statements prepared on the old one
    // cannot run on the new one, so the cache is emptied before any look-up.
    if (handle != m_handle) {
        hepsiniBirak();
        m_handle = handle;
    }

    // Statements are keyed by their exact SQL text, so the same query spelled differently is
    // prepared separately.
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
        // A failed prepare is not cached: komut goes out of scope here and its destructor closes
        // the statement.
        if (mysql_stmt_prepare(komut->stmt, text.constData(), text.size()) != 0) {
            hata(komut->stmt);
            return nullptr;
        }
        // Column widths are known once the rows are stored, so buffers fit every value.
        const my_bool guncelle = 1;
        // This makes mysql_stmt_store_result compute each column's max_length, which sonuclariOku
        // uses to size its buffers.
        mysql_stmt_attr_set(komut->stmt, STMT_ATTR_UPDATE_MAX_LENGTH, &guncelle);
        it = m_komutlar.emplace(sql, std::move(komut)).first;
    }
    Komut &komut = *it->second;
    MYSQL_STMT *stmt = komut.stmt;

    const unsigned long parametreler = mysql_stmt_param_count(stmt);
    // A wrong count is reported before binding, because binding reads exactly parametreler
    // entries.
    if (parametreler != static_cast<unsigned long>(values.size())) {
        m_db.check(QSqlError(QStringLiteral("wrong number of values"), sql,
                             QSqlError::StatementError));
        return nullptr;
    }
    // These four arrays must outlive mysql_stmt_execute, because each bind points into them.
    std::vector<QByteArray> metinler(parametreler);
    std::vector<MYSQL_BIND> baglar(parametreler);
    std::vector<unsigned long> uzunluklar(parametreler);
    std::vector<my_bool> bosmu(parametreler);
    for (unsigned long i = 0; i < parametreler; ++i) {
        const QVariant &v = values.at(static_cast<qsizetype>(i));
        // An invalid or null QVariant binds SQL NULL with an empty buffer.
        bosmu[i] = !v.isValid() || v.isNull();
        metinler[i] = bosmu[i] ? QByteArray() : metin(v);
        uzunluklar[i] = static_cast<unsigned long>(metinler[i].size());
        baglar[i] = {};
        // Every value is sent as a string and converted by the server for its column; for example,
        // the int 42 goes out as the two bytes "42" with length 2.
        baglar[i].buffer_type = MYSQL_TYPE_STRING;
        baglar[i].buffer = metinler[i].data();
        baglar[i].buffer_length = uzunluklar[i];
        baglar[i].length = &uzunluklar[i];
        baglar[i].is_null = &bosmu[i];
    }
    // Statements without placeholders skip binding.
    if ((parametreler > 0 && mysql_stmt_bind_param(stmt, baglar.data()) != 0)
        || mysql_stmt_execute(stmt) != 0) {
        // The error number is classified while the statement still exists; the answer decides
        // below whether the cached entry is kept.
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
    // Resetting clears the previous run's rows and read position, so a pointer handed out earlier
    // now shows this run.
    sonuc = SorguSonucu();
    sonuc.m_sonEklenen = QVariant(static_cast<qulonglong>(mysql_stmt_insert_id(stmt)));
    // A compound statement sends a result per inner select and a closing status: all are
    // read, or the connection could run nothing else.
    int sonraki = 0;
    // mysql_stmt_next_result gives 0 while another result follows, -1 when none is left and a
    // positive value on error.
    while (sonraki == 0) {
        // sonuclariOku clears names and rows on each call, so only the last result that has
        // columns remains.
        if (mysql_stmt_field_count(stmt) > 0 && !sonuclariOku(stmt, sonuc))
            return nullptr;
        sonraki = mysql_stmt_next_result(stmt);
    }
    // A positive value means the server failed while producing a later result.
    if (sonraki > 0) {
        hata(stmt);
        return nullptr;
    }
    return &sonuc;
}

bool HazirSorgular::sonuclariOku(MYSQL_STMT *stmt, SorguSonucu &sonuc)
{
    // Storing the whole result on the client fills max_length for each column before the buffers
    // are sized.
    if (mysql_stmt_store_result(stmt) != 0)
        return hata(stmt);
    const unsigned int sutunlar = mysql_stmt_field_count(stmt);
    MYSQL_RES *meta = mysql_stmt_result_metadata(stmt);
    if (!meta)
        return hata(stmt);
    std::vector<QByteArray> tampon(sutunlar);
    std::vector<MYSQL_BIND> sonucBaglari(sutunlar);
    std::vector<unsigned long> boylar(sutunlar);
    std::vector<my_bool> bos(sutunlar);
    MYSQL_FIELD *alanlar = mysql_fetch_fields(meta);
    sonuc.m_adlar.clear();
    sonuc.m_satirlar.clear();
    for (unsigned int i = 0; i < sutunlar; ++i) {
        sonuc.m_adlar << QString::fromUtf8(alanlar[i].name);
        // One byte more than the longest value; a column whose values are all empty still gets a
        // one-byte buffer.
        tampon[i].resize(static_cast<qsizetype>(alanlar[i].max_length) + 1);
        sonucBaglari[i] = {};
        sonucBaglari[i].buffer_type = MYSQL_TYPE_STRING;
        sonucBaglari[i].buffer = tampon[i].data();
        sonucBaglari[i].buffer_length = static_cast<unsigned long>(tampon[i].size());
        sonucBaglari[i].length = &boylar[i];
        sonucBaglari[i].is_null = &bos[i];
    }
    // The metadata is needed only for names and widths, so it is freed before any row is fetched.
    mysql_free_result(meta);
    if (mysql_stmt_bind_result(stmt, sonucBaglari.data()) != 0) {
        hata(stmt);
        // The stored rows are released so the connection can run further statements.
        mysql_stmt_free_result(stmt);
        return false;
    }
    int r;
    // Rows are read until fetch returns something other than 0 or MYSQL_DATA_TRUNCATED.
    while ((r = mysql_stmt_fetch(stmt)) == 0 || r == MYSQL_DATA_TRUNCATED) {
        QVariantList satir;
        satir.reserve(sutunlar);
        for (unsigned int i = 0; i < sutunlar; ++i) {
            // Text is built from the fetched length rather than a terminator, so embedded zero
            // bytes are kept.
            satir << (bos[i] ? QVariant()
                             : QVariant(QString::fromUtf8(tampon[i].constData(),
                                                          static_cast<qsizetype>(boylar[i]))));
        }
        sonuc.m_satirlar << satir;
    }
    mysql_stmt_free_result(stmt);
    return true;
}

SorguSonucu *HazirSorgular::surucuIle(const QString &sql, const QVariantList &values)
{
    // The same per-text cache as the direct path, holding a forward-only QSqlQuery prepared on
    // this connection.
    auto it = m_komutlar.find(sql);
    if (it == m_komutlar.end()) {
        auto komut = std::make_unique<Komut>();
        komut->sorgu = QSqlQuery(m_db.handle());
        komut->sorgu.setForwardOnly(true);
        if (!komut->sorgu.prepare(sql)) {
            m_db.check(komut->sorgu.lastError());
            return nullptr;
        }
        it = m_komutlar.emplace(sql, std::move(komut)).first;
    }
    Komut &komut = *it->second;
    QSqlQuery &q = komut.sorgu;
    // Positional binding: the i-th value goes to the i-th placeholder.
    for (qsizetype i = 0; i < values.size(); ++i)
        q.bindValue(static_cast<int>(i), metinDegeri(values.at(i)));
    if (!q.exec()) {
        // As on the direct path, a statement that failed because the session was lost stays cached
        // until the reopen clears everything; any other failure drops it so it is prepared afresh.
        const bool kayip = Database::isConnectionLost(q.lastError());
        m_db.check(q.lastError());
        if (!kayip)
            m_komutlar.erase(it);
        return nullptr;
    }
    // The same text values and NULLs as the direct path gives.
    SorguSonucu &sonuc = komut.sonuc;
    sonuc = SorguSonucu();
    sonuc.m_sonEklenen = q.lastInsertId();
    const QSqlRecord kayit = q.record();
    for (int i = 0; i < kayit.count(); ++i)
        sonuc.m_adlar << kayit.fieldName(i);
    while (q.next()) {
        QVariantList satir;
        for (int i = 0; i < kayit.count(); ++i)
            satir << metinDegeri(q.value(i));
        sonuc.m_satirlar << satir;
    }
    // finish() releases the active result, so the next run of this or another statement is not
    // blocked by unread rows.
    q.finish();
    return &sonuc;
}
