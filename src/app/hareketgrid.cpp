/*
 * Shows the live passage feed as a table. The In/Out column gets a combo editor; short columns get
 * fixed widths and text columns share the rest by weight, recomputed on every resize. When a model
 * is set, the view records before each insert whether it was at the bottom, and follows new rows
 * only then; a model reset always scrolls to the end. Delete asks through the Prompter and removes
 * the current row once confirmed.
 */
#include "hareketgrid.h"

#include "hareketmetinleri.h"
#include "hareketmodeli.h"
#include "prompter.h"

#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QScrollBar>
#include <QStyle>
#include <QStyledItemDelegate>

namespace {

// Offers "In" and "Out" for the In/Out cell.
class GirisCikisEditoru : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &,
                          const QModelIndex &) const override
    {
        auto *combo = new QComboBox(parent);
        // The item data 1 and 2 are the values written back to the model.
        combo->addItem(HareketMetni::girisCikis(1), 1);
        combo->addItem(HareketMetni::girisCikis(2), 2);
        return combo;
    }
    void setEditorData(QWidget *editor, const QModelIndex &index) const override
    {
        auto *combo = static_cast<QComboBox *>(editor);
        // findData returns -1 for any value other than 1 or 2, which leaves no entry selected.
        combo->setCurrentIndex(combo->findData(index.data(Qt::EditRole)));
    }
    void setModelData(QWidget *editor, QAbstractItemModel *model,
                      const QModelIndex &index) const override
    {
        const auto *combo = static_cast<QComboBox *>(editor);
        // If nothing is selected, the model keeps its value.
        if (combo->currentIndex() >= 0)
            model->setData(index, combo->currentData(), Qt::EditRole);
    }
};

} // namespace

HareketGrid::HareketGrid(Prompter &prompter, QWidget *parent)
    : QTableView(parent), m_prompter(prompter)
{
    setObjectName(QStringLiteral("hareketgrid"));
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setAlternatingRowColors(true);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                    | QAbstractItemView::SelectedClicked);
    setItemDelegateForColumn(HareketModeli::InOut, new GirisCikisEditoru(this));
    setWordWrap(false);
    // A little smaller than the window's text: eleven columns share the width.
    QFont kucuk = font();
    kucuk.setPointSizeF(kucuk.pointSizeF() - 0.5);
    setFont(kucuk);
    setContextMenuPolicy(Qt::ActionsContextMenu);
    verticalHeader()->hide();
    // The row height follows the reduced font plus 8 pixels.
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 8);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    horizontalHeader()->setTextElideMode(Qt::ElideRight);

    QPalette pal = palette();
    pal.setColor(QPalette::Base, QColor(234, 243, 252));
    pal.setColor(QPalette::AlternateBase, QColor(218, 233, 248));
    pal.setColor(QPalette::Highlight, QColor(255, 183, 77));
    pal.setColor(QPalette::HighlightedText, Qt::black);
    // A lighter orange without focus keeps the selected row visible.
    pal.setColor(QPalette::Inactive, QPalette::Highlight, QColor(255, 204, 128));
    pal.setColor(QPalette::Inactive, QPalette::HighlightedText, Qt::black);
    setPalette(pal);
}

void HareketGrid::setHareketModeli(HareketModeli *model)
{
    setModel(model);
    // A null model leaves the view empty, with no signal connections and no column sizing.
    if (!model)
        return;
    sutunlariYay();

    // This must be read before the rows arrive: afterwards the maximum has grown, and the old
    // position would no longer equal it.
    connect(model, &QAbstractItemModel::rowsAboutToBeInserted, this, [this] {
        const QScrollBar *bar = verticalScrollBar();
        m_sondaydi = bar->value() == bar->maximum();
    });
    connect(model, &QAbstractItemModel::rowsInserted, this, [this] {
        if (m_sondaydi)
            scrollToBottom();
    });
    connect(model, &QAbstractItemModel::modelReset, this, [this] { scrollToBottom(); });
}

void HareketGrid::sutunlariYay()
{
    if (!model())
        return;
    // Short columns get the width of their longest text (rows may be bold); the texts
    // share what is left by weight.
    QFont bold = font();
    bold.setBold(true);
    const QFontMetrics fm(bold);
    // Only an unknown device's row has a text under "Allow", and it is never bold.
    const QFontMetrics normal(font());
    // Padding for each fixed column: the focus frame margin on both sides plus 12 pixels.
    const int pay = 2 * style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 12;
    const int ikon = iconSize().isValid() ? iconSize().width() : 16;
    const QPair<int, int> sabitler[] = {
        {HareketModeli::RNo, fm.horizontalAdvance(QStringLiteral("00000")) + pay},
        {HareketModeli::Allow,
         normal.horizontalAdvance(QStringLiteral("Tanımsız Cihaz")) + ikon + pay},
        {HareketModeli::CardNo, fm.horizontalAdvance(QStringLiteral("0000000000")) + pay},
        {HareketModeli::Date, fm.horizontalAdvance(QStringLiteral("00.00.0000")) + pay},
        {HareketModeli::Time, fm.horizontalAdvance(QStringLiteral("00:00")) + pay},
        {HareketModeli::InOut, fm.horizontalAdvance(QStringLiteral("Out")) + ikon + pay + 4},
        {HareketModeli::VerifyMethod, fm.horizontalAdvance(QStringLiteral("Finger Print")) + pay},
    };
    const QPair<int, int> agirliklar[] = {
        {HareketModeli::PersonnelName, 30},
        {HareketModeli::Door, 20},
        {HareketModeli::Device, 24},
        {HareketModeli::Explanation, 34},
    };
    QHeaderView *baslik = horizontalHeader();
    // The viewport width excludes the vertical scroll bar, so the columns fit without horizontal
    // scrolling.
    int kalan = viewport()->width();
    for (const auto &[sutun, genislik] : sabitler) {
        baslik->resizeSection(sutun, genislik);
        kalan -= genislik;
    }
    int toplam = 0;
    for (const auto &[sutun, agirlik] : agirliklar)
        toplam += agirlik;
    int dagitilan = 0;
    for (const auto &[sutun, agirlik] : agirliklar) {
        // Explanation comes last and takes whatever the others left. Example: with 800 pixels left
        // and a total weight of 108, the widths are 222, 148 and 177, and Explanation gets 800-547
        // = 253.
        const int genislik = sutun == HareketModeli::Explanation
                                 ? kalan - dagitilan
                                 : std::max(60, kalan * agirlik / toplam);
        // The 60-pixel floor also covers Explanation, whose remainder can be small or negative
        // when the fixed columns take most of the width.
        baslik->resizeSection(sutun, std::max(60, genislik));
        dagitilan += genislik;
    }
}

void HareketGrid::resizeEvent(QResizeEvent *event)
{
    QTableView::resizeEvent(event);
    // The widths depend on the viewport, so they are recomputed after each resize.
    sutunlariYay();
}

void HareketGrid::keyPressEvent(QKeyEvent *event)
{
    // While a cell is being edited, Delete reaches the editor instead.
    if (event->key() == Qt::Key_Delete && currentIndex().isValid()
        && state() != QAbstractItemView::EditingState) {
        const int row = currentIndex().row();
        if (m_prompter.ask(QStringLiteral("Confirm"), QStringLiteral("Delete record?"),
                           Prompter::Icon::Warning, false))
            model()->removeRow(row);
        // Delete is consumed whether or not the removal is confirmed.
        return;
    }
    QTableView::keyPressEvent(event);
}
