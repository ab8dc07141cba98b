#pragma once

#include <QDialog>
#include <functional>

class Dataset;
class DegerKutusu;
class QDataWidgetMapper;
class QLineEdit;

// The device dialog of the MW window ("New Device", "Edit Device"): the device number as
// typed, and the name, direction and door group of one device row. The caller decides
// what OK does with the number.
class Tyenicihazform : public QDialog
{
    Q_OBJECT
public:
    // Binds to row `satir` of the device dataset; `kapiGruplari` fills the door groups.
    Tyenicihazform(Dataset &cihazlar, Dataset &kapiGruplari, int satir,
                   QWidget *parent = nullptr);

    QLineEdit *numara() const { return m_numara; }
    QLineEdit *ad() const { return m_ad; }
    DegerKutusu *girisCikis() const { return m_girisCikis; }
    DegerKutusu *kapiGrubu() const { return m_kapiGrubu; }

    // Runs on OK once the fields are in the row, with the typed number; false keeps the
    // dialog open (the caller has said why).
    void setOnay(std::function<bool(const QString &numaraMetni)> onay)
    {
        m_onay = std::move(onay);
    }

    void accept() override;
    // Cancel drops what the dialog put into the row.
    void reject() override;

private:
    Dataset &m_cihazlar;
    int m_satir;
    QDataWidgetMapper *m_esleyici;
    QLineEdit *m_numara;
    QLineEdit *m_ad;
    DegerKutusu *m_girisCikis;
    DegerKutusu *m_kapiGrubu;
    std::function<bool(const QString &)> m_onay;
};
