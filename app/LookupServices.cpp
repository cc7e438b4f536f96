/*
 * Supplies the lookup boxes with three callbacks: one finds a type's registry row, one lets the
 * user pick an entry, one opens an entry's form. All three share a single read-only copy of the
 * registry rows, already filtered for the running edition, and the shared pointer keeps it alive
 * for as long as a callback is installed. The database is held by reference and has to outlive
 * them.
 */
#include "app/LookupServices.h"

#include "app/ArticleSearchServices.h"
#include "frame/core/AppContext.h"
#include "frame/rights/Rights.h"
#include "ui/base/entryparts/LookupRegistry.h"
#include "navigator/Hauptfrm.h"
#include "frame/nav/MenuBaum.h"
#include "navigator/services/StartForm.h"

#include <QPointer>
#include <memory>

namespace mivo::app {

void registerLookupServices(db::Database& db, const QString& registryFile, QWidget* frame) {
    // The window has reported the rows it could not read; the boxes take the rest.
    auto rows = std::make_shared<const std::vector<nav::MenuBaumRow>>(
        nav::menuBaumForEdition(nav::readMenuBaum(registryFile).rows, frame::appContext().run.nsystem));
    ui::setLookupTypeSource([rows](int code) -> std::optional<ui::LookupTypeRow> {
        const nav::MenuBaumRow* row = nav::findType(*rows, code);
        if (!row)
            return std::nullopt;
        return ui::LookupTypeRow{row->nstatus, row->key,      row->table, row->katfield,
                                 row->filter,  row->formular, row->text,  row->structkey};
    });
    // The callback can outlive the window. QPointer turns null when the window is destroyed, and
    // the picker then falls back to the request's own parent.
    QPointer<QWidget> window(frame);
    ui::setLookupPicker([rows, &db, window](const ui::LookupPickRequest& request) -> std::optional<ui::LookupPick> {
        // The article search is asked first; if it answers, the navigator picker is not opened.
        if (const auto artikel = articleSearchPick(db, request))
            return *artikel;
        frame::PickResult& pick = frame::appContext().pick;
        // The pick is shared application state, so it is emptied first. Otherwise a cancelled
        // picker could hand back the entry of an earlier pick.
        pick = {};
        navigator::openPicker(db, *rows, request.ntype, window ? window.data() : request.parent, request.searchText, request.subtype);
        if (pick.nnummer <= 0)
            return std::nullopt;
        // A position that is not positive becomes 0: nnummer 512 with npos -1 gives {512, 0}.
        return ui::LookupPick{pick.nnummer, pick.npos > 0 ? pick.npos : 0};
    });
    registerArticleSearchServices(db, rows, frame);
    ui::setLookupEntryOpener([rows, &db](const ui::LookupOpenCall& call) {
        navigator::StartFormContext ctx;
        ctx.db = &db;
        ctx.registry = rows.get();
        ctx.akt_typ = call.typeCode;
        const nav::MenuBaumRow* row = nav::findType(*rows, call.typeCode);
        ctx.akt_key = row ? row->key : QString();
        ctx.nuser = frame::appContext().user.nuserlogin;
        ctx.mainWindow = false;
        // The box has decided read-only on the entry's folders; the opener keeps its own checks.
        const bool readOnly = call.readOnly;
        ctx.berechtigung = [readOnly](const QString& key, int right) {
            // With readOnly set, right 2 is refused without asking the rights check; other rights
            // are still looked up. Without it, the rights check alone decides.
            return !(readOnly && right == 2) && frame::berechtigung(key, right);
        };
        return navigator::startform(ctx, call.id, call.modal).opened;
    });
}

}  // namespace mivo::app
