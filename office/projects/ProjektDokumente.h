#pragma once

#include <QString>

namespace mivo::office::projects {

class Projekt;

// The root of the project folders: the global setting "documentpath", by default the folder
// "auftragsordner" of the program folder; a relative root is taken in the program folder.
QString projektordnerWurzel();

// The folder of the project (its trimmed number inside the root, separators as "_"); empty
// without a number.
QString projektordner(const QString& projektnummer);

// Makes `ordner` with every missing parent. When one cannot be made, the parents made for it
// are removed again and the German reason is in `fehler`.
bool ordnerAnlegen(const QString& ordner, QString* fehler);

// The page "Dokumente" on opening: the project's folder, made when missing; empty (told in
// German) when the project has no number yet or the folder cannot be made.
QString projektordnerOeffnen(Projekt& projekt);

}  // namespace mivo::office::projects
