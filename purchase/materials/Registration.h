#pragma once

namespace mivo::purchase::materials {

// Fills what the material capture serves headless: the maintenance command `mankalk`, reached
// by name as the navigator's subsystems are.
void registerMaterialServices();

}  // namespace mivo::purchase::materials
