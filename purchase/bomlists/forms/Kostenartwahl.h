#pragma once

#include "purchase/bomlists/Druckliste.h"

class QWidget;

namespace mivo::purchase::bomlists {

// The print list's picker: one tick per cost type (all ticked) and the sort "nach
// Stücklistensortierung" or "nach Kategorie"; Abbrechen gives nullopt.
Kostenartpicker kostenartpicker(QWidget* parent);

}  // namespace mivo::purchase::bomlists
