#pragma once

#include <QString>

class Prompter;
class Tdatalar;
struct Oturum;

namespace ParolaMesaji {
inline const QString baslik = QStringLiteral("Warning");
inline const QString eskiYanlis = QStringLiteral("Old Password is wrong!");
inline const QString esitDegil = QStringLiteral("Passwords not equal!");
} // namespace ParolaMesaji

// The logged-in user's own password change: checks what was typed, stores the new
// password, replaces the login record's copy and, when the login is remembered in
// access.ini, the remembered password. Refusals and database errors are told through
// the prompter; nothing confirms a change.
class ParolaDegisimi
{
public:
    enum class Sonuc { Tamam, EskiYanlis, EsitDegil, Hata };

    ParolaDegisimi(Tdatalar &datalar, Oturum &oturum, Prompter &prompter)
        : m_datalar(datalar), m_oturum(oturum), m_prompter(prompter)
    {}

    Sonuc uygula(const QString &eski, const QString &yeni, const QString &yeniTekrar);

private:
    bool eskiParolaDogru(const QString &eski, QString *hata);

    Tdatalar &m_datalar;
    Oturum &m_oturum;
    Prompter &m_prompter;
};
