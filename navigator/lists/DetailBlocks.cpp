/*
 * Keeps the detail grid's blocks in one process-wide list sorted by their order number, and lets a
 * call read settings from the request or, without a setting function there, from the global ones.
 */
#include "navigator/lists/DetailBlocks.h"

#include "frame/core/GlobalSettings.h"

#include <algorithm>

namespace mivo::navigator::lists {

namespace {
std::vector<DetailBlock>& blocks() {
    static std::vector<DetailBlock> b;
    return b;
}
}  // namespace

QString DetailCall::setting(const QString& key, const QString& fallback, const QString& section) const {
    return request.setting ? request.setting(key, fallback, section) : frame::getglobsetting(key, fallback, section);
}

void registerDetailBlock(DetailBlock block) {
    std::vector<DetailBlock>& all = blocks();
    std::erase_if(all, [&](const DetailBlock& b) { return b.name == block.name; });
    // upper_bound puts a block behind those of equal order, so these keep the order of
    // registration.
    const auto at = std::upper_bound(all.begin(), all.end(), block.order, [](int order, const DetailBlock& b) { return order < b.order; });
    all.insert(at, std::move(block));
}

void clearDetailBlocks() { blocks().clear(); }

const std::vector<DetailBlock>& detailBlocks() { return blocks(); }

}  // namespace mivo::navigator::lists
