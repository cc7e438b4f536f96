#pragma once

namespace mivo::nav {
struct EntryFormCall;
}

namespace mivo::stock::postings::forms {

// The openers the entry-form registry names: `umbuchung` and `produktion` (their one argument
// is ignored), `bestandsbuchung(article, sales position)`, each value empty, false or missing
// counting as 0. Modeless unless the call asks otherwise; false without a tenant.
bool umbuchungOeffnen(const nav::EntryFormCall& call);
// `lagerumbuch(pairs)`: the transfer with the marked articles of the list's pairs (mark, article
// id) in its lines; more than its lines hold are named, the lines stay as far as they go.
bool lagerumbuchOeffnen(const nav::EntryFormCall& call);
bool produktionOeffnen(const nav::EntryFormCall& call);
bool bestandsbuchungOeffnen(const nav::EntryFormCall& call);

}  // namespace mivo::stock::postings::forms
