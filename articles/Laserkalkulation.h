#pragma once

namespace mivo::articles {

// Called by the article's save and by the take-over of the laser costing page; it has nothing
// to do, and changes nothing.
inline void laserkalkulation() {}

}  // namespace mivo::articles
