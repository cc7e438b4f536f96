#include "ui/main/entries/CopyServices.h"

namespace mivo::entries {

namespace {
CopyServices& registered() {
    static CopyServices services;
    return services;
}
}  // namespace

void setCopyServices(CopyServices services) { registered() = std::move(services); }
const CopyServices& copyServices() { return registered(); }

QString serviceMissingText(const QString& name) { return name + QStringLiteral(" nicht verfügbar"); }

}  // namespace mivo::entries
