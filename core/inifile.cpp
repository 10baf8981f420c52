#include "core/inifile.h"

#include "core/ui.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringList>

#include <optional>

namespace {

QMutex g_folderMutex;
QString g_folder;

const QByteArray kBom("\xEF\xBB\xBF");

// The lines of an INI file, without their line ends.
struct IniText {
    QStringList lines;
    QString eol = QStringLiteral("\r\n");
    bool bom = false;
};

enum class Load { Missing, Ok, Unreadable };

QString fullPath(const QString& fileName)
{
    if (QFileInfo(fileName).isAbsolute())
        return fileName;
    return QDir(programKlasoru()).filePath(fileName);
}

bool isControl(QChar c)
{
    return (c.unicode() < 0x20 && c != u'\t') || c.unicode() == 0x7F;
}

// The section name of a "[Name]" line, or nothing for any other line.
std::optional<QString> sectionName(const QString& line)
{
    const QString t = line.trimmed();
    if (!t.startsWith(u'['))
        return std::nullopt;
    const qsizetype close = t.indexOf(u']');
    if (close < 0)
        return std::nullopt;
    return t.mid(1, close - 1).trimmed();
}

bool isComment(const QString& trimmed)
{
    return trimmed.startsWith(u';') || trimmed.startsWith(u'#');
}

bool validLine(const QString& line)
{
    for (QChar c : line)
        if (isControl(c))
            return false;
    const QString t = line.trimmed();
    if (t.isEmpty() || isComment(t))
        return true;
    if (t.startsWith(u'['))
        return sectionName(t).has_value();
    return t.contains(u'=');
}

bool sameName(const QString& a, const QString& b)
{
    return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0;
}

// The key of a "key=value" line (trimmed), or nothing.
std::optional<QString> keyOf(const QString& line)
{
    const QString t = line.trimmed();
    if (t.isEmpty() || isComment(t) || t.startsWith(u'['))
        return std::nullopt;
    const qsizetype eq = t.indexOf(u'=');
    if (eq < 0)
        return std::nullopt;
    return t.left(eq).trimmed();
}

Load loadIni(const QString& path, IniText& ini)
{
    const QFileInfo info(path);
    if (!info.exists())
        return Load::Missing;
    if (info.isDir())
        return Load::Unreadable;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Load::Unreadable;
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return Load::Unreadable;
    if (bytes.startsWith(kBom)) {
        ini.bom = true;
        bytes.remove(0, kBom.size());
    }
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decoder.decode(bytes);
    if (decoder.hasError())
        return Load::Unreadable;
    if (text.contains(QStringLiteral("\r\n")) || !text.contains(u'\n'))
        ini.eol = QStringLiteral("\r\n");
    else
        ini.eol = QStringLiteral("\n");
    ini.lines = text.split(u'\n');
    if (ini.lines.last().isEmpty())
        ini.lines.removeLast(); // the line end of the last line
    for (QString& line : ini.lines) {
        if (line.endsWith(u'\r'))
            line.chop(1);
        if (!validLine(line))
            return Load::Unreadable;
    }
    return Load::Ok;
}

} // namespace

void setProgramKlasoru(const QString& folder)
{
    QMutexLocker lock(&g_folderMutex);
    g_folder = folder;
}

QString programKlasoru()
{
    {
        QMutexLocker lock(&g_folderMutex);
        if (!g_folder.isEmpty())
            return g_folder;
    }
    return QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QDir::currentPath();
}

QString IniOku(const QString& fileName, const QString& section, const QString& key,
               const QString& defaultValue)
{
    IniText ini;
    switch (loadIni(fullPath(fileName), ini)) {
    case Load::Missing:
        return defaultValue;
    case Load::Unreadable:
        Ui::current().HataKutusu(QStringLiteral("Hata"), QStringLiteral("Ini dosyadan okunamadı"));
        return defaultValue;
    case Load::Ok:
        break;
    }
    bool inSection = false;
    for (const QString& line : std::as_const(ini.lines)) {
        if (const auto name = sectionName(line)) {
            inSection = sameName(*name, section);
            continue;
        }
        if (!inSection)
            continue;
        const auto lineKey = keyOf(line);
        if (lineKey && sameName(*lineKey, key)) {
            const QString t = line.trimmed();
            return t.mid(t.indexOf(u'=') + 1).trimmed();
        }
    }
    return defaultValue;
}

bool IniYaz(const QString& fileName, const QString& section, const QString& key, const QString& value)
{
    const QString sec = section.trimmed();
    const QString k = key.trimmed();
    if (sec.isEmpty() || sec.contains(u']') || k.isEmpty() || k.contains(u'=') || k.startsWith(u'[')
        || isComment(k))
        return false;
    for (const QString* part : {&sec, &k, &value})
        for (QChar c : *part)
            if (isControl(c))
                return false;

    const QString path = fullPath(fileName);
    IniText ini;
    if (loadIni(path, ini) == Load::Unreadable)
        return false;

    const QString newLine = k + u'=' + value.trimmed();
    qsizetype sectionStart = -1; // the header line
    qsizetype sectionEnd = ini.lines.size(); // first line after the section
    for (qsizetype i = 0; i < ini.lines.size(); ++i) {
        const auto name = sectionName(ini.lines.at(i));
        if (!name)
            continue;
        if (sectionStart >= 0) {
            sectionEnd = i;
            break;
        }
        if (sameName(*name, sec))
            sectionStart = i;
    }

    bool done = false;
    if (sectionStart >= 0) {
        qsizetype lastContent = sectionStart;
        for (qsizetype i = sectionStart + 1; i < sectionEnd; ++i) {
            const QString& line = ini.lines.at(i);
            if (!line.trimmed().isEmpty())
                lastContent = i;
            const auto lineKey = keyOf(line);
            if (lineKey && sameName(*lineKey, k)) {
                ini.lines[i] = *lineKey + u'=' + value.trimmed(); // the key keeps its spelling
                done = true;
                break;
            }
        }
        if (!done)
            ini.lines.insert(lastContent + 1, newLine);
    } else {
        if (!ini.lines.isEmpty() && !ini.lines.last().trimmed().isEmpty())
            ini.lines.append(QString());
        ini.lines.append(u'[' + sec + u']');
        ini.lines.append(newLine);
    }

    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QByteArray bytes = ini.bom ? kBom : QByteArray();
    bytes += (ini.lines.join(ini.eol) + ini.eol).toUtf8();
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}
