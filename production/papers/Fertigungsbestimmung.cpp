/*
 * Runs the paper printing for one order, from its position lines to the rule report, the
 * production lists and the raised quantity in production. papierzeilen loads the positions, and
 * regelbericht turns the ticked ones into report rows, two totals and a sorted run list (lauf).
 * papierlauf drives the rest from that run list: in job-ticket mode the checks, which also create
 * missing production orders, then the list hook per position, then mengeInFertigungErhoehen.
 * Functions that may be supplied from elsewhere sit in the shared object of papierdienste() and
 * are tested for being set before they are called.
 */
#include "production/papers/Fertigungsbestimmung.h"

#include "frame/core/AppContext.h"
#include "frame/core/GlobalSettings.h"
#include "frame/data/NumberRanges.h"
#include "frame/dialogs/MessageService.h"
#include "frame/dialogs/NichtVerfuegbar.h"
#include "output/ReportRun.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/LiveRows.h"
#include "platform/db/Row.h"
#include "platform/db/SqlText.h"
#include "platform/db/Value.h"
#include "platform/hooks/HookCatalog.h"
#include "schema/Fields.h"

#include <QFileInfo>
#include <QSet>
#include <QSqlQuery>

#include <algorithm>
#include <map>

namespace mivo::production::papers {

namespace A = mivo::fields::auftrag;
namespace D = mivo::fields::auftragdetail;
namespace R = mivo::fields::adresse;
namespace T = mivo::fields::artikel;
namespace Z = mivo::fields::artzusatz;
namespace G = mivo::fields::stugrp;
namespace S = mivo::fields::sollzeit;
namespace W = mivo::fields::arbeitsschritte;
namespace P = mivo::fields::person;
namespace F = mivo::fields::fertauftrag;

namespace {

// Turns field and table names into QString for the write calls and report columns. It reads UTF-8,
// which the umlauts in the message texts passed through nichtVerfuegbar depend on.
QString n(const char* name) { return QString::fromUtf8(name); }
using Decimal = db::Decimal;

Decimal dez(const QVariant& v) { return db::fromVariant(v).toDecimal(); }
// When the decimal operation yields no result, plus keeps the left operand, mal gives a default
// Decimal and runden leaves the value unrounded. A running total therefore keeps its previous
// value instead of being lost.
Decimal plus(const Decimal& a, const Decimal& b) { return Decimal::add(a, b).value_or(a); }
Decimal mal(const Decimal& a, const Decimal& b) { return Decimal::mul(a, b).value_or(Decimal()); }
Decimal runden(const Decimal& a) { return a.rescaled(2).value_or(a); }

// `was` begins the sentence ("Die Fertigungsliste ist"); `hook` is the empty member of papierdienste().
void nichtVerfuegbar(const char* hook, const char* was) {
    frame::nichtVerfuegbar(hook, n(was) + QStringLiteral(" nicht verfügbar."), frame::IconInformation);
}

}  // namespace

// One instance per process, built on first use and handed out as a modifiable reference. Being
// local to the function, it exists even when another static object asks for it during start-up, as
// the declaration at the end of the file does.
Papierdienste& papierdienste() {
    static Papierdienste d;
    return d;
}

// Live positions of the order, sorted by position number and then id. The order itself is an inner
// join, while article and group are left joins: a position without a master article stays in the
// list and just has an empty kostenart.
std::vector<Papierzeile> papierzeilen(db::Database& db, qint64 aufnid, bool erledigteAusblenden) {
    const QString sql =
        db::sqlText(u"SELECT d.{}, d.{}, d.{}, d.{}, d.{}, d.{}, d.{}, d.{}, d.{}, d.{}, d.{}, d.{}, d.{}, d.{}, a.{}, g.{}"
                    u" FROM {} d JOIN {} a ON a.{} = d.{} LEFT JOIN {} t ON t.{} = d.{} LEFT JOIN {} g ON g.{} = t.{}"
                    u" WHERE d.{} = ? AND ",
                    D::adt_nid, D::adt_npos, D::adt_cposlv, D::adt_cartnr, D::adt_cprodukt, D::adt_mpos, D::adt_czgnr, D::adt_dldate,
                    D::adt_nmenge, D::adt_ninfert, D::adt_ngefertigt, D::adt_lplanok, D::adt_lprodstu, D::adt_naufid, A::auf_nadrid,
                    G::grp_cbez, D::kTable, A::kTable, A::auf_nid, D::adt_naufid, T::kTable, T::art_nid, D::adt_nartid2, G::kTable,
                    G::grp_nid, T::art_ngrpid, D::adt_naufid) +
        db::liveRows(db, "d") + db::sqlText(u" ORDER BY d.{}, d.{}", D::adt_npos, D::adt_nid);
    QSqlQuery q = db.exec(sql, {aufnid});
    const db::Row row(q);
    std::vector<Papierzeile> zeilen;
    while (q.next()) {
        Papierzeile z;
        z.adtnid = row.id(D::adt_nid);
        z.position = row.text(D::adt_npos);
        z.poslv = row.text(D::adt_cposlv);
        z.artikelnummer = row.text(D::adt_cartnr);
        z.produkt = row.text(D::adt_cprodukt);
        // Only the first 50 characters are kept, so the search and the rule report see no more of
        // the text than that.
        z.text = row.text(D::adt_mpos).left(50);
        z.zgnr = row.text(D::adt_czgnr);
        z.lieferdatum = row.value(D::adt_dldate).toDate();
        if (z.lieferdatum.isValid() && z.lieferdatum.year() <= 1)
            z.lieferdatum = QDate();  // the stored empty date
        // Both start from the stored quantity. menge is the one that may be changed in the list
        // afterwards; gespeichert stays as loaded and is what the time calculation uses.
        z.gespeichert = z.menge = dez(row.value(D::adt_nmenge));
        z.inFertigung = dez(row.value(D::adt_ninfert));
        z.gefertigt = dez(row.value(D::adt_ngefertigt));
        z.abgeschlossen = db::fromVariant(row.value(D::adt_lplanok)).toBool();
        z.prodstu = db::fromVariant(row.value(D::adt_lprodstu)).toBool();
        z.adrid = row.id(A::auf_nadrid);
        z.kostenart = row.text(G::grp_cbez);
        // Finished means planned as complete, flagged prodstu, or fully in production. With 10
        // stored, 10 in production hides the line and 9 keeps it; a line with quantity 0 and
        // nothing in production is hidden too, since 0 >= 0.
        if (erledigteAusblenden && (z.abgeschlossen || z.inFertigung >= z.gespeichert || z.prodstu))
            continue;
        zeilen.push_back(std::move(z));
    }
    return zeilen;
}

// Same rule as the filter in papierzeilen, but against the current menge instead of the stored
// one. With 6 in production and 10 stored a line is open; typing 5 strikes it out.
bool durchgestrichen(const Papierzeile& z) { return z.abgeschlossen || z.inFertigung >= z.menge || z.prodstu; }

// An empty search matches everything. Otherwise one hit in one of the listed texts is enough,
// ignoring case; the quantities and the delivery date are not searched.
bool passtZuSuche(const Papierzeile& z, const QString& suche) {
    if (suche.isEmpty())
        return true;
    for (const QString* t : {&z.position, &z.poslv, &z.artikelnummer, &z.produkt, &z.text, &z.zgnr, &z.kostenart})
        if (t->contains(suche, Qt::CaseInsensitive))
            return true;
    return false;
}

// Builds one row per work step of the ticked positions, reached through the live article whose
// art_nadtid is the position. With no customer, no such order or nothing ticked, the result has no
// rows, which papierlauf reports as "Keine Daten".
Regelbericht regelbericht(db::Database& db, qint64 aufnid, const std::vector<Papierzeile>& angehakt) {
    Regelbericht b;
    // Columns are matched by place: the twelve names here must stay in the same order as the
    // twelve values put together in the lambda `zeile` below.
    b.rows = report::Rows(QStringLiteral("curbericht"),
                          {n(D::adt_npos), n(D::adt_mpos), n(D::adt_nmenge), n(A::auf_cfaufnr), n(R::adr_cmatch), n(P::per_cname),
                           n(W::arb_cbez), n(S::sol_mbem), n(D::adt_nid), n(W::arb_nid), n(T::art_crev), QStringLiteral("zeit")});
    // The order's customer and handler once; an order without customer gives no rows.
    QSqlQuery k = db.exec(db::sqlText(u"SELECT a.{}, a.{}, r.{}, p.{} FROM {} a LEFT JOIN {} r ON r.{} = a.{} LEFT JOIN {} p ON p.{} = a.{}"
                                      u" WHERE a.{} = ?",
                                      A::auf_cfaufnr, A::auf_nadrid, R::adr_cmatch, P::per_cname, A::kTable, R::kTable, R::adr_nid,
                                      A::auf_nadrid, P::kTable, P::per_nid, A::auf_nbearb, A::auf_nid),
                          {aufnid});
    const db::Row kopf(k);
    if (!k.next() || kopf.id(A::auf_nadrid) == 0)
        return b;
    const QString nummer = kopf.text(A::auf_cfaufnr), kunde = kopf.text(R::adr_cmatch), bearbeiter = kopf.text(P::per_cname);

    // Keeps the two sort keys beside the finished values, so that sorting need not look into the
    // expr::Value list.
    struct Zeile {
        qint64 arbnid = 0;
        QString pos;
        std::vector<expr::Value> werte;
    };
    std::vector<Zeile> zeilen;
    // Carries the position text only as a sort key; Laufposition itself does not hold it.
    std::vector<std::pair<QString, Laufposition>> lauf;
    for (const Papierzeile& p : angehakt) {
        if (!p.auswahl)
            continue;
        QSqlQuery q = db.exec(
            db::sqlText(u"SELECT t.{}, s.{}, s.{}, s.{}, s.{}, w.{}, w.{} FROM {} t JOIN {} s ON s.{} = t.{}"
                        u" LEFT JOIN {} w ON w.{} = s.{} WHERE t.{} = ? AND ",
                        T::art_crev, S::sol_nte, S::sol_nmenge, S::sol_ntr, S::sol_mbem, W::arb_nid, W::arb_cbez, T::kTable, S::kTable,
                        S::sol_nartid, T::art_nid, W::kTable, W::arb_nid, S::sol_narbid, T::art_nadtid) +
                db::liveRows(db, "t") + QStringLiteral(" AND ") + db::liveRows(db, "s") + db::sqlText(u" ORDER BY s.{}", S::sol_nid),
            {p.adtnid});
        // Revision taken from the step rows, the last one read winning. It stays empty for a
        // position without steps, and that empty text then goes on to the production list.
        QString rev;
        bool eine = false;
        auto zeile = [&](qint64 arbnid, const QString& arbeit, const QString& bem, const expr::Value& zeit, const QString& r) {
            zeilen.push_back({arbnid, p.position,
                              {expr::Value(p.position), expr::Value(p.text), expr::Value(p.menge), expr::Value(nummer), expr::Value(kunde),
                               expr::Value(bearbeiter), expr::Value(arbeit), expr::Value(bem), expr::Value(p.adtnid), expr::Value(arbnid),
                               expr::Value(r), zeit}});
        };
        const db::Row schritt(q);
        while (q.next()) {
            rev = schritt.text(T::art_crev);
            // Minutes of the step for the stored quantity, not the one typed in the list.
            const Decimal stueck =
                runden(plus(mal(dez(schritt.value(S::sol_nte)), dez(schritt.value(S::sol_nmenge))), dez(schritt.value(S::sol_ntr))));
            // Rounded to two places per piece and again after multiplying, so the order of the
            // steps affects the result. With nte 0.333, nmenge 1 and ntr 0 the piece takes 0.33,
            // and 100 pieces give 33.00, not 33.30. With 1.5, 4 and 0.25 the piece takes 6.25, and
            // 10 pieces give 62.50.
            const Decimal zeit = runden(mal(stueck, p.gespeichert));
            b.sumZeit = plus(b.sumZeit, zeit);
            zeile(schritt.id(W::arb_nid), schritt.text(W::arb_cbez), schritt.text(S::sol_mbem), expr::Value(zeit), rev);
            eine = true;
        }
        // A position without steps still gets one row, with step id 0 and time zero. Without it
        // the position would be missing from the report, and a run of only such positions would
        // end as having no data.
        if (!eine)
            zeile(0, QString(), QString(), expr::Value(Decimal()), rev);
        // Added once per position, outside the step loop: a position of 10 pieces with three steps
        // fills three rows but adds 10 to the total. Unlike the time, this uses the quantity from
        // the list.
        b.sumMenge = plus(b.sumMenge, p.menge);
        lauf.push_back({p.position, {p.adtnid, p.menge, rev}});
    }
    // Groups the rows by work step and, within a step, by position text. Rows without a step carry
    // id 0 and so come before those with a positive id.
    std::stable_sort(zeilen.begin(), zeilen.end(), [](const Zeile& a, const Zeile& c) {
        return a.arbnid != c.arbnid ? a.arbnid < c.arbnid : a.pos < c.pos;
    });
    for (Zeile& z : zeilen)
        b.rows.addRow(std::move(z.werte));
    // The run list has its own order, by position alone, because the production lists are made per
    // position and not per work step.
    std::stable_sort(lauf.begin(), lauf.end(), [](const auto& a, const auto& c) { return a.first < c.first; });
    for (auto& l : lauf)
        b.lauf.push_back(std::move(l.second));
    return b;
}

// Returns the position's live production order or creates one; `neu` tells the two apart. The
// lookup comes after the row lock, otherwise two workstations could both find nothing and both
// insert. An empty result means that the position does not exist or that its number was already
// taken.
std::optional<PositionsAuftrag> fertigungsauftragDerPosition(db::Database& db, qint64 adtnid) {
    // Held in an optional so that the transaction can be ended early, before a message box waits
    // for the user.
    std::optional<db::Transaction> tx;
    tx.emplace(db, db::Database::TxMode::Immediate);
    // The position's row lock keeps a second workstation out until this one has committed.
    db.holdRow(n(D::kTable), n(D::adt_nid), adtnid);
    QSqlQuery vorhanden = db.exec(db::sqlText(u"SELECT {}, {} FROM {} WHERE {} = ? AND ", F::far_nid, F::far_nextid, F::kTable, F::far_nadtid) +
                                      db::liveRows(db) + db::sqlText(u" ORDER BY {}", F::far_nid),
                                  {adtnid});
    // Should several live orders exist, the one with the lowest id is used.
    if (vorhanden.next()) {
        const db::Row auftrag(vorhanden);
        PositionsAuftrag a{auftrag.id(F::far_nid), auftrag.text(F::far_nextid).trimmed(), false};
        // Nothing was written, but the commit ends the transaction and with it the hold on the
        // position row.
        tx->commit();
        return a;
    }
    QSqlQuery pos = db.exec(db::sqlText(u"SELECT {}, {} FROM {} WHERE {} = ?", D::adt_naufid, D::adt_nmenge, D::kTable, D::adt_nid), {adtnid});
    // Checked before a number is drawn, so a missing position uses none up. The transaction is
    // left uncommitted.
    if (!pos.next())
        return std::nullopt;
    const db::Row position(pos);
    frame::NeueNummer args;
    args.ckey = QStringLiteral("F2");
    args.ddatum = QDate::currentDate();
    args.lentguelt = true;
    QString nummer = frame::neue_nummer(db, args).trimmed();
    // The stored quantity of the position, not one typed in the list; it fills both quantity
    // fields of the new order.
    const QVariant menge = position.value(D::adt_nmenge);
    db::DataSession schreiben(db);
    PositionsAuftrag a;
    a.neu = true;
    a.id = schreiben.insertRow(n(F::kTable), {{n(F::far_nextid), nummer},
                                              {n(F::far_nadtid), adtnid},
                                              {n(F::far_naufid), position.id(D::adt_naufid)},
                                              {n(F::far_nmenge), menge},
                                              {n(F::far_ngmenge), menge},
                                              {n(F::far_ddate), QDate::currentDate()},
                                              {n(F::far_dfdate), QDate::currentDate()},
                                              {n(F::far_linfert), true},
                                              {n(F::far_nbearb), frame::appContext().user.nuserlogin}});
    // Without a number from the range, the number is formed from the new row's id, which is why
    // the insert has to come first. Id 4711 gives "F0000004711".
    if (nummer.isEmpty()) {
        nummer = QStringLiteral("F") + QString::number(a.id).rightJustified(10, u'0');
        schreiben.updateWhere(n(F::kTable), {{n(F::far_nextid), nummer}}, db::sqlText(u"{} = ?", F::far_nid), {a.id});
    }
    // A number drawn twice (a range reset beyond its end) is refused inside the same transaction.
    if (db.scalar(db::sqlText(u"SELECT COUNT(*) FROM {} WHERE {} = ? AND ", F::kTable, F::far_nextid) + db::liveRows(db), {nummer}).toInt() > 1) {
        // The count includes the row just inserted, so 1 is the normal case and 2 means another
        // live order already has this number.
        tx.reset();  // rolled back before the message, so the lock is not held while it shows
        frame::basemsgbox(QStringLiteral("Nummer ist bereits vorhanden"), frame::IconStop, QStringLiteral("Bereits vorhanden"));
        return std::nullopt;
    }
    a.nummer = nummer;
    tx->commit();
    return a;
}

// Adds the run's quantities to the stored ones instead of overwriting them: 6 in production plus 5
// from the list gives 11. One transaction spans the positions, and its commit comes only after the
// last of them.
void mengeInFertigungErhoehen(db::Database& db, const std::vector<Laufposition>& lauf) {
    db::Transaction tx(db);
    db::DataSession schreiben(db);
    for (const Laufposition& p : lauf)
        schreiben.incrementWhere(n(D::kTable), {{n(D::adt_ninfert), db::Value(p.menge).toVariant()}}, db::sqlText(u"{} = ?", D::adt_nid),
                                 {p.adtnid});
    tx.commit();
}

bool regelberichtDrucken(const Regelbericht& b, output::PrintContext& druck, output::ReportArgs args) {
    druck.values.set(QStringLiteral("sum_menge"), expr::Value(b.sumMenge));
    druck.values.set(QStringLiteral("sum_zeit"), expr::Value(b.sumZeit));
    druck.lfirstreportinset = true;
    druck.lnopreview = false;
    output::ReportData data;
    data.rows = &b.rows;
    args.creport = QStringLiteral("reports\\fertigungsbestimmung");
    return output::prg_report(druck, data, args);
}

namespace {

// The questions are worded as "cancel?", so Yes means stop and gives true. Callers must not read
// true as permission to go on.
bool abbrechen(const QString& frage) {
    return frame::basemsgbox(frage, frame::ButtonsYesNo | frame::IconQuestion) == frame::ResultYes;
}

// The drawing and calculation checks of job-ticket mode for one position; false ends the run.
bool lohnscheinPruefungen(db::DataSession& session, const Laufposition& l) {
    db::Database& db = session.database();
    QSqlQuery q = db.exec(db::sqlText(u"SELECT d.{}, d.{}, d.{}, d.{}, d.{}, t.{}, z.{} FROM {} d LEFT JOIN {} t ON t.{} = d.{}"
                                      u" LEFT JOIN {} z ON z.{} = d.{} WHERE d.{} = ?",
                                      D::adt_npos, D::adt_mdatei, D::adt_nartid2, D::adt_nartid, D::adt_nadtid2, T::art_mbild, Z::arz_lnopic,
                                      D::kTable, T::kTable, T::art_nid, D::adt_nartid2, Z::kTable, Z::arz_nartid, D::adt_nartid2, D::adt_nid),
                          {l.adtnid});
    // A position that no longer exists is passed over and does not stop the run.
    if (!q.next())
        return true;
    const db::Row row(q);
    const QString pos = row.text(D::adt_npos).trimmed();
    db::DataSession schreiben(db);
    // The field can hold several lines; only the first counts as the drawing. "a.pdf\r\nb.pdf"
    // gives "a.pdf".
    QString d = row.text(D::adt_mdatei).section(u'\n', 0, 0).remove(u'\r').trimmed();
    // Master article id. It may be filled in further down and then decides whether a production
    // order is created.
    qint64 stamm = row.id(D::adt_nartid2);
    if (d.isEmpty()) {
        const QString bild = row.text(T::art_mbild).trimmed();
        if (bild.isEmpty()) {
            // The question is left out when the article's additional data carry the lnopic flag.
            if (!db::fromVariant(row.value(Z::arz_lnopic)).toBool() &&
                abbrechen(QStringLiteral("Die Position %1 hat keine Zeichnung hinterlegt. Ausdruck abbrechen?").arg(pos)))
                return false;
        } else {
            // The position takes over the drawing of its master article permanently. This is
            // written before the later questions, and nothing here takes it back if one of them
            // ends the run.
            schreiben.updateWhere(n(D::kTable), {{n(D::adt_mdatei), bild + u'\r'}}, db::sqlText(u"{} = ?", D::adt_nid), {l.adtnid});
            d = bild.section(u'\n', 0, 0).remove(u'\r').trimmed();
        }
    }
    // Also covers the path just taken over from the article. With no drawing at all there is
    // nothing to look for, and the user has already been asked where needed.
    if (!d.isEmpty() && !QFileInfo::exists(d)) {
        frame::wisbek_logfileaccess(d);
        if (abbrechen(QStringLiteral("Die Datei %1 wurde nicht gefunden. Ausdruck abbrechen?").arg(d)))
            return false;
    }
    // Both sides must agree: the position refers to an article, and at least one live article
    // refers back to the position. An empty reference saves the count query.
    const bool kalkulation =
        row.id(D::adt_nartid) != 0 &&
        db.scalar(db::sqlText(u"SELECT COUNT(*) FROM {} WHERE {} = ? AND ", T::kTable, T::art_nadtid) + db::liveRows(db), {l.adtnid}).toInt() > 0;
    if (!kalkulation) {
        if (stamm == 0) {
            // Without a master article of its own, the position may borrow that of the position it
            // refers to. If that is position 40 with master article 7, this position is given 7 as
            // well.
            const qint64 andere = row.id(D::adt_nadtid2);
            const qint64 dessenStamm =
                andere == 0 ? 0 : db.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", D::adt_nartid2, D::kTable, D::adt_nid), {andere}).toLongLong();
            if (andere == 0) {
                if (abbrechen(QStringLiteral("Die Position %1 hat keine Kalkulation. Abbrechen ?").arg(pos)))
                    return false;
            } else if (dessenStamm != 0) {
                schreiben.updateWhere(n(D::kTable), {{n(D::adt_nartid2), dessenStamm}}, db::sqlText(u"{} = ?", D::adt_nid), {l.adtnid});
                // Kept in step with the row just written, since the production order check at the
                // end reads this variable and not the table.
                stamm = dessenStamm;
            }
        }
        if (frame::basemsgbox(QStringLiteral("Die Position %1 hat keine Kalkulation.Dies führt zu Fehlern beim Ausdruck.").arg(pos) +
                                  QStringLiteral("\nKalkulation zurücksetzen ?"),
                              frame::ButtonsYesNo | frame::IconQuestion) == frame::ResultYes) {
            // Answering Yes never ends the run, even when the hook is not set and only the notice
            // appears. Only No leads on to the cancel question.
            if (papierdienste().kalkulationZuruecksetzen)
                papierdienste().kalkulationZuruecksetzen(l.adtnid);
            else
                nichtVerfuegbar("kalkulationZuruecksetzen", "Das Zurücksetzen der Kalkulation ist");
        } else if (abbrechen(QStringLiteral("Ausdruck abbrechen?"))) {
            return false;
        }
    }
    // The production order, unless the position is cancelled or has no master article.
    const bool storniert = db::fromVariant(db.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", D::adt_lstorno, D::kTable, D::adt_nid), {l.adtnid}))
                               .toBool();
    // Called for its effect: the order found or created is not used here, only whether there is
    // one. The cancelled flag is read just before, after the dialogs above.
    if (!storniert && stamm != 0 && !fertigungsauftragDerPosition(db, l.adtnid))
        return false;
    return true;
}

}  // namespace

// Order of a run: collect the data, print the rule report when art is 0, do the job-ticket checks,
// make the production lists, offer to raise the quantity. An abort does not undo earlier stages; a
// rule report already printed or a production order already created remains.
Laufende papierlauf(db::DataSession& session, qint64 aufnid, int art, const std::vector<Papierzeile>& zeilen, bool drucken,
                    output::PrintContext& druck) {
    db::Database& db = session.database();
    // Only tells the user. The run is ended by regelbericht, which returns no rows for an order
    // without a customer. The customer belongs to the order and is the same in each line, so one
    // message is enough.
    for (const Papierzeile& z : zeilen)
        if (z.auswahl && z.adrid == 0) {
            frame::basemsgbox(QStringLiteral("Kein Kunde eingetragen"), frame::IconStop);
            break;
        }
    Fertiglistenwahl wahl;  // asked afresh by the first production list of the run
    Regelbericht b = regelbericht(db, aufnid, zeilen);
    if (b.rows.count() == 0) {
        frame::basemsgbox(QStringLiteral("Keine Daten"));
        return Laufende::KeineDaten;
    }
    // Other values of art skip the rule report, but its data are still needed, because the run
    // list comes from the same calculation.
    if (art == 0) {
        output::ReportArgs args;
        if (frame::basemsgbox(QStringLiteral("Möchten Sie eine Word-Datei erstellen ?"), frame::ButtonsYesNo | frame::IconQuestion,
                              QStringLiteral("Word")) == frame::ResultYes) {
            args.nformat = 2;
        } else {
            // drucken only decides the format when no Word file is wanted.
            args.nformat = drucken ? 6 : 0;
            args.noutput = drucken ? 2 : 0;
        }
        regelberichtDrucken(b, druck, args);
    }
    if (frame::getglobsetting(QStringLiteral("Lohnschein verwenden"), QStringLiteral("0")).trimmed() == u"1") {
        // In job-ticket mode the choices for the production list are set here in advance. The
        // checks then run through the whole run list before the first list is made, so a cancel
        // there leaves no partly printed set of lists.
        wahl = {true, true, true, 5, {QStringLiteral("Kategorie"), QStringLiteral("Baugruppen"), QStringLiteral("Fremdleistungen"),
                                      QStringLiteral("Material"), QStringLiteral("sonstiges")}, true};
        for (const Laufposition& l : b.lauf)
            if (!lohnscheinPruefungen(session, l))
                return Laufende::Abgebrochen;
    }
    const auto& liste = papierdienste().fertigliste;
    if (!liste) {
        nichtVerfuegbar("fertigliste", "Die Fertigungsliste ist");
        return Laufende::Abgebrochen;
    }
    // The same wahl object goes into each call. The first false ends the run: lists made before it
    // stay, and the question about the quantity is not reached.
    for (const Laufposition& l : b.lauf)
        if (!liste(session, l.adtnid, l.menge, drucken, l.rev, wahl))
            return Laufende::Abgebrochen;
    // Reached only after the list call succeeded for the whole run. The setting is tested first,
    // so the question appears only where it is switched on; No still counts as a completed run.
    if (frame::getglobsetting(QStringLiteral("Abfrage für Menge in Fertigung"), QStringLiteral("0")).trimmed() == u"1" &&
        frame::basemsgbox(QStringLiteral("Soll die Menge erhöht werden, die sich in der Fertigung befindet?"),
                          frame::ButtonsYesNo | frame::IconQuestion, QStringLiteral("mivo")) == frame::ResultYes)
        mengeInFertigungErhoehen(db, b.lauf);
    return Laufende::Gedruckt;
}

}  // namespace mivo::production::papers

namespace mivo::production::papers {
namespace {
// Registers both hook members under the name of their access function while the program's static
// objects are set up. A new member of Papierdienste called from here belongs in this list too.
const hooks::Declaration kDienste("production::papers::papierdienste",
                                  {MIVO_HOOK(papierdienste(), fertigliste), MIVO_HOOK(papierdienste(), kalkulationZuruecksetzen)});
}  // namespace
}  // namespace mivo::production::papers
