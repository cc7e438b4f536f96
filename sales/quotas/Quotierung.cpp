/*
 * Gives many orders the same percentage quota for one month. The entry is checked once, then each
 * order is read, compared with the quotas it already has and either refused with a message or
 * given a new row. The order ids can come from markierteAuftraege, which collects the ticked rows
 * of the result list. One refused order does not stop the others.
 */
#include "sales/quotas/Quotierung.h"

#include "frame/dialogs/MessageService.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/LiveRows.h"
#include "platform/db/SqlText.h"
#include "platform/db/StoredValues.h"
#include "sales/documents/SqlWerte.h"
#include "sales/documents/editor/Quoten.h"
#include "schema/Fields.h"

#include <QSqlQuery>
#include <QVariantMap>

namespace mivo::sales::quotas {

namespace {
namespace F = mivo::fields;
namespace Q = F::auftragquoten;
namespace A = F::auftrag;
QString n(const char* name) { return QString::fromUtf8(name); }

struct Auftrag {
    QString nummer;
    db::Decimal wert;
};

// Gives nullopt if no live row has this id; quotieren then passes over the order.
std::optional<Auftrag> auftrag(db::Database& database, qint64 id) {
    return database.read(db::sqlText(u"SELECT {}, {} FROM {} WHERE {} = ? AND ", A::auf_cfaufnr, A::auf_nwert, A::kTable, A::auf_nid) +
                             db::liveRows(database),
                         {id}, [](QSqlQuery& q) -> std::optional<Auftrag> {
                             if (!q.next())
                                 return std::nullopt;
                             return Auftrag{q.value(0).toString().trimmed(), db::storedDecimal(q.value(1))};
                         });
}

// What an order already has in quotas, gathered in one pass so that the three refusals in
// quotieren need no further query.
struct Bestand {
    db::Decimal proz{0};
    bool vorhanden = false;  // any row at all
    bool monatBelegt = false;
};

Bestand bestand(db::Database& database, qint64 id, int monat, int jahr) {
    // The query does not filter on the position id, so quotas of single positions count towards
    // the percentage and the month as well.
    return database.read(db::sqlText(u"SELECT {}, {}, {} FROM {} WHERE {} = ? AND ", Q::auq_nproz, Q::auq_nmonat, Q::auq_njahr,
                                     Q::kTable, Q::auq_naufid) +
                             db::liveRows(database),
                         {id}, [&](QSqlQuery& q) {
                             Bestand b;
                             while (q.next()) {
                                 b.vorhanden = true;
                                 b.proz = plus(b.proz, db::storedDecimal(q.value(0)));
                                 if (q.value(1).toInt() == monat && q.value(2).toInt() == jahr)
                                     b.monatBelegt = true;
                             }
                             return b;
                         });
}
}  // namespace

// Both limits are allowed, so 0 % and 100 % pass. If percentage and month are both wrong, only the
// percentage is reported.
std::optional<QString> eingabeFehler(const Quotierung& q) {
    if (q.proz.sign() < 0 || q.proz > db::Decimal(100))
        return QStringLiteral("Die Quote muss zwischen 0 und 100 % liegen");
    if (!monatGueltig(q.monat))
        return QStringLiteral("ungültiger Monat");
    return std::nullopt;
}

std::optional<int> quotieren(db::DataSession& session, const std::vector<qint64>& auftraege, const Quotierung& q) {
    if (const std::optional<QString> f = eingabeFehler(q)) {
        frame::basemsgbox(*f, frame::IconStop, QStringLiteral("Quotierung"));
        return std::nullopt;
    }
    db::Database& database = session.database();
    int anzahl = 0;
    for (qint64 id : auftraege) {
        const std::optional<Auftrag> a = auftrag(database, id);
        // An order that is not found is skipped without a message and is missing from the final
        // count.
        if (!a)
            continue;
        // Read anew for each id, after the inserts of earlier rounds, so an order listed twice
        // meets its own new row the second time.
        const Bestand b = bestand(database, id, q.monat, q.jahr);
        // Tested before the sum, because a full order would otherwise be reported as exceeding 100
        // %, and an entry of 0 % would pass the sum test.
        if (b.vorhanden && b.proz == db::Decimal(100)) {
            frame::basemsgbox(QStringLiteral("Auftrag ist bereits vollständig quotiert"));
            continue;
        }
        // Reaching exactly 100 is allowed: 60 % plus 40 % passes, 60 % plus 41 % is refused.
        if (b.vorhanden && plus(b.proz, q.proz) > db::Decimal(100)) {
            frame::basemsgbox(QStringLiteral("Quotierung übersteigt 100%"));
            continue;
        }
        if (b.monatBelegt) {
            frame::basemsgbox(QStringLiteral("Auftrag %1 ist bereits für diesen Monat quotiert").arg(a->nummer), frame::IconExclamation,
                              QStringLiteral("Bereits quotiert"));
            continue;
        }
        // The amount is fixed from the order value at this moment: 33.33 % of 999.99 is stored as
        // 333.30.
        const db::Decimal wert = rounded(percentOf(a->wert, q.proz), 2);
        // Position id 0 marks a quota of the whole order, which is why the quantity is 0 too.
        session.insertRow(n(Q::kTable), {{n(Q::auq_naufid), id},
                                         {n(Q::auq_nadtid), 0},
                                         {n(Q::auq_nmonat), q.monat},
                                         {n(Q::auq_njahr), q.jahr},
                                         {n(Q::auq_nproz), q.proz.toString(2)},
                                         {n(Q::auq_nwert), wert.toString(2)},
                                         {n(Q::auq_nmenge), 0}});
        ++anzahl;
    }
    // Appears even if every order was refused; the number is padded with spaces to six characters.
    frame::basemsgbox(QStringLiteral("Es wurden %1 Aufträge quotiert").arg(anzahl, 6), frame::IconInformation, {}, 2);
    return anzahl;
}

std::vector<qint64> markierteAuftraege(const db::DataSession& session) {
    std::vector<qint64> out;
    const db::Cursor* erg = session.cursor(QStringLiteral("curerg"));
    // A missing list or column gives an empty result rather than an error. The columns are checked
    // before their indexes are looked up.
    if (!erg || !erg->hasField(QStringLiteral("auswahl")) || !erg->hasField(QStringLiteral("interne_id")))
        return out;
    const int auswahl = erg->fieldIndex(QStringLiteral("auswahl"));
    const int id = erg->fieldIndex(QStringLiteral("interne_id"));
    for (int r = 0; r < erg->rowCount(); ++r)
        if (erg->isVisible(r) && erg->value(r, auswahl).toBool())
            out.push_back(erg->value(r, id).toInt());
    return out;
}

}  // namespace mivo::sales::quotas
