/*
 * Lets the user end a long loop; the loop itself stops when it next tests the flag.
 */
#include "frame/dialogs/StopQuestion.h"

#include "frame/dialogs/MessageService.h"

namespace mivo::frame {

void stopit(StopFlag& lstop) {
    if (basemsgbox(QStringLiteral("Programm anhalten"), ButtonsYesNo + IconQuestion,
                   QStringLiteral("Anhalten")) == ResultYes)
        lstop.set();
}

}  // namespace mivo::frame
