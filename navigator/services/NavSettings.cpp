/*
 * Puts the tenant in front of a settings path before handing reads and writes on to the frame's
 * functions, and splits and checks the picker's search argument. The tenant is taken from the
 * application context at the time of the call, nothing is cached here. saveLastUsed goes to the
 * frame directly and so past the tenant path.
 */
#include "navigator/services/NavSettings.h"

#include "frame/core/AppContext.h"
#include "frame/core/LocalSettings.h"
#include "platform/expr/Expression.h"

namespace mivo::navigator {
namespace {
// Handed in as the default so that a missing tenant value can be told from a stored one, even a
// stored empty text.
const QString kUndefined = QStringLiteral("not defined");

QString tenantPath(const QString& path) {
    const QString tenant = frame::appContext().tenant.cmandant;
    if (tenant.isEmpty())
        return path;
    return path.isEmpty() ? tenant : tenant + QLatin1Char('\\') + path;
}
}  // namespace

QVariant getsetting(const QString& name, const QVariant& fallback, const QString& path) {
    if (frame::appContext().tenant.cmandant.isEmpty())
        return frame::getsetting(name, fallback, path);
    const QVariant v = frame::getsetting(name, kUndefined, tenantPath(path));
    if (v.toString() == kUndefined)
        return frame::getsetting(name, fallback, path);
    return v;
}

bool savesetting(const QString& name, const QString& value, const QString& path) {
    if (frame::appContext().paths.capplication.isEmpty())
        return false;
    return frame::savesetting(name, value, tenantPath(path));
}

bool saveLastUsed(int typeCode, qint64 id) {
    return frame::savesetting(QStringLiteral("lastused%1").arg(typeCode), QStringLiteral("%1").arg(id, 10));
}

SearchArgument parseSearchArgument(const QString& csuch) {
    SearchArgument a;
    // The marker may stand at any position and the text before it is dropped: "x Filter: a=1"
    // gives the condition "a=1".
    const int at = csuch.indexOf(QLatin1String("filter:"), 0, Qt::CaseInsensitive);
    if (at >= 0)
        a.extfilter = csuch.mid(at + 7).trimmed();  // a condition may itself hold colons
    else
        a.startGroup = csuch.trimmed();
    return a;
}

bool checkExtFilter(const QString& condition, QString* error) {
    try {
        (void)expr::Expression::compile(condition);
        return true;
    } catch (const std::exception& e) {
        if (error)
            *error = QStringLiteral("Die Filterbedingung \"%1\" ist ungültig: %2").arg(condition, QString::fromUtf8(e.what()));
        return false;
    }
}

}  // namespace mivo::navigator
