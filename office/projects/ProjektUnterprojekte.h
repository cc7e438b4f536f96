#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace mivo::office::projects {

class Projekt;

inline constexpr int kMaxUnterprojekte = 26;

// The number of the next sub-project: the main project's number (trimmed), "-" and the letter
// after the highest one any of its sub-projects ever had, so that a deleted sub-project's
// number is never given again. nullopt past "-z".
std::optional<QString> naechsteUnterprojektNummer(const QString& hauptnummer, const QStringList& vorhandene);

// One sub-project or sales document of the project's lists (the form's cursor `curauftrag`).
struct ProjektBeleg {
    qint64 id = 0;
    QString nummer, betreff;
    int revision = 0;
    QDate datum;  // the sub-project's order date, a document's date
    QString netto;
};
// The sub-projects (kind 777 under the project), in number order.
std::vector<ProjektBeleg> unterprojekte(Projekt& projekt);
// The sales documents of the project (kinds below 777), in record order.
std::vector<ProjektBeleg> projektBelege(Projekt& projekt);

// "Neues Unterprojekt": the project is saved first (a failed save stops here); `ordner` is the
// folder chosen for projects (0: "Sie haben keine Kategorie gewählt"). The sub-project is a
// copy of the project without its id, source, number, kind, order date, offer deadline, done
// flag, texts, subject and description, ordered today, due on the project's order date, and is
// written with everything the form holds. Returns its id, nullopt when nothing was made.
std::optional<qint64> unterprojektAnlegen(Projekt& projekt, qint64 ordner);

// "Unterprojekt löschen": after "Wirklich löschen" only the sub-project's own record goes.
bool unterprojektLoeschen(Projekt& projekt, qint64 id);

}  // namespace mivo::office::projects
