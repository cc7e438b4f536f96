#pragma once

#include "time/bookings/Laufbericht.h"

#include <QDate>
#include <QString>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace mivo::db {
class DataSession;
}

namespace mivo::time::bookings {

// A person marked in the person list: id and name (`per_cname`).
struct MarkiertePerson {
    qint64 id = 0;
    QString name;
};

struct TageskorrekturAuftrag {
    std::vector<MarkiertePerson> personen;
    QDate von, bis;
    bool korrigieren = false;  // repair wrong bookings before the recomputation
    qint64 benutzer = 0;       // the logged-in user, stamped into new bookings
};

struct TageskorrekturBericht {
    int tage = 0;            // day records recomputed
    int gehenErgaenzt = 0;   // go bookings added
    int fortgesetzt = 0;     // continuation bookings added
    int endeKorrigiert = 0;  // last steps set to the day's end
    QStringList fehler;      // German texts of the days whose recomputation failed
};

// The progress text of the wait window (person, day and step), shown without event processing.
using TageskorrekturAnzeige = std::function<void(const QString&)>;

// For every person and every day of the period with a day record: with `korrigieren` the three
// repairs of the day's bookings in `istzeit2` (a missing go at the day's end, the previous
// day's last step continued from the day's start up to its first finished step, the last
// steps' end set to the day's end), each committed at once; then, always, `ZeitenBuchen` and
// `ZeitChecken` through the booking registry. A second run adds nothing the first added.
TageskorrekturBericht tageKorrigieren(db::DataSession& session, const TageskorrekturAuftrag& auftrag,
                                      const TageskorrekturAnzeige& anzeige = {});

// "Überstd. berechnen" on the person list: the marked persons, the period asked through
// `zeitraum` (today as both dates; nullopt = cancelled), the correction question, the run and
// "Berechnung abgeschlossen!". Returns false when nothing ran.
using ZeitraumFrage = std::function<std::optional<std::pair<QDate, QDate>>(const QDate& heute)>;
bool ueberstundenBerechnen(db::DataSession& session, const std::vector<MarkiertePerson>& personen, qint64 benutzer,
                           const ZeitraumFrage& zeitraum, const TageskorrekturAnzeige& anzeige = {});

}  // namespace mivo::time::bookings
