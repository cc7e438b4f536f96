#pragma once

#include <QString>

class QSqlQuery;

namespace mivo::masters {

// The window of important notes, as sales and purchase documents show it.
struct WichtigeHinweise {
    QString text;
    int anzahl = 0;
    QString caption() const { return QStringLiteral("Wichtige Hinweise (%1)").arg(anzahl); }
};

// Appends the note of the current row of `q` (columns: date, user's mark, text) as the window
// shows it: "dd.MM.yyyy <mark>", the text and a rule of dashes. A note without text is passed over.
void hinweisAnhaengen(WichtigeHinweise& hinweise, const QSqlQuery& q);

}  // namespace mivo::masters
