#pragma once

#include "kolonlar.h"

#include <QTableView>
#include <QVariant>
#include <functional>

class Dataset;
class KolonModeli;
class Prompter;

// The grid of a registry window over one shared dataset: the described columns in their
// order, editing in place, and a dataset's usual row handling: leaving a changed row
// posts it (a refused post keeps the operator on the row), and a refresh of the dataset
// keeps the current record.
class VeriIzgarasi : public QTableView
{
    Q_OBJECT
public:
    explicit VeriIzgarasi(QWidget *parent = nullptr);

    void kur(Dataset &veri, const QList<KolonTanimi> &kolonlar, Dataset *kapiGruplari,
             Prompter &prompter);
    Dataset *veri() const { return m_veri; }
    KolonModeli *kolonModeli() const { return m_model; }
    Prompter &prompter() const { return *m_prompter; }

    // How pending changes are posted; by default the dataset's own post, with the
    // database's reason shown when it fails. False when nothing was stored.
    void setKaydet(std::function<bool()> kaydet) { m_kaydet = std::move(kaydet); }
    bool kaydet();

    // Row of the dataset under the cursor; -1 when there is none.
    int gecerliSatir() const;
    // Puts the cursor on `satir`, in the column of `alan` or the first one shown.
    void satiraGit(int satir, const QString &alan = QString());
    // Opens the editor of the first editable cell of the current row.
    void satiriDuzenle();
    // Hands a cell editor's text to the dataset, as leaving the cell would.
    void duzenlemeyiBitir();
    // Closes a cell editor without keeping what was typed.
    void duzenlemeyiBirak();
    // Sizes the columns to their captions and contents.
    void kolonlariSigdir();

    // Width of all shown columns, the vertical header and the frame.
    int dogalGenislik() const;

protected:
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;

private:
    void kayitHatirla();
    void kaydaDon();
    QVariant satirAnahtari(int satir) const;

    Dataset *m_veri = nullptr;
    KolonModeli *m_model = nullptr;
    Prompter *m_prompter = nullptr;
    std::function<bool()> m_kaydet;
    QVariant m_hedefAnahtar;  // id of the record the cursor returns to after a refresh
    int m_hedefKolon = -1;
    bool m_kaydediyor = false;
    bool m_satirGidiyor = false;
};
