#include "output/print/Druckliste.h"

namespace mivo::output::print {

std::vector<Druckeintrag> cursorerstellen(db::DataSession&, const ListenAnfrage&) { return {}; }
void verstecken(db::DataSession&, Druckeintrag&) {}
void umbenennen(db::DataSession&, Druckeintrag&, const QString&) {}
void reihenfolgeSpeichern(db::DataSession&, qint64, const std::vector<Druckeintrag>&) {}

}  // namespace mivo::output::print
