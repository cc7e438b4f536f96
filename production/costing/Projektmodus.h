#pragma once

#include "sales/postcosting/Nachkalkergebnis.h"

namespace mivo::db {
class DataSession;
}

namespace mivo::production::costing {

namespace nk = mivo::sales::postcosting;

// The post-costing of a project (`auf_nstatus` 777): its booked times with their cost groups
// (`curplanung` in its project form, `curplanung2`, `cursollgrp`), the outside costs and the
// project totals. Assigns only the totals this mode computes.
void projektNachkalk(db::DataSession& session, const nk::NachkalkAufruf& aufruf, nk::NachkalkErgebnis& ergebnis);

}  // namespace mivo::production::costing
