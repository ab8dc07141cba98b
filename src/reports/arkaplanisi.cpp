/*
 * Starts each job on a new QThread with a new shared control object, and drops the thread when it
 * finishes so the next job may start.
 */
#include "arkaplanisi.h"

#include <QThread>

ArkaPlanIsi::ArkaPlanIsi(QObject *parent) : QObject(parent) {}

ArkaPlanIsi::~ArkaPlanIsi()
{
    if (m_thread) {
        m_kontrol->iptalEt();
        m_thread->wait();
        delete m_thread;
    }
}

bool ArkaPlanIsi::baslat(Is is)
{
    if (m_thread)
        return false;
    m_kontrol = std::make_shared<IsKontrolu>();
    // The lambda holds its own share, so the job's control stays alive while it runs.
    std::shared_ptr<IsKontrolu> kontrol = m_kontrol;
    m_thread = QThread::create([is = std::move(is), kontrol] { is(*kontrol); });
    connect(m_thread, &QThread::finished, this, [this] {
        m_thread->deleteLater();
        m_thread = nullptr;
        Q_EMIT bitti();
    });
    m_thread->start();
    return true;
}
