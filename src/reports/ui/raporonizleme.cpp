/*
 * A print preview whose pages are drawn from a shared report table each time the dialog asks for
 * them, plus a "Save as PDF" action added to the dialog's own toolbar. The action asks for a file
 * name through a replaceable chooser and writes the same table through raporuPdfYaz.
 */
#include "raporonizleme.h"

#include "raporcizici.h"

#include <QAction>
#include <QFileDialog>
#include <QMessageBox>
#include <QPrinter>
#include <QToolBar>

void raporYazicisiniKur(QPrinter &yazici, const QString &baslik)
{
    // Page size, orientation and margins come from raporSayfaDuzeni().
    yazici.setPageLayout(raporSayfaDuzeni());
    yazici.setDocName(baslik);
}

RaporOnizleme::RaporOnizleme(RaporTablosuPtr tablo, QPrinter *yazici, QWidget *parent)
    : QPrintPreviewDialog(yazici, parent), m_tablo(std::move(tablo))
{
    setWindowTitle(m_tablo->baslik());
    resize(1000, 760);
    // The dialog may ask for the pages more than once, for instance after page set-up; each time
    // they are drawn again from m_tablo.
    connect(this, &QPrintPreviewDialog::paintRequested, this,
            [this](QPrinter *p) { raporuCiz(*m_tablo, p); });
    m_dosyaSecici = [this] {
        return QFileDialog::getSaveFileName(this, QStringLiteral("Save as PDF"), QString(),
                                            QStringLiteral("PDF (*.pdf)"));
    };
    // The toolbar is the dialog's internal one; if none is found, no PDF action is added.
    if (auto *arac = findChild<QToolBar *>()) {
        arac->addSeparator();
        QAction *pdf = arac->addAction(QStringLiteral("Save as PDF"));
        pdf->setObjectName(QStringLiteral("pdfKaydet"));
        connect(pdf, &QAction::triggered, this, &RaporOnizleme::pdfIste);
    }
}

bool RaporOnizleme::pdfKaydet(const QString &yol)
{
    return raporuPdfYaz(*m_tablo, yol);
}

void RaporOnizleme::pdfIste()
{
    QString yol = m_dosyaSecici();
    if (yol.isEmpty())
        return;
    // "rapor" becomes "rapor.pdf"; "rapor.PDF" is kept as it is.
    if (!yol.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive))
        yol += QStringLiteral(".pdf");
    if (!pdfKaydet(yol))
        QMessageBox::warning(this, QStringLiteral("Warning"),
                             QStringLiteral("Cannot write %1").arg(yol));
}
