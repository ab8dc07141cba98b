/*
 * Serves a list of KapiIzni rows to a view as four columns, together with a map from device number
 * to name. Names are looked up only when displayed. Allow and the two times are edited in place in
 * the list, and each accepted edit emits dataChanged and then degisti. setIzinler replaces the
 * whole list with a model reset and emits neither.
 */
#include "kapiizinmodeli.h"

#include <QTime>

void KapiIzinModeli::setCihazAdlari(const QList<QPair<int, QString>> &adlar)
{
    m_adlar.clear();
    for (const auto &ad : adlar)
        m_adlar.insert(ad.first, ad.second);
    // Only the name column is repainted. An empty list is skipped, since rowCount() - 1 would then
    // be -1.
    if (!m_izinler.isEmpty())
        Q_EMIT dataChanged(index(0, Cihaz), index(rowCount() - 1, Cihaz));
}

void KapiIzinModeli::setIzinler(const QList<KapiIzni> &izinler)
{
    beginResetModel();
    m_izinler = izinler;
    endResetModel();
}

int KapiIzinModeli::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_izinler.size());
}

int KapiIzinModeli::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : 4;
}

QVariant KapiIzinModeli::data(const QModelIndex &index, int role) const
{
    // A row past the end of the list gives no data.
    if (!index.isValid() || index.row() >= m_izinler.size())
        return {};
    const KapiIzni &izin = m_izinler[index.row()];
    switch (index.column()) {
    case Cihaz:
        // A device that no longer exists shows an empty name.
        return role == Qt::DisplayRole ? QVariant(m_adlar.value(izin.cihazno)) : QVariant();
    case Izin:
        return role == Qt::CheckStateRole ? QVariant(izin.izin == 1 ? Qt::Checked : Qt::Unchecked)
                                          : QVariant();
    case Basla:
    case Bitis: {
        const QTime saat = index.column() == Basla ? izin.basla : izin.bitis;
        if (role == Qt::DisplayRole)
            return saat.toString(QStringLiteral("HH:mm"));
        return role == Qt::EditRole ? QVariant(saat) : QVariant();
    }
    }
    return {};
}

bool KapiIzinModeli::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || index.row() >= m_izinler.size())
        return false;
    KapiIzni &izin = m_izinler[index.row()];
    if (index.column() == Izin && role == Qt::CheckStateRole) {
        // Any state other than Checked, partial included, stores 0.
        izin.izin = value.value<Qt::CheckState>() == Qt::Checked ? 1 : 0;
    } else if ((index.column() == Basla || index.column() == Bitis) && role == Qt::EditRole) {
        const QTime saat = value.toTime();
        // An invalid time is refused and leaves the row unchanged.
        if (!saat.isValid())
            return false;
        // Hours and minutes only: the engine judges the windows to the minute.
        (index.column() == Basla ? izin.basla : izin.bitis) = QTime(saat.hour(), saat.minute());
    } else {
        return false;
    }
    Q_EMIT dataChanged(index, index);
    // degisti follows only operator edits that were accepted. Refused values and setIzinler do not
    // emit it.
    Q_EMIT degisti();
    return true;
}

Qt::ItemFlags KapiIzinModeli::flags(const QModelIndex &index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    // The name column gets neither flag, so it stays read-only.
    if (index.column() == Izin)
        f |= Qt::ItemIsUserCheckable;
    else if (index.column() != Cihaz)
        f |= Qt::ItemIsEditable;
    return f;
}

QVariant KapiIzinModeli::headerData(int section, Qt::Orientation orientation, int role) const
{
    static const char *const basliklar[] = {"Device Name", "Allow", "Begin", "End"};
    // Sections 0 to 3 follow the Kolonlar order. Any other request falls back to the base class.
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < 4)
        return QString::fromLatin1(basliklar[section]);
    return QAbstractTableModel::headerData(section, orientation, role);
}
