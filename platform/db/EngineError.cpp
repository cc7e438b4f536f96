#include "platform/db/EngineError.h"

#include "platform/db/Database.h"

namespace mivo::db {

namespace {

QString lockMessage(Engine engine, const QString& nativeCode) {
    if (engine == Engine::PostgreSQL && nativeCode == QLatin1String("40P01"))
        return QStringLiteral("Zwei Teilnehmer im Netzwerk haben gleichzeitig aufeinander gewartet; dieser Vorgang "
                              "wurde abgebrochen.");
    if (engine == Engine::PostgreSQL && nativeCode == QLatin1String("40001"))
        return QStringLiteral("Die Daten wurden gleichzeitig von einem anderen Teilnehmer im Netzwerk geändert; dieser "
                              "Vorgang wurde abgebrochen.");
    return QStringLiteral("Der Datensatz ist durch einen anderen Teilnehmer im Netzwerk gesperrt.");
}

}  // namespace

DbError engineError(Engine engine, const QString& nativeCode, const QString& text, const QString& statement) {
    const DbErrorKind kind = classifyError(engine, nativeCode, text);
    return DbError(kind, kind == DbErrorKind::Lock ? lockMessage(engine, nativeCode) : text, nativeCode, statement);
}

}  // namespace mivo::db
