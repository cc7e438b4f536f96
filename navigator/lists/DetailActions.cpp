/*
 * Decides what a click in the detail grid means, without opening anything itself. Each function
 * reads the result set and the list's type code and returns a description of the form to open, the
 * buttons to show, the rows ticked or the action to run. Cells are looked up by column name, and a
 * column or row that is absent reads as null, so ids become 0 and texts empty.
 */
#include "navigator/lists/DetailActions.h"

#include "platform/db/Decimal.h"
#include "schema/Fields.h"
#include "navigator/lists/TypeCodes.h"

#include <cmath>
#include <algorithm>
#include <cstdlib>

namespace F = mivo::fields;

namespace mivo::navigator::lists {

namespace {

// The detail row's value of `name`; null when the grid has no such column.
QVariant cell(const ResultSet& detail, int row, const QString& name) {
    const int c = detail.column(name);
    return c < 0 || row < 0 || row >= detail.rowCount() ? QVariant() : detail.value(row, c);
}

// 0 stands for a missing column, a null and a value that is no number alike, so callers can test
// for "no id" in one way.
qint64 idOf(const ResultSet& detail, int row, const char* name) {
    return cell(detail, row, QString::fromLatin1(name)).toLongLong();
}

// Half away from zero on the decimal value, not on its binary neighbour.
double toTwoPlaces(double v) {
    // 1.005 is stored slightly below its decimal value, so v * 100.0 falls short of 100.5 and
    // would round to 1.00; the decimal gives 1.01. The binary way remains for values the decimal
    // type cannot take.
    const std::optional<db::Decimal> d = db::Decimal::fromDouble(v);
    const std::optional<db::Decimal> r = d ? d->rescaled(2) : std::nullopt;
    return r ? r->toDouble() : std::round(v * 100.0) / 100.0;
}

// Read-only applies in the main window without the right to edit; a picker leaves the flag false.
DetailOpen form(const QString& name, QVariantList args, const DetailContext& ctx) {
    DetailOpen o;
    o.kind = DetailOpen::Kind::Form;
    o.call.form = name;
    o.call.args = std::move(args);
    o.call.readOnly = ctx.mainWindow && !ctx.mayEdit;
    return o;
}

// A position form in the main window; in a picker (or under a sub-type) the position is the
// picker's answer.
DetailOpen positionOrPick(const QString& formName, qint64 id, const DetailContext& ctx) {
    if (ctx.mainWindow && ctx.subtype == 0)
        return form(formName, {id}, ctx);
    DetailOpen o;
    o.kind = DetailOpen::Kind::Pick;
    o.npos = id;
    return o;
}

}  // namespace

// Tests the type codes from top to bottom, and the first match decides. An unknown code, or a row
// outside the grid, returns the default DetailOpen.
DetailOpen detailDoubleClick(const ResultSet& detail, int row, const std::vector<int>& tickedRows, const DetailContext& ctx) {
    if (row < 0 || row >= detail.rowCount())
        return {};
    if (ctx.mainWindow && !ctx.mayOpen)
        return {DetailOpen::Kind::NoRight};
    const int t = ctx.typeCode;
    // For lists whose rows may lack the id: with id 0 nothing is opened. The form passed in is
    // built beforehand in either case, which costs little as it is just a description.
    const auto some = [](qint64 id, DetailOpen open) { return id != 0 ? open : DetailOpen{}; };
    if (t == -3002)
        return some(idOf(detail, row, F::auftragdetail::adt_nid), form(QStringLiteral("position"), {idOf(detail, row, F::auftragdetail::adt_nid)}, ctx));
    if (t == 9599 || t == -9599)
        return some(idOf(detail, row, F::tagplan::tag_nid), form(QStringLiteral("tagplan"), {idOf(detail, row, F::tagplan::tag_nid)}, ctx));
    if (t == 1) {
        if (ctx.page <= 1)
            return form(QStringLiteral("adresse"), {idOf(detail, row, F::adresse::adr_nid)}, ctx);
        // Pages 2 to 5 all hold documents and open the same form; page 6 opens a task, and later
        // pages open nothing.
        if (ctx.page <= 5) {
            DetailOpen o = form(QStringLiteral("auftrag"), {idOf(detail, row, F::auftrag::auf_nid)}, ctx);
            if (ctx.page == 2)
                o.aktNtyp = 10;  // the inquiries page opens its documents as inquiries
            return o;
        }
        if (ctx.page == 6)
            return form(QStringLiteral("aufgab"), {idOf(detail, row, "nr")}, ctx);
        return {};
    }
    if (t == 65)
        return form(QStringLiteral("auftrag"), {idOf(detail, row, F::auftrag::auf_nid)}, ctx);
    if (t == 40) {
        // With several rows ticked the form gets no arguments, so the clicked row plays no part.
        if (tickedRows.size() > 1) {
            DetailOpen o = form(QStringLiteral("werker"), {}, ctx);
            o.treeRefresh = true;
            return o;
        }
        // Quantity times te plus tr: 10 * 1.5 + 20 gives 35.
        const double target = cell(detail, row, QStringLiteral("menge")).toDouble() * cell(detail, row, QStringLiteral("te")).toDouble() +
                              cell(detail, row, QStringLiteral("tr")).toDouble();
        // The arguments are positional, so their order must match what the form expects.
        return form(QStringLiteral("tagplan"),
                    {idOf(detail, row, "interne_id"), idOf(detail, row, "interne_plaid"), idOf(detail, row, "interne_arbid"),
                     toTwoPlaces(target), idOf(detail, row, "interne_solid"), idOf(detail, row, "interne_adtid")},
                    ctx);
    }
    if (t == -508)
        return some(idOf(detail, row, "interne_aufid"), form(QStringLiteral("auftrag"), {idOf(detail, row, "interne_aufid")}, ctx));
    if (t == -2002)
        return form(QStringLiteral("artikel"), {idOf(detail, row, F::artikel::art_nid)}, ctx);
    if (t == 7)
        return some(idOf(detail, row, F::artikel::art_nid), form(QStringLiteral("artikel"), {idOf(detail, row, F::artikel::art_nid)}, ctx));
    if (isOneOf(t, {1012, 1002, -3001, -1002, -1012})) {
        // Both switches must be on for the position form; otherwise this list opens the purchase
        // form like its neighbours.
        if (t == -3001 && ctx.productionChanges && ctx.box1)
            return form(QStringLiteral("position"), {idOf(detail, row, F::auftragdetail::adt_nid)}, ctx);
        return form(QStringLiteral("bestell"), {idOf(detail, row, F::bestell::bes_nid)}, ctx);
    }
    // The sign is dropped here, so -1013 acts like 1013. The lists further down compare the signed
    // code.
    if (isOneOf(std::abs(t), {1013, 1062, 2062, 2063, 53, 3013}))
        return form(QStringLiteral("auftrag"), {idOf(detail, row, F::auftrag::auf_nid)}, ctx);
    if (t == 9501)
        return form(QStringLiteral("position_zeit"), {idOf(detail, row, F::sollzeit::sol_nid)}, ctx);
    if (isOneOf(t, {9, 10, 11, 13, 14, 51, 114, 666, 665, 1111, 214, 2011}))
        return positionOrPick(QStringLiteral("position"), idOf(detail, row, F::auftragdetail::adt_nid), ctx);
    if (isOneOf(t, {12, 19, 112, 119, 2012, 3012, 4012, 5012, 1214}))
        return positionOrPick(QStringLiteral("position2"), idOf(detail, row, F::bestelldetails::bdt_nid), ctx);
    if (t == 8) {
        const int month = detail.column(QStringLiteral("nmonat"));
        if (month < 0)
            return {};
        // Year view: the first column is the month name, the following ones the days 1 to 31.
        const QDate day(ctx.aktDatum.year(), detail.value(row, month).toInt(), ctx.column);
        if (!day.isValid())
            return {};
        // The month view carries the person in each row; the year view has no such column, so the
        // person comes from the row of the main list.
        const qint64 person = detail.column(F::person::per_nid) >= 0 ? idOf(detail, row, F::person::per_nid) : ctx.listRowId;
        // Without a lookup function the record id is 0; the day is passed along as well.
        DetailOpen o = form(QStringLiteral("ticketzeiten"), {ctx.dayRecord ? ctx.dayRecord(person, day) : qint64(0), 0, day}, ctx);
        o.aktNuser = person;
        return o;
    }
    return {};
}

// Collects what a single click changes around the grid: the current position, the costing button
// and, on the address page, the sum buttons. Parts that do not apply keep their defaults.
DetailClick detailClicked(const ResultSet& detail, int row, int typeCode, int page,
                          const std::function<bool(qint64 position)>& positionCosting) {
    DetailClick out;
    if (row < 0 || row >= detail.rowCount())
        return out;
    if (detail.column(F::auftragdetail::adt_nid) >= 0) {
        out.npos = idOf(detail, row, F::auftragdetail::adt_nid);
        // The lookup comes last in the chain, so it runs just for the three lists that can show
        // the button and for a real position.
        out.costingButton = isOneOf(typeCode, {9, 10, 11}) && out.npos != 0 && positionCosting && positionCosting(out.npos);
    }
    if (typeCode == 1 && page <= 1) {
        const auto text = [&](const char* name) { return cell(detail, row, QString::fromLatin1(name)).toString().trimmed(); };
        std::vector<SumButton> sums;
        const QString phone = QStringLiteral("TELEFON.BMP");
        // The order is tied to sumButtonAction(): buttons 1 to 3 dial and button 4 mails. The
        // contact person comes fifth, for which that function has no action.
        for (const char* name : {"telefon", "telefon_privat", "mobiltelefon"})
            sums.push_back({text(name), phone, !text(name).isEmpty()});
        sums.push_back({text("email"), QStringLiteral("POSTKLEIN.BMP"), !text("email").isEmpty()});
        sums.push_back({text("ansprechpartner"), QString(), true});
        out.sums = std::move(sums);
    }
    return out;
}

// Takes the old ticks by value and returns the new set, sorted and without duplicates. The tick
// column toggles one row; a click elsewhere selects as in a file list, with Ctrl adding and Shift
// extending.
std::vector<int> detailTicksAfterRelease(std::vector<int> ticked, int row, bool onTickColumn, bool shift, bool ctrl,
                                         int typeCode) {
    std::sort(ticked.begin(), ticked.end());
    ticked.erase(std::unique(ticked.begin(), ticked.end()), ticked.end());
    const auto it = std::find(ticked.begin(), ticked.end(), row);
    // In lists 9599 and -9599 a click outside the tick column leaves the ticks unchanged.
    if (onTickColumn || std::abs(typeCode) == 9599) {
        if (onTickColumn) {
            if (it == ticked.end())
                ticked.push_back(row);
            else
                ticked.erase(it);
        }
    } else {
        // The range starts at the lowest ticked row, which must be read before the list is
        // cleared. With 4 and 7 ticked, Shift on row 2 adds 2 to 4 and gives 2, 3, 4, 7.
        const int first = ticked.empty() ? row : ticked.front();
        if (!shift && !ctrl)
            ticked.clear();
        ticked.push_back(row);
        if (shift)
            for (int r = std::min(first, row); r <= std::max(first, row); ++r)
                ticked.push_back(r);
    }
    // The clicked row and the range overlap each other and the old ticks, so duplicates are
    // removed again.
    std::sort(ticked.begin(), ticked.end());
    ticked.erase(std::unique(ticked.begin(), ticked.end()), ticked.end());
    return ticked;
}

// The article goes first and the position last; the fixed values between them hold their places in
// the argument list.
nav::EntryFormCall calculationArticleCall(qint64 article, qint64 position) {
    nav::EntryFormCall call;
    call.form = QStringLiteral("artikel");
    call.args = {article, qint64(-1), 0, qint64(0), position};
    return call;
}

std::optional<nav::EntryFormCall> openkalkCall(const ResultSet& detail, int row) {
    // Also covers a grid without this column and a row out of range, since both read as 0.
    const qint64 article = idOf(detail, row, "kalk");
    if (article == 0)
        return std::nullopt;
    return calculationArticleCall(article, idOf(detail, row, F::auftragdetail::adt_nid));
}

// Buttons count from 1. The caption itself is the number, address or search text, so a blank one
// does nothing; the month buttons of list 8 ignore it.
SumAction sumButtonAction(int typeCode, int button, const QString& caption) {
    const QString text = caption.trimmed();
    if (typeCode == 1) {
        if (button >= 1 && button <= 3 && !text.isEmpty())
            return {SumAction::Kind::Dial, text};
        if (button == 4 && !text.isEmpty())
            return {SumAction::Kind::Mail, text};
    } else if (typeCode == 8) {
        if (button == 1)
            return {SumAction::Kind::MonthBack, {}};
        if (button == 3)
            return {SumAction::Kind::MonthForward, {}};
    } else if (typeCode == -508 && button >= 1 && button <= 10 && !text.isEmpty()) {
        return {SumAction::Kind::Search, text};
    }
    return {};
}

}  // namespace mivo::navigator::lists
