#include "core/inifile.h"

#include "core/text.h"
#include "core/ui.h"

#include <QByteArrayList>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QList>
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
// At most this many line numbers are listed in the message about skipped lines.
constexpr qsizetype kListedLines = 10;

enum class Encoding { Utf8, Cp1254 };
enum class Load { Ok, Unreadable };

// What a stat of the file tells; a different stamp means the file was changed on disk.
struct Stamp {
    bool exists = false;
    bool dir = false;
    qint64 size = -1;
    qint64 modified = 0; // ms since the epoch
    qint64 changed = 0;  // last metadata change (a replaced file or new permissions)

    bool operator==(const Stamp&) const = default;
};

// One key=value line of the file, names trimmed.
struct Entry {
    QString section;
    QString key;
    QString value;
};

// A settings file as it was read: the bytes of every line to write it back unchanged, and
// the values to look up.
struct IniFile {
    Load load = Load::Ok;
    Stamp stamp;
    QByteArrayList lines;      // without their line ends
    QList<qsizetype> badLines; // 1-based numbers of the lines that were skipped
    QList<Entry> entries;      // in file order
    Encoding encoding = Encoding::Utf8;
    QByteArray eol = "\r\n";
    bool bom = false;
    bool reported = false; // the user has been told about this reading of the file
};

// Every file read so far, by full path. IniOku may run on several threads.
QMutex g_cacheMutex;
QHash<QString, IniFile> g_cache;

QString fullPath(const QString& fileName)
{
    if (QFileInfo(fileName).isAbsolute()) return QDir::cleanPath(fileName);
    return QDir::cleanPath(QDir(programKlasoru()).filePath(fileName));
}

Stamp stampOf(const QString& path) {
    const QFileInfo info(path);
    Stamp s;
    s.exists = info.exists();
    if (!s.exists) return s;
    s.dir = info.isDir();
    s.size = info.size();
    s.modified = info.lastModified().toMSecsSinceEpoch();
    s.changed = info.metadataChangeTime().toMSecsSinceEpoch();
    return s;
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

// Whether the line is a section, a key=value pair, a comment or blank.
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

// The text of a line that is valid INI text in the file's encoding, or nothing for a line
// that is skipped.
std::optional<QString> lineText(const QByteArray& bytes, Encoding encoding) {
    QString text;
    if (encoding == Encoding::Cp1254) {
        text = Cp1254Text(bytes);
    } else {
        QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
        text = decoder.decode(bytes);
        if (decoder.hasError()) return std::nullopt;
    }
    if (!validLine(text)) return std::nullopt;
    return text;
}

// The bytes of a new line in the file's encoding, or nothing when the encoding lacks one of
// its characters.
std::optional<QByteArray> lineBytes(const QString& text, Encoding encoding) {
    if (encoding == Encoding::Utf8) return text.toUtf8();
    QByteArray bytes = Cp1254Bytes(text);
    if (Cp1254Text(bytes) != text) return std::nullopt;
    return bytes;
}

bool validUtf8(const QByteArrayList& lines) {
    for (const QByteArray& line : lines) {
        QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        const QString text = decoder.decode(line); // decodes only when taken as text
        if (decoder.hasError()) return false;
    }
    return true;
}

// Splits the file into lines and collects its values. UTF-8 text, with or without a byte
// order mark; without one, bytes that are not UTF-8 are Windows-1254 (Turkish) text, as the
// older installers wrote it. A line that is no INI text is kept for writing back and skipped.
IniFile parse(QByteArray bytes) {
    IniFile ini;
    if (bytes.startsWith(kBom)) {
        ini.bom = true;
        bytes.remove(0, kBom.size());
    }
    ini.eol = bytes.contains("\r\n") || !bytes.contains('\n') ? QByteArray("\r\n") : QByteArray("\n");
    ini.lines = bytes.split('\n');
    if (ini.lines.last().isEmpty())
        ini.lines.removeLast(); // the line end of the last line
    for (QByteArray& line : ini.lines)
        if (line.endsWith('\r')) line.chop(1);
    // With a byte order mark the file says it is UTF-8: a line that is not is skipped.
    ini.encoding = ini.bom || validUtf8(ini.lines) ? Encoding::Utf8 : Encoding::Cp1254;

    std::optional<QString> section;
    for (qsizetype i = 0; i < ini.lines.size(); ++i) {
        const std::optional<QString> line = lineText(ini.lines.at(i), ini.encoding);
        if (!line) {
            ini.badLines.append(i + 1);
            continue;
        }
        if (auto name = sectionName(*line)) {
            section = std::move(name);
            continue;
        }
        if (!section) continue;
        if (auto key = keyOf(*line)) {
            const QString t = line->trimmed();
            ini.entries.append({*section, *key, t.mid(t.indexOf(u'=') + 1).trimmed()});
        }
    }
    return ini;
}

IniFile unreadable(const Stamp& stamp) {
    IniFile ini;
    ini.load = Load::Unreadable;
    ini.stamp = stamp;
    return ini;
}

IniFile readFile(const QString& path, const Stamp& stamp) {
    if (stamp.dir) return unreadable(stamp);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return unreadable(stamp);
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) return unreadable(stamp);
    IniFile ini = parse(bytes);
    ini.stamp = stamp; // taken before reading: a change while reading is seen next time
    return ini;
}

// The file as it is on disk, read again only when it changed since it was read last, or
// nullptr for a missing file. Call with g_cacheMutex locked.
IniFile* currentFile(const QString& path) {
    const Stamp stamp = stampOf(path);
    if (!stamp.exists) {
        g_cache.remove(path);
        return nullptr;
    }
    const auto it = g_cache.find(path);
    if (it != g_cache.end() && it->stamp == stamp && it->load == Load::Ok) return &*it;
    // A file that could not be opened is tried again (another program may have held it),
    // but as long as it is the same file that failed, the user has already been told.
    IniFile ini = readFile(path, stamp);
    if (it != g_cache.end() && it->stamp == stamp && ini.load == Load::Unreadable) ini.reported = it->reported;
    return &(g_cache[path] = std::move(ini));
}

