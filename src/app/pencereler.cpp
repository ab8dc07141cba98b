#include "pencereler.h"

#include "istasyon.h"
#include "kapiayarlari.h"
#include "tbolumform.h"
#include "tfrmsplash.h"
#include "tpersonelform.h"

// Screens of other parts of the program are opened here once they exist.

void Pencereler::personelKartlari()
{
    if (Tdatalar *datalar = m_istasyon.datalar()) {
        Tpersonelform personel(*datalar, m_istasyon.oturum(), m_istasyon.prompter(), m_anaform);
        personel.exec();
    }
}

void Pencereler::kapiAyarlari(int cihazmodel)
{
    if (Tdatalar *datalar = m_istasyon.datalar())
        kapiAyarlariniGoster(cihazmodel, *datalar, m_istasyon.link(), m_istasyon.prompter(),
                             m_anaform);
}

void Pencereler::grupGecisYetkileri() {}

void Pencereler::pdksAyarlari() {}

void Pencereler::personelEsitle() {}

void Pencereler::kullanicilar() {}

void Pencereler::parolaDegistir() {}

void Pencereler::kodTanimlari(Kod kod)
{
    Tdatalar *datalar = m_istasyon.datalar();
    if (!datalar)
        return;
    const KodTablosu tablo = kod == Kod::Sirket      ? KodTablosu::Sirket
                             : kod == Kod::Departman ? KodTablosu::Departman
                                                     : KodTablosu::Bolum;
    Tbolumform kodlar(*datalar, tablo, m_istasyon.prompter(), m_anaform);
    kodlar.exec();
}

void Pencereler::ziyaretciTakip() {}

void Pencereler::raporlar(int) {}

void Pencereler::hakkinda()
{
    TfrmSplash hakkinda(m_anaform);
    hakkinda.exec();
}
