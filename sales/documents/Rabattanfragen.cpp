/*
 * Carries discount requests from the database to an approver and the answer back.
 * rabattanfragenRunde drives the rest: it checks the permission, loads the open requests, asks
 * about each one and writes the answer by the request's key. The list is a snapshot that may be
 * outdated by the time a question is answered, so the write tests the state again. The caller owns
 * the set of postponed keys, the only state that lasts from one round to the next.
 */
#include "sales/documents/Rabattanfragen.h"

#include "frame/dialogs/MessageService.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/LiveRows.h"
#include "platform/db/SqlText.h"
#include "platform/db/StoredValues.h"
#include "sales/documents/Rabattgrenze.h"
#include "schema/Fields.h"

#include <QSqlQuery>
#include <QStringList>

#include <map>

namespace mivo::sales {

namespace Q = mivo::fields::rabattanfrage;
namespace P = mivo::fields::rabattanfrageposition;
namespace A = mivo::fields::auftrag;
namespace Ad = mivo::fields::adresse;
namespace Pe = mivo::fields::person;
namespace G = mivo::fields::artgrp;

namespace {

// Swaps the decimal point for the German comma, so 12.5 is shown as 12,5.
QString prozent(const db::Decimal& d) { return d.shortest().replace(QLatin1Char('.'), QLatin1Char(',')); }

}  // namespace

std::vector<OffeneRabattanfrage> offeneRabattanfragen(db::Database& database) {
    const QString f = database.falseLiteral();
    std::vector<OffeneRabattanfrage> out;
    std::map<qint64, std::size_t> stelle;
    // Customer and requester are joined with LEFT JOIN, and their deleted checks stand in the ON
    // clauses. In the WHERE clause those checks would drop a request whose customer or person row
    // is gone; here it stays in the list with an empty name.
    database.read(db::sqlText(u"SELECT r.{}, r.{}, r.{}, a.{}, ad.{}, p.{} FROM {} r JOIN {} a ON a.{} = r.{} AND a.\"row_deleted\" = %1"
                              u" LEFT JOIN {} ad ON ad.{} = a.{} AND ad.\"row_deleted\" = %1"
                              u" LEFT JOIN {} p ON p.{} = r.{} AND p.\"row_deleted\" = %1"
                              u" WHERE r.{} = ? AND r.\"row_deleted\" = %1 ORDER BY r.{}, r.{}",
                              Q::raa_nid, Q::raa_naufid, Q::raa_trequested, A::auf_cfaufnr, Ad::adr_cmatch, Pe::per_cname, Q::kTable, A::kTable,
                              A::auf_nid, Q::raa_naufid, Ad::kTable, Ad::adr_nid, A::auf_nadrid, Pe::kTable, Pe::per_nid, Q::raa_nperid1,
                              Q::raa_nstate, Q::raa_trequested, Q::raa_nid)
                      .arg(f),
                  {kRabattanfrageOffen}, [&](QSqlQuery& q) {
                      while (q.next()) {
                          OffeneRabattanfrage a;
                          a.nid = q.value(0).toLongLong();
                          a.naufid = q.value(1).toLongLong();
                          a.angefragtAm = q.value(2).toDateTime();
                          a.nummer = q.value(3).toString().trimmed();
                          a.kunde = q.value(4).toString().trimmed();
                          a.angefragtVon = q.value(5).toString().trimmed();
                          // Must run before the push_back: out.size() is then the index this
                          // request is about to get. Indexes stay valid when the vector grows,
                          // which pointers to its elements would not.
                          stelle.emplace(a.nid, out.size());
                          out.push_back(std::move(a));
                      }
                  });
    // Without keys there is nothing to put into the IN list below, and PostgreSQL rejects an empty
    // one.
    if (out.empty())
        return out;
    QVariantList ids;
    for (const OffeneRabattanfrage& a : out)
        ids << a.nid;
    // One query reads the lines of all requests together, instead of one query for each request.
    database.read(db::sqlText(u"SELECT p.{}, g.{}, p.{}, p.{} FROM {} p LEFT JOIN {} g ON g.{} = p.{} AND g.\"row_deleted\" = %1"
                              u" WHERE p.\"row_deleted\" = %1 AND p.{} IN (",
                              P::rap_nraaid, G::agr_cbez, P::rap_nlimit, P::rap_nvalue, P::kTable, G::kTable, G::agr_nid, P::rap_nagrid, P::rap_nraaid)
                          .arg(f) +
                      db::placeholders(ids.size()) + db::sqlText(u") ORDER BY p.{}", P::rap_nid),
                  ids, [&](QSqlQuery& q) {
                      // The rows are sorted by line key alone, so lines of different requests can
                      // alternate; the map sends each to its own request. at() finds every key,
                      // because the IN list was built from the same requests as the map.
                      while (q.next())
                          out[stelle.at(q.value(0).toLongLong())].zeilen.push_back(
                              {q.value(1).toString().trimmed(), db::storedDecimal(q.value(2)), db::storedDecimal(q.value(3))});
                  });
    return out;
}

// A key of 0 gives false before the database is asked. An invalid or NULL value converts to false
// as well, so the permission needs a stored true.
bool darfRabattanfragenBeantworten(db::Database& database, qint64 perid) {
    return perid != 0 &&
           database.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND ", Pe::per_lrabatt, Pe::kTable, Pe::per_nid) + db::liveRows(database), {perid})
               .toBool();
}

QString rabattanfrageFrage(const OffeneRabattanfrage& a) {
    QStringList t;
    t << QStringLiteral("%1 bittet um Genehmigung eines höheren Rabatts").arg(a.angefragtVon.isEmpty() ? QStringLiteral("Ein Benutzer") : a.angefragtVon);
    // Both texts go into one arg call, which substitutes in a single pass, so a customer name that
    // contains %1 is printed as it stands. Number 4711 and customer Huber give "Beleg 4711
    // (Huber)", without a customer just "Beleg 4711".
    t << QStringLiteral("Beleg %1%2").arg(a.nummer, a.kunde.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(a.kunde));
    if (a.angefragtAm.isValid())
        t << QStringLiteral("angefragt am %1").arg(a.angefragtAm.toString(QStringLiteral("dd.MM.yyyy HH:mm")));
    t << QString();
    // A percent sign followed by a space is no place marker and stays in the text: a value of 12.5
    // against a limit of 7.5 reads "12,5 % statt höchstens 7,5 %".
    for (const RabattanfrageZeile& z : a.zeilen)
        t << QStringLiteral("%1: %2 % statt höchstens %3 %")
                 .arg(z.gruppe.isEmpty() ? QStringLiteral("Artikelgruppe") : z.gruppe, prozent(z.wert), prozent(z.grenze));
    t << QString() << QStringLiteral("Genehmigen? (Nein lehnt ab, Abbrechen entscheidet später)");
    return t.join(QLatin1Char('\n'));
}

bool rabattanfrageBeantworten(db::DataSession& session, qint64 raaNid, bool genehmigt, qint64 perid, const QDateTime& am, QString* fehler) {
    try {
        db::Transaction tx(session.database());
        // The open state in the condition decides between two approvers: the first update moves
        // the request out of that state, the second matches no row, n is 0 and the first answer
        // stands.
        const int n = session.updateWhere(QString::fromLatin1(Q::kTable),
                                          {{QString::fromLatin1(Q::raa_nstate), genehmigt ? kRabattanfrageGenehmigt : kRabattanfrageAbgelehnt},
                                           {QString::fromLatin1(Q::raa_nperid2), perid},
                                           {QString::fromLatin1(Q::raa_tanswered), am}},
                                          db::sqlText(u"{} = ? AND {} = ?", Q::raa_nid, Q::raa_nstate), {raaNid, kRabattanfrageOffen});
        tx.commit();
        return n > 0;
    } catch (const db::DbError& e) {
        if (fehler)
            *fehler = e.message();
        return false;
    }
}

// All answers of one round are stored with the same jetzt, not with the moment of each click.
void rabattanfragenRunde(db::Database& database, qint64 perid, std::set<qint64>& zurueckgestellt, const QDateTime& jetzt) {
    if (!darfRabattanfragenBeantworten(database, perid))
        return;
    for (const OffeneRabattanfrage& a : offeneRabattanfragen(database)) {
        if (zurueckgestellt.count(a.nid))
            continue;
        const int antwort = frame::basemsgbox(rabattanfrageFrage(a), frame::ButtonsYesNoCancel | frame::IconQuestion, QStringLiteral("Rabattanfrage"));
        // Any result other than Yes or No postpones the request, so only an explicit No is stored
        // as a refusal.
        if (antwort != frame::ResultYes && antwort != frame::ResultNo) {
            zurueckgestellt.insert(a.nid);
            continue;
        }
        // Each answer has its own session and transaction, so a failed write leaves the earlier
        // answers in place and the loop goes on. The failed request is not postponed: while it is
        // open, the next round asks again.
        db::DataSession session(database);
        QString fehler;
        if (!rabattanfrageBeantworten(session, a.nid, antwort == frame::ResultYes, perid, jetzt, &fehler)) {
            // The text is set only from a caught DbError; still empty, it means the update found
            // no open row.
            if (fehler.isEmpty())
                frame::basemsgbox(QStringLiteral("Die Rabattanfrage zu Beleg %1 wurde inzwischen schon beantwortet.").arg(a.nummer),
                                  frame::IconInformation, QStringLiteral("Rabattanfrage"));
            else
                frame::detailmsgbox(QStringLiteral("Die Antwort auf die Rabattanfrage konnte nicht gespeichert werden."), fehler, frame::IconStop);
        }
    }
}

}  // namespace mivo::sales
