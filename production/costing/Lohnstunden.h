#pragma once

#include "sales/postcosting/Nachkalkergebnis.h"

#include <QString>
#include <optional>
#include <vector>

namespace mivo::db {
class DataSession;
}

namespace mivo::production::costing {

using db::Decimal;
namespace nk = mivo::sales::postcosting;

// One person at one hourly rate under "Summe pro Werker".
struct Werkersumme {
    QString name, vorname;
    Decimal stunden, stundensatz, lohn;
    qint64 person = 0;
};

// The wage hours of one cost group of a project (`istzeit5`).
struct Lohnstunden {
    QString nummer;               // the project's document number
    std::optional<Decimal> summe;  // "Summe Lohn"; none without rows of the group
    std::vector<nk::Zeitzeile> details;
    std::vector<Werkersumme> proWerker;  // by last and first name
    QString fehler;  // German, when the post-costing could not run
};

// Groups the post-costing's booking rows of cost group `gruppe`.
Lohnstunden lohnstundenAus(const nk::NachkalkErgebnis& ergebnis, qint64 gruppe);
// Runs the project's post-costing (position `position` or 0) and groups its rows.
Lohnstunden lohnstunden(db::DataSession& session, qint64 projekt, qint64 position, qint64 gruppe);

}  // namespace mivo::production::costing
