#pragma once

#include "platform/expr/Value.h"
#include "purchase/bomlists/Druckliste.h"

namespace mivo::expr {
struct CallContext;
}

namespace mivo::purchase::bomlists {

// `DO stueckliste WITH nid, nid2, nmenge, noprint, lnorekursion` in a print definition's
// command: the print list in the running print's session, printed in its output format (or only
// built with `noprint`). Outside a print run: "stueckliste nicht verfügbar".
expr::Value stuecklistenbefehl(const expr::CallContext& call, const Kostenartpicker& picker);

}  // namespace mivo::purchase::bomlists
