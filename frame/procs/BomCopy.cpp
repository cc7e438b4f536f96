#include "frame/procs/BomCopy.h"

#include "platform/hooks/HookCatalog.h"

namespace mivo::frame {

namespace {

BomExplosionFn& explosion() {
    static BomExplosionFn fn;
    return fn;
}

}  // namespace

void setBomExplosion(BomExplosionFn fn) { explosion() = std::move(fn); }

namespace {
const hooks::Declaration kHooks("frame", {{"bomExplosion", [] { return static_cast<bool>(explosion()); }}});
}  // namespace

bool explodeBom(db::DataSession& session, qint64 articleId) {
    if (!explosion())
        return false;
    explosion()(session, articleId);
    return true;
}

}  // namespace mivo::frame
