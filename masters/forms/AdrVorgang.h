#pragma once

#include <QString>
#include <QtGlobal>
#include <functional>

namespace mivo::db {
class Database;
}

namespace mivo::masters {

// The folder picker as `neu_vorgang` asks it: the chosen key for a document kind, empty when
// none was chosen (also on cancel).
using VorgangOrdnerWahl = std::function<QString(int nstatus)>;
using VorgangRechte = std::function<bool(const QString& key, int right)>;

// `neu_vorgang(nstatus)`: a new sales document of that kind for the address. The folder is the
// only one of that kind with the current folder's name in the navigator's plant, else the
// picker's; without one, or without the right to create under it, the reason is told and
// false returned. The sales document form opens with the folder key as the navigator's while
// it starts; the navigator's key is the same as before afterwards.
bool neu_vorgang(db::Database& db, qint64 adresse, int nstatus, const VorgangOrdnerWahl& ordnerWahl = {},
                 const VorgangRechte& rechte = {});

}  // namespace mivo::masters
