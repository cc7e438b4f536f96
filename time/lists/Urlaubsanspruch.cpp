/*
 * Builds the yearly vacation entitlement list and prints it. For each person it combines the
 * master record, last December's carry-over, this year's carry-over sums and the vacation days up
 * to the chosen month into one row. The remaining vacation is worked out for all persons before
 * any carry-over is read here, and the first error from that step stops the print. The report then
 * receives the rows by column name, with title and month as separate values.
 */
#include "time/lists/Urlaubsanspruch.h"

#include "frame/dialogs/MessageService.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "platform/report/Rows.h"
#include "schema/Fields.h"
#include "time/Modellabfrage.h"
#include "time/Urlaubstage.h"
#include "time/Zeittext.h"
#include "time/accounts/Blockzeilen.h"
#include "time/lists/Urlaubsuebertrag.h"

#include <QSqlQuery>
#include <cmath>

namespace mivo::time::lists {

namespace per = fields::person;
namespace kos = fields::kostst;
namespace ztu = fields::zeituebertrag;

// Until the tenth of a month the list still belongs to the month before: 5 January 2025 gives 1
// December 2024, 11 January gives 1 January 2025.
QDate urlaubsanspruchMonat(const QDate& heute) {
    const QDate d = heute.addDays(-10);
    return QDate(d.year(), d.month(), 1);
}

std::vector<Urlaubsanspruchzeile> urlaubsanspruchZeilen(db::Database& db, const QList<qint64>& personen, int monat, int jahr,
                                                        QString* fehler) {
    std::vector<Urlaubsanspruchzeile> out;
    // Called for its error text only; the returned rows do not use its result otherwise. The loop
    // goes on after a failure, but `fehler` keeps the first message, provided the caller passed in
    // an empty string.
    for (qint64 p : personen)
        if (const QString f = resturlaub(db, p, monat, jahr); !f.isEmpty() && fehler && fehler->isEmpty())
            *fehler = f;
    Modellabfrage abfrage(db);
    const QDate ersterTag(jahr, monat, 1);
    // Covers 1 January to the last day of the month for all persons at once, so the loop below
    // only has to pick out each person's days.
    const auto tage = urlaubstage(db, abfrage, personen, QDate(jahr, 1, 1), QDate(jahr, monat, ersterTag.daysInMonth()));
    const QString nein = db.falseLiteral();
    // The deleted test for the cost centre sits in the join condition, so a person whose cost
    // centre is missing or deleted still gets a row, with that column empty.
    const QString personSql =
        db::sqlText(u"SELECT p.{}, p.{}, p.{}, p.{}, k.{} FROM {} p LEFT JOIN {} k ON k.{} = p.{} AND k.\"row_deleted\" = %1 "
                    u"WHERE p.{} = ? AND p.\"row_deleted\" = %1",
                    per::per_cnummer, per::per_cvorname, per::per_cnachname, per::per_njurlaub, kos::kos_cbez, per::kTable,
                    kos::kTable, kos::kos_nid, per::per_nkosid, per::per_nid)
            .arg(nein);
    const QString dezemberSql = db::sqlText(u"SELECT {}, {}, {} FROM {} WHERE {} = ? AND {} = 12 AND {} = ? AND \"row_deleted\" = %1 ORDER BY {}",
                                            ztu::ztu_nresturl, ztu::ztu_anspruch, ztu::ztu_nuausbez, ztu::kTable, ztu::ztu_nperid,
                                            ztu::ztu_nmonat, ztu::ztu_njahr, ztu::ztu_nid)
                                    .arg(nein);
    // COALESCE turns the sums into 0 for a person without records in the year. No month is tested,
    // so records after the chosen month count too.
    const QString jahrSql = db::sqlText(u"SELECT COALESCE(SUM({}), 0), COALESCE(SUM({}), 0) FROM {} WHERE {} = ? AND {} = ? AND \"row_deleted\" = %1",
                                        ztu::ztu_nverfall, ztu::ztu_nuausbez, ztu::kTable, ztu::ztu_nperid, ztu::ztu_njahr)
                                .arg(nein);
    for (qint64 p : personen) {
        Urlaubsanspruchzeile z;
        z.person = p;
        double vorgabe = 0;
        const bool da = db.read(personSql, {p}, [&](QSqlQuery& q) {
            if (!q.next())
                return false;
            z.nummer = q.value(0).toString().trimmed();
            z.vorname = q.value(1).toString().trimmed();
            z.nachname = q.value(2).toString().trimmed();
            vorgabe = q.value(3).toDouble();
            z.kostenstelle = q.value(4).toString().trimmed();
            return true;
        });
        // A deleted or unknown person gets no row, so the result can be shorter than `personen`.
        if (!da)
            continue;
        // Rounded to one decimal: 27.46 becomes 274.6, then 275, then 27.5.
        z.urlaubNeu = std::round(vorgabe * 10) / 10;
        db.read(dezemberSql, {p, jahr - 1}, [&](QSqlQuery& q) {
            // Only the first record counts, the one with the lowest id if December was stored
            // twice. Its entitlement replaces the one from the master record unless it is 0;
            // without a record, the old vacation and old payout keep their defaults.
            if (q.next()) {
                z.urlaubAlt = q.value(0).toDouble();
                if (q.value(1).toDouble() != 0)
                    z.urlaubNeu = q.value(1).toDouble();
                z.ausbezAlt = q.value(2).toDouble();
            }
            return 0;
        });
        db.read(jahrSql, {p, jahr}, [&](QSqlQuery& q) {
            if (q.next()) {
                z.verfall = q.value(0).toDouble();
                z.ausbez = q.value(1).toDouble();
            }
            return 0;
        });
        for (const Urlaubstag& t : tage.value(p)) {
            z.urlaubGesamt += t.tage;
            // Comparing the month alone is enough, since the days were requested for a single
            // year.
            if (t.datum.month() == monat)
                z.urlaub += t.tage;
        }
        // Marks a month whose vacation is exactly half a day; 0 or 1.5 days leave it at 0.
        z.halbeTage = z.urlaub == 0.5 ? 1 : 0;
        out.push_back(z);
    }
    return out;
}

// Returns false after showing a message when there are no persons or a carry-over failed;
// otherwise the result is that of the report run.
bool urlaubsanspruchDrucken(db::Database& db, const QList<qint64>& personen, const QDate& monat, output::PrintContext& context,
                            const output::ReportArgs& ausgabe) {
    if (personen.isEmpty()) {
        frame::basemsgbox(QString::fromUtf8(kKeineMitarbeiter), frame::IconExclamation);
        return false;
    }
    QString fehler;
    const std::vector<Urlaubsanspruchzeile> zeilen = urlaubsanspruchZeilen(db, personen, monat.month(), monat.year(), &fehler);
    if (!fehler.isEmpty()) {
        // A carry-over the list starts from could not be stored: nothing is printed half.
        frame::basemsgbox(fehler, frame::IconStop);
        return false;
    }
    report::Rows rows(QStringLiteral("curanspruch"),
                      {QString::fromUtf8(per::per_cnummer), QString::fromUtf8(per::per_cvorname), QString::fromUtf8(per::per_cnachname),
                       QStringLiteral("urlaub_alt"), QStringLiteral("urlaub_neu"), QStringLiteral("halbe_tage"), QStringLiteral("urlaub"),
                       QStringLiteral("urlaub_gesamt"), QStringLiteral("verfall"), QStringLiteral("ausbez"), QStringLiteral("ausbez_alt"),
                       QStringLiteral("kostenstelle"), QString::fromUtf8(per::per_nid)});
    // The values must stand in the same order as the column names above, because they are matched
    // by position.
    for (const Urlaubsanspruchzeile& z : zeilen)
        rows.addRow({expr::Value(z.nummer), expr::Value(z.vorname), expr::Value(z.nachname), expr::Value(z.urlaubAlt),
                     expr::Value(z.urlaubNeu), expr::Value(z.halbeTage), expr::Value(z.urlaub), expr::Value(z.urlaubGesamt),
                     expr::Value(z.verfall), expr::Value(z.ausbez), expr::Value(z.ausbezAlt), expr::Value(z.kostenstelle),
                     expr::Value(z.person)});
    context.values.set(QStringLiteral("ctitel"), expr::Value(QStringLiteral("Urlaubsanspruch ") + QString::number(monat.year())));
    context.values.set(QStringLiteral("cmonat"), expr::Value(accounts::monatsname(monat.month())));
    output::ReportData data;
    data.rows = &rows;
    // The caller's arguments are constant, so the layout name is set in a copy and replaces
    // whatever layout they carried.
    output::ReportArgs args = ausgabe;
    args.creport = QString::fromUtf8(kUrlaubsanspruchLayout);
    return output::prg_report(context, data, args);
}

}  // namespace mivo::time::lists
