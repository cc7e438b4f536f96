#pragma once

#include <exception>
#include <functional>

namespace mivo::frame {

// Exit code of a program ended by an error nothing else caught.
inline constexpr int fatalExitCode = 3;

// The last line of defence of a program: tells the user in German that the program ends and
// why (lead and detail, through the message service, so a run without dialogs prints it),
// writes it to the error log and returns fatalExitCode. Never throws.
int reportFatalError(const std::exception_ptr& error) noexcept;

// Runs a program's body; whatever it throws ends up in reportFatalError.
int runGuarded(const std::function<int()>& body) noexcept;

}  // namespace mivo::frame
