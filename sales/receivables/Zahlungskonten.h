#pragma once

#include <QString>
#include <vector>

namespace mivo::db {
class Database;
}

namespace mivo::sales {

// One own bank connection the money can have reached.
struct Bankverbindung {
    QString caption;   // "Konto 1", "Konto 2", ...
    QString matchcode; // the own address's adr_cmatch
    QString konto;     // ban_ckonto trimmed, left-padded with "0" to 10 characters
    QString blz;       // ban_nblz as 8-character text
    QString bank;
    QString fibukonto; // ban_cfibukto
    qint64 code = 0;   // own address id × 1000 + ban_ntyp
};

// Every bank connection of an own address, by address and then number; without any, one empty
// choice per own address with the code 1.
std::vector<Bankverbindung> eigeneBankverbindungen(db::Database& database);
// A stored zah_nkonto in the coded form: 1 to 99 get the first own address × 1000 added, 0 is the
// first own address's first connection, 100 and more stay.
qint64 kontoCode(db::Database& database, qint64 gespeichert);
// The bank ledger account of a new payment: the first ledger account of kind 1, else "1200".
QString bankkontoVorgabe(db::Database& database);
// The payer's debtor account, trimmed; empty when the payer has none or does not exist.
QString debitorkonto(db::Database& database, qint64 adrid);
inline const QString kSkontokontoVorgabe = QStringLiteral("8736");

// The archive's statement view behind "Anzeigen" (the archive bridge); the button is shown only
// with one registered and the bridge installed.
using KontoauszugAnzeige = bool (*)(const QString& argument);
void setKontoauszugAnzeige(KontoauszugAnzeige anzeige);
bool kontoauszugAnzeigeVerfuegbar();
// "Gotoeloid¶¶¶¶<statement>¶" with the trimmed statement number as it is.
QString kontoauszugArgument(const QString& auszug);
// Starts the view; "nicht verfügbar" when nothing is registered.
bool kontoauszugAnzeigen(const QString& auszug);

}  // namespace mivo::sales
