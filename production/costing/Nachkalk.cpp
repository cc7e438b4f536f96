/*
 * Runs the post-costing in a fixed order: check the call, load the order-level values, build the
 * basis, read the booked times, then add target times, costs and surcharges to one shared result.
 * A document of kind 777 leaves this path early and is costed by projektNachkalk. nachkalk puts
 * figures to be kept into the buffered order row without committing them, while nachkalkSpeichern
 * wraps it and commits that row.
 */
#include "production/costing/Nachkalk.h"

#include "frame/data/HistorySwitches.h"
#include "frame/dialogs/MessageService.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "production/costing/Kostenquellen.h"
#include "production/costing/NachkalkBasis.h"
#include "production/costing/NachkalkSaetze.h"
#include "production/costing/NachkalkSoll.h"
#include "production/costing/NachkalkZeiten.h"
#include "production/costing/NachkalkZuschlaege.h"
#include "production/costing/Projektmodus.h"
#include "schema/Fields.h"

namespace mivo::production::costing {

namespace A = mivo::fields::auftrag;

namespace {

const QString kNichtGefunden = QStringLiteral("Auftrag nicht gefunden");
QString n(const char* f) { return QString::fromUtf8(f); }

// The caller's order record of the document, opened in its session when it is not current.
db::Cursor* auftragssatz(db::DataSession& s, qint64 nid) {
    db::Cursor* c = s.cursor(n(A::kTable));
    if (c && !c->eof() && c->id() == nid)
        return c;
    if (c && c->locateById(nid))
        return c;
    // An open cursor that cannot find the order ends the search. The table is opened below only
    // when the session has no such cursor, so the caller's is not replaced.
    if (c)
        return nullptr;
    db::Cursor& neu = s.openTable(n(A::kTable), n(A::kTable), db::OpenSpec::byKey(n(A::auf_nid), nid));
    return neu.eof() ? nullptr : &neu;
}

}  // namespace

std::optional<nk::NachkalkErgebnis> nachkalk(db::DataSession& s, const nk::NachkalkAufruf& aufruf, QString* fehler) {
    // The return type is spelled out so that std::nullopt converts, and the reason is dropped when
    // the caller passed no fehler.
    auto abbruch = [fehler](const QString& text) -> std::optional<nk::NachkalkErgebnis> {
        if (fehler)
            *fehler = text;
        return std::nullopt;
    };
    // The raw call has to be checked: normalising replaces both dates when the start is missing,
    // so a lone end date would no longer be noticed.
    if (const QString falsch = aufrufPruefen(aufruf); !falsch.isEmpty())
        return abbruch(falsch);
    const std::optional<Kostenbeleg> beleg = kostenbeleg(s, aufruf.nid);
    if (!beleg)
        return abbruch(kNichtGefunden);
    nk::NachkalkErgebnis e;
    if (beleg->nstatus == 777) {
        // A project costs its records itself: the sales family and position list are not needed.
        nk::NachkalkAufruf projekt = aufruf;
        aufrufNormieren(projekt, QDate::currentDate());
        e.dvon = projekt.dvon;
        e.dbis = projekt.dbis;
        projektNachkalk(s, projekt, e);
        return e;
    }
    const Kalkulationsbasis basis = kalkulationsbasis(s, aufruf, *beleg, QDate::currentDate());
    // Reports the period actually used, which normalising has filled in when the call had none.
    e.dvon = basis.aufruf.dvon;
    e.dbis = basis.aufruf.dbis;

    const Satzquellen quellen(s);
    e.curplanung = zeitliste(s, basis, *beleg, quellen);
    // Filtering comes before the sums, so the totals and the target times are reckoned from the
    // remaining rows only.
    if (basis.aufruf.filter)
        filtern(e.curplanung, *basis.aufruf.filter);
    zeitsummen(e.curplanung, e.summen);
    e.cursoll1 = sollzeiten(s, basis, quellen, e.curplanung, e.summen);
    zielUndIstkosten(s, basis, e.summen, e.kalkdetails, e.kalkdetails2);
    zuschlaegeUndSummen(*beleg, basis.aufruf.dbis, e.summen, e.kalkdetails, e.kalkdetails2);

    // Asks the normalised call, not the caller's: lsave is cleared there for a single position or
    // a period, whose partial figures would otherwise replace those of the whole order.
    if (basis.aufruf.lsave) {
        const Rueckschrieb w = rueckschrieb(s, *beleg, basis, e.summen);
        db::Cursor* c = auftragssatz(s, beleg->nid);
        // The record is secured before the first setValue, so a missing order leaves none of the
        // five fields half written.
        if (!c)
            return abbruch(kNichtGefunden);
        c->setValue(n(A::auf_nkalk), db::Value(w.nkalk));
        c->setValue(n(A::auf_nkalk2), db::Value(w.nkalk2));
        c->setValue(n(A::auf_nherst), db::Value(w.nherst));
        c->setValue(n(A::auf_nvwert), db::Value(w.nvwert));
        c->setValue(n(A::auf_nistzeit), db::Value(w.nistzeit));
    }
    return e;
}

std::optional<nk::NachkalkErgebnis> nachkalkMitMeldung(db::DataSession& s, const nk::NachkalkAufruf& aufruf) {
    QString fehler;
    std::optional<nk::NachkalkErgebnis> e = nachkalk(s, aufruf, &fehler);
    if (!e)
        frame::basemsgbox(fehler, frame::IconExclamation, QStringLiteral("Nachkalkulation"));
    return e;
}

QString nachkalkSpeichern(db::DataSession& s, qint64 auftrag) {
    // Fetched before the run so that the cursor stands on the order: kostenbeleg then reads from
    // this row, and nachkalk writes into the same buffer that is committed below.
    db::Cursor* c = auftragssatz(s, auftrag);
    if (!c)
        return kNichtGefunden;
    nk::NachkalkAufruf a;
    a.nid = auftrag;
    a.lsave = true;
    QString fehler;
    if (!nachkalk(s, a, &fehler)) {
        // Discards the row's buffered changes so that a later commit cannot pick them up.
        c->revert();
        return fehler;
    }
    // Has to stay in scope until the commit is done, as the switch holds only for the life of this
    // object.
    const frame::HistorySwitchScope ohneHistorie(s, frame::HistorySwitch::NoHistory);
    const db::CommitResult r = s.commit(*c);
    if (!r)
        return r.conflicts.empty() ? r.error : r.conflictText();
    return {};
}

}  // namespace mivo::production::costing
