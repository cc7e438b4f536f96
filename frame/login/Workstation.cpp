#include "frame/login/Workstation.h"

#include "platform/os/SpecialFolders.h"

namespace mivo::frame {

namespace {
QString& overrideSlot() {
    static QString value;
    return value;
}
}  // namespace

QString workstationIdentification() {
    if (!overrideSlot().isEmpty())
        return overrideSlot();
    return os::computerName() + QStringLiteral(" # ") + os::userName();
}

void setWorkstationIdentification(const QString& identification) { overrideSlot() = identification; }

QString logDateTime(const QDateTime& when) { return when.toString(QStringLiteral("dd.MM.yyyy hh:mm")); }

}  // namespace mivo::frame
