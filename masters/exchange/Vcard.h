#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace mivo::db {
class Database;
class DataSession;
}  // namespace mivo::db

namespace mivo::masters::exchange {

// The vCard (2.1, CR LF lines) of one address: name with further first names, salutation and
// academic degree, short name, firm, position, birthday (year-month-day), the first number of
// each kind, web page, e-mail, the postal address three times (the country's code, else its
// name), the note and the time of writing. A value with line breaks is written quoted-printable.
// With `uid` a "UID" line carries the address id, the link a contact export finds its card by.
// Empty when the address does not exist.
QString vcardText(db::Database& db, qint64 nadressid, bool uid = false);

// Writes the vCard of the address to `cfile`, or, without one, to a file of its own in the
// temporary folder named after the short name (never one another address was written to).
// Returns the path; empty when the address does not exist or the file cannot be written.
QString CreateVcfFile(db::Database& db, qint64 nadressid, const QString& cfile = {});

// One file per address in `folder`, each named after its short name; two addresses of one short
// name get two files. Addresses that do not exist give none.
QStringList createVcfFiles(db::Database& db, const std::vector<qint64>& ids, const QString& folder);

// A free file name in `folder` for the short name: the name without the characters a path
// cannot hold, "Adresse" when nothing is left, " (2)", " (3)" ... when taken.
QString freierVcfName(const QString& folder, const QString& kurzname, const QStringList& vergeben = {});

// Fills the current row of the session's "adresse" cursor from the first card of a vCard file
// (2.1, 3.0 or 4.0) and appends its numbers to the session's "kommunikation" cursor (both
// buffered; the caller saves), a photo to the address's document folder. The file is read line
// by line and refused above the reading limit. Numbers, e-mail addresses and postal addresses
// are told apart by their types; the country becomes its code through the country table.
// What the address cannot hold (a value longer than its field, further postal addresses, a
// country without code, further cards of the file) is kept in the note or named in one message.
// Returns the address id; 0 with a message naming the file when the file is missing, too large
// or no readable vCard, and then nothing is changed.
qint64 AppendFromVcfFile(db::DataSession& session, const QString& cfile);

}  // namespace mivo::masters::exchange
