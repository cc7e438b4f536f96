#pragma once

#include "sales/documents/editor/SalesDocument.h"
#include "sales/positions/editor/PositionOeffnen.h"

#include <QVariantList>
#include <optional>

namespace mivo::sales {

enum class BelegOeffnung {
    Offen,           // the form is to be shown
    Anderswo,        // a labour-leasing document (3011): its own form was opened instead
    Fehlgeschlagen,  // not opened (the message was shown where one is due); nothing stays written
};

// The record lock as the form's standard opening takes it (`offen` false: given up at the lock
// dialog; `lesend`: opened read-only there). Without one nothing is locked.
using BelegSperre = std::function<SperrAntwort(SalesDocument&)>;

// The opening of the form `auftrag` on `doc`'s session: parameters, a new document with every
// default or an existing one, the number shown, the read-only and lock rules.
BelegOeffnung belegOeffnen(SalesDocument& doc, const BelegAufruf& aufruf, const BelegSperre& sperre = {});

// The positional arguments as the form registry hands them over; a value that is no number is
// refused with a message (nothing opens).
std::optional<BelegAufruf> belegAufruf(const QVariantList& args);

}  // namespace mivo::sales
