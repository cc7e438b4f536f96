#pragma once

namespace mivo::expr {
class CommandRegistry;
}

namespace mivo::app {

// The forms of the working-time models (`azmodell_new`, `feiert`, `ferien`, `lohnart`,
// `runden`, `zeitübertrag`, `zeitübertrag2`) and the navigator hooks the model queries fill:
// the working-day model of list 508 and the absence calendar's task lookup.
void registerTimeForms();
// The menu bar's commands of these forms (DO FORM runden, DO FORM zeitübertrag2).
void registerTimeCommands(expr::CommandRegistry& registry);

}  // namespace mivo::app
