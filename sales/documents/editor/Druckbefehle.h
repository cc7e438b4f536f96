#pragma once

#include "sales/documents/editor/Belegknopf.h"

#include <QString>

#include <functional>

namespace mivo::db {
class DataSession;
}

namespace mivo::sales {

class SalesDocument;

// The buttons beside the successor buttons that act on the document as it is.
enum class Druckknopf { Drucken, Aufgabe, Wiedervorlage, Protokoll, Fahrdienst, Speichern, Zusatzfelder };
inline constexpr Druckknopf kDruckknoepfe[] = {Druckknopf::Drucken,    Druckknopf::Aufgabe,   Druckknopf::Wiedervorlage,
                                               Druckknopf::Protokoll,  Druckknopf::Fahrdienst, Druckknopf::Speichern,
                                               Druckknopf::Zusatzfelder};
QString knopfObjekt(Druckknopf knopf);
QString knopfText(Druckknopf knopf);  // caption, also the form command's name

// "Protokoll" is hidden when the form is built; where a configuration script shows it, `sichtbar`
// says whether it stays: only on the kind whose stock is posted.
Knopfzustand druckKnopf(Druckknopf knopf, const Knopflage& lage);

// The print definitions' type code of the document: its kind, 9013 for labour leasing, 2011 for
// a production order (which wins).
int drucktyp(SalesDocument& doc);

// Neighbours these commands hand over to, registered from above. A missing one says
// "<name> nicht verfügbar" and its command writes nothing.
struct Druckdienste {
    // The print dialog `ausdruck`(type code, order, document) over the session's `curerg`.
    std::function<void(db::DataSession&, int typ, const QString& order, qint64 nid)> ausdruck;
    // The report `reports_intern\protokoll` over the session's `curbericht`, to the printer
    // chosen by the user after a preview.
    std::function<void(db::DataSession&)> protokoll;
};
void setDruckdienste(Druckdienste dienste);
const Druckdienste& druckdienste();

inline const QString kProtokollReport = QStringLiteral("reports_intern\\protokoll");

// What the commands need of the form they run in.
struct Befehlsumgebung {
    std::function<bool(SalesDocument&)> speichern;  // the form's save step; default: on the document's session
    std::function<bool(SalesDocument&)> saveall;    // every buffered table; default: the session's commit
    QString fenstertitel;                           // the form's window caption
};
bool befehlSpeichern(SalesDocument& doc, const Befehlsumgebung& u);

// "Drucken": the type code, the position state re-checked when the document was changed, the
// save (a failed one does not stop the print), the one-row `curerg` and the print dialog; the
// document is marked changed again afterwards and the navigator's type code given back.
void drucken(SalesDocument& doc, const Befehlsumgebung& u);

// "Aufgabe": the document's tasks in the picker `uwvl`; without any, or with "Neu", a new task
// of the document is stored at once (priority 2, kind 0, today, the time of now). The chosen or
// new task opens in `aufgab`. The global read-only flag is the same afterwards. Returns the task
// id, 0 when none was opened.
qint64 aufgabe(SalesDocument& doc);

// "Wiedervorlage": `wvl`(document, 0, customer, the form's caption) with the read-only flag clear.
void wiedervorlage(SalesDocument& doc, const Befehlsumgebung& u);

// "Protokoll": saves, lists the stock movements booked for the document's number with article
// and place names into `curbericht` and prints them. Returns the number of movements.
int protokoll(SalesDocument& doc, const Befehlsumgebung& u);

// "Fahrdienst": a new tour report line of the driver service preset with the document's customer,
// number, address blocks and the customer's town.
void fahrdienst(SalesDocument& doc);

// "Speichern": the save with the credit-limit check; the form stays open.
bool speichernKnopf(SalesDocument& doc, const Befehlsumgebung& u);

// "Zus.Felder": every table saved, then the extra-fields form `aufzusatz`(document).
bool zusatzfelder(SalesDocument& doc, const Befehlsumgebung& u);

}  // namespace mivo::sales
