#pragma once

#include "sales/documents/editor/Belegknopf.h"

#include <QString>

#include <functional>

namespace mivo::sales {

class SalesDocument;

// The buttons outside the page frame that turn the document into a successor document.
enum class Nachfolgeknopf {
    Haupt,       // Basebutton5, captioned by the kind
    Auftrag,     // Basebutton25 "Auftrag" on inquiries
    Rechnung,    // Basebutton6 "Rechnung" on orders
    Produktion,  // Basebutton19 "Prod.-auftrag"
    Packzettel,  // Basebutton20 "Packzettel"
    Angebot,     // Basebutton24 "Angebot": a supplementary offer of an order
    Lager,       // Basebutton16 "Aufs Lager": production delivery to stock
    Storno,      // Basebutton17 "Storno-Rg" on invoices, "Gutschrift" on delivery notes
};
inline constexpr Nachfolgeknopf kNachfolgeknoepfe[] = {
    Nachfolgeknopf::Haupt,      Nachfolgeknopf::Auftrag, Nachfolgeknopf::Rechnung, Nachfolgeknopf::Produktion,
    Nachfolgeknopf::Packzettel, Nachfolgeknopf::Angebot, Nachfolgeknopf::Lager,    Nachfolgeknopf::Storno};

// The control's object name and the form command it runs.
QString knopfObjekt(Nachfolgeknopf knopf);
QString knopfBefehl(Nachfolgeknopf knopf);

// Visibility, enabled state and caption of a successor button. The main button's caption of
// an order or coating delivery note follows the call-off flag on every refresh; its other
// captions come with the opening.
Knopfzustand nachfolgeKnopf(Nachfolgeknopf knopf, const Knopflage& lage);

// The kind the button makes (2011: a production order), 0 when the document's kind has none.
int nachfolgeArt(Nachfolgeknopf knopf, const Knopflage& lage);

// What the command hands to the form it runs in.
struct NachfolgeUmgebung {
    // The form's save step; default: the save step on the document's session.
    std::function<bool(SalesDocument&)> speichern;
    // Opens the successor's form (document, folder, marker -2) in place of this one; default:
    // the form opener only.
    std::function<void(SalesDocument&, qint64 nachfolger, qint64 nkat)> ersetzen;
};

// The successor command of a button: questions, save, checks, the picker of existing successors
// (`nachfolgerwahl`), else the take-over `posueber` into a new one, then the successor's form in
// place of this one. An offer marked not successful loses that mark only once a successor was
// made from it. On every way out before the successor opens, the global read-only flag and
// folder key are given back and the document row is current again; false then.
bool nachfolgerErstellen(SalesDocument& doc, Nachfolgeknopf knopf, const NachfolgeUmgebung& umgebung = {});

}  // namespace mivo::sales
