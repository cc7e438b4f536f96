#pragma once

namespace mivo::app {

// The day plans' list dialogs: the copy and move `tagcopy` of the day-plan list and the worker
// board `werker` of the day-plan and positions lists (toolbar "werker", the detail list).
void registerWorkerBoardForms();

}  // namespace mivo::app
