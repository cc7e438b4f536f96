#include "sales/positions/forms/PositionSeite.h"

#include "frame/dialogs/MessageService.h"

#include <QHash>

namespace mivo::sales::forms {

namespace {
QHash<QString, PositionSeitenBauer>& bauer() {
    static QHash<QString, PositionSeitenBauer> r;
    return r;
}
QHash<QString, PositionBefehl>& befehle() {
    static QHash<QString, PositionBefehl> r;
    return r;
}
}  // namespace

void registerPositionSeite(const QString& klasse, PositionSeitenBauer b) { bauer().insert(klasse, std::move(b)); }
PositionSeitenBauer positionSeitenBauer(const QString& klasse) { return bauer().value(klasse); }

void registerPositionBefehl(const QString& befehl, PositionBefehl ausfuehren) { befehle().insert(befehl, std::move(ausfuehren)); }

void positionBefehl(const QString& befehl, PositionSeitenKontext& kontext) {
    if (const PositionBefehl b = befehle().value(befehl)) {
        b(kontext);
        return;
    }
    frame::basemsgbox(QStringLiteral("%1 nicht verfügbar").arg(befehl), frame::IconExclamation);
}

}  // namespace mivo::sales::forms
