/*
 * Brings a customer's address data into line with a document that was just saved. Inquiries,
 * offers and orders refresh a flag by counting the customer's documents of that kind, while
 * invoices and credit notes may fill in the debtor number. okSchreiben calls it after the save
 * within the same transaction, so the count includes the new state. The result is only a warning
 * about a missing debtor number; false does not mean failure.
 */
#include "sales/documents/editor/OkKundenflags.h"

#include "frame/core/GlobalSettings.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "sales/documents/editor/SalesDocument.h"
#include "schema/Fields.h"

namespace mivo::sales {

namespace F = mivo::fields;
namespace A = F::auftrag;
namespace R = F::adresse;

namespace {

QString n(const char* name) { return QString::fromUtf8(name); }

bool an(const char* key) { return frame::getglobsetting(QString::fromUtf8(key), QStringLiteral("0")).trimmed() == u"1"; }

}  // namespace

bool kundenflagsSchreiben(db::DataSession& session, int kind, qint64 kunde) {
    db::Database& database = session.database();
    const QString f = database.falseLiteral();
    // Without a customer, or when the address is marked deleted, nothing is written and no warning
    // is given.
    if (kunde == 0 || database.scalar(db::sqlText(u"SELECT COUNT(*) FROM {} WHERE {} = ? AND \"row_deleted\" = %1", R::kTable, R::adr_nid)
                                          .arg(f),
                                      {kunde})
                              .toInt() == 0)
        return false;
    const char* flag = kind == belegart::kAnfrage   ? R::adr_lanfrage
                       : kind == belegart::kAngebot ? R::adr_langebot
                       : kind == belegart::kAuftrag ? R::adr_lauftrag
                                                    : nullptr;
    if (flag) {
        // Inquiries count whether done or not; offers and orders only while open.
        const QString offen = kind == belegart::kAnfrage ? QString() : db::sqlText(u" AND {} = %1", A::auf_lber).arg(f);
        // Counting afresh lets the flag go off as well as on: once the last open offer is marked
        // done, the count is 0 and the flag is cleared.
        const bool hat = database.scalar(db::sqlText(u"SELECT COUNT(*) FROM {} WHERE {} = ? AND {} = ? AND \"row_deleted\" = %1", A::kTable,
                                                     A::auf_nadrid, A::auf_nstatus)
                                                 .arg(f) +
                                             offen,
                                         {kunde, kind})
                             .toInt() > 0;
        // Addresses that refer to this customer get the same flag; the last condition limits the
        // update to rows whose value differs.
        session.updateWhere(n(R::kTable), {{n(flag), hat}},
                            db::sqlText(u"({} = ? OR {} = ?) AND {} <> %1", R::adr_nid, R::adr_nadrid, flag).arg(hat ? database.trueLiteral() : f),
                            {kunde, kunde});
        return false;
    }
    if (kind != belegart::kRechnung && kind != belegart::kGutschrift)
        return false;
    const QString debitor = db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", R::adr_cdeb, R::kTable, R::adr_nid);
    // Only an empty debtor number is filled, so an existing one is not overwritten.
    if (an("kundedeb") && database.scalar(debitor, {kunde}).toString().trimmed().isEmpty()) {
        const QString kdnr =
            database.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", R::adr_ckdnr, R::kTable, R::adr_nid), {kunde}).toString().trimmed();
        if (!kdnr.isEmpty())
            session.updateWhere(n(R::kTable), {{n(R::adr_cdeb), kdnr}}, db::sqlText(u"{} = ?", R::adr_nid), {kunde});
    }
    // Read again because the step above may just have filled it: an empty debtor number with
    // customer number "500" gives no warning when "kundedeb" is on, but does when it is off and
    // "debitorpruefen" is on.
    return an("debitorpruefen") && database.scalar(debitor, {kunde}).toString().trimmed().isEmpty();
}

}  // namespace mivo::sales
