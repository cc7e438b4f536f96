#pragma once

#include "production/capacity/Auslastung.h"

#include <vector>

class QChart;

namespace mivo::production::capacity::forms {

// The chart `auslastung`: capacity, actual and planned hours per day as grouped bars.
QChart* auslastungDiagramm(const std::vector<Lasttag>& tage);

}  // namespace mivo::production::capacity::forms
