/*
 * Implements the database layer behind Database: named parameters, compact result storage, typed
 * row reads, connection strings, and dispatch to a backend chosen by the connection string's
 * provider. A backend fills a ResultSet through the append calls, which store cells and texts in
 * fixed-size blocks inside ResultData. When a result grows past the shared resident limit, its
 * Store writes the least recently used full blocks to a temporary file and reads them back on
 * demand. Database sends query, exec, call and stream through logged, which counts and times each
 * one and tracks transaction depth for nested begin, commit and rollback.
 */
#include "core/db/database.h"

#include "core/db/backend.h"
#include "core/db/odbcbackend.h"
#include "core/db/sqlitebackend.h"
#include "core/errorhandler.h"

#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryFile>

#include <algorithm>
#include <atomic>
#include <cstring>

// ---- errors and parameters ----

DatabaseError::DatabaseError(const QString& message)
    : std::runtime_error(message.toStdString()), m_message(message) {}

// Every item passes through set, so a later duplicate name (with or without a prefix, in any case)
// replaces the earlier value instead of adding a second entry.
Params::Params(std::initializer_list<std::pair<QString, QVariant>> items) {
    for (const auto& it : items) set(it.first, it.second);
}

QString Params::bareName(const QString& name) {
    // Only one leading prefix character is dropped: ":musteri" and "@musteri" both become
    // "musteri", while "::a" becomes ":a".
    if (name.startsWith(u':') || name.startsWith(u'@') || name.startsWith(u'$') || name.startsWith(u'?')) return name.mid(1);
    return name;
}

// The search is linear and keeps insertion order. A name that matches an existing one without
// regard to case overwrites that value but keeps the spelling the name was first given with.
Params& Params::set(const QString& name, const QVariant& value) {
    const QString bare = bareName(name);
    for (auto& it : m_items)
        if (it.first.compare(bare, Qt::CaseInsensitive) == 0) { it.second = value; return *this; }
    m_items.emplace_back(bare, value);
    return *this;
}

// Returns a pointer into m_items. It stays valid only until a set call adds a new item, because
// the vector may reallocate.
const QVariant* Params::find(const QString& name) const {
    const QString bare = bareName(name);
    for (const auto& it : m_items)
        if (it.first.compare(bare, Qt::CaseInsensitive) == 0) return &it.second;
    return nullptr;
}

// A missing name and an explicit NULL parameter both give an invalid QVariant here; only contains
// tells them apart.
QVariant Params::value(const QString& name) const {
    const QVariant* v = find(name);
    return v ? *v : QVariant();
}

// ---- results ----

ResultColumns::ResultColumns(QStringList columnNames) : names(std::move(columnNames)) {
    // When two column names differ only in case, the later one replaces the earlier one in the
    // hash. The exact-spelling pass in columnIndex still finds each by its own spelling.
    for (int i = 0; i < names.size(); ++i) index.insert(names[i].toLower(), i);
}

ResultSet::ResultSet() : ResultSet(QStringList()) {}

ResultSet::ResultSet(QStringList columns) : ResultSet(std::make_shared<const ResultColumns>(std::move(columns))) {}

// Each constructed ResultSet gets its own ResultData, even when the column list is shared; only
// copies of one ResultSet share cells.
ResultSet::ResultSet(std::shared_ptr<const ResultColumns> columns) : m_data(std::make_shared<ResultData>()) {
    m_data->cols = std::move(columns);
}

namespace {
// Process-wide limit read by every Store's trim; the default 48 << 20 is 50,331,648 bytes.
std::atomic<qint64> g_residentLimit{qint64(48) << 20};
} // namespace

// A zero or negative value restores the default; it does not switch the limit off.
void ResultData::setResidentLimit(qint64 bytes) { g_residentLimit = bytes > 0 ? bytes : qint64(48) << 20; }
qint64 ResultData::residentLimit() { return g_residentLimit; }

// The blocks of cells and texts. A block in memory has its bytes; a full block may be written
// once to the result's temporary file and dropped, and is read back from there when needed.
struct ResultData::Store {
    struct Block {
        QByteArray bytes;     // empty while only in the file
        // Set the first time the block is written out. A block that is read back and evicted again
        // reuses this copy, because only a block that is no longer last is evicted, and nothing
        // writes into such a block any more.
        qint64 fileOffset = -1;
        qint64 size = 0;      // bytes used
        // The value of clock at the block's latest touch; a smaller value means the block was used
        // longer ago.
        quint64 lastUse = 0;
        bool loaded = true;
    };
    std::vector<Block> cellBlocks, textBlocks;
    QTemporaryFile file;
    bool fileOpen = false;
    // Bytes counted against the limit; load adds to it and trim takes away from it.
    qint64 resident = 0;
    // Increases on every touch, which gives a strict least-recently-used order among blocks.
    quint64 clock = 0;
    // Stays true once any block has gone to the file, even after that block is read back.
    bool spilled = false;

