#pragma once

#include "navigator/services/ToolbarModel.h"

#include <QString>
#include <QVariantList>

namespace mivo::navigator {

// Completes a member of the main toolbar's entry commands: its own refresh rule (members the
// per-type switch decides keep none) and the width of the option groups.
void completeEntryMember(ToolbarMember& member);

// The captions and tool tips of the option groups "kalender" and "planung" (values from 1).
QStringList optionGroupCaptions(const QString& member);
QStringList optionGroupTips(const QString& member);

// The accounting transfer of a list by the global setting "fibu": the form to open with its
// arguments; an empty form opens nothing, `notYet` says "noch nicht verfügbar" instead.
struct FibuTransfer {
    QString form;
    QVariantList args;
    bool notYet = false;
};
FibuTransfer fibuTransfer(int fibu, int listType);

// The global setting "fibu" as a number (`fallback` when it is not set).
int fibuSetting(int fallback);

}  // namespace mivo::navigator
