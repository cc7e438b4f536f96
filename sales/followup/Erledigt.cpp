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

QHash<qint64, Decimal> erledigteMengen(db::Database& database, qint64 quelle, int zielArt, int quellArt) {
    QHash<qint64, Decimal> out;
    const QString lebend = database.falseLiteral();
    QSqlQuery r;
    if (zielArt == art::kPackzettel) {
        r = database.exec(db::sqlText(u"SELECT z.{}, SUM(z.{}) FROM {} z JOIN {} d ON d.{} = z.{} WHERE d.{} = ? AND "
                                      u"z.\"row_deleted\" = %1 AND d.\"row_deleted\" = %1 GROUP BY z.{}",
                                      Z::adz_nadtid, Z::adz_ngepackt, Z::kTable, D::kTable, D::adt_nid, Z::adz_nadtid,
                                      D::adt_naufid, Z::adz_nadtid)
                              .arg(lebend),
                          {quelle});
    } else {
        const std::optional<Regel> paar = regel(zielArt, quellArt);
        if (!paar)
            return out;
        // One aggregate over the successors' positions whose link names a position of the source.
        const QString link = q(paar->link);
        QString sql = QStringLiteral("SELECT d.%1, SUM(d.%2) FROM %3 d JOIN %4 a ON a.%5 = d.%6 JOIN %3 s ON s.%7 = d.%1 "
                                     "WHERE s.%6 = ? AND a.%8 = ? AND a.%9 = %10 AND d.%11 = %10 AND d.\"row_deleted\" = %10 "
                                     "AND a.\"row_deleted\" = %10 AND s.\"row_deleted\" = %10")
                          .arg(link, q(D::adt_nmenge), q(D::kTable), q(A::kTable), q(A::auf_nid), q(D::adt_naufid), q(D::adt_nid),
                               q(A::auf_nstatus), q(A::auf_lstorno))
                          .arg(lebend, q(D::adt_lstorno));
        if (paar->nurAbrufe)
            sql += QStringLiteral(" AND d.%1 > 0").arg(q(D::adt_nadtid5));
        sql += QStringLiteral(" GROUP BY d.%1").arg(link);
        r = database.exec(sql, {quelle, paar->art});
    }
    while (r.next())
        out.insert(r.value(0).toLongLong(), db::storedDecimal(r.value(1)));
    return out;
}

QHash<qint64, Decimal> uebernommeneMengen(db::Database& database, qint64 quelle, int quellArt, int zielArt) {
    QHash<qint64, Decimal> out;
    const int gespeichert = zielArt == art::kProduktion ? art::kAuftrag : zielArt;
    const char* linkName = linkFeld(quellArt, gespeichert);
    if (!linkName)
        return out;
    const QString link = q(linkName);
    const QString sql = QStringLiteral("SELECT d.%1, SUM(d.%2) FROM %3 d JOIN %4 a ON a.%5 = d.%6 JOIN %3 s ON s.%7 = d.%1 "
                                       "WHERE s.%6 = ? AND a.%8 = ? AND a.%9 = %10 AND d.%11 = %10 AND d.\"row_deleted\" = %10 "
                                       "AND a.\"row_deleted\" = %10 AND s.\"row_deleted\" = %10 GROUP BY d.%1")
                            .arg(link, q(D::adt_nmenge), q(D::kTable), q(A::kTable), q(A::auf_nid), q(D::adt_naufid), q(D::adt_nid),
                                 q(A::auf_nstatus), q(A::auf_lstorno))
                            .arg(database.falseLiteral(), q(D::adt_lstorno));
    QSqlQuery r = database.exec(sql, {quelle, gespeichert});
    while (r.next())
        out.insert(r.value(0).toLongLong(), db::storedDecimal(r.value(1)));
    return out;
}

db::Cursor& belegZusatz(db::DataSession& session, qint64 beleg) {
    db::Cursor& c = session.openTable(n(AZ::kTable), QStringLiteral("afz_%1").arg(beleg), db::OpenSpec::byKey(n(AZ::afz_naufid), beleg));
    if (!c.first()) {
        c.appendWithDefaults(true);
        c.setValue(n(AZ::afz_naufid), db::Value(beleg));
    }
    return c;
}

void erledigtMarkieren(db::DataSession& session, db::Cursor& kopf, bool wert, bool mitDatum) {
    if (kopf.value(n(A::auf_lber)).toBool() == wert)
        return;
    const qint64 beleg = kopf.value(n(A::auf_nid)).toInt();
    kopf.setValue(n(A::auf_lber), db::Value(wert));
    SaveChangeIntoJournal(session, beleg, QStringLiteral("Erledigt"), wert ? QStringLiteral("Haken gesetzt") : QStringLiteral("Haken entfernt"));
    if (mitDatum)
        belegZusatz(session, beleg).setValue(n(AZ::afz_dber), db::Value(wert ? QDate::currentDate() : QDate()));
}

}  // namespace mivo::sales::followup
