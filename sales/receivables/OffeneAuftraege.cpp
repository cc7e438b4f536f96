/*
 * Finds the open order positions for a selection and prints them as a list. suchen() works on one
 * of two sources: the live tables, after an optional recompute of the orders, or copies set back
 * to a past key date. Both paths build their select with positionenSql() and leave the rows in the
 * session cursor kCursor, from which drucken() takes the report data. The recompute has to come
 * before the select, since the open quantities are calculated from the stored position values.
 * drucken() checks the selection and the needed services first, so a refused run changes nothing.
 */
#include "sales/receivables/OffeneAuftraege.h"

#include "frame/core/AppContext.h"
#include "frame/dialogs/MessageService.h"
#include "frame/dialogs/NichtVerfuegbar.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "platform/db/SqliteCollation.h"
#include "platform/report/Rows.h"
#include "sales/receivables/OffeneAuftraegeStichtag.h"
#include "sales/receivables/Listenmuster.h"
#include "sales/receivables/Mengenspalten.h"
#include "sales/receivables/Positionspruefung.h"
#include "schema/Fields.h"

#include <QSet>
#include <QSqlQuery>

namespace mivo::sales::offene {

namespace F = mivo::fields;
namespace A = F::auftrag;
namespace D = F::auftragdetail;

namespace {

constexpr int kAuftrag = 11;  // kind of an order, also the type its folders are filed under
const QString kOffen = QStringLiteral("offen");
const QString kOffen2 = QStringLiteral("offen2");

QString n(const char* name) { return QString::fromUtf8(name); }

// Placeholders are bound by position, so whoever appends a "?" to the text must append its value
// in the same step.
struct Sql {
    QString text;
    QVariantList params;
};

// The header conditions on the order `a` (the done mark only in the current state).
void kopfBedingungen(db::Database& database, const AuftragsAuswahl& auswahl, bool stichtag, Sql& sql) {
    const QString nein = database.falseLiteral();
    if (auswahl.datumFiltern) {
        sql.text += db::sqlText(u" AND a.{} BETWEEN ? AND ?", A::auf_deing);
        sql.params << auswahl.von << auswahl.bis;
    }
    // Customer 0 stands for all customers and adds no condition.
    if (auswahl.kunde != 0) {
        sql.text += db::sqlText(u" AND a.{} = ?", A::auf_nadrid);
        sql.params << auswahl.kunde;
    }
    if (!stichtag && auswahl.erledigteNichtPruefen)
        sql.text += db::sqlText(u" AND a.{} = %1", A::auf_lber).arg(nein);
    if (auswahl.produktionNichtPruefen)
        sql.text += db::sqlText(u" AND a.{} = %1", A::auf_lprod).arg(nein);
}

// The open order positions from `quelle` (the tables, or the key-date copies).
Sql positionenSql(db::Database& database, const Kopien& quelle, const AuftragsAuswahl& auswahl, bool stichtag) {
    namespace Ad = F::adresse;
    namespace Ar = F::artikel;
    namespace Z = F::adtzusatz;
    namespace K = F::kategorien;
    const QString nein = database.falseLiteral();
    Sql sql;
    sql.text = db::sqlText(u"SELECT a.*, COALESCE(ar.{}, '') AS {}, COALESCE(k.{}, '') AS kunde, d.{}, d.{}, d.{}, d.{}, d.{}, d.{}, "
                           u"d.{}, d.{}, d.{}, d.{}, d.{}",
                           Ar::art_nnr, Ar::art_nnr, Ad::adr_cmatch, D::adt_nmenge, D::adt_npos, D::adt_dldate, D::adt_ckonr, D::adt_mpos,
                           D::adt_cprodukt, D::adt_nvk, D::adt_ngeliefert, D::adt_nbeschichtet, D::adt_nberechnet, D::adt_nid);
    // This placeholder stands in the select list, before all others, so the plant must be bound
    // before the order kind and the header conditions.
    if (auswahl.werk != 0) {
        sql.text += db::sqlText(u", CAST(? AS INTEGER) AS {}", K::kat_nwerid);
        sql.params << auswahl.werk;
    }
    // Customer and article are outer joins: a position without an article, or with a deleted one,
    // stays in the list and shows an empty number through the COALESCE above.
    sql.text += db::sqlText(u" FROM %1 a JOIN %2 d ON d.{} = a.{} LEFT JOIN {} k ON k.{} = a.{} AND k.\"row_deleted\" = %3 "
                            u"LEFT JOIN {} ar ON ar.{} = d.{} AND d.{} > 0 AND ar.\"row_deleted\" = %3 "
                            u"WHERE a.\"row_deleted\" = %3 AND d.\"row_deleted\" = %3 AND a.{} = ? AND a.{} = %3 AND d.{} = %3",
                            D::adt_naufid, A::auf_nid, Ad::kTable, Ad::adr_nid, A::auf_nadrid, Ar::kTable, Ar::art_nid, D::adt_nartid2,
                            D::adt_nartid2, A::auf_nstatus, A::auf_lstorno, D::adt_lstorno)
                   .arg(db::Database::quote(quelle.belege), db::Database::quote(quelle.positionen), nein);
    sql.params << kAuftrag;
    // Only positions with an extension row that does not keep them out of these lists.
    sql.text += db::sqlText(u" AND EXISTS (SELECT 1 FROM {} z WHERE z.{} = d.{} AND z.\"row_deleted\" = %1)"
                            u" AND NOT EXISTS (SELECT 1 FROM {} z WHERE z.{} = d.{} AND z.\"row_deleted\" = %1 AND z.{} = %2)",
                            Z::kTable, Z::adz_nadtid, D::adt_nid, Z::kTable, Z::adz_nadtid, D::adt_nid, Z::adz_lrestbestand)
                    .arg(nein, database.trueLiteral());
    kopfBedingungen(database, auswahl, stichtag, sql);
    if (auswahl.nurNullpreise)
        sql.text += db::sqlText(u" AND d.{} = 0", D::adt_nvko);
    if (!stichtag && auswahl.datumFiltern && auswahl.datumsart == Datumsart::Liefertermin) {
        // The position's delivery date, or the order's when the position has none.
        sql.text += db::sqlText(u" AND (CASE WHEN d.{} IS NULL OR d.{} <= ? THEN a.{} ELSE d.{} END) BETWEEN ? AND ?", D::adt_dldate,
                                D::adt_dldate, A::auf_dldate, D::adt_dldate);
        // The first value belongs to the comparison in the CASE: a delivery date no later than 1
        // January of year 1 counts as empty, just like NULL. The two bounds follow, and both days
        // are included.
        sql.params << QDate(1, 1, 1) << auswahl.von << auswahl.bis;
    }
    // A position is open while less is delivered than ordered or, unless that check is switched
    // off, less is invoiced than ordered. With 10 ordered, 10 delivered and 6 invoiced it is
    // listed only when the invoice check is on.
    sql.text += db::sqlText(u" AND (d.{} < d.{}", D::adt_ngeliefert, D::adt_nmenge);
    if (!auswahl.rechnungsstatusNichtPruefen)
        sql.text += db::sqlText(u" OR d.{} < d.{}", D::adt_nberechnet, D::adt_nmenge);
    sql.text += u')';
    // The plant condition brings its own values and is added last; the ORDER BY that follows binds
    // none.
    if (const db::SqlCondition werk = listen::werkBedingung(database, db::sqlText(u"a.{}", A::auf_nid), kAuftrag, auswahl.werk);
        !werk.sql.isEmpty()) {
        sql.text += QStringLiteral(" AND ") + werk.sql;
        sql.params << werk.params;
    }
    const QString deutsch = db::Database::quote(QString::fromLatin1(db::kGermanCollation));
    const QString kunde = QStringLiteral("COALESCE(k.%1, '') COLLATE %2").arg(db::Database::quote(n(Ad::adr_cmatch)), deutsch);
    // Two orders with the same number are kept apart by the order id, and the position id as the
    // last key makes the sequence unique, so repeated runs list the rows in the same order.
    const QString nummer = db::sqlText(u"a.{} COLLATE %1, a.{}, d.{} COLLATE %1, d.{}", A::auf_cfaufnr, A::auf_nid, D::adt_npos, D::adt_nid)
                               .arg(deutsch);
    // Sorting by delivery date uses the position's own date and falls back to customer and number
    // within a day.
    sql.text += auswahl.nachLiefertermin ? QStringLiteral(" ORDER BY d.%1, %2, %3").arg(db::Database::quote(n(D::adt_dldate)), kunde, nummer)
                                         : QStringLiteral(" ORDER BY %1, %2").arg(kunde, nummer);
    return sql;
}

// The rows of the select with `offen` and `offen2` computed exactly, as the cursor
// `currechnung`.
void ergebnisCursor(db::DataSession& session, const Sql& sql) {
    auto menge = [](const db::Cursor& c, int r, const char* feld) { return c.value(r, c.fieldIndex(n(feld))).toDecimal(); };
    // The functions find their fields by name in the read row, so these quantity columns must stay
    // in the select list of positionenSql().
    cursorMitMengen(session, n(kCursor), sql.text, sql.params,
                    {{kOffen,
                      [=](const db::Cursor& c, int r) {
                          // The larger of the two quantities counts as done: 10 ordered, 4
                          // delivered and 6 in the other column leave 10 - 6 = 4 open.
                          const db::Decimal lief = menge(c, r, D::adt_ngeliefert), besch = menge(c, r, D::adt_nbeschichtet);
                          return *db::Decimal::sub(menge(c, r, D::adt_nmenge), lief < besch ? besch : lief);
                      }},
                     {kOffen2, [=](const db::Cursor& c, int r) {
                          // Delivered but not yet invoiced: 4 delivered and 1 invoiced give 3. The
                          // value turns negative when more is invoiced than delivered.
                          return *db::Decimal::sub(menge(c, r, D::adt_ngeliefert), menge(c, r, D::adt_nberechnet));
                      }}});
}

// The current state: the optional recompute of the orders through the position check.
int neuErmitteln(db::DataSession& session, const AuftragsAuswahl& auswahl, const Ablauf& ablauf) {
    // A caller that supplies its own answer function replaces the message box, which makes a run
    // without a dialog possible.
    const bool ja = ablauf.neuErmitteln ? ablauf.neuErmitteln()
                                        : frame::basemsgbox(QStringLiteral("Möchten Sie die berechneten Positionen neu ermitteln lassen ?"),
                                                            frame::ButtonsYesNo | frame::IconQuestion, QStringLiteral("Neuberechnung")) ==
                                              frame::ResultYes;
    if (!ja)
        return 0;
    if (!positionspruefung().tabellen) {
        frame::nichtVerfuegbar("tabellen", QString::fromUtf8(kPruefungNichtVerfuegbar), frame::IconExclamation);
        return 0;
    }
    db::Database& database = session.database();
    Sql sql{db::sqlText(u"SELECT a.{} FROM {} a WHERE a.\"row_deleted\" = %1 AND a.{} = ? AND a.{} = %1", A::auf_nid, A::kTable,
                        A::auf_nstatus, A::auf_lstorno)
                .arg(database.falseLiteral()),
            {kAuftrag}};
    // Only the header conditions narrow this choice. Plant, zero price and delivery date are left
    // out, so more orders can be recomputed than the list shows later.
    kopfBedingungen(database, auswahl, false, sql);
    std::vector<qint64> auftraege;
    {
        // All ids are collected first and the query ends with this block, so it is no longer open
        // when the position check starts to work through the same session.
        QSqlQuery r = database.exec(sql.text + db::sqlText(u" ORDER BY a.{}", A::auf_nid), sql.params);
        while (r.next())
            auftraege.push_back(r.value(0).toLongLong());
    }
    const int gesamt = int(auftraege.size());
    for (int i = 0; i < gesamt; ++i) {
        // Reported before the order is worked on and counted from 1, so the last call shows the
        // total twice, as in 12 of 12.
        if (ablauf.fortschritt)
            ablauf.fortschritt(i + 1, gesamt);
        positionspruefung().tabellen(session, auftraege[std::size_t(i)]);
    }
    return gesamt;
}

// The status callback is optional; without one the message is dropped.
void melden(const Ablauf& ablauf, const char* text) {
    if (ablauf.status)
        ablauf.status(QString::fromUtf8(text));
}

}  // namespace

// Only a day before today leads to the copies. Today, a later day and an empty date all mean the
// current state; auswahlFehler() is what turns the empty date away.
bool stichtagsStand(const AuftragsAuswahl& auswahl, const QDate& heute) { return auswahl.stichtag.isValid() && auswahl.stichtag < heute; }

std::optional<QString> auswahlFehler(db::Database& database, const AuftragsAuswahl& auswahl) {
    if (!auswahl.stichtag.isValid())
        return QStringLiteral("Bitte geben Sie den Stichtag ein.");
    return zeitraumKundeFehler(database, auswahl.datumFiltern, auswahl.von, auswahl.bis, auswahl.kunde);
}

// Gives the first error found, the period before the customer, and nullopt when both pass. The two
// dates are not looked at while the date filter is off.
std::optional<QString> zeitraumKundeFehler(db::Database& database, bool datumFiltern, const QDate& von, const QDate& bis, qint64 kunde) {
    if (datumFiltern)
        if (const QString fehler = listen::zeitraumFehler({von, bis}); !fehler.isEmpty())
            return fehler;
    if (const QString fehler = listen::kundeFehler(database, kunde); !fehler.isEmpty())
        return fehler;
    return std::nullopt;
}

// Does not check the selection itself, so the caller should have asked auswahlFehler() before. The
// result is the cursor kCursor in the session; the return value carries only the state used, the
// number recomputed and the total.
Ergebnis suchen(db::DataSession& session, const AuftragsAuswahl& auswahl, const QDate& heute, const Ablauf& ablauf) {
    db::Database& database = session.database();
    Ergebnis ergebnis;
    ergebnis.stichtag = stichtagsStand(auswahl, heute);
    if (!ergebnis.stichtag) {
        // Must run before the select below, or the list would show the quantities from before the
        // recompute.
        ergebnis.neuBerechnet = neuErmitteln(session, auswahl, ablauf);
        melden(ablauf, "Daten werden abgefragt");
        ergebnisCursor(session, positionenSql(database, {n(A::kTable), n(D::kTable)}, auswahl, false));
        // The open amount of each order once (pairs of number and open amount, as listed).
        const db::Cursor& cur = *session.cursor(n(kCursor));
        const int nummer = cur.fieldIndex(n(A::auf_cfaufnr)), rest = cur.fieldIndex(n(A::auf_nrestwert));
        QSet<QString> gezaehlt;
        for (int r = 0; r < cur.rowCount(); ++r) {
            const db::Decimal wert = cur.value(r, rest).toDecimal();
            // The rows are positions, so the open amount of an order repeats on each of them. An
            // order 4711 with three positions and 500 open counts once; a different order with the
            // same number and 300 adds to 800. The separator keeps number and amount from running
            // together, so 1 with 12.00 is not taken for 11 with 2.00.
            if (!gezaehlt.contains(cur.value(r, nummer).toString() + u'\x1f' + wert.toString(2))) {
                gezaehlt.insert(cur.value(r, nummer).toString() + u'\x1f' + wert.toString(2));
                ergebnis.gnRestwert = *db::Decimal::add(ergebnis.gnRestwert, wert);
            }
        }
        return ergebnis;
    }
    // The copies are named by the select through quelle(), so this object has to stay in scope
    // until the cursor is filled. They are recomputed for the key date first and read afterwards.
    // The total of open amounts stays at its initial value on this path.
    StichtagsKopien kopien(database, auswahl.stichtag, auswahl.produktionNichtPruefen, ablauf.status);
    ergebnis.neuBerechnet = stichtagNeuBerechnen(database, kopien, auswahl.stichtag, ablauf.status, ablauf.fortschritt);
    melden(ablauf, "Abfrage der Aufträge ....");
    // With the key-date flag set, the done mark and the delivery-date condition are not applied.
    ergebnisCursor(session, positionenSql(database, kopien.quelle(), auswahl, true));
    return ergebnis;
}

// False means that the run ended before the search, after a message to the user; true means that
// the report call was reached.
bool drucken(db::DataSession& session, const AuftragsAuswahl& auswahl, const QDate& heute, const Ablauf& ablauf,
             output::PrintContext& context, const output::ReportArgs& ausgabe) {
    if (const std::optional<QString> fehler = auswahlFehler(session.database(), auswahl)) {
        frame::basemsgbox(*fehler, frame::IconExclamation);
        return false;
    }
    // Both services are required whichever state is asked for, so the run stops here rather than
    // inside suchen(). When both are missing, the message names "tabellen".
    if (!positionspruefung().tabellen || !positionspruefung().stichtag) {
        frame::nichtVerfuegbar(positionspruefung().tabellen ? "stichtag" : "tabellen", QString::fromUtf8(kPruefungNichtVerfuegbar),
                               frame::IconExclamation);
        return false;
    }
    const Ergebnis ergebnis = suchen(session, auswahl, heute, ablauf);
    // The report data only points to these rows, so they must live until prg_report() has
    // returned.
    const report::Rows rows = listen::berichtsdaten(*session.cursor(n(kCursor)), n(kCursor));
    // The runner's sales-price check is off for this list, so the values follow the user's
    // right here.
    const bool werte = auswahl.werte && !frame::appContext().user.ldarfnichtpreis && !context.ldarfnichtpreis;
    const bool restbestand = auswahl.nstatus == 1;
    context.values.set(QStringLiteral("ctitel"), expr::Value(QString::fromUtf8(restbestand ? kTitelRestbestand : kTitel)));
    context.values.set(QStringLiteral("lwerte"), expr::Value(db::Decimal(werte ? 1 : 0)));
    context.values.set(QStringLiteral("cwerk"), expr::Value(listen::cwerk(session.database(), auswahl.werk)));
    context.values.set(QStringLiteral("gnRestwert"), expr::Value(ergebnis.gnRestwert));
    // The open amounts are today's: their total is printed in the current state only.
    context.values.set(QStringLiteral("lrestwert"), expr::Value(!ergebnis.stichtag));
    // Without the date filter both bounds are handed over empty, so the report does not show a
    // period that was not applied.
    context.values.set(QStringLiteral("dvon"), expr::Value(auswahl.datumFiltern ? auswahl.von : QDate()));
    context.values.set(QStringLiteral("dbis"), expr::Value(auswahl.datumFiltern ? auswahl.bis : QDate()));
    context.values.set(QStringLiteral("dstich"), expr::Value(auswahl.stichtag));
    output::ReportData data;
    data.rows = &rows;
    // Works on a copy, so the caller's arguments stay as they were. Printer choices pass through,
    // while report, filter, fax and number of copies are set here whatever the caller gave.
    output::ReportArgs args = ausgabe;
    args.creport = QString::fromUtf8(restbestand ? kReportRestbestand : kReport);
    args.cfor.clear();
    args.cfax.clear();
    args.ncopies = 1;
    args.lKeineVKUeberpruefung = true;
    output::prg_report(context, data, args);
    return true;
}

}  // namespace mivo::sales::offene
