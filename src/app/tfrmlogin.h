#pragma once

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;

// The login dialog "User Access": user name, password and "Remember Password". It has no
// logic of its own; the login sequence fills it and reads it.
class TfrmLogin : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmLogin(QWidget *parent = nullptr);

    QLineEdit *useredit() const { return m_useredit; }
    QLineEdit *parolaedit() const { return m_parolaedit; }
    QCheckBox *parolakontrol() const { return m_parolakontrol; }
    QPushButton *baglanButonu() const { return m_baglan; }
    QPushButton *iptalButonu() const { return m_iptal; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    QPixmap m_arkaplan;
    QLineEdit *m_useredit;
    QLineEdit *m_parolaedit;
    QCheckBox *m_parolakontrol;
    QPushButton *m_baglan;
    QPushButton *m_iptal;
};
