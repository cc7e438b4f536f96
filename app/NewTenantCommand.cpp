#include "app/NewTenantCommand.h"

#include "frame/core/TenantDatabase.h"

#include <QDir>
#include <QTextStream>

namespace mivo::app {

int runNewTenantCommand(const QStringList& arguments) {
    QTextStream out(stdout);
    QTextStream err(stderr);
    if (arguments.isEmpty() || arguments.size() > 2 || arguments.at(0).trimmed().isEmpty()) {
        err << "Aufruf: mivo --neuer-mandant <Ordner> [<Name>]\n";
        return 2;
    }
    const auto result = frame::createTenantFolder(arguments.at(0), arguments.value(1).trimmed());
    if (!result.ok) {
        err << result.message << "\n";
        return 1;
    }
    out << "Mandant angelegt: " << QDir::toNativeSeparators(result.folder) << "\n";
    return 0;
}

}  // namespace mivo::app
