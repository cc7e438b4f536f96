#pragma once

namespace mivo::app {

// The laser machine hand-over forms `bystronic`, `bystronic_pmc`, `import_bystronic`, and the
// start modes pmcimport and datafox over the machine link and the terminal device.
void registerMachineLinkForms();

}  // namespace mivo::app
