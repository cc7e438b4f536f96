/*
 * Fills the session's cursors for planning an order's work, schedules the ticked work steps and
 * deletes chosen day plans. feinplanungLaden() goes from the chosen positions to their day plans
 * (upper grid), on to their target times (lower grid) and then to total hours, days and latest
 * start; the day plans come first because they decide which target times are offered ticked. The
 * cursors are the shared state: arbeitsschrittWaehlen() changes the lower grid's ticks,
 * einplanen() reads them, loeschlisteBauen() copies the upper grid and tagplaeneLoeschen() deletes
 * from that copy. A load therefore has to come before any of these steps. The scheduling itself
 * lies in Planungslauf; einplanen() gathers its calls, keeps questions outside the write
 * transaction and repeats the run when conflicts need an answer.
 */
#include "production/planning/Feinplanung.h"

#include "frame/dialogs/MessageService.h"
#include "frame/dialogs/NichtVerfuegbar.h"
#include "frame/procs/Werktage.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/Row.h"
#include "platform/db/SqlText.h"
#include "platform/db/Value.h"
#include "schema/Fields.h"
#include "production/planning/Feinplaner.h"
#include "production/planning/PlanungDienste.h"
#include "production/planning/Planungswerte.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <cmath>

namespace mivo::production::planning {

namespace F = mivo::fields;
namespace D = mivo::fields::auftragdetail;
namespace G = mivo::fields::tagplan;
namespace S = mivo::fields::sollzeit;
namespace A = mivo::fields::arbeitsschritte;

namespace {

QString n(const char* name) { return QString::fromUtf8(name); }
// The column carries no table alias, so this condition suits only statements over a single table;
// the joined reads spell out their own alias for each table.
QString deleted(db::Database& db) { return QStringLiteral("\"row_deleted\" = ") + db.falseLiteral(); }

// The computed columns of the day plans read: the group's and the workers' names, the booked hours.
constexpr const char kGruppe[] = "gruppe";
constexpr const char kWerker1[] = "werker1";
constexpr const char kWerker2[] = "werker2";
constexpr const char kWerker3[] = "werker3";
constexpr const char kWerker4[] = "werker4";
constexpr const char kIstzeit[] = "istzeit";
// The target times read: the position they count for, the calculation article (0: none).
constexpr const char kPosition[] = "position";
constexpr const char kArtikel[] = "artikel";

// One position of the order as umfang() reads it; `pos` is trimmed there, which the prefix test
// for sub-positions and the sort rely on.
struct Umfangsposition {
    qint64 id = 0;
    QString pos;
    double menge = 0;
};

// Columns of the lower grid, in order.
enum Spalte3 { cPos, cMenge, cArbeitsschritt, cSollzeit, cGeplant, cWerker, cPlanen, cSolNid, cArbNid, cAdtNid, cArtNid, cTagNsolid, cSolNpos, cSolNpuffer, cEbene };

// The order must match Spalte3 entry by entry, because the rows are written and read by index. A
// new column goes into the enum, into this list and into the value list in sollzeitenZeigen() at
// the same place.
std::vector<db::FieldMeta> felder3() {
    return {{QStringLiteral("pos"), db::FieldType::Character, 20, 0, QStringLiteral("Pos")},
            {QStringLiteral("menge"), db::FieldType::Numeric, 12, 3, QStringLiteral("Menge")},
            {QStringLiteral("arbeitsschritt"), db::FieldType::Character, 100, 0, QStringLiteral("Arbeitsschritt")},
            {QStringLiteral("sollzeit"), db::FieldType::Numeric, 12, 2, QStringLiteral("Soll (Std)")},
            {QStringLiteral("geplant"), db::FieldType::Numeric, 12, 2, QStringLiteral("Geplant (Std)")},
            {QStringLiteral("werker"), db::FieldType::Integer, 0, 0, QStringLiteral("Werker")},
            {QStringLiteral("planen"), db::FieldType::Logical, 0, 0, QStringLiteral("planen")},
            {n(S::sol_nid), db::FieldType::Integer},
            {n(A::arb_nid), db::FieldType::Integer},
            {n(D::adt_nid), db::FieldType::Integer},
            {n(F::artikel::art_nid), db::FieldType::Integer},
            {n(G::tag_nsolid), db::FieldType::Integer},
            {n(S::sol_npos), db::FieldType::Integer},
            {n(S::sol_npuffer), db::FieldType::Integer},
            {QStringLiteral("ebene"), db::FieldType::Character, 80}};
}

// uTagNsolid is set to uWerker1 + 4 because the four worker columns have just one entry here: they
// take indexes 10 to 13, so tag_nsolid is 14 and possort 16, as felder2() lays them out.
enum Spalte2 { uPos, uMenge, uArbeitsschritt, uDatum, uVon, uBis, uGefertigt, uSollzeit, uIstzeit, uGruppe, uWerker1, uTagNsolid = uWerker1 + 4, uTagNsoll2, uPossort, uTagNid };

std::vector<db::FieldMeta> felder2() {
    std::vector<db::FieldMeta> f{{QStringLiteral("pos"), db::FieldType::Character, 20, 0, QStringLiteral("Pos")},
                                 {QStringLiteral("menge"), db::FieldType::Numeric, 10, 3, QStringLiteral("Menge")},
                                 {QStringLiteral("arbeitsschritt"), db::FieldType::Character, 100, 0, QStringLiteral("Arbeitsschritt")},
                                 {QStringLiteral("fertigungsdatum"), db::FieldType::Date, 0, 0, QStringLiteral("Fertigungsdatum")},
                                 {QStringLiteral("von"), db::FieldType::Character, 5, 0, QStringLiteral("von")},
                                 {QStringLiteral("bis"), db::FieldType::Character, 5, 0, QStringLiteral("bis")},
                                 {QStringLiteral("gefertigt"), db::FieldType::Numeric, 12, 2, QStringLiteral("gefertigt")},
                                 {QStringLiteral("sollzeit"), db::FieldType::Numeric, 12, 2, QStringLiteral("Soll (Std)")},
                                 {QStringLiteral("istzeit"), db::FieldType::Numeric, 12, 2, QStringLiteral("Ist (Std)")},
                                 {QStringLiteral("gruppe"), db::FieldType::Character, 50, 0, QStringLiteral("Gruppe")}};
    // Adds exactly four columns, the gap that Spalte2 leaves after uWerker1; another number of
    // workers would shift every index behind them.
    for (int i = 1; i <= 4; ++i)
        f.push_back({QStringLiteral("werker%1").arg(i), db::FieldType::Character, 50, 0, QStringLiteral("Werker %1").arg(i)});
    f.push_back({n(G::tag_nsolid), db::FieldType::Integer});
    f.push_back({n(G::tag_nsoll2), db::FieldType::Numeric, 12, 2});
    f.push_back({QStringLiteral("possort"), db::FieldType::Character, 80});
    f.push_back({n(G::tag_nid), db::FieldType::Integer});
    return f;
}

// Values are matched to fields by index alone, so `werte` must follow the cursor's field order.
// The row number is taken after append(), which makes the new row the current one.
void zeileAnhaengen(db::Cursor& c, const std::vector<db::Value>& werte) {
    c.append();
    const int r = c.position();
    for (std::size_t i = 0; i < werte.size(); ++i)
        c.setValue(r, int(i), werte[i]);
}

// The positions a load covers, in list order, with their numbers and quantities.
struct Bereich {
    // Keeps the list order, whose first entry also receives the manual target hours; the two
    // hashes below serve lookups by position key and are filled from this list.
    std::vector<Umfangsposition> positionen;
    QHash<qint64, QString> nummer;
    QHash<qint64, double> menge;
    // "?, ?, ..." over the positions' keys, which are appended to `werte`; 0 for none.
    QString inListe(QVariantList& werte) const {
        for (const Umfangsposition& p : positionen)
            werte << p.id;
        // Standard SQL has no empty IN list, so an empty scope still yields one placeholder, with
        // the key 0 bound to it. Values and placeholders thus stay equal in number: three
        // positions give three of each, none gives one.
        if (positionen.empty())
            werte << qint64(0);
        return db::placeholders(qsizetype(std::max<std::size_t>(positionen.size(), 1)));
    }
};

// Reads all positions of the order and narrows them here. `gewaehlt` is the number of the chosen
// position, as auswahlLesen() returns it; it plays no part when w.position is 0.
Bereich umfang(db::DataSession& session, const Feinplanungswahl& w, QString gewaehlt) {
    db::Database& db = session.database();
    QSqlQuery q = db.exec(db::sqlText(u"SELECT {}, {}, {}, {} FROM {} WHERE {} = ? AND ", D::adt_nid, D::adt_npos, D::adt_nmenge,
                                      D::adt_lstorno, D::kTable, D::adt_naufid) +
                              deleted(db),
                          {w.naufid});
    Bereich b;
    std::vector<Umfangsposition>& out = b.positionen;
    gewaehlt = gewaehlt.trimmed();
    const db::Row row(q);
    while (q.next()) {
        Umfangsposition p{row.id(D::adt_nid), row.text(D::adt_npos).trimmed(), row.value(D::adt_nmenge).toDouble()};
        const bool storniert = row.value(D::adt_lstorno).toBool();
        // Without a choice everything counts, cancelled positions included. With a choice, the
        // position itself counts even if cancelled, its sub-positions only if not. The dot keeps
        // strangers out: for "2", the numbers "2.1" and "2.1.3" match, "20" does not.
        if (w.position == 0 || p.id == w.position || (!storniert && p.pos.startsWith(gewaehlt + QLatin1Char('.'))))
            out.push_back(std::move(p));
    }
    // Numbers are compared as text, so "10" comes before "2". Equal ids are reported as not less,
    // which keeps the comparison a strict ordering when an element meets itself.
    std::sort(out.begin(), out.end(), [](const Umfangsposition& a, const Umfangsposition& b) {
        if (a.id == b.id)
            return false;
        return a.pos < b.pos;
    });
    // The chosen position first, its sub-positions after it.
    if (w.position != 0)
        std::stable_partition(out.begin(), out.end(), [&](const Umfangsposition& p) { return p.id == w.position; });
    for (const Umfangsposition& p : out) {
        b.nummer.insert(p.id, p.pos);
        b.menge.insert(p.id, p.menge);
    }
    return b;
}

// The delivery date of the order, or of the chosen position, whose number is returned.
QString auswahlLesen(db::Database& db, const Feinplanungswahl& w, Feinplanungszahlen& z) {
    namespace AU = mivo::fields::auftrag;
    // Position 0 stands for the whole order: the date then comes from the order and the returned
    // number is empty, which umfang() does not look at in that case.
    if (w.position == 0) {
        const db::FieldMeta datum{n(AU::auf_dldate), db::FieldType::Date};
        z.liefertermin = db::fromStorage(datum, db.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", AU::auf_dldate, AU::kTable, AU::auf_nid),
                                                          {w.naufid}))
                             .toDate();
        return {};
    }
    QSqlQuery q = db.exec(db::sqlText(u"SELECT {}, {} FROM {} WHERE {} = ? AND ", D::adt_npos, D::adt_dldate, D::kTable, D::adt_nid) +
                              deleted(db),
                          {w.position});
    const db::Row row(q);
    // A position that is gone or marked deleted is flagged in `z` and reported, but the load goes
    // on with an empty number and no delivery date, so the caller has to look at positionFehlt.
    if (!q.next()) {
        z.positionFehlt = true;
        frame::basemsgbox(QStringLiteral("interner Fehler"));
        return {};
    }
    z.liefertermin = db::fromStorage({n(D::adt_dldate), db::FieldType::Date}, row.value(D::adt_dldate)).toDate();
    return row.text(D::adt_npos);
}

// Day plans that are not done, of a work step that exists, with their group, workers and the
// hours booked on them.
QString tagesplaeneSql(db::Database& db, const QString& positionen) {
    namespace P = mivo::fields::person;
    namespace I = mivo::fields::istzeit;
    namespace FG = mivo::fields::fertgrp;
    // The {} are filled strictly in the order of the arguments below, %1 by the false literal and
    // %2 by the placeholders. The join to the work step drops plans whose step is missing or
    // deleted, while the left joins keep plans without a group or worker. Booked hours come from a
    // subselect, as joining them would repeat a plan once per booking.
    return db::sqlText(u"SELECT t.{}, t.{}, t.{}, a.{}, t.{}, t.{}, t.{}, t.{}, t.{}, t.{}, t.{}, t.{}, g.{} AS {},"
                       u" p1.{} AS {}, p2.{} AS {}, p3.{} AS {}, p4.{} AS {},"
                       u" (SELECT SUM(i.{}) FROM {} i WHERE i.{} = t.{} AND i.\"row_deleted\" = %1) AS {}"
                       u" FROM {} t JOIN {} a ON a.{} = t.{} AND a.\"row_deleted\" = %1"
                       u" LEFT JOIN {} g ON g.{} = t.{} LEFT JOIN {} p1 ON p1.{} = t.{} LEFT JOIN {} p2 ON p2.{} = t.{}"
                       u" LEFT JOIN {} p3 ON p3.{} = t.{} LEFT JOIN {} p4 ON p4.{} = t.{}"
                       u" WHERE t.{} IN (%2) AND t.{} = %1 AND t.\"row_deleted\" = %1",
                       G::tag_nid, G::tag_nadtid, G::tag_nmenge, A::arb_cbez, G::tag_dfert, G::tag_tvon, G::tag_tbis, G::tag_nist,
                       G::tag_nsoll, G::tag_nsoll2, G::tag_nsolid, G::tag_nsort, FG::fgr_cbez, kGruppe, P::per_cname, kWerker1,
                       P::per_cname, kWerker2, P::per_cname, kWerker3, P::per_cname, kWerker4, I::ist_nte, I::kTable, I::ist_ntagid,
                       G::tag_nid, kIstzeit, G::kTable, A::kTable,
                       A::arb_nid, G::tag_narbid, FG::kTable, FG::fgr_nid, G::tag_nfgrid, P::kTable, P::per_nid, G::tag_nperid1,
                       P::kTable, P::per_nid, G::tag_nperid2, P::kTable, P::per_nid, G::tag_nperid3, P::kTable, P::per_nid,
                       G::tag_nperid4, G::tag_nadtid, G::tag_lerled)
        .arg(db.falseLiteral(), positionen);
}

// The upper grid: the day plans by position, day, start and sort number. Returns the hours
// planned per target time.
QHash<qint64, double> tagesplaeneLaden(db::DataSession& session, const Bereich& b) {
    QVariantList werte;
    const QString liste = b.inListe(werte);
    // Read into a raw cursor first: the grid needs position numbers, converted hours and a sort
    // key that the statement does not deliver.
    db::Cursor& roh = session.select(QStringLiteral("curplanung2_roh"), tagesplaeneSql(session.database(), liste), werte);
    struct Plan {
        std::vector<db::Value> werte;
        QDate tag;
        QString von;
        qint64 sort = 0;
    };
    std::vector<Plan> plaene;
    QHash<qint64, double> geplant;  // target time -> planned hours
    // Field positions are looked up by name once, before the loop, so the order of the SELECT list
    // can change without touching the row code.
    const auto spalte = [&](const char* name) { return roh.fieldIndex(n(name)); };
    const int cId = spalte(G::tag_nid), cAdt = spalte(G::tag_nadtid), cMengeRoh = spalte(G::tag_nmenge), cSchritt = spalte(A::arb_cbez),
              cTag = spalte(G::tag_dfert), cVon = spalte(G::tag_tvon), cBis = spalte(G::tag_tbis), cIst = spalte(G::tag_nist),
              cSoll = spalte(G::tag_nsoll), cSoll2 = spalte(G::tag_nsoll2), cSolid = spalte(G::tag_nsolid), cSort = spalte(G::tag_nsort),
              cGruppe = spalte(kGruppe), cIstzeit = spalte(kIstzeit);
    const int cWerker[] = {spalte(kWerker1), spalte(kWerker2), spalte(kWerker3), spalte(kWerker4)};
    for (int r = 0; r < roh.rowCount(); ++r) {
        const qint64 adt = roh.value(r, cAdt).toInt();
        const QDateTime von = roh.value(r, cVon).toDateTime(), bis = roh.value(r, cBis).toDateTime();
        Plan p;
        p.tag = roh.value(r, cTag).toDate();
        // Zero-padded "hh:mm" sorts as text in time order, "07:00" before "13:30". A plan without
        // a start gets an empty string and so comes first within its day.
        p.von = von.isValid() ? von.time().toString(QStringLiteral("hh:mm")) : QString();
        p.sort = roh.value(r, cSort).toInt();
        const qint64 solid = roh.value(r, cSolid).toInt();
        const double soll2 = roh.value(r, cSoll2).toDouble();
        // The entry is created even when the plan's hours are 0. That matters in
        // sollzeitenZeigen(), where the mere presence of the key means that the target time
        // already has a plan. Plans without a target time gather under key 0.
        geplant[solid] += stunden(soll2);
        // Same order as Spalte2 and felder2(); the sort below already reads uPossort from this
        // list, so a misplaced value would upset the order of rows as well as the display.
        p.werte = {db::Value(b.nummer.value(adt)), db::Value::numeric(roh.value(r, cMengeRoh).toDecimal(), 3),
                   db::Value(roh.value(r, cSchritt).toString().trimmed()), db::Value(p.tag), db::Value(p.von),
                   db::Value(bis.isValid() ? bis.time().toString(QStringLiteral("hh:mm")) : QString()),
                   db::Value::numeric(roh.value(r, cIst).toDouble(), 2), db::Value::numeric(stunden(roh.value(r, cSoll).toDouble()), 2),
                   db::Value::numeric(runden2(roh.value(r, cIstzeit).toDouble()), 2), db::Value(roh.value(r, cGruppe).toString().trimmed())};
        for (const int werker : cWerker)
            p.werte.push_back(db::Value(roh.value(r, werker).toString().trimmed()));
        p.werte.push_back(db::Value(solid));
        p.werte.push_back(db::Value::numeric(soll2, 2));
        p.werte.push_back(db::Value(possort(b.nummer.value(adt))));
        p.werte.push_back(db::Value(qint64(roh.value(r, cId).toInt())));
        plaene.push_back(std::move(p));
    }
    // All that is needed has been taken over into `plaene`; `roh` and the lookup lambda that
    // refers to it are not used past this point.
    session.close(QStringLiteral("curplanung2_roh"));
    // The possort key puts sub-positions ahead of the position they belong to; day, start and sort
    // number then order the plans within one position.
    std::sort(plaene.begin(), plaene.end(), [](const Plan& a, const Plan& b) {
        const QString sa = a.werte[uPossort].toString(), sb = b.werte[uPossort].toString();
        if (sa != sb)
            return sa < sb;
        if (a.tag != b.tag)
            return a.tag < b.tag;
        if (a.von != b.von)
            return a.von < b.von;
        return a.sort < b.sort;
    });
    db::Cursor& c2 = session.createCursor(n(kPlanung2), felder2());
    for (const Plan& p : plaene)
        zeileAnhaengen(c2, p.werte);
    c2.first();
    return geplant;
}

// One target time of the lower grid.
struct Soll {
    QString pos;
    double menge = 1;
    QString schritt;
    double stunden = 0;
    int werker = 1;
    qint64 solid = 0, arbid = 0, adtid = 0, artid = 0;
    int solpos = 0, puffer = 0;
};

// Target times of a read of the position (kPosition), the target time's fields, its work step's
// name and the calculation article (kArtikel).
void sollzeitenLesen(db::Database& db, const QString& sql, const QVariantList& werte, const Bereich& b, std::vector<Soll>& soll) {
    // Serves both reads of target times, which is why each of them must deliver the columns under
    // the same names, including the aliases kPosition and kArtikel.
    QSqlQuery q = db.exec(sql, werte);
    const db::Row row(q);
    while (q.next()) {
        Soll s;
        s.adtid = row.id(kPosition);
        s.artid = row.id(kArtikel);
        s.pos = b.nummer.value(s.adtid);
        s.menge = b.menge.value(s.adtid);
        s.solid = row.id(S::sol_nid);
        s.arbid = row.id(S::sol_narbid);
        s.schritt = row.text(A::arb_cbez).trimmed();
        // Minutes to hours: the position's quantity times the step's quantity times sol_nte, plus
        // sol_ntr once, whatever the quantity. With 10, 1, 6 and 30 that is 10 * 1 * 6 + 30 = 90
        // minutes, or 1.50 hours. Rounding happens here, per row, so totals add up the figures the
        // grid shows.
        s.stunden = runden2((s.menge * row.value(S::sol_nmenge).toDouble() * row.value(S::sol_nte).toDouble() +
                             row.value(S::sol_ntr).toDouble()) /
                            60.0);
        s.werker = int(row.id(S::sol_nwerker));
        s.solpos = int(row.id(S::sol_npos));
        s.puffer = int(row.id(S::sol_npuffer));
        soll.push_back(std::move(s));
    }
}

void eigeneSollzeiten(db::Database& db, const Bereich& b, std::vector<Soll>& soll) {
    QVariantList werte;
    const QString liste = b.inListe(werte);
    sollzeitenLesen(db,
                    db::sqlText(u"SELECT s.{} AS {}, s.{}, s.{}, a.{}, s.{}, s.{}, s.{}, s.{}, s.{}, 0 AS {}, s.{} FROM {} s JOIN {} a"
                                u" ON a.{} = s.{} AND a.\"row_deleted\" = %1 WHERE s.{} > 0 AND s.{} IN (%2) AND s.\"row_deleted\" = %1",
                                S::sol_nadtid, kPosition, S::sol_nid, S::sol_narbid, A::arb_cbez, S::sol_nmenge, S::sol_nte, S::sol_ntr,
                                S::sol_nwerker, S::sol_npos, kArtikel, S::sol_npuffer, S::kTable, A::kTable, A::arb_nid, S::sol_narbid,
                                S::sol_nadtid, S::sol_nadtid)
                        .arg(db.falseLiteral(), liste),
                    werte, b, soll);
}

// The target times of the positions' calculation articles.
void artikelSollzeiten(db::Database& db, const Bereich& b, std::vector<Soll>& soll) {
    namespace AR = mivo::fields::artikel;
    QVariantList werte;
    const QString liste = b.inListe(werte);
    // The position key is taken from the article row, since these target times hang on the article
    // and not on the position; quantity and number are then looked up with it.
    sollzeitenLesen(db,
                    db::sqlText(u"SELECT r.{} AS {}, s.{}, s.{}, a.{}, s.{}, s.{}, s.{}, s.{}, s.{}, r.{} AS {}, s.{} FROM {} r"
                                u" JOIN {} s ON s.{} = r.{} AND s.\"row_deleted\" = %1"
                                u" JOIN {} a ON a.{} = s.{} AND a.\"row_deleted\" = %1"
                                u" WHERE r.{} IN (%2) AND r.\"row_deleted\" = %1",
                                AR::art_nadtid, kPosition, S::sol_nid, S::sol_narbid, A::arb_cbez, S::sol_nmenge, S::sol_nte, S::sol_ntr,
                                S::sol_nwerker, S::sol_npos, AR::art_nid, kArtikel, S::sol_npuffer, AR::kTable, S::kTable, S::sol_nartid,
                                AR::art_nid, A::kTable, A::arb_nid, S::sol_narbid, AR::art_nadtid)
                        .arg(db.falseLiteral(), liste),
                    werte, b, soll);
}

// The work-step filter over the target times: "Alle", then each step once.
void arbeitsschrittfilterBauen(db::DataSession& session, const std::vector<Soll>& soll) {
    // The rows hold the step's name and its key; the key is what arbeitsschrittWaehlen() compares
    // with the lower grid.
    db::Cursor& arb = session.createCursor(n(kArbeitsschritte), {{n(A::arb_cbez), db::FieldType::Character, 100},
                                                                 {n(A::arb_nid), db::FieldType::Integer}});
    // Key 0 is the value arbeitsschrittWaehlen() takes as "every step".
    zeileAnhaengen(arb, {db::Value(QStringLiteral("Alle")), db::Value(qint64(0))});
    QSet<qint64> gesehen;
    // Several positions often share a step, so only its first appearance is listed, in the order
    // of the target times.
    for (const Soll& s : soll)
        if (!gesehen.contains(s.arbid)) {
            gesehen.insert(s.arbid);
            zeileAnhaengen(arb, {db::Value(s.schritt), db::Value(s.arbid)});
        }
    arb.first();
}

// The order's manual target hours, all on the first position.
void manuelleSollzeiten(db::Database& db, qint64 naufid, qint64 erstePosition, std::vector<Soll>& soll) {
    namespace M = mivo::fields::materf;
    // The left join keeps manual hours that have no target time row of their own; the inner join
    // drops those whose work step is missing or deleted.
    QSqlQuery q = db.exec(db::sqlText(u"SELECT m.{}, a.{}, a.{}, s.{}, s.{}, s.{} FROM {} m JOIN {} a ON a.{} = m.{} AND"
                                      u" a.\"row_deleted\" = %1 LEFT JOIN {} s ON s.{} = m.{} AND s.\"row_deleted\" = %1"
                                      u" WHERE m.{} = ? AND m.{} = -2 AND m.\"row_deleted\" = %1",
                                      M::maf_nmenge, A::arb_nid, A::arb_cbez, S::sol_nid, S::sol_npos, S::sol_npuffer, M::kTable,
                                      A::kTable, A::arb_nid, M::maf_narbid, S::kTable, S::sol_nmafid, M::maf_nid, M::maf_naufid,
                                      M::maf_nergid)
                              .arg(db.falseLiteral()),
                          {naufid});
    const db::Row row(q);
    while (q.next()) {
        Soll s;
        // Already hours, so unlike in sollzeitenLesen() there is neither a division by 60 nor a
        // multiplication by the quantity. Quantity and worker count keep their defaults of 1.
        s.stunden = runden2(row.value(M::maf_nmenge).toDouble());
        s.arbid = row.id(A::arb_nid);
        s.schritt = row.text(A::arb_cbez).trimmed();
        s.solid = row.id(S::sol_nid);
        s.solpos = int(row.id(S::sol_npos));
        s.puffer = int(row.id(S::sol_npuffer));
        s.adtid = erstePosition;
        soll.push_back(std::move(s));
    }
}

using Fortschritt = std::function<void(const char*, int)>;

// Target times: the positions' own, else their calculation articles', else the order's manual
// target hours.
std::vector<Soll> sollzeiten(db::DataSession& session, qint64 naufid, const Bereich& b, const Fortschritt& schritt) {
    db::Database& db = session.database();
    std::vector<Soll> soll;
    schritt("Sollzeiten ermitteln (1)", 20);
    eigeneSollzeiten(db, b, soll);
    schritt("Sollzeiten ermitteln (2)", 30);
    // The sources are alternatives, never mixed: a single target time found on any position in
    // scope keeps the articles of all of them from being read.
    if (soll.empty()) {
        artikelSollzeiten(db, b, soll);
        if (!soll.empty())
            arbeitsschrittfilterBauen(session, soll);
    }
    // The check for positions protects front(), which is undefined on an empty vector. With a
    // chosen position, umfang() has moved it to the front, so the manual hours land on it.
    if (soll.empty() && !b.positionen.empty())
        manuelleSollzeiten(db, naufid, b.positionen.front().id, soll);
    return soll;
}

// A finished grid row together with its sort keys, so that the order can be settled before
// anything is written into the cursor.
struct Zeile3 {
    std::vector<db::Value> werte;
    QString ebene, pos;
    int solpos;
};

// The lower grid: from the parts to the assembly (backwards in reverse); a target time with day
// plans, or of no hours and no buffer, is offered unticked.
std::vector<Zeile3> sollzeitenZeigen(db::DataSession& session, const Feinplanungswahl& w, const std::vector<Soll>& soll,
                                     const QHash<qint64, double>& geplant) {
    db::Cursor& c3 = session.createCursor(n(kPlanung3), felder3());
    std::vector<Zeile3> zeilen;
    for (const Soll& s : soll) {
        // Target time 0 is excluded because all plans without a target time share that key;
        // otherwise one such plan would mark every manual row without a target time as planned.
        const bool hatPlan = geplant.contains(s.solid) && s.solid != 0;
        // A row of 0 hours but with a buffer is still offered ticked, since the buffer alone has
        // to be scheduled.
        const bool planen = !hatPlan && !(s.stunden == 0 && s.puffer == 0);
        // Drops more than the planned rows: those without hours and buffer go too, so with this
        // option only ticked rows remain, and gesamtzeit() counts only these.
        if (w.nurUngeplant && !planen)
            continue;
        // Follows Spalte3. The cell for cTagNsolid holds the target time only if it has day plans
        // and 0 otherwise; arbeitsschrittWaehlen() uses it later as its "already planned" mark.
        Zeile3 z{{db::Value(s.pos), db::Value::numeric(s.menge, 3), db::Value(s.schritt), db::Value::numeric(s.stunden, 2),
                  db::Value::numeric(runden2(geplant.value(s.solid)), 2), db::Value(qint64(s.werker)), db::Value(planen),
                  db::Value(s.solid), db::Value(s.arbid), db::Value(s.adtid), db::Value(s.artid),
                  db::Value(hatPlan ? s.solid : qint64(0)), db::Value(qint64(s.solpos)), db::Value(qint64(s.puffer)),
                  db::Value(possort(s.pos))},
                 possort(s.pos), s.pos, s.solpos};
        zeilen.push_back(std::move(z));
    }
    // The row order is also the planning order, as einplanen() walks the grid from top to bottom.
    // Backwards, the operands are swapped, which reverses the whole key, step number included;
    // rows with equal keys keep their reading order in both directions.
    std::stable_sort(zeilen.begin(), zeilen.end(), [&](const Zeile3& a, const Zeile3& b) {
        const auto schluessel = [](const Zeile3& z) { return std::tie(z.ebene, z.pos, z.solpos); };
        return w.rueckwaerts ? schluessel(b) < schluessel(a) : schluessel(a) < schluessel(b);
    });
    for (const Zeile3& z : zeilen)
        zeileAnhaengen(c3, z.werte);
    c3.first();
    return zeilen;
}

// The hours of the lower grid, each target time shared among its workers.
double gesamtzeit(const std::vector<Zeile3>& zeilen) {
    // Sums what the grid lists, ticked or not. A worker count of 0 is treated as 1 to avoid
    // dividing by zero: 6 hours for 2 workers and 4 hours for 0 workers give 3 + 4 = 7.
    double summe = 0;
    for (const Zeile3& zeile : zeilen)
        summe += zeile.werte[cSollzeit].toDouble() / std::max<qint64>(1, zeile.werte[cWerker].toInt());
    return runden2(summe);
}

}  // namespace

