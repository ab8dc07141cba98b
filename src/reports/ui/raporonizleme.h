#pragma once

#include "raportablosu.h"

#include <QPrintPreviewDialog>
#include <functional>

class QPrinter;

// Print preview of a report: letter, portrait, 12.7 mm margins; printing and page set-up
// happen here, and "Save as PDF" writes the same pages to a file.
class RaporOnizleme : public QPrintPreviewDialog
{
    Q_OBJECT
public:
    RaporOnizleme(RaporTablosuPtr tablo, QPrinter *yazici, QWidget *parent = nullptr);

    // Asks for the PDF's name; tests answer it themselves.
    void setDosyaSecici(std::function<QString()> secici) { m_dosyaSecici = std::move(secici); }
    // Writes the pages to a PDF file; false when it cannot be written.
    bool pdfKaydet(const QString &yol);

private:
    void pdfIste();

    RaporTablosuPtr m_tablo;
    std::function<QString()> m_dosyaSecici;
};

// A printer set up for reports.
void raporYazicisiniKur(QPrinter &yazici, const QString &baslik);
