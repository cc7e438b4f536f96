/*
 * Runs the turnover query for one customer and one month and hands its result to the invoice
 * report. The query leaves its rows in a session cursor; from there they are summed, copied into
 * report rows and passed on with the titles, dates and totals set in the print context. A bad
 * month, a failed query or an absent result cursor ends the run before any of the context values
 * is set.
 */
#include "sales/quotas/Monatsumsatz.h"

#include "output/ReportRun.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "sales/receivables/Listenmuster.h"
#include "sales/receivables/Rechnungsausgang.h"
#include "sales/receivables/Umsatzabfrage.h"
#include "schema/Fields.h"

#include <QDate>

namespace mivo::sales::quotas {

namespace {
QString n(const char* name) { return QString::fromUtf8(name); }
}  // namespace

bool monatsumsatzDrucken(db::DataSession& session, qint64 kunde, int monat, int jahr, qint64 werk, output::PrintContext& context,
                         const std::function<void()>& vorDemBericht) {
    // Checked first because QDate would be invalid for month 13, and the query would then run
    // without a usable period.
    if (monat < 1 || monat > 12 || jahr < 1)
        return false;
    umsatz::Anfrage a;
    a.bereich = werk;
    a.von = QDate(jahr, monat, 1);
    a.bis = listen::monatsende(a.von);
    a.lteilfertig = true;
    // Narrows the documents to this customer by an extra condition on the address number, next to
    // the plant and period.
    a.belegBedingungen.push_back({n(mivo::fields::adresse::adr_nid), QStringLiteral("="), db::Value(kunde), {}});
    const std::optional<QString> cwerk = umsatz::umsaetze(session, a);
    // Called before the result is tested, so the caller's callback also runs when the query
    // failed.
    if (vorDemBericht)
        vorDemBericht();
    if (!cwerk)
        return false;
    const db::Cursor* cur = session.cursor(n(umsatz::kErgebnis));
    if (!cur)
        return false;
    const rechnungsausgang::Summen s = rechnungsausgang::summen(*cur);
    auto setze = [&](const char* name, expr::Value v) { context.values.set(n(name), std::move(v)); };
    auto zahl = [](int z) { return expr::Value(db::Decimal(z)); };
    setze("ctitel", expr::Value(QStringLiteral("Rechnungsausgang")));
    setze("cwerk", expr::Value(*cwerk));
    // A blank plant name stands for all plants and is printed as "Gesamt"; `cwerk` itself goes
    // over as the query returned it.
    setze("cbereich", expr::Value(cwerk->trimmed().isEmpty() ? QStringLiteral("Gesamt") : cwerk->trimmed()));
    setze("cdatum", expr::Value(rechnungsausgang::cdatum({a.von, a.bis})));
    setze("summe1", expr::Value(s.summe1));
    setze("summe2", expr::Value(s.summe2));
    setze("summe3", expr::Value(s.summe3));
    setze("summe4", expr::Value(s.summe4));
    setze("summe5", expr::Value(s.summe5));
    setze("nbemerk1", zahl(0));
    setze("nbemerk2", zahl(0));
    setze("nbemerk3", zahl(1));
    setze("mkstahl", expr::Value(QString()));
    setze("dvon", expr::Value(a.von));
    setze("dbis", expr::Value(a.bis));
    const report::Rows rows = listen::berichtsdaten(*cur, n(umsatz::kErgebnis));
    output::ReportData data;
    // `data` only points to the rows, so `rows` has to live until prg_report() has returned.
    data.rows = &rows;
    output::ReportArgs args;  // the preview, no condition, mail, file or fax
    args.creport = n(rechnungsausgang::kReport);
    output::prg_report(context, data, args);
    return true;
}

}  // namespace mivo::sales::quotas
