/*
 * Reads and rewrites single keys of an INI text file at m_path. Every read loads the whole file
 * again through readLines, which drops a leading byte-order mark, carriage returns and the empty
 * tail after the last newline. findKey then walks the lines, tracking whether the latest section
 * header matches. writeString reloads the lines, then replaces the key in the first section of
 * that name, or adds it to that section or to a new section. It writes the whole file back through
 * QSaveFile.
 */
#include "accessini.h"

#include <QFile>
#include <QSaveFile>
#include <QTextStream>

namespace {

// A header is any trimmed line that starts with '[' and holds a ']'; the name is the text up to
// the first ']', trimmed, so "[ Login ] ;x" gives "Login".
bool isSectionLine(const QString &trimmed, QString *name)
{
    if (!trimmed.startsWith(u'[') || !trimmed.contains(u']'))
        return false;
    *name = trimmed.mid(1, trimmed.indexOf(u']') - 1).trimmed();
    return true;
}

// Blank lines, ';' and '#' comments, lines without '=' and lines with an empty key are not keys.
// Only the first '=' splits, so "a=b=c" gives key "a" and value "b=c".
bool splitKeyLine(const QString &line, QString *key, QString *value)
{
    const QString trimmed = line.trimmed();
    if (trimmed.isEmpty() || trimmed.startsWith(u';') || trimmed.startsWith(u'#'))
        return false;
    const qsizetype eq = trimmed.indexOf(u'=');
    // eq <= 0 covers both -1 (no '=') and 0 (nothing before the '=').
    if (eq <= 0)
        return false;
    *key = trimmed.left(eq).trimmed();
    *value = trimmed.mid(eq + 1).trimmed();
    return true;
}

} // namespace

AccessIni::AccessIni(QString path) : m_path(std::move(path)) {}

QStringList AccessIni::readLines() const
{
    QFile file(m_path);
    // A missing or unreadable file reads as no lines: every read gives its default and a write
    // creates the file.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    QString text = QString::fromUtf8(file.readAll());
    // Left in place, the mark would become part of the first line and hide a header there.
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    QStringList lines = text.split(u'\n');
    for (QString &line : lines) {
        if (line.endsWith(u'\r'))
            line.chop(1);
    }
    // A file ending in a newline splits into one extra empty element; dropping it stops each
    // rewrite from adding a blank line.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

bool AccessIni::findKey(const QStringList &lines, const QString &section, const QString &key,
                        QString *value) const
{
    bool inSection = false;
    for (const QString &line : lines) {
        QString name;
        // Each header sets inSection anew, so the key may come from any section of that name, the
        // first one holding it. Keys above the first header belong to no section.
        if (isSectionLine(line.trimmed(), &name)) {
            inSection = name.compare(section, Qt::CaseInsensitive) == 0;
            continue;
        }
        QString k;
        QString v;
        if (inSection && splitKeyLine(line, &k, &v) && k.compare(key, Qt::CaseInsensitive) == 0) {
            *value = v;
            return true;
        }
    }
    return false;
}

QString AccessIni::readString(const QString &section, const QString &key, const QString &def) const
{
    QString value;
    return findKey(readLines(), section, key, &value) ? value : def;
}

int AccessIni::readInt(const QString &section, const QString &key, int def) const
{
    bool ok = false;
    // A missing key gives an empty string, which fails toInt, so the default; "12abc" also gives
    // the default.
    const int value = readString(section, key, QString()).toInt(&ok, 10);
    return ok ? value : def;
}

bool AccessIni::readFlag(const QString &section, const QString &key, bool def) const
{
    // The default goes in as "1" or "0", so a missing key gives def, while present text such as
    // "true" or "01" reads false.
    return readString(section, key, def ? QStringLiteral("1") : QStringLiteral("0"))
           == QLatin1String("1");
}

bool AccessIni::writeString(const QString &section, const QString &key, const QString &value)
{
    QStringList lines = readLines();
    const QString newLine = key + u'=' + value;

    qsizetype sectionStart = -1;
    qsizetype sectionEnd = lines.size();
    bool inSection = false;
    bool written = false;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QString name;
        if (isSectionLine(lines[i].trimmed(), &name)) {
            // Only the first section of that name is searched; reaching its end leaves sectionEnd
            // at lines.size().
            if (inSection) {
                sectionEnd = i;
                break;
            }
            inSection = name.compare(section, Qt::CaseInsensitive) == 0;
            if (inSection)
                sectionStart = i;
            continue;
        }
        QString k;
        QString v;
        if (inSection && splitKeyLine(lines[i], &k, &v)
            && k.compare(key, Qt::CaseInsensitive) == 0) {
            lines[i] = newLine;
            written = true;
            break;
        }
    }
    if (!written) {
        if (sectionStart < 0) {
            // A new section goes at the end, after one blank line unless the file already ends
            // with one.
            if (!lines.isEmpty() && !lines.last().trimmed().isEmpty())
                lines << QString();
            lines << u'[' + section + u']' << newLine;
        } else {
            // Keep blank lines that separate sections after the new key.
            qsizetype at = sectionEnd;
            // Example: lines "[a]", "x=1", "", "[b]" give sectionEnd 3; at steps back to 2, so the
            // key lands after "x=1" and the blank line stays before "[b]".
            while (at > sectionStart + 1 && lines[at - 1].trimmed().isEmpty())
                --at;
            lines.insert(at, newLine);
        }
    }

    // The file is replaced only on commit; a failed open or commit returns false and leaves the
    // old file as it was.
    QSaveFile file(m_path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
        return false;
    file.write(lines.join(u'\n').toUtf8());
    file.write("\n");
    return file.commit();
}
