#pragma once

#include "sales/positions/editor/PositionEdit.h"

#include <QString>
#include <QTimer>
#include <QVector>

#include <functional>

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
// articles whose number or short text begins with the trimmed text in any letter case, ordered by number,
// short text and revision in plain character-code order. Empty for an empty text.
QVector<ArtikelVorschlag> artikelVorschlaege(db::Database& database, const QString& text);

// The article whose number is the trimmed text in any letter case (the one with the lowest id
// when several share it); 0 when there is none.
qint64 artikelZurNummer(db::Database& database, const QString& text);

// The timing of the suggestions: every counted keystroke in the number field restarts one
// single-shot timer of one second with the lower-cased trimmed text, so the suggestions are asked
// for once the user pauses, never per keystroke. A text emptied or a field disabled meanwhile
// stops a pending ask (its list would belong to a text no longer there).
class ArtikelVorschlagZeitgeber {
public:
    static constexpr int kWarteMs = 1000;
    explicit ArtikelVorschlagZeitgeber(std::function<void(const QString&)> abfrage);

    // The field's text after a keystroke that changed it since the field got the focus.
    void getippt(const QString& text, bool feldAktiv = true);
    // The timer's end (also run by the timer itself): stops it and asks once.
    void ausloesen();
    bool wartet() const { return timer_.isActive(); }
    const QTimer& timer() const { return timer_; }

private:
    QTimer timer_;
    QString text_;
    std::function<void(const QString&)> abfrage_;
};

// Leaving the number field with a changed text: the article from the list (`ausListe`) or the one
// of that number becomes the master article and is taken over (`art_neu`). Without one the wait
// message "Artikel nicht gefunden" is shown and the master-article link is cleared. True when an
// article was taken over. An empty text does nothing.
bool artikelNummerUebernehmen(PositionEdit& edit, const QString& text, qint64 ausListe = 0);

}  // namespace mivo::sales
