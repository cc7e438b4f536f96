#pragma once

namespace mivo::app {

// Registers "Suche Adresse" with the form opener.
void registerAddressSearchForms();

}  // namespace mivo::app
