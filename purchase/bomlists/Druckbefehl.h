#pragma once

#include "platform/expr/Value.h"
#include "purchase/bomlists/Druckliste.h"
#include "purchase/bomlists/Tabellenexport.h"

namespace mivo::expr {
struct CallContext;
}

namespace mivo::purchase::bomlists {

// `DO stueckliste WITH nid, nid2, nmenge, noprint, lnorekursion` in a print definition's
// command: the print list in the running print's session, printed in its output format (or only
// built with `noprint`). Outside a print run: "stueckliste nicht verfügbar".
expr::Value stuecklistenbefehl(const expr::CallContext& call, const Kostenartpicker& picker);

// `DO stueckliste2 WITH m.nid, .F.` in a print definition of the order bills: the lines of every
// marked bill (else of the printed one) into the template workbook, once per run: on the first
// marked record; the run's other records pass. With `lret` (.T.) nothing is shown: the lines are
// for the requests routine, which reads them itself.
expr::Value exportbefehl(const expr::CallContext& call, const Exportdialoge& dialoge);

}  // namespace mivo::purchase::bomlists
