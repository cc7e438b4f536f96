#pragma once

#include "sales/documents/editor/Belegknopf.h"
#include "sales/documents/editor/Druckbefehle.h"

#include <QString>
#include <QVector>

namespace mivo::db {
class Database;
}

namespace mivo::sales {

class SalesDocument;

// The buttons that open the forms of purchasing, receivables and costing for the whole document.
enum class Einkaufsknopf { Einkauf, Stueckliste, Zahlung, Kalkulation, Vorkalkulation, Fertigung };
inline constexpr Einkaufsknopf kEinkaufsknoepfe[] = {Einkaufsknopf::Einkauf,     Einkaufsknopf::Stueckliste,
                                                     Einkaufsknopf::Zahlung,     Einkaufsknopf::Kalkulation,
                                                     Einkaufsknopf::Vorkalkulation, Einkaufsknopf::Fertigung};
QString knopfObjekt(Einkaufsknopf knopf);
QString knopfText(Einkaufsknopf knopf);  // caption, also the form command's name
QString knopfTooltip(Einkaufsknopf knopf);
Knopfzustand einkaufsKnopf(Einkaufsknopf knopf, const Knopflage& lage);

// "Einkauf": saved, not blocked by an unpaid prepayment, then the purchasing form `einkauf`.
bool einkauf(SalesDocument& doc, const Befehlsumgebung& u);

// The production bills of material of the document: its own headers, else those of its
// positions.
QVector<qint64> fertigungsstuecklisten(db::Database& database, qint64 auf);
// "Fert.stückliste": saved; existing headers are offered ("Es sind bereits n
// Fertigungsstücklisten vorhanden, anzeigen?"), one opens directly, several through the
// navigator's picker of the document's headers; otherwise a new header in a folder chosen for
// type 9500 on which the user may create. The folder key is the same afterwards. True when the
// bill-of-material form was opened.
bool fertigungsstueckliste(SalesDocument& doc, const Befehlsumgebung& u);

// "Zahlung": saved (the payment goes on after a failed save), a new payment of the customer
// offered for this invoice, modal; afterwards the done flag follows what is stored.
void zahlung(SalesDocument& doc, const Befehlsumgebung& u);

// "Kalkulation": saved, then the whole-order calculation, modal; afterwards the price and the
// fixed-price flag follow what is stored.
bool kalkulation(SalesDocument& doc, const Befehlsumgebung& u);

// The document the pre-calculation works on: the family's offer, else its order, else itself.
qint64 vorkalkulationsbeleg(SalesDocument& doc);
// "Vorkalkulation": saved (a failed save does not stop it), then `kalkvorgang` of that document.
void vorkalkulation(SalesDocument& doc, const Befehlsumgebung& u);

// "Fertigung": the production form of the order, without a save.
void fertigung(SalesDocument& doc);

// A double click in the payments list: the payment of the booking, else the document it came from.
void zahlungszeileOeffnen(qint64 zahid, qint64 guid);

}  // namespace mivo::sales
