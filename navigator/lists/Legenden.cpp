/*
 * Builds the lines of a colour legend, each a text with the cell style it explains. The done style
 * and the marked row appear in both variants, the order states only in the document lists. The
 * colours are written out here, so a change to the row painting must be repeated.
 */
#include "navigator/lists/Legenden.h"

#include "frame/core/Constants.h"

namespace mivo::navigator::lists {

std::vector<Legendeneintrag> legende(bool personen, bool durchstreichen) {
    auto farbe = [](const QColor& vorn) {
        CellStyle s;
        s.foreground = vorn;
        return s;
    };
    // Done rows are either struck through or given a background, not both, following the same
    // setting as the list.
    CellStyle erledigt;
    if (durchstreichen)
        erledigt.strikeOut = true;
    else
        erledigt.background = QColor(151, 224, 133);
    CellStyle markiert;
    markiert.background = rgbColour(frame::gridselcolor);

    std::vector<Legendeneintrag> e;
    if (personen) {
        e.push_back({QStringLiteral("Ausgeschieden (Austrittsdatum überschritten)"), erledigt});
    } else {
        e.push_back({QStringLiteral("Erledigt"), erledigt});
        e.push_back({QStringLiteral("Abrufauftrag"), farbe(QColor(0, 0, 255))});
        e.push_back({QStringLiteral("In Produktion"), farbe(QColor(129, 37, 158))});
        e.push_back({QStringLiteral("Termin überschritten"), farbe(QColor(255, 0, 0))});
        e.push_back({QStringLiteral("Termin heute oder morgen"), farbe(QColor(255, 128, 64))});
    }
    e.push_back({QStringLiteral("Markierte Zeile"), markiert});
    return e;
}

}  // namespace mivo::navigator::lists
