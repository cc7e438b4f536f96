#pragma once

#include <QDate>
#include <QString>

namespace mivo::office::projects {

class Projekt;

// Kinds of sales documents made from a project.
namespace vorgang {
inline constexpr int kAngebot = 10;
inline constexpr int kAuftrag = 11;
inline constexpr int kRechnung = 13;
inline constexpr int kLieferschein = 14;
}  // namespace vorgang

// `neuvorgang(kind)`: the successor picker `uauftrag` over the project's documents of the kind;
// "Neu" (or none yet) runs the take-over `posueber` with the project as source, which files the
// new document, links its positions and gives it the project in `auf_nprojekt`. The chosen or
// new document opens in the sales document form. False when cancelled or nothing was made: the
// global read-only flag is given back. The project row is current again afterwards.
bool neuvorgang(Projekt& projekt, int art);

// A header button "Neues Angebot", "Neuer Auftrag", "Neuer Lieferschein" or "Neue Rechnung":
// the project is saved first (a new one draws its number), then `neuvorgang`. False when the
// save failed or nothing was opened.
bool neuvorgangKnopf(Projekt& projekt, int art);

// "KW " and the ISO 8601 week of the date, without year and leading zero; week 0 for the empty
// date.
QString kalenderwoche(const QDate& datum);

}  // namespace mivo::office::projects
