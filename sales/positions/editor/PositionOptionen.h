#pragma once

#include "sales/positions/editor/PositionEdit.h"

#include <QDate>
#include <QVector>

namespace mivo::sales {

// Click on "ohne Berechnung" or "Kostenpos." (orders and delivery notes): when no charged
// position is left in the document, the editor's buffered document gets `auf_lohne` with one
// journal entry "Ohne Berechnung" / "Haken gesetzt", both written with the save. The flag is
// never cleared here. True when it was set by this call.
bool dokumentOhneBerechnung(PositionEdit& edit);

// "Lagerbewegung buchen" (credit notes): the position's quantity received into the document's
// stock place, earlier postings of the position reversed first. The posting commits at once, as
// every posting does; "Kein Artikel", "Gebucht" or "Nicht gebucht" with the reason is shown.
bool lagerbewegungBuchen(PositionEdit& edit);

// One hit of the drawing-number search.
struct ZeichnungsTreffer {
    QString art;      // "Anfrage", "Angebot", "Auftrag"
    QString nummer;   // document number
    QDate datum;      // document date
    QString position;
    QString artikel;  // short text
    Decimal menge, preis, gesamtpreis;
    qint64 aufid = 0;
};
// The positions other than this one in inquiries, offers and orders whose drawing number equals
// the position's, newest document first. An empty number is told and gives nothing.
QVector<ZeichnungsTreffer> zeichnungSuchen(PositionEdit& edit, bool* leer = nullptr);

// "von vorhandener Position kopieren": asks whether only the customer's positions are offered,
// picks the source, deletes this position's calculation, copies the source's fields (but not
// identity, document, week, year, dates, fix flag and number) into the buffer with `adt_ncpyid`,
// and, in inquiries, offers, orders and templates, copies the source's calculation article
// bound to this position. False when nothing was chosen or a routine is missing.
bool vonPositionKopieren(PositionEdit& edit);

// Fields the copy from another position leaves as they are.
const QStringList& nichtKopierteFelder();

// On every refresh: a deduction position exactly when the unit's kind is 6 (buffer). Returns
// whether "Fertigungsbeginn" is enabled (not for a deduction position).
bool abzugspositionAbgleichen(PositionEdit& edit);

}  // namespace mivo::sales
