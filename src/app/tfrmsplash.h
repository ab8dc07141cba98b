#pragma once

#include <QDialog>
#include <QImage>

class QLabel;

// The splash shown while the program starts and, shown modally, the about box: the
// picture blended through its mask with what lay beneath on the screen, the version
// line and the maker's contact lines. A click closes the about box.
class TfrmSplash : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmSplash(QWidget *parent = nullptr);

    // What lies beneath the window when it appears; by default a shot of the screen.
    // Set it before showing to compose over something else (the screenshots do).
    void setEkran(const QImage &ekran) { m_ekran = ekran; }
    const QImage &bilesik() const { return m_bilesik; }
    QLabel *lblVersion() const { return m_lblVersion; }

protected:
    void showEvent(QShowEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    void birlestir();
    QImage ekranGoruntusu() const;

    QImage m_resim;
    QImage m_ekran;
    QImage m_bilesik;
    QLabel *m_lblVersion;
};
