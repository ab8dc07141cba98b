#pragma once

#include <QDialog>

class Database;
class KartSecimi;
class QLineEdit;
class QPushButton;
class QTableView;

// "Selecting Card": the free cards and the card the visit holds, searched by the start of
// their number.
class Tkartsecform : public QDialog
{
    Q_OBJECT
public:
    explicit Tkartsecform(Database &db, QWidget *parent = nullptr);

    // Shows the dialog modally for a visit holding `tutulanKart`; returns `chosen_card_no`,
    // empty when the operator chose none.
    QString sec(const QString &tutulanKart);
    QString secilenKart() const { return m_secilen; }

    QLineEdit *aramaKutusu() const { return m_arama; }
    QTableView *izgara() const { return m_izgara; }
    KartSecimi *kartlar() const { return m_kartlar; }
    // Reads the cards for the visit and focuses its card (the dialog's show).
    void hazirla(const QString &tutulanKart);
    void secVeKapat();

private:
    KartSecimi *m_kartlar;
    QLineEdit *m_arama;
    QTableView *m_izgara;
    QString m_secilen;
};
