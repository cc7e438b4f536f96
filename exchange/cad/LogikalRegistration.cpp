#include "exchange/cad/Registration.h"

#include "exchange/cad/LogikalBibliothek.h"
#include "exchange/cad/LogikalLink.h"
#include "frame/nav/Subsystems.h"

#include <QFileInfo>

namespace mivo::exchange::cad {

namespace {

// The subsystem "logikal" of the toolbar's article sync: "login", and "export" of the
// program's article database (`objektdaten` the article blob, `datei` the database). The
// export is true when the database was written.
bool logikal(const QVariantMap& args, QVariantMap&) {
    LogikalLink* link = logikalLink();
    if (!link)
        return false;
    const QString aktion = args.value(QStringLiteral("aktion")).toString();
    if (aktion == u"login")
        return link->anmelden();
    if (aktion != u"export")
        return false;
    const QString datei = args.value(QStringLiteral("datei")).toString();
    const qint64 h = link->poBegin(0);
    link->poSetObjDataF(h, args.value(QStringLiteral("objektdaten")).toString());
    link->exportExecuteEx(h, 0, 1, datei);
    link->poEnd(h);
    return QFileInfo::exists(datei);
}

}  // namespace

void registerLogikalServices() {
    // Where the program is not installed its library is the empty one: the login says so.
    articles::costing::setKonstruktionsprogramm(std::make_shared<LogikalLink>(std::make_shared<LogikalBibliothek>()));
    nav::registerSubsystem(QStringLiteral("logikal"), &logikal);
}

}  // namespace mivo::exchange::cad
