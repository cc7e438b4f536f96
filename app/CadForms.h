#pragma once

namespace mivo::app {

// The forms of tender and CAD files: the GAEB viewer `gaeb2` behind the sales document's
// "GAEB-Datei", `dstv-nc`, `wscad`, `wscad2`, `wscad3`, `wscad4`.
void registerCadForms();

}  // namespace mivo::app
