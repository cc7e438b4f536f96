#pragma once

#include "articles/bom/Zeilenpreise.h"

#include <QString>

namespace mivo::db {
class DataSession;
}

namespace mivo::articles::bom {

// The article's file list `art_cdatei` with a line's attachment list added as one block: the
// list trimmed is appended after a carriage return unless it is empty or occurs in the file
// list already (letter case ignored).
QString dateilisteErgaenzen(const QString& artikelDateien, const QString& zeilenListe);

// The line has attachments: its list holds more than line breaks and blanks.
bool hatAnhaenge(const QString& zeilenListe);

// The folder the attachments of an article's lines are copied to: "Anhänge/ART<id>" in the
// program's data folder.
QString stuecklistenAnhangOrdner(qint64 artikel);

// "Zeichnungen anhängen" after OK of the attachment dialog: the list into the current line's
// `stu_manhang` (committed at once), and into the owner's `art_cdatei` in its buffer (stored
// with the form's save). False when there is no current line or the line's commit failed
// (the line and the article keep what they had).
bool zeichnungenUebernehmen(db::DataSession& session, qint64 owner, const QString& liste, const Seitenpuffer& puffer = {});

}  // namespace mivo::articles::bom
