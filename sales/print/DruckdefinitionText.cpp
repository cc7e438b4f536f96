#include "sales/print/DruckdefinitionText.h"

#include <QRegularExpression>
#include <QStringList>

namespace mivo::sales::print {
namespace {

bool wordChar(QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('.'); }

// Position of the keyword `word` as a whole word outside quoted texts ('...', "...", [...]),
// from `from`; -1 when absent.
int keyword(const QString& text, const QString& word, int from) {
    QChar close;
    for (int i = from; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (!close.isNull()) {
            if (c == close)
                close = QChar();
            continue;
        }
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            close = c;
            continue;
        }
        if (c == QLatin1Char('[')) {
            close = QLatin1Char(']');
            continue;
        }
        if ((i == 0 || !wordChar(text.at(i - 1))) && text.mid(i, word.size()).compare(word, Qt::CaseInsensitive) == 0 &&
            (i + word.size() >= text.size() || !wordChar(text.at(i + word.size()))))
            return i;
    }
    return -1;
}

QStringList words(const QString& text) {
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    return text.split(blanks, Qt::SkipEmptyParts);
}

}  // namespace

Druckbefehlsteile zerlegeDruckbefehl(const QString& befehl) {
    Druckbefehlsteile t;
    t.reportForm = befehl.contains(QStringLiteral("report form"), Qt::CaseInsensitive);
    t.mitNid = befehl.contains(QStringLiteral("m.nid"), Qt::CaseInsensitive);
    t.aktFilter = befehl.contains(QStringLiteral("akt_cfilter"), Qt::CaseInsensitive);
    int nameAt = 0;
    if (t.reportForm) {
        const QStringList w = words(befehl);
        if (w.size() >= 3)
            t.reportName = w.at(2);
        const int start = befehl.indexOf(QStringLiteral("report form"), 0, Qt::CaseInsensitive);
        nameAt = t.reportName.isEmpty() ? start : befehl.indexOf(t.reportName, start) + int(t.reportName.size());
    }
    const int forAt = keyword(befehl, QStringLiteral("for"), nameAt);
    const int toAt = keyword(befehl, QStringLiteral("to"), forAt < 0 ? nameAt : forAt + 3);
    // A FOR clause counts only when a TO follows it: without one the command has no condition.
    if (forAt >= 0 && toAt >= 0)
        t.bedingung = befehl.mid(forAt + 3, toAt - forAt - 3).trimmed();
    if (toAt >= 0)
        t.ziel = befehl.mid(toAt + 2).trimmed();
    return t;
}

QString reportNameVon(const QString& befehl, const QString& parameter) {
    const QStringList w = words(parameter.trimmed().isEmpty() ? befehl : befehl + QLatin1Char(' ') + parameter);
    return w.size() >= 3 ? w.at(2) : QString();
}

QString wortanfaengeGross(const QString& text) {
    QString out = text.toLower();
    bool start = true;
    for (QChar& c : out) {
        if (start && c.isLetter())
            c = c.toUpper();
        start = c == QLatin1Char(' ');
    }
    return out;
}

}  // namespace mivo::sales::print
