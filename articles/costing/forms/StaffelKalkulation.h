#pragma once

namespace mivo::articles::costing {

// The article form's `NeuKalk` for the quantity breaks: the tier's quantity costed by the
// form's costing page (built when it is not yet); a laser part by its sheet-part costing.
void registerStaffelKalkulation();

}  // namespace mivo::articles::costing
