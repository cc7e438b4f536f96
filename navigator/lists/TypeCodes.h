#pragma once

#include <QString>
#include <initializer_list>
#include <span>

namespace mivo::navigator::lists {

// One type code: the kind of entry or special list it names, the table its list reads
// (empty: a composite or a list built without a query) and the table's id field.
struct TypeCode {
    int code;
    const char* kind;   // German caption of the kind
    const char* table;
    const char* idField;
    int salesKind;      // auf_nstatus / bes_nstatus the registry filter selects, -1 when none
};

std::span<const TypeCode> typeCodes();
const TypeCode* typeCode(int code);  // null when unknown

// Whether `code` is one of `codes`.
bool isOneOf(int code, std::initializer_list<int> codes);

// Lists whose results are cached and refreshed from the change counter (by absolute code).
bool isCachedList(int code);
// Sales document lists of the hide-done rule and the position view.
bool isSalesDocumentList(int code);
// Lists with a position view (view 2).
bool hasPositionView(int code);

}  // namespace mivo::navigator::lists
