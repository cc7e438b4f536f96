#include "frame/data/NumberMask.h"

#include <QMetaType>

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

// Replaces `count` characters from the first occurrence of `token` (the run is expected to
// hold every occurrence; a scattered one is overwritten from the first place on, as stored
// masks have always been treated).
QString stuffRun(const QString& mask, QChar token, const QString& replacement) {
    const int count = int(mask.count(token));
    const int pos = int(mask.indexOf(token));
    QString result = mask;
    result.replace(pos, count, replacement);
    return result;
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

QDate effectiveDate(const MaskValues& values) {
    return values.date.isValid() ? values.date : QDate::currentDate();
}

}  // namespace

QString applyLeadingTokens(const QString& mask, const MaskValues& values) {
    QString result = mask;
    const int zs = int(result.count(QLatin1Char('Z')));
    if (zs >= 2)
        result = stuffRun(result, QLatin1Char('Z'), branchRun(values.zentrale, zs));
    result.replace(QStringLiteral("PPPP"), values.projekt.trimmed());
    result.replace(QStringLiteral("RRRR"), values.kennung.trimmed());
    return result;
}

QString applyPeriodTokens(const QString& mask, const MaskValues& values) {
    const QDate d = effectiveDate(values);
    const QString year = QString::number(d.year()).rightJustified(4, QLatin1Char('0'));
    QString result = mask;
    result.replace(QStringLiteral("MM"), twoDigits(d.month()));
    result.replace(QStringLiteral("YYYY"), year);
    result.replace(QStringLiteral("YY"), year.right(2));
    result.replace(QLatin1Char('x'), values.sparte.trimmed().left(1));
    return result;
}

QString applyCounter(const QString& mask, qint64 value) {
    const int hashes = int(mask.count(QLatin1Char('#')));
    if (hashes == 0)
        return mask;
    const QString digits = hashes >= 2
                               ? QString::number(value).rightJustified(hashes, QLatin1Char('0'))
                               : QString::number(value);
    return stuffRun(mask, QLatin1Char('#'), digits);
}

QString formatNumber(const QString& mask, const MaskValues& values, qint64 counter) {
    return applyCounter(applyPeriodTokens(applyLeadingTokens(mask, values), values), counter);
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
