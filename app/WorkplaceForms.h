#pragma once

namespace mivo::app {

// `st2arbeitsplatz`, opened by the hot keys F9 and F7.
void registerWorkplaceForms();

}  // namespace mivo::app
