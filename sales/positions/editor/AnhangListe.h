#pragma once

#include <QString>

// The file lists of a position and its document (`adt_mdatei`, `auf_manhang`): one path per line.
namespace mivo::sales {

// The list with every line trimmed and every empty line taken out, lines joined by CR LF.
QString ohneLeerzeilen(const QString& liste);

struct AnhangAbgleich {
    QString beleg;     // the document's list with the position's new files appended
    QString position;  // the position's list without empty lines
};

// The position's files that the document's list does not name yet (whole lines compared
// without regard to case) are appended to it, each on its own line; empty lines vanish.
AnhangAbgleich anhaengeAbgleichen(const QString& beleg, const QString& position);

}  // namespace mivo::sales
