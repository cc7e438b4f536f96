#pragma once

#include "purchase/bomlists/Exportliste.h"
#include "purchase/bomoutputs/Vorlagenmappe.h"

#include <QDate>
#include <functional>
#include <optional>

namespace mivo::db {
class DataSession;
}

namespace mivo::purchase::bomlists {

// The template values of an export: the head of the first chosen bill, the title
// ("Stückliste", or "Fertigungsüberwachung" when lines were left out), the total weight of the
// exported lines, and one row per line in the given order.
bomoutputs::Vorlagenfuellung exportfuellung(const Exportdaten& daten, const std::vector<const Exportzeile*>& zeilen, bool alleGewaehlt,
                                            const QDate& heute);

struct Exportdialoge {
    // The tick list over `curauswahl` (all ticked at first, filter by dispatch code, the
    // grid's order on OK is the workbook's); false when cancelled.
    std::function<bool(db::DataSession&)> auswaehlen;
    std::function<void(const QString& datei)> oeffnen;  // shows the filled workbook
};

// `stueckliste2` without `lret`: the lines of the chosen order bills into a filled copy of the
// template, shown and not saved. The filled file; nullopt when cancelled, without lines or
// refused (the reason shown).
std::optional<QString> tabellenexport(db::DataSession& session, const std::vector<qint64>& kopfIds,
                                      const std::vector<orderbom::Dispocode>& codes, const QString& vorlage, const Exportdialoge& dialoge);

}  // namespace mivo::purchase::bomlists
