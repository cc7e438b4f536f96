#include "platform/os/LocalTimeZone.h"

#include <QByteArray>
#include <QtGlobal>

namespace mivo::os {

void pinLocalTimeZone() {
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
    if (qEnvironmentVariableIsEmpty("TZ"))
        qputenv("TZ", QByteArrayLiteral(":/etc/localtime"));
#endif
}

}  // namespace mivo::os
