/*
 * Turns one T-SQL text into SQLite SQL, or into a stored-procedure call when it begins with EXEC.
 * The text goes through a pipeline: tokenize, then mergeNames, then dropHints. A leading EXEC is
 * parsed by parseExec. Anything else is first cut at a later EXEC, then passed through
 * checkSupported and buildTree, and finally emitted by emitSeq. emitSeq turns each tree level into
 * items and splits them at boundary keywords and operators. Each segment between boundaries may
 * have its '+' chain rewritten into tsql_add calls. Every construct it cannot map throws
 * TsqlError. Token positions stay offsets into the original text, so the untranslated rest can be
 * cut from it.
 */
#include "core/db/tsqlcompat.h"

#include <QHash>
#include <QSet>

namespace {

// Space also stands for comments. QuotedIdent text always carries double quotes, because [x] is
// rewritten to "x". Multi-part names merged by mergeNames become Ident.
enum class T { Space, String, Number, Ident, QuotedIdent, Param, Op, LParen, RParen, Comma, Semicolon, Dot };

struct Tok {
    T type;
    QString text;
    qsizetype pos = 0; // where the token starts in the statement text
};

// Parentheses and CASE ... END nest at most this deep. The translation descends once per
// level; the limit keeps it far from the end of the stack (also of a worker thread's smaller
// one) and far above what a statement of the program needs.
constexpr int kMaxNesting = 200;

// '@' and '#' start identifiers, so variables, @@ names and temp tables reach checkSupported as
// Ident tokens, where it can refuse them.
bool isIdentStart(QChar c) { return c.isLetter() || c == u'_' || c == u'@' || c == u'#'; }
bool isIdentPart(QChar c) { return c.isLetterOrNumber() || c == u'_' || c == u'@' || c == u'#' || c == u'$'; }

QString upper(const QString& s) { return s.toUpper(); }

// Throws TsqlError on an unclosed comment, string, bracket or double quote, and on any character
// outside the known operators.
std::vector<Tok> tokenize(const QString& s) {
    std::vector<Tok> out;
    const qsizetype n = s.size();
    qsizetype i = 0;
    auto push = [&](T t, QString text) { out.push_back({t, std::move(text), i}); };
    while (i < n) {
        const QChar c = s[i];
        if (c.isSpace()) {
            qsizetype j = i;
            while (j < n && s[j].isSpace()) ++j;
            push(T::Space, s.mid(i, j - i));
            i = j;
        } else if (c == u'-' && i + 1 < n && s[i + 1] == u'-') {
            // The comment ends before the newline, so the newline becomes the next Space token.
            qsizetype j = s.indexOf(u'\n', i);
            if (j < 0) j = n;
            push(T::Space, QStringLiteral(" "));
            i = j;
        } else if (c == u'/' && i + 1 < n && s[i + 1] == u'*') {
            qsizetype j = s.indexOf(QStringLiteral("*/"), i + 2);
            if (j < 0) throw TsqlError(QStringLiteral("Kapanmamış açıklama (/*) ifadede"));
            push(T::Space, QStringLiteral(" "));
            i = j + 2;
        } else if (c == u'\'' || ((c == u'N' || c == u'n') && i + 1 < n && s[i + 1] == u'\'')) {
            qsizetype j = (c == u'\'') ? i + 1 : i + 2;
            // start is the opening quote, so the token text drops an N prefix. pos still points at
            // the N.
            const qsizetype start = j - 1;
            for (;;) {
                if (j >= n) throw TsqlError(QStringLiteral("Kapanmamış metin sabiti ifadede"));
                if (s[j] == u'\'') {
                    // A doubled quote is an escaped quote inside the literal: 'it''s' is one
                    // token.
                    if (j + 1 < n && s[j + 1] == u'\'') { j += 2; continue; }
                    break;
                }
                ++j;
            }
            push(T::String, s.mid(start, j - start + 1));
            i = j + 1;
        } else if (c.isDigit() || (c == u'.' && i + 1 < n && s[i + 1].isDigit())) {
            qsizetype j = i;
            while (j < n && (s[j].isDigit() || s[j] == u'.')) ++j;
            // An exponent is taken only when a digit follows, optionally after a sign. "2E-3" is
            // one number, but in "1e" the e starts an identifier.
            if (j < n && (s[j] == u'e' || s[j] == u'E') && j + 1 < n
                && (s[j + 1].isDigit() || ((s[j + 1] == u'-' || s[j + 1] == u'+') && j + 2 < n && s[j + 2].isDigit()))) {
                j += 2;
                while (j < n && s[j].isDigit()) ++j;
            }
            push(T::Number, s.mid(i, j - i));
            i = j;
        } else if (isIdentStart(c)) {
            qsizetype j = i + 1;
            while (j < n && isIdentPart(s[j])) ++j;
            push(T::Ident, s.mid(i, j - i));
            i = j;
        } else if (c == u'[') {
            qsizetype j = s.indexOf(u']', i + 1);
            if (j < 0) throw TsqlError(QStringLiteral("Kapanmamış köşeli ayraç ifadede"));
            // [Order Details] becomes "Order Details", the quoting that SQLite accepts.
            push(T::QuotedIdent, u'"' + s.mid(i + 1, j - i - 1) + u'"');
            i = j + 1;
        } else if (c == u'"') {
            qsizetype j = s.indexOf(u'"', i + 1);
            if (j < 0) throw TsqlError(QStringLiteral("Kapanmamış tırnak ifadede"));
            push(T::QuotedIdent, s.mid(i, j - i + 1));
            i = j + 1;
        } else if (c == u':' && i + 1 < n && isIdentStart(s[i + 1]) && s[i + 1] != u'@') {
            qsizetype j = i + 1;
            while (j < n && isIdentPart(s[j])) ++j;
            push(T::Param, s.mid(i, j - i));
            i = j;
        } else if (c == u'(') { push(T::LParen, QStringLiteral("(")); ++i; }
        else if (c == u')') { push(T::RParen, QStringLiteral(")")); ++i; }
        else if (c == u',') { push(T::Comma, QStringLiteral(",")); ++i; }
        else if (c == u';') { push(T::Semicolon, QStringLiteral(";")); ++i; }
        else if (c == u'.') { push(T::Dot, QStringLiteral(".")); ++i; }
        else {
            // Two-character operators are tried first, so "<=" is not split into '<' and '='.
            static const QStringList two = {QStringLiteral("<="), QStringLiteral(">="), QStringLiteral("<>"),
                                            QStringLiteral("!="), QStringLiteral("!<"), QStringLiteral("!>"),
                                            QStringLiteral("||")};
            const QString pair = s.mid(i, 2);
            if (two.contains(pair)) { push(T::Op, pair); i += 2; continue; }
            static const QString ops = QStringLiteral("+-*/%=<>&|^~!");
            if (!ops.contains(c)) throw TsqlError(QStringLiteral("Tanınmayan karakter ifadede: ") + c);
            push(T::Op, QString(c));
            ++i;
        }
    }
    return out;
}

// Only Ident tokens match, without regard to case. A quoted "END" or a string 'END' never counts
// as a keyword.
bool isKw(const Tok& t, const char* kw) { return t.type == T::Ident && t.text.compare(QLatin1String(kw), Qt::CaseInsensitive) == 0; }

// Server names that the embedded database provides as views of its own connection list.
QString systemViewFor(const QString& lowerName) {
    // Keys are lowercase. The caller lowercases the joined name, so SysProcesses matches too.
    static const QHash<QString, QString> map = {
        {QStringLiteral("master.sys.dm_exec_connections"), QStringLiteral("tv_dm_exec_connections")},
        {QStringLiteral("sys.dm_exec_connections"), QStringLiteral("tv_dm_exec_connections")},
        {QStringLiteral("master.sys.sysprocesses"), QStringLiteral("tv_sysprocesses")},
        {QStringLiteral("master..sysprocesses"), QStringLiteral("tv_sysprocesses")},
        {QStringLiteral("master.dbo.sysprocesses"), QStringLiteral("tv_sysprocesses")},
        {QStringLiteral("sys.sysprocesses"), QStringLiteral("tv_sysprocesses")},
        {QStringLiteral("sysprocesses"), QStringLiteral("tv_sysprocesses")},
    };
    return map.value(lowerName);
}

// Joins dotted names into one token, drops "db.dbo." qualifiers, maps system views.
std::vector<Tok> mergeNames(const std::vector<Tok>& in) {
    // Each name and its dotted continuation collapse into one token that keeps the pos of the
    // first part.
    std::vector<Tok> out;
    for (size_t i = 0; i < in.size(); ++i) {
        if (in[i].type != T::Ident && in[i].type != T::QuotedIdent) { out.push_back(in[i]); continue; }
        QStringList parts{in[i].text};
        size_t j = i + 1;
        while (j < in.size() && in[j].type == T::Dot) {
            if (j + 1 < in.size() && (in[j + 1].type == T::Ident || in[j + 1].type == T::QuotedIdent)) {
                parts << in[j + 1].text;
                j += 2;
            } else if (j + 1 < in.size() && in[j + 1].type == T::Dot) {
                parts << QString(); // "master..sysprocesses"
                j += 1;
            } else {
                // The Dot is left in the input. Since i = j - 1, it is pushed on its own next
                // round, followed by the '*'.
                break; // "t.*"
            }
        }
        const QString joined = parts.join(u'.');
        const QString sys = systemViewFor(joined.toLower());
        if (!sys.isEmpty()) {
            out.push_back({T::Ident, sys, in[i].pos});
        } else {
            qsizetype dbo = -1;
            for (qsizetype k = 0; k < parts.size(); ++k) {
                QString bare = parts[k];
                // Quotes are stripped only for the dbo test, so [dbo].[T] is recognised as well.
                if (bare.startsWith(u'"')) bare = bare.mid(1, bare.size() - 2);
                // The last dbo that is not the final part wins. A name that is only dbo stays as
                // it is.
                if (bare.compare(QLatin1String("dbo"), Qt::CaseInsensitive) == 0 && k + 1 < parts.size()) dbo = k;
            }
            // Example: Company.dbo.Orders gives parts {Orders}, and "dbo"."T" gives {"T"}.
            if (dbo >= 0) parts = parts.mid(dbo + 1);
            // An empty part left after this step, as in x..y, is refused.
            for (const QString& p : parts)
                if (p.isEmpty()) throw TsqlError(QStringLiteral("Gömülü veritabanı bu adı tanımıyor: ") + joined);
            // A single remaining part keeps its type, so a quoted name stays QuotedIdent. A joined
            // multi-part name becomes Ident.
            out.push_back({parts.size() == 1 ? in[i].type : T::Ident, parts.join(u'.'), in[i].pos});
        }
        // Skips the parts consumed here. The loop's ++i then lands on the first token after the
        // name.
        i = j - 1;
    }
    return out;
}

// Returns t.size() when only spaces remain.
size_t skipSpace(const std::vector<Tok>& t, size_t i) {
    while (i < t.size() && t[i].type == T::Space) ++i;
    return i;
}

// Drops WITH (NOLOCK) style table hints.
std::vector<Tok> dropHints(const std::vector<Tok>& in) {
    // Hint names are compared in upper case.
    static const QSet<QString> hints = {QStringLiteral("NOLOCK"), QStringLiteral("READUNCOMMITTED"),
                                        QStringLiteral("ROWLOCK"), QStringLiteral("UPDLOCK"),
                                        QStringLiteral("HOLDLOCK"), QStringLiteral("READPAST"),
                                        QStringLiteral("PAGLOCK"), QStringLiteral("TABLOCK")};
    std::vector<Tok> out;
    for (size_t i = 0; i < in.size(); ++i) {
        size_t p = i;
        bool withKw = false;
        // Without WITH, in[i] itself must be the '(' for the list to count as hints.
        if (isKw(in[i], "WITH")) { p = skipSpace(in, i + 1); withKw = true; }
        if (p < in.size() && in[p].type == T::LParen) {
            size_t q = skipSpace(in, p + 1);
            bool any = false, ok = true;
            // Every non-space token up to ')' must be a known hint or a comma. Any other token
            // rejects the group, so a real parenthesised expression is kept.
            while (q < in.size() && in[q].type != T::RParen) {
                if (in[q].type == T::Ident && hints.contains(upper(in[q].text))) any = true;
                else if (in[q].type != T::Comma) { ok = false; break; }
                q = skipSpace(in, q + 1);
            }
            // A bare (NOLOCK) is dropped only right after a name, as in Orders (NOLOCK). The
            // nearest non-space output token decides.
            const bool afterName = !out.empty() && [&] {
                for (auto it = out.rbegin(); it != out.rend(); ++it)
                    if (it->type != T::Space) return it->type == T::Ident || it->type == T::QuotedIdent;
                return false;
            }();
            // q < in.size() requires the closing ')' to be found.
            if (ok && any && q < in.size() && (withKw || afterName)) {
                out.push_back({T::Space, QStringLiteral(" "), in[i].pos});
                // Jumps to the ')'. The loop's ++i moves past it, and the whole hint becomes one
                // space.
                i = q;
                continue;
            }
        }
        out.push_back(in[i]);
    }
    return out;
}

void checkSupported(const std::vector<Tok>& t) {
    // Words matched in upper case. A hit anywhere in the statement refuses the whole statement.
    static const QSet<QString> unsupported = {
        QStringLiteral("DECLARE"), QStringLiteral("WHILE"), QStringLiteral("MERGE"), QStringLiteral("APPLY"),
        QStringLiteral("PIVOT"), QStringLiteral("UNPIVOT"), QStringLiteral("RAISERROR"), QStringLiteral("GOTO"),
        QStringLiteral("TRY"), QStringLiteral("CATCH"), QStringLiteral("OUTPUT"), QStringLiteral("THROW"),
        QStringLiteral("PRINT"), QStringLiteral("WAITFOR"), QStringLiteral("OPENQUERY"), QStringLiteral("OPENROWSET")};
    size_t first = skipSpace(t, 0);
    // IF is refused only as the first word, so IF inside other words or positions is not caught
    // here.
    if (first < t.size() && isKw(t[first], "IF"))
        throw TsqlError(QStringLiteral("Gömülü veritabanı bu yapıyı desteklemiyor: IF"));
    // Only Ident tokens are checked. Bracketed or quoted names and string contents pass even if
    // they spell a refused word.
    for (const Tok& k : t) {
        if (k.type != T::Ident) continue;
        const QString u = upper(k.text);
        if (unsupported.contains(u))
            throw TsqlError(QStringLiteral("Gömülü veritabanı bu yapıyı desteklemiyor: ") + u);
        if (k.text.startsWith(u'#'))
            throw TsqlError(QStringLiteral("Gömülü veritabanı bu yapıyı desteklemiyor: geçici tablo ") + k.text);
        // @@IDENTITY is the one server global allowed; emitSeq maps it to last_insert_rowid().
        if (k.text.startsWith(QLatin1String("@@")) && u != QLatin1String("@@IDENTITY"))
            throw TsqlError(QStringLiteral("Gömülü veritabanı bu yapıyı desteklemiyor: ") + k.text);
        if (k.text.startsWith(u'@') && !k.text.startsWith(QLatin1String("@@")))
            throw TsqlError(QStringLiteral("Gömülü veritabanı bu yapıyı desteklemiyor: değişken ") + k.text);
    }
}

// ---- tree of parenthesised groups and CASE ... END ----

struct Node {
    // A leaf carries tok. A group has no token, and its kids are the contents between the
    // delimiters, which are themselves dropped.
    Tok tok{T::Space, {}};
    bool group = false;
    bool isCase = false;
    std::vector<Node> kids;
};

[[noreturn]] void tooDeep() {
    throw TsqlError(QStringLiteral("İfade çok derin iç içe: en çok %1 düzey ayraç ve CASE olabilir").arg(kMaxNesting));
}

// depth: the groups around this sequence. Every later pass descends the tree as deep as it
// is built here, so this is where the nesting is bounded.
std::vector<Node> buildTree(const std::vector<Tok>& t, size_t& i, bool inParen, bool inCase, int depth) {
    // i is shared with the caller, and on return it sits on the ')' or END that closed this level.
    // The caller checks that token and steps past it.
    std::vector<Node> seq;
    while (i < t.size()) {
        const Tok& k = t[i];
        if (k.type == T::RParen) {
            // A ')' inside a CASE, or one with no matching '(', is a mismatch. For example, (CASE
            // WHEN a THEN 1) throws.
            if (!inParen || inCase) throw TsqlError(QStringLiteral("Ayraçlar eşleşmiyor ifadede"));
            return seq;
        }
        if (inCase && isKw(k, "END")) return seq;
        if (k.type == T::LParen) {
            // Opening a level at depth 200 throws, so 200 nested levels are accepted and the 201st
            // is refused.
            if (depth >= kMaxNesting) tooDeep();
            ++i;
            Node g;
            g.group = true;
            g.kids = buildTree(t, i, true, false, depth + 1);
            if (i >= t.size() || t[i].type != T::RParen) throw TsqlError(QStringLiteral("Ayraçlar eşleşmiyor ifadede"));
            ++i;
            seq.push_back(std::move(g));
            continue;
        }
        if (isKw(k, "CASE")) {
            if (depth >= kMaxNesting) tooDeep();
            ++i;
            Node g;
            g.group = true;
            g.isCase = true;
            g.kids = buildTree(t, i, inParen, true, depth + 1);
            if (i >= t.size() || !isKw(t[i], "END")) throw TsqlError(QStringLiteral("CASE ifadesi END ile kapanmıyor"));
            ++i;
            seq.push_back(std::move(g));
            continue;
        }
        Node n;
        n.tok = k;
        seq.push_back(std::move(n));
        ++i;
    }
    // End of input with a group still open throws. This covers a missing ')' and a CASE without
    // END.
    if (inParen || inCase) throw TsqlError(QStringLiteral("Ayraçlar eşleşmiyor ifadede"));
    return seq;
}

// Words that end an arithmetic segment. A '+' chain never reaches across them, so WHERE a + b
// rewrites only a + b.
bool isBoundaryKeyword(const QString& u) {
    static const QSet<QString> kws = {
        QStringLiteral("SELECT"), QStringLiteral("FROM"), QStringLiteral("WHERE"), QStringLiteral("AND"),
        QStringLiteral("OR"), QStringLiteral("NOT"), QStringLiteral("ON"), QStringLiteral("AS"),
        QStringLiteral("JOIN"), QStringLiteral("INNER"), QStringLiteral("LEFT"), QStringLiteral("RIGHT"),
        QStringLiteral("OUTER"), QStringLiteral("CROSS"), QStringLiteral("FULL"), QStringLiteral("GROUP"),
        QStringLiteral("ORDER"), QStringLiteral("BY"), QStringLiteral("HAVING"), QStringLiteral("LIKE"),
        QStringLiteral("IN"), QStringLiteral("IS"), QStringLiteral("BETWEEN"), QStringLiteral("WHEN"),
        QStringLiteral("THEN"), QStringLiteral("ELSE"), QStringLiteral("END"), QStringLiteral("SET"),
        QStringLiteral("VALUES"), QStringLiteral("INTO"), QStringLiteral("UNION"), QStringLiteral("ALL"),
        QStringLiteral("DISTINCT"), QStringLiteral("EXISTS"), QStringLiteral("ASC"), QStringLiteral("DESC"),
        QStringLiteral("TOP"), QStringLiteral("INSERT"), QStringLiteral("UPDATE"), QStringLiteral("DELETE"),
        QStringLiteral("ESCAPE"), QStringLiteral("COLLATE"), QStringLiteral("OVER"), QStringLiteral("PARTITION"),
        QStringLiteral("LIMIT"), QStringLiteral("WITH"), QStringLiteral("PERCENT"), QStringLiteral("INTERSECT"),
        QStringLiteral("EXCEPT"), QStringLiteral("CASE")};
    return kws.contains(u);
}

// Roles for emitSegment. Boundary splits segments. Plus, Minus and SameLevelOp can act as binary
// links of a left-to-right chain. Other stays inside one term, so '*' keeps binding tighter than
// '+'.
enum class K { Space, Operand, Plus, Minus, SameLevelOp, Boundary, Other };

struct Item {
    K kind;
    QString text;
};

QString emitSeq(const std::vector<Node>& seq);

// Emits a slice of nodes by copying it into a new sequence.
QString emitNodes(const std::vector<Node>& nodes, size_t from, size_t to) {
    return emitSeq(std::vector<Node>(nodes.begin() + qsizetype(from), nodes.begin() + qsizetype(to)));
}

// Splits a group's kids at top-level commas.
std::vector<std::pair<size_t, size_t>> splitArgs(const std::vector<Node>& kids) {
    // Commas inside nested groups are hidden in those groups' kids, so only this level splits.
    // Empty kids still give one range {0,0}.
    std::vector<std::pair<size_t, size_t>> out;
    size_t start = 0;
    for (size_t i = 0; i < kids.size(); ++i)
        if (!kids[i].group && kids[i].tok.type == T::Comma) { out.push_back({start, i}); start = i + 1; }
    out.push_back({start, kids.size()});
    return out;
}

// The last Ident is the type name, in upper case. A group supplies args as emitted text:
// DECIMAL(18, 2) gives "DECIMAL" and "18, 2". Any other token throws.
QString typeWord(const std::vector<Node>& kids, size_t from, size_t to, QString* args) {
    QString name;
    for (size_t i = from; i < to; ++i) {
        const Node& n = kids[i];
        if (n.group) {
            if (args) *args = emitSeq(n.kids).trimmed();
        } else if (n.tok.type == T::Ident) {
            name = upper(n.tok.text);
        } else if (n.tok.type != T::Space) {
            throw TsqlError(QStringLiteral("Gömülü veritabanı bu veri tipini tanımıyor: ") + n.tok.text);
        }
    }
    return name;
}

// CAST(expr AS type) with SQL Server types.
QString emitCast(const std::vector<Node>& kids) {
    // as keeps the last top-level AS. An AS inside a nested group stays within that group.
    size_t as = kids.size();
    for (size_t i = 0; i < kids.size(); ++i)
        if (!kids[i].group && isKw(kids[i].tok, "AS")) as = i;
    if (as == kids.size()) throw TsqlError(QStringLiteral("CAST ifadesinde AS yok"));
    const QString expr = emitNodes(kids, 0, as).trimmed();
    QString args;
    const QString type = typeWord(kids, as + 1, kids.size(), &args);
    static const QSet<QString> textTypes = {QStringLiteral("VARCHAR"), QStringLiteral("NVARCHAR"), QStringLiteral("CHAR"),
                                            QStringLiteral("NCHAR"), QStringLiteral("TEXT"), QStringLiteral("NTEXT"),
                                            QStringLiteral("SYSNAME")};
    static const QSet<QString> intTypes = {QStringLiteral("INT"), QStringLiteral("BIGINT"), QStringLiteral("SMALLINT"),
                                           QStringLiteral("TINYINT"), QStringLiteral("INTEGER")};
    static const QSet<QString> realTypes = {QStringLiteral("DECIMAL"), QStringLiteral("NUMERIC"), QStringLiteral("MONEY"),
                                            QStringLiteral("SMALLMONEY"), QStringLiteral("FLOAT"), QStringLiteral("REAL")};
    // BIT becomes a 0/1 comparison: CAST(x AS BIT) gives (CAST(x AS INTEGER) <> 0).
    if (type == QLatin1String("BIT")) return QStringLiteral("(CAST(") + expr + QStringLiteral(" AS INTEGER) <> 0)");
    if (textTypes.contains(type)) {
        bool ok = false;
        const int len = args.toInt(&ok);
        // VARCHAR(10) truncates to 10 characters. VARCHAR(MAX) or no length does not read as a
        // positive number, so the text is left whole.
        if (ok && len > 0) return QStringLiteral("SUBSTR(CAST(") + expr + QStringLiteral(" AS TEXT),1,") + QString::number(len) + u')';
        return QStringLiteral("CAST(") + expr + QStringLiteral(" AS TEXT)");
    }
    if (intTypes.contains(type)) return QStringLiteral("CAST(") + expr + QStringLiteral(" AS INTEGER)");
    if (realTypes.contains(type)) {
        const QStringList ps = args.split(u',');
        // With precision and scale, the scale rounds: DECIMAL(18, 2) gives ROUND(CAST(x AS
        // REAL),2). FLOAT(53), or MONEY without arguments, is a plain REAL cast.
        if (type != QLatin1String("FLOAT") && type != QLatin1String("REAL") && ps.size() == 2)
            return QStringLiteral("ROUND(CAST(") + expr + QStringLiteral(" AS REAL),") + ps[1].trimmed() + u')';
        return QStringLiteral("CAST(") + expr + QStringLiteral(" AS REAL)");
    }
    if (type == QLatin1String("DATETIME") || type == QLatin1String("SMALLDATETIME") || type == QLatin1String("DATETIME2"))
        return QStringLiteral("tsql_datetime(") + expr + u')';
    if (type == QLatin1String("DATE")) return QStringLiteral("tsql_date(") + expr + u')';
    // An empty or unknown type name throws, for example CAST(x AS) or CAST(x AS XML).
    throw TsqlError(QStringLiteral("Gömülü veritabanı bu veri tipini tanımıyor: ") + type);
}

QString emitConvert(const std::vector<Node>& kids) {
    // Two or three top-level arguments are accepted: the type, the value and an optional style.
    const auto args = splitArgs(kids);
    if (args.size() < 2 || args.size() > 3) throw TsqlError(QStringLiteral("CONVERT ifadesi hatalı"));
    QString typeArgs;
    const QString type = typeWord(kids, args[0].first, args[0].second, &typeArgs);
    if (type.isEmpty()) throw TsqlError(QStringLiteral("CONVERT ifadesi hatalı"));
    // The type name is passed as text to tsql_convert. Argument text is emitted as written, spaces
    // included.
    QString out = QStringLiteral("tsql_convert('") + type + QStringLiteral("',") + emitNodes(kids, args[1].first, args[1].second);
    out += QStringLiteral(",") + (args.size() == 3 ? emitNodes(kids, args[2].first, args[2].second) : QStringLiteral("NULL"));
    bool ok = false;
    const int len = typeArgs.toInt(&ok);
    // A length that does not read as a number passes 0. CONVERT(VARCHAR(10), d, 104) gives
    // tsql_convert('VARCHAR', d, 104,10).
    out += u',' + QString::number(ok ? len : 0) + u')';
    return out;
}

// A function call: name + '(' + arguments + ')', with the server's special forms.
QString emitCall(const QString& name, const Node& group) {
    // Special forms are matched in upper case. Other calls keep the name as written.
    const QString u = upper(name);
    if (u == QLatin1String("CAST")) return emitCast(group.kids);
    if (u == QLatin1String("CONVERT")) return emitConvert(group.kids);
    if (u == QLatin1String("ISNULL")) return QStringLiteral("IFNULL(") + emitSeq(group.kids) + u')';
    // The arguments are dropped, and the result is the rowid of the connection's last insert.
    if (u == QLatin1String("SCOPE_IDENTITY")) return QStringLiteral("last_insert_rowid()");
    if (u == QLatin1String("DATEADD") || u == QLatin1String("DATEDIFF") || u == QLatin1String("DATEPART")
        || u == QLatin1String("DATENAME")) {
        std::vector<Node> kids = group.kids;
        const size_t p = [&] {
            for (size_t i = 0; i < kids.size(); ++i)
                if (kids[i].group || kids[i].tok.type != T::Space) return i;
            return kids.size();
        }();
        // The unit word becomes a lowercase string: DATEADD(Day, 1, d) gives DATEADD('day', 1, d).
        // A unit that is already quoted or not an identifier is left alone.
        if (p < kids.size() && !kids[p].group && kids[p].tok.type == T::Ident)
            kids[p].tok = {T::String, u'\'' + kids[p].tok.text.toLower() + u'\''};
        return name + u'(' + emitSeq(kids) + u')';
    }
    return name + u'(' + emitSeq(group.kids) + u')';
}

bool isNumberText(const QString& t) {
    // One leading '-' is allowed, with or without space. "1 + 2" is not a number text, so in 1 + 2
    // + x the second '+' becomes tsql_add(1 + 2,x).
    QString s = t.trimmed();
    if (s.startsWith(u'-')) s = s.mid(1).trimmed();
    if (s.isEmpty()) return false;
    bool ok = false;
    s.toDouble(&ok);
    return ok && !s.startsWith(u'\'');
}

// An integer literal, with its sign: "12", "-7", "- 7".
bool integerText(const QString& t, qint64& value) {
    // A literal past 64 bits fails toLongLong and is not treated as an integer.
    QString s = t.trimmed();
    const bool negative = s.startsWith(u'-');
    if (negative) s = s.mid(1).trimmed();
    if (s.isEmpty()) return false;
    for (const QChar c : s)
        if (c < u'0' || c > u'9') return false;
    bool ok = false;
    value = (negative ? u'-' + s : s).toLongLong(&ok);
    return ok;
}

// The sum of two number literals stays SQLite's own '+', which would turn an integer sum
// past 64 bits into an inexact real; the server refuses it.
void checkLiteralSum(const QString& a, const QString& b) {
    // __builtin_add_overflow is a GCC/Clang builtin that reports whether the sum wrapped. For
    // example, 9223372036854775807 + 1 throws with the server's overflow message.
    qint64 x = 0, y = 0, sum = 0;
    if (integerText(a, x) && integerText(b, y) && __builtin_add_overflow(x, y, &sum))
        throw TsqlError(QStringLiteral("Arithmetic overflow error converting expression to data type bigint."));
}

// Rewrites '+' of one segment (between boundaries) into tsql_add where operands may be texts.
void emitSegment(const std::vector<Item>& items, size_t from, size_t to, QString& out) {
    // A '+' counts as binary only after an operand. A segment with no binary '+' is copied
    // unchanged, even if it has '-' or '&'.
    bool hasBinaryPlus = false;
    bool prevOperand = false;
    for (size_t i = from; i < to; ++i) {
        if (items[i].kind == K::Space) continue;
        if (items[i].kind == K::Plus && prevOperand) hasBinaryPlus = true;
        prevOperand = items[i].kind == K::Operand;
    }
    if (!hasBinaryPlus) {
        for (size_t i = from; i < to; ++i) out += items[i].text;
        return;
    }
    // Leading and trailing spaces stay outside the rewritten expression.
    size_t a = from, b = to;
    while (a < b && items[a].kind == K::Space) out += items[a++].text;
    QString tail;
    while (b > a && items[b - 1].kind == K::Space) tail.prepend(items[--b].text);

    QString acc, term;
    int op = 0; // 0 none yet, '+' or other operator text
    QString opText;
    prevOperand = false;
    // Folds the finished term into acc with the pending operator, left to right. a + b - c gives
    // tsql_add(a,b) - c, and a - b + c gives tsql_add(a - b,c).
    auto flush = [&]() {
        if (op == 0) {
            acc = term;
        } else if (op == '+') {
            // Two number literals stay a plain '+' after the overflow check. Any other operand
            // could be text, so tsql_add decides at run time.
            if (isNumberText(acc) && isNumberText(term)) {
                checkLiteralSum(acc, term);
                acc = acc.trimmed() + QStringLiteral(" + ") + term.trimmed();
            } else {
                acc = QStringLiteral("tsql_add(") + acc.trimmed() + u',' + term.trimmed() + u')';
            }
        } else {
            acc = acc.trimmed() + u' ' + opText + u' ' + term.trimmed();
        }
        term.clear();
    };
    for (size_t i = a; i < b; ++i) {
        const Item& it = items[i];
        // A sign after an operator is unary and joins the term: a + -b gives tsql_add(a,-b).
        const bool binary = prevOperand && (it.kind == K::Plus || it.kind == K::Minus || it.kind == K::SameLevelOp);
        if (binary) {
            flush();
            // Every non-plus link is marked '-'. opText keeps its real text, for example '&'.
            op = it.kind == K::Plus ? '+' : '-';
            opText = it.text;
            prevOperand = false;
            continue;
        }
        term += it.text;
        // Spaces don't change prevOperand, so "a  +" still sees a as the operand before '+'.
        if (it.kind != K::Space) prevOperand = it.kind == K::Operand;
    }
    flush();
    out += acc + tail;
}

// Emits one tree level. Each group is emitted recursively into a single operand, so every nesting
// level gets its own segments.
QString emitSeq(const std::vector<Node>& seq) {
    // First pass: items, with TOP n turned into a LIMIT of its SELECT.
    std::vector<Item> items;
    QString pendingLimit;
    std::vector<Item> result;
    for (size_t i = 0; i < seq.size(); ++i) {
        const Node& n = seq[i];
        if (n.group) {
            // CASE groups are emitted as CASE + kids + END. The kids' own leading and trailing
            // spaces keep the words apart.
            if (n.isCase) items.push_back({K::Operand, QStringLiteral("CASE") + emitSeq(n.kids) + QStringLiteral("END")});
            else items.push_back({K::Operand, u'(' + emitSeq(n.kids) + u')'});
            continue;
        }
        const Tok& t = n.tok;
        switch (t.type) {
        case T::Space: items.push_back({K::Space, t.text}); break;
        case T::String: case T::Number: case T::Param: case T::QuotedIdent:
            items.push_back({K::Operand, t.text});
            break;
        case T::Ident: {
            const QString u = upper(t.text);
            // TOP n is replaced by a space, and n becomes a LIMIT at the end of this level. A TOP
            // inside a subquery group therefore gets its LIMIT inside that group's parentheses.
            if (u == QLatin1String("TOP")) {
                size_t p = i + 1;
                while (p < seq.size() && !seq[p].group && seq[p].tok.type == T::Space) ++p;
                QString count;
                if (p < seq.size() && seq[p].group) count = emitSeq(seq[p].kids).trimmed();
                else if (p < seq.size() && seq[p].tok.type == T::Number) count = seq[p].tok.text;
                else throw TsqlError(QStringLiteral("TOP ifadesi hatalı"));
                size_t q = p + 1;
                while (q < seq.size() && !seq[q].group && seq[q].tok.type == T::Space) ++q;
                const bool percent = q < seq.size() && !seq[q].group && isKw(seq[q].tok, "PERCENT");
                if (percent) {
                    // TOP 100 PERCENT or more means every row, so it is dropped with no LIMIT. A
                    // smaller value, or a count that does not read as a number, throws.
                    if (count.toDouble() < 100) throw TsqlError(QStringLiteral("Gömülü veritabanı bu yapıyı desteklemiyor: TOP PERCENT"));
                    p = q;
                } else {
                    pendingLimit = count;
                }
                i = p;
                items.push_back({K::Space, QStringLiteral(" ")});
                break;
            }
            // LEFT or RIGHT not followed by a group, as in LEFT JOIN, falls through and becomes a
            // boundary keyword.
            if (u == QLatin1String("LEFT") || u == QLatin1String("RIGHT")) {
                // LEFT(text, n) and RIGHT(text, n); SQLite reserves the words for joins.
                size_t p = i + 1;
                while (p < seq.size() && !seq[p].group && seq[p].tok.type == T::Space) ++p;
                if (p < seq.size() && seq[p].group && !seq[p].isCase) {
                    items.push_back({K::Operand, QStringLiteral("tsql_") + u.toLower() + u'(' + emitSeq(seq[p].kids) + u')'});
                    i = p;
                    break;
                }
            }
            if (isBoundaryKeyword(u)) {
                // The LIMIT would land after the whole compound SELECT, so TOP combined with
                // UNION, EXCEPT or INTERSECT is refused.
                if ((u == QLatin1String("UNION") || u == QLatin1String("EXCEPT") || u == QLatin1String("INTERSECT"))
                    && !pendingLimit.isEmpty())
                    throw TsqlError(QStringLiteral("Gömülü veritabanı bu yapıyı desteklemiyor: TOP ile UNION"));
                items.push_back({K::Boundary, t.text});
                break;
            }
            // Function call: a name followed by a group.
            size_t p = i + 1;
            while (p < seq.size() && !seq[p].group && seq[p].tok.type == T::Space) ++p;
            if (p < seq.size() && seq[p].group && !seq[p].isCase) {
                items.push_back({K::Operand, emitCall(t.text, seq[p])});
                i = p;
                break;
            }
            if (u == QLatin1String("@@IDENTITY")) { items.push_back({K::Operand, QStringLiteral("last_insert_rowid()")}); break; }
            // TRAN becomes TRANSACTION, as in BEGIN TRAN.
            if (u == QLatin1String("TRAN")) { items.push_back({K::Operand, QStringLiteral("TRANSACTION")}); break; }
            items.push_back({K::Operand, t.text});
            break;
        }
        case T::Op:
            // &, | and ^ link into the same left-to-right chain as + and -. Comparisons such as
            // '=' and '<>' are boundaries. !< and !> are rewritten to >= and <=.
            if (t.text == QLatin1String("+")) items.push_back({K::Plus, t.text});
            else if (t.text == QLatin1String("-")) items.push_back({K::Minus, t.text});
            else if (t.text == QLatin1String("&") || t.text == QLatin1String("|") || t.text == QLatin1String("^"))
                items.push_back({K::SameLevelOp, t.text});
            else if (t.text == QLatin1String("*") || t.text == QLatin1String("/") || t.text == QLatin1String("%")
                     || t.text == QLatin1String("~") || t.text == QLatin1String("||"))
                items.push_back({K::Other, t.text});
            else if (t.text == QLatin1String("!<")) items.push_back({K::Boundary, QStringLiteral(">=")});
            else if (t.text == QLatin1String("!>")) items.push_back({K::Boundary, QStringLiteral("<=")});
            else items.push_back({K::Boundary, t.text});
            break;
        case T::Semicolon:
            // The pending LIMIT closes its statement before the ';'. SELECT TOP 5 a FROM t; ends
            // in FROM t LIMIT 5;.
            if (!pendingLimit.isEmpty()) { items.push_back({K::Boundary, QStringLiteral(" LIMIT ") + pendingLimit}); pendingLimit.clear(); }
            items.push_back({K::Boundary, t.text});
            break;
        case T::Comma: items.push_back({K::Boundary, t.text}); break;
        case T::Dot: items.push_back({K::Other, t.text}); break;
        case T::LParen: case T::RParen: break; // grouped already
        }
    }
    if (!pendingLimit.isEmpty()) items.push_back({K::Boundary, QStringLiteral(" LIMIT ") + pendingLimit});

    QString out;
    size_t start = 0;
    // Running to i == items.size() emits the last segment too. Each boundary's text is copied
    // unchanged between segments.
    for (size_t i = 0; i <= items.size(); ++i) {
        if (i == items.size() || items[i].kind == K::Boundary) {
            emitSegment(items, start, i, out);
            if (i < items.size()) out += items[i].text;
            start = i + 1;
        }
    }
    return out;
}

// Strips the outer quotes and turns each doubled quote back into one.
QString unquote(const QString& lit) {
    QString s = lit.mid(1, lit.size() - 2);
    s.replace(QStringLiteral("''"), QStringLiteral("'"));
    return s;
}

// *end: the index of the semicolon that ends the call, or the end of the tokens.
TranslatedStatement parseExec(const std::vector<Tok>& t, size_t i, size_t* end) {
    // Procedure names arrive already merged by mergeNames, so EXEC dbo.p gives procedure p.
    TranslatedStatement st;
    st.kind = TranslatedStatement::ProcedureCall;
    i = skipSpace(t, i);
    if (i >= t.size() || (t[i].type != T::Ident && t[i].type != T::QuotedIdent))
        throw TsqlError(QStringLiteral("EXEC ifadesinde yordam adı yok"));
    st.procedure = t[i].text;
    if (st.procedure.startsWith(u'"')) st.procedure = st.procedure.mid(1, st.procedure.size() - 2);
    ++i;
    for (;;) {
        i = skipSpace(t, i);
        if (i >= t.size() || t[i].type == T::Semicolon) break;
        TsqlProcedureArg arg;
        // @name = value binds by name. Without it, the argument has no name.
        if (t[i].type == T::Ident && t[i].text.startsWith(u'@')) {
            size_t eq = skipSpace(t, i + 1);
            if (eq >= t.size() || t[eq].text != QLatin1String("="))
                throw TsqlError(QStringLiteral("EXEC parametresi hatalı: ") + t[i].text);
            arg.name = t[i].text.mid(1);
            i = skipSpace(t, eq + 1);
        }
        if (i >= t.size()) throw TsqlError(QStringLiteral("EXEC parametresi eksik"));
        bool negative = false;
        // A leading '-' is accepted only before a number. For example, -'x' or -:p throws below.
        if (t[i].type == T::Op && t[i].text == QLatin1String("-")) { negative = true; i = skipSpace(t, i + 1); }
        if (i >= t.size()) throw TsqlError(QStringLiteral("EXEC parametresi eksik"));
        const Tok& v = t[i];
        // A :name parameter is stored without the colon.
        if (v.type == T::Param && !negative) arg.parameter = v.text.mid(1);
        else if (v.type == T::String && !negative) arg.literal = unquote(v.text.startsWith(u'N') || v.text.startsWith(u'n') ? v.text.mid(1) : v.text);
        else if (v.type == T::Number) arg.literal = negative ? u'-' + v.text : v.text;
        else if (isKw(v, "NULL") && !negative) arg.isNull = true;
        else throw TsqlError(QStringLiteral("EXEC parametresi desteklenmiyor: ") + v.text);
        st.args.push_back(arg);
        i = skipSpace(t, i + 1);
        // OUTPUT or OUT after a value is skipped, and the argument is recorded like any other.
        if (i < t.size() && isKw(t[i], "OUTPUT")) i = skipSpace(t, i + 1);
        if (i < t.size() && isKw(t[i], "OUT")) i = skipSpace(t, i + 1);
        if (i >= t.size() || t[i].type == T::Semicolon) break;
        if (t[i].type != T::Comma) throw TsqlError(QStringLiteral("EXEC parametreleri virgülle ayrılmalı: ") + t[i].text);
        ++i;
    }
    *end = i;
    return st;
}

// True only when index i holds EXEC or EXECUTE. An index past the end gives false.
bool isExec(const std::vector<Tok>& t, size_t i) { return i < t.size() && (isKw(t[i], "EXEC") || isKw(t[i], "EXECUTE")); }

// The text from the first statement after the semicolon t[from] on; empty when only spaces
// and semicolons follow.
QString restAfter(const QString& text, const std::vector<Tok>& t, size_t from) {
    // Relies on pos being offsets into the original text, which mergeNames and dropHints preserve.
    for (size_t i = from; i < t.size(); ++i)
        if (t[i].type != T::Space && t[i].type != T::Semicolon) return text.mid(t[i].pos);
    return {};
}

} // namespace

