#pragma once

#include <QList>

namespace mivo::frame {

enum class MessageIcon { None, Stop, Question, Exclamation, Information };

// The result codes of the buttons a message-box type shows, in display order.
QList<int> messageButtons(int type);
// The result code of the default button (256/512 pick the second/third; out of range = first).
int defaultMessageButton(int type);
MessageIcon messageIcon(int type);

}  // namespace mivo::frame