// The suffix makes parts sort before their assembly: "1.1" becomes "1.1ZZZ" and "1" becomes
// "1ZZZ", and '.' is less than 'Z'. Without it "1" would come first, being a prefix. Padding and
// cutting to 80 characters gives the width of the key columns in both grids.
QString possort(const QString& npos) { return (npos.trimmed() + QStringLiteral("ZZZ")).leftJustified(80, QLatin1Char(' '), true); }

// Offers the order's positions that are not cancelled for choosing, sorted by number, with their
// value and delivery date.
void positionswahlLaden(db::DataSession& session, qint64 naufid) {
    db::Database& db = session.database();
    QSqlQuery q = db.exec(db::sqlText(u"SELECT {}, {}, {}, {}, {}, {} FROM {} WHERE {} = ? AND {} = %1 AND ", D::adt_npos,
                                      D::adt_cprodukt, D::adt_nid, D::adt_nmenge, D::adt_nvk, D::adt_dldate, D::kTable,
                                      D::adt_naufid, D::adt_lstorno)
                                  .arg(db.falseLiteral()) +
                              deleted(db) + db::sqlText(u" ORDER BY {}", D::adt_npos),
                          {naufid});
    std::vector<std::vector<db::Value>> zeilen;
    const db::FieldMeta datum{n(D::adt_dldate), db::FieldType::Date};
    const db::Row row(q);
    while (q.next())
        zeilen.push_back({db::Value(row.text(D::adt_npos).trimmed()), db::Value(row.text(D::adt_cprodukt).trimmed()),
                          db::Value(row.id(D::adt_nid)),
                          db::Value::numeric(runden2(row.value(D::adt_nmenge).toDouble() * row.value(D::adt_nvk).toDouble()), 2),
                          db::fromStorage(datum, row.value(D::adt_dldate))});
    // The column named adt_nvk holds quantity times adt_nvk, not the field as stored: 3 pieces at
    // 12.50 appear as 37.50.
    db::Cursor& c = session.createCursor(n(kPosplan), {{n(D::adt_npos), db::FieldType::Character, 20},
                                                       {QStringLiteral("produkt"), db::FieldType::Character, 80},
                                                       {n(D::adt_nid), db::FieldType::Integer},
                                                       {n(D::adt_nvk), db::FieldType::Numeric, 10, 2},
                                                       {n(D::adt_dldate), db::FieldType::Date}});
    // The entry for the whole order comes first and has key 0, which the load reads as "no single
    // position chosen".
    zeileAnhaengen(c, {db::Value(QStringLiteral("*Alle*")), db::Value(QString()), db::Value(qint64(0)), db::Value::numeric(0.0, 2),
                       db::Value(QDate())});
    for (const auto& z : zeilen)
        zeileAnhaengen(c, z);
    c.first();
}