TranslatedStatement translateTsql(const QString& text) {
    // Names are merged before hints are dropped, so afterName sees Orders in dbo.Orders (NOLOCK)
    // as a single name token.
    std::vector<Tok> toks = dropHints(mergeNames(tokenize(text)));
    const size_t first = skipSpace(toks, 0);
    // A leading EXEC skips checkSupported, so OUTPUT and @name arguments are accepted there.
    if (isExec(toks, first)) {
        size_t end = 0;
        TranslatedStatement st = parseExec(toks, first + 1, &end);
        st.rest = restAfter(text, toks, end);
        return st;
    }
    // A call after plain statements ends them: the call and what follows it are the rest.
    TranslatedStatement st;
    // The raw parenthesis count keeps a ';' inside parentheses from ending the statement.
    int depth = 0;
    for (size_t i = 0; i < toks.size(); ++i) {
        if (toks[i].type == T::LParen) ++depth;
        else if (toks[i].type == T::RParen) --depth;
        else if (toks[i].type == T::Semicolon && depth == 0 && isExec(toks, skipSpace(toks, i + 1))) {
            // rest starts at the EXEC keyword and keeps the call and everything after it as
            // original text.
            st.rest = text.mid(toks[skipSpace(toks, i + 1)].pos);
            // This drops the ';' and the call before checkSupported runs, since it would refuse
            // the call's @names and OUTPUT.
            toks.resize(i);
            break;
        }
    }
    checkSupported(toks);
    size_t i = 0;
    // Starts at the top level with depth 0, so a stray ')' throws.
    const std::vector<Node> tree = buildTree(toks, i, false, false, 0);
    st.sql = emitSeq(tree);
    return st;
}
