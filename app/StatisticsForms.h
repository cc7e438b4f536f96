#pragma once

namespace mivo::app {

// The forms of the turnover statistics: the computation dialog `umsaetze` with its display
// form `umsaetze2`, and the turnover list `umsatzliste`.
void registerStatisticsForms();

}  // namespace mivo::app
