/*
 * Keeps the monthly quotas of one order position, from opening to commit. oeffnen() must succeed
 * first: it loads quantity, price, order value and order date, which the other methods compute
 * with, and opens the cursor they work on. Adding and editing change that cursor alone, ok()
 * checks and commits it, while deleting is stored at once through quoteLoeschen(). Problems are
 * told to the user in message boxes here, and the caller just gets true or false.
 */
#include "sales/quotas/Positionsquoten.h"

#include "frame/dialogs/MessageService.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/LiveRows.h"
#include "platform/db/SqlText.h"
#include "platform/db/StoredValues.h"
#include "sales/documents/SqlWerte.h"
#include "sales/documents/editor/Quoten.h"
#include "sales/quotas/Belegquoten.h"
#include "sales/quotas/Quotenzeilen.h"
#include "schema/Fields.h"

#include <QSqlQuery>

namespace mivo::sales::quotas {

namespace {
namespace F = mivo::fields;
namespace Q = F::auftragquoten;
namespace A = F::auftrag;
namespace D = F::auftragdetail;
QString n(const char* name) { return QString::fromUtf8(name); }

void hinweis(const QString& text) { frame::basemsgbox(text, frame::IconInformation, {}, 2); }
}  // namespace

Positionsquoten::Positionsquoten(db::DataSession& session) : session_(session) {}

// Dereferences the session's cursor without a test, so it may be called only after oeffnen() has
// returned true.
db::Cursor& Positionsquoten::quoten() const { return *session_.cursor(n(kQuoten)); }

bool Positionsquoten::oeffnen(qint64 adtid) {
    if (adtid <= 0) {
        hinweis(QStringLiteral("Ungültige Position "));
        return false;
    }
    db::Database& database = session_.database();
    struct Pos {
        qint64 aufid = 0;
        QString pos;
        db::Decimal menge, vk;
    };
    // Position and order are read in two steps, so that a deleted or absent position and an absent
    // order get different notices.
    const std::optional<Pos> pos = database.read(
        db::sqlText(u"SELECT {}, {}, {}, {} FROM {} WHERE {} = ? AND ", D::adt_naufid, D::adt_npos, D::adt_nmenge, D::adt_nvk, D::kTable,
                    D::adt_nid) +
            db::liveRows(database),
        {adtid}, [](QSqlQuery& q) -> std::optional<Pos> {
            if (!q.next())
                return std::nullopt;
            return Pos{q.value(0).toLongLong(), q.value(1).toString().trimmed(), db::storedDecimal(q.value(2)),
                       db::storedDecimal(q.value(3))};
        });
    if (!pos) {
        hinweis(QStringLiteral("Position nicht gefunden"));
        return false;
    }
    struct Auf {
        QString nummer;
        db::Decimal wert;
        QDate datum;
    };
    const std::optional<Auf> auf = database.read(
        db::sqlText(u"SELECT {}, {}, {} FROM {} WHERE {} = ? AND ", A::auf_cfaufnr, A::auf_nwert, A::auf_deing, A::kTable, A::auf_nid) +
            db::liveRows(database),
        {pos->aufid}, [](QSqlQuery& q) -> std::optional<Auf> {
            if (!q.next())
                return std::nullopt;
            return Auf{q.value(0).toString().trimmed(), db::storedDecimal(q.value(1)), q.value(2).toDate()};
        });
    if (!auf) {
        hinweis(QStringLiteral("Auftrag nicht gefunden"));
        return false;
    }
    // The members are set only after both reads have succeeded; a refused open leaves the object
    // as it was.
    adtid_ = adtid;
    aufid_ = pos->aufid;
    menge_ = pos->menge;
    vk_ = pos->vk;
    auftragswert_ = auf->wert;
    auftragsdatum_ = auf->datum;
    titel_ = auf->nummer + u'/' + pos->pos;
    // Looks for a quota of this order with position 0, which is how order-wide quotas are stored.
    // A hit brings up a message and the opening goes on.
    const bool ganz = database.read(
        db::sqlText(u"SELECT 1 FROM {} WHERE {} = ? AND {} = 0 AND ", Q::kTable, Q::auq_naufid, Q::auq_nadtid) + db::liveRows(database),
        {aufid_}, [](QSqlQuery& q) { return q.next(); });
    if (ganz)
        frame::basemsgbox(QStringLiteral("Auftrag ist bereits auftragsweise quotiert"), frame::IconQuestion,
                          QStringLiteral("Bereits quotiert"));
    db::OpenSpec spec = db::OpenSpec::byKey(n(Q::auq_nadtid), adtid_);
    // Year before month keeps the list in time order, so 12/2024 comes before 1/2025.
    spec.order = n(Q::auq_njahr) + QLatin1Char(',') + n(Q::auq_nmonat);
    session_.openTable(n(Q::kTable), n(kQuoten), spec);
    return true;
}

void Positionsquoten::hinzufuegen() {
    db::Cursor& c = quoten();
    // The next month is worked out before the append, as the blank row would otherwise be read as
    // one of the existing quotas.
    const Zeile z = naechstePositionsquote(zeilen(c, quotenfelder()), menge_, vk_, auftragsdatum_);
    c.appendWithDefaults();
    const int r = c.position();
    // Both keys are written by hand: the position id ties the row to this list, the order id lets
    // sums and settlements over the whole order find it.
    c.setValue(r, c.fieldIndex(n(Q::auq_naufid)), db::Value(aufid_));
    c.setValue(r, c.fieldIndex(n(Q::auq_nadtid)), db::Value(adtid_));
    schreiben(c, r, z, quotenfelder());
}

void Positionsquoten::bearbeitet(int row, const QString& feld) {
    const std::optional<Eingabe> e = eingabe(feld, quotenfelder());
    // Unlike with the order-wide quotas, a typed quantity counts here as well, because a position
    // has a quantity and a price to derive the other values from.
    if (!e)
        return;
    db::Cursor& c = quoten();
    Zeile z = zeile(c, row, quotenfelder());
    positionsquoteNachEingabe(z, *e, menge_, vk_);
    schreiben(c, row, z, quotenfelder());
}

bool Positionsquoten::loeschen(int row) { return quoteLoeschen(session_, quoten(), row); }

// Works in a fixed order: row errors stop it before anything is stored, then the order total is
// compared, and the commit comes last. A failed commit shows its error text and returns false.
bool Positionsquoten::ok() {
    db::Cursor& c = quoten();
    if (const std::optional<QString> f = quotenFehler(c, Q::auq_nmonat, Q::auq_njahr, Q::auq_nproz)) {
        frame::basemsgbox(*f, frame::IconStop, QStringLiteral("Quotierung"));
        return false;
    }
    // The order's other quotas as stored, this position's as the list holds them.
    db::Database& database = session_.database();
    // This position's stored rows are left out, since the list may hold newer values for them and
    // they would count twice. Order-wide quotas, with position 0, are included.
    const db::Decimal andere = database.read(
        db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND {} <> ? AND ", Q::auq_nwert, Q::kTable, Q::auq_naufid, Q::auq_nadtid) +
            db::liveRows(database),
        {aufid_, adtid_}, [](QSqlQuery& q) {
            db::Decimal s(0);
            while (q.next())
                s = plus(s, db::storedDecimal(q.value(0)));
            return s;
        });
    // With 6000 stored for other positions, 5000 in the list and an order value of 10000, the sum
    // of 11000 brings up the message, and the commit follows all the same. A sum equal to the
    // order value passes silently.
    if (plus(andere, summieren(zeilen(c, quotenfelder())).wert) > auftragswert_)
        frame::basemsgbox(QStringLiteral("Quotierung ist höher als Auftragswert"), frame::IconQuestion, QStringLiteral("Quotierung"));
    const db::CommitResult r = session_.commit(c);
    if (!r) {
        frame::basemsgbox(r.error, frame::IconStop, QStringLiteral("Quotierung"));
        return false;
    }
    return true;
}

}  // namespace mivo::sales::quotas