Feinplanungszahlen feinplanungLaden(db::DataSession& session, const Feinplanungswahl& w, const QDate& heute,
                                    const std::function<void(const QString&, int)>& fortschritt) {
    // Lets the steps below report progress without checking whether the caller passed a callback.
    // It holds references to this call's arguments and must not outlive it.
    const Fortschritt schritt = [&](const char* text, int wert) {
        if (fortschritt)
            fortschritt(QString::fromUtf8(text), wert);
    };
    Feinplanungszahlen z;
    const QString gewaehlt = auswahlLesen(session.database(), w, z);
    schritt("Istzeiten ermitteln (1)", 1);
    const Bereich bereich = umfang(session, w, gewaehlt);
    schritt("Istzeiten ermitteln (2)", 10);
    // Has to run before the lower grid is built: the hours per target time that it returns fill
    // the "Geplant" column and decide the ticks.
    const QHash<qint64, double> geplant = tagesplaeneLaden(session, bereich);
    const std::vector<Zeile3> zeilen = sollzeitenZeigen(session, w, sollzeiten(session, w.naufid, bereich, schritt), geplant);
    schritt("Sollzeiten summieren", 40);
    z.gesamtzeit = gesamtzeit(zeilen);
    schritt("Rückwärtsrechnung", 50);
    // A missing or negative daily capacity falls back to 8 hours, which also rules out a division
    // by zero.
    const double proTag = w.stundenProTag > 0 ? w.stundenProTag : 8;
    // Part days count as whole ones: 17 hours at 8 a day are 2.125 and need 3 days. The tiny
    // deduction keeps a quotient that floating point leaves just above a whole number from costing
    // an extra day, so 16 hours stay at 2.
    z.tage = int(std::ceil(z.gesamtzeit / proTag - 1e-9));
    // A latest start is worked out only for a delivery date that exists and has not passed;
    // otherwise spaetesterBeginn is left as it was initialised.
    if (z.liefertermin.isValid() && z.liefertermin >= heute)
        z.spaetesterBeginn = werktageZurueck(session, z.liefertermin, z.tage);
    schritt("", 100);
    return z;
}

