#pragma once

#include "frame/dialogs/MessageService.h"
#include "frame/errors/UserError.h"

#include <QString>

#include <exception>

namespace mivo::frame {

// The work of an event handler: a failure reaches the user as a message titled `titel`
// instead of leaving the handler (an exception leaving an event handler ends the program).
template <class Fn>
void geschuetzt(const QString& titel, Fn&& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        basemsgbox(userErrorMessage(e), IconStop, titel);
    }
}

}  // namespace mivo::frame
