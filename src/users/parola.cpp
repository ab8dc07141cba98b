#include "parola.h"

#include "oturum.h"
#include "prompter.h"
#include "tdatalar.h"

#include <QSqlQuery>

namespace {
const QString kKullanicilar = QStringLiteral("kullanicilar");
} // namespace

bool ParolaDegisimi::eskiParolaDogru(const QString &eski, QString *hata)
{
    // The login record keeps only 30 characters; a longer password is checked against
    // the stored one, or its owner could never change it.
    if (m_oturum.sifre.size() < kOturumSifreUzunlugu)
        return eski == m_oturum.sifre;
    QSqlQuery q;
    if (!m_datalar.baglanti.exec(q, QStringLiteral("select sifre from users where id=?"),
                                 {m_oturum.kullanici_id})) {
        *hata = m_datalar.baglanti.lastError().text();
        return false;
    }
    return q.next() && q.value(0).toString() == eski;
}

ParolaDegisimi::Sonuc ParolaDegisimi::uygula(const QString &eski, const QString &yeni,
                                             const QString &yeniTekrar)
{
    QString hata;
    if (!eskiParolaDogru(eski, &hata)) {
        if (!hata.isEmpty()) {
            m_prompter.inform(QStringLiteral("Error"), hata, Prompter::Icon::Error);
            return Sonuc::Hata;
        }
        m_prompter.inform(ParolaMesaji::baslik, ParolaMesaji::eskiYanlis,
                          Prompter::Icon::Exclamation);
        return Sonuc::EskiYanlis;
    }
    if (yeni != yeniTekrar) {
        m_prompter.inform(ParolaMesaji::baslik, ParolaMesaji::esitDegil,
                          Prompter::Icon::Exclamation);
        return Sonuc::EsitDegil;
    }
    if (!m_datalar.isci(QStringLiteral("update users set sifre=? where id=?"),
                        {yeni, m_oturum.kullanici_id})) {
        m_prompter.inform(QStringLiteral("Error"), m_datalar.baglanti.lastError().text(),
                          Prompter::Icon::Error);
        return Sonuc::Hata;
    }
    m_oturum.sifre = yeni.left(kOturumSifreUzunlugu);
    // The remembered password is what the next login fills in: it is kept whole, so a
    // password longer than the login record's copy still logs in.
    AccessIni &ini = m_datalar.ini();
    if (ini.readFlag(kKullanicilar, QStringLiteral("parolahatirla"), false))
        ini.writeString(kKullanicilar, QStringLiteral("parola"), yeni);
    return Sonuc::Tamam;
}
