#include "schema/PostalBlockFill.h"

#include <utility>

namespace mivo::schema {

namespace {
PostalBlockFill& slot() {
    static PostalBlockFill fill;
    return fill;
}
}  // namespace

void setPostalBlockFill(PostalBlockFill fill) { slot() = std::move(fill); }

const PostalBlockFill& postalBlockFill() { return slot(); }

}  // namespace mivo::schema
