#pragma once

#include "output/ReportRun.h"

#include <QDate>
#include <QList>
#include <QString>
#include <array>
#include <vector>

namespace mivo::db {
class Database;
}
namespace mivo::time {
struct Tageszustand;
}

namespace mivo::time::lists {

inline const char* const kUrlaubslisteLayout = "urlaubsliste";
inline const char* const kNurUrlaubstage = "Nur Urlaubstage anzeigen";
inline const char* const kSymbolKeinTag = "symbole\\schwarz.BMP";

// One line of the vacation calendar: a person for one month, or one month of one person.
struct Urlaubskalenderzeile {
    qint64 person = 0;
    QString name;
    int monat = 0;
    std::array<QString, 31> tage;  // "symbole\<file>" per day column
};
struct Urlaubskalender {
    std::vector<Urlaubskalenderzeile> zeilen;
    QString ctext, cmonat, cname;
};

// The symbol of a day by what the day check reports; `wochenende`/`feiertag` describe the date
// itself, so that a planned vacation alone on a weekend shows the weekend. With `nurUrlaub`
// every absence but vacation, unpaid and special leave counts as none.
QString tagessymbol(const Tageszustand& z, bool nurUrlaub, bool wochenende, bool feiertag);

// More than one person: a line per person for month `monat` of `jahr`; otherwise twelve lines
// of the one person (none: an empty calendar). Names "surname, first name".
Urlaubskalender urlaubskalender(db::Database& db, const QList<qint64>& personen, int jahr, int monat, bool nurUrlaub);

// Prints the calendar with `ctext`, `cmonat` and `cname`. True when printed.
bool urlaubslisteDrucken(db::Database& db, const QList<qint64>& personen, int jahr, int monat, bool nurUrlaub,
                         output::PrintContext& context, const output::ReportArgs& ausgabe = {});

}  // namespace mivo::time::lists