    Block& touch(Block& b) {
        b.lastUse = ++clock;
        return b;
    }
    // Reads an evicted block back at its recorded offset. A short read or a failed seek raises
    // DatabaseError. The trim that follows passes this block as keep, so bringing it in evicts
    // other blocks, never itself.
    void load(Block& b) {
        if (b.loaded) return;
        b.bytes.resize(b.size);
        if (!file.seek(b.fileOffset) || file.read(b.bytes.data(), b.size) != b.size)
            throw DatabaseError(QStringLiteral("Sonuç geçici dosyadan okunamadı: ") + file.errorString());
        b.loaded = true;
        resident += b.size;
        touch(b);
        trim(&b);
    }
    // Past the limit, the least recently used full blocks leave memory. The last block of each
    // kind is still being filled, and keep stays; so does the block of each kind used last, or
    // reading one row (its cells in one block, its texts in another) would send each block out
    // to bring the other in, row after row.
    void trim(const Block* keep = nullptr) {
        // The limit is read once, so a change made during this call takes effect at the next trim.
        const qint64 limit = g_residentLimit;
        // Finds the loaded block with the highest lastUse in one list; the result is nullptr when
        // none is loaded.
        const auto latest = [](const std::vector<Block>& list) {
            const Block* l = nullptr;
            for (const Block& b : list)
                if (b.loaded && (!l || b.lastUse > l->lastUse)) l = &b;
            return l;
        };
        const Block* latestCells = latest(cellBlocks);
        const Block* latestTexts = latest(textBlocks);
        // Each pass evicts one block. The loop ends when the total is under the limit or when no
        // block may leave.
        while (resident > limit) {
            Block* oldest = nullptr;
            for (auto* list : {&cellBlocks, &textBlocks})
                for (size_t k = 0; k + 1 < list->size(); ++k) {
                    Block& b = (*list)[k];
                    if (!b.loaded || &b == keep || &b == latestCells || &b == latestTexts) continue;
                    if (!oldest || b.lastUse < oldest->lastUse) oldest = &b;
                }
            // When every loaded block is protected, trim returns with resident still above the
            // limit. For example, with a limit smaller than one 262,144-byte cell block, the
            // current cell block and text block stay in memory regardless.
            if (!oldest) return;
            // A block that already has a file copy only gives up its memory; it is not written
            // again.
            if (oldest->fileOffset < 0) {
                // The temporary file is opened only at the first spill, so a result that stays
                // under the limit never touches the disk. QTemporaryFile removes the file when the
                // Store is destroyed.
                if (!fileOpen) {
                    file.setFileTemplate(QDir::tempPath() + QStringLiteral("/torvala-sonuc-XXXXXX"));
                    if (!file.open()) throw DatabaseError(QStringLiteral("Sonuç için geçici dosya açılamadı: ") + file.errorString());
                    fileOpen = true;
                }
                // Blocks are appended at the end of the file, so the offsets recorded earlier stay
                // valid.
                const qint64 at = file.size();
                if (!file.seek(at) || file.write(oldest->bytes.constData(), oldest->size) != oldest->size)
                    throw DatabaseError(QStringLiteral("Sonuç geçici dosyaya yazılamadı: ") + file.errorString());
                oldest->fileOffset = at;
            }
            oldest->bytes = QByteArray();
            oldest->loaded = false;
            resident -= oldest->size;
            spilled = true;
        }
    }
};

// Store is hidden behind a unique_ptr so the header does not have to define it.
ResultData::ResultData() : m_store(std::make_unique<Store>()) {}
ResultData::~ResultData() = default;

qint64 ResultData::residentBytes() const { return m_store->resident; }
bool ResultData::spilled() const { return m_store->spilled; }

// Cell i is slot i % 16384 of block i / 16384; for example, i = 40000 is block 2, slot 7232. The
// block is touched before load so that trim treats it as the most recent. The caller keeps i below
// count.
ResultData::Cell ResultData::at(size_t i) const {
    Store::Block& b = m_store->touch(m_store->cellBlocks[i / kBlockCells]);
    m_store->load(b);
    // The cell is copied out by value, so it stays usable even after its block is evicted later.
    return reinterpret_cast<const Cell*>(b.bytes.constData())[i % kBlockCells];
}

