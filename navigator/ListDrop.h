#pragma once

#include <QStringList>

namespace mivo::navigator {

// Files dropped onto a list. vCards open the address form once per card with the card's file
// and the list's folder (the form takes the card as a new address; a file of several cards is
// asked about once and split); while no vCard take-over is
// registered they say "vCard-Übernahme nicht verfügbar" and open nothing. Anything else says
// "Format nicht unterstützt" and imports nothing. Only the first file's extension decides, and
// only on address lists (folder 0: the list has no folder). Gives how many forms opened.
int dropFilesOntoList(int typeCode, qint64 folderId, const QStringList& files);

}  // namespace mivo::navigator
