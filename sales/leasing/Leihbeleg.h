#pragma once

#include "sales/documents/editor/BelegOeffnen.h"

#include <QVariantList>
#include <optional>

namespace mivo::db {
class Cursor;
}

// The labour-leasing document (kind 3011) without widgets: the sales document's state and
// session (`SalesDocument`), opened, numbered and saved by the sales core's steps, with the few
// rules of its own form `auftrag_aül`.
namespace mivo::sales::leasing {

inline constexpr int kLeiharbeit = belegart::kLeiharbeit;

// `auftrag_aül(nid, nkat, nart, nadrid, ...)`: the navigator passes id, folder and type code, the
// sales form the id alone. A value that is no number is refused with a message (nullopt). A new
// document without a kind is of kind 3011.
std::optional<BelegAufruf> leihAufruf(const QVariantList& args);

// The opening on `doc`'s session: as the sales document's (customer picker for a "Z" mask,
// division, VAT default, responsible person "ansprech3011", provisional number taken past
// numbers other kind-3011 documents hold, booking date, the blocked-customer warning, the record
// lock through `sperre`), then the address blocks of a new document and the caption. A document
// locked or handed to accounting opens read-only.
BelegOeffnung leihOeffnen(SalesDocument& doc, const BelegAufruf& aufruf, const BelegSperre& sperre = {});

// `anschrift`: "Kundenanschrift" (`auf_mrans`) from the customer's invoice address, else its
// postal block; "Arbeitsstätte:" (`auf_mans`) from its delivery address only, else empty.
void leihAnschrift(SalesDocument& doc);

// The caption: the registry text of the kind, a blank and the number; empty without a row.
QString leihCaption(SalesDocument& doc);

// Locked (`auf_lsperre`, `auf_lsperre2`) or handed to accounting (`auf_tgebucht`).
bool leihLesend(const db::Cursor& auftrag);

}  // namespace mivo::sales::leasing
