#pragma once

namespace mivo::app {

// Registers the schema layer's update as the login's SchemaUpdate (frame/login), for the life
// of the program.
void registerSchemaUpdate();

}  // namespace mivo::app
