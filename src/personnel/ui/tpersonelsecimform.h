#pragma once

#include <QDialog>
#include <QString>

class KontrolListesi;
class PersonelFiltresi;
class PersonelListesi;
class QComboBox;
class QLabel;
class QLineEdit;
class QTableView;
class Tdatalar;

// "Select Personnel": the persons the login may see, narrowed by a card range, companies,
// departments and parts, or by a search text. "OK" hands back the ids of every person
// left in the list as an SQL IN list; callers read it with inListesi() after Accepted.
class Tpersonelsecimform : public QDialog
{
    Q_OBJECT
public:
    // `kapsam` is the login's personnel scope (`kapsam_filtresi`); empty shows everyone.
    Tpersonelsecimform(Tdatalar &datalar, const QString &kapsam, QWidget *parent = nullptr);

    // `("")`, `("17")` or `("3","5","9")`: the text callers put after " and (p.id in ".
    QString inListesi() const { return m_inListesi; }

    QComboBox *kartBas() const { return m_kartBas; }
    QComboBox *kartSon() const { return m_kartSon; }
    KontrolListesi *sirketler() const { return m_sirketler; }
    KontrolListesi *departmanlar() const { return m_departmanlar; }
    KontrolListesi *bolumler() const { return m_bolumler; }
    QLineEdit *arama() const { return m_arama; }
    QTableView *liste() const { return m_liste; }
    PersonelFiltresi *filtre() const { return m_filtre; }

    void done(int sonuc) override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void secimFiltresi();
    void aramaFiltresi();
    void ciftTiklandi(const QModelIndex &index);
    void kodlariDoldur();

    Tdatalar &m_datalar;
    PersonelListesi *m_personel;
    PersonelFiltresi *m_filtre;
    QComboBox *m_kartBas;
    QComboBox *m_kartSon;
    KontrolListesi *m_sirketler;
    KontrolListesi *m_departmanlar;
    KontrolListesi *m_bolumler;
    QLineEdit *m_arama;
    QTableView *m_liste;
    QString m_inListesi;
    bool m_dolduruluyor = false;
};
