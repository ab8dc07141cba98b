#pragma once

#include "gecis.h"
#include "oturum.h"

#include <QObject>
#include <memory>

class AccessIni;
class DeviceLink;
class GecisMotoru;
class Prompter;
class Tdatalar;

// One run of a station, with or without windows: the data module and its connection,
// the login and its record `oturum`, the personnel scope, the station role and, on the
// device station, the engine with the device link of the configured model.
class Istasyon : public QObject
{
    Q_OBJECT
public:
    enum class GirisSonucu { Tamam, KullaniciYok, YanlisParola, Hata };

    Istasyon(AccessIni &ini, Prompter &prompter, QObject *parent = nullptr);
    ~Istasyon() override;

    AccessIni &ini() { return m_ini; }
    Prompter &prompter() { return m_prompter; }
    // The data module; null once the station has been closed.
    Tdatalar *datalar() const { return m_datalar.get(); }
    const Oturum &oturum() const { return m_oturum; }
    // The password change replaces the password copy.
    Oturum &oturum() { return m_oturum; }
    bool girisYapildi() const { return m_girisYapildi; }

    // Opens the connection and the datasets.
    bool baglan();
    // "Cannot connect to MySql Database..." through the prompter.
    void baglantiHatasiniBildir();

    // Looks the user up (the name as a bound value), compares the password exactly,
    // fills the login record and narrows the personnel dataset to the user's scope.
    // Every failure is reported through the prompter.
    GirisSonucu girisYap(const QString &kullanici, const QString &parola);

    // The logged-in user drives the devices from this station.
    bool cihazIstasyonu() const { return m_girisYapildi && m_oturum.programyetkisi == 1; }
    // On the device station: creates the engine and starts the link of the configured
    // model (none for a model without one). A watching station starts nothing here.
    void rolUygula();
    GecisMotoru *motor() const { return m_motor.get(); }
    DeviceLink *link() const { return m_link.get(); }

    // Stops the link and destroys the data module, which closes the connection.
    void kapat();

Q_SIGNALS:
    // A decided read was written to the movement feed (device station only).
    void hareketYazildi(const Hareket &hareket);
    // The device link is made and about to start: windows that follow it connect here.
    void baglantiKuruldu(DeviceLink *link);
    // The link cannot work (its port cannot be opened) and has said so: the run ends.
    // Comes from the event loop, never from inside a call of the link.
    void sonlandirIstendi();

private:
    AccessIni &m_ini;
    Prompter &m_prompter;
    std::unique_ptr<Tdatalar> m_datalar;
    std::unique_ptr<GecisMotoru> m_motor;
    std::unique_ptr<DeviceLink> m_link;
    Oturum m_oturum;
    bool m_girisYapildi = false;
};

// Texts of the login's messages.
namespace GirisMesaji {
inline const QString baglantiBasligi = QStringLiteral("Error MySQL connection...");
inline const QString baglantiYok = QStringLiteral(
    "Cannot connect to MySql Database. Please check the connection settings in access.ini file.");
inline const QString kullaniciYok = QStringLiteral("Cannot found User...");
inline const QString yanlisParola = QStringLiteral("Wrong Password...");
} // namespace GirisMesaji
