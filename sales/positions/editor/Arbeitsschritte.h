#pragma once

#include "sales/positions/editor/PositionEdit.h"

#include <QVector>

namespace mivo::sales {

// One candidate work step of the position, with its row of `posschritte` (row id 0 when none).
struct Arbeitsschritt {
    qint64 arbid = 0;
    int sort = 0;
    QString name;   // arb_ckbez
    qint64 zeile = 0;
    int nummer = 0;  // pos_norder; 0 = not chosen
    bool gewaehlt = false;
};

// The position's rows of `posschritte` in the editor's session (alias kSchritte), rows added
// but not yet saved included; stored with the position.
inline constexpr const char* kSchritte = "posschritte";
db::Cursor& schrittZeilen(PositionEdit& edit);

// `posschritte`: the candidates (the steps filed in a work-step folder of the current plant, each
// once, else all steps, in master order) joined with the position's rows; every candidate without
// a row that is marked "always" or occurs in the set times of the position's calculation articles
// gets one, numbered 1, 2, … in candidate order and ticked. Nothing at all with
// "Pos_Arbeitsschritte_abfragen" at "1". The rows stay in the buffer until OK.
QVector<Arbeitsschritt> posschritte(PositionEdit& edit);
// What `posschritte` writes at the opening, the rows of the proposed steps, without reading the
// candidates when no step is proposed.
void vorgeschlageneSchritte(PositionEdit& edit);

// `newposschritte`: writes the candidate's row (made when it has none) with document, position,
// step, its tick and `nummer`, and keeps the row id in the candidate.
void newposschritte(PositionEdit& edit, Arbeitsschritt& schritt, int nummer);

// Tick clicked: on, the step gets the highest number of the position's other ticked rows plus 1;
// off, it gets 0 and keeps its row. Returns the number.
int schrittAnhaken(PositionEdit& edit, Arbeitsschritt& schritt, bool an);

// Number edited: the text read as a whole number (anything else 0) with the tick as shown.
int schrittNummer(PositionEdit& edit, Arbeitsschritt& schritt, const QString& text);

}  // namespace mivo::sales
