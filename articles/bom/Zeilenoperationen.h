#pragma once

#include "articles/bom/Zeilenpreise.h"

#include <QString>

#include <vector>

namespace mivo::db {
class DataSession;
}

namespace mivo::articles::bom {

// Adding, inserting, copying and deleting lines of the bill-of-material pages. Every operation
// works on the page's line buffer and the line cursor `curstueckliste`; the page rebuilds its
// lists afterwards.

// The settings a new line's factors come from.
struct NeueZeileEinstellungen {
    QString login;         // the user's login name
    QString kalk1, kalk2;  // workstation settings, the factors last entered (empty: the start values)
    QString defkalk4 = QStringLiteral("0");  // global: overhead surcharge in percent for new lines
    QString kalk_1 = QStringLiteral("0");    // global: "1" forces the overhead factor 1
    static NeueZeileEinstellungen lesen();
};

struct NeueFaktoren {
    Decimal kalk1, kalk2;  // overhead factor, weight-price factor
};
// The factors of a new line before its cost type's rate: the start values (1.25, or 1 for the two
// logins; 1.5), the workstation's last factors, 0 as 1, then `defkalk4`, the customer's overhead
// `ngk` (only with `zuschlaege`; the import goes without both) and `kalk_1`.
NeueFaktoren neueZeileFaktoren(const NeueZeileEinstellungen& e, const Decimal& ngk, bool zuschlaege = true);

struct NeueZeileAufruf {
    qint64 owner = 0;
    qint64 grpid = 0;      // the cost type shown; negative ("Gesamt") gives none
    qint64 vorZeile = 0;   // insert in front of this row of the line cursor; 0 adds at the end
    Decimal ngk;           // the form's customer overhead in percent
};
// `neuer_ds`: an insert raises the sort numbers of the line cursor's rows from `vorZeile` on in
// the buffer (their position texts stay) and gives the new line that row's sort number, unless it
// is 0; else the highest sort number of the owner's top-level lines in the buffer + 1. The new
// line gets the defaults (quantity 1, the cost type, the factors, the cost type's rate winning)
// and is committed at once; it is the buffer's current line. Returns its id, 0 when the commit
// failed (told by the save routine; the line stays in the buffer).
qint64 neueZeile(db::DataSession& session, const NeueZeileAufruf& aufruf,
                 const NeueZeileEinstellungen& einstellungen = NeueZeileEinstellungen::lesen(),
                 const Seitenpuffer& puffer = {});

// "Kopieren": a copy of line `stuid` at the end of the owner's stored lines, without key, purchase
// position, done mark and memo fields, with the component's current bill of material beneath it;
// a laser component is copied as a new article of its own. The copy is the buffer's current line.
// Returns its id; 0 without that line or when the copy could not be written (told; nothing kept).
qint64 zeileKopieren(db::DataSession& session, qint64 owner, qint64 stuid, const Seitenpuffer& puffer = {});

// `curloeschen` of the deletion dialog from the line cursor's rows, the line `markiert` ticked;
// with `fett` the list has the last field `lFett`, true in these rows (the tree page's bold rows).
void loeschlisteAufbauen(db::DataSession& session, qint64 markiert, bool fett = false);
// The ids of the ticked rows of `curloeschen`, in its order.
std::vector<qint64> angekreuzt(db::DataSession& session);

// Deletes the lines `ids` of the owner with their sub-lines, their set times of the owner and,
// with `fremdleistungen`, the outside work attached to them (`BeschichtungLöschen`), all in one
// transaction; the order-bound quantities of the sub-lines' components are recomputed in it.
// A line that no longer exists: "Bitte wählen Sie einen Datensatz zum Löschen aus" and nothing
// is deleted; a failed write is told and nothing is deleted. False in both cases. The buffers
// of lines and set times read the result afterwards.
bool zeilenLoeschen(db::DataSession& session, qint64 owner, const std::vector<qint64>& ids, bool fremdleistungen,
                    const Seitenpuffer& puffer = {});

// `BeschichtungLöschen`: the lines of the owner that work on `stuid` (`stu_nstuid`) and the line's
// coating rows, in the caller's transaction.
void beschichtungLoeschen(db::DataSession& session, qint64 owner, qint64 stuid, const Seitenpuffer& puffer = {});

}  // namespace mivo::articles::bom
