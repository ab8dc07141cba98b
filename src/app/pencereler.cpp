/*
 * Opens each screen of the main window on request, reaching the data module, login record and
 * prompter through the station. Screens that need data do nothing once the station is closed and
 * datalar() is null. Most screens are made on the stack for one modal run, while the visitor desk
 * and the reports window are kept for the rest of the run. personelSecici gives the report screens
 * a shared way to pick personnel within the login's scope.
 */
#include "pencereler.h"

#include "istasyon.h"
#include "kapiayarlari.h"
#include "parola.h"
#include "pdksesitleme.h"
#include "tbolumform.h"
#include "tdatalar.h"
#include "tfrmsplash.h"
#include "tgecisyetkiform.h"
#include "tkullaniciform.h"
#include "tparolaform.h"
#include "tpdksayarform.h"
#include "tpersonelform.h"
#include "tpersonelsecimform.h"
#include "traporform.h"
#include "tz_giriscikisform.h"
#include "tziyaretanaform.h"
#include "tziyaretraporform.h"

#include <QLineEdit>

// Each function makes its screen when it is asked for and opens it.

Pencereler::Pencereler(Istasyon &istasyon, QWidget *anaform)
    : m_istasyon(istasyon), m_anaform(anaform)
{
}

Pencereler::~Pencereler() = default;

void Pencereler::personelKartlari()
{
    if (Tdatalar *datalar = m_istasyon.datalar()) {
        Tpersonelform personel(*datalar, m_istasyon.oturum(), m_istasyon.prompter(), m_anaform);
        // The closure holds the form by reference, so it is valid only while exec below runs. The
        // transfer gets the form as its parent and receives bitince as given.
        personel.setPersonelEsitle([this, datalar, &personel](std::function<void()> bitince) {
            personelesitle(*datalar, m_istasyon.prompter(), &personel, std::move(bitince));
        });
        personel.exec();
    }
}

void Pencereler::kapiAyarlari(int cihazmodel)
{
    // The link may be null, on a watching station or for a model that has none.
    if (Tdatalar *datalar = m_istasyon.datalar())
        kapiAyarlariniGoster(cihazmodel, *datalar, m_istasyon.link(), m_istasyon.prompter(),
                             m_anaform);
}

void Pencereler::grupGecisYetkileri()
{
    // Only the daily-plan right is passed on, as a yes or no.
    if (Tdatalar *datalar = m_istasyon.datalar())
        grupGecisYetkileriniGoster(*datalar, m_istasyon.prompter(),
                                   Oturum::izinli(m_istasyon.oturum().gunluk_plan_yetkisi),
                                   m_anaform);
}

void Pencereler::pdksAyarlari()
{
    // This screen needs only access.ini, so it opens even without a data module.
    Tpdksayarform form(m_istasyon.ini(), m_anaform);
    form.exec();
}

void Pencereler::personelEsitle()
{
    if (Tdatalar *datalar = m_istasyon.datalar())
        personelesitle(*datalar, m_istasyon.prompter(), m_anaform);
}

void Pencereler::kullanicilar()
{
    if (Tdatalar *datalar = m_istasyon.datalar()) {
        Tkullaniciform form(*datalar, m_istasyon.prompter(), m_anaform);
        form.exec();
    }
}

void Pencereler::parolaDegistir()
{
    Tdatalar *datalar = m_istasyon.datalar();
    if (!datalar)
        return;
    Tparolaform form(m_anaform);
    if (form.exec() != QDialog::Accepted)
        return;
    // Runs only when the dialog was accepted. It takes the writable login record through the
    // non-const oturum().
    ParolaDegisimi(*datalar, m_istasyon.oturum(), m_istasyon.prompter())
        .uygula(form.eskiparola()->text(), form.yeniparola()->text(),
                form.yeniparolatekrar()->text());
}

void Pencereler::kodTanimlari(Kod kod)
{
    Tdatalar *datalar = m_istasyon.datalar();
    if (!datalar)
        return;
    // Any value other than Sirket or Departman selects the part codes.
    const KodTablosu tablo = kod == Kod::Sirket      ? KodTablosu::Sirket
                             : kod == Kod::Departman ? KodTablosu::Departman
                                                     : KodTablosu::Bolum;
    Tbolumform kodlar(*datalar, tablo, m_istasyon.prompter(), m_anaform);
    kodlar.exec();
}

void Pencereler::ziyaretciTakip()
{
    Tdatalar *datalar = m_istasyon.datalar();
    if (!datalar)
        return;
    // The desk is made on the first call only, so it receives the scope filter once.
    if (!m_ziyaretMasasi) {
        m_ziyaretMasasi = new Tziyaretanaform(datalar->baglanti, m_istasyon.prompter(),
                                              m_istasyon.oturum().kapsam_filtresi, m_anaform);
        // The access-times window lives as long as the desk; the reports window is made
        // for each opening.
        auto *girisCikislar = new Tz_giriscikisform(datalar->baglanti, m_istasyon.prompter(),
                                                    m_ziyaretMasasi);
        QObject::connect(m_ziyaretMasasi, &Tziyaretanaform::girisCikislarIstendi, girisCikislar,
                         &Tz_giriscikisform::ac);
        // The desk is the context of this connection, so the lambda goes away with the desk. The
        // connection settings are read again on each opening.
        QObject::connect(m_ziyaretMasasi, &Tziyaretanaform::raporlarIstendi, m_ziyaretMasasi,
                         [this, datalar] {
                             Tziyaretraporform raporlar(datalar->baglanti,
                                                        BaglantiAyarlari::oku(datalar->ini()),
                                                        m_istasyon.prompter(), m_ziyaretMasasi);
                             raporlar.setPersonelSecici(personelSecici());
                             raporlar.exec();
                         });
    }
    m_ziyaretMasasi->exec();
}

void Pencereler::raporlar(int raporno)
{
    Tdatalar *datalar = m_istasyon.datalar();
    if (!datalar)
        return;
    // Made once and kept: the window keeps its settings between showings.
    if (!m_raporform)
        m_raporform = std::make_unique<Traporform>(*datalar, m_istasyon.prompter(), m_anaform);
    m_raporform->setRaporno(raporno);
    // Scope and selector are set on every showing because the window itself is reused.
    m_raporform->setKapsamFiltresi(m_istasyon.oturum().kapsam_filtresi);
    m_raporform->setPersonelSecici(personelSecici());
    m_raporform->exec();
}

std::function<bool(QString *)> Pencereler::personelSecici()
{
    // Looks up the data module on each call, not when the selector is made. A cancelled choice
    // returns false and leaves inListe unchanged.
    return [this](QString *inListe) {
        Tdatalar *datalar = m_istasyon.datalar();
        if (!datalar)
            return false;
        Tpersonelsecimform secim(*datalar, m_istasyon.oturum().kapsam_filtresi, m_anaform);
        if (secim.exec() != QDialog::Accepted)
            return false;
        *inListe = secim.inListesi();
        return true;
    };
}

void Pencereler::hakkinda()
{
    TfrmSplash hakkinda(m_anaform);
    hakkinda.exec();
}
