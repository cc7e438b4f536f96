#pragma once

#include <QString>

namespace mivo::sales::print {

struct DruckKontext;
struct Druckfolge;

// The print's confirmation (`kontext.lausdruckok`), settled at most once per run.
bool druckBestaetigt(const DruckKontext& k);
// The report was only shown on screen: such a print is never confirmed by the run itself. A
// file, fax or printer output counts as output whatever its layout passes reported.
bool nurGezeigt(const Druckfolge& f);
// Settles a state still open by the question (Yes/No, question icon, title "OK"); a settled
// state is kept. True when confirmed.
bool bestaetigen(DruckKontext& k, const QString& frage);

// The question after the records of a record definition, line by line.
QString bestaetigungsfrage(const Druckfolge& f);
// After the records of a record definition: inquiries and delivery notes confirmed by their
// output, else the question (or `druckok`), then the milestone of a printed guarantee.
void bestaetigungNachDatensaetzen(Druckfolge& f);

}  // namespace mivo::sales::print
