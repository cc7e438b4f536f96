#pragma once

#include "navigator/services/OpenWindows.h"
#include "navigator/services/Refresh.h"

#include <QString>
#include <QVector>
#include <functional>
#include <optional>

namespace mivo::db {
class DataSession;
}

namespace mivo::navigator {

// What printing the marked rows hands to the print dialog `ausdruck`.
struct PrintRequest {
    int akt_typ = 0;
    QString akt_order;
    QVector<qint64> marked;  // empty: `aid` keeps the ids of the last print
    bool hasIdColumn = true;
    qint64 akt_werid = 0;
};

// eintrag_drucken: every open entry form is saved first; when one cannot be saved the print
// stops there (that form has shown why) and nothing is printed. The print dialog is the
// registered routine "ausdruck" (args akt_typ, akt_order, ids); without one it says it is
// not available. False when nothing was printed.
bool eintragDrucken(const std::vector<OpenWindow>& forms, const PrintRequest& request, RefreshState& window);

// zuständig: the responsible users of the marked addresses. `pick` is the user picker (several
// users, pre-ticked with the given short codes); nullopt when cancelled. Returns the number
// of addresses written.
using ResponsiblePicker = std::function<std::optional<QString>(const QString& preselected)>;
int zustaendig(db::DataSession& session, const QVector<qint64>& marked, const ResponsiblePicker& pick,
               RefreshState& window);

// eintrag_telkop: the row's phone number, trimmed, for the clipboard; nullopt when the
// open-windows check refused. Lists other than 1996 get the message and nullopt.
std::optional<QString> eintragTelkop(int typeCode, const std::vector<OpenWindow>& windows, const QString& phone);

}  // namespace mivo::navigator