// A new cell block is started when count is a multiple of 16384 (count 0 starts the first block).
// With 16-byte cells, each block is 16384 × 16 = 262,144 bytes.
void ResultData::push(const Cell& c) {
    Store& st = *m_store;
    if (count % kBlockCells == 0) {
        Store::Block b;
        b.size = qint64(kBlockCells * sizeof(Cell));
        b.bytes = QByteArray(b.size, Qt::Uninitialized);
        st.cellBlocks.push_back(std::move(b));
        st.resident += st.cellBlocks.back().size;
        st.touch(st.cellBlocks.back());
        // The block just added is the latest cell block and the last one in its list, so this trim
        // can evict only older full blocks.
        st.trim();
    }
    Store::Block& b = st.cellBlocks.back();
    st.load(b);
    // Writes into the slot count % 16384; count grows only after the copy succeeds.
    std::memcpy(b.bytes.data() + (count % kBlockCells) * sizeof(Cell), &c, sizeof(Cell));
    ++count;
}

// The block index and offset come from the cell that pushText wrote.
const char* ResultData::textData(const Cell& c) const {
    Store::Block& b = m_store->touch(m_store->textBlocks[c.t.block]);
    m_store->load(b);
    return b.bytes.constData() + c.t.offset;
}

QVariant ResultData::cell(int row, int column) const {
    // Cells are stored row after row; with width 5, row 3 and column 2 is cell 3 × 5 + 2 = 17.
    const Cell c = at(size_t(row) * size_t(width()) + size_t(column));
    switch (c.type) {
    case Integer: return QVariant(c.i);
    case Real: return QVariant(c.d);
    // The UTF-8 bytes are decoded again on every read; no QString is cached.
    case Text: return QVariant(QString::fromUtf8(textData(c), qsizetype(c.size)));
    case Blob: return QVariant(QByteArray(textData(c), qsizetype(c.size)));
    case Null: break;
    }
    return QVariant();
}

void ResultData::pushText(const char* data, int size, bool blob) {
    Store& st = *m_store;
    // A text goes into the last block while it fits; a longer one gets a block of its own.
    if (st.textBlocks.empty() || st.textBlocks.back().size + size > st.textBlocks.back().bytes.size()) {
        Store::Block b;
        b.bytes = QByteArray(std::max<qsizetype>(kTextBlock, size), Qt::Uninitialized);
        st.textBlocks.push_back(std::move(b));
        st.resident += st.textBlocks.back().bytes.size();
        st.touch(st.textBlocks.back());
        st.trim();
    }
    Store::Block& b = st.textBlocks.back();
    st.load(b);
    Cell c;
    c.type = blob ? Blob : Text;
    c.size = quint32(size);
    // Block and offset are recorded before b.size grows, so they point at the start of this text.
    c.t.block = quint32(st.textBlocks.size() - 1);
    c.t.offset = quint32(b.size);
    // An empty text or blob may come as a null pointer, which memcpy may not be given.
    if (size > 0) std::memcpy(b.bytes.data() + b.size, data, size_t(size));
    b.size += size;
    // The cell is pushed after the bytes are written, so the cell never refers to a text that is
    // not in place yet.
    push(c);
}

// A backend appends exactly columnCount cells per row, in column order. rowCount is count divided
// by width, so a row that is only partly appended is not counted.
void ResultSet::appendInteger(qint64 v) {
    ResultData::Cell c;
    c.type = ResultData::Integer;
    c.i = v;
    m_data->push(c);
}

void ResultSet::appendReal(double v) {
    ResultData::Cell c;
    c.type = ResultData::Real;
    c.d = v;
    m_data->push(c);
}

void ResultSet::appendText(const char* utf8, int size, bool blob) { m_data->pushText(utf8, size, blob); }

void ResultSet::appendRow(const ResultSet& from, int r) {
    const ResultData& f = *from.m_data;
    const size_t w = size_t(from.columnCount());
    for (size_t c = 0; c < w; ++c) {
        const ResultData::Cell cell = f.at(size_t(r) * w + c);
        // A text cell's block and offset refer to the source's store, so its bytes are written
        // again into the target's own text blocks. Other cells hold their value inside the cell
        // and are copied unchanged.
        if (cell.type == ResultData::Text || cell.type == ResultData::Blob) {
            // The text is copied before the target result may move anything.
            const QByteArray bytes(f.textData(cell), qsizetype(cell.size));
            m_data->pushText(bytes.constData(), int(bytes.size()), cell.type == ResultData::Blob);
        } else {
            m_data->push(cell);
        }
    }
}

