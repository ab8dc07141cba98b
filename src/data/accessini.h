#pragma once

#include <QString>
#include <QStringList>

// The station's INI file (access.ini): reads and writes single keys the way the
// Windows profile routines do. A missing file or key gives the default, names of
// sections and keys match without regard to case, and a written key is on disk at once.
class AccessIni
{
public:
    explicit AccessIni(QString path);

    const QString &path() const { return m_path; }

    QString readString(const QString &section, const QString &key, const QString &def) const;
    // A decimal integer; anything that is not one gives the default.
    int readInt(const QString &section, const QString &key, int def) const;
    // On only when the text is exactly "1".
    bool readFlag(const QString &section, const QString &key, bool def) const;

    // Rewrites the file with the key set; other lines keep their order and text.
    bool writeString(const QString &section, const QString &key, const QString &value);

private:
    QStringList readLines() const;
    bool findKey(const QStringList &lines, const QString &section, const QString &key,
                 QString *value) const;

    QString m_path;
};
