#pragma once

#include <QString>
#include <QStringList>

namespace mivo::sales {

class PositionEdit;

// What decides which pages of the position editor are present for one opening.
struct SeitenLage {
    int belegArt = 0;              // document kind
    bool nachkalkRecht = false;    // right 27 on the editor's folder key
    bool darfNichtPreis = false;   // the user may not see sales prices
    bool staffel = false;          // `auf_lstaffel`
    QString nummer;                // position number
    bool arbeitsschritteAbfragen = false;  // global "Pos_Arbeitsschritte_abfragen" = "1"
    bool neueFertigungsstufen = false;     // feature switch "neueFertigungsstufen" = "1"
};

// Captions of the pages taken out of the frame, in tab order.
QStringList entfernteSeiten(const SeitenLage& lage);

// Every page caption of the editor's frame in tab order, as designed.
QStringList positionsSeiten();

// The production stages of the page "Fertigungsstufen", in the editor's session: every stage
// of the catalogue (alias kStufen, in key order) and the progress rows of the edited position
// (alias kStufenPos, the rows with `fep_nadtid` = `edit.nadtid`).
inline constexpr const char* kStufen = "fertstufen_liste";
inline constexpr const char* kStufenPos = "fertstufe_pos";

// Opens both cursors when not yet open and appends a progress row for each tracked stage
// (`fer_lnachverfolgen`) the position has none of, to the editor's buffer (saved with OK).
// Stages that are not tracked get no row; an existing row is never touched. Returns the
// number of rows made.
int fertigungsstufenZeilen(PositionEdit& edit);

}  // namespace mivo::sales
