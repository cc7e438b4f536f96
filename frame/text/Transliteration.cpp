/*
 * Turns German text into plain ASCII for exports and derives comparison keys from it. The text
 * form of amerikanisch cleans first and then maps by target field, so the country and gender tests
 * see trimmed, transliterated text. Both key functions run through it and then drop case and
 * blanks.
 */
#include "frame/text/Transliteration.h"

#include <QRegularExpression>

namespace mivo::frame {

namespace {
bool isGermanCountry(const QString& text) {
    static const QStringList names{QStringLiteral("D"),     QStringLiteral("DE"),
                                   QStringLiteral("DEU"),   QStringLiteral("BRD"),
                                   QStringLiteral("DEUTSCHLAND"), QStringLiteral("GERMANY")};
    return text.isEmpty() || names.contains(text.toUpper());
}

QString withoutBlanks(QString text) {
    text.remove(QLatin1Char(' '));
    return text;
}
}  // namespace

QString amerikanisch(const QString& text, const QString& field) {
    QString out = text;
    static const std::pair<const char*, const char*> replacements[] = {
        {"ä", "ae"}, {"ö", "oe"}, {"ü", "ue"}, {"Ä", "Ae"}, {"Ö", "Oe"}, {"Ü", "Ue"},
        {"ß", "ss"}, {"-", " "},  {"Str.", "Strasse"}, {"str.", "strasse"}, {"/", ""}, {"\\", ""}};
    for (const auto& [from, to] : replacements)
        out.replace(QString::fromUtf8(from), QString::fromUtf8(to));
    // Runs after the replacements because they create blanks: "A - B" first becomes "A", three
    // blanks, "B".
    static const QRegularExpression blankRuns(QStringLiteral(" {2,}"));
    out.replace(blankRuns, QStringLiteral(" "));
    out = out.trimmed();

    const QString target = field.trimmed().toLower();
    if (target == QLatin1String("country"))
        return isGermanCountry(out) ? QStringLiteral("GM") : QString();
    if (target == QLatin1String("gender")) {
        if (out.startsWith(QLatin1String("Herr")))
            return QStringLiteral("M");
        if (out.startsWith(QLatin1String("Frau")))
            return QStringLiteral("F");
        return {};
    }
    return out;
}

int amerikanisch(const QDate& date) {
    // 5 March 2025 gives 20250305, so comparing the numbers compares the dates.
    return date.isValid() ? date.year() * 10000 + date.month() * 100 + date.day() : 0;
}

int amerikanisch(const QDateTime& dateTime) { return amerikanisch(dateTime.date()); }

QString vergleich(const QString& text, const QString& field) {
    return withoutBlanks(amerikanisch(text, field).toUpper());
}

QString vergleich2(const QString& text, const QString& field) {
    // Upper case comes first so that "Dr." matches the title list. The second toUpper below is
    // still needed, because the replacement of "Ö" writes "Oe": "Dr. Jörg Müller" ends as
    // "JOERGMUELLER".
    QString upper = text.toUpper();
    for (const char* title : {"DR.", "PROF.", "MED."})
        upper.remove(QLatin1String(title));
    return withoutBlanks(amerikanisch(upper, field).toUpper());
}

}  // namespace mivo::frame
