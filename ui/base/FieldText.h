#pragma once

#include "platform/db/TableMeta.h"
#include "platform/db/Value.h"

#include <QString>

namespace mivo::ui {

// What a typed entry turned into: the field's value, or a German message naming the fault.
struct ParsedText {
    bool ok = true;
    db::Value value;
    QString error;
};

// Parses what the user typed into a box bound to the field: German numbers ("1.234,56",
// "-3,5"; a point alone counts as decimal point when no comma is present and the digits
// after it are not a group of three), dates "d.M.yyyy" / "d.M.yy" / "ddMMyyyy", times,
// logical "J"/"N"/".T."/".F.". Empty text gives the empty value. Characters are cut to
// the width.
ParsedText parseFieldText(const db::FieldMeta& field, const QString& text);

// The value as the box shows it: German numbers with the field's decimals (no group
// separators, so the text parses back), dd.MM.yyyy, empty dates as "".
QString formatFieldValue(const db::FieldMeta& field, const db::Value& value);

// Characters a box accepts for the field: the width of a character field, else 0 (no limit).
int acceptedLength(const db::FieldMeta& field);

}  // namespace mivo::ui
