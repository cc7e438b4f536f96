#pragma once

#include "time/lists/Auswahl.h"

#include <map>
#include <vector>

namespace mivo::output {
class Tabellenmappe;
}

namespace mivo::time::lists {

struct Kostenauftrag {
    Personenkreis kreis;
    QDate von, bis;
    QString kostVon, kostBis;  // cost-centre numbers as the boxes show them; empty first: all
    int weiterbelastung = 0;   // 0 all, 1 only not charged on, 2 only charged on
};

struct Kostenzeile {
    QString nr, bez;
};
struct Kostenspalte {
    qint64 person = 0;
    QString name, vorname, kuerzel, firma, abteilung;
};
// The cross table: cost-centre numbers by employees, each with its hours.
struct Kostentabelle {
    std::vector<Kostenzeile> zeilen;    // by number
    std::vector<Kostenspalte> spalten;  // by surname, then id
    std::map<std::pair<QString, qint64>, double> stunden;  // (number, person)
    double zeile(const QString& nr) const;
    double spalte(qint64 person) const;
};

// The leading number of a cost-centre number as the range compares it; 0 when none.
double kostenstellenwert(const QString& nr);

Kostentabelle kostenstellenstunden(db::Database& db, const Kostenauftrag& auftrag);
// "Zusammenfassung", "Kompress" and the chart sheet "Diagramm" of the hours per cost centre.
void zusammenfassungSchreiben(output::Tabellenmappe& mappe, const Kostentabelle& t, const QDate& von, const QDate& bis,
                              const QDate& heute);

}  // namespace mivo::time::lists
