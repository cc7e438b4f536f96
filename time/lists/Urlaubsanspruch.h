#pragma once

#include "output/ReportRun.h"

#include <QDate>
#include <QList>
#include <QString>
#include <vector>

namespace mivo::db {
class Database;
}

namespace mivo::time::lists {

inline const char* const kUrlaubsanspruchLayout = "urlaubsanspruch";
inline const char* const kKeineMitarbeiter = "Bitte wählen Sie die entsprechenden Mitarbeiter aus";

// One printed row of the entitlement list.
struct Urlaubsanspruchzeile {
    qint64 person = 0;
    QString nummer, vorname, nachname;
    double urlaubAlt = 0;     // carried from last year
    double urlaubNeu = 0;     // entitlement of the year
    int halbeTage = 0;        // 1 when the month's days total exactly 0.5
    double urlaub = 0;        // days of the month
    double urlaubGesamt = 0;  // days from January to the month
    double verfall = 0, ausbez = 0, ausbezAlt = 0;
    QString kostenstelle;
};

// The month the dialog starts on: that of ten days before `heute`.
QDate urlaubsanspruchMonat(const QDate& heute);

// The rows of the marked persons in their list order, after `resturlaub` has run for each.
// Empty, or in `fehler` the German reason a carry-over record could not be stored.
std::vector<Urlaubsanspruchzeile> urlaubsanspruchZeilen(db::Database& db, const QList<qint64>& personen, int monat, int jahr,
                                                        QString* fehler = nullptr);

// OK of `urlaubsanspruch`: refuses without a marked person, else prints the rows with
// `ctitel` and `cmonat`. True when printed.
bool urlaubsanspruchDrucken(db::Database& db, const QList<qint64>& personen, const QDate& monat, output::PrintContext& context,
                            const output::ReportArgs& ausgabe = {});

}  // namespace mivo::time::lists
