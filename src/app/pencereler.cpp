#include "pencereler.h"

#include "istasyon.h"
#include "kapiayarlari.h"
#include "parola.h"
#include "pdksesitleme.h"
#include "tfrmsplash.h"
#include "tkullaniciform.h"
#include "tpdksayarform.h"
#include "tparolaform.h"

#include <QLineEdit>

// Screens of other parts of the program are opened here once they exist.

void Pencereler::personelKartlari() {}

void Pencereler::kapiAyarlari(int cihazmodel)
{
    if (Tdatalar *datalar = m_istasyon.datalar())
        kapiAyarlariniGoster(cihazmodel, *datalar, m_istasyon.link(), m_istasyon.prompter(),
                             m_anaform);
}

void Pencereler::grupGecisYetkileri() {}

void Pencereler::pdksAyarlari()
{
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
    ParolaDegisimi(*datalar, m_istasyon.oturum(), m_istasyon.prompter())
        .uygula(form.eskiparola()->text(), form.yeniparola()->text(),
                form.yeniparolatekrar()->text());
}

void Pencereler::kodTanimlari(Kod) {}

void Pencereler::ziyaretciTakip() {}

void Pencereler::raporlar(int) {}

void Pencereler::hakkinda()
{
    TfrmSplash hakkinda(m_anaform);
    hakkinda.exec();
}
