/*
 * Parses a CREATE PROCEDURE script into a ProcedureDefinition holding its name, a typed parameter
 * list with optional defaults and output flags, and its body split into separate statements.
 * parseProcedure strips leading comment and blank lines, matches the header with a regular
 * expression, splits the parameter text at top-level commas and checks each entry against five
 * allowed types. The text after AS goes to splitStatements. Errors are thrown as DatabaseError
 * prefixed with the source name, or the procedure name when none is given.
 */
#include "core/db/procedure.h"

#include <QRegularExpression>

namespace embedded {

bool ProcedureDefinition::hasOutputs() const {
    for (const auto& p : parameters)
        if (p.output) return true;
    return false;
}

// Splits at semicolons outside quoted strings, bracketed names and comments, and each comment
// becomes one space. Example: "a; ;b -- x" gives ["a", "b"], the empty piece dropped.
QStringList splitStatements(const QString& text) {
    QStringList out;
    QString cur;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        if (c == u'\'' || c == u'"' || c == u'[') {
            const QChar close = c == u'[' ? u']' : c;
            qsizetype j = i + 1;
            for (; j < n; ++j) {
                if (text[j] == close) {
                    // Quotes escape themselves by doubling, brackets do not, so 'it''s' stays one
                    // literal.
                    if (close != u']' && j + 1 < n && text[j + 1] == close) { ++j; continue; }
                    break;
                }
            }
            // An unterminated quote runs to the end and takes the rest of the text with it.
            cur += text.mid(i, j - i + 1);
            i = j;
        } else if (c == u'-' && i + 1 < n && text[i + 1] == u'-') {
            qsizetype j = text.indexOf(u'\n', i);
            if (j < 0) j = n;
            cur += u' ';
            // Stops just before the newline, so the newline itself is kept.
            i = j - 1;
        } else if (c == u'/' && i + 1 < n && text[i + 1] == u'*') {
            qsizetype j = text.indexOf(QStringLiteral("*/"), i + 2);
            if (j < 0) j = n;
            cur += u' ';
            i = j + 1;
        } else if (c == u';') {
            if (!cur.trimmed().isEmpty()) out << cur.trimmed();
            cur.clear();
        } else {
            cur += c;
        }
    }
    if (!cur.trimmed().isEmpty()) out << cur.trimmed();
    return out;
}

ProcedureDefinition parseProcedure(const QString& text, const QString& sourceName) {
    // Group 1 is the name, with an optional dbo schema and brackets; group 2 is everything up to
    // the first whole-word AS. Example: "CREATE PROC dbo.[GetX] @id INTEGER AS SELECT 1" gives
    // GetX and " @id INTEGER ".
    static const QRegularExpression header(
        QStringLiteral(R"(^\s*CREATE\s+PROC(?:EDURE)?\s+(?:\[?dbo\]?\.)?\[?([A-Za-z_][A-Za-z0-9_]*)\]?(.*?)\bAS\b)"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    // Comment lines before the header are allowed.
    QString body = text;
    QStringList lines = body.split(u'\n');
    // The header pattern is anchored to the start of the text, so leading comment and blank lines
    // must be gone before matching.
    while (!lines.isEmpty() && (lines.first().trimmed().startsWith(QLatin1String("--")) || lines.first().trimmed().isEmpty()))
        lines.removeFirst();
    body = lines.join(u'\n');
    const QString where = sourceName.isEmpty() ? QStringLiteral("yordam") : sourceName;
    const auto m = header.match(body);
    if (!m.hasMatch())
        throw DatabaseError(where + QStringLiteral(": 'CREATE PROCEDURE ad ... AS' başlığı bulunamadı"));
    ProcedureDefinition def;
    def.name = m.captured(1);
    const QString fail = sourceName.isEmpty() ? def.name : sourceName;

    // Example: "@msg TEXT(200) = 'a''b' OUTPUT" gives name msg, type TEXT, default a'b and output;
    // a size in parentheses is accepted and dropped.
    static const QRegularExpression param(
        QStringLiteral(R"(^@([A-Za-z_][A-Za-z0-9_]*)\s+([A-Za-z]+)(?:\s*\([^)]*\))?\s*(?:=\s*('(?:[^']|'')*'|-?[0-9.]+|NULL))?\s*(OUTPUT|OUT)?$)"),
        QRegularExpression::CaseInsensitiveOption);
    static const QStringList types = {QStringLiteral("TEXT"), QStringLiteral("INTEGER"), QStringLiteral("BIT"),
                                      QStringLiteral("FLOAT"), QStringLiteral("DATETIME")};
    QString plist = m.captured(2).trimmed();
    // A list written inside parentheses loses the outer pair before splitting.
    if (plist.startsWith(u'(') && plist.endsWith(u')')) plist = plist.mid(1, plist.size() - 2);
    // Split at commas outside quotes and parentheses.
    QStringList parts;
    QString cur;
    int depth = 0;
    bool quoted = false;
    for (QChar c : plist) {
        if (c == u'\'') quoted = !quoted;
        // Depth keeps commas inside a size such as "(10,2)" within one part.
        if (!quoted && c == u'(') ++depth;
        if (!quoted && c == u')') --depth;
        if (!quoted && depth == 0 && c == u',') { parts << cur.trimmed(); cur.clear(); continue; }
        cur += c;
    }
    if (!cur.trimmed().isEmpty()) parts << cur.trimmed();
    for (const QString& p : parts) {
        // Collapsing whitespace lets the anchored pattern match entries spread over lines.
        const QString clean = p.simplified();
        const auto pm = param.match(clean);
        if (!pm.hasMatch()) throw DatabaseError(fail + QStringLiteral(": parametre tanımı hatalı: ") + clean);
        ProcedureParameter pp;
        pp.name = pm.captured(1);
        pp.type = pm.captured(2).toUpper();
        if (!types.contains(pp.type)) throw DatabaseError(fail + QStringLiteral(": bilinmeyen parametre tipi: ") + pp.type);
        pp.output = !pm.captured(4).isEmpty();
        const QString def0 = pm.captured(3);
        if (!def0.isEmpty()) {
            pp.hasDefault = true;
            if (def0.compare(QLatin1String("NULL"), Qt::CaseInsensitive) == 0) pp.defaultValue = QVariant();
            else if (def0.startsWith(u'\'')) pp.defaultValue = def0.mid(1, def0.size() - 2).replace(QStringLiteral("''"), QStringLiteral("'"));
            else if (def0.contains(u'.')) pp.defaultValue = def0.toDouble();
            else pp.defaultValue = def0.toLongLong();
        }
        // Names are compared case-insensitively, so @Id and @id clash.
        for (const auto& other : def.parameters)
            if (other.name.compare(pp.name, Qt::CaseInsensitive) == 0)
                throw DatabaseError(fail + QStringLiteral(": parametre iki kez tanımlanmış: @") + pp.name);
        def.parameters.push_back(pp);
    }
    def.statements = splitStatements(body.mid(m.capturedEnd(0)));
    if (def.statements.isEmpty()) throw DatabaseError(fail + QStringLiteral(": yordamın gövdesi boş"));
    return def;
}

} // namespace embedded
