/*
 * Turns a list's columns, type code and settings into an ordered table of paint rules and
 * evaluates that table cell by cell. The constructor adds a rule only where its condition holds,
 * and the order of the add() calls is the order of precedence, because style() lets a later rule
 * overwrite an earlier one on the same property. The colour hooks run in the constructor, once per
 * row, and the rules read their stored results by row index. The result set is referenced, so it
 * must outlive this object and keep its rows.
 */
#include "navigator/lists/RowColours.h"

#include "frame/core/Constants.h"
#include "schema/Fields.h"

#include <algorithm>

namespace F = mivo::fields;

namespace mivo::navigator::lists {

// Takes 0xRRGGBB: 0xFF8040 gives 255, 128, 64. Bits above the lower 24 are ignored.
QColor rgbColour(unsigned rgb) { return QColor(int((rgb >> 16) & 0xFF), int((rgb >> 8) & 0xFF), int(rgb & 0xFF)); }

namespace {
const QColor kBlack(0, 0, 0);
const QColor kRed(255, 0, 0);
const QColor kBlue(0, 0, 255);
bool numeric(ColumnKind k) { return k == ColumnKind::Number || k == ColumnKind::Integer; }
bool dated(ColumnKind k) { return k == ColumnKind::Date || k == ColumnKind::DateTime; }
QDate dateOf(const QVariant& v) { return v.typeId() == QMetaType::QDateTime ? v.toDateTime().date() : v.toDate(); }
}  // namespace

// Asking for Number also accepts Integer, and asking for Date also accepts DateTime; other kinds
// must match exactly. A column of the wrong kind counts as absent, so its rule is left out.
int RowColours::column(const QString& name, ColumnKind kind) const {
    const int c = rows_.column(name);
    if (c < 0)
        return -1;
    const ColumnKind k = rows_.kinds()[std::size_t(c)];
    const bool fits = kind == ColumnKind::Number ? numeric(k) : kind == ColumnKind::Date ? dated(k) : k == kind;
    return fits ? c : -1;
}

void RowColours::add(Property p, int column, std::function<QVariant(int, bool)> value) {
    rules_.push_back({p, column, std::move(value)});
}

RowColours::RowColours(const ResultSet& rows, int typeCode, const QHash<QString, QString>& settings,
                       const RowColourSources& sources, const QDate& today)
    : rows_(rows) {
    using P = Property;
    using K = ColumnKind;
    // The rules store copies of this lambda, or this itself, and so point back to the object: it
    // must stay where it was built and not be copied or moved.
    auto at = [this](int r, int c) -> const QVariant& { return rows_.value(r, c); };
    // Row 0 is record 1, odd, and takes gridbcolor2; row 1 takes gridbcolor1. A ticked row takes
    // gridselcolor in either case.
    auto alternating = [](int r, bool ticked) {
        // Record numbers count from 1: even ones take the first colour.
        return QVariant(rgbColour(ticked ? frame::gridselcolor : (r + 1) % 2 == 0 ? frame::gridbcolor1 : frame::gridbcolor2));
    };
    const bool strike = settings.value(QStringLiteral("nichtstreichen"), QStringLiteral("0")) == u"0";

    add(P::Background, -1, alternating);  // 1

    int done = -1;  // the last present done column (2, 4, 5)
    // The column is noted in done even when nothing is struck out, because rule 21 needs it. With
    // several done columns the last one decides: a row done in the first but not in the last is
    // not struck out.
    auto doneRule = [&](const char* name) {
        const int c = column(QString::fromUtf8(name), K::Logical);
        if (c < 0)
            return;
        done = c;
        if (strike)
            add(P::StrikeOut, -1, [=](int r, bool) { return QVariant(at(r, c).toBool()); });
    };
    doneRule(F::aufgaben::auf_lerledigt);                                                                  // 2
    if (column(F::aufgaben::auf_lerledigt, K::Logical) >= 0)                               // 2a
        if (const int prio = column(QStringLiteral("interne_nprio"), K::Number); prio >= 0)
            add(P::Foreground, -1, [=](int r, bool) { return QVariant(rgbColour(at(r, prio).toUInt())); });
    if (typeCode == 777 || typeCode == -777 || typeCode == 778 || typeCode == 779)             // 3
        add(P::Bold, 1, [](int, bool) { return QVariant(true); });
    doneRule("erledigt");                                                                       // 4
    doneRule("intern_erledigt");                                                                // 5
    // False gives black rather than no colour, so where this rule applies it also replaces the
    // priority colour of 2a.
    if (const int c = column(QStringLiteral("intern_erledigt2"), K::Logical); c >= 0)           // 6
        add(P::Foreground, -1, [=](int r, bool) { return QVariant(at(r, c).toBool() ? kBlue : kBlack); });
    if (const int c = column(QStringLiteral("interne_raff"), K::Number); c >= 0)                // 7
        add(P::Italic, -1, [=](int r, bool) { return QVariant(at(r, c).toDouble() != 0); });
    if (const int c = column(QStringLiteral("intern_anzahl"), K::Number); c >= 0)               // 8
        add(P::Foreground, -1, [=](int r, bool) {
            const int n = at(r, c).toInt();
            return QVariant(n == 2 ? kRed : n == 3 ? QColor(255, 128, 64) : kBlack);
        });
    if (const int c = column(QStringLiteral("intern_sperre"), K::Logical); c >= 0)              // 9
        add(P::Foreground, -1, [=](int r, bool) { return QVariant(at(r, c).toBool() ? kRed : kBlack); });
    if (const int c = column(QStringLiteral("intern_status"), K::Number); c >= 0)               // 10
        add(P::Foreground, -1, [=](int r, bool) { return QVariant(at(r, c).toInt() == 6 ? kRed : kBlack); });
    // The rule keeps its own copy of today, so a list left open past midnight is still judged by
    // the day it was built with.
    if (const int c = column(F::fertauftrag::far_dfdate, K::Date); c >= 0)                    // 11
        add(P::Foreground, -1, [=](int r, bool) {
            const QDate d = dateOf(at(r, c));
            return QVariant(d.isValid() && d <= today ? kRed : kBlack);
        });
    if (const int c = column(F::ticket::tic_dziel, K::Date); c >= 0) {                   // 12
        const int progress = rows.column(F::ticket::tic_nfortschritt);
        // With today the 10th, the 9th is red, the 10th to the 13th are orange and the 14th has no
        // colour. From a progress of 95 on, the date no longer matters.
        add(P::Foreground, -1, [=](int r, bool) {
            if (progress >= 0 && at(r, progress).toDouble() >= 95)
                return QVariant();
            const QDate d = dateOf(at(r, c));
            if (d.isValid() && d < today)
                return QVariant(kRed);
            if (d.isValid() && d <= today.addDays(3))
                return QVariant(QColor(255, 128, 0));
            return QVariant();
        });
    }
    if (column(QStringLiteral("netto_fällig"), K::Date) >= 0) {                                 // 13
        const int overdue = rows.column(QStringLiteral("tage_überfällig"));
        const int level = rows.column(QStringLiteral("mahnstufe"));
        add(P::Foreground, -1, [=](int r, bool) {
            if (overdue >= 0 && at(r, overdue).toDouble() > 0) {
                const int m = level >= 0 ? at(r, level).toInt() : 0;
                // Level 0 gives a red of 165, level 1 gives 205 and level 2 gives 245; level 3
                // would reach 285 and is capped at 255, the highest value QColor takes.
                return QVariant(QColor(std::min(255, m * 40 + 165), 0, 0));
            }
            return QVariant(QColor(0, 120, 10));
        });
    }
    const int abruf = column(QStringLiteral("intern_abruf"), K::Logical);
    const int prod = column(QStringLiteral("intern_lprod"), K::Logical);
    // intern_abruf wins over intern_lprod, and type code 2011 ignores the latter. intern_lprod
    // without intern_abruf adds no rule.
    if (abruf >= 0 && prod >= 0)                                                                // 14
        add(P::Foreground, -1, [=](int r, bool) {
            if (at(r, abruf).toBool())
                return QVariant(kBlue);
            return QVariant(typeCode != 2011 && at(r, prod).toBool() ? QColor(129, 37, 158) : kBlack);
        });
    else if (abruf >= 0)                                                                        // 14a
        add(P::Foreground, -1, [=](int r, bool) { return QVariant(at(r, abruf).toBool() ? kBlue : kBlack); });

    // 15, 16: the delivery-date colour, read once per row.
    auto deliveryRule = [&](int dateColumn, int onColumn) {
        if (dateColumn < 0 || !sources.deliveryDateColour)
            return;
        precomputed_.resize(std::size_t(rows.rowCount()));
        for (int r = 0; r < rows.rowCount(); ++r)
            precomputed_[std::size_t(r)] = sources.deliveryDateColour(rows.id(r), dateOf(rows.value(r, dateColumn)));
        add(P::Foreground, onColumn, [this](int r, bool) { return QVariant(rgbColour(precomputed_[std::size_t(r)])); });
    };
    if (typeCode == 11 && settings.value(QStringLiteral("LieferterminAuftragNichtAktualisieren"), QStringLiteral("0")) != u"1") {
        const int c = column(F::auftrag::auf_dldate, K::Date);
        int shown = -1;
        // Picks the first column whose name contains the field name, in upper or lower case; the
        // date colour is confined to it.
        for (int i = 0; c >= 0 && i < rows.names().size() && shown < 0; ++i)
            if (rows.names()[i].contains(F::auftrag::auf_dldate, Qt::CaseInsensitive))
                shown = i;
        deliveryRule(c, shown);
    }
    if (typeCode == 53)
        deliveryRule(column(QStringLiteral("nächste_ausführung"), K::Date), -1);

    // Index 8 is the ninth column, hence the test for more than eight. Without a column ist the
    // whole amount counts as the difference, so 12 against 10 and 12 alone both turn orange.
    if (const int c = column(QStringLiteral("ausgabe"), K::Number); c >= 0 && rows.names().size() > 8) {  // 17
        const int ist = rows.column(QStringLiteral("ist"));
        add(P::Foreground, 8, [=](int r, bool) {
            const double diff = at(r, c).toDouble() - (ist >= 0 ? at(r, ist).toDouble() : 0.0);
            return QVariant(diff != 0 ? QColor(255, 128, 0) : kBlack);
        });
    }
    if (typeCode == 1) {                                                                        // 18
        const int contact = rows.column(QStringLiteral("intern_nansprech"));
        // Without the contact column every row is bold.
        add(P::Bold, -1, [=](int r, bool) { return QVariant(contact < 0 || at(r, contact).toLongLong() == 0); });
    }
    if (const int c = column(QStringLiteral("intern_lfix"), K::Logical); c >= 0)                // 19
        add(P::Bold, -1, [=](int r, bool) { return QVariant(at(r, c).toBool()); });
    if (typeCode == 26 && sources.absenceDayColour && rows.names().size() > 1) {                // 20
        const int person = rows.column(QStringLiteral("interne_perid"));
        const int day = rows.column(F::arbeitszeitist::azi_ddatum);
        if (person >= 0 && day >= 0) {
            dayColours_.resize(std::size_t(rows.rowCount()));
            for (int r = 0; r < rows.rowCount(); ++r)
                dayColours_[std::size_t(r)] = sources.absenceDayColour(rows.value(r, person).toLongLong(), dateOf(rows.value(r, day)));
            // A row without a day colour returns an invalid variant, so column 1 falls to the
            // default background there, not to the stripe of rule 1.
            add(P::Background, 1, [this](int r, bool) {
                const auto& c = dayColours_[std::size_t(r)];
                return c ? QVariant(rgbColour(*c)) : QVariant();
            });
        }
    }
    // Being last on the background and covering all columns, this rule replaces 1 and 20. It
    // therefore has to supply the stripes and the selection colour itself; a done row that is
    // ticked shows the selection colour, not green.
    if (!strike && done >= 0)                                                                   // 21
        add(P::Background, -1, [=](int r, bool ticked) {
            if (!ticked && at(r, done).toBool())
                return QVariant(QColor(151, 224, 133));
            return alternating(r, ticked);
        });
    if (settings.value(QStringLiteral("toblin_din"), QStringLiteral("0")) == u"1")             // 22
        if (const int c = column(QStringLiteral("p18"), K::Logical); c >= 0)
            add(P::Italic, -1, [=](int r, bool) { return QVariant(at(r, c).toBool()); });
}

CellStyle RowColours::style(int row, int col, bool ticked) const {
    CellStyle s;
    // One slot per Property, indexed by its enum value; a further property needs a larger array.
    std::optional<QVariant> found[5];
    for (const Rule& rule : rules_)
        if (rule.column < 0 || rule.column == col)
            found[int(rule.property)] = rule.value(row, ticked);
    auto colour = [&](Property p) { return found[int(p)] ? found[int(p)]->value<QColor>() : QColor(); };
    auto flag = [&](Property p) { return found[int(p)] && found[int(p)]->toBool(); };
    s.background = colour(Property::Background);
    s.foreground = colour(Property::Foreground);
    s.bold = flag(Property::Bold);
    s.italic = flag(Property::Italic);
    s.strikeOut = flag(Property::StrikeOut);
    return s;
}

}  // namespace mivo::navigator::lists
