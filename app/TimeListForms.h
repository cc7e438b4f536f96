#pragma once

namespace mivo::app {

// The time evaluations' selection forms `ausw_druck4`, `ausw_druck9`, `ausw_druck3`, `ausw_druck`.
void registerTimeListForms();

}  // namespace mivo::app
