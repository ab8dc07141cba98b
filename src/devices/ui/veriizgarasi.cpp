/*
 * Implements a table view over a KolonModeli proxy of one dataset. kur wires the view: it hides
 * the undescribed columns, orders the shown ones, sets the delegate, and hooks the dataset's
 * signals. Before a reset, the id of the current record (or of a just-inserted row) is stored;
 * after the reset, the cursor is put back on it. currentChanged posts a changed row when the
 * cursor leaves it, through kaydet. kaydet uses either the window's own post or VeriIslemleri with
 * an error box. Flags guard against a second post while posting and against posting a row that is
 * being removed.
 */
#include "veriizgarasi.h"

#include "dataset.h"
#include "kolondelegesi.h"
#include "kolonmodeli.h"
#include "prompter.h"
#include "veriislemleri.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QSqlRecord>
#include <QTimer>

namespace {
// The record field used as the key when the cursor is restored.
const QString kId = QStringLiteral("id");
}

VeriIzgarasi::VeriIzgarasi(QWidget *parent) : QTableView(parent)
{
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // With AnyKeyPressed, typing on a cell starts editing it directly.
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked
                    | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    setAlternatingRowColors(true);
    setWordWrap(false);
    verticalHeader()->hide();
    // The row height is the font height plus 10 pixels.
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 10);
    horizontalHeader()->setStretchLastSection(true);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setSectionsMovable(false);
}

void VeriIzgarasi::kur(Dataset &veri, const QList<KolonTanimi> &kolonlar, Dataset *kapiGruplari,
                       Prompter &prompter)
{
    m_veri = &veri;
    m_prompter = &prompter;
    // A row that goes (a cancelled new row) moves the cursor off it: that move must not
    // post the row while the dataset drops it. Hooked before the views, which move it.
    connect(&veri, &QAbstractItemModel::rowsAboutToBeRemoved, this,
            [this] { m_satirGidiyor = true; });
    // The flag is cleared once removal ends, so later cursor moves post rows again.
    connect(&veri, &QAbstractItemModel::rowsRemoved, this, [this] { m_satirGidiyor = false; });
    m_model = new KolonModeli(kolonlar, kapiGruplari, this);
    m_model->setSourceModel(&veri);
    setModel(m_model);
    setItemDelegate(new KolonDelegesi(*m_model, this));

    // Columns not listed as shown are hidden. The shown ones are then moved so the screen order
    // follows the list: with gosterilen = {3, 0}, column 3 goes to position 0 and column 0 to
    // position 1.
    const QList<int> gosterilen = m_model->gosterilenKolonlar();
    for (int kolon = 0; kolon < m_model->columnCount(); ++kolon)
        setColumnHidden(kolon, !gosterilen.contains(kolon));
    for (int sira = 0; sira < gosterilen.size(); ++sira)
        horizontalHeader()->moveSection(horizontalHeader()->visualIndex(gosterilen[sira]), sira);

    // A refresh resets the dataset. The current record's id is stored before the reset, and the
    // cursor is moved back to it after.
    connect(&veri, &QAbstractItemModel::modelAboutToBeReset, this, &VeriIzgarasi::kayitHatirla);
    connect(&veri, &QAbstractItemModel::modelReset, this, &VeriIzgarasi::kaydaDon);

    connect(&veri, &Dataset::rowInserted, this, [this](const QSqlRecord &kayit) {
        // A new row under the cursor comes back with the id the server gave it.
        const int satir = gecerliSatir();
        if (satir >= 0 && VeriIslemleri::yeniSatirMi(*m_veri, satir)) {
            // Once this key is set, kayitHatirla keeps it on the next reset instead of reading the
            // row's old key.
            m_hedefAnahtar = kayit.value(kId);
            m_hedefKolon = currentIndex().column();
        }
    });
    kolonlariSigdir();
}

int VeriIzgarasi::gecerliSatir() const
{
    const QModelIndex gecerli = currentIndex();
    // A current index past the dataset's rows also counts as no row; this covers an index left
    // behind after rows went.
    return gecerli.isValid() && m_veri && gecerli.row() < m_veri->rowCount() ? gecerli.row() : -1;
}

QVariant VeriIzgarasi::satirAnahtari(int satir) const
{
    return m_veri->record(satir).value(kId);
}

void VeriIzgarasi::kayitHatirla()
{
    const int satir = gecerliSatir();
    // A key that is already set, from rowInserted, wins. With no current row there is nothing to
    // restore.
    if (m_hedefAnahtar.isValid() || satir < 0)
        return;
    m_hedefAnahtar = satirAnahtari(satir);
    m_hedefKolon = currentIndex().column();
}

