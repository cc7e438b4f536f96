/*
 * Opens or creates one guarantee record in a data session of its own, fills a new one from its
 * sales document, then checks and commits it. buergschaftAufruf turns an argument list into a
 * request, oeffnen brings the row into the cursor, and ok validates and writes it. oeffnen has to
 * come first, because the other steps reach the row through the cursor it opens. Edits stay
 * buffered in the session until ok commits them.
 */
#include "sales/panels/Buergschaft.h"

#include "frame/data/RecordAccess.h"
#include "frame/dialogs/MessageService.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/LiveRows.h"
#include "platform/db/SqlText.h"
#include "sales/documents/Auftragsfamilie.h"
#include "sales/documents/editor/SalesDocument.h"
#include "sales/positions/editor/PositionArgumente.h"
#include "schema/Fields.h"

#include <QSqlQuery>

namespace mivo::sales::panels {

namespace A = mivo::fields::auftrag;
namespace B = mivo::fields::buergschaft;

namespace {
QString n(const char* name) { return QString::fromUtf8(name); }
const QString kTitel = QStringLiteral("Bürgschaft");

struct Beleg {
    int art = 0;
    QString nummer;
    QString vorhaben;
};
// Reads the stored row, not a form's cursor, so unsaved changes to the document are not seen. A
// deleted or unknown id gives nullopt.
std::optional<Beleg> beleg(db::Database& database, qint64 id) {
    QSqlQuery q = database.exec(db::sqlText(u"SELECT {}, {}, {} FROM {} WHERE {} = ? AND ", A::auf_nstatus, A::auf_cfaufnr, A::auf_cbv,
                                            A::kTable, A::auf_nid) +
                                    db::liveRows(database),
                                {id});
    if (!q.next())
        return std::nullopt;
    return Beleg{q.value(0).toInt(), q.value(1).toString().trimmed(), q.value(2).toString().trimmed()};
}
}  // namespace

// The order is record id, a number that is read but not used, document id and kind. For example,
// (0, 0, 512, 2) asks for a new record of kind 2 for document 512.
std::optional<BuergschaftAufruf> buergschaftAufruf(const QVariantList& args) {
    BuergschaftAufruf a;
    qint64 art = 0, leer = 0;
    if (!ganzzahlArgument(args, 0, a.nid) || !ganzzahlArgument(args, 1, leer) || !ganzzahlArgument(args, 2, a.naufid) ||
        !ganzzahlArgument(args, 3, art))
        return std::nullopt;
    a.art = int(art);
    return a;
}

Buergschaft::Buergschaft(db::Database& database) : session_(std::make_unique<db::DataSession>(database)) {}

Buergschaft::~Buergschaft() = default;

db::Database& Buergschaft::database() { return session_->database(); }

// Dereferences without a check, so it must not be called before oeffnen has opened the cursor.
db::Cursor& Buergschaft::zeile() { return *session_->cursor(n(kAlias)); }

// A positive nid loads that record and ignores the other request fields; otherwise a new row is
// prepared. False is returned only when the requested record is not found.
bool Buergschaft::oeffnen(const BuergschaftAufruf& aufruf) {
    const QString alias = n(kAlias);
    if (aufruf.nid > 0) {
        db::Cursor& c = session_->openTable(n(B::kTable), alias, db::OpenSpec::byKey(n(B::brg_nid), aufruf.nid));
        if (!c.first()) {
            frame::basemsgbox(QStringLiteral("Die Bürgschaft wurde nicht gefunden."), frame::IconExclamation, kTitel);
            return false;
        }
        return true;
    }
    // Opened without stored rows, so the cursor holds just the new record.
    session_->openTable(n(B::kTable), alias, db::OpenSpec::none());
    frame::neuer_datensatz(*session_, alias, n(B::brg_nid));
    db::Cursor& c = zeile();
    c.setValue(n(B::brg_nstatus), db::Value(qint64(aufruf.art)));
    if (aufruf.naufid <= 0)
        return true;
    c.setValue(n(B::brg_naufid), db::Value(aufruf.naufid));
    db::Database& database = session_->database();
    const std::optional<Beleg> b = beleg(database, aufruf.naufid);
    // If the document cannot be read, the record keeps its id and opens without the remaining
    // defaults.
    if (!b)
        return true;
    // An order stands for itself; for another kind of document the related order is looked up. If
    // document 512 is an offer-like predecessor of order 498, brg_naufid holds 512 while
    // brg_naufid2 and brg_caufnr come from 498.
    const qint64 auftrag = b->art == belegart::kAuftrag
                               ? aufruf.naufid
                               : getvalue(*session_, aufruf.naufid, belegart::kAuftrag, n(A::auf_nid)).toInt();
    c.setValue(n(B::brg_naufid2), db::Value(auftrag));
    if (auftrag > 0)
        if (const std::optional<Beleg> o = beleg(database, auftrag))
            c.setValue(n(B::brg_caufnr), db::Value(o->nummer));
    // The project text comes from the document the record was started from, not from the order
    // found above.
    c.setValue(n(B::brg_cvorhaben), db::Value(b->vorhaben));
    return true;
}

// Stops at the first failed check with a message, before anything is written, so the buffered row
// can be corrected and ok called again.
bool Buergschaft::ok() {
    db::Cursor& c = zeile();
    for (const char* f : {B::brg_ngprozent, B::brg_nsprozent}) {
        const db::Decimal p = c.value(n(f)).toDecimal();
        // Both limits are allowed: 0 and 100 pass, 100.01 does not.
        if (p < db::Decimal() || p > db::Decimal(100)) {
            frame::basemsgbox(QStringLiteral("Bitte geben Sie einen Einbehalt zwischen 0 und 100 % ein."), frame::IconExclamation, kTitel);
            return false;
        }
    }
    const QDate beginn = c.value(n(B::brg_dbeginn)).toDate();
    const QDate ende = c.value(n(B::brg_dende)).toDate();
    // Compared only when both dates are set, so an open beginning or end is accepted, as is an end
    // on the day of the beginning.
    if (beginn.isValid() && ende.isValid() && ende < beginn) {
        frame::basemsgbox(QStringLiteral("Das Ende der Bürgschaft liegt vor ihrem Beginn."), frame::IconExclamation, kTitel);
        return false;
    }
    const db::CommitResult r = session_->commitAll();
    if (!r) {
        // An empty conflict list means that the write itself failed, so the error text is shown;
        // otherwise the message lists what another user changed meanwhile.
        if (r.conflicts.empty())
            frame::detailmsgbox(QStringLiteral("Die Bürgschaft konnte nicht gespeichert werden."), r.error, frame::IconStop, kTitel);
        else
            frame::detailmsgbox(QStringLiteral("Die Bürgschaft wurde inzwischen von einem anderen Benutzer geändert."), r.conflictText(),
                                frame::IconStop, kTitel);
        return false;
    }
    return true;
}

}  // namespace mivo::sales::panels
