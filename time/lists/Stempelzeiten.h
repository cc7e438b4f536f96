#pragma once

#include "time/lists/Auswahl.h"

#include <QDateTime>
#include <QStringList>
#include <vector>

namespace mivo::db {
class DataSession;
}
namespace mivo::output {
struct PrintContext;
struct ReportArgs;
}  // namespace mivo::output
namespace mivo::report {
class Rows;
}

namespace mivo::time::lists {

inline const char* const kStempelzeiten = "reports\\stempelzeiten";
inline const char* const kStempelzeitenDetails = "reports\\stempelzeiten2";
inline const char* const kKeineDaten = "Keine Daten";

struct Stempelauftrag {
    Personenkreis kreis;
    QDate von, bis;
    bool details = true;         // "Details ausdrucken"
    bool ohneFehlzeiten = true;  // "Fehlzeiten nicht anzeigen": only kinds 1 to 8 select days
};

// One row handed to the layouts: a group of one day record's bookings with the same position,
// person and day-plan entry, with its day's values.
struct Stempelzeile {
    QDate datum;
    double anwesenheit = 0;
    QString kommt, geht;
    double pause = 0;
    double stunden = 0;  // hours of finished work of the person's day record
    QString text;        // absence text of the day's last selected booking
    qint64 person = 0;
    QString name, vorname;
    qint64 tagId = 0;
    QString auftrag;  // order number "/" position number, 30 characters
    QDateTime beginn, ende;
    double stunden2 = 0;  // finished hours of the group
    QString arbeitsschritt, artikelnr, produkt;
    qint64 position = 0, buchung = 0;
    int art = 0;
    QString betreff, kunde;
};

struct Stempelbericht {
    std::vector<Stempelzeile> zeilen;  // detail order: date, surname, first name, end
    double sumanwesend = 0;
    double sumstunden = 0;  // each day's hours once
    QStringList konflikte;  // bookings the split left as another workstation saved them
    QStringList fehler;     // commits of the split that failed otherwise
};

// Splits the parallel times of the period's day records (each change committed at once), then
// reads the rows. An empty `zeilen` means no booking was selected.
Stempelbericht stempelzeitenRechnen(db::DataSession& session, const Stempelauftrag& auftrag);
// The summary rows: the last detail row of each date and person, by date, surname, first name
// and begin.
std::vector<Stempelzeile> stempelzusammenfassung(const std::vector<Stempelzeile>& details);
report::Rows stempelRows(const std::vector<Stempelzeile>& zeilen, const QString& alias);

enum class Stempeldruck { Gedruckt, KeineDaten };
// The whole report: split, rows, the split's conflicts named, then the layout chosen by
// `details` with `cbereich`, `dvon`, `dbis`, `sumanwesend` and `sumstunden`.
Stempeldruck stempelzeitenDrucken(db::DataSession& session, const Stempelauftrag& auftrag, output::PrintContext& context,
                                  const output::ReportArgs& ausgabe);

}  // namespace mivo::time::lists
