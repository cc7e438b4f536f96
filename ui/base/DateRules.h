#pragma once

#include <QDate>
#include <QString>

namespace mivo::ui {

// The checks a date box makes when the user leaves or confirms it.
struct DateVerdict {
    bool accepted = true;   // false: the entry is refused and the box keeps the focus
    QString error;          // shown when refused
    bool pastHint = false;  // "Dieses Datum liegt in der Vergangenheit" (title "Hinweis")
};

struct DateCheckOptions {
    bool pastHintEnabled = true;  // global "datumhinweis" is "0" and the box has no lnichtdatum
};

// Entered against the value before editing and today: a year before 1601 is refused
// ("Ungültiges Datum"), a date more than 100 years ahead as well ("Dieses Datum liegt sehr
// weit in der Zukunft!"); a changed date in a year before the current one gives the hint.
// The empty date is always accepted.
DateVerdict checkEnteredDate(const QDate& entered, const QDate& before, const QDate& today,
                             const DateCheckOptions& options = {});

inline const QString kPastDateHint = QStringLiteral("Dieses Datum liegt in der Vergangenheit");
inline const QString kPastDateHintTitle = QStringLiteral("Hinweis");

}  // namespace mivo::ui