std::shared_ptr<const ResultColumns> ReadResultStream::columns() const { return m_rows.columnInfo(); }

// Copies rows from m_next onward. For example, with 250 rows and maxRows 100, successive fetches
// return 100, 100 and 50, then 0 with atEnd true.
int ReadResultStream::fetch(ResultSet& into, int maxRows) {
    int n = 0;
    for (; n < maxRows && m_next < m_rows.rowCount(); ++n) into.appendRow(m_rows, m_next++);
    return n;
}

void ResultSet::append(const QVariant& v) {
    // An invalid or null variant becomes a Null cell, which the Row readers return as empty text,
    // 0 or false.
    if (!v.isValid() || v.isNull()) { appendNull(); return; }
    switch (v.typeId()) {
    // bool and the small integer types are widened to a 64-bit Integer cell, so a bool reads back
    // as LongLong 0 or 1, which boolean() handles.
    case QMetaType::Bool: case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Long: case QMetaType::ULong: case QMetaType::Short: case QMetaType::UShort: case QMetaType::Char:
    case QMetaType::UChar:
        appendInteger(v.toLongLong());
        return;
    case QMetaType::Double: case QMetaType::Float: appendReal(v.toDouble()); return;
    case QMetaType::QByteArray: {
        const QByteArray b = v.toByteArray();
        appendText(b.constData(), int(b.size()), true);
        return;
    }
    // Dates and date-times are stored as text in the first format that Row::dateTime tries.
    case QMetaType::QDate: {
        const QByteArray b = v.toDate().toString(QStringLiteral("yyyy-MM-dd 00:00:00")).toUtf8();
        appendText(b.constData(), int(b.size()));
        return;
    }
    case QMetaType::QDateTime: {
        const QByteArray b = v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toUtf8();
        appendText(b.constData(), int(b.size()));
        return;
    }
    default: {
        const QByteArray b = v.toString().toUtf8();
        appendText(b.constData(), int(b.size()));
    }
    }
}

// Returns -1 when no column matches, whether by exact spelling or ignoring case; Row::index turns
// that into an error.
int ResultData::columnIndex(const QString& name) const {
    // Exact spelling first: most reads name the column as the statement does.
    for (int i = 0; i < cols->names.size(); ++i)
        if (cols->names[i] == name) return i;
    auto it = cols->index.constFind(name.toLower());
    return it == cols->index.cend() ? -1 : *it;
}

Row ResultSet::first() const {
    if (empty()) throw DatabaseError(QStringLiteral("Sorgu hiç satır döndürmedi"));
    return row(0);
}

// Every name-based reader in Row goes through here, so an unknown name raises DatabaseError before
// any cell is read.
int Row::index(const QString& column) const {
    const int i = m_data->columnIndex(column);
    if (i < 0) throw DatabaseError(QStringLiteral("Alan bulunamadı: ") + column);
    return i;
}

bool Row::has(const QString& column) const { return m_data->columnIndex(column) >= 0; }
QVariant Row::value(const QString& column) const { return m_data->cell(m_row, index(column)); }
QVariant Row::value(int column) const { return m_data->cell(m_row, column); }
bool Row::isNull(const QString& column) const { return m_data->isNull(m_row, index(column)); }
QString Row::text(const QString& column) const { return text(index(column)); }
qint64 Row::integer(const QString& column) const { return integer(index(column)); }
double Row::number(const QString& column) const { return number(index(column)); }
bool Row::boolean(const QString& column) const { return boolean(index(column)); }

QString Row::text(int column) const {
    const QVariant v = m_data->cell(m_row, column);
    if (v.isNull()) return QString();
    // A Real cell is written with 15 significant digits, so the stored sum 0.1 + 0.2 reads as
    // "0.3" and not as 0.30000000000000004.
    if (v.typeId() == QMetaType::Double) return QString::number(v.toDouble(), 'g', 15);
    return v.toString();
}

// A Real cell is truncated toward zero: 2.9 gives 2 and -2.9 gives -2. Text is trimmed and parsed
// first as an integer, then as a number, so " 12.7 " gives 12. An empty non-NULL text raises
// DatabaseError, naming the column.
qint64 Row::integer(int column) const {
    const QVariant v = m_data->cell(m_row, column);
    if (v.isNull()) return 0;
    if (v.typeId() == QMetaType::Double) return qint64(v.toDouble());
    if (v.typeId() == QMetaType::QString) {
        bool ok = false;
        const QString s = v.toString().trimmed();
        const qint64 i = s.toLongLong(&ok);
        if (ok) return i;
        const double d = s.toDouble(&ok);
        if (ok) return qint64(d);
        throw DatabaseError(QStringLiteral("'") + s + QStringLiteral("' sayıya çevrilemedi (") + m_data->cols->names[column] + u')');
    }
    return v.toLongLong();
}

