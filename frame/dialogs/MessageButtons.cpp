#include "frame/dialogs/MessageButtons.h"

#include "frame/dialogs/MessageService.h"

namespace mivo::frame {

QList<int> messageButtons(int type) {
    switch (type & 0x0F) {
    case ButtonsOkCancel: return {ResultOk, ResultCancel};
    case ButtonsAbortRetryIgnore: return {ResultAbort, ResultRetry, ResultIgnore};
    case ButtonsYesNoCancel: return {ResultYes, ResultNo, ResultCancel};
    case ButtonsYesNo: return {ResultYes, ResultNo};
    case ButtonsRetryCancel: return {ResultRetry, ResultCancel};
    default: return {ResultOk};
    }
}

int defaultMessageButton(int type) {
    const QList<int> buttons = messageButtons(type);
    const int index = (type & DefaultButton3) ? 2 : (type & DefaultButton2) ? 1 : 0;
    return index < buttons.size() ? buttons[index] : buttons.front();
}

MessageIcon messageIcon(int type) {
    switch (type & 0x70) {
    case IconStop: return MessageIcon::Stop;
    case IconQuestion: return MessageIcon::Question;
    case IconExclamation: return MessageIcon::Exclamation;
    case IconInformation: return MessageIcon::Information;
    default: return MessageIcon::None;
    }
}

}  // namespace mivo::frame
