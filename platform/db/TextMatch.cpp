#include "platform/db/TextMatch.h"

#include "platform/db/Database.h"

namespace mivo::db {

QString rightTrimmed(const QString& text) {
    qsizetype n = text.size();
    while (n > 0 && text.at(n - 1) == u' ')
        --n;
    return n == text.size() ? text : text.left(n);
}

SqlCondition beginsWith(const QString& column, const QString& text) {
    const QString t = rightTrimmed(text);
    if (t.isEmpty())
        return {QStringLiteral("1 = 1"), {}};
    // substr counts characters on both engines, unlike LIKE it knows no wildcards and
    // compares with case on both.
    return {QStringLiteral("substr(%1, 1, ?) = ?").arg(Database::quote(column)), {int(t.size()), t}};
}

namespace {

constexpr char16_t kCapitalSigma = u'\u03A3', kSmallSigma = u'\u03C3', kFinalSigma = u'\u03C2';

bool isCased(char32_t c) { return QChar::isLower(c) || QChar::isUpper(c) || QChar::isTitleCase(c); }

// Unicode's Case_Ignorable: marks, format characters, modifiers and the word-inner
// punctuation (apostrophes, period, colon, middle dot).
bool isCaseIgnorable(char32_t c) {
    switch (QChar::category(c)) {
    case QChar::Mark_NonSpacing:
    case QChar::Mark_Enclosing:
    case QChar::Other_Format:
    case QChar::Letter_Modifier:
    case QChar::Symbol_Modifier:
        return true;
    default:
        break;
    }
    switch (c) {
    case 0x0027: case 0x002E: case 0x003A: case 0x00B7: case 0x0387: case 0x055F: case 0x05F4:
    case 0x2018: case 0x2019: case 0x2024: case 0x2027: case 0xFE13: case 0xFE52: case 0xFE55:
    case 0xFF07: case 0xFF0E: case 0xFF1A:
        return true;
    default:
        return false;
    }
}

// Final_Sigma: a cased letter before (case-ignorable ones skipped), none after.
bool isFinalSigma(const QString& s, qsizetype at) {
    bool before = false;
    for (qsizetype i = at; i > 0;) {
        char32_t c = s.at(--i).unicode();
        if (QChar::isLowSurrogate(c) && i > 0 && s.at(i - 1).isHighSurrogate())
            c = QChar::surrogateToUcs4(s.at(--i), QChar(char16_t(c)));
        if (isCaseIgnorable(c))
            continue;
        before = isCased(c);
        break;
    }
    if (!before)
        return false;
    for (qsizetype i = at + 1; i < s.size();) {
        char32_t c = s.at(i++).unicode();
        if (QChar::isHighSurrogate(c) && i < s.size() && s.at(i).isLowSurrogate())
            c = QChar::surrogateToUcs4(QChar(char16_t(c)), s.at(i++));
        if (isCaseIgnorable(c))
            continue;
        return !isCased(c);
    }
    return true;
}

// PostgreSQL's ICU root collation: the same mappings as Qt's for every character.
const char* const kIcu = "\"und-x-icu\"";

}  // namespace

QString lowerText(const QString& text) {
    if (!text.contains(QChar(kCapitalSigma)))
        return text.toLower();
    // Qt maps every capital sigma to σ; the word-final one is ς, as ICU has it.
    QString marked = text;
    for (qsizetype i = 0; i < marked.size(); ++i)
        if (marked.at(i) == QChar(kCapitalSigma) && isFinalSigma(text, i))
            marked[i] = QChar(kFinalSigma);
    return marked.toLower();
}

QString upperText(const QString& text) { return text.toUpper(); }

QString foldCase(const QString& text) {
    QString out = text.toLower();
    out.replace(QChar(kFinalSigma), QChar(kSmallSigma));
    return out;
}

QString lowerSql(Engine engine, const QString& e) {
    if (engine == Engine::PostgreSQL)
        return QStringLiteral("(lower(%1 COLLATE %2) COLLATE \"C\")").arg(e, QLatin1String(kIcu));
    return QStringLiteral("mivo_lower(%1)").arg(e);
}

QString upperSql(Engine engine, const QString& e) {
    if (engine == Engine::PostgreSQL)
        return QStringLiteral("(upper(%1 COLLATE %2) COLLATE \"C\")").arg(e, QLatin1String(kIcu));
    return QStringLiteral("mivo_upper(%1)").arg(e);
}

QString foldedSql(Engine engine, const QString& e) {
    if (engine == Engine::PostgreSQL)
        return QStringLiteral("(replace(lower(%1 COLLATE %2), '\u03C2', '\u03C3') COLLATE \"C\")")
            .arg(e, QLatin1String(kIcu));
    return QStringLiteral("mivo_fold(%1)").arg(e);
}

QString foldedColumn(Engine engine, const QString& column) { return foldedSql(engine, Database::quote(column)); }

QString prefixEnd(const QString& prefix) {
    QList<uint> points = prefix.toUcs4();
    while (!points.isEmpty()) {
        uint& last = points.last();
        if (last < 0x10FFFF) {
            last = last == 0xD7FF ? 0xE000 : last + 1;  // surrogates are no characters
            return QString::fromUcs4(reinterpret_cast<const char32_t*>(points.constData()), points.size());
        }
        points.removeLast();
    }
    return {};
}

QString escapeLike(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        if (c == u'%' || c == u'_' || c == u'\\')
            out += u'\\';
        out += c;
    }
    return out;
}

SqlCondition containsFolded(Engine engine, const QString& column, const QString& text) {
    const QString t = foldCase(rightTrimmed(text));
    if (t.isEmpty())
        return {QStringLiteral("1 = 1"), {}};
    return {foldedColumn(engine, column) + QStringLiteral(" LIKE ? ESCAPE '\\'"),
            {QStringLiteral("%") + escapeLike(t) + QStringLiteral("%")}};
}

SqlCondition beginsWithFolded(Engine engine, const QString& column, const QString& text) {
    const QString t = foldCase(rightTrimmed(text));
    if (t.isEmpty())
        return {QStringLiteral("1 = 1"), {}};
    const QString folded = foldedColumn(engine, column);
    if (!t.isValidUtf16())
        return {QStringLiteral("substr(%1, 1, ?) = ?").arg(folded), {int(t.size()), t}};
    // As a range of the folded text, so that an index on it (the schema's lower() indexes)
    // serves the search; without one the rows are read as before. SQLite, which keeps no
    // histograms, takes an indexed equality such as "not for a position" (nearly every article)
    // for narrower than any range, analysed or not, and would walk that index instead: the
    // bounds say they are narrower.
    const bool sqlite = engine == Engine::SQLite;
    const QString bound = sqlite ? QStringLiteral("likelihood(%1 %2 ?, 0.001)") : QStringLiteral("%1 %2 ?");
    const QString from = bound.arg(folded, QStringLiteral(">="));
    const QString end = prefixEnd(t);
    if (end.isEmpty())
        return {from, {t}};
    return {QStringLiteral("(%1 AND %2)").arg(from, bound.arg(folded, QStringLiteral("<"))), {t, end}};
}

SqlCondition equalsFolded(Engine engine, const QString& column, const QString& text) {
    return {foldedColumn(engine, column) + QStringLiteral(" = ?"), {foldCase(rightTrimmed(text))}};
}

}  // namespace mivo::db
