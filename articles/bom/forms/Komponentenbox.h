#pragma once

#include "ui/base/BaseComboText.h"
#include "ui/base/entryparts/LookupRegistry.h"

namespace mivo::articles::bom {

// Points a line's component box at the lookup type of the line's component kind. True while the
// box may be used: it is bound (`gebunden`: articles have a registry row) and the kind's type has
// a registry row too; a box of an unconfigured type stays disabled, whatever enables it later.
inline bool komponentenboxEinstellen(ui::BaseComboText& box, bool gebunden, int typ) {
    const bool da = gebunden && ui::lookupTypeRow(typ).has_value();
    if (box.settings.ntype != typ) {
        box.settings.ntype = typ;
        if (da)
            box.Init();
    }
    return da;
}

}  // namespace mivo::articles::bom
