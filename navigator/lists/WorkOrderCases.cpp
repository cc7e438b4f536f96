// The lists of work orders (all, and those worked on one day), order positions for the
// assignment of workers, and the small material catalogues: cutting gases, units, drawings,
// materials.
#include "schema/Fields.h"
#include "navigator/lists/CaseColumns.h"

#include <cstdlib>

namespace mivo::navigator::lists {

namespace {

namespace F = mivo::fields;
using namespace cols;

// These aliases tie the joins to the columns: workOrderJoins brings them in and the column calls
// name them again, so both sides must use the same constant.
const QString kPosition = QString::fromUtf8(F::auftragdetail::kTable);
const QString kOrder = QString::fromUtf8(F::auftrag::kTable);
const QString kAddress = QString::fromUtf8(F::adresse::kTable);
// The same reached through the work order's bill-of-material line.
const QString kLine = QString::fromUtf8(F::stueckliste::kTable);
const QString kBill = QString::fromUtf8(F::stueckliste2::kTable);
// Position, order and address occur twice in one query, once for each way to the order, so the
// second way needs names of its own.
const QString kBillPosition = QStringLiteral("auftragdetail2");
const QString kBillOrder = QStringLiteral("auftrag2");
const QString kBillAddress = QStringLiteral("adresse2");

// A work order belongs to an order position directly or through a line of an order bill of
// material. Several lines naming the same work order would repeat it: the earliest line stands
// for all, so the list keeps one row per work order.
void workOrderJoins(ListQuery& q) {
    namespace W = F::fertauftrag;
    namespace S = F::stueckliste;
    // Each join reads its key from the alias joined before it, so position, order and address must
    // follow in this order.
    leftJoin(q, F::auftragdetail::kTable, {}, own(q, W::far_nadtid), F::auftragdetail::adt_nid);
    leftJoin(q, F::auftrag::kTable, {}, at(q, kPosition, F::auftragdetail::adt_naufid), F::auftrag::auf_nid);
    leftJoin(q, F::adresse::kTable, {}, at(q, kOrder, F::auftrag::auf_nadrid), F::adresse::adr_nid);
    // The second way starts from this one line. When there is none, the joins below it find
    // nothing, and the null id of auftrag2 makes preferred take the work order's own values.
    q.join(false, kLine, kLine, earliestRow(q, kLine, S::kTable, S::stu_nid, S::stu_nfarid, own(q, W::far_nid)));
    leftJoin(q, F::stueckliste2::kTable, {}, at(q, kLine, S::stu_nst2id), F::stueckliste2::st2_nid);
    leftJoin(q, F::auftragdetail::kTable, kBillPosition, at(q, kBill, F::stueckliste2::st2_nadtid), F::auftragdetail::adt_nid);
    leftJoin(q, F::auftrag::kTable, kBillOrder, at(q, kBillPosition, F::auftragdetail::adt_naufid), F::auftrag::auf_nid);
    leftJoin(q, F::adresse::kTable, kBillAddress, at(q, kBillOrder, F::auftrag::auf_nadrid), F::adresse::adr_nid);
}

// The value through the bill of material when the order is reached that way, else through
// the work order's own position.
QString preferred(const ListQuery& q, const QString& billAlias, const QString& ownAlias, const char* field) {
    // The choice rests on the order's id, not on the field itself: when the bill's order exists
    // but its field is null, the result is null instead of a value from a different order. The
    // aliases must be joined already, so workOrderJoins has to run first.
    return QStringLiteral("(CASE WHEN %1 IS NOT NULL THEN %2 ELSE %3 END)")
        .arg(at(q, kBillOrder, F::auftrag::auf_nid), at(q, billAlias, field), at(q, ownAlias, field));
}

void workOrders(ListQuery& q, const ListRequest& r, CaseState& s) {
    namespace W = F::fertauftrag;
    namespace A = F::auftrag;
    namespace P = F::auftragdetail;
    s.datePicker = true;
    if (r.typeCode == -9502) {
        // One row per time booking of the list date.
        namespace I = F::istzeit;
        const QString booking = QString::fromUtf8(I::kTable), worker = QString::fromUtf8(F::person::kTable);
        leftJoin(q, F::auftragdetail::kTable, {}, own(q, W::far_nadtid), P::adt_nid);
        leftJoin(q, F::auftrag::kTable, {}, at(q, kPosition, P::adt_naufid), A::auf_nid);
        leftJoin(q, F::adresse::kTable, {}, at(q, kOrder, A::auf_nadrid), F::adresse::adr_nid);
        // These two are inner joins: a work order without a booking, or a booking whose person
        // isn't found, gives no row.
        joinOn(q, true, I::kTable, {}, own(q, W::far_nid), I::ist_nfarid);
        joinOn(q, true, F::person::kTable, {}, at(q, booking, I::ist_nperid), F::person::per_nid);
        field(q, W::far_nextid);
        fieldOf(q, kAddress, F::adresse::adr_cmatch, "kunde");
        fieldOf(q, kOrder, A::auf_cbetreff, "Projekt");
        fields(q, {W::far_cbez, W::far_ddate, W::far_lfrei});
        fieldOf(q, worker, F::person::per_cname, "Werker");
        fieldOf(q, booking, I::ist_tbeginn, "Begonnen");
        fieldOf(q, booking, I::ist_ddatum, "Ende");
        // An invalid list date falls back to today.
        const QDate day = r.date.isValid() ? r.date : QDate::currentDate();
        s.replacesBaseFilter = true;
        // Bookings are picked by ist_ddatum, the column shown as Ende, so one begun the evening
        // before still counts for the day it ended.
        q.where(dateIn(at(q, booking, I::ist_ddatum), day, day.addDays(1)));
        // The bookings of one work order by their start.
        q.setOrder({own(q, W::far_nextid), q.idRef(), at(q, booking, I::ist_tbeginn)});
        // Leaving here keeps workOrderJoins from adding the position, order and address joins a
        // second time.
        return;
    }
    workOrderJoins(q);
    field(q, W::far_nextid);
    text(q, QStringLiteral("auftrag"), preferred(q, kBillOrder, kOrder, A::auf_cfaufnr));
    text(q, QStringLiteral("pos"), preferred(q, kBillPosition, kPosition, P::adt_npos));
    fieldOf(q, kLine, F::stueckliste::stu_cpos, "stücklistenpos");
    // Through a bill of material the position's quantity is multiplied by the line's: 4 on the
    // position and 2.5 on the line give 10. Otherwise the quantity of the work order's own
    // position is used; both are rounded to two places.
    number(q, QStringLiteral("menge"),
           QStringLiteral("(CASE WHEN %1 IS NOT NULL THEN round(%2 * %3, 2) ELSE round(%4, 2) END)")
               .arg(at(q, kBillPosition, P::adt_nid), at(q, kBillPosition, P::adt_nmenge), at(q, kLine, F::stueckliste::stu_nbmenge),
                    at(q, kPosition, P::adt_nmenge)));
    text(q, QStringLiteral("kunde"), preferred(q, kBillAddress, kAddress, F::adresse::adr_cmatch));
    text(q, QStringLiteral("betreff"), preferred(q, kBillOrder, kOrder, A::auf_cbetreff));
    fields(q, {W::far_cbez, W::far_ddate, W::far_lfrei, W::far_dinfert, W::far_dfdate, W::far_dfertig});
    fieldOf(q, kLine, F::stueckliste::stu_nid, "intern_nstuid");
    // With the box ticked, code 9501 keeps only work orders whose far_dfertig isn't set; for other
    // codes the box has no effect here.
    if (r.typeCode == 9501 && r.box[1])
        q.where(sql(QStringLiteral("NOT ") + dateSet(q, own(q, W::far_dfertig))));
}

// Positions of orders (kind 11) to which workers are assigned; other lists of positions show
// every field.
void orderPositions(ListQuery& q, const ListRequest& r, CaseState&) {
    namespace A = F::auftrag;
    namespace P = F::auftragdetail;
    // The sign doesn't matter: 9599 and -9599 both give the short list.
    if (std::abs(r.typeCode) != 9599) {
        q.allFields();
        return;
    }
    // The kind is part of an inner join's condition, so positions of other kinds of document drop
    // out of the list altogether.
    Sql order = sql(QStringLiteral("%1 = %2 AND %3 = ?").arg(own(q, P::adt_naufid), joining(kOrder, A::auf_nid), joining(kOrder, A::auf_nstatus)),
                    {11});
    q.join(true, kOrder, kOrder, order);
    leftJoin(q, F::adresse::kTable, {}, at(q, kOrder, A::auf_nadrid), F::adresse::adr_nid);
    fieldOf(q, kOrder, A::auf_cfaufnr, "Nr");
    fieldOf(q, kAddress, F::adresse::adr_cmatch, "Kunde");
    fields(q, {P::adt_nmenge, P::adt_cprodukt});
    fieldOf(q, kOrder, A::auf_nid, "interne_aufid");
    fieldOf(q, kOrder, A::auf_nadrid, "interne_adrid");
}

// Turns a gas number into its name, so 2 reads "Sauerstoff". Both gas columns of cuttingGases go
// through it and share one wording.
Sql gasText(const ListQuery& q, const QString& ref) {
    return textCase(q, ref, {{1, "Stickstoff"}, {2, "Sauerstoff"}, {3, "Wasser"}}, QStringLiteral("-"));
}

void cuttingGases(ListQuery& q, const ListRequest&, CaseState&) {
    namespace G = F::schneidgas_mat;
    fields(q, {G::sgs_nid, G::sgs_cbysmat});
    q.column(QStringLiteral("Schneidgas"), gasText(q, own(q, G::sgs_ngas)), ColumnKind::Text);
    field(q, G::sgs_ndickgas2);
    q.column(QStringLiteral("Schneidgas2"), gasText(q, own(q, G::sgs_ngas2)), ColumnKind::Text);
}

// The unit columns are the listed row's; the second unit only names what this row translates.
void units(ListQuery& q, const ListRequest&, CaseState&) {
    namespace U = F::mengeneinheit;
    const QString translated = QStringLiteral("mengeneinheit2");
    leftJoin(q, F::sprachen::kTable, {}, own(q, U::ein_nsprid), F::sprachen::spr_nid);
    // The unit table is joined to itself, which needs an alias: ein_neinid holds the id of the
    // unit this row translates, and a row without one has an empty Übersetzung_für.
    leftJoin(q, U::kTable, translated, own(q, U::ein_neinid), U::ein_nid);
    fields(q, {U::ein_nid, U::ein_cbez, U::ein_nvpe, U::ein_cunece});
    fieldOf(q, QString::fromUtf8(F::sprachen::kTable), F::sprachen::spr_clang, "Sprache");
    fieldOf(q, translated, U::ein_cbez, "Übersetzung_für");
}

void drawings(ListQuery& q, const ListRequest& r, CaseState&) {
    namespace Z = F::zeichnungen;
    // Creator and editor both come from person, so each gets its own alias; the same words serve
    // as column names.
    const QString creator = QStringLiteral("ersteller"), editor = QStringLiteral("bearbeiter");
    leftJoin(q, F::person::kTable, creator, own(q, Z::zei_nerstuser), F::person::per_nid);
    leftJoin(q, F::person::kTable, editor, own(q, Z::zei_nuser), F::person::per_nid);
    fields(q, {Z::zei_cnr, Z::zei_nrev, Z::zei_cbez, Z::zei_derst});
    fieldOf(q, creator, F::person::per_cname, "ersteller");
    field(q, Z::zei_dlaen);
    fieldOf(q, editor, F::person::per_cname, "bearbeiter");
    field(q, Z::zei_lerledigt, "intern_erledigt");
    // The box narrows the list to drawings not marked as done.
    if (r.box[1])
        q.where(q.isFalse(own(q, Z::zei_lerledigt)));
}

void materials(ListQuery& q, const ListRequest&, CaseState&) {
    namespace W = F::werkstoff;
    // A material without a group stays in the list with an empty werkstoffgruppe.
    leftJoin(q, F::werkstoffgrp::kTable, {}, own(q, W::wer_nwgpid), F::werkstoffgrp::wgp_nid);
    fields(q, {W::wer_cbez, W::wer_ngew});
    fieldOf(q, QString::fromUtf8(F::werkstoffgrp::kTable), F::werkstoffgrp::wgp_ckbez, "werkstoffgruppe");
}

}  // namespace

// Keyed by main table like workCases. The two sets name different tables, and a table entered in
// both would have two competing cases.
std::vector<std::pair<QString, ListCase>> workOrderCases() {
    return {{QString::fromUtf8(F::fertauftrag::kTable), workOrders},
            {QString::fromUtf8(F::auftragdetail::kTable), orderPositions},
            {QString::fromUtf8(F::schneidgas_mat::kTable), cuttingGases},
            {QString::fromUtf8(F::mengeneinheit::kTable), units},
            {QString::fromUtf8(F::zeichnungen::kTable), drawings},
            {QString::fromUtf8(F::werkstoff::kTable), materials}};
}

}  // namespace mivo::navigator::lists
