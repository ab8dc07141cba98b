#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

// "Change Password": the old password and the new one twice, all hidden as typed.
// Made for one use; the caller checks and stores what was typed.
class Tparolaform : public QDialog
{
    Q_OBJECT
public:
    explicit Tparolaform(QWidget *parent = nullptr);

    QLineEdit *eskiparola() const { return m_eskiparola; }
    QLineEdit *yeniparola() const { return m_yeniparola; }
    QLineEdit *yeniparolatekrar() const { return m_yeniparolatekrar; }
    QPushButton *tamamDugmesi() const { return m_tamam; }
    QPushButton *iptalDugmesi() const { return m_iptal; }

private:
    QLineEdit *m_eskiparola;
    QLineEdit *m_yeniparola;
    QLineEdit *m_yeniparolatekrar;
    QPushButton *m_tamam;
    QPushButton *m_iptal;
};
