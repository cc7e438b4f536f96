#pragma once

#include <QDate>
#include <QString>
#include <QVariant>

namespace mivo::frame {

// Restart kinds of a number range (num_ntyp); every other value never restarts.
enum NumberRestart : int {
    RestartMonthly = 2,
    RestartYearly = 3,
    RestartPerBranch = 4,
    RestartYearlyPerBranch = 5,
};

// What the tokens of a mask are replaced with.
struct MaskValues {
    QDate date;          // period tokens and suffixes
    QVariant zentrale;   // branch number or customer number text; invalid/empty = 0
    QString projekt;     // PPPP
    QString kennung;     // RRRR
    QString sparte;      // x: the division of the current sales document
};

// A mask with every token but the # run replaced, and the place of the run in it.
struct PreparedMask {
    QString text;
    int counterAt = -1;  // where the counter goes in `text`; -1 = the mask has no # run
    int counterWidth = 0;
    bool hasCounter() const { return counterAt >= 0; }
};

// Replaces the tokens in one pass over the mask: the Z run (two or more Z), PPPP, RRRR, MM,
// YYYY, YY and x. Inserted texts are never scanned again, so a project named "MM-7" stays
// "MM-7" and a "#" in it is no counter place.
PreparedMask prepareMask(const QString& mask, const MaskValues& values);
// Puts the counter value in place of the # run. Two or more # give leading zeros to the
// run's width; a value with more digits than the run is written whole, never cut, so that
// no two values give the same number.
QString applyCounter(const PreparedMask& mask, qint64 value);
// All tokens, as a draw applies them.
QString formatNumber(const QString& mask, const MaskValues& values, qint64 counter);

// The suffix of the counter key that makes periods, projects and branches count apart.
QString counterSuffix(const QString& mask, int restartKind, const MaskValues& values);
// "$", the range key and the suffix.
QString counterKey(const QString& rangeKey, const QString& mask, int restartKind,
                   const MaskValues& values);

// A cancellation mask applied to a number: a literal character of the mask replaces the
// number's character at its place (or is appended), "#" and places beyond the mask keep it.
QString applyCancellationMask(const QString& number, const QString& cancellationMask);

}  // namespace mivo::frame
