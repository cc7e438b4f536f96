#include "sales/documents/forms/PositionsBaumAnsicht.h"

namespace mivo::sales::forms {

PositionsBaumAnsicht::PositionsBaumAnsicht(SalesDocument& doc, QWidget* parent) : QTreeView(parent), doc_(doc) {}

bool PositionsBaumAnsicht::aktualisieren() { return false; }

}  // namespace mivo::sales::forms
