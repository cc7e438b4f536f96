/*
 * Turns model hours and absences into the hours left on a day, remembering each result by person,
 * machine and date, so later changes to the data are not seen by the same object.
 */
#include "production/dayplan/Werkerkapazitaet.h"

#include <algorithm>

namespace mivo::production::dayplan {

Tageskapazitaet::Tageskapazitaet(db::Database& db) : modelle_(db), urlaub_(db) {}

void Tageskapazitaet::vorrat(const QList<qint64>& personen, const QDate& tag) {
    if (personen.isEmpty())
        return;
    modelle_.personenVorrat(personen, tag);
    urlaub_.vorrat(personen, tag, tag);
}

double Tageskapazitaet::stunden(qint64 person, qint64 maschine, const QDate& tag) {
    const QString schluessel = QStringLiteral("%1/%2/%3").arg(person).arg(maschine).arg(tag.toJulianDay());
    if (auto it = gemerkt_.constFind(schluessel); it != gemerkt_.constEnd())
        return *it;
    double h = 0;
    if (maschine > 0 || person > 0) {
        h = modelle_.wotag(tag, {}, maschine > 0 ? 0 : person, maschine).zeile().stunden;
        if (person > 0) {
            // The deduction is capped at the model's hours: 8 hours with 10 absent leave 0, not
            // -2.
            const time::Tageszustand z = urlaub_.tag(person, tag, h);
            if (z.utype3 != 0)
                h -= std::min(z.fehlstunden, h);
        }
    }
    h = std::max(0.0, h);
    gemerkt_.insert(schluessel, h);
    return h;
}

// No value means no cap, while 0.0 is a cap of zero; 7.5 hours give 450 minutes.
std::optional<double> Tageskapazitaet::grenzeMinuten(qint64 person, qint64 maschine, const QDate& tag) {
    if (person <= 0 && maschine <= 0)
        return std::nullopt;
    return stunden(person, maschine, tag) * 60.0;
}

}  // namespace mivo::production::dayplan