// Unlike integer, there is no fallback here: text that does not parse as a number raises
// DatabaseError, naming the column.
double Row::number(int column) const {
    const QVariant v = m_data->cell(m_row, column);
    if (v.isNull()) return 0;
    if (v.typeId() == QMetaType::QString) {
        bool ok = false;
        const double d = v.toString().trimmed().toDouble(&ok);
        if (!ok) throw DatabaseError(QStringLiteral("'") + v.toString() + QStringLiteral("' sayıya çevrilemedi (")
                                     + m_data->cols->names[column] + u')');
        return d;
    }
    return v.toDouble();
}

// Text cells arrive as QString and take the default branch: "TRUE" gives true, "" and "false" give
// false, "0" gives false, "1.5" gives true, and "evet" raises DatabaseError.
bool Row::boolean(int column) const {
    const QVariant v = m_data->cell(m_row, column);
    if (v.isNull()) return false;
    switch (v.typeId()) {
    case QMetaType::Bool: return v.toBool();
    case QMetaType::LongLong: case QMetaType::Int: return v.toLongLong() != 0;
    case QMetaType::Double: return v.toDouble() != 0;
    default: {
        const QString s = v.toString().trimmed();
        if (s.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0) return true;
        if (s.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0 || s.isEmpty()) return false;
        bool ok = false;
        const double d = s.toDouble(&ok);
        if (ok) return d != 0;
        throw DatabaseError(QStringLiteral("'") + s + QStringLiteral("' mantıksal değere çevrilemedi (")
                            + m_data->cols->names[column] + u')');
    }
    }
}

QDateTime Row::dateTime(const QString& column) const {
    const QVariant v = value(column);
    if (v.isNull()) return {};
    if (v.typeId() == QMetaType::QDateTime) return v.toDateTime();
    if (v.typeId() == QMetaType::QDate) return QDateTime(v.toDate(), QTime(0, 0));
    const QString s = v.toString().trimmed();
    // The formats are tried in order and the first valid parse wins. Text that matches none of
    // them gives an invalid QDateTime; no exception is raised.
    for (const char* f : {"yyyy-MM-dd HH:mm:ss", "yyyy-MM-dd HH:mm:ss.zzz", "yyyy-MM-ddTHH:mm:ss", "yyyy-MM-dd"}) {
        const QDateTime dt = QDateTime::fromString(s, QString::fromLatin1(f));
        if (dt.isValid()) return dt;
    }
    return {};
}

// ---- connection strings ----

namespace {

// A value as it is written into a connection string: wrapped in braces, with every '}' doubled,
// when it holds a character that would end or change it; otherwise as it is.
QString braced(const QString& v) {
    // Example: "se;c}ret" becomes "{se;c}}ret}", and the ConnectionString constructor reads it
    // back as "se;c}ret". An empty value is written as it is.
    return (v.contains(u';') || v.contains(u'{') || v.contains(u'}') || v.startsWith(u' ') || v.endsWith(u' '))
        ? u'{' + QString(v).replace(u'}', QStringLiteral("}}")) + u'}'
        : v;
}

} // namespace

QString ConnectionString::sqlServer(const QString& login, const QString& database, const QString& server,
                                    const QString& port, const QString& password, const QString& applicationName) {
    // Server and port are joined with a comma, so "srv" and "1500" become "srv,1500", which toOdbc
    // splits again at the last comma.
    return sqlServer(login, database, server + u',' + port, password, applicationName);
}

QString ConnectionString::sqlServer(const QString& login, const QString& database, const QString& dataSource,
                                    const QString& password, const QString& applicationName) {
    // Keys are always written in this fixed order, with Provider first.
    return QStringLiteral("Provider=SQLOLEDB.1;Persist Security Info=True;Auto Translate=False;User ID=") + braced(login)
        + QStringLiteral(";Initial Catalog=") + braced(database) + QStringLiteral(";Data Source=") + braced(dataSource)
        + QStringLiteral(";Password=") + braced(password) + QStringLiteral(";Application Name=") + braced(applicationName);
}

QString ConnectionString::embedded(const QString& file, const QString& applicationName) {
    return QStringLiteral("Provider=Torvala.SQLite;Data Source=") + braced(file) + QStringLiteral(";Application Name=")
        + braced(applicationName);
}

