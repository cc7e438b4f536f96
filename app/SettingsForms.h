#pragma once

namespace mivo::expr {
class CommandRegistry;
}

namespace mivo::app {

// The system settings `syseinst` and the workstation options `einstellungen`, opened without
// arguments, and the person delete rules the resource checks of `syseinst` delete through.
void registerSettingsForms();

}  // namespace mivo::app
