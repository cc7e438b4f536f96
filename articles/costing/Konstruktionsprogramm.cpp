#include "articles/costing/Konstruktionsprogramm.h"

#include "platform/hooks/HookCatalog.h"

namespace mivo::articles::costing {

namespace {
std::shared_ptr<Konstruktionsprogramm>& link() {
    static std::shared_ptr<Konstruktionsprogramm> l;
    return l;
}
const hooks::Declaration kHooks("articles::costing", {{"konstruktionsprogramm", [] { return link() != nullptr; }}});
}  // namespace

void setKonstruktionsprogramm(std::shared_ptr<Konstruktionsprogramm> l) { link() = std::move(l); }
Konstruktionsprogramm* konstruktionsprogramm() { return link().get(); }

}  // namespace mivo::articles::costing
