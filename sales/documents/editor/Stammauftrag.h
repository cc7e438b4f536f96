#pragma once

namespace mivo::sales {

class SalesDocument;

// `createstammauftrag`: the groups and positions of the master order (the first stored document
// of kind 1130) copied into the new order the form is opening, nesting kept with the copies'
// ids, source links cleared; written in one transaction. The form then treats the order as
// stored (its key is set). False when there is no master order (nothing is written).
bool createstammauftrag(SalesDocument& doc);

inline constexpr int kStammauftrag = 1130;

}  // namespace mivo::sales
