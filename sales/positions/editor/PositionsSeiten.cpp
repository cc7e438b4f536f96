/*
 * Decides which pages of the position editor are left out for one opening and fills the progress
 * rows of the production stages page. The page choice depends on nothing but the values in
 * `SeitenLage` and works on captions, all taken from one table that also fixes the tab order. The
 * stage rows are made in two cursors of the editor's session, which are reused by alias, so a
 * second call finds the rows of the first and adds none twice.
 */
#include "sales/positions/editor/PositionsSeiten.h"

#include "frame/data/RecordAccess.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "sales/positions/editor/PositionEdit.h"
#include "schema/Fields.h"

#include <QSet>

namespace mivo::sales {

namespace F = mivo::fields;

namespace {
QString n(const char* name) { return QString::fromUtf8(name); }

// The captions serve as the identity of the pages: `entfernteSeiten` compares them as text. A
// caption spelled differently there would silently drop out of its result, so change both places
// together.
const char* const kSeiten[] = {
    "Position",      "Vertriebstext", "Bemerkungen",           "Planung",       "Hinweistext Fertigung",
    "Bild",          "Bestellungen",  "Nachkalk.",             "Tech. Daten",   "Zusatzfelder",
    "Oberflächenbehandlung",          "Staffelpreise",         "Texte",         "Arbeitsschritte",
    "Termine",       "Zeugnis",       "Umsatzplan",            "Fertigungsstufen", "Motor-ID",
    "8D-Report",
};
}  // namespace

QStringList positionsSeiten() {
    QStringList alle;
    for (const char* c : kSeiten)
        alle << QString::fromUtf8(c);
    return alle;
}

QStringList entfernteSeiten(const SeitenLage& lage) {
    const bool auftrag = lage.belegArt == 11;
    const bool schritte = lage.belegArt == 9 || lage.belegArt == 10 || lage.belegArt == 11;
    // Several rules may name the same page, as two do for "Nachkalk."; the set keeps it once. For
    // kind 9 with position number "12", at least "Planung", "Bestellungen", "Nachkalk." and
    // "8D-Report" are removed.
    QSet<QString> weg;
    if (!auftrag)
        weg << QStringLiteral("Planung") << QStringLiteral("Bestellungen") << QStringLiteral("Nachkalk.");
    if (!lage.nachkalkRecht || lage.darfNichtPreis)
        weg << QStringLiteral("Nachkalk.");
    if (lage.darfNichtPreis || !lage.staffel)
        weg << QStringLiteral("Staffelpreise");
    if (lage.arbeitsschritteAbfragen || !schritte)
        weg << QStringLiteral("Arbeitsschritte");
    if (!lage.neueFertigungsstufen)
        weg << QStringLiteral("Fertigungsstufen");
    // An R anywhere in the position number, in either case, keeps the page: "3R1" and "3r1" both
    // do, "31" does not.
    if (!lage.nummer.contains(u'R', Qt::CaseInsensitive))
        weg << QStringLiteral("8D-Report");
    // The set has no order, so the result is built by walking the tab order.
    QStringList geordnet;
    for (const QString& c : positionsSeiten())
        if (weg.contains(c))
            geordnet << c;
    return geordnet;
}

int fertigungsstufenZeilen(PositionEdit& edit) {
    namespace S = F::fertigungsstufe;
    namespace P = F::fertstufe_pos;
    db::DataSession& s = edit.session();
    const QString stufenAlias = n(kStufen);
    const QString posAlias = n(kStufenPos);
    db::Cursor* stufen = s.cursor(stufenAlias);
    if (!stufen) {
        db::OpenSpec alle;
        alle.order = n(S::fer_nid);
        stufen = &s.openTable(n(S::kTable), stufenAlias, alle);
    }
    db::Cursor* pos = s.cursor(posAlias);
    if (!pos)
        pos = &s.openTable(n(P::kTable), posAlias, db::OpenSpec::byKey(n(P::fep_nadtid), edit.nadtid));
    const int stufeFeld = pos->fieldIndex(n(P::fep_nfertid));
    const int adtFeld = pos->fieldIndex(n(P::fep_nadtid));
    // Hidden rows do not count as present. The row count is read afresh at each call, so rows
    // appended in the loop below are seen too.
    const auto hatZeile = [&](qint64 stufe) {
        for (int r = 0; r < pos->rowCount(); ++r)
            if (pos->isVisible(r) && pos->value(r, stufeFeld).toInt() == stufe && pos->value(r, adtFeld).toInt() == edit.nadtid)
                return true;
        return false;
    };
    int gemacht = 0;
    // Noted so that the stage list can return to its current row at the end; a negative position
    // means there was none to return to.
    const int merken = stufen->position();
    for (int r = 0; r < stufen->rowCount(); ++r) {
        if (!stufen->isVisible(r) || !stufen->value(r, stufen->fieldIndex(n(S::fer_lnachverfolgen))).toBool())
            continue;
        const qint64 stufe = stufen->value(r, stufen->fieldIndex(n(S::fer_nid))).toInt();
        if (hatZeile(stufe))
            continue;
        // The new row becomes the current one of `pos`, which the two assignments below rely on.
        // With stages 1 and 3 tracked and a row present for 1, one row is made for 3 and the
        // result is 1.
        frame::neuer_datensatz(s, posAlias, n(P::fep_nid), false, n(P::kTable));
        pos->setValue(n(P::fep_nfertid), stufe);
        pos->setValue(n(P::fep_nadtid), edit.nadtid);
        ++gemacht;
    }
    if (merken >= 0)
        stufen->go(merken);
    pos->first();
    return gemacht;
}

}  // namespace mivo::sales
