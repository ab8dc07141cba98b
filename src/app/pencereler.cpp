#include "pencereler.h"

#include "istasyon.h"
#include "kapiayarlari.h"
#include "tgecisyetkiform.h"
#include "tfrmsplash.h"
#include "tdatalar.h"
#include "tziyaretanaform.h"

// Screens of other parts of the program are opened here once they exist.

void Pencereler::personelKartlari() {}

void Pencereler::kapiAyarlari(int cihazmodel)
{
    if (Tdatalar *datalar = m_istasyon.datalar())
        kapiAyarlariniGoster(cihazmodel, *datalar, m_istasyon.link(), m_istasyon.prompter(),
                             m_anaform);
}

void Pencereler::grupGecisYetkileri()
{
    if (Tdatalar *datalar = m_istasyon.datalar())
        grupGecisYetkileriniGoster(*datalar, m_istasyon.prompter(),
                                   Oturum::izinli(m_istasyon.oturum().gunluk_plan_yetkisi),
                                   m_anaform);
}

void Pencereler::pdksAyarlari() {}

void Pencereler::personelEsitle() {}

void Pencereler::kullanicilar() {}

void Pencereler::parolaDegistir() {}

void Pencereler::kodTanimlari(Kod) {}

void Pencereler::ziyaretciTakip()
{
    Tdatalar *datalar = m_istasyon.datalar();
    if (!datalar)
        return;
    if (!m_ziyaretMasasi) {
        m_ziyaretMasasi = new Tziyaretanaform(datalar->baglanti, m_istasyon.prompter(),
                                              m_istasyon.oturum().kapsam_filtresi, m_anaform);
    }
    m_ziyaretMasasi->exec();
}

void Pencereler::raporlar(int) {}

void Pencereler::hakkinda()
{
    TfrmSplash hakkinda(m_anaform);
    hakkinda.exec();
}
