#pragma once

#include "platform/db/Decimal.h"

#include <QDate>
#include <QString>

namespace mivo::db {
class Cursor;
class DataSession;
}  // namespace mivo::db

namespace mivo::sales::quotas {

// The monthly turnover plan of one position (page "Umsatzplan" of the position form), in the
// cursor `auftragplan` of the form's session. Every change is written at once: a new month, a
// typed value, a deletion.
class Umsatzplan {
public:
    static constexpr const char* kPlan = "auftragplan";

    struct Position {
        qint64 adtid = 0;
        qint64 aufid = 0;
        db::Decimal menge;
        db::Decimal vk;
        QDate belegdatum;
    };
    // Opens the table under its own name (when not open) filtered to the position.
    Umsatzplan(db::DataSession& session, const Position& position);

    db::Cursor& plan() const;

    // "Hinzufügen": the next plan month (see naechsterPlanmonat); refused with "Planung
    // überschreitet 100%" while the months pass 100 % already. False when nothing was added.
    bool hinzufuegen();
    // After the user typed into `feld` of the row: the row's other values follow and the row is
    // written, unless it would leave a bad month or year or more than 100 % in all: then the
    // message, and the row as stored before.
    bool bearbeitet(int row, const QString& feld);
    // "Löschen": asks, deletes the row and commits the deletion.
    bool loeschen(int row);

private:
    bool schreibenOderZurueck();

    db::DataSession& session_;
    Position pos_;
};

}  // namespace mivo::sales::quotas
