#pragma once

namespace mivo::schema {

// Makes the compiled schema's stored field captions the ones `frame::feldname` shows
// (list headers, search fields). Called once at start-up.
void installFieldCaptions();

}  // namespace mivo::schema