void VeriIzgarasi::kaydaDon()
{
    // The key is cleared first, so a search that fails leaves nothing for the next reset.
    const QVariant anahtar = m_hedefAnahtar;
    m_hedefAnahtar = QVariant();
    if (anahtar.isNull())
        return;
    // Walks the rows and fetches another batch whenever it runs past the loaded ones. It stops
    // when the key is found or the dataset can fetch no more. Without the fetch, a record beyond
    // the first loaded batch could not be found.
    for (int satir = 0;; ++satir) {
        if (satir >= m_veri->rowCount()) {
            if (!m_veri->canFetchMore())
                return;
            m_veri->fetchMore();
        }
        if (satir < m_veri->rowCount() && satirAnahtari(satir) == anahtar) {
            // The column is clamped to 0 when none was remembered (-1).
            const QModelIndex hedef = m_model->index(satir, qMax(0, m_hedefKolon));
            selectionModel()->setCurrentIndex(
                hedef, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
            return;
        }
    }
}

void VeriIzgarasi::satiraGit(int satir, const QString &alan)
{
    if (!m_model || satir < 0 || satir >= m_model->rowCount())
        return;
    const QList<int> gosterilen = m_model->gosterilenKolonlar();
    // An empty or unknown field falls back to the first shown column, and to column 0 when no
    // column is shown.
    int kolon = alan.isEmpty() ? -1 : m_model->kolon(alan);
    if (kolon < 0)
        kolon = gosterilen.value(0, 0);
    const QModelIndex hedef = m_model->index(satir, kolon);
    selectionModel()->setCurrentIndex(
        hedef, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    scrollTo(hedef);
}

void VeriIzgarasi::satiriDuzenle()
{
    QModelIndex hedef = currentIndex();
    if (!hedef.isValid())
        return;
    // On a read-only cell, the first editable shown column of the same row is used, in the model's
    // shown order. If none is editable, nothing opens.
    if (!(hedef.flags() & Qt::ItemIsEditable)) {
        for (int kolon : m_model->gosterilenKolonlar()) {
            const QModelIndex aday = m_model->index(hedef.row(), kolon);
            if (aday.flags() & Qt::ItemIsEditable) {
                hedef = aday;
                break;
            }
        }
    }
    if (!(hedef.flags() & Qt::ItemIsEditable))
        return;
    setCurrentIndex(hedef);
    edit(hedef);
}

void VeriIzgarasi::duzenlemeyiBitir()
{
    if (state() != EditingState)
        return;
    // The only widgets on the viewport are the cell editors.
    const auto editorler = viewport()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    for (QWidget *editor : editorler) {
        if (editor->isVisible()) {
            // Committing before closing puts the editor's text into the dataset; closing alone
            // would lose it.
            commitData(editor);
            closeEditor(editor, QAbstractItemDelegate::NoHint);
        }
    }
}

void VeriIzgarasi::duzenlemeyiBirak()
{
    if (state() != EditingState)
        return;
    const auto editorler = viewport()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    for (QWidget *editor : editorler) {
        // Without commitData, the typed text is discarded.
        if (editor->isVisible())
            closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}

bool VeriIzgarasi::kaydet()
{
    // The open editor's text is committed first, so isDirty sees it.
    duzenlemeyiBitir();
    if (!m_veri || !m_veri->isDirty())
        return true;
    // A custom post replaces the default one entirely, error box included.
    if (m_kaydet)
        return m_kaydet();
    QString hata;
    if (VeriIslemleri::kaydet(*m_veri, &hata))
        return true;
    m_prompter->inform(QStringLiteral("Error"), hata, Prompter::Icon::Error);
    return false;
}

void VeriIzgarasi::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    QTableView::currentChanged(current, previous);
    // No post happens when: a post is already running, a row is being removed, there is no
    // dataset, the cursor had no previous position, it moved within the same row, the previous row
    // is gone, or that row is unchanged.
    if (m_kaydediyor || m_satirGidiyor || !m_veri || !previous.isValid()
        || current.row() == previous.row() || previous.row() >= m_veri->rowCount()
        || !VeriIslemleri::degistiMi(*m_veri, previous.row())) {
        return;
    }
    // Leaving a changed row posts it, as a dataset grid does.
    m_kaydediyor = true;
    const bool kaydedildi = kaydet();
    m_kaydediyor = false;
    if (!kaydedildi) {
        const int satir = previous.row();
        const int kolon = previous.column();
        // Runs on the next event loop turn, so the view finishes the current move before the
        // cursor returns to the refused row. The row is checked again because the dataset may have
        // shrunk meanwhile.
        QTimer::singleShot(0, this, [this, satir, kolon] {
            if (satir < m_model->rowCount())
                satiraGit(satir, m_model->tanim(kolon) ? m_model->tanim(kolon)->alan : QString());
        });
    }
}

void VeriIzgarasi::kolonlariSigdir()
{
    // Each shown column gets 18 pixels more than its content, and at least 70: a 40-pixel column
    // becomes 70 and a 100-pixel one becomes 118.
    resizeColumnsToContents();
    for (int kolon : m_model->gosterilenKolonlar())
        setColumnWidth(kolon, qMax(columnWidth(kolon) + 18, 70));
}

int VeriIzgarasi::dogalGenislik() const
{
    // Counts the frame on both sides and the width of the vertical scroll bar, then adds every
    // shown column.
    int genislik = 2 * frameWidth() + verticalScrollBar()->sizeHint().width();
    for (int kolon : m_model->gosterilenKolonlar())
        genislik += columnWidth(kolon);
    return genislik;
}
