#pragma once

#include "output/ReportRun.h"
#include "platform/db/TableMeta.h"
#include "platform/db/Value.h"

#include <QString>
#include <QVariantList>
#include <functional>
#include <vector>

namespace mivo::db {
class Cursor;
class DataSession;
}  // namespace mivo::db

namespace mivo::purchase::lists {

// The cursor of a list's rows, the report's data.
inline const char* const kListe = "currechnung";

// The rows of `gelesen` (those of `zeilen` in that order; all without) as the cursor `alias`
// of the session. Columns keep their types except those named in `typen`, which take the given
// type; a name of `typen` the rows lack is added after their columns (columns the caller fills
// after reading: a caption, an amount of more decimals, a computed date).
// `ergaenzen` fills a row's added or changed values before it is appended (the values are
// those of the cursor's columns in order; added columns start empty).
using Ergaenzung = std::function<void(int gelesen, std::vector<db::Value>& zeile)>;
db::Cursor& zeilenUebernehmen(db::DataSession& session, const QString& alias, const db::Cursor& gelesen,
                              const std::vector<db::FieldMeta>& typen, const std::vector<int>* zeilen = nullptr,
                              const Ergaenzung& ergaenzen = {});
// The same over the rows of a select.
db::Cursor& zeilenLesen(db::DataSession& session, const QString& alias, const QString& sql, const QVariantList& params,
                        const std::vector<db::FieldMeta>& typen, const Ergaenzung& ergaenzen = {});

// A text column of `breite` characters and an amount column of two decimals, for `typen`.
db::FieldMeta textspalte(const char* name, int breite);
db::FieldMeta betragsspalte(const char* name, int stellen = 14);

// Runs one list layout over the cursor `alias` with the caller's output values (no fax, no
// record condition): without letterhead and footer, as every list prints.
bool listeDrucken(db::DataSession& session, const QString& alias, const char* report, output::PrintContext& context,
                  const output::ReportArgs& ausgabe);

}  // namespace mivo::purchase::lists
