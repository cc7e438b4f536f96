#pragma once

#include <QVector>

#include <functional>

namespace mivo::sales {

class SalesDocument;

// Selection change or click on tree row `index` (from 0; negative: none) whose node number is
// `nummer`: the document's nindex (from 1), selpos, ngroup and ngroup2; a position becomes the
// current row of the positions cursor.
void baumAuswahl(SalesDocument& doc, int index, qint64 nummer);

// Double click: the form's save first (`speichern`; without one the document's save step),
// then the editor of the node, modal: "position" with the position id, "posgrp" with the group
// id and the document id. A refused save or the placeholder opens nothing. True when an
// editor was opened, so that the tree is rebuilt.
bool baumDoppelklick(SalesDocument& doc, int index, qint64 nummer, const std::function<bool()>& speichern);

// `tree_lostfocus`: the node numbers of the selected rows, in tree order, for the position
// buttons.
void auswahlUebernehmen(SalesDocument& doc, const QVector<qint64>& ausgewaehlt);

}  // namespace mivo::sales
