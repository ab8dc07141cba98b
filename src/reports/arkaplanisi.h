#pragma once

#include <QObject>

#include <atomic>
#include <functional>
#include <memory>

class QThread;

// What a long job and the window that waits for it share: the request to cancel and how
// far the job has got. Read and written from both threads.
class IsKontrolu
{
public:
    void iptalEt() { m_iptal = true; }
    bool iptal() const { return m_iptal; }
    void ilerle(qint64 yapilan, qint64 toplam)
    {
        m_toplam = toplam;
        m_yapilan = yapilan;
    }
    qint64 yapilan() const { return m_yapilan; }
    qint64 toplam() const { return m_toplam; }
    // The server's id of the connection a running statement uses, so that it can be
    // stopped there (KILL QUERY); 0 while there is none.
    std::atomic<qint64> sunucuBaglantisi{0};

private:
    std::atomic<bool> m_iptal{false};
    std::atomic<qint64> m_yapilan{0};
    std::atomic<qint64> m_toplam{0};
};

// Runs one job at a time on a thread of its own, so the window stays responsive while a
// report is read or written; `bitti` comes on the owner's thread when the job has ended.
class ArkaPlanIsi : public QObject
{
    Q_OBJECT
public:
    using Is = std::function<void(IsKontrolu &)>;

    explicit ArkaPlanIsi(QObject *parent = nullptr);
    // Cancels a running job and waits for it.
    ~ArkaPlanIsi() override;

    // False when a job is still running.
    bool baslat(Is is);
    bool calisiyor() const { return m_thread != nullptr; }
    IsKontrolu &kontrol() { return *m_kontrol; }

Q_SIGNALS:
    void bitti();

private:
    QThread *m_thread = nullptr;
    std::shared_ptr<IsKontrolu> m_kontrol = std::make_shared<IsKontrolu>();
};
