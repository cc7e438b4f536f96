#pragma once

namespace mivo::app {

// Puts the list area behind every list window's node click.
void registerListBuilder();

}  // namespace mivo::app
