#pragma once

#include "platform/db/Decimal.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace mivo::db {
class Database;
}

namespace mivo::sales {

// A retention of a sales document: a position of the document marked as deduction
// (`adt_labzugpos`) with its rate `adt_nparam1` and purpose `adt_cprodukt`.
struct EinbehaltZeile {
    qint64 id = 0;     // adt_nid
    db::Decimal satz;  // "Satz"
    QString zweck;     // "Zweck", trimmed
};

// The document's stored retentions, in the order they were made.
std::vector<EinbehaltZeile> gespeicherteEinbehalte(db::Database& database, qint64 naufid);

inline constexpr int kEinbehaltTexte = 4;

// `einbehalt_text_array`: the four retention texts of a printed document, "<Satz> % <Zweck>"
// ("Einbehalt" when the purpose is empty), one per retention, empty texts for the rest. More
// retentions than texts go into the last one, a line each, so that none is left off.
QStringList einbehaltTexte(const std::vector<EinbehaltZeile>& einbehalte);

}  // namespace mivo::sales
