#pragma once

namespace mivo::articles::materials {

// Fills what the material capture serves headless: the maintenance command `mankalk`, reached
// by name as the navigator's subsystems are.
void registerMaterialServices();

}  // namespace mivo::articles::materials
