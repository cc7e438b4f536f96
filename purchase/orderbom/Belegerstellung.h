#pragma once

#include "purchase/fromsales/Belegablage.h"
#include "purchase/orderbom/Raster.h"

#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace mivo::db {
class DataSession;
}

namespace mivo::purchase::orderbom {

class Auftragsstueckliste;

// The dialogs `erstellen` asks: the pick list over `curauswahl` of the session (every row
// ticked; false = cancelled; the ticks are read back) and the attachment list, opened empty
// (one path a line; nullopt = cancelled).
struct Erstelldialoge {
    std::function<bool(db::DataSession&)> auswaehlen;
    std::function<std::optional<QString>()> anhaenge;
};

struct Erstellt {
    std::vector<fromsales::NeuerBeleg> neu;
    qint64 belegId = 0;  // the purchase or sales document made
    bool einkauf = false;  // a purchase document (else a sales document)
};

// The kind name of the type code ("Materialanforderungen", ...); empty for another code.
QString artname(int nstatus);

// `erstellen(nstatus)` for 112, 119, 665 and 666 over the rows shown: one purchase document of
// kind 10 or 11, or one burn document, with a position per chosen line and the links back, in
// one transaction; then the "Neu sind:" notice. The form is committed before. Nullopt when
// nothing was made (no order: "Bitte geben Sie einen Auftrag ein"; a dialog cancelled; a failed
// save, which is shown and leaves nothing behind). The caller opens the document made and
// rebuilds its grid.
std::optional<Erstellt> erstellen(Auftragsstueckliste& bom, int nstatus, const std::vector<Rasterzeile>& angezeigt,
                                  const Erstelldialoge& dialoge);

}  // namespace mivo::purchase::orderbom