// Sets the tick of every row anew, so ticks made by hand are lost. `c` must be laid out like
// felder3(), as the columns are addressed by index.
void arbeitsschrittWaehlen(db::Cursor& c, qint64 arbeitsschritt) {
    for (int r = 0; r < c.rowCount(); ++r) {
        // 0 means that the target time had no day plans when the grid was loaded; plans written
        // since then show only after another load.
        const bool ohnePlan = c.value(r, cTagNsolid).toInt() == 0;
        const bool passt = arbeitsschritt == 0 || c.value(r, cArbNid).toInt() == arbeitsschritt;
        c.setValue(r, cPlanen, db::Value(ohnePlan && passt));
    }
    c.first();
}

// Works in three stages: collect the ticked rows, ask for resources, then run the scheduler in a
// transaction until no conflict is left unanswered. `status` may be empty. The grids are not
// refreshed here.
Planungsende einplanen(db::DataSession& session, const Planungsvorgaben& v, const std::function<void(const QString&)>& status) {
    db::Database& db = session.database();
    const qint64 positionen =
        db.scalar(db::sqlText(u"SELECT COUNT(*) FROM {} WHERE {} = ? AND ", D::kTable, D::adt_naufid) + deleted(db), {v.naufid})
            .toLongLong();
    if (positionen == 0) {
        frame::basemsgbox(QStringLiteral("Keine Positionen!"), frame::IconStop);
        return Planungsende::KeinePositionen;
    }
    const auto sagen = [&](const QString& text) {
        if (status)
            status(text);
    };
    // Everything the run asks is asked before its transaction, or after a rollback: while the
    // transaction holds the engine's write lock every other workstation would wait on the user.
    struct Schritt {
        Planungsauftrag auftrag;
        QString nummer;
    };
    std::vector<Schritt> schritte;
    db::Cursor* c = session.cursor(n(kPlanung3));
    for (int r = 0; c && r < c->rowCount(); ++r) {
        // Rows hidden by a filter are left out even if their tick is still set, so only what the
        // user can see gets planned.
        if (!c->isVisible(r) || !c->value(r, cPlanen).toBool())
            continue;
        const qint64 adt = c->value(r, cAdtNid).toInt();
        const QVariant nummer =
            db.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND ", D::adt_npos, D::kTable, D::adt_nid) + deleted(db), {adt});
        // The grid may be older than the database: a position deleted since the load is reported
        // and skipped, and the others are still planned.
        if (!nummer.isValid()) {
            frame::basemsgbox(QStringLiteral("interner Fehler"), frame::IconStop);
            continue;
        }
        Planungsauftrag a;
        a.position = adt;
        a.sollzeit = c->value(r, cSolNid).toInt();
        a.menge = c->value(r, cMenge).toDouble();
        a.parallel = v.parallel;
        a.rueckwaerts = v.rueckwaerts;
        a.auftragsbeginn = v.auftragsbeginn;
        schritte.push_back({a, nummer.toString()});
    }
    // Marks the call at which Planungslauf deals with the conflicts gathered over the whole run,
    // so it must be set after the list is complete and on one entry only.
    if (!schritte.empty())
        schritte.back().auftrag.letzter = true;
    {
        // A run of its own, used only for asking. The answers travel in the Planungsauftrag
        // entries, which are changed in place and passed to every later pass, so a repeat does not
        // ask for resources again.
        Planungslauf fragen(session, v.heute);
        for (Schritt& s : schritte)
            fragen.resourceKlaeren(s.auftrag);
    }
    // The conflict list, once answered. A run that meets it unanswered gives its writes up,
    // asks, and runs again: the new run reads what others committed meanwhile.
    std::optional<bool> konflikte;
    // Goes round again only after a conflict question. The second pass starts with `konflikte`
    // answered and so gets past the point where the first one stopped.
    for (;;) {
        // Created anew for each pass, because the object caches the plans it has read and written;
        // after a rollback those would no longer match the database. It is declared outside the
        // transaction's block so that its conflict list and held-back messages are still there
        // afterwards.
        Planungslauf lauf(session, v.heute);
        lauf.status = status;
        lauf.ohneDialoge(konflikte);
        int summe = 0;
        bool frage = false, vergangenheit = false;
        {
            // The run is one transaction: a failure leaves the plans as they were before it.
            db::Transaction tx(db, db::Database::TxMode::Immediate);
            for (std::size_t k = 0; k < schritte.size(); ++k) {
                const Schritt& s = schritte[k];
                sagen(QStringLiteral("Arbeitsschritt einplanen %1/%2").arg(k + 1).arg(schritte.size()));
                // Group and machine are stored on the position before it is planned and in the
                // same transaction, so a pass given up for a conflict question takes them back
                // too.
                session.updateWhere(n(D::kTable), {{n(D::adt_nfgrid), v.gruppe}, {n(D::adt_nmasid), v.maschine}},
                                    db::sqlText(u"{} = ?", D::adt_nid), {s.auftrag.position});
                const int ergebnis = lauf.planung(s.auftrag);
                if (ergebnis == kKonfliktfrage) {
                    frage = true;
                    break;
                }
                // Ends the run, but not like a conflict: the commit below still happens, so steps
                // planned before this one stay planned although the caller gets Vergangenheit.
                if (ergebnis == kVergangenheit) {
                    vergangenheit = true;
                    break;
                }
                // One step that cannot be planned does not stop the others; it is named in the
                // status line and adds 0 to the sum.
                if (ergebnis == kNichtGeplant)
                    sagen(QStringLiteral("Pos.") + s.nummer.leftJustified(30, QLatin1Char(' '), true) +
                          QStringLiteral(" konnte nicht geplant werden"));
                // Only results of 0 or more get here, as both negative codes have left the loop,
                // so the sum is 0 exactly when nothing was planned.
                summe += ergebnis;
            }
            // Without the commit, leaving the block rolls the pass back and releases the write
            // lock before the user is asked.
            if (!frage)
                tx.commit();
        }
        if (frage) {
            sagen(QString());
            if (const auto& liste = planungDienste().konfliktliste) {
                konflikte = liste(lauf.fehler());
            } else {
                // With no service to show the list, the question counts as answered with true.
                // Leaving it open would bring the next pass to the same question again.
                frame::nichtVerfuegbar("konfliktliste", QStringLiteral("Fehlermeldungen nicht verfügbar"), frame::IconExclamation);
                konflikte = true;
            }
            continue;
        }
        sagen(QString());
        // Messages of a pass that was given up are not shown; they go with its run object, and the
        // repeat collects its own.
        lauf.meldungenZeigen();
        if (vergangenheit) {
            frame::basemsgbox(QStringLiteral("Position konnte nicht eingeplant werden!\nDer erechnete Starttermin liegt in der Vergangenheit!"),
                              frame::IconExclamation, QStringLiteral("mivo"));
            return Planungsende::Vergangenheit;
        }
        // Reached as well when no row was ticked: the loop over the steps is then empty and the
        // sum stays 0.
        if (summe == 0) {
            frame::basemsgbox(QStringLiteral("Auftrag konnte nicht eingeplant werden,\n da keine Arbeitsschritte ausgewählt wurden"),
                              frame::IconStop);
            return Planungsende::NichtsGeplant;
        }
        frame::basemsgbox(QStringLiteral("Auftrag wurde eingeplant"));
        return Planungsende::Geplant;
    }
}

