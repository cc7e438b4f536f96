#pragma once

namespace mivo::app {

// The day plans' list dialogs: the copy and move `tagcopy` of the day-plan list.
void registerWorkerBoardForms();

}  // namespace mivo::app
