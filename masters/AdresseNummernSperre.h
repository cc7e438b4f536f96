#pragma once

namespace mivo::db {
class Database;
}

namespace mivo::masters {

// Holds the tenant-wide lock on address numbers (customer, debtor and creditor numbers) for the
// rest of the caller's open transaction: whoever checks a number for uniqueness and writes it
// does both under this lock, so two workstations can never both pass the check with one number.
// A second holder waits (up to the engine's lock timeout) until the first transaction ends.
// Must be called inside a transaction; throws DbError when the lock cannot be had.
void adressNummernSperren(db::Database& db);

}  // namespace mivo::masters