// Copies the upper grid into a list with a tick column in front, where the user marks the plans to
// delete. Without an upper grid the list is created empty.
void loeschlisteBauen(db::DataSession& session) {
    db::Cursor* quelle = session.cursor(n(kPlanung2));
    std::vector<db::FieldMeta> felder{{QStringLiteral("auswahl"), db::FieldType::Logical, 0, 0, QStringLiteral("Auswahl")}};
    const std::vector<db::FieldMeta> f2 = felder2();
    // The tick takes index 0 and moves all other fields up by one, so the Spalte2 indexes do not
    // fit this cursor.
    felder.insert(felder.end(), f2.begin(), f2.end());
    const int aktuell = quelle ? quelle->position() : -1;
    db::Cursor& c = session.createCursor(n(kLoeschen), felder);
    for (int r = 0; quelle && r < quelle->rowCount(); ++r) {
        // Only the row the user stands on in the upper grid starts out ticked.
        std::vector<db::Value> werte{db::Value(r == aktuell)};
        for (int i = 0; i < quelle->fieldCount(); ++i)
            werte.push_back(quelle->value(r, i));
        zeileAnhaengen(c, werte);
    }
    c.first();
}

// Deletes the ticked plans together in one transaction and returns the number of rows deleted;
// without a list it returns 0 and touches nothing.
int tagplaeneLoeschen(db::DataSession& session) {
    db::Cursor* c = session.cursor(n(kLoeschen));
    if (!c)
        return 0;
    // Looked up by name because the leading tick column shifts the positions known from the upper
    // grid.
    const int id = c->fieldIndex(n(G::tag_nid));
    db::Transaction tx(session.database());
    int anzahl = 0;
    for (int r = 0; r < c->rowCount(); ++r) {
        const qint64 tag = c->value(r, id).toInt();
        if (c->value(r, 0).toBool() && tag != 0)
            anzahl += session.deleteWhere(n(G::kTable), db::sqlText(u"{} = ?", G::tag_nid), {tag});
    }
    tx.commit();
    return anzahl;
}

// Counts back `tage` working days from `tag`, which is not counted itself. From a Monday, 1 leads
// over Sunday and Saturday to Friday, provided that Friday is no holiday.
QDate werktageZurueck(db::DataSession& session, const QDate& tag, int tage) {
    QDate d = tag;
    // With no days to go back the date is returned as it is, even if it falls on a weekend; an
    // invalid date stays invalid.
    if (!d.isValid() || tage <= 0)
        return d;
    // Every seven days hold five weekdays; a month more covers the holidays.
    const QDate frueh = d.addDays(-(qint64(tage) * 7 / 5 + 40));
    int rest = tage;
    // The lower bound ends the loop even if too few working days are found: for 10 days it lies 10
    // * 7 / 5 + 40 = 54 calendar days back, and that day is then the result.
    while (rest > 0 && d > frueh) {
        d = d.addDays(-1);
        // Asking for the range from `d` to `d` turns the range count into a test of a single day.
        if (frame::werktage(session.database(), d, d) == 1)
            --rest;
    }
    return d;
}

}  // namespace mivo::production::planning
