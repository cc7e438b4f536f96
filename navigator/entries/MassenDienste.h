#pragma once

#include "navigator/entries/Massen.h"

namespace mivo::navigator::entries {

// The dialogs the bulk changes open that belong to the desktop: the two dates of invoices to
// be created (`zeitraum2`), the period of the working-day corrections (`zeitraum`, opening on
// today), the preface text, the pick list `ergebnis`. Filled by the program's
// forms; an empty one says in German that it is not available and changes nothing.
struct MassenDialoge {
    std::function<std::optional<std::pair<QDate, QDate>>()> zeitraum2;
    std::function<std::optional<std::pair<QDate, QDate>>(const QDate& heute)> zeitraum;
    std::function<std::optional<QString>(const QString& caption)> vortext;
    ErgebnisListe ergebnis;
};
MassenDialoge& massenDialoge();

// "Bezahlt" of the invoice (13) and credit-note (51) lists: the document marked done and
// journalled once (the toolbar's routine registry, frame/nav/Bezahlt.h).
void registerMassenServices();

}  // namespace mivo::navigator::entries
