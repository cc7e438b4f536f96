/*
 * Carries a changed production mark or delivery date of the edited position on to the data that
 * depends on it. The mark runs from the edited row to its sub-positions and then to the document,
 * and each further step is taken only after a yes to a question. The date goes through a check
 * first, and once accepted through journal, change mark and recomputation. Both paths work on the
 * editor's session, whose position cursor is shared, so the code returns to the edited row after
 * visiting others.
 */
#include "sales/positions/editor/Fertigungsstatus.h"

#include "frame/core/GlobalSettings.h"
#include "frame/dialogs/MessageService.h"
#include "frame/dialogs/NichtVerfuegbar.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "sales/documents/BelegJournal.h"
#include "sales/documents/Liefertermin.h"
#include "sales/positions/PositionsSatz.h"
#include "sales/positions/editor/PositionDienste.h"
#include "sales/positions/editor/PositionEdit.h"
#include "sales/positions/editor/Puffer.h"
#include "schema/Fields.h"

#include <vector>

namespace mivo::sales {

namespace F = mivo::fields;
namespace P = F::auftragdetail;
namespace A = F::auftrag;

namespace {

QString n(const char* name) { return QString::fromUtf8(name); }
const QString kHaken = QStringLiteral("Fertigung abgeschlossen");
constexpr int kLiefertermin = 2010;

bool frage(const QString& text) {
    return frame::basemsgbox(text, frame::ButtonsYesNo | frame::IconQuestion, QStringLiteral("mivo")) == frame::ResultYes;
}

// Called only when the mark is set; clearing the mark leaves both quantities as they are.
void fertigMelden(db::Cursor& c) {
    c.setValue(n(P::adt_ngefertigt), c.value(n(P::adt_nmenge)));
    c.setValue(n(P::adt_ninfert), db::Value::numeric(db::Decimal(0), 3));
}

}  // namespace

PlanokErgebnis fertigungAbgeschlossen(PositionEdit& edit, bool v) {
    PlanokErgebnis e;
    if (frame::gettestsetting(kHaken).trimmed() == u"1")
        return e;
    db::DataSession& s = edit.session();
    db::Cursor& pos = edit.position();
    // Both ids are read before other rows are visited, since the edited row is found again by this
    // id.
    const qint64 adtid = pos.value(n(P::adt_nid)).toInt();
    const qint64 aufid = pos.value(n(P::adt_naufid)).toInt();
    if (v)
        fertigMelden(pos);
    const QString w = v ? QStringLiteral("gesetzt") : QStringLiteral("entfernt");
    const QString haken = QLatin1Char('"') + kHaken + QLatin1Char('"');

    // Collects only sub-positions whose buffered mark differs from the new one. With three
    // sub-positions of which one is already set, setting the mark gives two entries, and the
    // result reports 2 after a yes. An empty list skips the question.
    std::vector<qint64> andere;
    for (const qint64 id : unterpositionen(s.database(), aufid, pos.value(n(P::adt_npos)).toString()))
        if (puffer::wert(s, P::kTable, id, P::adt_lplanok).toBool() != v)
            andere.push_back(id);
    if (!andere.empty() && frage(QStringLiteral("Soll bei den untergeordneten Positionen der Haken ") + haken + u' ' + w +
                                 QStringLiteral(" werden?"))) {
        for (const qint64 id : andere) {
            db::Cursor& u = puffer::zeile(s, P::kTable, id);
            u.setValue(n(P::adt_lplanok), v);
            if (v)
                fertigMelden(u);
        }
        e.unterpositionen = int(andere.size());
    }
    // The sub-positions were reached through the same table, so the cursor is put back on the
    // edited row before anything else reads from it.
    pos.locateById(adtid);

    db::Cursor& beleg = edit.beleg();
    // Without a document row, or when the document already has the new state, there is nothing to
    // ask.
    if (!beleg.eof() && beleg.value(n(F::auftrag::auf_lplanok)).toBool() != v) {
        int offen = 0;
        // Counts the other positions still in the opposite state, as buffered now, so
        // sub-positions changed above no longer count. If 1 is set together with 1.1 and only 2 is
        // left unset, offen is 1 and the document question is not asked; once 2 is set as well, it
        // is 0 and the question comes.
        for (const qint64 id : puffer::mitWert(s, P::kTable, P::adt_naufid, aufid))
            if (id != adtid && puffer::wert(s, P::kTable, id, P::adt_lplanok).toBool() != v)
                ++offen;
        pos.locateById(adtid);
        // Clearing asks whatever the count is, because one unfinished position is enough to
        // contradict a finished document.
        if ((offen == 0 || !v) &&
            frage(QStringLiteral("Soll im Auftrag der Haken ") + haken + u' ' + w + QStringLiteral(" werden?"))) {
            beleg.setValue(n(F::auftrag::auf_lplanok), v);
            SaveChangeIntoJournal(s, aufid, kHaken, QStringLiteral("Haken ") + w);
            e.beleg = true;
        }
    }
    return e;
}

void terminGeaendert(PositionEdit& edit, const QString& feld) {
    edit.ldatechanged = true;
    edit.geaenderteTermine.insert(feld);
}

// When there is no document row, the check receives a null date in place of the document's own.
bool lieferterminAnnehmen(PositionEdit& edit, const QDate& datum) {
    db::Cursor& beleg = edit.beleg();
    return lieferterminPruefen(edit.belegArt, beleg.eof() ? QDate() : beleg.value(n(A::auf_deing)).toDate(), datum);
}

bool lieferterminGeaendert(PositionEdit& edit, const QString& vorher, const QDate& neu) {
    JournalEintrag j;
    j.nadtid = edit.position().value(n(P::adt_nid)).toInt();
    j.nstatus = kLiefertermin;
    j.wert = neu.isValid() ? neu.toString(QStringLiteral("dd.MM.yyyy")) : QString();
    // Only the validity of the old text matters here, not the date it yields. A two-digit year is
    // tried as well as a four-digit one; an empty or incomplete text counts as no earlier date.
    const bool warDatum = QDate::fromString(vorher.trimmed(), QStringLiteral("dd.MM.yyyy")).isValid() ||
                          QDate::fromString(vorher.trimmed(), QStringLiteral("dd.MM.yy")).isValid();
    journal(edit.session(), j, warDatum && edit.belegArt == 11);
    terminGeaendert(edit, n(P::adt_dldate));
    // Looked up only after the journal entry and the change mark, so a missing service costs just
    // the recomputation.
    const auto& soldfert = positionDienste().soldfertBerechnen;
    if (!soldfert) {
        frame::nichtVerfuegbar("soldfertBerechnen", QStringLiteral("Die Berechnung der gefertigten Menge ist noch nicht verfügbar."),
                               frame::IconExclamation);
        return false;
    }
    soldfert(edit.session(), edit.nid, neu);
    return true;
}

QString lieferterminHistorie(PositionEdit& edit) {
    return toolshow(edit.session(), 0, edit.position().value(n(P::adt_nid)).toInt(), kLiefertermin);
}

}  // namespace mivo::sales
