#pragma once

namespace mivo::office::projects {

class Projekt;

// `anschrift`: both address blocks of the project (`auf_mrans`, `auf_mans`) from its customer's
// stored blocks: the invoice block (kind 1), else the postal block (kind 0), into both; then the
// delivery block (kind 2), where there is one, into `auf_mans`. Without customer both are empty.
void anschrift(Projekt& projekt);

}  // namespace mivo::office::projects
