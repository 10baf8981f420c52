/*
 * Embeds the build's version text in a dedicated ELF section and reads it back, either from the
 * compiled marker or from an executable file on disk. makeMarker fills the 64-byte marker at
 * compile time. versionSection walks a file's ELF header and section table to the section's bytes.
 * parseMarker turns either source into a normalised "a.b.c.d". ProgramVersiyonu prefers the
 * running file and falls back to the compiled marker.
 */
#include "core/version.h"

#include <QCoreApplication>
#include <QFile>
#include <QRegularExpression>

#include <cstring>

#ifndef TORVALA_VERSION_TEXT
#error "TORVALA_VERSION_TEXT must be defined by the build"
#endif

namespace {

constexpr char kOnEk[] = "TORVALA-VERSION:";
constexpr char kBolumAdi[] = ".torvala_version";
constexpr int kIsaretBoyu = 64;

} // namespace

struct TorvalaVersionMarker {
    char text[kIsaretBoyu];
};

namespace {

// The prefix, the version text and up to three ".0" pads (6 characters) must leave at least one
// zero byte in the 64.
static_assert(sizeof(kOnEk) - 1 + sizeof(TORVALA_VERSION_TEXT) - 1 + 6 < kIsaretBoyu,
              "TORVALA_VERSION_TEXT is too long for the version section");

// kOnEk + TORVALA_VERSION_TEXT, padded with ".0" to four numbers, zero filled.
constexpr TorvalaVersionMarker makeMarker()
{
    // Zero-initialised, so every byte after the text is a terminating zero.
    TorvalaVersionMarker m{};
    int n = 0;
    for (const char* p = kOnEk; *p; ++p)
        m.text[n++] = *p;
    int numbers = 1;
    for (const char* p = TORVALA_VERSION_TEXT; *p; ++p) {
        if (*p == '.')
            ++numbers;
        m.text[n++] = *p;
    }
    // Pads to four numbers by counting dots: "0.1" has one dot, so two numbers, and gets ".0.0".
    for (; numbers < 4; ++numbers) {
        m.text[n++] = '.';
        m.text[n++] = '0';
    }
    return m;
}

} // namespace

// External linkage so that a link can insist on this object file by symbol name
// (-Wl,--undefined=torvala_version_marker); "used" keeps it out of reach of the optimiser.
extern "C" {
extern const TorvalaVersionMarker torvala_version_marker;
}
// constinit forces the value at compile time, so its bytes sit in the file's section rather than
// being written at start-up.
__attribute__((used, section(".torvala_version"))) constinit const TorvalaVersionMarker torvala_version_marker =
    makeMarker();

namespace {

// "TORVALA-VERSION:a.b.c.d" (up to the first zero byte) -> "a.b.c.d"; empty when malformed.
QString parseMarker(const QByteArray& content)
{
    const qsizetype end = content.indexOf('\0');
    const QByteArray text = end < 0 ? content : content.left(end);
    const QByteArray prefix(kOnEk);
    if (!text.startsWith(prefix))
        return QString();
    static const QRegularExpression re(QStringLiteral("^(\\d{1,5})\\.(\\d{1,5})\\.(\\d{1,5})\\.(\\d{1,5})$"));
    const auto match = re.match(QString::fromLatin1(text.mid(prefix.size())));
    if (!match.hasMatch())
        return QString();
    QStringList parts;
    for (int i = 1; i <= 4; ++i) {
        const int v = match.captured(i).toInt();
        if (v > 65535)
            return QString();
        parts << QString::number(v);
    }
    return parts.join(u'.');
}

// Reads numbers of an ELF file in its own byte order; every read is bounds-checked.
class ElfFile {
public:
    explicit ElfFile(QFile& file) : m_file(file), m_size(file.size()) {}

    bool read(qint64 offset, qint64 length, QByteArray& out)
    {
        // length is compared with m_size - offset rather than offset + length, so the sum cannot
        // overflow.
        if (offset < 0 || length < 0 || offset > m_size || length > m_size - offset)
            return false;
        if (!m_file.seek(offset))
            return false;
        out = m_file.read(length);
        return out.size() == length;
    }

    void setBigEndian(bool big) { m_big = big; }

