#pragma once

#include <QString>

#include <optional>

namespace mivo::sales {

class SalesDocument;

// Labels of the predecessor on an invoice, by the kind of the document it names: order
// "Auftrag-Nr." / "AUF-Datum", delivery note "Lieferschein-Nr." / "LS-Datum", otherwise
// "Vorgänger-Nr." / "V-Datum". Other kinds keep their own labels (nullopt).
struct VorgaengerLabel {
    QString nummer;
    QString datum;
};
std::optional<VorgaengerLabel> vorgaengerLabel(SalesDocument& doc);

enum class VorgaengerWahl {
    Gesetzt,     // the link, number and date follow the choice (0 clears them)
    Verweigert,  // the document itself or one made from it: told, nothing changed
};

// The predecessor chosen in the lookup box. A choice that would make the document its own
// ancestor, directly or through any chain of links, is refused. A chosen document with a number
// gives its date and number and is offered to be marked done ("<Nr> auf erledigt setzen?");
// Yes stores its done flag, the journal entry and, for an order, the done date at once in one
// transaction.
VorgaengerWahl vorgaengerWaehlen(SalesDocument& doc, qint64 gewaehlt);

}  // namespace mivo::sales
