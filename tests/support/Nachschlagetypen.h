#pragma once
// The lookup boxes' type codes as the program has them: the shipped navigator registry as the
// boxes' type source, for as long as the object lives. Install it before the form is made (a
// form leaves a box of an unknown type disabled). The test target defines MIVO_SHIPPED_MENUBAUM.
#include "frame/nav/MenuBaum.h"
#include "ui/base/entryparts/LookupRegistry.h"

#include <memory>
#include <vector>

namespace mivo::test {

class Nachschlagetypen {
public:
    Nachschlagetypen() {
        auto rows = std::make_shared<const std::vector<nav::MenuBaumRow>>(
            nav::readMenuBaum(QStringLiteral(MIVO_SHIPPED_MENUBAUM)).rows);
        ui::setLookupTypeSource([rows](int code) -> std::optional<ui::LookupTypeRow> {
            const nav::MenuBaumRow* row = nav::findType(*rows, code);
            if (!row)
                return std::nullopt;
            return ui::LookupTypeRow{row->nstatus, row->key, row->table, row->katfield, row->filter, row->formular, row->text, row->structkey};
        });
    }
    ~Nachschlagetypen() { ui::setLookupTypeSource({}); }
    Nachschlagetypen(const Nachschlagetypen&) = delete;
    Nachschlagetypen& operator=(const Nachschlagetypen&) = delete;
};

}  // namespace mivo::test
