#pragma once

namespace mivo::expr {
class CommandRegistry;
}

namespace mivo::app {

// The system settings `syseinst` and the workstation options `einstellungen`, opened without
// arguments, and the person delete rules the resource checks of `syseinst` delete through.
void registerSettingsForms();
// The menu bar's commands of these forms (DO FORM syseinst, DO FORM einstellungen).
void registerSettingsCommands(expr::CommandRegistry& registry);

}  // namespace mivo::app
