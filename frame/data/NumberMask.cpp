#include "frame/data/NumberMask.h"

#include <QMetaType>
#include <QStringList>

#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace mivo::frame {

namespace {

bool isNumber(const QVariant& v) {
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Short:
    case QMetaType::UShort:
        return true;
    default:
        return false;
    }
}

bool allDigits(const QString& s) {
    if (s.isEmpty())
        return false;
    for (QChar c : s)
        if (!c.isDigit())
            return false;
    return true;
}

// A run token (Z, #) is the stretch of the mask from its first occurrence as long as the token
// occurs in the whole mask: a scattered run is overwritten from the first place on, as stored
// masks have always been treated.
struct Run {
    int at = -1;
    int width = 0;
};

Run runOf(const QString& mask, QChar token, int minimum) {
    const int count = int(mask.count(token));
    if (count < minimum)
        return {};
    return {int(mask.indexOf(token)), count};
}

QString branchRun(const QVariant& zentrale, int width) {
    if (!zentrale.isValid() || zentrale.isNull())
        return QString(width, QLatin1Char('0'));
    if (isNumber(zentrale))
        return QString::number(qRound64(zentrale.toDouble())).rightJustified(width, QLatin1Char('0'));
    const QString text = zentrale.toString().trimmed();
    if (text.size() >= width)
        return text.left(width);
    // A customer number shorter than the run: digits are filled up like a branch number.
    return allDigits(text) || text.isEmpty() ? text.rightJustified(width, QLatin1Char('0')) : text;
}

// The branch as plain text without leading zeros; empty when no branch is given.
QString branchPlain(const QVariant& zentrale) {
    if (!zentrale.isValid() || zentrale.isNull())
        return {};
    if (isNumber(zentrale)) {
        const qint64 n = qRound64(zentrale.toDouble());
        return n == 0 ? QString() : QString::number(n);
    }
    QString text = zentrale.toString().trimmed();
    int zeros = 0;
    while (zeros < text.size() && text.at(zeros) == QLatin1Char('0'))
        ++zeros;
    return text.mid(zeros);
}

QString twoDigits(int n) { return QString::number(n).rightJustified(2, QLatin1Char('0')); }

// Splits `run` into tokens from `at` on; the token index per start, or nothing when some letter
// is no token's.
std::optional<std::vector<std::pair<int, int>>> tokensOf(QStringView run, const QStringList& tokens) {
    std::vector<std::pair<int, int>> out;
    for (int i = 0; i < run.size();) {
        int found = -1;
        for (int t = 0; t < tokens.size() && found < 0; ++t)
            if (run.mid(i).startsWith(tokens[t]))
                found = t;
        if (found < 0)
            return std::nullopt;
        out.emplace_back(i, found);
        i += int(tokens[found].size());
    }
    return out;
}

// Where tokens stand in the mask (start -> token index). Letters that run on into a word are
// literal text: in a run of letters only the part made of tokens at its start and at its end
// counts, so "REYYMM" keeps "RE" and "RECHNUNGSNUMMER" keeps every letter.
std::map<int, int> tokenPlaces(const QString& mask, const QStringList& tokens, int skipFrom, int skipWidth) {
    std::map<int, int> places;
    const int n = int(mask.size());
    const auto isLetter = [&](int i) { return mask.at(i).isLetter() && !(i >= skipFrom && i < skipFrom + skipWidth); };
    for (int a = 0; a < n;) {
        if (!isLetter(a)) {
            ++a;
            continue;
        }
        int b = a;
        while (b < n && isLetter(b))
            ++b;
        const QStringView run = QStringView(mask).mid(a, b - a);
        const auto take = [&](int from, const std::vector<std::pair<int, int>>& found) {
            for (const auto& [at, token] : found)
                places.emplace(from + at, token);
        };
        if (auto whole = tokensOf(run, tokens)) {
            take(a, *whole);
        } else {
            int prefixEnd = 0;
            for (int len = int(run.size()) - 1; len > 0; --len)
                if (auto found = tokensOf(run.left(len), tokens)) {
                    take(a, *found);
                    prefixEnd = len;
                    break;
                }
            for (int from = prefixEnd + 1; from < run.size(); ++from)
                if (auto found = tokensOf(run.mid(from), tokens)) {
                    take(a + from, *found);
                    break;
                }
        }
        a = b;
    }
    return places;
}

