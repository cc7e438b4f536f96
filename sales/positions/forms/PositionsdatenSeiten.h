#pragma once

namespace mivo::sales::forms {

// The pages "Zeugnis", "Oberflächenbehandlung" and "8D-Report" and the commands "Drucken",
// "Quoten", "Position verknüpfen", "Position öffnen", "Neu berechnen" and "Parameter
// bearbeiten" of the form `position`, registered with its page and command registries.
void registerPositionsdatenSeiten();

}  // namespace mivo::sales::forms
