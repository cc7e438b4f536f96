/*
 * Shapes the routine's time lines into the table that the page's grid shows, either line by line
 * or summed per group. ansichtBauen picks the builder, each builder fills columns and cells in
 * matching order, and tabelleAblegen copies the finished table into a session cursor. The
 * routine's hours are summed as they are and multiplied by 60 only when a cell is written, so
 * costs don't depend on the unit shown.
 */
#include "sales/postcosting/Zeitansichten.h"

#include "articles/Rechnen.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"

#include <algorithm>
#include <map>
#include <optional>

namespace mivo::sales::postcosting {

using namespace articles::rechnen;
using db::FieldType;
using db::Value;

namespace {

// A column by the time line's name (lower case, as the cursor and the filters know it) and the
// German heading the grid shows.
db::FieldMeta feld(const char* name, const char* caption, FieldType typ, int breite = 0, int stellen = 0) {
    db::FieldMeta f;
    f.name = QString::fromUtf8(name).toLower();
    f.caption = QString::fromUtf8(caption);
    f.type = typ;
    f.width = breite;
    f.decimals = stellen;
    return f;
}
db::FieldMeta text(const char* name, const char* caption, int breite) { return feld(name, caption, FieldType::Character, breite); }
db::FieldMeta zahlfeld(const char* name, const char* caption, int stellen = 2) { return feld(name, caption, FieldType::Numeric, 14, stellen); }

// The larger of the two counts wins, so no decimals are lost: a value with 4 places keeps them
// although 2 were asked for.
Value n(const Decimal& d, int stellen = 2) { return Value::numeric(d, std::max(stellen, d.scale())); }
Value n(const std::optional<Decimal>& d) { return d ? n(*d) : Value::null(FieldType::Numeric); }
Decimal mal60(const Decimal& d, bool minuten) { return minuten ? mul(d, zahl(60)) : d; }
// A missing side gives no difference at all, so the cell stays empty instead of showing the other
// side as a deviation.
std::optional<Decimal> diff(const std::optional<Decimal>& a, const std::optional<Decimal>& b) {
    if (!a || !b)
        return std::nullopt;
    return sub(*a, *b);
}

// The cells of a row are matched to the columns by position alone. A new column needs its value at
// the same place in the push_back below.
Tabelle detail(const std::vector<Zeitzeile>& zeilen, bool minuten) {
    Tabelle t;
    t.spalten = {text("pos", "Pos.", 30),
                 text("werker", "Werker", 60),
                 text("kostenstelle", "Kostenstelle", 40),
                 text("Arbeitsschritt", "Arbeitsschritt", 30),
                 feld("Datum", "Datum", FieldType::Date, 8),
                 zahlfeld("gefertigt", "Gefertigt", 3),
                 zahlfeld("SollMenge", "Soll-Menge", 3),
                 zahlfeld("Gebraucht", "Gebraucht", 3),
                 zahlfeld("sollzeit", "Sollzeit"),
                 zahlfeld("istzeit", "Istzeit"),
                 zahlfeld("Differenz", "Differenz"),
                 zahlfeld("Stundensatz", "Stundensatz"),
                 zahlfeld("Kosten_Teil", "Kosten je Teil"),
                 zahlfeld("Zeit_Teil", "Zeit je Teil", 4),
                 zahlfeld("faktor", "Faktor %"),
                 feld("beginn", "Beginn", FieldType::DateTime, 8),
                 feld("ende", "Ende", FieldType::DateTime, 8),
                 text("zgnr", "Zeichnungsnr.", 30)};
    for (const Zeitzeile& z : zeilen) {
        // A used quantity of 0 counts as one piece, which avoids a division by zero. Time 2 h at a
        // rate of 50 gives 25.00 per piece for 4 pieces and 100.00 for 0.
        const Decimal stueck = z.gebraucht.isZero() ? zahl(1) : z.gebraucht;
        const Decimal kostenTeil = runden(div(mul(z.istzeit, z.stundensatz), stueck), 2);
        t.zeilen.push_back({Value(z.pos), Value(z.werker), Value(z.kostenstelle), Value(z.arbeitsschritt.left(30)), Value(z.datum),
                            n(z.gefertigt, 3), n(z.sollMenge, 3), n(z.gebraucht, 3), n(mal60(z.sollzeit, minuten)),
                            n(mal60(z.istzeit, minuten)), n(mal60(sub(z.sollzeit, z.istzeit), minuten)), n(z.stundensatz), n(kostenTeil),
                            n(mal60(z.zeitTeil, minuten), 4), n(z.faktor), Value(z.beginn), Value(z.ende), Value(z.zgnr)});
    }
    return t;
}

std::vector<db::FieldMeta> summenspalten(const char* schluessel, const char* caption) {
    return {text(schluessel, caption, 60),           zahlfeld("sollzeit", "Sollzeit"),
            zahlfeld("sollkosten", "Sollkosten"),    zahlfeld("istzeit", "Istzeit"),
            zahlfeld("istkosten", "Istkosten"),      zahlfeld("Zeitdifferenz", "Zeitdifferenz"),
            zahlfeld("Kostendifferenz", "Kostendifferenz")};
}

// An unset sum means that the group has no such side; it is shown as an empty cell, while a real
// sum of 0 is shown as 0.
struct Summe {
    std::optional<Decimal> sollzeit, sollkosten, istzeit, istkosten;
};

// The times are converted before the difference is taken, so all three time cells share one unit;
// the costs are passed through unchanged.
void zeileAnhaengen(Tabelle& t, const QString& name, const Summe& s, bool minuten) {
    const auto m = [&](const std::optional<Decimal>& d) { return d ? std::optional<Decimal>(mal60(*d, minuten)) : std::nullopt; };
    const std::optional<Decimal> sz = m(s.sollzeit), iz = m(s.istzeit);
    t.zeilen.push_back({Value(name), n(sz), n(s.sollkosten), n(iz), n(s.istkosten), n(diff(sz, iz)), n(diff(s.sollkosten, s.istkosten))});
}

// The first value turns an unset sum into a set one, even when that value is 0.
std::optional<Decimal> plus(const std::optional<Decimal>& a, const Decimal& b) { return a ? add(*a, b) : b; }

// Per work step: the bookings' sums joined with the targets on the work step's id, both sides
// kept; a step known only from a target takes the target's name.
Tabelle proArbeitsschritt(const std::vector<Zeitzeile>& zeilen, const std::vector<Sollzeile>& soll, bool minuten) {
    Tabelle t;
    t.spalten = summenspalten("Arbeitsschritt", "Arbeitsschritt");
    std::map<QString, Summe> schritte;
    std::map<qint64, QString> nameVonId;
    for (const Zeitzeile& z : zeilen) {
        Summe& s = schritte[z.arbeitsschritt];
        s.istzeit = plus(s.istzeit, z.istzeit);
        // Rounded per booking before summing: three bookings of 0.333 h at 33.40 cost 11.12 each,
        // 33.36 together, where the unrounded sum would give 33.37.
        s.istkosten = plus(s.istkosten, runden(mul(z.istzeit, z.stundensatz), 2));
        // emplace keeps the first name met for an id, so one id leads to one name for the targets
        // below.
        nameVonId.emplace(z.arbNid, z.arbeitsschritt);
    }
    std::map<QString, std::pair<Decimal, Decimal>> ziele;
    for (const Sollzeile& s : soll) {
        const auto bekannt = nameVonId.find(s.arbNid);
        // The booked name wins over the target's: when id 7 was booked as "Sägen" and the target
        // calls it "Zuschnitt", the target lands in the row "Sägen".
        const QString name = bekannt != nameVonId.end() ? bekannt->second : s.arbeitsschritt;
        // Targets that end up with the same name are added together, and their sum is rounded once
        // afterwards.
        auto& [stunden, lohn] = ziele[name];
        stunden = add(stunden, s.sollzeit);
        lohn = add(lohn, s.solllohn);
    }
    for (const auto& [name, z] : ziele) {
        // Creates the group if nothing was booked on it; its actual times, actual costs and
        // differences then stay empty.
        Summe& s = schritte[name];
        s.sollzeit = runden(z.first, 2);
        s.sollkosten = runden(z.second, 2);
    }
    // The map's order makes the rows come out sorted by name.
    for (const auto& [name, s] : schritte)
        zeileAnhaengen(t, name, s, minuten);
    return t;
}

// Per worker or cost centre: target costs rounded per line, actual costs not.
Tabelle proGruppe(const std::vector<Zeitzeile>& zeilen, bool werker, bool minuten) {
    Tabelle t;
    t.spalten = werker ? summenspalten("werker", "Werker") : summenspalten("kostenstelle", "Kostenstelle");
    std::map<QString, Summe> gruppen;
    for (const Zeitzeile& z : zeilen) {
        // Grouping goes by the text itself, so lines with the same name share a row and lines with
        // an empty name form a group of their own.
        Summe& s = gruppen[werker ? z.werker : z.kostenstelle];
        // Targets come from the time lines here, not from the separate target list, so both sides
        // are filled in every row.
        s.sollzeit = plus(s.sollzeit, z.sollzeit);
        s.sollkosten = plus(s.sollkosten, runden(mul(z.sollzeit, z.stundensatz), 2));
        s.istzeit = plus(s.istzeit, z.istzeit);
        s.istkosten = plus(s.istkosten, mul(z.istzeit, z.stundensatz));
    }
    for (const auto& [name, s] : gruppen)
        zeileAnhaengen(t, name, s, minuten);
    return t;
}

}  // namespace

// Case is ignored because builders name columns like "SollMenge" while feld stores them in lower
// case.
int Tabelle::spalte(const QString& name) const {
    for (int i = 0; i < int(spalten.size()); ++i)
        if (spalten[std::size_t(i)].name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// The target list matters only to the view per work step. A value outside the enumeration falls
// through to the detail view.
Tabelle ansichtBauen(Ansicht ansicht, const std::vector<Zeitzeile>& zeilen, const std::vector<Sollzeile>& soll, bool minuten) {
    switch (ansicht) {
    case Ansicht::Arbeitsschritt:
        return proArbeitsschritt(zeilen, soll, minuten);
    case Ansicht::Werker:
        return proGruppe(zeilen, true, minuten);
    case Ansicht::Kostenstelle:
        return proGruppe(zeilen, false, minuten);
    case Ansicht::Detail:
        break;
    }
    return detail(zeilen, minuten);
}

db::Cursor& tabelleAblegen(db::DataSession& session, const QString& alias, const Tabelle& t) {
    db::Cursor& c = session.createCursor(alias, t.spalten);
    for (const std::vector<Value>& z : t.zeilen) {
        c.append();
        // The whole row is assigned at once, so its values must have the number and order of
        // t.spalten.
        c.rowAt(c.position()).values = z;
    }
    c.first();
    return c;
}

}  // namespace mivo::sales::postcosting
