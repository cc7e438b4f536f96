#pragma once

namespace mivo::app {

// The forms of the CAD parts lists and NC files: `dstv-nc`, `wscad`, `wscad2`, `wscad3`, `wscad4`.
void registerWerkstattForms();

}  // namespace mivo::app
