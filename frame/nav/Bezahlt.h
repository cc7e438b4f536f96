#pragma once

#include <QtGlobal>

#include <functional>
#include <vector>

namespace mivo::nav {

// "Bezahlt" of the toolbar on a list of invoices (13), of incoming invoices (32) or incoming
// credit notes (1032), or of credit notes (51): the list's own routine marks one entry paid and
// tells its own refusals. Each list type is filled by the library that owns its records.
using BezahltDienst = std::function<void(qint64 id)>;
void setBezahltDienst(int listType, BezahltDienst dienst);
bool bezahltVerfuegbar(int listType);

// Told before each entry (index, count); false stops the run before that entry.
using BezahltFortschritt = std::function<bool(int done, int total)>;

// The command over the ticked entries: asks "Wirklich <n> Rechnungen bzw. Gutschriften auf
// bezahlt setzen ?" once and hands each entry once to the list's routine. A list without
// routine says so and writes nothing. Returns how many entries were handed on.
int bezahltSetzen(int listType, const std::vector<qint64>& ids, const BezahltFortschritt& fortschritt = {});

}  // namespace mivo::nav
