#include "pencereler.h"

#include "tfrmsplash.h"

// Screens of other parts of the program are opened here once they exist.

void Pencereler::personelKartlari() {}

void Pencereler::kapiAyarlari(int) {}

void Pencereler::grupGecisYetkileri() {}

void Pencereler::pdksAyarlari() {}

void Pencereler::personelEsitle() {}

void Pencereler::kullanicilar() {}

void Pencereler::parolaDegistir() {}

void Pencereler::kodTanimlari(Kod) {}

void Pencereler::ziyaretciTakip() {}

void Pencereler::raporlar(int) {}

void Pencereler::hakkinda()
{
    TfrmSplash hakkinda(m_anaform);
    hakkinda.exec();
}
