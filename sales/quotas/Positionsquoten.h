#pragma once

#include "platform/db/Decimal.h"

#include <QDate>
#include <QString>
#include <memory>

namespace mivo::db {
class Cursor;
class Database;
class DataSession;
}  // namespace mivo::db

namespace mivo::sales::quotas {

// The position quotas of one order position month by month (the dialog `quotproz`), in the
// cursor `auftragquoten` of its session, buffered until OK.
class Positionsquoten {
public:
    static constexpr const char* kQuoten = "auftragquoten";

    explicit Positionsquoten(db::DataSession& session);

    // Finds the position and its order and filters the list to the position's rows. Refused
    // with a short notice: no id ("Ungültige Position "), no position ("Position nicht
    // gefunden"), no order ("Auftrag nicht gefunden"). An order quoted as a whole is said
    // ("Auftrag ist bereits auftragsweise quotiert") and still opens.
    bool oeffnen(qint64 adtid);

    // "<order number>/<position number>".
    QString titel() const { return titel_; }
    db::Cursor& quoten() const;
    db::DataSession& session() const { return session_; }

    // "Hinzufügen": the next month of the position (see naechstePositionsquote).
    void hinzufuegen();
    // After the user typed into `feld` of the row.
    void bearbeitet(int row, const QString& feld);
    // "Löschen": asks, deletes the row and commits that deletion at once.
    bool loeschen(int row);
    // OK: every row is checked before anything is stored (month, year, the position's
    // percentages at most 100 % and none below 0); then all changed rows are committed in one
    // transaction. Quotas of the order above its value are said ("Quotierung ist höher als
    // Auftragswert") and stored all the same. False keeps the dialog open, nothing stored.
    bool ok();

private:
    db::DataSession& session_;
    qint64 adtid_ = 0;
    qint64 aufid_ = 0;
    db::Decimal menge_;
    db::Decimal vk_;
    db::Decimal auftragswert_;
    QDate auftragsdatum_;
    QString titel_;
};

}  // namespace mivo::sales::quotas
