/*
 * Checks whether an order reaches its supplier's minimum value and, if not, asks the user how to
 * go on. The result tells the caller whether to continue: true when there is nothing to object to
 * or the user accepts, false when the user backs out. Depending on a global setting, the user may
 * also have a surcharge position added for the difference, which is inserted straight into the
 * table.
 */
#include "purchase/Mindestbestellwert.h"

#include "frame/core/GlobalSettings.h"
#include "frame/dialogs/MessageService.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "purchase/Bestellwert.h"
#include "purchase/Betraege.h"
#include "purchase/Positionsnummer.h"
#include "stock/RowWriter.h"
#include "stock/StockRecords.h"
#include "schema/Fields.h"

#include <QLocale>
#include <QSqlQuery>

namespace mivo::purchase {

namespace F = mivo::fields;

namespace {

// For display only, which is why the conversion to double is acceptable here; 1234.5 reads
// "1.234,50 €".
QString betrag(const db::Decimal& d) { return QLocale(QLocale::German).toString(d.toDouble(), 'f', 2) + QStringLiteral(" €"); }

}  // namespace

bool MinimunOrderValue(db::DataSession& session, qint64 besid) {
    namespace S = F::bestell;
    namespace A = F::adresse;
    namespace B = F::bestelldetails;
    db::Database& database = session.database();
    const QString no = database.falseLiteral();
    // Two kinds of placeholder are used: sqlText fills the braces, and arg() then puts the
    // database's literal for false into both places marked %1.
    QSqlQuery q = database.exec(db::sqlText(u"SELECT s.{}, s.{}, a.{} FROM {} s JOIN {} a ON a.{} = s.{} AND a.\"row_deleted\" = %1 "
                                            u"WHERE s.{} = ? AND s.\"row_deleted\" = %1",
                                            S::bes_nstatus, S::bes_nfracht, A::adr_nbestellwrt, S::kTable, A::kTable, A::adr_nid,
                                            S::bes_nadrid, S::bes_nid)
                                    .arg(no),
                                {besid});
    // No row comes back when the order or its supplier is missing or flagged as deleted; this,
    // like any status other than 0, lets the caller go on without a check.
    if (!q.next() || q.value(0).toInt() != 0)
        return true;
    const db::Decimal fracht = stock::toDecimal(q.value(1));
    const db::Decimal mindest = stock::toDecimal(q.value(2));
    // Ends the first query, whose values have been copied out by now, before further statements
    // run.
    q.finish();
    if (mindest.sign() <= 0)
        return true;
    // The minimum is about the goods: the freight does not count.
    const db::Decimal warenwert = minus(BestellWert(database, besid), fracht);
    if (warenwert >= mindest)
        return true;
    const db::Decimal differenz = minus(mindest, warenwert);
    const QString lage = QStringLiteral("Der Mindestbestellwert des Lieferanten von %1 wird um %2 unterschritten.")
                             .arg(betrag(mindest), betrag(differenz));
    const QString titel = QStringLiteral("Mindestbestellwert");
    // Any setting other than "1" offers no surcharge, and here No stops the caller. In the second
    // box No means going on without a surcharge, and only Cancel stops.
    if (frame::getglobsetting(QStringLiteral("Minderwertaufschlag"), QStringLiteral("0")).trimmed() != u"1")
        return frame::basemsgbox(lage + QStringLiteral("\nTrotzdem fortfahren?"), frame::ButtonsYesNo | frame::IconQuestion, titel) ==
               frame::ResultYes;
    const int antwort = frame::basemsgbox(
        lage + QStringLiteral("\nSoll eine Position mit einem Minderwertaufschlag über die Differenz angelegt werden?"),
        frame::ButtonsYesNoCancel | frame::IconQuestion, titel);
    if (antwort == frame::ResultCancel)
        return false;
    if (antwort != frame::ResultYes)
        return true;
    const db::Decimal preis = gerundet(differenz, 2);
    // One piece at the full difference, 25.00 in the example above. A cursor the caller has open
    // on the positions is not updated here.
    stock::insertRow(session, B::kTable,
                     {{B::bdt_nbesid, db::Value(besid)},
                      {B::bdt_npos, db::Value(naechstePositionsnummer(database, besid))},
                      {B::bdt_cprodukt, db::Value(QStringLiteral("Minderwertaufschlag"))},
                      {B::bdt_mpos, db::Value::memo(QStringLiteral("Minderwertaufschlag"))},
                      {B::bdt_nmenge, db::Value::numeric(db::Decimal(1), 3)},
                      {B::bdt_npreis2, db::Value::numeric(preis, 3)},
                      {B::bdt_npreiso, db::Value::numeric(preis, 3)},
                      {B::bdt_npreis, db::Value::numeric(preis, 2)},
                      {B::bdt_nvpe, db::Value(1)},
                      {B::bdt_nzeugnis, db::Value(1)}});
    return true;
}

}  // namespace mivo::purchase
