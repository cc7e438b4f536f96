#pragma once

#include <QList>
#include <QString>

namespace mivo::db {
class Cursor;
class DataSession;
}  // namespace mivo::db

namespace mivo::office::archive {

// The archive systems an address's folders can lie in.
enum Archivtyp : int {
    kPostfachordner = 0,  // a folder of the mail server (IMAP), id = the folder's name
    kOrdnerarchiv = 1,    // a folder of the archive client, id = its entry id as decimal text
    kMailablage = 2,      // a local folder of saved messages (.eml), id = its path
};

struct Verweis {
    QString id;  // trimmed
    int typ = 0;
    QString name;
};

// The alias the settings, the picker and the browser keep the links under.
inline constexpr const char kVerweisAlias[] = "tobarchiv";

// Opens the address's link rows in the session (buffered; saved by the caller's save).
db::Cursor& verweiseOeffnen(db::DataSession& s, qint64 adrid);
// The visible rows of the cursor for the address, in table order.
QList<Verweis> verweise(const db::Cursor& c, qint64 adrid);
// The name of the first row of that kind ("" without one).
QString ersterName(const db::Cursor& c, qint64 adrid, int typ);
// The first row of the kind gets id and name, or a row is appended: one row per address and kind.
void verweisSetzen(db::Cursor& c, qint64 adrid, int typ, const QString& id, const QString& name);

// One folder of the picker: its id and shown name, ticked or not.
struct Ordnerwahl {
    QString id;
    QString name;
    bool angehakt = false;
};
// The picker's OK: ticked folders are found or appended (a new row is a mail server folder, an
// existing one keeps its kind; the name is refreshed, cut to 50), unticked ones lose every row of
// that id for the address.
void ordnerUebernehmen(db::Cursor& c, qint64 adrid, const QList<Ordnerwahl>& baum);

// Removes one link at once (a dead server folder the user gave up on).
void verweisLoeschen(db::DataSession& s, qint64 adrid, int typ, const QString& id);
// Adds one link at once (the browser's automatic archive link).
void verweisAnlegen(db::DataSession& s, qint64 adrid, int typ, const QString& id, const QString& name);

}  // namespace mivo::office::archive
