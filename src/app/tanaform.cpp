#include "tanaform.h"

#include "baslangic.h"
#include "tdatalar.h"

#include <QMessageBox>
#include <QTableView>
#include <QTimer>

Tanaform::Tanaform(AccessIni &ini, QWidget *parent) : QMainWindow(parent), m_ini(ini)
{
    setObjectName(QStringLiteral("anaform"));
    setWindowTitle(kUygulamaBasligi);
    m_datalar = new Tdatalar(m_ini, this);
    m_hareketgrid = new QTableView(this);
    setCentralWidget(m_hareketgrid);
    resize(1024, 700);
}

Tanaform::~Tanaform() = default;

void Tanaform::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (!m_gosterildi) {
        m_gosterildi = true;
        QTimer::singleShot(0, this, &Tanaform::ilkGosterim);
    }
}

void Tanaform::ilkGosterim()
{
    if (!m_datalar->baglantikur()) {
        QMessageBox::warning(this, QStringLiteral("Error MySQL connection..."),
                             QStringLiteral("Cannot connect to MySql Database. Please check the "
                                            "connection settings in access.ini file."));
        Q_EMIT sonlandi(1);
        return;
    }
    m_hareketgrid->setModel(m_datalar->harekettable);
    setWindowTitle(kProgramBasligi);
}
