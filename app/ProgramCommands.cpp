/*
 * Builds the command set of the menu bar by letting the subsystems add their own commands to one
 * registry. A form name without a command of its own falls through to the entry forms, with its
 * values converted from expression types to QVariant.
 */
#include "app/ProgramCommands.h"

#include "app/BookingForms.h"
#include "app/FolderPropertyForms.h"
#include "app/FrameCommands.h"
#include "app/MaterialForms.h"
#include "app/PersonForms.h"
#include "app/PostCostingForms.h"
#include "app/PriceForms.h"
#include "app/PrintDefinitionForms.h"
#include "app/TimeForms.h"
#include "frame/nav/EntryForms.h"
#include "platform/expr/Commands.h"

#include <QDate>
#include <QVariant>

namespace mivo::app {

namespace {

QVariant alsArgument(const expr::Value& v) {
    if (v.isNumber()) {
        const db::Decimal& n = v.asDecimal();
        // Whole numbers stay integers so that ids survive exactly: 12 becomes the integer 12, 12.5
        // a double. A whole number too large for 64 bits also becomes a double.
        const std::optional<qint64> ganz = n.isInteger() ? n.toInt64() : std::nullopt;
        return ganz ? QVariant(qlonglong(*ganz)) : QVariant(n.toDouble());
    }
    if (v.isText())
        return v.asText();
    if (v.isLogical())
        return v.asBool();
    if (v.isDate())
        return v.asDate();
    if (v.isDateTime())
        return v.asDateTime();
    // Other values become an invalid QVariant, which still takes its place in the list, so later
    // arguments keep their positions.
    return {};
}

}  // namespace

void registerProgramCommands(expr::CommandRegistry& registry, QWidget* mainWindow, const QString& menuTableFile) {
    registerFrameCommands(registry, mainWindow);
    registerPrintDefinitionCommands(registry);
    registerTimeCommands(registry);
    registerBookingCommands(registry);
    setMenuLockTable(menuTableFile);
    registerPriceCommands(registry);
    registerFolderPropertyCommands(registry);
    registerMaterialCommands(registry);
    registerPostCostingCommands(registry);
    registry.setFormFallback(nav::entryFormRegistered, [](const QString& name, const expr::CallContext& call) {
        nav::EntryFormCall aufruf{name, {}, false, false};
        for (const expr::Value& v : call.args)
            aufruf.args << alsArgument(v);
        return expr::Value(nav::openEntryForm(aufruf));
    });
}

}  // namespace mivo::app
