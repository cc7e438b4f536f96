#pragma once

#include <QtGlobal>

namespace mivo::articles::bom {

// `akt_nstuid`: the bill-of-material line from which a component's article form is being
// opened; the opened form's laser costing reads it, and the form sets it back to 0 on closing.
qint64 komponentenzeile();
void setKomponentenzeile(qint64 stuid);

}  // namespace mivo::articles::bom
