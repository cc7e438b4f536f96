#include "app/HooksLeftEmpty.h"

namespace mivo::app {

const std::vector<HookLeftEmpty>& hooksLeftEmpty() {
    static const std::vector<HookLeftEmpty> table = {
    };
    return table;
}

}  // namespace mivo::app
