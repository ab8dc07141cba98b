#pragma once

#include <QDialog>

class QProgressBar;

// The shared progress window: one progress bar, centred on the window that opens it.
// Its caller sets the caption each time it shows it.
class Thesapform : public QDialog
{
    Q_OBJECT
public:
    explicit Thesapform(QWidget *parent = nullptr);

    QProgressBar *cubuk() const { return m_cubuk; }

private:
    QProgressBar *m_cubuk;
};
