#include "app/PositionDataForms.h"

#include "app/PrintForms.h"

#include "frame/core/AppContext.h"
#include "sales/print/Druckliste.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "sales/positions/editor/PositionDienste.h"
#include "sales/positions/forms/PositionsdatenSeiten.h"
#include "ui/base/entryparts/LookupRegistry.h"

#include <QApplication>
#include <QInputDialog>

namespace mivo::app {

void registerPositionDataForms() {
    sales::forms::registerPositionsdatenSeiten();
    sales::PositionDienste d = sales::positionDienste();
    // (type code, search text, subtype): the subtype restricts the list, e.g. 9500 with minus
    // a position id to that position's bills of material.
    d.navigatorWaehlen = [](int typ, const QVariantList& args) -> std::optional<sales::NavigatorWahl> {
        const int subtype = args.size() > 2 ? args.at(2).toInt() : 0;
        const std::optional<ui::LookupPick> wahl = ui::navigatorPick({typ, subtype, {}, QApplication::activeWindow()});
        if (!wahl)
            return std::nullopt;
        return sales::NavigatorWahl{wahl->id, wahl->pos};
    };
    // The marked rows of the picker; the picked one alone when none is marked.
    d.navigatorMehrfachWaehlen = [](int typ) -> std::optional<QVector<qint64>> {
        const std::optional<ui::LookupPick> wahl = ui::navigatorPick({typ, 0, {}, QApplication::activeWindow()});
        if (!wahl)
            return std::nullopt;
        const QVector<qint64>& markiert = frame::appContext().pick.gaauswahl;
        return markiert.isEmpty() ? QVector<qint64>{wahl->id} : markiert;
    };
    d.ausdruck = druckdialogZeigen;
    // "Drucken" is offered when a print definition of the position's code exists.
    d.druckdefinition = [](int status) {
        db::Database* tenant = frame::appContext().tenant.database;
        if (!tenant)
            return false;
        db::DataSession session(*tenant);
        return sales::print::druckdefinitionVorhanden(session, status);
    };
    // The field's text edited in place; it stays in the caller's buffer.
    sales::setPositionDienste(std::move(d));
}

}  // namespace mivo::app
