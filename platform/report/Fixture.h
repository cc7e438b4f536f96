#pragma once

#include "platform/report/Rows.h"

#include <QString>
#include <map>
#include <memory>
#include <optional>

namespace mivo::report {

// Data for a layout without a database: {"rows": [...], "variables": {...}, "sets": {"name": [...]}}.
struct Fixture {
    Rows rows;
    std::unique_ptr<expr::Variables> variables = std::make_unique<expr::Variables>();
    std::map<QString, Rows> sets;  // row sets of subreports
};

std::optional<Fixture> readFixture(const QString& path, QString& error);

// The output a file name asks for by its extension; false with a German message.
bool writeByExtension(const class Document& doc, const QString& out, QString& error);

}  // namespace mivo::report
