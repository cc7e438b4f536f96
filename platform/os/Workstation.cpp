#include "platform/os/Workstation.h"

#include "platform/os/ProcessAccount.h"
#include "platform/os/SpecialFolders.h"

namespace mivo::os {

namespace {
QString& overrideSlot() {
    static QString value;
    return value;
}
}  // namespace

QString workstationIdentification() {
    if (!overrideSlot().isEmpty())
        return overrideSlot();
    return computerName() + QStringLiteral(" # ") + processAccountName();
}

void setWorkstationIdentification(const QString& identification) { overrideSlot() = identification; }

}  // namespace mivo::os
