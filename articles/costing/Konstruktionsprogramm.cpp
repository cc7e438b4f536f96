#include "articles/costing/Konstruktionsprogramm.h"

namespace mivo::articles::costing {

namespace {
std::shared_ptr<Konstruktionsprogramm>& link() {
    static std::shared_ptr<Konstruktionsprogramm> l;
    return l;
}
}  // namespace

void setKonstruktionsprogramm(std::shared_ptr<Konstruktionsprogramm> l) { link() = std::move(l); }
Konstruktionsprogramm* konstruktionsprogramm() { return link().get(); }

}  // namespace mivo::articles::costing
