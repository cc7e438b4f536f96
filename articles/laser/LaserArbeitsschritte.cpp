// The grid of further work steps of a laser part and the set times it writes.
#include "articles/laser/Blechteil.h"

#include "articles/Rechnen.h"
#include "articles/Sollzeiten.h"
#include "articles/laser/BlechteilZugriff.h"
#include "frame/core/LocalSettings.h"
#include "frame/data/RecordAccess.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"

namespace mivo::articles::laser {

namespace F = mivo::fields;
namespace S = F::sollzeit;
namespace W = F::arbeitsschritte;
using namespace rechnen;
using namespace zugriff;

// Switches the unit of the grid; a value other than 2 or 3 means minutes. The grid is rebuilt from
// the stored minutes, so entries not yet passed to addlohn are dropped.
void Blechteil::setEinheit(int einheit) {
    einheit_ = einheit == 2 || einheit == 3 ? einheit : 1;
    lohn();
}

// Minutes from the grid's unit and back: hours are 60 minutes, a second 1/60.
Decimal Blechteil::minuten(const Decimal& angezeigt) const {
    return einheit_ == 2 ? mul(angezeigt, zahl(60)) : einheit_ == 3 ? div(angezeigt, zahl(60)) : angezeigt;
}
Decimal Blechteil::anzeige(const Decimal& min) const {
    // Rounded to two decimals for display only: with unit 2, 90 minutes show as 1.5 and 50 minutes
    // as 0.83.
    return runden(einheit_ == 2 ? div(min, zahl(60)) : einheit_ == 3 ? mul(min, zahl(60)) : min, 2);
}

// Rebuilds the grid: one line per work step, filled from the article's set time if there is one.
// The vector is cleared first, so references to earlier lines no longer hold after a call.
std::vector<LohnZeile>& Blechteil::lohn() {
    curlohn_.clear();
    db::Database& db = session_.database();
    struct Schritt {
        qint64 id;
        QString name;
        Decimal satz, satz2;
    };
    std::vector<Schritt> schritte;
    auto lesen = [&](QSqlQuery q) {
        while (q.next())
            schritte.push_back({q.value(0).toLongLong(), q.value(1).toString().trimmed(), dez(q.value(2)), dez(q.value(3))});
    };
    lesen(db.exec(db::sqlText(u"SELECT {}, {}, {}, {} FROM {} WHERE {} = %2 AND row_deleted = %1 ORDER BY {}, {}",
                              W::arb_nid, W::arb_ckbez, W::arb_nstdsatz, W::arb_nstdsatz2, W::kTable, W::arb_llaser,
                              W::arb_nsort, W::arb_nid)
                      .arg(db.falseLiteral(), db.trueLiteral())));
    // If no step is marked for the laser, articles::sollzeit is called and the steps are taken
    // from the cursor kCurImmer. If that is not open either, the grid stays empty.
    if (schritte.empty()) {
        articles::sollzeit(session_, artnid_, 0, 0, true);
        if (const db::Cursor* immer = session_.cursor(n(kCurImmer)))
            for (int row = 0; row < immer->rowCount(); ++row)
                schritte.push_back({immer->value(row, immer->fieldIndex(n(W::arb_nid))).toInt(),
                                    immer->value(row, immer->fieldIndex(n(W::arb_ckbez))).toString().trimmed(),
                                    immer->value(row, immer->fieldIndex(n(W::arb_nstdsatz))).toDecimal(),
                                    immer->value(row, immer->fieldIndex(n(W::arb_nstdsatz2))).toDecimal()});
    }
    const db::Cursor& z = sollzeit();
    for (const Schritt& s : schritte) {
        LohnZeile l;
        l.bezeichnung = s.name;
        l.arbNid = s.id;
        l.arbStdsatz = s.satz;
        l.arbStdsatz2 = s.satz2;
        // The step's own rate is the default; a set time with a rate other than zero replaces it
        // below.
        l.satz = runden(s.satz, 2);
        for (int row = 0; row < z.rowCount(); ++row) {
            if (!z.isVisible(row) || z.value(row, z.fieldIndex(n(S::sol_nartid))).toInt() != artnid_ ||
                z.value(row, z.fieldIndex(n(S::sol_narbid))).toInt() != s.id)
                continue;
            l.solNid = z.value(row, z.fieldIndex(n(S::sol_nid))).toInt();
            l.teMinuten = z.value(row, z.fieldIndex(n(S::sol_nte))).toDecimal();
            l.trMinuten = z.value(row, z.fieldIndex(n(S::sol_ntr))).toDecimal();
            const Decimal satz = z.value(row, z.fieldIndex(n(S::sol_nstdsatz))).toDecimal();
            if (!satz.isZero())
                l.satz = runden(satz, 2);
            l.bemerkung = z.value(row, z.fieldIndex(n(S::sol_mbem))).toString();
            // The first visible row for article and step is used; further ones do not show in the
            // grid.
            break;
        }
        l.te = anzeige(l.teMinuten);
        l.ruesten = anzeige(l.trMinuten);
        curlohn_.push_back(std::move(l));
    }
    return curlohn_;
}

// Saves one grid line as a set time of the article and recalculates. Called again for the same
// line it updates the row instead of adding another; a line number out of range is ignored.
void Blechteil::addlohn(int zeile) {
    if (zeile < 0 || zeile >= int(curlohn_.size()))
        return;
    LohnZeile& l = curlohn_[std::size_t(zeile)];
    // A value shown as it was keeps its stored minutes; only a changed one is converted.
    const Decimal te = l.te == anzeige(l.teMinuten) ? l.teMinuten : minuten(l.te);
    // Converting the shown value back would change it: 50 minutes show as 0.83 hours, and 0.83
    // times 60 is 49.8.
    const Decimal tr = l.ruesten == anzeige(l.trMinuten) ? l.trMinuten : minuten(l.ruesten);
    db::Cursor& z = sollzeit();
    // A new row is made if the line has none yet or if its row is no longer in the cursor.
    if (l.solNid == 0 || !z.locateById(l.solNid))
        frame::neuer_datensatz(session_, puffer_.sollzeit, n(S::sol_nid), false, n(S::kTable));
    setzeZahl(z, S::sol_nmenge, Decimal(1));
    setze(z, S::sol_nartid, db::Value(artnid_));
    setzeZahl(z, S::sol_nte, te);
    setzeZahl(z, S::sol_ntr, tr);
    setzeZahl(z, S::sol_nstdsatz, l.satz);
    setze(z, S::sol_narbid, db::Value(l.arbNid));
    setze(z, S::sol_mbem, db::Value::memo(l.bemerkung));
    session_.commit(z, db::CommitScope::CurrentRow);
    // The id is kept in the line so that the next call finds this row; the minutes are kept for
    // the comparison above.
    l.solNid = z.id();
    l.teMinuten = te;
    l.trMinuten = tr;
    berechnen();
}

// Returns alias and field name of the remark for the editor, or an empty string if there is no
// such line or row.
QString Blechteil::bemerkungsQuelle(int zeile) {
    if (zeile < 0 || zeile >= int(curlohn_.size()))
        return {};
    // The editor works on a field of an open row: the step gets its set time first.
    addlohn(zeile);
    // The row is looked up again after saving, because the editor needs the cursor to stand on it.
    if (!sollzeit().locateById(curlohn_[std::size_t(zeile)].solNid))
        return {};
    return puffer_.sollzeit + u'.' + n(S::sol_mbem);
}

// Takes the edited remark from the row into the grid line and saves the line. The reading must
// come first, as addlohn writes the line's remark back and would otherwise replace the new text
// with the old.
void Blechteil::bemerkungUebernehmen(int zeile) {
    if (zeile < 0 || zeile >= int(curlohn_.size()))
        return;
    LohnZeile& l = curlohn_[std::size_t(zeile)];
    db::Cursor& z = sollzeit();
    if (l.solNid != 0 && z.locateById(l.solNid))
        l.bemerkung = text(z, S::sol_mbem);
    addlohn(zeile);
}

}  // namespace mivo::articles::laser
