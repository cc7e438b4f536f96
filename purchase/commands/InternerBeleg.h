#pragma once

#include <QDate>
#include <QString>

namespace mivo::db {
class Database;
class DataSession;
}

namespace mivo::purchase::commands {

// "int. Auftrag" (kind 11, an internal order checked technically and commercially, positions
// with their prices, in position-number order) and "int. Anfrage" (kind 9, an inquiry, positions
// in stored order) from a purchase document.
enum class InternerBelegArt { Auftrag = 11, Anfrage = 9 };

// The reference text: the trimmed number, " (", the sales order number and ")".
QString internerBezug(const QString& nummer, const QString& auftragsnummer);

// The newest VAT rate of kind 1 valid on `tag`; 0 without one.
qint64 aktuelleUmsatzsteuer(db::Database& database, const QDate& tag);

struct InternerBelegErgebnis {
    qint64 aufid = 0;  // the new sales document; 0 when nothing was made
    QString fehler;    // German
};

// The sales document with one position per purchase position, numbered finally from the range
// of `ckey` for today, each position's article copied as a calculation bound to its new
// position. Document, positions and copies are written in one transaction: a failure leaves
// nothing. The purchase document is not changed.
InternerBelegErgebnis internerBeleg(db::DataSession& session, qint64 besid, InternerBelegArt art, const QString& ckey);

}  // namespace mivo::purchase::commands
