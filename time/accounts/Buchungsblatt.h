#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <vector>

namespace mivo::db {
class Database;
}

namespace mivo::time::accounts {

// One booking of the booking sheet, its hours priced four ways (each product to two decimals).
struct Buchungszeile {
    QDateTime zeitpunkt;     // `ist_ddatum`
    QString kostenstelle;    // `kos_nr`
    double stunden = 0;
    QString arbeitsschritt;  // `arb_cbez`, trimmed
    double kalkLohn = 0, stundenlohn = 0, satz = 0, satzIntern = 0;
    QString bemerkung;       // carriage returns removed
};

struct Buchungsblatt {
    QString name;  // "Eingabe_" + the first 20 characters of the short name, trimmed
    std::vector<Buchungszeile> zeilen;
    Buchungszeile summe;  // hours and the four amounts
};

// The person's bookings dated in the period that have a cost centre, a working day and a work
// step, by booking moment. Each stands once, priced with the one dated wage covering its date
// (else the person's wages).
Buchungsblatt buchungsblattLesen(db::Database& db, qint64 person, const QDate& von, const QDate& bis);

}  // namespace mivo::time::accounts