ConnectionString::ConnectionString(const QString& text) {
    // key=value pairs separated by ';'. A value holding ';' is wrapped in braces, a '}' inside
    // the braces doubled.
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n) {
        // When no '=' is left, parsing ends and any remaining text is ignored.
        const qsizetype eq = text.indexOf(u'=', i);
        if (eq < 0) break;
        const QString key = text.mid(i, eq - i).trimmed();
        qsizetype end;
        QString value;
        if (eq + 1 < n && text[eq + 1] == u'{') {
            end = eq + 2;
            // The loop stops at a single '}'; each doubled "}}" adds one '}' and skips two
            // characters. A brace that is never closed takes the rest of the text as the value.
            while (end < n && !(text[end] == u'}' && (end + 1 == n || text[end + 1] != u'}'))) {
                value += text[end];
                end += text[end] == u'}' ? 2 : 1;
            }
            // Anything between the closing brace and the next ';' is dropped.
            end = text.indexOf(u';', end);
            if (end < 0) end = n;
        } else {
            end = text.indexOf(u';', eq + 1);
            if (end < 0) end = n;
            // An unbraced value is kept untrimmed, while the key is trimmed.
            value = text.mid(eq + 1, end - eq - 1);
        }
        // Pairs with empty keys are dropped. Duplicate keys are all kept, but value returns only
        // the first.
        if (!key.isEmpty()) m_pairs.emplace_back(key, value);
        i = end + 1;
    }
}

// Keys are compared without regard to case; a missing key gives a null QString.
QString ConnectionString::value(const QString& key) const {
    for (const auto& p : m_pairs)
        if (p.first.compare(key, Qt::CaseInsensitive) == 0) return p.second;
    return {};
}

bool ConnectionString::isEmbedded() const {
    return provider().compare(QLatin1String(kEmbeddedProvider), Qt::CaseInsensitive) == 0;
}

// "srv,1500" gives SERVER=srv and PORT=1500, while "srv" alone gives PORT=1433. The provider is
// not consulted here.
QString ConnectionString::toOdbc() const {
    const QString source = value(QStringLiteral("Data Source"));
    QString host = source, port;
    const qsizetype comma = source.lastIndexOf(u',');
    if (comma >= 0) { host = source.left(comma).trimmed(); port = source.mid(comma + 1).trimmed(); }
    QString out = QStringLiteral("DRIVER={FreeTDS};SERVER=") + braced(host);
    out += QStringLiteral(";PORT=") + (port.isEmpty() ? QStringLiteral("1433") : braced(port));
    out += QStringLiteral(";DATABASE=") + braced(value(QStringLiteral("Initial Catalog")));
    out += QStringLiteral(";UID=") + braced(value(QStringLiteral("User ID")));
    out += QStringLiteral(";PWD=") + braced(value(QStringLiteral("Password")));
    out += QStringLiteral(";APP=") + braced(applicationName());
    // Character data travels as UTF-8 between the driver and the program; the server converts.
    out += QStringLiteral(";TDS_Version=7.4;ClientCharset=UTF-8");
    return out;
}

QString ConnectionString::redacted() const {
    QStringList parts;
    // Values are braced again, so the redacted text still parses as a connection string.
    for (const auto& p : m_pairs) parts << p.first + u'=' + (GizliAnahtarMi(p.first) ? QStringLiteral("***") : braced(p.second));
    return parts.join(u';');
}

// ---- Database ----

Database::Database() = default;
// Destroying a Database closes the stream connection and the main connection.
Database::~Database() { close(); }

// The backend becomes current only after its open succeeds, so a throwing open leaves this
// Database closed. Providers: "Torvala.SQLite" gives SQLite; an empty provider or one starting
// with SQLOLEDB or SQLNCLI (for example "SQLNCLI11") gives ODBC; anything else raises
// DatabaseError.
void Database::open(const QString& connectionString) {
    close();
    const ConnectionString cs(connectionString);
    std::unique_ptr<DatabaseBackend> b;
    if (cs.isEmbedded()) b = std::make_unique<SqliteBackend>();
    else if (cs.provider().isEmpty() || cs.provider().startsWith(QLatin1String("SQLOLEDB"), Qt::CaseInsensitive)
             || cs.provider().startsWith(QLatin1String("SQLNCLI"), Qt::CaseInsensitive))
        b = std::make_unique<OdbcBackend>();
    else throw DatabaseError(QStringLiteral("Bilinmeyen veritabanı sağlayıcısı: ") + cs.provider());
    b->open(cs, m_connectTimeout);
    m_backend = std::move(b);
    m_connectionString = connectionString;
    // A new connection starts outside any transaction.
    m_txDepth = 0;
}

