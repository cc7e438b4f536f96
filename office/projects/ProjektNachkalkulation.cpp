/*
 * Sets a project's planned costs against its actual ones and derives two margins: the project's
 * value against the planned costs, and the invoiced sum against actual wages and material. The
 * centre is rechnen: it runs the costing routine, sums the invoices, fills the boxes and puts the
 * actual margins into the buffered project row. The setters change one field of that row and then
 * call it. A change of ohneUnterprojekte shows in the boxes only after the next rechnen, and
 * druckzeilen groups the bookings the last run kept, so rechnen must come first.
 */
#include "office/projects/ProjektNachkalkulation.h"

#include "frame/dialogs/MessageService.h"
#include "office/projects/Projekt.h"
#include "office/projects/Projektkreis.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/LiveRows.h"
#include "platform/db/SqlText.h"
#include "platform/db/TableMeta.h"
#include "platform/db/Value.h"
#include "platform/report/Rows.h"
#include "production/costing/Nachkalk.h"
#include "schema/Fields.h"

#include <QSqlQuery>
#include <map>
#include <tuple>

namespace mivo::office::projects {

namespace A = mivo::fields::auftrag;
namespace nk = mivo::sales::postcosting;

namespace {

// The document kind looked for in `auf_nstatus` when the invoices are summed.
constexpr int kRechnung = 13;

QString n(const char* f) { return QString::fromUtf8(f); }
// A value that cannot be rescaled is passed on unrounded.
Decimal r2(const Decimal& d) { return d.rescaled(2).value_or(d); }
// When the addition fails the first operand is returned unchanged, so a total keeps what it had so
// far.
Decimal plus(const Decimal& a, const Decimal& b) {
    Decimal r;
    return Decimal::add(a, b, r) ? r : a;
}
Decimal minus(const Decimal& a, const Decimal& b) { return plus(a, -b); }
// Whether the project row's numeric field holds the value (with its sign and decimals).
bool passt(const db::Cursor& kopf, const char* feld, const Decimal& d) {
    const int i = kopf.fieldIndex(n(feld));
    // An unknown field counts as not fitting, so the callers do not try to write it.
    if (i < 0)
        return false;
    const db::FieldMeta& f = kopf.fields()[std::size_t(i)];
    return db::fitsNumericWidth(d, f.width, f.decimals);
}
// (zaehler / nenner − 1) × 100, rounded to 2 decimals; none without a base.
std::optional<Decimal> prozent(const Decimal& zaehler, const Decimal& nenner) {
    if (nenner.isZero())
        return std::nullopt;
    // 1200 against 1000 gives 1.2, then 0.2, then 20.00; 750 against 1000 gives -25.00. A division
    // or multiplication that fails yields no value, like a zero base.
    const auto q = Decimal::div(zaehler, nenner);
    if (!q)
        return std::nullopt;
    Decimal p;
    if (!Decimal::mul(minus(*q, Decimal(1)), Decimal(100), p))
        return std::nullopt;
    return r2(p);
}

}  // namespace

QString prozentText(const std::optional<Decimal>& p) { return p ? p->toString(2) : QStringLiteral("--"); }

ProjektNachkalkulation::ProjektNachkalkulation(Projekt& projekt) : projekt_(projekt) {}

bool ProjektNachkalkulation::unterprojekteAngeboten() const { return hatProjektbelege(projekt_.database(), projekt_.aufnid); }

int ProjektNachkalkulation::berechnung() const { return int(projekt_.auftrag().value(n(A::auf_nnkstatus)).toInt()); }
bool ProjektNachkalkulation::festpreis() const { return projekt_.auftrag().value(n(A::auf_lfestpreis)).toBool(); }

// The width is checked before anything is set, so a refused value leaves the project row and the
// boxes as they were.
bool ProjektNachkalkulation::setErloes(const Decimal& erloes) {
    if (!passt(projekt_.auftrag(), A::auf_nwert, erloes)) {
        frame::basemsgbox(QStringLiteral("Der Erlös %1 ist zu groß.").arg(erloes.toString(2)), frame::IconExclamation,
                          QStringLiteral("Nachkalkulation"));
        return false;
    }
    projekt_.auftrag().setValue(n(A::auf_nwert), db::Value(erloes));
    return rechnen();
}

bool ProjektNachkalkulation::setBerechnung(int option) {
    // The option goes into the buffered row before the recomputation, which runs in the same
    // session.
    projekt_.auftrag().setValue(n(A::auf_nnkstatus), db::Value(option));
    return rechnen();
}

// Follows the same switch that rechnen hands to the costing routine, so that costs and invoices
// cover the same records.
std::vector<qint64> ProjektNachkalkulation::belege() const {
    if (ohneUnterprojekte)
        return {projekt_.aufnid};
    return projektUndUnterprojekte(projekt_.database(), projekt_.aufnid);
}

Decimal ProjektNachkalkulation::rechnungssumme() const {
    db::Database& db = projekt_.database();
    const std::vector<qint64> ids = belege();
    // An empty list would leave the IN clause without placeholders, and a project without an id
    // has no invoices.
    if (ids.empty() || projekt_.aufnid <= 0)
        return Decimal();
    // The parameters stand in the order of the placeholders: the kind first, then the ids. Three
    // records make four parameters.
    QVariantList p{kRechnung};
    for (qint64 id : ids)
        p << id;
    const QVariant s = db.scalar(db::sqlText(u"SELECT SUM({}) FROM {} WHERE {} = ? AND {} IN (", A::auf_nwert, A::kTable, A::auf_nstatus,
                                             A::auf_nprojekt) +
                                     db::placeholders(ids.size()) + QStringLiteral(") AND ") + db::liveRows(db),
                                 p);
    // SUM over no rows is NULL, which counts as 0 here, as does a text that cannot be parsed.
    return s.isNull() ? Decimal() : db::Decimal::parse(s.toString()).value_or(Decimal());
}

bool ProjektNachkalkulation::rechnen() {
    db::Cursor& kopf = projekt_.auftrag();
    nk::NachkalkAufruf a;
    a.nid = projekt_.aufnid;
    a.lkeineunterprojekte = ohneUnterprojekte;
    a.lsummen = true;  // the page shows sums only, never the bookings one by one
    nk::NachkalkErgebnis e;
    // A project never saved has nothing booked yet: its figures are all 0.
    if (projekt_.nid > 0 || projekt_.aufnid > 0) {
        QString fehler;
        auto r = production::costing::nachkalk(projekt_.session(), a, &fehler);
        if (r)
            e = std::move(*r);
    }
    ergebnis_ = std::move(e);
    const nk::Summen& s = ergebnis_.summen;
    NachkalkKaesten k;
    k.sollZeit = r2(s.nsollzeit);
    k.sollLohn = r2(s.nsolllohn);
    k.sollMaterial = r2(s.nsollmat);
    // The other planned costs are taken from the project row; the costing routine supplies only
    // time, wages and material for the plan.
    k.sollSonstige = kopf.value(n(A::auf_ntk)).toDecimal();
    // The rounded parts are added, so the total agrees with the boxes shown: 10.004 and 10.004
    // give 20.00, while rounding their sum would give 20.01.
    k.sollGesamt = plus(plus(k.sollLohn, k.sollMaterial), k.sollSonstige);
    k.istZeit = r2(s.nistzeit);
    k.istLohn = r2(s.nistlohn);
    k.istMaterial = r2(s.nistmat);
    k.istSpesen = s.nistspesen;
    k.istGesamt = plus(plus(k.istLohn, k.istMaterial), k.istSpesen);
    k.sollMaterialNetto = r2(s.nsollmat_netto);
    k.istMaterialNetto = r2(s.nistmat_netto);
    k.erloes = kopf.value(n(A::auf_nwert)).toDecimal();
    k.rechnungen = rechnungssumme();
    // The planned margin is only kept for the boxes; the project row receives the actual one.
    k.sollDifferenz = minus(k.erloes, k.sollGesamt);
    k.sollProzent = prozent(k.erloes, k.sollGesamt);
    // The expenses stay outside the actual margin.
    const Decimal istKosten = plus(k.istMaterial, k.istLohn);
    // Invoices of 1000 against material 500 and wages 300 give a difference of 200 and 25.00 per
    // cent. Expenses of 100 raise only istGesamt, to 900.
    k.istDifferenz = minus(k.rechnungen, istKosten);
    k.istProzent = prozent(k.rechnungen, istKosten);
    kaesten_ = k;
    // A margin without a base or too large for its field leaves the stored one, so that the
    // page never fails over the figures it only shows.
    if (!projekt_.lreadonly) {
        // Each field is tested on its own: without actual costs the difference is still written
        // while the per cent field keeps its earlier value. A read-only project gets neither.
        if (passt(kopf, A::auf_nkalk2, k.istDifferenz))
            kopf.setValue(n(A::auf_nkalk2), db::Value(k.istDifferenz));
        if (k.istProzent && passt(kopf, A::auf_nkalk, *k.istProzent))
            kopf.setValue(n(A::auf_nkalk), db::Value(*k.istProzent));
    }
    return true;
}

report::Rows ProjektNachkalkulation::druckzeilen() const {
    struct Summe {
        Decimal stunden, lohn;
    };
    // The ordered map does the sorting of the printed rows through its key of cost type, surname
    // and first name.
    std::map<std::tuple<QString, QString, QString>, Summe> gruppen;
    std::map<qint64, QString> kostenarten;
    // The names are collected first because a booking carries only the id of its cost type.
    for (const nk::Kostenartzeile& z : ergebnis_.curplanung2)
        kostenarten[z.perNgrpid] = z.kostenart.trimmed();
    for (const nk::Zeitzeile& z : ergebnis_.curplanung) {
        if (z.perNgrpid == 0)
            continue;
        // Bookings of 2.5 and 1.5 hours with the same cost type and names end up as one row of 4
        // hours. The key is made of trimmed names, not of ids.
        Summe& s = gruppen[{kostenarten[z.perNgrpid], z.name.trimmed(), z.vorname.trimmed()}];
        s.stunden = plus(s.stunden, z.istzeit);
        s.lohn = plus(s.lohn, z.lohn);
    }
    report::Rows rows(QStringLiteral("curdruck"), {QStringLiteral("kostenart"), QStringLiteral("name"), QStringLiteral("vorname"),
                                                   QStringLiteral("stunden"), QStringLiteral("lohn")});
    for (const auto& [key, s] : gruppen)
        rows.addRow({expr::Value(std::get<0>(key)), expr::Value(std::get<1>(key)), expr::Value(std::get<2>(key)), expr::Value(s.stunden),
                     expr::Value(s.lohn)});
    return rows;
}

}  // namespace mivo::office::projects
