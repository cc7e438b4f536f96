#include "production/weekplan/Einplanen.h"

#include "frame/core/AppEvents.h"
#include "frame/dialogs/MessageService.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "production/weekplan/Anteile.h"
#include "production/weekplan/Planzeilen.h"
#include "production/weekplan/Wochen.h"
#include "schema/Fields.h"

#include <map>
#include <set>

namespace mivo::production::weekplan {

namespace D = mivo::fields::auftragdetail;

namespace {

QString n(const char* name) { return QString::fromUtf8(name); }

bool gleicheWoche(const Planzeile& z, const PlanVorgabe& v) { return z.kw == v.kw && z.jahr == v.jahr && z.fgrid == v.fgrid; }

// What happens to one ticked row.
enum class Art { Vorhanden, Neu, Anderswo, Unverplant };

Art artDerZeile(const MarkiertePosition& m, const std::vector<Planzeile>& zeilen, const PlanVorgabe& v, const Planzeile** gezeigt) {
    *gezeigt = nullptr;
    for (const Planzeile& z : zeilen)
        if (z.adtid == m.adtid && gleicheWoche(z, v))
            return Art::Vorhanden;
    for (const Planzeile& z : zeilen)
        if (z.id == m.plaid && m.plaid > 0) {
            *gezeigt = &z;
            // The position's unplanned row is taken without asking: it is planned nowhere yet.
            return z.kw == 0 ? Art::Unverplant : Art::Anderswo;
        }
    return Art::Neu;
}

}  // namespace

PlanErgebnis einplanen(db::DataSession& session, const PlanVorgabe& v, const std::vector<MarkiertePosition>& markiert) {
    PlanErgebnis e;
    if (!wocheErlaubt(v.kw)) {
        frame::basemsgbox(QStringLiteral("Bitte geben Sie eine KW zwischen 0 und 53 ein."), frame::IconExclamation, QStringLiteral("Nicht möglich"));
        return e;
    }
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
    if (!v.automatisch) {
        const std::vector<Planzeile> vorher = zeilenDerPositionen(db, ids);
        for (const MarkiertePosition& m : markiert) {
            const Planzeile* gezeigt = nullptr;
            if (artDerZeile(m, vorher, v, &gezeigt) == Art::Anderswo) {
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
        std::vector<Planzeile> zeilen = zeilenDerPositionen(db, ids);
        bool geaendertGezeigt = false;
        for (const MarkiertePosition& m : markiert) {
            const Planzeile* gezeigt = nullptr;
            const Art art = artDerZeile(m, zeilen, v, &gezeigt);
            if (art == Art::Vorhanden) {
                frame::setStatusText(QStringLiteral("Position bereits vorhanden"));
                continue;
            }
            Planzeile z;
            if ((art == Art::Anderswo && !zusaetzlich) || art == Art::Unverplant) {
                z = *gezeigt;
                if (z.proz2 == 0 && art == Art::Anderswo && !geaendertGezeigt) {
                    frame::setStatusText(QStringLiteral("Bisherige Planung wird geändert"));
                    geaendertGezeigt = true;
                }
            }
            if (z.proz2 != 0) {
                teilweise << m.auftragpos + QStringLiteral(" Diese Position ist bereits zum Teil erledigt !");
                continue;
            }
            z.adtid = m.adtid;
            z.kw = v.kw;
            z.jahr = v.jahr;
            z.fgrid = v.fgrid;
            z.menge = m.gesamt;
            z.wert = runden(m.gesamt * m.vkpreis, 2);
            z.proz = 100;
            z.ist = z.wert2 = 0;
            z.proz2 = 0;
            const bool neu = z.id == 0;
            zeileSpeichern(session, z);
            if (neu) {
                zeilen.push_back(z);
            } else {
                for (Planzeile& alt : zeilen)
                    if (alt.id == z.id)
                        alt = z;
            }
            e.zeilen.push_back(z.id);
            ++e.eingeplant;
        }
        tx.commit();
    }
    for (const QString& t : teilweise)
        frame::basemsgbox(t, frame::IconStop, QStringLiteral("Nicht möglich"));
    e.ausgefuehrt = true;
    e.status = QString::number(e.eingeplant) + QStringLiteral(" Aufträge in Woche") + QString::number(v.kw) + QLatin1Char('/') +
               QString::number(v.jahr) + QStringLiteral(" eingeplant");
    frame::setStatusText(e.status);
    return e;
}

}  // namespace mivo::production::weekplan
