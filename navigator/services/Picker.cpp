/*
 * Turns the closing of a picker dialog into a PickResult. pickerOk has two routes: a list with an
 * interne_id column gives the current row and the ticked rows, while a view list without one may
 * first be turned into a new record by entryFromView. Both routes then meet to store the last used
 * id, read the detail cursor and, if asked, copy the list into the caller's session. A failed view
 * entry leaves before any of that, so nothing is stored and the result stays untouched.
 */
#include "navigator/services/Picker.h"

#include "schema/Fields.h"
#include "frame/data/RecordAccess.h"
#include "frame/dialogs/MessageService.h"
#include "frame/dialogs/NichtVerfuegbar.h"
#include "masters/catalogues/Feldzuordnung.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "navigator/services/NavSettings.h"

namespace F = mivo::fields;

namespace mivo::navigator {
namespace {

// A view list: one new entry of the picker's table from the current row, through the
// view's field mappings in stored order (a later row for one target wins). A source is a column
// of the row or a literal constant; anything else, or a target the table lacks, is passed over.
// 0 when it could not be saved.
qint64 entryFromView(const PickerContext& ctx, const db::Cursor& list) {
    namespace fzu = fields::feldzuordnung;
    const nav::MenuBaumRow* row = ctx.registry ? findType(*ctx.registry, ctx.nstatus) : nullptr;
    if (!row || row->table.isEmpty() || row->katfield.isEmpty() || !ctx.session) {
        frame::nichtVerfuegbar(QStringLiteral("pickerTable:%1").arg(ctx.nstatus), QStringLiteral("nicht verfügbar"), 0,
                               QStringLiteral("mivo"));
        return 0;
    }
    db::DataSession& session = *ctx.session;
    db::Database& db = session.database();
    QSqlQuery maps = db.exec(db::sqlText(u"SELECT {}, {}, {} FROM {} WHERE \"row_deleted\" = %1 ORDER BY {}", fzu::fzu_cview,
                                         fzu::fzu_cfeld1, fzu::fzu_cfeld2, fzu::kTable, fzu::fzu_nid)
                                 .arg(db.falseLiteral()));
    const QString alias = row->table;
    const qint64 id = frame::neuer_datensatz(session, alias, row->katfield);
    db::Cursor& target = *session.cursor(alias);
    while (maps.next()) {
        // The filter on the view runs here on trimmed names, because the query reads the mappings
        // of every view.
        if (maps.value(0).toString().trimmed() != ctx.akt_tabelle.trimmed())
            continue;
        const std::optional<db::Value> value = masters::catalogues::feldzuordnungWert(maps.value(1).toString(), list);
        // The lookup name is trimmed and lowercased first, so " Mat_CName " in the mapping is
        // looked up as "mat_cname".
        const int to = target.fieldIndex(maps.value(2).toString().trimmed().toLower());
        if (!value || to < 0)
            continue;
        try {
            const db::FieldMeta& field = target.fields()[std::size_t(to)];
            target.setValue(field.name, db::conformToField(field, *value));
        } catch (const std::exception&) {
            // a value the field cannot take is passed over as well
        }
    }
    const db::CommitResult r = session.commit(target);
    // The cursor is closed before the result is checked, so a failed save does not leave the alias
    // open in the picker's session for the next attempt.
    session.close(alias);
    if (!r.ok) {
        frame::basemsgbox(r.error, frame::IconExclamation, QStringLiteral("mivo"));
        return 0;
    }
    return id;
}

}  // namespace

QVector<qint64> tickedIds(const db::Cursor& list, const QString& idField) {
    QVector<qint64> ids;
    // A list lacking either column yields an empty result, which pickerOk treats like a list with
    // nothing ticked. Hidden rows are skipped even if their tick is set.
    const int tick = list.fieldIndex(QStringLiteral("auswahl"));
    const int id = list.fieldIndex(idField);
    if (tick < 0 || id < 0)
        return ids;
    for (int r = 0; r < list.rowCount(); ++r)
        if (list.isVisible(r) && list.value(r, tick).toBool())
            ids << list.value(r, id).toInt();
    return ids;
}

bool pickerOk(const PickerContext& ctx, const db::Cursor* curerg, const db::Cursor* curadt, frame::PickResult& result) {
    const QString interne = QStringLiteral("interne_id");
    if (!curerg || !curerg->hasField(interne)) {
        qint64 id = 0;
        // Outside this one case (type -99999, a picker type and a current row) a list without
        // interne_id still succeeds, with 0 as the chosen id.
        if (curerg && ctx.akt_typ == -99999 && ctx.nstatus != 0 && !curerg->eof()) {
            id = entryFromView(ctx, *curerg);
            if (id == 0)
                return false;
        }
        result.nnummer = id;
    } else {
        result.nnummer = curerg->eof() ? 0 : curerg->value(interne).toInt();
        const QVector<qint64> ticked = tickedIds(*curerg, interne);
        // Copying is an extra action on the ticked rows: the current row and the ticked ids are
        // reported the same way whether or not it ran.
        if (ctx.lmakecopy && !ticked.isEmpty()) {
            if (ctx.copyEntries)
                ctx.copyEntries(ticked);
            else
                frame::nichtVerfuegbar("copyEntries", QStringLiteral("nicht verfügbar"), 0, QStringLiteral("mivo"));
        }
        if (!ticked.isEmpty())
            result.gaauswahl = ticked;
    }
    saveLastUsed(ctx.akt_typ, result.nnummer);
    if (curadt && !curadt->eof()) {
        // There is no break, so the last key column present wins: a cursor holding both maf_nid
        // and stu_nid reports stu_nid.
        for (const char* f : {F::auftragdetail::adt_nid, F::bestelldetails::bdt_nid, F::materf::maf_nid, F::stueckliste::stu_nid}) {
            const QString name = QString::fromLatin1(f);
            if (curadt->hasField(name))
                result.npos = curadt->value(name).toInt();
        }
        if (curadt->hasField(F::auftragdetail::adt_nid) && curadt->hasField(QStringLiteral("auswahl")))
            result.gaauswahlpos = tickedIds(*curadt, F::auftragdetail::adt_nid);
    }
    // The whole list is copied, hidden and unticked rows included, since neither isVisible nor the
    // tick is consulted. Both cursors share one field layout, so values can be moved by index.
    if (curerg && !ctx.ctable2.isEmpty() && ctx.callerSession) {
        db::Cursor& copy = ctx.callerSession->createCursor(ctx.ctable2, curerg->fields());
        for (int r = 0; r < curerg->rowCount(); ++r) {
            copy.append();
            for (int f = 0; f < curerg->fieldCount(); ++f)
                copy.setValue(copy.rowCount() - 1, f, curerg->value(r, f));
        }
        copy.first();
    }
    return true;
}

void pickerCancel(frame::PickResult& result) {
    // -1 tells a cancelled picker from an OK without a current row, which gives 0.
    result.nnummer = -1;
    result.npos = -1;
}

}  // namespace mivo::navigator
