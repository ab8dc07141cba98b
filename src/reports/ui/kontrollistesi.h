#pragma once

#include <QList>
#include <QPair>
#include <QToolButton>

class QListWidget;

// A check list that drops down from a button: the button shows the ticked values joined
// by commas ("1","3"), or "All" while nothing is ticked.
class KontrolListesi : public QToolButton
{
    Q_OBJECT
public:
    explicit KontrolListesi(QWidget *parent = nullptr);

    // Items as shown text and id; every tick is cleared.
    void doldur(const QList<QPair<QString, qint64>> &ogeler);
    void isaretle(int sira, bool isaretli);
    QList<qint64> secilenler() const;
    // "All", or the ticked ids each in double quotes, joined by commas.
    QString metin() const;
    QListWidget *liste() const { return m_liste; }

Q_SIGNALS:
    void degisti();

private:
    void yaz();
    QListWidget *m_liste;
};