void Database::close() {
    // The streams' connection is closed first, so any stream still open fails at its next fetch.
    if (m_streamBackend) m_streamBackend->close();
    m_streamBackend.reset();
    if (m_backend) m_backend->close();
    m_backend.reset();
    m_txDepth = 0;
}

bool Database::isOpen() const { return m_backend && m_backend->isOpen(); }

bool Database::isEmbedded() const {
    return ConnectionString(m_connectionString).isEmbedded();
}

bool Database::reopen() {
    const QString cs = m_connectionString;
    close();
    // An empty string means no open ever succeeded, so there is nothing to reopen.
    if (cs.isEmpty()) return false;
    try {
        open(cs);
        return true;
    } catch (const DatabaseError&) {
        m_connectionString = cs; // kept, so a later attempt uses the same string
        return false;
    }
}

void Database::injectConnectionLoss(const QString& message) {
    // A null message is replaced with an empty, non-null string before it reaches the backend.
    if (m_backend) m_backend->injectConnectionLoss(message.isNull() ? QStringLiteral("") : message);
}

void Database::injectStreamLoss(const QString& message) {
    if (m_streamBackend) m_streamBackend->injectConnectionLoss(message.isNull() ? QStringLiteral("") : message);
}

void* Database::sqliteHandle() const { return m_backend ? m_backend->sqliteHandle() : nullptr; }

template <class F>
auto Database::logged(const QString& kind, const QString& text, F&& f) {
    // A closed database raises DatabaseError before the statement is counted or logged.
    if (!m_backend) throw DatabaseError(QStringLiteral("Veritabanı bağlantısı kapalı"));
    // Statements are counted even while the log is off.
    ++m_statementCount;
    if (!m_logEnabled) return f();
    // A long session keeps only the recent part of the log.
    if (m_log.size() >= kStatementLogLimit) m_log.erase(m_log.begin(), m_log.begin() + qsizetype(kStatementLogLimit / 2));
    QElapsedTimer t;
    t.start();
    StatementLogEntry e{kind, text, 0, 0, false};
    try {
        auto r = f();
        e.micros = t.nsecsElapsed() / 1000;
        if constexpr (std::is_same_v<decltype(r), ResultSet>) e.rows = r.rowCount();
        else if constexpr (std::is_same_v<decltype(r), CallResult>) e.rows = r.rows.rowCount();
        else if constexpr (std::is_same_v<decltype(r), std::unique_ptr<ResultStream>>) e.rows = 0;
        else e.rows = int(r);
        m_log.push_back(std::move(e));
        return r;
    } catch (...) {
        e.micros = t.nsecsElapsed() / 1000;
        e.failed = true;
        m_log.push_back(std::move(e));
        throw;
    }
}

ResultSet Database::query(const QString& sql, const Params& params) {
    return logged(QStringLiteral("query"), sql, [&] { return m_backend->run(sql, params, m_commandTimeout, nullptr); });
}

// Any rows the statement returns are discarded; only the affected count is returned and logged.
int Database::exec(const QString& sql, const Params& params) {
    return logged(QStringLiteral("exec"), sql, [&] {
        int affected = 0;
        m_backend->run(sql, params, m_commandTimeout, &affected);
        return affected;
    });
}

CallResult Database::call(const QString& procedure, const Params& params) {
    return logged(QStringLiteral("call"), procedure, [&] { return m_backend->call(procedure, params, m_commandTimeout); });
}

DatabaseBackend& Database::streamBackend() {
    const ConnectionString cs(m_connectionString);
    // An in-memory database exists on its own connection only. On the server a stream inside
    // the session's transaction stays on the session's connection: another connection would
    // wait for the rows that transaction holds locked.
    if (cs.isEmbedded() ? cs.value(QStringLiteral("Data Source")) == QLatin1String(":memory:") : m_txDepth > 0)
        return *m_backend;
    // The streams' connection is opened on first use with the same string, and opened again if it
    // is found closed, for example after an injected stream loss.
    if (!m_streamBackend || !m_streamBackend->isOpen()) {
        std::unique_ptr<DatabaseBackend> b;
        if (cs.isEmbedded()) b = std::make_unique<SqliteBackend>();
        else b = std::make_unique<OdbcBackend>();
        b->open(cs, m_connectTimeout);
        m_streamBackend = std::move(b);
    }
    return *m_streamBackend;
}