QDate effectiveDate(const MaskValues& values) {
    return values.date.isValid() ? values.date : QDate::currentDate();
}

}  // namespace

PreparedMask prepareMask(const QString& mask, const MaskValues& values) {
    const QDate d = effectiveDate(values);
    const QString year = QString::number(d.year()).rightJustified(4, QLatin1Char('0'));
    // Longer tokens first where they share a letter (YYYY before YY).
    const std::pair<QString, QString> tokens[] = {
        {QStringLiteral("PPPP"), values.projekt.trimmed()},
        {QStringLiteral("RRRR"), values.kennung.trimmed()},
        {QStringLiteral("MM"), twoDigits(d.month())},
        {QStringLiteral("YYYY"), year},
        {QStringLiteral("YY"), year.right(2)},
        {QStringLiteral("x"), values.sparte.trimmed().left(1)},
    };
    const Run branch = runOf(mask, QLatin1Char('Z'), 2);
    const Run counter = runOf(mask, QLatin1Char('#'), 1);
    QStringList names;
    for (const auto& [token, text] : tokens)
        names << token;
    const std::map<int, int> places = tokenPlaces(mask, names, branch.at, branch.width);
    PreparedMask out;
    const int n = int(mask.size());
    for (int i = 0; i < n;) {
        if (i == branch.at) {
            out.text += branchRun(values.zentrale, branch.width);
            i += branch.width;
            continue;
        }
        if (i == counter.at) {
            out.counterAt = int(out.text.size());
            out.counterWidth = counter.width;
            i += counter.width;
            continue;
        }
        if (const auto it = places.find(i); it != places.end()) {
            const auto& [token, text] = tokens[it->second];
            out.text += text;
            i += int(token.size());
            continue;
        }
        out.text += mask.at(i++);
    }
    return out;
}

QString applyCounter(const PreparedMask& mask, qint64 value) {
    if (!mask.hasCounter())
        return mask.text;
    const QString digits = mask.counterWidth >= 2
                               ? QString::number(value).rightJustified(mask.counterWidth, QLatin1Char('0'))
                               : QString::number(value);
    QString result = mask.text;
    result.insert(mask.counterAt, digits);
    return result;
}

QString formatNumber(const QString& mask, const MaskValues& values, qint64 counter) {
    return applyCounter(prepareMask(mask, values), counter);
}

QString counterSuffix(const QString& mask, int restartKind, const MaskValues& values) {
    const QDate d = effectiveDate(values);
    const QString year = QString::number(d.year()).rightJustified(4, QLatin1Char('0'));
    if (mask.contains(QStringLiteral("PPPP")))
        return QLatin1Char('!') + values.projekt.trimmed();
    switch (restartKind) {
    case RestartMonthly:
        return year + twoDigits(d.month());
    case RestartYearly:
        return year;
    case RestartPerBranch:
        return branchPlain(values.zentrale);
    case RestartYearlyPerBranch: {
        const QString branch = branchPlain(values.zentrale);
        return branch.isEmpty() ? QString() : year + branch;
    }
    default:
        return {};
    }
}

QString counterKey(const QString& rangeKey, const QString& mask, int restartKind,
                   const MaskValues& values) {
    return QLatin1Char('$') + rangeKey.trimmed() + counterSuffix(mask, restartKind, values);
}

QString applyCancellationMask(const QString& number, const QString& cancellationMask) {
    QString result = number;
    const int length = std::max(int(cancellationMask.size()), int(number.size()));
    for (int i = 0; i < length && i < cancellationMask.size(); ++i) {
        const QChar c = cancellationMask.at(i);
        if (c == QLatin1Char('#'))
            continue;
        if (i < result.size())
            result[i] = c;
        else
            result.append(c);  // the number is shorter: the literal is appended
    }
    return result;
}

}  // namespace mivo::frame
