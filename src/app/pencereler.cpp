#include "pencereler.h"

#include "istasyon.h"
#include "kapiayarlari.h"
#include "tdatalar.h"
#include "tfrmsplash.h"
#include "tgecisyetkiform.h"
#include "traporform.h"
#include "tz_giriscikisform.h"
#include "tziyaretanaform.h"
#include "tziyaretraporform.h"

// Screens of other parts of the program are opened here once they exist.

Pencereler::Pencereler(Istasyon &istasyon, QWidget *anaform)
    : m_istasyon(istasyon), m_anaform(anaform)
{
}

Pencereler::~Pencereler() = default;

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
        // The access-times window lives as long as the desk; the reports window is made
        // for each opening.
        auto *girisCikislar = new Tz_giriscikisform(datalar->baglanti, m_istasyon.prompter(),
                                                    m_ziyaretMasasi);
        QObject::connect(m_ziyaretMasasi, &Tziyaretanaform::girisCikislarIstendi, girisCikislar,
                         &Tz_giriscikisform::ac);
        QObject::connect(m_ziyaretMasasi, &Tziyaretanaform::raporlarIstendi, m_ziyaretMasasi,
                         [this, datalar] {
                             Tziyaretraporform raporlar(datalar->baglanti,
                                                        BaglantiAyarlari::oku(datalar->ini()),
                                                        m_istasyon.prompter(), m_ziyaretMasasi);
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
    m_raporform->setKapsamFiltresi(m_istasyon.oturum().kapsam_filtresi);
    m_raporform->exec();
}

void Pencereler::hakkinda()
{
    TfrmSplash hakkinda(m_anaform);
    hakkinda.exec();
}
