#pragma once

#include "sales/print/Drucklauf.h"
#include "platform/expr/Value.h"

#include <QDateTime>
#include <QString>

namespace mivo::db {
class DataSession;
}
namespace mivo::expr {
struct CallContext;
}
namespace mivo::output {
struct PrintContext;
}

namespace mivo::purchase::lists {

inline const char* const kMahnungReport = "reports\\mahnungliefer";
inline const char* const kMahnungTitel = "Lieferterminanmahnung";

// The print run's output choice, handed on unchanged to every letter.
using Mahnausgabe = sales::print::Befehlsausgabe;

// `mahnungliefer`: reminds the suppliers of the purchase documents marked in the main list
// `curerg` of the session: one letter per supplier over the open positions of its marked
// documents (title, pre- and post-text of each document's reminder level), printed with the
// output choice. After "Ausdruck in Ordnung ?" with Yes every marked document's level rises
// by one, each gets a picture copy of its supplier's letter and a follow-up entry (with the
// reminder the follow-up dialog asks for), levels and entries in one transaction. No, or no
// marked row (after its message), changes nothing. False when the run stopped before asking.
bool mahnungliefer(db::DataSession& session, output::PrintContext& druck, const Mahnausgabe& ausgabe);

// Where the picture copy of a document's letter goes: below `dokumente` (the setting
// "documentpath") the project, order number or supplier word, the title as a folder and the
// title with the 14-digit time stamp and ".TIF"; without `dokumente` the program folder's
// "Anhänge/AU<order id>". A name already taken gets a counter before the extension ("_2",
// "_3", ...), so that two copies of one second do not overwrite each other. Empty when the
// title gives no file name.
QString mahnkopiePfad(const QString& dokumente, const QString& programm, const QString& wort, qint64 aufId, const QString& titel,
                      const QDateTime& jetzt);

// `DO mahnungliefer WITH nformat, noutput, cemail, cfile, cfax` in a print definition's
// command: the run in the print run's session with the given output values (the run's own
// where one is left out). Sets `labort`, so that the print run adds no after-print steps of its
// own. Outside a print run: "mahnungliefer nicht verfügbar".
expr::Value mahnungBefehl(const expr::CallContext& call);

}  // namespace mivo::purchase::lists
