/*
 * Gives an order a project number in an external production database and stores it in the order.
 * The function velmoraprojekt connects, looks for a project row with the order's number, and
 * either renames that row or draws a new number through ziehen. Each query result passes through
 * one shared session cursor, read by zahl, so a value must be fetched before the next query
 * replaces it. The external work is committed before the order itself is updated.
 */
#include "sales/documents/editor/VelmoraProjekt.h"

#include "frame/core/GlobalSettings.h"
#include "frame/dialogs/MessageService.h"
#include "frame/dialogs/NichtVerfuegbar.h"
#include "frame/errors/UserError.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/SqlText.h"
#include "sales/documents/editor/BelegformDienste.h"
#include "schema/Fields.h"

namespace mivo::sales {

namespace A = mivo::fields::auftrag;

namespace {

QString n(const char* name) { return QString::fromUtf8(name); }

const QString kCursor = QStringLiteral("curvelmora");
const QString kTabelle = QStringLiteral("tbldocprojektnr");
constexpr int kVersuche = 5;

// The first column of the first row the last query left, or nothing.
std::optional<qint64> zahl(AussenSql& sql, db::DataSession& session) {
    // Nothing is returned for no row, NULL or blank text, which keeps "no value" apart from a
    // stored 0. MAX over an empty table gives one row with NULL and so ends up as nothing.
    if (sql.ncount() == 0)
        return std::nullopt;
    db::Cursor* c = session.cursor(kCursor);
    if (!c || c->fieldCount() == 0)
        return std::nullopt;
    const db::Value v = c->value(0, 0);
    if (v.isNull() || v.toString().trimmed().isEmpty())
        return std::nullopt;
    return v.toInt();
}

// One guarded draw: the index row is raised first, so a second workstation waits on it (or
// fails and retries) until this one committed its project row.
// The transaction is the driver's (autocommit off), not a statement: the PostgreSQL ODBC driver
// does not honour a BEGIN sent as one.
std::optional<qint64> ziehen(AussenSql& sql, db::DataSession& session, const QVariantHash& werte) {
    if (!sql.begin())
        return std::nullopt;
    auto abbrechen = [&] {
        sql.rollback();
        return std::nullopt;
    };
    // A copy, because the table name and the drawn number are added; a retry then starts from the
    // caller's values.
    QVariantHash w = werte;
    w.insert(QStringLiteral("tbl"), kTabelle);
    if (!sql.exec(QStringLiteral("UPDATE tblindex SET indexzahl = indexzahl + 1 WHERE tbl = ?tbl"), w) ||
        !sql.exec(QStringLiteral("SELECT indexzahl FROM tblindex WHERE tbl = ?tbl"), w, kCursor))
        return abbrechen();
    // Must be read before the MAX query, which reuses the same cursor.
    const std::optional<qint64> index = zahl(sql, session);
    if (!sql.exec(QStringLiteral("SELECT MAX(prjnr) FROM tbldocprojektnr"), {}, kCursor))
        return abbrechen();
    // The index never hands out a number below one already used; an empty table starts at 1.
    const qint64 neu = std::max(index.value_or(0), zahl(sql, session).value_or(0) + 1);
    w.insert(QStringLiteral("neu"), neu);
    const QString index2 = index ? QStringLiteral("UPDATE tblindex SET indexzahl = ?neu WHERE tbl = ?tbl")
                                 : QStringLiteral("INSERT INTO tblindex (tbl, indexzahl) VALUES (?tbl, ?neu)");
    // The index row is written again only when it differs from the number. If raising gives 8
    // while the highest project is 10, the number is 11 and the index is set to 11; if raising
    // gives 11, it already fits. A missing index row also counts as different and is inserted.
    if ((index != neu && !sql.exec(index2, w)) ||
        !sql.exec(QStringLiteral("INSERT INTO tbldocprojektnr (prjnr, prjprojektnr, prjname) VALUES (?neu, ?nr, ?name)"), w) ||
        !sql.commit())
        return abbrechen();
    return neu;
}

}  // namespace

bool velmoraprojekt(SalesDocument& doc) {
    const QString dsn = frame::getglobsetting(QStringLiteral("velmorawws")).trimmed();
    db::Cursor& auftrag = doc.auftrag();
    // The feature is off when the setting is empty or "0", and it applies to orders only; both
    // cases end without a message.
    if (dsn.isEmpty() || dsn == u"0" || auftrag.value(n(A::auf_nstatus)).toInt() != belegart::kAuftrag)
        return false;
    const auto& fabrik = belegformDienste().aussenSql;
    if (!fabrik) {
        frame::nichtVerfuegbar("aussenSql", QStringLiteral("Die Anbindung an die Fertigungsdatenbank ist nicht verfügbar."),
                               frame::IconInformation);
        return false;
    }
    db::DataSession& session = doc.session();
    std::unique_ptr<AussenSql> sql = fabrik(session);
    if (!sql->setCdsn(dsn)) {
        frame::detailmsgbox(QStringLiteral("Verbindung zum SQL-Server fehlgeschlagen"), sql->lasterror(), frame::IconStop);
        return false;
    }
    const qint64 id = auftrag.id();
    QVariantHash werte;
    werte.insert(QStringLiteral("nr"), auftrag.value(n(A::auf_cfaufnr)).toString().trimmed());
    werte.insert(QStringLiteral("name"), auftrag.value(n(A::auf_cbetreff)).toString().trimmed());
    bool ok = false;
    if (werte.value(QStringLiteral("name")).toString().isEmpty()) {
        frame::basemsgbox(QStringLiteral("Sie haben keinen Betreff eingegeben"), frame::IconInformation);
    } else if (!sql->exec(QStringLiteral("SELECT prjnr FROM tbldocprojektnr WHERE prjprojektnr = ?nr"), werte, kCursor)) {
    } else if (zahl(*sql, session)) {
        // The order number already has a project, so its number is kept and only the name follows
        // the subject.
        ok = sql->exec(QStringLiteral("UPDATE tbldocprojektnr SET prjname = ?name WHERE prjprojektnr = ?nr"), werte);
    } else {
        std::optional<qint64> neu;
        // Each attempt is a full transaction of its own that was rolled back on failure. After
        // five failed attempts no number exists and the result is false.
        for (int versuch = 0; versuch < kVersuche && !neu; ++versuch)
            neu = ziehen(*sql, session, werte);
        if (neu) {
            try {
                session.updateWhere(n(A::kTable), {{n(A::auf_nprojekt), *neu}}, db::sqlText(u"{} = ?", A::auf_nid), {id});
                // The order is reread to show the new number only when its buffer holds no edits;
                // afterwards the cursor is put back on the same order by its id.
                if (!auftrag.hasPendingChanges()) {
                    auftrag.requery();
                    auftrag.locateById(id);
                }
                ok = true;
            } catch (const std::exception&) {
                // The error is reported here and not passed on, so the connection and the cursor
                // are still closed below.
                frame::reportError(QStringLiteral("Die Projektnummer %1 konnte nicht im Beleg gespeichert werden.").arg(*neu),
                                   std::current_exception(), QStringLiteral("velmoraprojekt"));
            }
        }
    }
    sql->disconnect();
    session.close(kCursor);
    return ok;
}

}  // namespace mivo::sales
