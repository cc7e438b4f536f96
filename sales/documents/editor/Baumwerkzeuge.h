#pragma once

#include "platform/db/Decimal.h"

#include <QString>
#include <QVector>

#include <vector>

namespace mivo::sales {

class SalesDocument;
struct Positionsbaum;
struct PositionBefehlUmgebung;

// The tools beside the position tree that open other subsystems' forms on the saved document.
// Each first saves the document and refuses a done or locked one; whether a refused save stops
// it is each tool's own rule. A tool whose subsystem is missing says "<Name> nicht verfügbar".
bool schnellerfassung(SalesDocument& doc, const PositionBefehlUmgebung& u);
bool ausZeiterfassung(SalesDocument& doc, const PositionBefehlUmgebung& u);
bool hinzufuegen(SalesDocument& doc, const PositionBefehlUmgebung& u);
bool musterpositionen(SalesDocument& doc, const PositionBefehlUmgebung& u);
// The time estimate of an order (no save, no guard).
bool zeitSchaetzen(SalesDocument& doc);

// "Suchen": asks "Suchen nach"; a non-empty answer becomes the tree's search, an empty one
// clears it. True when the search changed.
bool suchen(SalesDocument& doc);
// Keeps the lines whose number, article number or text contains `suche` (case ignored), the
// groups above them and every line of a group whose name contains it. Nothing found leaves
// the placeholder line.
void baumFiltern(Positionsbaum& baum, const QString& suche);

// A selected position with construction-program data (`curAdtPos`): the file name is the
// first line of `adt_mlogi` as stored; the menu's owner resolves it to its full path.
struct KonstruktionsPosition {
    qint64 nid = 0;
    QString datei;
    db::Decimal menge;
    QString guid;  // adt_czgnr
};
// The selected positions (node numbers above 0) that carry construction-program data, in
// selection order. Empty: the right click shows no menu.
std::vector<KonstruktionsPosition> konstruktionsPositionen(SalesDocument& doc, const QVector<qint64>& ausgewaehlt);

}  // namespace mivo::sales
