#pragma once

#include "platform/db/Decimal.h"

#include <QDate>
#include <QString>

#include <array>
#include <optional>

namespace mivo::db {
class Cursor;
class DataSession;
class Database;
}

namespace mivo::purchase {

// The positional arguments of the form `bestell`: (nid, nkat, nadrid, naufid, naufid2, ltexte,
// mail item). nid 0 or less makes a new document.
struct BestellAufruf {
    qint64 nid = 0;
    qint64 nkat = 0;      // folder filed into on opening; negative: Cancel is disabled
    qint64 nadrid = 0;    // supplier of a new document
    qint64 naufid = 0;    // sales document linked to a new document
    qint64 naufid2 = 0;   // sales document whose number a new document takes
    bool ltexte = false;  // an existing document refills its texts
    bool mail = false;    // a mail item is filed into the document
};

// What the caller set before opening a new document.
struct BestellUmgebung {
    int aktTyp = 12;      // type code of the list the document is made from
    QString ckey;         // folder key: number range and rights
    qint64 kosid = 0;     // the folder's cost centre
    int user = 0;         // the logged-in user
    QDate heute;          // invalid: today
};

struct FreieMarke {
    QString caption;
    bool sichtbar = false;
};

// The form's state after the opening; the session's cursor `bestell` stands on the document
// (a new one appended and provisionally numbered, not stored) and `bestelldetails` holds its
// positions.
struct BestellStand {
    qint64 nid = 0;           // 0 for a new document until its first save
    qint64 nbesid = 0;        // the row the form shows
    bool neu = false;
    int nstatus = 0;          // kind
    int typ = 12;             // type code of the kind
    QString ckey;
    bool abbrechenGesperrt = false;
    bool ltree = false;       // positions as a tree ("baumeinkauf")
    bool lstatusneu = false;  // "Bestellung in Folge von Mangel"
    bool lbeenden = false;    // mail mode
    QString caption;          // caption of the kind
    std::array<FreieMarke, 5> marken;
};

inline constexpr const char* kPositionen = "bestelldetails";

// The opening of the form `bestell` on the session. nullopt when the document is missing (the
// message was shown: "<number> wurde zwischenzeitlich gelöscht" or "<id> nicht gefunden").
std::optional<BestellStand> bestellOeffnen(db::DataSession& session, const BestellAufruf& aufruf, const BestellUmgebung& umgebung);

// The number a new document of the kind shows before its first save: the next number of the
// folder key not used up; a number a stored document of the same kind holds is consumed and
// the next one asked for, at most 99 checks. `caufnr` is the sales document number passed as
// project and takes the one the user picked when the mask asks for a project.
QString vorlaeufigeBestellnummer(db::Database& database, const QString& ckey, int nstatus, const QDate& datum, QString& caufnr);

// `währung(currency id)`: id and factor into the document; an empty id sets the factor 1 and
// gives false; an id that names no currency leaves both 0.
bool waehrung(db::Database& database, db::Cursor& bestell, qint64 waeid);

// Positions with a list price but no foreign list price get their foreign prices as home
// price × factor (a factor of 0 counts as 1); the others keep theirs.
void fremdpreiseRechnen(db::Cursor& positionen, qint64 besid, const db::Decimal& faktor);

// `anschrift(lansprech)`: the postal block of the supplier (or of the contact), then the
// supplier's purchase shipping kind and delivery terms (0 without a supplier row).
void anschrift(db::Database& database, db::Cursor& bestell, bool lansprech = false);
// `anschrift2()`: the recipient's delivery block, else its postal block, else empty.
void anschrift2(db::Database& database, db::Cursor& bestell);

// The current rate of VAT kind `art` (latest valid-from not after `heute`), 0 when none.
qint64 aktuellerUstSatz(db::Database& database, int art, const QDate& heute);

}  // namespace mivo::purchase
