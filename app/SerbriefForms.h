#pragma once

namespace mivo::app {

// The mail merge `serbrief` with its dialogs and printer, and the word-processor helpers that
// insert a merge field into the template being edited.
void registerSerbriefForms();

}  // namespace mivo::app
