#pragma once

namespace mivo::app {

// The article form's page "Stückliste" as a tree (container `stueckliste_b`, "Stueck_baum" "1").
void registerStuecklistenBaumForms();

}  // namespace mivo::app
