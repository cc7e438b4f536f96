#pragma once

#include "ui/base/entryparts/LookupRegistry.h"
#include "frame/nav/MenuBaum.h"

#include <memory>
#include <optional>
#include <vector>

class QWidget;

namespace mivo::db {
class Database;
}

namespace mivo::app {

using RegistryRows = std::shared_ptr<const std::vector<nav::MenuBaumRow>>;

// The article search's reach into the navigator: copy, revision and delete of one article and
// the navigator picker (the folder dialog is registered with the forms).
void registerArticleSearchServices(db::Database& db, RegistryRows rows, QWidget* frame);

// The forms "artsuch" (lborder, lauswahl, ntype, nsubtype), "artikelimport" (entry type, by
// default the navigator's) and "maxdataimport" in the navigator's form registry, and the
// article search's folder dialog.
void registerArticleSearchForms();

// The article search as the lookup boxes' picker: for the article types (62, 2, 2002, sign
// ignored) when the global setting "alteBasecomboNeueArtikelAuswahl" is "1"; none otherwise,
// and the caller uses the navigator.
std::optional<std::optional<ui::LookupPick>> articleSearchPick(db::Database& db, const ui::LookupPickRequest& request);

}  // namespace mivo::app
