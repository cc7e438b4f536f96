/*
 * Copies a position onto a new one that already sits in a buffer of the caller's session, together
 * with the rows of five dependent tables. The checks come first and refuse with a message, so a
 * false result means no field was copied. After that the position's own fields are taken over,
 * then the dependent rows, and last the calculation, which is left to a routine registered through
 * kalkulationKopieren. The copied rows wait in session buffers for the caller's save.
 */
#include "sales/positions/PositionKopieren.h"

#include "frame/dialogs/MessageService.h"
#include "frame/dialogs/NichtVerfuegbar.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "platform/hooks/HookCatalog.h"
#include "schema/Fields.h"

#include <QSqlQuery>

namespace mivo::sales {

namespace F = mivo::fields;
namespace D = F::auftragdetail;

namespace {

QString n(const char* name) { return QString::fromUtf8(name); }

// The buffer of the session holding row `id` of `table`, positioned on it.
db::Cursor* haltenderPuffer(db::DataSession& session, const QString& table, qint64 id) {
    // The first buffer of the table that knows the id wins. locateById moves that buffer's current
    // row, which is what lets the caller read and set fields without naming a row. Buffers without
    // table data, such as free queries, are passed over.
    for (const QString& alias : session.aliases()) {
        db::Cursor* c = session.cursor(alias);
        if (c && c->table() && c->table()->name == table && c->locateById(id))
            return c;
    }
    return nullptr;
}

// Every field of `quelle`'s current row that `ziel` has, but the key and `ausser`.
void felderUebernehmen(const db::Cursor& quelle, db::Cursor& ziel, const QStringList& ausser) {
    // The target keeps its own key, or the copy would take on the identity of the source row.
    const QString key = ziel.table() ? ziel.table()->keyField : QString();
    for (const db::FieldMeta& f : ziel.fields()) {
        if (f.name == key || ausser.contains(f.name) || !quelle.hasField(f.name))
            continue;
        ziel.setValue(f.name, quelle.value(f.name));
    }
}

// The live rows of `table` linked to the source position, appended as rows of the new one in a
// buffer of the caller's session (written with the caller's save).
void abhaengigeKopieren(db::DataSession& session, const char* table, const char* link, qint64 quelle, qint64 neu,
                        const QVariantMap& setzen = {}) {
    const QString t = n(table);
    const db::TableMeta& meta = session.tableMeta(t);
    db::Cursor& von = session.select(QStringLiteral("poskopie_von_") + t,
                                     db::sqlText(u"SELECT * FROM {} WHERE {} = ? AND \"row_deleted\" = %1 ORDER BY {}", table, link,
                                                 meta.keyField.toUtf8().constData())
                                         .arg(session.database().falseLiteral()),
                                     {quelle});
    // Leaves before the target buffer is opened, so a table without linked rows adds none to the
    // session.
    if (von.rowCount() == 0)
        return;
    db::Cursor& nach = session.openTable(t, kKopiePrefix + t, db::OpenSpec::none());
    for (bool ok = von.first(); ok; ok = von.next()) {
        // Later steps override earlier ones: defaults, then the source's fields, then the link to
        // the new position, then `setzen`. A pos_naufid copied from the source is thus replaced by
        // the new position's document.
        nach.appendWithDefaults(true);
        felderUebernehmen(von, nach, {n(link)});
        nach.setValue(n(link), db::Value(neu));
        for (auto it = setzen.cbegin(); it != setzen.cend(); ++it)
            nach.setValue(it.key(), db::fromVariant(it.value()));
    }
}

}  // namespace

// The last parameter has no name and no influence on the copy.
bool pos_kopieren(db::DataSession& session, qint64 neuePosition, qint64 quellPosition, bool mitKalkulation, bool) {
    const QString titel = QStringLiteral("Position kopieren");
    db::Cursor* neu = haltenderPuffer(session, n(D::kTable), neuePosition);
    if (!neu) {
        frame::basemsgbox(QStringLiteral("Die neue Position %1 ist nicht vorhanden.").arg(neuePosition), frame::IconStop, titel);
        return false;
    }
    // The source is read from the table and not from an open buffer, so changes to it that are not
    // yet saved do not go along.
    db::Cursor& quelle = session.select(QStringLiteral("poskopie_quelle"),
                                        db::sqlText(u"SELECT * FROM {} WHERE {} = ? AND \"row_deleted\" = %1", D::kTable, D::adt_nid)
                                            .arg(session.database().falseLiteral()),
                                        {quellPosition});
    if (!quelle.first()) {
        frame::basemsgbox(QStringLiteral("Die Position %1, die kopiert werden soll, wurde nicht gefunden.").arg(quellPosition),
                          frame::IconStop, titel);
        return false;
    }
    // Articles with art_nfert 99 are left out of the count, so they alone do not make the copy
    // fail when the routine is not registered.
    const qint64 kalkulationen =
        session.database()
            .scalar(db::sqlText(u"SELECT COUNT(*) FROM {} WHERE {} = ? AND {} <> 99 AND \"row_deleted\" = %1", F::artikel::kTable,
                                F::artikel::art_nadtid, F::artikel::art_nfert)
                        .arg(session.database().falseLiteral()),
                    {quellPosition})
            .toLongLong();
    // Copying a calculation article with its bill of material and set times is the article
    // copy's work; without it nothing is copied rather than a position without its calculation.
    if (mitKalkulation && kalkulationen > 0 && !kalkulationKopieren()) {
        frame::nichtVerfuegbar("kalkulationKopieren", QStringLiteral("Kalkulation kopieren nicht verfügbar"), frame::IconExclamation,
                               titel);
        return false;
    }
    // The document of the new position, which may differ from the source's; the dependent rows
    // that carry a document key get this one.
    const qint64 beleg = neu->value(n(D::adt_naufid)).toInt();
    // Document and position number stay those the caller gave the new position; everything else
    // the two rows share is overwritten.
    felderUebernehmen(quelle, *neu, {n(D::adt_naufid), n(D::adt_npos)});
    neu->locateById(neuePosition);
    abhaengigeKopieren(session, F::adtzusatz::kTable, F::adtzusatz::adz_nadtid, quellPosition, neuePosition);
    abhaengigeKopieren(session, F::posschritte::kTable, F::posschritte::pos_nadtid, quellPosition, neuePosition,
                       {{n(F::posschritte::pos_naufid), beleg}});
    abhaengigeKopieren(session, F::stueckliste2::kTable, F::stueckliste2::st2_nadtid, quellPosition, neuePosition,
                       {{n(F::stueckliste2::st2_naufid), beleg}});
    abhaengigeKopieren(session, F::aufparam::kTable, F::aufparam::adp_nadtid, quellPosition, neuePosition);
    abhaengigeKopieren(session, F::postexte::kTable, F::postexte::pot_nadtid, quellPosition, neuePosition,
                       {{n(F::postexte::pot_naufid), beleg}});
    // Calculation values without a calculation article go along too, when the copy is there.
    if (mitKalkulation && kalkulationKopieren()) {
        // The routine is handed the buffer and no key for the target, so the buffer has to stand
        // on the new position.
        neu->locateById(neuePosition);
        kalkulationKopieren()(session, quellPosition, *neu);
    }
    // Leaves the buffer on the new position for the caller, wherever the routine moved it.
    neu->locateById(neuePosition);
    return true;
}

// Serves for registering and for asking: assigning to the returned reference sets the routine, and
// an empty function means there is none. As a local static it is built at the first call, so it
// can be used while other static objects are still being set up.
std::function<void(db::DataSession&, qint64, db::Cursor&)>& kalkulationKopieren() {
    static std::function<void(db::DataSession&, qint64, db::Cursor&)> kopieren;
    return kopieren;
}

namespace {
// Passes a function and not a finished value, so a routine registered after this object was built
// still counts.
const hooks::Declaration kHooks("sales", {{"kalkulationKopieren", [] { return static_cast<bool>(kalkulationKopieren()); }}});
}  // namespace

}  // namespace mivo::sales
