#pragma once

#include "sales/positions/editor/PositionEdit.h"

#include <QString>
#include <QVector>

namespace mivo::sales {

// One row of the suggestion list below the article-number field.
struct ArtikelVorschlag {
    qint64 id = 0;
    QString nummer, revision, kurztext;
    QString zusatz;  // art_mzusatz, shown beside the list on a click
};

// The articles that may be taken through the number field: not marked "nicht mehr verwenden",
// of kind 1, 2 or 5 (also 0 under the global setting "rohmaterial").
// Suggestions for the typed text (the form asks one second after the last keystroke): the
// articles whose number begins with the trimmed text in any letter case, ordered by number,
// short text and revision in plain character-code order. Empty for an empty text.
QVector<ArtikelVorschlag> artikelVorschlaege(db::Database& database, const QString& text);

// The article whose number is the trimmed text in any letter case (the one with the lowest id
// when several share it); 0 when there is none.
qint64 artikelZurNummer(db::Database& database, const QString& text);

// Leaving the number field with a changed text: the article from the list (`ausListe`) or the one
// of that number becomes the master article and is taken over (`art_neu`). Without one the wait
// message "Artikel nicht gefunden" is shown and the master-article link is cleared. True when an
// article was taken over. An empty text does nothing.
bool artikelNummerUebernehmen(PositionEdit& edit, const QString& text, qint64 ausListe = 0);

}  // namespace mivo::sales
