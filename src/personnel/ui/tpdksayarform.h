#pragma once

#include "database.h"
#include "pdksayarlari.h"

#include <QDialog>

class AccessIni;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// "Tavelnor PDKS connection settings": where the PDKS database is and which of its
// columns becomes the card number. The card-number choice opens once a connection has
// succeeded; the window says in a line whether "Connect" connected. Its connection is
// closed when the window closes.
class Tpdksayarform : public QDialog
{
    Q_OBJECT
public:
    explicit Tpdksayarform(AccessIni &ini, QWidget *parent = nullptr);

    QLineEdit *hostEdit() const { return m_host; }
    QLineEdit *kullaniciEdit() const { return m_kullanici; }
    QLineEdit *parolaEdit() const { return m_parola; }
    QLineEdit *veritabaniEdit() const { return m_veritabani; }
    QComboBox *kartnoBox() const { return m_kartno; }
    QLabel *durumSatiri() const { return m_durum; }
    QPushButton *baglanDugmesi() const { return m_baglan; }
    QPushButton *kaydetDugmesi() const { return m_kaydet; }
    QPushButton *kapatDugmesi() const { return m_kapat; }
    bool bagli() const { return m_kaynak.isOpen(); }

    void baglan();
    void kaydet();
    // Keeps the settings when a connection succeeded while the window was open.
    void done(int sonuc) override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    PdksAyarlari yazilanlar() const;

    AccessIni &m_ini;
    Database m_kaynak;
    QLineEdit *m_host;
    QLineEdit *m_kullanici;
    QLineEdit *m_parola;
    QLineEdit *m_veritabani;
    QComboBox *m_kartno;
    QLabel *m_durum;
    QPushButton *m_baglan;
    QPushButton *m_kaydet;
    QPushButton *m_kapat;
};
