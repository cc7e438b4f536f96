#pragma once

#include "purchase/bomoutputs/Vorlagenmappe.h"
#include "purchase/orderbom/Raster.h"

#include <QString>
#include <functional>
#include <optional>
#include <vector>

namespace mivo::purchase::orderbom {
class Auftragsstueckliste;
}

namespace mivo::purchase::bomoutputs {

// The two prints of an order BOM: all lines, or the lines ticked for production follow-up
// (finished ones struck through).
enum class Druckart { Stueckliste, Fertigungsueberwachung };
inline const QStringList& druckarten() {
    static const QStringList arten{QStringLiteral("Stückliste"), QStringLiteral("Fertigungsüberwachung")};
    return arten;
}

// The head variables of the template: order, customer, header fields, tests and total weight.
Platzhalter kopfwerte(orderbom::Auftragsstueckliste& bom, const db::Decimal& summeGewicht);
// The columns of one grid row.
Platzhalter zeilenwerte(const orderbom::Rasterzeile& zeile);

// The template shipped in the program folder: "vorlagen/stückliste.xlsx".
QString vorlagendatei();

// A copy of the template in a folder of its own under the temporary folder, filled and shown;
// the program neither prints nor saves it. The filled file, or nullopt when the copy or the
// filling failed (the reason shown: "Positionsbereich wurde nicht gefunden" without a line row).
std::optional<QString> mappeFuellen(const QString& vorlage, const Vorlagenfuellung& fuellung,
                                    const std::function<void(const QString& datei)>& oeffnen);

struct Druckdialoge {
    std::function<std::optional<Druckart>()> art;  // nullopt: cancelled
    // "Fertigungsüberwachung": the rows to print, ticked by the user; nullopt: cancelled.
    std::function<std::optional<std::vector<bool>>(const std::vector<orderbom::Rasterzeile>&)> abhaken;
    std::function<void(const QString& datei)> oeffnen;  // shows the filled workbook
};

// "Drucken" over the grid's rows as shown (the search applies): a copy of the template in a
// folder of its own under the temporary folder, filled and shown; the program neither prints
// nor saves it. The filled file, or nullopt when cancelled or failed (the reason shown).
std::optional<QString> drucken(orderbom::Auftragsstueckliste& bom, const std::vector<orderbom::Rasterzeile>& zeilen, const QString& vorlage,
                               const Druckdialoge& dialoge);

}  // namespace mivo::purchase::bomoutputs
