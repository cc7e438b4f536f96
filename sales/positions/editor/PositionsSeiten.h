#pragma once

#include <QString>
#include <QStringList>

namespace mivo::sales {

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

}  // namespace mivo::sales
