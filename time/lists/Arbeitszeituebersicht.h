#pragma once

#include "time/lists/Auswahl.h"

#include <array>
#include <vector>

namespace mivo::output {
class Tabellenblatt;
}

namespace mivo::time::lists {

// The absence hours of the overview in their row order: sick, vacation, overtime taken,
// doctor, special leave, education leave, unpaid leave.
inline constexpr int kFehlarten = 7;

// One employee column of "Übersicht Arbeitszeiten".
struct Uebersichtsspalte {
    qint64 person = 0;
    QString vorname, name;
    double sollzeit = 0;
    double istzeit = 0;          // u0: weekday hours
    double ueberstunden = 0;     // nueber
    double vertrag = 0;          // per_nstueber
    double anrechenbar = 0;      // nueberdiff
    double auszahlung = 0;       // naus
    double uebertrag = 0;        // u1: balance carried from the month before
    double wochenende = 0;       // u2 (with the weekday overtime when it is collected)
    double abgefeiert = 0;       // u3
    std::array<double, kFehlarten> fehl{};
    double bestand() const { return uebertrag + wochenende - abgefeiert; }
};

// Which sum a day kind's bookings enter: weekdays 1-5, 8, 12; weekend 0, 6, 7, 9-11; the others
// (absence days, 1 May, weekday holidays) none.
enum class Tagesgruppe { Werktag, Wochenende, Keine };
Tagesgruppe tagesgruppe(int art);

struct Uebersichtsauftrag {
    Personenkreis kreis;
    QDate von, bis;
};

// The columns in surname order; nothing is stored.
std::vector<Uebersichtsspalte> arbeitszeituebersicht(db::Database& db, const Uebersichtsauftrag& auftrag);
// The sheet: labels, payroll codes, one column per employee and the totals column.
void uebersichtSchreiben(output::Tabellenblatt& blatt, const std::vector<Uebersichtsspalte>& spalten, const QDate& von,
                         const QDate& bis, const QDate& heute);

}  // namespace mivo::time::lists
