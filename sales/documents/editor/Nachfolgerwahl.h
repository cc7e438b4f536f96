#pragma once

#include <QString>

#include <functional>

namespace mivo::db {
class DataSession;
}

namespace mivo::sales {

// The successor picker `uauftrag`: lists the documents of the target kind in the source's
// family and answers the chosen document id, 0 for a new one (also, without showing, when there
// is none) and -1 when cancelled. The follow-up documents register it at start.
using Nachfolgerwahl = std::function<int(db::DataSession& session, qint64 quelle, int zielart)>;
void setNachfolgerwahl(Nachfolgerwahl wahl);
const Nachfolgerwahl& nachfolgerwahl();

// The sentence for a missing picker, said through the missing-neighbour routine.
QString nachfolgerwahlFehlt();

}  // namespace mivo::sales
