#pragma once

#include <QDate>
#include <QString>
#include <vector>

namespace mivo::time {

// One period of a person's working-time model history (`azverlauf`).
struct Modellzeitraum {
    QDate von;  // invalid: open towards the past
    QDate bis;  // invalid: open towards the future (the model that applies now)
    qint64 modell = 0;
};

// Empty, or the German reason the periods cannot be stored: a period without model, one
// ending before it starts, or two periods sharing a day ("Zeiträume überschneiden sich").
// Both ends are included; an empty end is open, so two open periods always overlap.
QString modellverlaufPruefen(const std::vector<Modellzeitraum>& zeitraeume);

}  // namespace mivo::time
