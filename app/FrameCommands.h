#pragma once

class QWidget;

namespace mivo::expr {
class CommandRegistry;
}

namespace mivo::app {

// The frame's form parts that need no tenant (the command window's lock panel).
void registerFrameForms();

// Registers the frame's forms and routines that stored commands (the menu bar) may call.
// `mainWindow` is the window the forms open over and that `beenden` closes.
void registerFrameCommands(expr::CommandRegistry& registry, QWidget* mainWindow);

}  // namespace mivo::app
