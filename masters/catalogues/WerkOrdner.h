#pragma once

#include "frame/nav/MenuBaum.h"

#include <QString>
#include <vector>

namespace mivo::db {
class DataSession;
class Database;
}  // namespace mivo::db

namespace mivo::masters::catalogues {

// The document types a plant gets a folder for, in this order: inquiry, offer, order, purchase
// order, invoice, delivery note, price request, credit note, coating delivery note, case and the
// two material requests.
inline constexpr int kWerkBelegarten[] = {9, 10, 11, 12, 13, 14, 19, 51, 114, 1111, 112, 119};

inline const QString kWerkFrageTitel = QStringLiteral("Ändern");

// The question after a plant's save: to create folders when none belongs to the plant yet,
// otherwise to adjust those there are.
QString werkOrdnerFrage(db::Database& db, qint64 werkId);

// Yes to the question: for every document type with a registry row, the plant's folder of that
// type gets the plant's short name, or is created under the type's registry key with the key
// "<registry key>_W<plant id>". One transaction: all folders or none. The folders written;
// -1 when the plant does not exist (nothing written).
int werkOrdnerAnlegen(db::DataSession& session, qint64 werkId, const std::vector<nav::MenuBaumRow>& registry);

}  // namespace mivo::masters::catalogues
