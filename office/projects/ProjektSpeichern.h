#pragma once

namespace mivo::office::projects {

class Projekt;

// `speichern`: a project whose number is still provisional (new, or renumbered) draws its final
// number, skipping numbers other projects hold, with the customer current now; then every
// buffered table of the project's session is written, all in one transaction. On success `nid`
// holds the project id. On failure nothing is stored, no number is used up, every edit stays
// in the buffers and the user is told.
bool projektSpeichern(Projekt& projekt);

}  // namespace mivo::office::projects
