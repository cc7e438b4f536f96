#pragma once

namespace mivo::app {

// The week's load chart `kapaview` as a form a registry row embeds (`showform`) in place of a
// list of type -943; `formpara` may name a capacity group, else every person counts.
void registerKapaviewView();

}  // namespace mivo::app
