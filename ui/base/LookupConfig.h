#pragma once

#include "platform/db/TextMatch.h"

#include <QString>

namespace mivo::db {
class Database;
struct TableMeta;
}

namespace mivo::ui {

// The properties a form sets on a lookup box before its set-up.
struct LookupSettings {
    int ntype = 0;
    int ntype2 = 0;
    int subtype = 0;
    QString ctable;        // alias positioned on the looked-up row; also overrides the table
    QString idfeld;
    QString canzeigefeld;  // shown field
    QString cnummerfeld;   // matched exactly, before the shown field
    QString filter;        // conditions in the expression language
    QString filter2;
    QString filter3;       // also narrows the picker ("filter:<expression>")
    bool lansprech = false;  // addresses (1): the contact rows too, not only main addresses
    bool operator==(const LookupSettings&) const = default;
};

// A lookup box's configuration worked out from its type code's registry row and its settings.
struct LookupConfig {
    int ntype = 0;
    int baseType = 0;      // the code the registry and the rights use (9062 = 62, 6002 = 2002 = 2)
    QString registryKey;
    QString table;
    QString alias;
    QString idField;
    QString shownField;
    QString numberField;
    db::SqlCondition offer;   // the rows the box resolves typed text against
    db::SqlCondition search;  // the rows type-ahead lists (articles no longer used left out)
    QString error;            // German; set: the box offers nothing
    bool valid() const { return error.isEmpty(); }
    bool articles() const;
    bool addresses() const;
};

// 9062 counts as 62, 6002 and 2002 as 2; every other code as itself.
int lookupBaseType(int ntype);

// Reads the registry row (through the lookup type source), applies ctable/idfeld, checks the
// fields against the table layout and renders the filters, the type filters of the article
// codes and the folder restriction of `subtype` as one bound condition.
LookupConfig configureLookup(db::Database& db, const LookupSettings& settings);

}  // namespace mivo::ui
