#pragma once

#include <QString>
#include <QVariantMap>

#include <optional>
#include <vector>

namespace mivo::exchange::cad {

// The rows of one table of an Access database as mdbtools exports them (Access files cannot be
// written here), one map per row (columns by their names as stored, lower-cased); nullopt with a
// message when the file or table cannot be read.
std::optional<std::vector<QVariantMap>> mdbTabelle(const QString& datei, const QString& tabelle, QString& fehler);

}  // namespace mivo::exchange::cad