// "Ayarlar.ini dosyasının 3. satırı okunamadı ve atlandı." and the like.
QString skippedLinesMessage(const QString& path, const QList<qsizetype>& lines) {
    QStringList numbers;
    for (qsizetype i = 0; i < lines.size() && i < kListedLines; ++i) numbers << QString::number(lines.at(i)) + u'.';
    QString list;
    if (numbers.size() == 1) {
        list = numbers.first() + QStringLiteral(" satırı");
    } else if (lines.size() <= kListedLines) {
        const QString last = numbers.takeLast();
        list = numbers.join(QStringLiteral(", ")) + QStringLiteral(" ve ") + last + QStringLiteral(" satırları");
    } else {
        list = numbers.join(QStringLiteral(", ")) + QStringLiteral(" satırları ve ")
            + QString::number(lines.size() - kListedLines) + QStringLiteral(" satır daha");
    }
    return QFileInfo(path).fileName() + QStringLiteral(" dosyasının ") + list + QStringLiteral(" okunamadı ve atlandı.");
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
    const QString path = fullPath(fileName);
    QString value = defaultValue;
    bool tellUnreadable = false;
    QString tellSkipped;
    {
        QMutexLocker lock(&g_cacheMutex);
        IniFile* ini = currentFile(path);
        if (!ini) return defaultValue;
        if (!ini->reported) {
            ini->reported = true;
            tellUnreadable = ini->load == Load::Unreadable;
            if (!tellUnreadable && !ini->badLines.isEmpty()) tellSkipped = skippedLinesMessage(path, ini->badLines);
        }
        if (ini->load == Load::Ok) {
            for (const Entry& e : std::as_const(ini->entries)) {
                if (sameName(e.section, section) && sameName(e.key, key)) {
                    value = e.value;
                    break;
                }
            }
        }
    }
    // Told without the lock: the message box runs events that may read settings again.
    if (tellUnreadable) Ui::current().HataKutusu(QStringLiteral("Hata"), QStringLiteral("Ini dosyadan okunamadı"));
    else if (!tellSkipped.isEmpty()) Ui::current().MesajGoster(tellSkipped, Ui::Uyari);
    return value;
}

QString IniUyarisiAl(const QString& fileName)
{
    const QString path = fullPath(fileName);
    QMutexLocker lock(&g_cacheMutex);
    IniFile* ini = currentFile(path);
    if (!ini || ini->reported) return {};
    ini->reported = true;
    if (ini->load == Load::Unreadable) return QStringLiteral("Ini dosyadan okunamadı: ") + path;
    return ini->badLines.isEmpty() ? QString() : skippedLinesMessage(path, ini->badLines);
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
    QMutexLocker lock(&g_cacheMutex); // also keeps two writers of this program apart
    IniFile ini;                      // a missing file starts empty: UTF-8, CRLF
    bool reported = false;
    if (const IniFile* existing = currentFile(path)) {
        if (existing->load == Load::Unreadable) return false;
        ini = *existing;
        reported = existing->reported;
    }
    QByteArrayList& lines = ini.lines;

    // Skipped lines are neither sections nor keys; they stay where they are.
    QList<std::optional<QString>> texts;
    texts.reserve(lines.size());
    for (const QByteArray& line : std::as_const(lines)) texts.append(lineText(line, ini.encoding));
    const auto blank = [&texts](qsizetype i) { return texts.at(i) && texts.at(i)->trimmed().isEmpty(); };

    qsizetype sectionStart = -1; // the header line
    qsizetype sectionEnd = lines.size(); // first line after the section
    for (qsizetype i = 0; i < texts.size(); ++i) {
        const auto name = texts.at(i) ? sectionName(*texts.at(i)) : std::nullopt;
        if (!name)
            continue;
        if (sectionStart >= 0) {
            sectionEnd = i;
            break;
        }
        if (sameName(*name, sec))
            sectionStart = i;
    }

    const QString v = value.trimmed();
    if (sectionStart >= 0) {
        qsizetype lastContent = sectionStart;
        bool done = false;
        for (qsizetype i = sectionStart + 1; i < sectionEnd; ++i) {
            if (!blank(i)) lastContent = i;
            const auto lineKey = texts.at(i) ? keyOf(*texts.at(i)) : std::nullopt;
            if (lineKey && sameName(*lineKey, k)) {
                const auto bytes = lineBytes(*lineKey + u'=' + v, ini.encoding); // the key keeps its spelling
                if (!bytes) return false;
                lines[i] = *bytes;
                done = true;
                break;
            }
        }
        if (!done) {
            const auto bytes = lineBytes(k + u'=' + v, ini.encoding);
            if (!bytes) return false;
            lines.insert(lastContent + 1, *bytes);
        }
    } else {
        const auto header = lineBytes(u'[' + sec + u']', ini.encoding);
        const auto bytes = lineBytes(k + u'=' + v, ini.encoding);
        if (!header || !bytes) return false;
        if (!lines.isEmpty() && !blank(lines.size() - 1)) lines.append(QByteArray());
        lines.append(*header);
        lines.append(*bytes);
    }

    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QByteArray bytes = ini.bom ? kBom : QByteArray();
    bytes += lines.join(ini.eol) + ini.eol;
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) return false;

    // What was written is what the next read finds, without reading it back.
    IniFile written = parse(bytes);
    written.stamp = stampOf(path);
    written.reported = reported;
    g_cache.insert(path, std::move(written));
    return true;
}
