/*
 * Runs the access station without windows. BasliksizIstasyon wraps an Istasyon that asks its
 * questions through a stderr prompter, and it prints each stored passage as one line on out.
 * basliksizCalistir installs the signal watcher, builds the station and calls baslat(). It then
 * runs the event loop until a signal or the station's own stop request exits it, and only then
 * calls durdur().
 */
#include "basliksiz.h"

#include "accessini.h"
#include "devicelink.h"
#include "sinyalbekcisi.h"
#include "tdatalar.h"

#include <QCoreApplication>
#include <QTextStream>

BasliksizIstasyon::BasliksizIstasyon(AccessIni &ini, QTextStream &out, QTextStream &err,
                                     QObject *parent)
    : QObject(parent), m_out(out), m_err(err), m_istasyon(ini, m_prompter)
{
    connect(&m_istasyon, &Istasyon::hareketYazildi, this, &BasliksizIstasyon::yaz);
}

bool BasliksizIstasyon::baslat()
{
    const QString dosya = m_istasyon.ini().path();
    if (!m_istasyon.baglan()) {
        m_istasyon.baglantiHatasiniBildir();
        m_err << "access: " << m_istasyon.datalar()->baglantiHatasi() << Qt::endl;
        return false;
    }
    const KayitliGiris giris = KayitliGiris::oku(m_istasyon.ini());
    // Both the remember flag and a user name are required; the stored password is passed on as
    // read, even when empty.
    if (!giris.parolahatirla || giris.kullaniciadi.isEmpty()) {
        m_err << "access: " << dosya << " holds no remembered login: section [kullanicilar] "
              << "needs kullaniciadi, parolahatirla=1 and parola" << Qt::endl;
        return false;
    }
    if (m_istasyon.girisYap(giris.kullaniciadi, giris.parola) != Istasyon::GirisSonucu::Tamam) {
        m_err << "access: the login of \"" << giris.kullaniciadi << "\" remembered in " << dosya
              << " was refused" << Qt::endl;
        return false;
    }
    // A user who may log in but has no device authority is refused here, because the headless run
    // can do nothing else.
    if (!m_istasyon.cihazIstasyonu()) {
        m_err << "access: user \"" << giris.kullaniciadi
              << "\" has no device control authority (programyetkisi); a station without "
                 "windows can only drive the devices"
              << Qt::endl;
        return false;
    }
    Tdatalar &datalar = *m_istasyon.datalar();
    // Device and door names are read once at start for the output lines.
    m_adlar.oku(datalar.baglanti);
    m_istasyon.rolUygula();
    const int model = datalar.ayarlar.cihazmodel;
    m_err << "access: logged in as \"" << giris.kullaniciadi << "\"; device station for model "
          << model << (m_istasyon.link() ? "" : " (this model has no device link)") << Qt::endl;
    return true;
}

void BasliksizIstasyon::durdur()
{
    m_istasyon.kapat();
}

void BasliksizIstasyon::yaz(const Hareket &hareket)
{
    // Devices and doors added while running are named from then on.
    if (!m_adlar.cihazVar(hareket.cihaz) || !m_adlar.kapiVar(hareket.kapiId)) {
        if (Tdatalar *datalar = m_istasyon.datalar())
            m_adlar.oku(datalar->baglanti);
    }
    m_out << hareketSatiri(hareket, m_adlar) << Qt::endl;
}

int basliksizCalistir(const QString &configPath)
{
    QTextStream out(stdout);
    QTextStream err(stderr);
    // Installed first, so that a stop asked for while connecting is not lost.
    SinyalBekcisi bekci;
    AccessIni ini(configPath);
    BasliksizIstasyon istasyon(ini, out, err);
    // The reason is already on err, so the run just returns exit code 1.
    if (!istasyon.baslat())
        return 1;
    // A stop may be asked for while a decision or a link pass is under way: the loop is
    // left first and the station taken down only once nothing of it runs any more.
    QObject::connect(&bekci, &SinyalBekcisi::sonlandirIstendi, &istasyon, [&](int signalNumber) {
        err << "access: signal " << signalNumber << ", stopping" << Qt::endl;
        QCoreApplication::exit(0);
    });
    QObject::connect(&istasyon.istasyon(), &Istasyon::sonlandirIstendi, &istasyon, [&] {
        err << "access: the device link cannot work, stopping" << Qt::endl;
        QCoreApplication::exit(1);
    });
    const int code = QCoreApplication::exec();
    // Called only after exec() has returned, so no decision or link pass is still on the stack.
    istasyon.durdur();
    return code;
}
