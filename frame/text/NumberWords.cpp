/*
 * Spells amounts in German, either as one number word or digit by digit. Zahlen_in_Worte rounds,
 * settles the special cases, cuts the number into groups of three digits and joins the words of
 * each group with its scale word. Zahlen_mit_Bindestrich shares just the digit table and cuts
 * instead of rounding, so 2.7 is "drei" in one and "zwei" in the other.
 */
#include "frame/text/NumberWords.h"

#include <cmath>

namespace mivo::frame {

namespace {
const char* const digitWords[] = {"null", "eins", "zwei",   "drei", "vier",
                                  "fünf", "sechs", "sieben", "acht", "neun"};
const char* const teenWords[] = {"zehn",     "elf",      "zwölf",    "dreizehn", "vierzehn",
                                 "fünfzehn", "sechzehn", "siebzehn", "achtzehn", "neunzehn"};

QString digitWord(int digit) { return QString::fromUtf8(digitWords[digit]); }

QString tensWord(int tens) {
    switch (tens) {
    case 0: return {};
    case 2: return QStringLiteral("zwanzig");
    case 3: return QStringLiteral("dreißig");
    case 6: return QStringLiteral("sechzig");
    case 7: return QStringLiteral("siebzig");
    default: return digitWord(tens) + QStringLiteral("zig");
    }
}

// Words of 1..999: hundreds, then units, then tens.
QString groupWords(int group) {
    // 347 splits into 3, 4 and 7 and reads "dreihundert" + "siebenund" + "vierzig".
    const int h = group / 100, t = group / 10 % 10, u = group % 10;
    QString words;
    if (h == 1)
        words = QStringLiteral("einhundert");
    else if (h > 1)
        words = digitWord(h) + QStringLiteral("hundert");
    // 10 to 19 are single words, so they leave here and tensWord is never asked for 1.
    if (t == 1)
        return words + QString::fromUtf8(teenWords[u]);
    // A final 1 stays "eins", but before "und" it is "ein": 21 gives "einundzwanzig".
    if (u > 0) {
        if (t == 0)
            words += digitWord(u);
        else
            words += (u == 1 ? QStringLiteral("ein") : digitWord(u)) + QStringLiteral("und");
    }
    return words + tensWord(t);
}

// Before "tausend", "millionen" and "milliarden" a final "eins" is "ein" (einhunderteintausend).
QString groupBeforeScale(int group) {
    QString words = groupWords(group);
    if (words.endsWith(QStringLiteral("eins")))
        words.chop(1);
    return words;
}
}  // namespace

QString Zahlen_in_Worte(double betrag) {
    if (betrag == 0)
        return QStringLiteral("null");
    // Alone it has no "ein"; inside a larger number the group does: 1001 gives "eintausendeins".
    if (betrag == 1000)
        return QStringLiteral("tausend");
    if (!std::isfinite(betrag))
        return {};
    const double rounded = std::round(betrag);
    // Tested before the sign, so -0.4 gives "null" and not "minusnull".
    if (rounded == 0)
        return QStringLiteral("null");
    if (rounded < 0)
        return QStringLiteral("minus") + Zahlen_in_Worte(-rounded);
    // The limit keeps the top group at 999 or less, which is all groupWords can spell.
    if (rounded > 999999999999.0)
        return {};

    // 1234567 gives the groups 0, 1, 234 and 567; a group of 0 adds no words.
    const long long value = static_cast<long long>(rounded);
    const int milliards = static_cast<int>(value / 1000000000LL);
    const int millions = static_cast<int>(value / 1000000LL % 1000);
    const int thousands = static_cast<int>(value / 1000LL % 1000);
    const int units = static_cast<int>(value % 1000);

    QString words;
    if (milliards == 1)
        words += QStringLiteral("einemilliarde");
    else if (milliards > 1)
        words += groupBeforeScale(milliards) + QStringLiteral("milliarden");
    if (millions == 1)
        words += QStringLiteral("einemillion");
    else if (millions > 1)
        words += groupBeforeScale(millions) + QStringLiteral("millionen");
    if (thousands == 1)
        words += QStringLiteral("eintausend");
    else if (thousands > 1)
        words += groupBeforeScale(thousands) + QStringLiteral("tausend");
    if (units > 0)
        words += groupWords(units);
    return words;
}

QString Zahlen_mit_Bindestrich(double betrag) {
    if (!std::isfinite(betrag))
        return {};
    double whole = std::trunc(betrag);
    if (whole == 0)
        whole = 0;  // no "-0" for small negative amounts
    const QString digits = QString::number(whole, 'f', 0);
    QString result;
    bool previousDigit = false;
    for (const QChar c : digits) {
        if (c.isDigit()) {
            if (previousDigit)
                result += QLatin1Char('-');
            result += digitWord(c.digitValue());
            previousDigit = true;
        } else {
            // The sign resets the flag, so no extra "-" follows it: -405 gives "-vier-null-fünf".
            result += c;
            previousDigit = false;
        }
    }
    return result;
}

}  // namespace mivo::frame
