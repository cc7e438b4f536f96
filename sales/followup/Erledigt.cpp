/*
 * Sums, per position of a source document, what its successors already hold, and sets the done
 * mark of a document. A statement is first built as text plus values and only then run, which lets
 * two questions with the same answer share one query. Two views exist: the quantities that count
 * as done for a pair of target and source kinds, and those taken over by way of the link field
 * that linkFeld() names. The done mark is written into session buffers together with its journal
 * entry and date, so the caller has to commit.
 */
#include "sales/followup/TakeOver.h"
#include "sales/followup/Erledigtmarke.h"

#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "platform/db/StoredValues.h"
#include "sales/followup/Namen.h"
#include "sales/followup/Regeln.h"
#include "sales/documents/BelegJournal.h"
#include "schema/Fields.h"

#include <QSqlQuery>

namespace mivo::sales::followup {

namespace F = mivo::fields;
namespace A = F::auftrag;
namespace D = F::auftragdetail;
namespace Z = F::adtzusatz;
namespace AZ = F::auftragzusatz;

namespace {

// Which successors count for a (target, source) pair: their kind and the link field naming
// the offered position. Pairs without a rule offer the whole quantity.
struct Regel {
    int art = 0;
    const char* link = nullptr;
    bool nurAbrufe = false;  // call-offs: positions with a frame link only
};

// The first matching line wins. Target kBeschichtung accepts any source kind, kRechnung any but
// another invoice. An invoice made from a delivery note, for example, is counted by kind kRechnung
// over adt_nadtid3.
std::optional<Regel> regel(int ziel, int quelle) {
    using namespace art;
    if (ziel == kLieferschein && quelle == kAuftrag)
        return Regel{kLieferschein, D::adt_nadtid2};
    if (ziel == kLager && quelle == kAuftrag)
        return Regel{kLager, D::adt_nadtid2};
    if (ziel == kBeschichtung)
        return Regel{kBeschichtung, D::adt_nadtid2};
    if (ziel == kLieferschein && quelle == kBeschichtung)
        return Regel{kLieferschein, D::adt_nadtid3a};
    if (ziel == kRechnung && quelle != kRechnung)
        return Regel{kRechnung, D::adt_nadtid3};
    if (ziel == kAuftrag && quelle == kAuftrag)
        return Regel{kAuftrag, D::adt_nadtid5, true};
    return std::nullopt;
}

}  // namespace

namespace {

// An aggregate of quantities per source position: the statement and its values.
struct Abfrage {
    QString sql;
    QVariantList params;
    // The comparison covers text and values; erledigteUndUebernommeneMengen() uses it to recognise
    // a repeated query.
    bool operator==(const Abfrage&) const = default;
};

// The quantities the uncancelled successors of kind `art` hold of each position of `quelle`,
// by their link field.
Abfrage nachfolgerMengen(db::Database& database, qint64 quelle, const char* linkName, int art, bool nurAbrufe) {
    const QString link = q(linkName);
    // `d` is the successor position, `a` its document and `s` the source position it points to.
    // Grouping by the link gives one sum per source position. The first arg() call fills %1 to %9
    // and the second %10 and %11, so their order matters.
    QString sql = QStringLiteral("SELECT d.%1, SUM(d.%2) FROM %3 d JOIN %4 a ON a.%5 = d.%6 JOIN %3 s ON s.%7 = d.%1 "
                                 "WHERE s.%6 = ? AND a.%8 = ? AND a.%9 = %10 AND d.%11 = %10 AND d.\"row_deleted\" = %10 "
                                 "AND a.\"row_deleted\" = %10 AND s.\"row_deleted\" = %10")
                      .arg(link, q(D::adt_nmenge), q(D::kTable), q(A::kTable), q(A::auf_nid), q(D::adt_naufid), q(D::adt_nid),
                           q(A::auf_nstatus), q(A::auf_lstorno))
                      .arg(database.falseLiteral(), q(D::adt_lstorno));
    if (nurAbrufe)
        sql += QStringLiteral(" AND d.%1 > 0").arg(q(D::adt_nadtid5));
    sql += QStringLiteral(" GROUP BY d.%1").arg(link);
    return {sql, {quelle, art}};
}

std::optional<Abfrage> erledigtAbfrage(db::Database& database, qint64 quelle, int zielArt, int quellArt) {
    // Packed quantities are not read from successors: they stand in adz_ngepackt of the source
    // positions' own side records, where the take-over adds them up.
    if (zielArt == art::kPackzettel)
        return Abfrage{db::sqlText(u"SELECT z.{}, SUM(z.{}) FROM {} z JOIN {} d ON d.{} = z.{} WHERE d.{} = ? AND "
                                   u"z.\"row_deleted\" = %1 AND d.\"row_deleted\" = %1 GROUP BY z.{}",
                                   Z::adz_nadtid, Z::adz_ngepackt, Z::kTable, D::kTable, D::adt_nid, Z::adz_nadtid,
                                   D::adt_naufid, Z::adz_nadtid)
                           .arg(database.falseLiteral()),
                       {quelle}};
    const std::optional<Regel> paar = regel(zielArt, quellArt);
    if (!paar)
        return std::nullopt;
    return nachfolgerMengen(database, quelle, paar->link, paar->art, paar->nurAbrufe);
}

std::optional<Abfrage> uebernommenAbfrage(db::Database& database, qint64 quelle, int quellArt, int zielArt) {
    // A production order is stored with the order kind, so both the link and the status filter
    // have to use that kind.
    const int gespeichert = zielArt == art::kProduktion ? art::kAuftrag : zielArt;
    const char* linkName = linkFeld(quellArt, gespeichert);
    if (!linkName)
        return std::nullopt;
    return nachfolgerMengen(database, quelle, linkName, gespeichert, false);
}

// Positions without a sum are missing from the result rather than present with zero, and a pair
// without a statement gives an empty map without asking the database.
QHash<qint64, Decimal> lesen(db::Database& database, const std::optional<Abfrage>& abfrage) {
    QHash<qint64, Decimal> out;
    if (!abfrage)
        return out;
    QSqlQuery r = database.exec(abfrage->sql, abfrage->params);
    while (r.next())
        out.insert(r.value(0).toLongLong(), db::storedDecimal(r.value(1)));
    return out;
}

}  // namespace

// The two kinds come target first here but source first in uebernommeneMengen(); both are int, so
// the compiler does not notice a swap.
QHash<qint64, Decimal> erledigteMengen(db::Database& database, qint64 quelle, int zielArt, int quellArt) {
    return lesen(database, erledigtAbfrage(database, quelle, zielArt, quellArt));
}

QHash<qint64, Decimal> uebernommeneMengen(db::Database& database, qint64 quelle, int quellArt, int zielArt) {
    return lesen(database, uebernommenAbfrage(database, quelle, quellArt, zielArt));
}

ErledigtUndUebernommen erledigteUndUebernommeneMengen(db::Database& database, qint64 quelle, int zielArt, int quellArt) {
    const std::optional<Abfrage> erledigt = erledigtAbfrage(database, quelle, zielArt, quellArt);
    const std::optional<Abfrage> uebernommen = uebernommenAbfrage(database, quelle, quellArt, zielArt);
    ErledigtUndUebernommen out;
    out.erledigt = lesen(database, erledigt);
    // Equal statements are read once and the result is used for both members.
    out.uebernommen = erledigt && uebernommen && *erledigt == *uebernommen ? out.erledigt : lesen(database, uebernommen);
    return out;
}

db::Cursor& belegZusatz(db::DataSession& session, qint64 beleg) {
    db::Cursor& c = session.openTable(n(AZ::kTable), QStringLiteral("afz_%1").arg(beleg), db::OpenSpec::byKey(n(AZ::afz_naufid), beleg));
    // No row yet: one is appended and linked at once, so the caller can set fields in either case.
    if (!c.first()) {
        c.appendWithDefaults(true);
        c.setValue(n(AZ::afz_naufid), db::Value(beleg));
    }
    return c;
}

void erledigtMarkieren(db::DataSession& session, db::Cursor& kopf, bool wert, bool mitDatum) {
    // Leaving early keeps the journal free of entries for a mark that did not change and leaves an
    // earlier done date as it is.
    if (kopf.value(n(A::auf_lber)).toBool() == wert)
        return;
    const qint64 beleg = kopf.value(n(A::auf_nid)).toInt();
    kopf.setValue(n(A::auf_lber), db::Value(wert));
    SaveChangeIntoJournal(session, beleg, QStringLiteral("Erledigt"), wert ? QStringLiteral("Haken gesetzt") : QStringLiteral("Haken entfernt"));
    if (mitDatum)
        belegZusatz(session, beleg).setValue(n(AZ::afz_dber), db::Value(wert ? QDate::currentDate() : QDate()));
}

}  // namespace mivo::sales::followup