    quint64 number(const QByteArray& data, qsizetype offset, int bytes) const
    {
        // A field outside data reads as 0.
        if (offset < 0 || offset + bytes > data.size())
            return 0;
        quint64 v = 0;
        for (int i = 0; i < bytes; ++i) {
            // Little-endian reads the last byte first: bytes 34 12 give 0x1234.
            const int index = m_big ? i : bytes - 1 - i;
            v = (v << 8) | static_cast<unsigned char>(data.at(offset + index));
        }
        return v;
    }

private:
    QFile& m_file;
    qint64 m_size;
    bool m_big = false;
};

QByteArray versionSection(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    ElfFile elf(file);
    QByteArray ident;
    if (!elf.read(0, 16, ident) || !ident.startsWith("\x7F" "ELF"))
        return QByteArray();
    // Byte 4 is the ELF class (1 = 32-bit, 2 = 64-bit), byte 5 the data encoding (1 = little-, 2 =
    // big-endian).
    const int elfClass = ident.at(4);
    const int data = ident.at(5);
    if ((elfClass != 1 && elfClass != 2) || (data != 1 && data != 2))
        return QByteArray();
    const bool is64 = elfClass == 2;
    elf.setBigEndian(data == 2);

    QByteArray header;
    if (!elf.read(0, is64 ? 64 : 52, header))
        return QByteArray();
    // Standard ELF header fields: section table offset, entry size, entry count and index of the
    // section-name table.
    const quint64 shoff = is64 ? elf.number(header, 0x28, 8) : elf.number(header, 0x20, 4);
    const quint64 shentsize = elf.number(header, is64 ? 0x3A : 0x2E, 2);
    const quint64 shnum = elf.number(header, is64 ? 0x3C : 0x30, 2);
    const quint64 shstrndx = elf.number(header, is64 ? 0x3E : 0x32, 2);
    const quint64 minEntry = is64 ? 64 : 40;
    // An entry size of at most 256 and a 16-bit count keep the section table read below 16 MiB.
    if (shnum == 0 || shentsize < minEntry || shentsize > 256 || shstrndx >= shnum || shoff > quint64(file.size()))
        return QByteArray();

    QByteArray table;
    if (!elf.read(qint64(shoff), qint64(shnum * shentsize), table))
        return QByteArray();

    struct Section {
        quint64 name, type, offset, size;
    };
    auto section = [&](quint64 i) {
        const auto base = qsizetype(i * shentsize);
        Section s{};
        s.name = elf.number(table, base, 4);
        s.type = elf.number(table, base + 4, 4);
        // sh_offset and sh_size sit at 0x18 and 0x20 in 64-bit entries, at 0x10 and 0x14 in 32-bit
        // ones.
        s.offset = is64 ? elf.number(table, base + 0x18, 8) : elf.number(table, base + 0x10, 4);
        s.size = is64 ? elf.number(table, base + 0x20, 8) : elf.number(table, base + 0x14, 4);
        return s;
    };
    // SHT_NOBITS: such a section occupies no bytes in the file.
    constexpr quint64 kNoBits = 8;
    constexpr quint64 kMaxNames = 16 * 1024 * 1024;

    const Section names = section(shstrndx);
    QByteArray strtab;
    if (names.type == kNoBits || names.size > kMaxNames || names.offset > quint64(file.size())
        || !elf.read(qint64(names.offset), qint64(names.size), strtab))
        return QByteArray();

    const QByteArray wanted(kBolumAdi, sizeof(kBolumAdi)); // with its zero byte
    for (quint64 i = 0; i < shnum; ++i) {
        const Section s = section(i);
        // Comparing the name together with its zero byte rejects longer names with the same start,
        // such as ".torvala_versionX".
        if (s.name >= quint64(strtab.size()) || strtab.mid(qsizetype(s.name), wanted.size()) != wanted)
            continue;
        QByteArray content;
        // The first section with the name decides: oversized or unreadable content gives empty
        // text, and the search does not go on.
        if (s.type == kNoBits || s.size > 4096 || s.offset > quint64(file.size())
            || !elf.read(qint64(s.offset), qint64(s.size), content))
            return QByteArray();
        return content;
    }
    return QByteArray();
}

} // namespace

QString VersiyonAl(const QString& executablePath)
{
    if (executablePath.isEmpty())
        return QString();
    return parseMarker(versionSection(executablePath));
}

QString DerlenenVersiyon()
{
    const QString parsed = parseMarker(QByteArray(torvala_version_marker.text, kIsaretBoyu));
    if (!parsed.isEmpty())
        return parsed;
    // A version text that is not numeric: give it as built, padded.
    constexpr qsizetype prefix = sizeof(kOnEk) - 1;
    const char* version = torvala_version_marker.text + prefix;
    // The raw text after the prefix, bounded by the remaining 48 bytes; "1.2-beta" built as
    // "1.2-beta.0.0" is returned like that.
    return QString::fromLatin1(version, qsizetype(qstrnlen(version, kIsaretBoyu - prefix)));
}

QString ProgramVersiyonu()
{
    // applicationFilePath needs a QCoreApplication, so without one only the compiled version is
    // available.
    if (QCoreApplication::instance()) {
        const QString fromFile = VersiyonAl(QCoreApplication::applicationFilePath());
        if (!fromFile.isEmpty())
            return fromFile;
    }
    return DerlenenVersiyon();
}
