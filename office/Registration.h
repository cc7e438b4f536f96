#pragma once

namespace mivo::office {

// Fills the hooks of tasks, follow-ups, notes, series, vehicles and tours for every caller.
void registerOfficeServices();

// The two halves, each in its own file.
void registerTaskServices();
void registerFollowupServices();

}  // namespace mivo::office
