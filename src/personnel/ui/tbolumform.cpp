/*
 * Edits one code table in a grid over a Dataset, with edits held in the model until they are
 * posted. kaydet is handed to the grid through setKaydet. done closes the window only when the
 * grid's kaydet succeeds, so a refused post keeps the window and the typed values.
 */
#include "tbolumform.h"

#include "dataset.h"
#include "kolonmodeli.h"
#include "prompter.h"
#include "tdatalar.h"
#include "verigezgini.h"
#include "veriislemleri.h"
#include "veriizgarasi.h"

#include <QHeaderView>

Tbolumform::Tbolumform(Tdatalar &datalar, KodTablosu tablo, Prompter &prompter, QWidget *parent)
    : QDialog(parent), m_prompter(prompter)
{
    setObjectName(QStringLiteral("bolumform"));
    setWindowTitle(kodBasligi(tablo, datalar.ayarlar));

    m_veri = new Dataset(kodTablosuAdi(tablo), QStringLiteral("id"), datalar.baglanti.handle(),
                         this);
    m_veri->setTable(kodTablosuAdi(tablo));
    // A failed select is only reported; the window is still built.
    if (!m_veri->select())
        prompter.inform(QStringLiteral("Error"), m_veri->lastError().text(),
                        Prompter::Icon::Error);

    m_izgara = new VeriIzgarasi(this);
    m_izgara->setObjectName(QStringLiteral("kodgrid"));
    m_izgara->kur(*m_veri, kodKolonlari(), nullptr, prompter);
    m_izgara->setKaydet([this] { return kaydet(); });
    m_gezgin = new VeriGezgini(*m_izgara, this);

    tabloPenceresiDuzeni(this, m_gezgin, m_izgara);

    m_izgara->horizontalHeader()->setStretchLastSection(true);
    resize(480, 460);
}

bool Tbolumform::kaydet()
{
    // Only changed rows are checked; the first row kodDenetle rejects is reported, becomes current
    // at its aciklama column, and stops the save before anything is posted.
    for (int satir = 0; satir < m_veri->rowCount(); ++satir) {
        if (!VeriIslemleri::degistiMi(*m_veri, satir))
            continue;
        const QString hata = kodDenetle(m_veri->record(satir));
        if (!hata.isEmpty()) {
            m_prompter.inform(QStringLiteral("Warning"), hata, Prompter::Icon::Warning);
            m_izgara->satiraGit(satir, QStringLiteral("aciklama"));
            return false;
        }
    }
    QString hata;
    // Every row is posted in one VeriIslemleri::kaydet call, and only after all changed rows have
    // passed the check.
    if (VeriIslemleri::kaydet(*m_veri, &hata))
        return true;
    m_prompter.inform(QStringLiteral("Error"), hata, Prompter::Icon::Error);
    return false;
}

void Tbolumform::done(int sonuc)
{
    // A refused post returns without closing, so the edits stay in the grid.
    if (!m_izgara->kaydet())
        return;
    QDialog::done(sonuc);
}
