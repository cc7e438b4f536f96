#pragma once

namespace mivo::app {

// The follow-up dialog `wiedervorlage` behind every caller's hook, the routines `uwvl` and
// `wvl`, the series editor `terminserie(task)`, the vehicle `fahrzeug`, the tour status text
// `ftexte`, the tour report `fahrbericht`, its week folders `fahrbericht_kw`, the tour prints
// `fahrdruck(mode)`, the new note `notiz(nid, nart)`, the notes print `d_notizen` and the
// toolbar's "Neue Notiz".
void registerFollowupForms();

}  // namespace mivo::app
