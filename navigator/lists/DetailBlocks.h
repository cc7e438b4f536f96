#pragma once

#include "navigator/lists/DetailGrid.h"
#include "navigator/lists/DetailSource.h"

#include <functional>
#include <optional>
#include <vector>

namespace mivo::navigator::lists {

// What a detail block gets: the request, the current entry and the rights.
struct DetailCall {
    const DetailRequest& request;
    int typeCode = 0;   // the list's type (-99999 for view lists)
    qint64 nid = 0;     // interne_id of the current list row, 0 without one
    bool listRows = false;  // the list is open and has rows
    QString setting(const QString& key, const QString& fallback, const QString& section = {}) const;
};

// One block of the detail grid: the types it serves, what else it needs, and its build.
// Blocks run in the order of `order`; each tests its own types, so at most one fills the grid.
struct DetailBlock {
    int order = 0;
    QString name;
    std::function<bool(const DetailCall&)> serves;  // the type codes and further conditions
    bool needsRows = true;    // the list must have rows
    bool needsEntry = false;  // the current row's interne_id must not be 0
    // The grid, or nullopt when the block only acts (it fills nothing).
    std::function<std::optional<DetailGrid>(const DetailCall&)> build;
};

// Adds a block (a block of the same name is replaced); the registration of the detail grid
// adds every block once.
void registerDetailBlock(DetailBlock block);
void clearDetailBlocks();
const std::vector<DetailBlock>& detailBlocks();  // in dispatch order

}  // namespace mivo::navigator::lists
