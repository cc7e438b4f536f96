#pragma once

#include "output/ReportRun.h"
#include "platform/report/Rows.h"

#include <QString>
#include <optional>

namespace mivo::db {
class Database;
}
namespace mivo::output {
struct PrintContext;
}

// The packing slip of a sales document: what is packed, one line per name, article number and
// unit, from the bills of material of its positions (or the positions themselves), under the
// document's header.
namespace mivo::sales::packzettel {

inline constexpr const char* kReport = "reports\\packzettel";

// The two global settings.
struct Einstellungen {
    bool baugruppen = false;        // "Baugruppen in Packzettel" not "0": assemblies as single lines
    bool keineStueckliste = false;  // "Keine Stücklistenteile auf Packzettel" "1": every position one line
};
Einstellungen einstellungen();

// The rows `curbericht` of the slip. Nullopt after a message: "Keine Daten" (title "Tessavorn")
// for a document that is missing or has no position, "Stückliste nicht verfügbar" when a bill
// of material is to be read and nobody provides it. Reads only.
std::optional<report::Rows> zeilen(db::Database& database, qint64 aufid, const Einstellungen& einstellungen);

// `packzettel(document)`: the rows printed through the layout `kReport` with the given output
// (the preview by default). False when there was nothing to print.
bool packzettel(db::Database& database, qint64 aufid, output::PrintContext& context, const output::ReportArgs& ausgabe = {});

}  // namespace mivo::sales::packzettel
