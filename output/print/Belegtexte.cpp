#include "output/print/Belegtexte.h"

namespace mivo::output::print {

void benutzertexte(db::DataSession&, DruckKontext&) {}
void bearbeitertexte(db::DataSession&, DruckKontext&) {}
void eigeneAdresse(db::DataSession&, DruckKontext&) {}
void briefanrede(db::DataSession&, DruckKontext&) {}
void inhaltsverzeichnis(db::DataSession&, DruckKontext&, qint64) {}
void kostenposition(db::DataSession&, DruckKontext&, qint64) {}
void positionsmerkmale(db::DataSession&, DruckKontext&, qint64) {}
bool zahlungsbedingungen(db::DataSession&, DruckKontext&, qint64) { return true; }

}  // namespace mivo::output::print
