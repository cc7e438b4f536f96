// The work order lists (through the position or a bill-of-material line, and one day's
// bookings), the order positions for workers and the small material catalogues.
#include "tests/navigator/lists/CaseTable.h"

namespace mivo::test {
namespace {

using navigator::lists::ListRequest;

// Seeds one tenant whose ids are the ones expected in the case table, so a changed value here has
// to be followed there. The ten named tables are created first because most of the inserts write
// into them; person and auftragdetail are filled without being named, so they must exist before
// this runs.
void fill(ListTenant& t) {
    createSchemaTables(*t.db, {"fertauftrag", "stueckliste", "stueckliste2", "istzeit", "schneidgas_mat", "mengeneinheit", "sprachen",
                               "zeichnungen", "werkstoff", "werkstoffgrp"});
    t.address(1, QStringLiteral("Alpha"), QStringLiteral("Alpha GmbH"));
    t.address(2, QStringLiteral("Beta"), QStringLiteral("Beta AG"));
    t.insert(QStringLiteral("person"), {{"per_nid", 7}, {"per_cname", QStringLiteral("Meier")}});
    t.insert(QStringLiteral("person"), {{"per_nid", 8}, {"per_cname", QStringLiteral("Schulz")}});
    // Documents 50 and 51 are created with 11 and document 52 with 10. That difference decides the
    // worker positions case: position 502 hangs on 52 and is absent from the expected {500, 501}.
    t.document(50, 11, QStringLiteral("AU-1"), 1, QDate(2024, 5, 1), {{"auf_cbetreff", QStringLiteral("Halle")}});
    t.document(51, 11, QStringLiteral("AU-2"), 2, QDate(2024, 5, 2), {{"auf_cbetreff", QStringLiteral("Tor")}});
    t.document(52, 10, QStringLiteral("AN-1"), 1, QDate(2024, 5, 3));
    t.insert(QStringLiteral("auftragdetail"), {{"adt_nid", 500}, {"adt_naufid", 50}, {"adt_npos", QStringLiteral("1")}, {"adt_nmenge", 4},
                                               {"adt_cprodukt", QStringLiteral("Träger")}});
    t.insert(QStringLiteral("auftragdetail"), {{"adt_nid", 501}, {"adt_naufid", 51}, {"adt_npos", QStringLiteral("2")}, {"adt_nmenge", 3}});
    t.insert(QStringLiteral("auftragdetail"), {{"adt_nid", 502}, {"adt_naufid", 52}, {"adt_npos", QStringLiteral("1")}, {"adt_nmenge", 1}});
    // Work order 2 has no far_nadtid of its own, so its order is reached in steps: the stueckliste
    // line with stu_nfarid 2 points to this row 60, which points to position 501, which belongs to
    // document 51, AU-2 for Beta.
    t.insert(QStringLiteral("stueckliste2"), {{"st2_nid", 60}, {"st2_nadtid", 501}, {"st2_naufid", 51}});
    // Two lines name work order 2: the earlier one stands for it.
    t.insert(QStringLiteral("stueckliste"), {{"stu_nid", 70}, {"stu_nfarid", 2}, {"stu_nst2id", 60}, {"stu_nbmenge", 2.5},
                                             {"stu_cpos", QStringLiteral("1.1")}});
    // The amounts differ so that the choice of line shows: position 501 has quantity 3, so the
    // earlier line gives 3 x 2.5 = 7.5, while this one would give 27. Joining both lines would
    // list work order 2 twice.
    t.insert(QStringLiteral("stueckliste"), {{"stu_nid", 71}, {"stu_nfarid", 2}, {"stu_nst2id", 60}, {"stu_nbmenge", 9}});
    // Work order 1 names position 500 directly and has no bill-of-material line, which is why its
    // stücklistenpos is expected to be empty and its quantity is the position's plain 4.
    t.insert(QStringLiteral("fertauftrag"), {{"far_nid", 1}, {"far_nextid", QStringLiteral("FA-1")}, {"far_nadtid", 500},
                                             {"far_cbez", QStringLiteral("Laser")}});
    t.insert(QStringLiteral("fertauftrag"), {{"far_nid", 2}, {"far_nextid", QStringLiteral("FA-2")}});
    // The finishing date is what sets this order apart from order 1 on the same position: it drops
    // out of {1, 2, 3} once box[1] is set.
    t.insert(QStringLiteral("fertauftrag"), {{"far_nid", 3}, {"far_nextid", QStringLiteral("FA-3")}, {"far_nadtid", 500},
                                             {"far_dfertig", QDate(2024, 5, 1)}});
    // The end of a booking goes into ist_ddatum, the begin into ist_tbeginn.
    auto booking = [&](qint64 id, qint64 order, qint64 person, QDateTime from, QDateTime to) {
        t.insert(QStringLiteral("istzeit"), {{"ist_nid", id}, {"ist_nfarid", order}, {"ist_nperid", person}, {"ist_tbeginn", from},
                                             {"ist_ddatum", to}});
    };
    // The expected bookings hold only while the case table lists this very day.
    const QDate day(2024, 5, 15);
    // Ids run against the clock here: Schulz's booking from 10:00 has the lower id, Meier's from
    // 7:00 the higher one. The case expects Meier as the Werker of order 1, the person who began
    // first.
    booking(1, 1, 8, QDateTime(day, QTime(10, 0)), QDateTime(day, QTime(11, 0)));
    booking(2, 1, 7, QDateTime(day, QTime(7, 0)), QDateTime(day, QTime(9, 0)));
    // Lies wholly on the day before and must stay out; if it were listed, order 2 would appear
    // twice instead of once in {1, 1, 2}.
    booking(3, 2, 7, QDateTime(day.addDays(-1), QTime(7, 0)), QDateTime(day.addDays(-1), QTime(9, 0)));
    // Ends in the last second of the day, so an upper bound that stops earlier, or that compares
    // with the start of the day, would lose order 2.
    booking(4, 2, 8, QDateTime(day, QTime(22, 0)), QDateTime(day, QTime(23, 59, 59)));

    t.insert(QStringLiteral("schneidgas_mat"), {{"sgs_nid", 1}, {"sgs_cbysmat", QStringLiteral("St37")}, {"sgs_ngas", 2}, {"sgs_ngas2", 1}});
    // Code 7 is the one the list has no name for, so Schneidgas2 of this row is expected as "-",
    // while 1, 2 and 3 come out as names.
    t.insert(QStringLiteral("schneidgas_mat"), {{"sgs_nid", 2}, {"sgs_cbysmat", QStringLiteral("Alu")}, {"sgs_ngas", 3}, {"sgs_ngas2", 7}});
    t.insert(QStringLiteral("sprachen"), {{"spr_nid", 2}, {"spr_clang", QStringLiteral("Englisch")}});
    t.insert(QStringLiteral("mengeneinheit"), {{"ein_nid", 1}, {"ein_cbez", QStringLiteral("Stück")}, {"ein_nvpe", 1}});
    // Unit 2 refers to unit 1 through ein_neinid and to the language through ein_nsprid. Unit 1
    // has neither, which covers the row without a translation: it must still be listed, with an
    // empty Übersetzung_für.
    t.insert(QStringLiteral("mengeneinheit"), {{"ein_nid", 2}, {"ein_cbez", QStringLiteral("piece")}, {"ein_nvpe", 10},
                                               {"ein_neinid", 1}, {"ein_nsprid", 2}});
    // Two different users are stored so that swapped joins would show: 7 has to appear as
    // ersteller and 8 as bearbeiter.
    t.insert(QStringLiteral("zeichnungen"), {{"zei_nid", 1}, {"zei_cnr", QStringLiteral("Z-1")}, {"zei_nerstuser", 7}, {"zei_nuser", 8}});
    t.insert(QStringLiteral("zeichnungen"), {{"zei_nid", 2}, {"zei_cnr", QStringLiteral("Z-2")}, {"zei_lerledigt", true}});
    t.insert(QStringLiteral("werkstoffgrp"), {{"wgp_nid", 1}, {"wgp_ckbez", QStringLiteral("Stahl")}});
    t.insert(QStringLiteral("werkstoff"), {{"wer_nid", 1}, {"wer_cbez", QStringLiteral("S235")}, {"wer_ngew", 7.85}, {"wer_nwgpid", 1}});
}

// Runs every row of the table against the seed above. Only work orders and day bookings use
// Period::Date; the other lists are independent of the period.
TEST(WorkOrderCasesTest, EveryTypeOnEveryEngine) {
    // For rows that take the request as it is prepared; the other rows pass a lambda that sets a
    // box or a filter.
    auto none = [](ListRequest&) {};
    // A row gives the list type, table and key, a change to the request, the column names, the ids
    // and single cells as {id, column, text}; QString() expects an empty cell. Rows that only hide
    // entries pass a null column list and no cells. In the bookings case the filter far_nid = 3
    // would leave nothing, as order 3 has no booking, so {1, 1, 2} shows that it was replaced.
    // Order 2 has no customer there, although the 9501 list finds Beta through the bill of
    // material.
    const std::vector<CaseRow> cases = {
        {"work orders through the position or the bill of material", 9501, "fertauftrag", "far_nid", none,
         "far_nextid,auftrag,pos,stücklistenpos,menge,kunde,betreff,far_cbez,far_ddate,far_lfrei,far_dinfert,far_dfdate,far_dfertig,"
         "intern_nstuid",
         "", Period::Date, {1, 2, 3},
         {{1, "auftrag", QStringLiteral("AU-1")}, {1, "pos", QStringLiteral("1")}, {1, "menge", QStringLiteral("4")},
          {1, "kunde", QStringLiteral("Alpha")}, {1, "betreff", QStringLiteral("Halle")}, {1, "stücklistenpos", QString()},
          {2, "auftrag", QStringLiteral("AU-2")}, {2, "pos", QStringLiteral("2")}, {2, "menge", QStringLiteral("7.5")},
          {2, "kunde", QStringLiteral("Beta")}, {2, "betreff", QStringLiteral("Tor")}, {2, "stücklistenpos", QStringLiteral("1.1")},
          {2, "intern_nstuid", QStringLiteral("70")}}},
        {"finished work orders hidden", 9501, "fertauftrag", "far_nid", [](ListRequest& r) { r.box[1] = true; }, nullptr, "",
         Period::Date, {1, 2}, {}},
        {"the bookings of one day, the node's condition replaced", -9502, "fertauftrag", "far_nid",
         [](ListRequest& r) { r.registryFilter = QStringLiteral("far_nid = 3"); },
         "far_nextid,kunde,Projekt,far_cbez,far_ddate,far_lfrei,Werker,Begonnen,Ende", "", Period::Date, {1, 1, 2},
         {{1, "Werker", QStringLiteral("Meier")}, {1, "Projekt", QStringLiteral("Halle")}, {2, "Werker", QStringLiteral("Schulz")},
          {2, "kunde", QString()}}},
        {"order positions of orders for workers", 9599, "auftragdetail", "adt_nid", none,
         "Nr,Kunde,adt_nmenge,adt_cprodukt,interne_aufid,interne_adrid", "", Period::None, {500, 501},
         {{500, "Kunde", QStringLiteral("Alpha")}, {500, "interne_aufid", QStringLiteral("50")}, {501, "Nr", QStringLiteral("AU-2")}}},
        {"cutting gases, an unknown code as -", 0, "schneidgas_mat", "sgs_nid", none,
         "sgs_nid,sgs_cbysmat,Schneidgas,sgs_ndickgas2,Schneidgas2", "", Period::None, {1, 2},
         {{1, "Schneidgas", QStringLiteral("Sauerstoff")}, {1, "Schneidgas2", QStringLiteral("Stickstoff")},
          {2, "Schneidgas", QStringLiteral("Wasser")}, {2, "Schneidgas2", QStringLiteral("-")}}},
        {"units with the unit they translate", 29, "mengeneinheit", "ein_nid", none,
         "ein_nid,ein_cbez,ein_nvpe,ein_cunece,Sprache,Übersetzung_für", "", Period::None, {1, 2},
         {{2, "ein_cbez", QStringLiteral("piece")}, {2, "ein_nvpe", QStringLiteral("10")}, {2, "Sprache", QStringLiteral("Englisch")},
          {2, "Übersetzung_für", QStringLiteral("Stück")}, {1, "Übersetzung_für", QString()}}},
        {"drawings with their users", 1235, "zeichnungen", "zei_nid", none,
         "zei_cnr,zei_nrev,zei_cbez,zei_derst,ersteller,zei_dlaen,bearbeiter,intern_erledigt", "", Period::None, {1, 2},
         {{1, "ersteller", QStringLiteral("Meier")}, {1, "bearbeiter", QStringLiteral("Schulz")}, {2, "intern_erledigt", QStringLiteral("true")}}},
        {"finished drawings hidden", 1235, "zeichnungen", "zei_nid", [](ListRequest& r) { r.box[1] = true; }, nullptr, "", Period::None,
         {1}, {}},
        {"materials with their group", 71, "werkstoff", "wer_nid", none, "wer_cbez,wer_ngew,werkstoffgruppe", "", Period::None, {1},
         {{1, "werkstoffgruppe", QStringLiteral("Stahl")}}},
    };
    runCaseTable(fill, cases);
}

}  // namespace
}  // namespace mivo::test
