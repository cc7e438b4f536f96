/*
 * Puts the ticked positions into one week and group, either by changing an existing planning row
 * or by adding a new one. The input is checked and the user asked first; then a transaction takes
 * hold of the positions, reads their rows afresh and decides again for each position. An in-memory
 * index of those rows serves both passes, and in the second it is updated after each write so that
 * later decisions see earlier ones. Messages about partly produced rows wait until the transaction
 * has ended.
 */
#include "production/weekplan/Einplanen.h"

#include "frame/core/AppEvents.h"
#include "frame/dialogs/MessageService.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "production/weekplan/Anteile.h"
#include "production/weekplan/Planzeilen.h"
#include "production/weekplan/Wochen.h"
#include "schema/Fields.h"

#include <unordered_map>

namespace mivo::production::weekplan {

namespace D = mivo::fields::auftragdetail;

namespace {

QString n(const char* name) { return QString::fromUtf8(name); }

// Year and group count too: the same week in another group is a separate plan, not a duplicate.
bool gleicheWoche(const Planzeile& z, const PlanVorgabe& v) { return z.kw == v.kw && z.jahr == v.jahr && z.fgrid == v.fgrid; }

// What happens to one ticked row.
enum class Art { Vorhanden, Neu, Anderswo, Unverplant };

// The planning rows of the ticked positions, found by position and by key.
class Zeilenstand {
public:
    explicit Zeilenstand(std::vector<Planzeile> zeilen) : zeilen_(std::move(zeilen)) {
        for (std::size_t i = 0; i < zeilen_.size(); ++i)
            merken(i);
    }
    // The row of the list row (`gezeigt`) and what to do with the position.
    Art art(const MarkiertePosition& m, const PlanVorgabe& v, const Planzeile** gezeigt) const {
        *gezeigt = nullptr;
        // An exact match is looked for first and among all rows of the position, not just the
        // shown one: planned in weeks 10 and 12 and shown with week 10, it counts as present for
        // week 12.
        if (auto it = proPosition_.find(m.adtid); it != proPosition_.end())
            for (std::size_t i : it->second)
                if (gleicheWoche(zeilen_[i], v))
                    return Art::Vorhanden;
        // The pointer handed out leads into zeilen_, which gespeichert may grow, so the caller
        // must copy the row before recording a write.
        if (m.plaid > 0)
            if (auto it = proSchluessel_.find(m.plaid); it != proSchluessel_.end()) {
                *gezeigt = &zeilen_[it->second];
                // The position's unplanned row is taken without asking: it is planned nowhere yet.
                return (*gezeigt)->kw == 0 ? Art::Unverplant : Art::Anderswo;
            }
        // Also reached when the shown row is no longer among the rows read.
        return Art::Neu;
    }
    // A known key is replaced in its slot, which keeps both indexes right as long as the row stays
    // with its position; a new key is appended and indexed.
    void gespeichert(const Planzeile& z) {
        if (auto it = proSchluessel_.find(z.id); it != proSchluessel_.end()) {
            zeilen_[it->second] = z;
            return;
        }
        zeilen_.push_back(z);
        merken(zeilen_.size() - 1);
    }

private:
    void merken(std::size_t i) {
        proPosition_[zeilen_[i].adtid].push_back(i);
        proSchluessel_[zeilen_[i].id] = i;
    }
    std::vector<Planzeile> zeilen_;
    std::unordered_map<qint64, std::vector<std::size_t>> proPosition_;
    std::unordered_map<qint64, std::size_t> proSchluessel_;
};

}  // namespace

PlanErgebnis einplanen(db::DataSession& session, const PlanVorgabe& v, const std::vector<MarkiertePosition>& markiert) {
    PlanErgebnis e;
    if (!wocheErlaubt(v.kw)) {
        frame::basemsgbox(QStringLiteral("Bitte geben Sie eine KW zwischen 0 und 53 ein."), frame::IconExclamation, QStringLiteral("Nicht möglich"));
        return e;
    }
    // Week 0 means unplanned and has no Monday to look up, so it skips this check.
    if (v.kw > 0 && !montag(v.kw, v.jahr).isValid()) {
        frame::basemsgbox(QStringLiteral("ungültige KW"), frame::IconExclamation, QStringLiteral("Nicht möglich"));
        return e;
    }
    if (v.fgrid == 0 && !v.automatisch &&
        frame::basemsgbox(QStringLiteral("Sie haben keine Gruppe eingegeben, ist das in Ordnung?"), frame::ButtonsYesNo | frame::IconQuestion) !=
            frame::ResultYes)
        return e;

    db::Database& db = session.database();
    std::vector<qint64> ids;
    for (const MarkiertePosition& m : markiert)
        ids.push_back(m.adtid);

    // The question is asked before the transaction, so that no workstation waits on an answer.
    bool zusaetzlich = false;
    // One answer covers the whole run. No does not cancel it: `zusaetzlich` stays false and the
    // shown rows are moved.
    if (!v.automatisch) {
        const Zeilenstand vorher(zeilenDerPositionen(db, ids));
        for (const MarkiertePosition& m : markiert) {
            const Planzeile* gezeigt = nullptr;
            if (vorher.art(m, v, &gezeigt) == Art::Anderswo) {
                zusaetzlich = frame::basemsgbox(QStringLiteral("Diese Position ist bereits eingeplant !\nSoll diese Position hier zusätzlich "
                                                               "eingeplant werden ?"),
                                                frame::ButtonsYesNo | frame::IconQuestion, QStringLiteral("Einplanen")) == frame::ResultYes;
                break;
            }
        }
    }

    QStringList teilweise;
    {
        db::Transaction tx(db, db::Database::TxMode::Immediate);
        db.holdRows(n(D::kTable), n(D::adt_nid), ids);
        // Read again under the hold: another workstation may have planned meanwhile.
        Zeilenstand zeilen(zeilenDerPositionen(db, ids));
        // The run stands or falls as a whole: its new rows travel together as multi-row inserts.
        const db::Database::InsertBatch stapel(db);
        bool geaendertGezeigt = false;
        for (const MarkiertePosition& m : markiert) {
            const Planzeile* gezeigt = nullptr;
            const Art art = zeilen.art(m, v, &gezeigt);
            if (art == Art::Vorhanden) {
                frame::setStatusText(QStringLiteral("Position bereits vorhanden"));
                continue;
            }
            Planzeile z;
            // With the shown row in week 10 and week 12 asked for, No copies that row, so its key
            // is kept and the row moves to week 12. Yes leaves z blank and a second row is added.
            // An unplanned row is reused whatever the answer was.
            if ((art == Art::Anderswo && !zusaetzlich) || art == Art::Unverplant) {
                z = *gezeigt;
                if (z.proz2 == 0 && art == Art::Anderswo && !geaendertGezeigt) {
                    frame::setStatusText(QStringLiteral("Bisherige Planung wird geändert"));
                    geaendertGezeigt = true;
                }
            }
            // A partly produced row is left unwritten where it is; only its message is kept for
            // later.
            if (z.proz2 != 0) {
                teilweise << m.auftragpos + QStringLiteral(" Diese Position ist bereits zum Teil erledigt !");
                continue;
            }
            // wert3 and erledigt are not set here, so a moved row keeps its own.
            z.adtid = m.adtid;
            z.kw = v.kw;
            z.jahr = v.jahr;
            z.fgrid = v.fgrid;
            z.menge = m.gesamt;
            z.wert = runden(m.gesamt * m.vkpreis, 2);
            z.proz = 100;
            z.ist = z.wert2 = 0;
            z.proz2 = 0;
            // Saving gives a new row its key, so it comes before the steps that use z.id.
            // Recording the row makes a position ticked twice end as one: the second time it is
            // found as present.
            zeileSpeichern(session, z);
            zeilen.gespeichert(z);
            e.zeilen.push_back(z.id);
            ++e.eingeplant;
        }
        tx.commit();
    }
    for (const QString& t : teilweise)
        frame::basemsgbox(t, frame::IconStop, QStringLiteral("Nicht möglich"));
    // Set even when every position was skipped; the count is then 0.
    e.ausgefuehrt = true;
    e.status = QString::number(e.eingeplant) + QStringLiteral(" Aufträge in Woche") + QString::number(v.kw) + QLatin1Char('/') +
               QString::number(v.jahr) + QStringLiteral(" eingeplant");
    frame::setStatusText(e.status);
    return e;
}

}  // namespace mivo::production::weekplan
