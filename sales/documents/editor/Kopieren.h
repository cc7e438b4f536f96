#pragma once

#include <QString>
#include <QtGlobal>

#include <functional>

namespace mivo::sales {

class SalesDocument;
struct PositionBefehlUmgebung;

// Makes one copy of position `quelle` numbered `nummer` in the document: the position editor
// with that source and number, closing by itself when `schliessen`, else shown modally for the
// user to finish (or cancel) the copy.
using KopieAnlegen = std::function<void(qint64 aufid, qint64 quelle, const QString& nummer, bool schliessen)>;
KopieAnlegen kopieImEditor();

// "Kopieren": the selected positions with their sub-positions copied to the end of the
// document. Each distinct main number takes the next free one (highest main number plus the
// step, three digits or four from a step of 10), the rest of a number stays. A copy that was
// not made gives its main number back. True when the command ran.
bool kopieren(SalesDocument& doc, const PositionBefehlUmgebung& u, const KopieAnlegen& anlegen = kopieImEditor());

}  // namespace mivo::sales
