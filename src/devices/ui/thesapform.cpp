/*
 * Builds a fixed-size dialog holding only a progress bar with visible text; callers set the title
 * and drive the bar through cubuk.
 */
#include "thesapform.h"

#include <QProgressBar>
#include <QVBoxLayout>

Thesapform::Thesapform(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("hesapform"));
    m_cubuk = new QProgressBar(this);
    m_cubuk->setObjectName(QStringLiteral("cubuk"));
    m_cubuk->setTextVisible(true);
    auto *yerlesim = new QVBoxLayout(this);
    yerlesim->setContentsMargins(16, 14, 16, 14);
    yerlesim->addWidget(m_cubuk);
    setFixedSize(440, 56);
}
