#pragma once

#include "platform/db/Decimal.h"

#include <QString>
#include <QVariantList>

#include <functional>
#include <optional>
#include <vector>

namespace mivo::db {
class Database;
}
namespace mivo::sales {
class SalesDocument;
}

// The guarantees (`bürgschaft`) as the document form lists them: the order's guarantees on the
// conditions page, the document's own on the page "Bürgschaft"; and the opening of the
// guarantee form from either, with the current entry type and folder key set for it.
namespace mivo::sales::panels {

// The kind as listed: "Gewährleistung" (0, 1), "Vorauszahlung" (2), "Vertragserfüllung" (3),
// empty for any other.
QString buergschaftsArt(int status);
// A retention percent as listed: rounded to a whole number, followed by "%".
QString prozentText(const db::Decimal& prozent);

// The order whose guarantees the conditions page lists: an order itself, the family's order of
// an invoice (0 when it has none); nullopt for every other kind (the list and its "Neue
// Bürgschaft" button are hidden).
std::optional<qint64> buergschaftsAuftrag(SalesDocument& doc);

struct AuftragsBuergschaft {
    qint64 id = 0;
    int status = 0;
    QString art;        // "Bürgschaft"
    QString belegnr;    // "BelegNr"
    QString einbehalt;  // "Einbehalt"
    QString sicher;     // "Sicher. einbe."
};
// The guarantees with `brg_naufid2` = the order (none for 0), in storage order.
std::vector<AuftragsBuergschaft> auftragsBuergschaften(db::Database& database, qint64 auftrag);

struct BelegBuergschaft {
    qint64 id = 0;
    QString belegnr;           // "BelegNr"
    QString buergschaftsgeber; // the guarantor's match code, empty when the address is missing
};
// The guarantees with `brg_naufid` = the document (none for 0), in storage order.
std::vector<BelegBuergschaft> belegBuergschaften(db::Database& database, qint64 naufid);

// Opens the guarantee form (entry form "bürgschaft", modal) with `args`, the current entry type
// and folder key set to 8000 and "BRG" meanwhile and restored afterwards. True when it opened.
bool buergschaftOeffnen(SalesDocument& doc, const QVariantList& args);

// A new guarantee of the document: (0, 0, document id). The document is saved first, always
// with `immerSpeichern`, else only when it was never saved; one never saved that could not be
// saved opens nothing (its guarantee would belong to no document).
bool buergschaftNeu(SalesDocument& doc, bool immerSpeichern);

// "Bearbeiten" of the page "Bürgschaft": nothing for id 0; else the document is saved (a failure
// does not keep the form from opening) and the guarantee opens by its id alone.
bool buergschaftBearbeiten(SalesDocument& doc, qint64 id);

// "Löschen": after "Möchten Sie wirklich löschen?" answered yes, the guarantee is deleted and
// committed at once. False when nothing was deleted (id 0, no, or another user deleted it).
bool buergschaftLoeschen(db::Database& database, qint64 id);

}  // namespace mivo::sales::panels
