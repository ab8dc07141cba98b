/*
 * Holds one station's database connection, its logged-in user and, on a device station, the
 * passage engine and the device link. baglan opens the connection, girisYap checks the user and
 * fills the session, rolUygula creates the engine and link at most once, and kapat releases them,
 * also from the destructor. Failures are shown to the user through the prompter.
 */
#include "istasyon.h"

#include "devicelink.h"
#include "devicelinks.h"
#include "gecismotoru.h"
#include "prompter.h"
#include "tdatalar.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace {

// Maps a scope column to the word used in the warning; any column not listed is reported as an
// access group.
QString listeAdi(const QString &sutun)
{
    if (sutun == QLatin1String("sirketyetki"))
        return QStringLiteral("company");
    if (sutun == QLatin1String("departmanyetki"))
        return QStringLiteral("department");
    if (sutun == QLatin1String("bolumyetki"))
        return QStringLiteral("part");
    return QStringLiteral("access group");
}

} // namespace

Istasyon::Istasyon(AccessIni &ini, Prompter &prompter, QObject *parent)
    : QObject(parent), m_ini(ini), m_prompter(prompter), m_datalar(std::make_unique<Tdatalar>(ini))
{}

Istasyon::~Istasyon()
{
    kapat();
}

bool Istasyon::baglan()
{
    // Also false once kapat has released the data object.
    return m_datalar && m_datalar->baglantikur();
}

void Istasyon::baglantiHatasiniBildir()
{
    m_prompter.inform(GirisMesaji::baglantiBasligi, GirisMesaji::baglantiYok,
                      Prompter::Icon::Exclamation);
}

Istasyon::GirisSonucu Istasyon::girisYap(const QString &kullanici, const QString &parola)
{
    Database &db = m_datalar->baglanti;
    QSqlQuery q;
    // The user name is bound as a parameter, not pasted into the statement.
    if (!db.exec(q, QStringLiteral("select * from users where kullanici=?"), {kullanici})) {
        m_prompter.inform(QStringLiteral("Error"), db.lastError().text(), Prompter::Icon::Error);
        return GirisSonucu::Hata;
    }
    if (!q.next()) {
        m_prompter.inform(QString(), GirisMesaji::kullaniciYok, Prompter::Icon::Exclamation);
        return GirisSonucu::KullaniciYok;
    }
    const QSqlRecord row = q.record();
    // The stored value and the given password are compared as plain strings.
    if (row.value(QStringLiteral("sifre")).toString() != parola) {
        m_prompter.inform(QString(), GirisMesaji::yanlisParola, Prompter::Icon::Exclamation);
        return GirisSonucu::YanlisParola;
    }

    QList<KapsamHatasi> hatalar;
    // Scope values that are not id lists are collected and reported after login, which still
    // succeeds.
    m_oturum = oturumDoldur(row, &hatalar);
    m_girisYapildi = true;
    for (const KapsamHatasi &h : hatalar) {
        m_prompter.inform(QStringLiteral("Warning"),
                          QStringLiteral("The %1 scope of user \"%2\" (%3) is not a list of ids "
                                         "and is ignored: %4")
                              .arg(listeAdi(h.sutun), kullanici, h.sutun, h.deger),
                          Prompter::Icon::Warning);
    }

    return GirisSonucu::Tamam;
}

void Istasyon::rolUygula()
{
    // Runs only on a device station and only once; with an engine already made it returns at once.
    if (!cihazIstasyonu() || m_motor)
        return;
    m_motor = std::make_unique<GecisMotoru>(*m_datalar);
    connect(m_motor.get(), &GecisMotoru::hareketYazildi, this, &Istasyon::hareketYazildi);
    m_link = cihazBaglantisiKur(m_datalar->ayarlar.cihazmodel,
                                LinkContext{*m_datalar, *m_motor, m_prompter});
    // With no link for the configured model the engine keeps running without a device reply
    // object.
    if (!m_link)
        return;
    m_motor->setCihazCevabi(m_link.get());
    // Queued, so the termination request is handled later from the event loop, not inside the
    // link's own emit.
    connect(m_link.get(), &DeviceLink::programiSonlandir, this, &Istasyon::sonlandirIstendi,
            Qt::QueuedConnection);
    Q_EMIT baglantiKuruldu(m_link.get());
    m_link->start();
}

void Istasyon::kapat()
{
    // The link is stopped and taken from the engine before it is destroyed, so the engine keeps no
    // pointer to it; the data object goes last because the engine and link were built on it.
    if (m_link) {
        m_link->stop();
        if (m_motor)
            m_motor->setCihazCevabi(nullptr);
        m_link.reset();
    }
    m_motor.reset();
    m_datalar.reset();
}
