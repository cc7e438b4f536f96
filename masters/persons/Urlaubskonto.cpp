/*
 * Presents a person's vacation account from the carry-over rows and writes edits back to them. A
 * December row of one year opens the vacation account of the next, so the stored year and the year
 * in the grid differ by one throughout. All functions share one buffered cursor in the session,
 * opened on first use by any of those that need rows; changes reach the database with the commit
 * of the form.
 */
#include "masters/persons/Urlaubskonto.h"

#include "masters/persons/PersonSatz.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "schema/Fields.h"
#include "time/Modellabfrage.h"
#include "time/Urlaubstage.h"

#include <QHash>
#include <QMap>
#include <algorithm>
#include <cmath>

namespace mivo::masters::persons {

namespace F = mivo::fields;
namespace Z = F::zeituebertrag;

namespace {

QString n(const char* name) { return QString::fromUtf8(name); }

// `person` matters only when the cursor is first opened. Later calls return the open one whatever
// id they pass, so a session must stay with one person.
db::Cursor& uebertraege(db::DataSession& s, qint64 person) {
    if (db::Cursor* c = s.cursor(n(kUebertraege)))
        return *c;
    return s.openTable(n(Z::kTable), n(kUebertraege), db::OpenSpec::byKey(n(Z::ztu_nperid), person));
}

// Passes the row index of each visible December row and does not move the cursor. A callback that
// needs the current row, for instance its id, has to call go() itself.
template <typename Fn>
void dezemberzeilen(db::Cursor& c, Fn&& fn) {
    const int fMonat = c.fieldIndex(n(Z::ztu_nmonat));
    for (int r = 0; r < c.rowCount(); ++r)
        if (c.isVisible(r) && c.value(r, fMonat).toInt() == 12)
            fn(r);
}

// Vacation days per calendar year of [erstesJahr, letztesJahr], counted by the one routine
// of the vacation lists: bookings on absence cost centres of kind 2, per date.
QMap<int, double> genommeneTage(db::Database& db, qint64 person, int erstesJahr, int letztesJahr) {
    QMap<int, double> tage;
    // Without December rows the caller passes 0 for both years, and the result is empty.
    if (erstesJahr <= 0 || letztesJahr < erstesJahr)
        return tage;
    time::Modellabfrage abfrage(db);
    for (const time::Urlaubstag& t : time::urlaubstage(db, abfrage, person, QDate(erstesJahr, 1, 1), QDate(letztesJahr, 12, 31)))
        tage[t.datum.year()] += t.tage;
    return tage;
}

}  // namespace

// On 10.03.2025 this looks for the row 12/2024, the one that opens the vacation year 2025, and
// adds it to the buffer when missing. An existing row is left as it is, so repeated calls add
// nothing.
void dezemberzeileSichern(db::DataSession& s, qint64 person, const QDate& heute) {
    db::Cursor& c = uebertraege(s, person);
    const int jahr = heute.year() - 1;
    bool da = false;
    dezemberzeilen(c, [&](int r) { da = da || c.value(r, c.fieldIndex(n(Z::ztu_njahr))).toInt() == jahr; });
    if (da)
        return;
    c.appendWithDefaults(true);
    c.setValue(n(Z::ztu_nperid), person);
    c.setValue(n(Z::ztu_nmonat), 12);
    c.setValue(n(Z::ztu_njahr), jahr);
}

std::vector<Urlaubszeile> urlaubskonto(db::DataSession& s, qint64 person, double vorgabe) {
    db::Cursor& c = uebertraege(s, person);
    const int fJahr = c.fieldIndex(n(Z::ztu_njahr)), fRest = c.fieldIndex(n(Z::ztu_nresturl)),
              fAnspr = c.fieldIndex(n(Z::ztu_anspruch)), fAus = c.fieldIndex(n(Z::ztu_nuausbez));
    // Payouts are summed over every month of a year, not just December. If 2 days were paid out in
    // March 2025 and 1 in July, the grid line for 2025 shows 3, although its other figures come
    // from the row 12/2024.
    QHash<int, double> ausbezahlt;
    for (int r = 0; r < c.rowCount(); ++r)
        if (c.isVisible(r))
            ausbezahlt[int(c.value(r, fJahr).toInt())] += c.value(r, fAus).toDouble();
    int erstes = 0, letztes = 0;
    dezemberzeilen(c, [&](int r) {
        const int jahr = int(c.value(r, fJahr).toInt()) + 1;
        // 0 stands for "no year yet". Without this test the minimum would stay at 0.
        erstes = erstes == 0 ? jahr : std::min(erstes, jahr);
        letztes = std::max(letztes, jahr);
    });
    const QMap<int, double> genommen = genommeneTage(s.database(), person, erstes, letztes);
    std::vector<Urlaubszeile> grid;
    dezemberzeilen(c, [&](int r) {
        Urlaubszeile z;
        const int jahr = int(c.value(r, fJahr).toInt());
        z.jahr = jahr + 1;
        z.resturlaub = c.value(r, fRest).toDouble();
        z.anspruch = c.value(r, fAnspr).toDouble();
        // An entitlement of 0 counts as not set and is replaced by the default. If the grid is
        // written back later, the default is stored in the row.
        if (z.anspruch == 0)
            z.anspruch = vorgabe;
        z.genommen = genommen.value(z.jahr);
        z.ausbezahlt = ausbezahlt.value(z.jahr);
        // Values are read by row index, but id() refers to the current row, so the cursor has to
        // be moved there first.
        c.go(r);
        z.ztuId = c.id();
        grid.push_back(z);
    });
    std::stable_sort(grid.begin(), grid.end(), [](const Urlaubszeile& a, const Urlaubszeile& b) { return a.jahr < b.jahr; });
    return grid;
}

// Stores remaining days, entitlement and year. Days taken and paid out are calculated figures and
// are not written back. Lines whose row is no longer found are skipped, and without an open cursor
// there is nothing to do.
void urlaubZurueckschreiben(db::DataSession& s, const std::vector<Urlaubszeile>& grid) {
    db::Cursor* c = s.cursor(n(kUebertraege));
    if (!c)
        return;
    for (const Urlaubszeile& z : grid) {
        if (!c->locateById(z.ztuId))
            continue;
        auto setzen = [&](const char* feld, const db::Value& wert) {
            if (c->value(n(feld)) != wert)
                c->setValue(n(feld), wert);
        };
        setzen(Z::ztu_nresturl, db::Value::numeric(z.resturlaub, 1));
        setzen(Z::ztu_anspruch, db::Value::numeric(z.anspruch, 1));
        // Back from the vacation year to the year of the December row: 2025 in the grid is stored
        // as 2024.
        setzen(Z::ztu_njahr, z.jahr - 1);
    }
}

// Appends the December row after the newest one and returns its stored year, not the grid year. If
// the newest row is 12/2024, the new one is 12/2025 and shows up as vacation year 2026. Without
// any December row the current year is used.
int urlaubNeu(db::DataSession& s, qint64 person, const QDate& heute) {
    db::Cursor& c = uebertraege(s, person);
    int jahr = 0;
    dezemberzeilen(c, [&](int r) { jahr = std::max(jahr, int(c.value(r, c.fieldIndex(n(Z::ztu_njahr))).toInt())); });
    jahr = jahr == 0 ? heute.year() : jahr + 1;
    c.appendWithDefaults(true);
    c.setValue(n(Z::ztu_nperid), person);
    c.setValue(n(Z::ztu_njahr), jahr);
    c.setValue(n(Z::ztu_nmonat), 12);
    return jahr;
}

// Only marks the row in the buffer. An id that is not found, or a cursor not yet opened, changes
// nothing.
void urlaubLoeschen(db::DataSession& s, qint64 ztuId) {
    db::Cursor* c = s.cursor(n(kUebertraege));
    if (c && c->locateById(ztuId))
        c->markDeleted();
}

}  // namespace mivo::masters::persons