std::unique_ptr<ResultStream> Database::stream(const QString& sql, const Params& params) {
    // streamBackend runs inside the logged call, so a failure to open the streams' connection is
    // also logged as a failed stream.
    return logged(QStringLiteral("stream"), sql, [&] { return streamBackend().openStream(sql, params, m_commandTimeout); });
}

// Not routed through logged, so this call is neither counted nor logged.
std::vector<ProcedureParameter> Database::procedureParameters(const QString& procedure) {
    if (!m_backend) throw DatabaseError(QStringLiteral("Veritabanı bağlantısı kapalı"));
    return m_backend->procedureParameters(procedure);
}

void Database::begin() {
    if (!m_backend) throw DatabaseError(QStringLiteral("Veritabanı bağlantısı kapalı"));
    // The depth grows only after the backend's begin succeeds, so a failed begin leaves the depth
    // unchanged.
    m_backend->begin(m_txDepth + 1);
    ++m_txDepth;
}

void Database::commit() {
    if (m_txDepth <= 0) throw DatabaseError(QStringLiteral("Açık bir işlem (transaction) yok"));
    if (!m_backend) throw DatabaseError(QStringLiteral("Veritabanı bağlantısı kapalı"));
    // The depth drops only after the backend's commit succeeds; a failed commit leaves the level
    // open for the guard's rollback.
    m_backend->commit(m_txDepth);
    --m_txDepth;
}

void Database::rollback() {
    // At depth 0 this does nothing, so a guard destroyed after close or reopen is harmless.
    if (m_txDepth <= 0) return;
    // The depth drops even without a backend, which keeps the count matched to the guards being
    // unwound.
    if (m_backend) m_backend->rollback(m_txDepth);
    --m_txDepth;
}

Transaction::~Transaction() {
    if (!m_done) {
        // A destructor that threw during stack unwinding would terminate the program, so rollback
        // errors are swallowed.
        try {
            m_db.rollback();
        } catch (...) {
        }
    }
}

void Transaction::commit() {
    m_db.commit();
    // m_done is set only after commit returns, so a commit that throws still leads to a rollback
    // when the guard is destroyed.
    m_done = true;
}

QString sqlQuote(const QString& text) {
    // Example: it's becomes 'it''s'.
    return u'\'' + QString(text).replace(u'\'', QStringLiteral("''")) + u'\'';
}

// The name comes back as the list spells it: "ad" checked against {"AD"} returns "AD". An empty
// list rejects every name.
QString sqlTanimlayici(const QString& ad, const QStringList& izinli) {
    for (const QString& i : izinli)
        if (i.compare(ad, Qt::CaseInsensitive) == 0) return i;
    throw DatabaseError(QStringLiteral("Geçersiz alan adı: ") + ad);
}

bool HataKontrol(const QString& message) {
    // The list is built once. Each text is matched as a substring, ignoring case, so a driver
    // message that contains "08S01" anywhere counts as a lost connection. The layer's own
    // "Veritabanı bağlantısı kapalı" is included, so a statement on a closed Database counts as a
    // lost connection too.
    static const QStringList texts = {
        // The server connection's own texts.
        QStringLiteral("Parametre nesnesi hatalı tanımlanmış."),
        QStringLiteral("cannot perform this operation on a closed dataset"),
        QStringLiteral("[DBNETLIB][Connection"),
        QStringLiteral("Bağlantı başarısız oldu"),
        QStringLiteral("Socket Error # 10053"),
        QStringLiteral("Socket Error # 10054"),
        // unixODBC / FreeTDS when the server goes away or the link breaks.
        QStringLiteral("Communication link failure"),
        QStringLiteral("08S01"),
        QStringLiteral("Adaptive Server connection failed"),
        QStringLiteral("Adaptive Server is unavailable"),
        QStringLiteral("Adaptive Server connection timed out"),
        QStringLiteral("Write to the server failed"),
        QStringLiteral("Read from the server failed"),
        QStringLiteral("Connection reset by peer"),
        QStringLiteral("Broken pipe"),
        QStringLiteral("Unable to connect to data source"),
        QStringLiteral("Server closed connection"),
        // SQLite and this layer when the database file or the connection is gone.
        QStringLiteral("disk I/O error"),
        QStringLiteral("unable to open database file"),
        QStringLiteral("Veritabanı bağlantısı kapalı"),
        QStringLiteral("Driver not loaded"),
    };
    for (const QString& t : texts)
        if (message.contains(t, Qt::CaseInsensitive)) return true;
    return false;
}
