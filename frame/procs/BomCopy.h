#pragma once

#include <QString>
#include <functional>

namespace mivo::db {
class DataSession;
}

namespace mivo::frame {

// Explodes an article's bill of material from level 0 with quantity 1 into the cursors
// `curStckl` (every line of every level, quantities cumulated) and `curSollzeit` (every set
// time, scaled) of the session; registered by the bill-of-material subsystem.
using BomExplosionFn = std::function<void(db::DataSession& session, qint64 articleId)>;
void setBomExplosion(BomExplosionFn fn);
// Runs the registered explosion of `articleId`; false (no cursors made) without a provider.
bool explodeBom(db::DataSession& session, qint64 articleId);

}  // namespace mivo::frame
