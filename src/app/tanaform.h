#pragma once

#include <QMainWindow>

class AccessIni;
class Tdatalar;
class QTableView;

// The station's home window: navigation, the live movement monitor and the exit.
class Tanaform : public QMainWindow
{
    Q_OBJECT
public:
    explicit Tanaform(AccessIni &ini, QWidget *parent = nullptr);
    ~Tanaform() override;

    Tdatalar *datalar() const { return m_datalar; }

Q_SIGNALS:
    // The first showing ended the program's run (no connection, no login).
    void sonlandi(int exitCode);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void ilkGosterim();

    AccessIni &m_ini;
    Tdatalar *m_datalar = nullptr;
    QTableView *m_hareketgrid = nullptr;
    bool m_gosterildi = false;
};
