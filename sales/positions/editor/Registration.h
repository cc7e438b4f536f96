#pragma once

namespace mivo::sales {

// The hooks the position editor fills with its own headless routines, for the program and the
// tests alike: the calculation's removal, the work-step proposal and the serial-number text
// (PositionDienste), and the unseen editor the article copy enters positions with.
void registerPositionEditorServices();

}  // namespace mivo::sales
