// The order BOM, error log, cutting parameter, ticket, guarantee, knowledge base, serial
// number and scrap lists: columns, the pickers' restriction, catalogue rules, check boxes.
#include "tests/navigator/lists/CaseTable.h"

namespace mivo::test {
namespace {

using navigator::lists::ListRequest;

// The text is 159 characters long: 140 times "a", ten digits and " und mehr". The knowledge base
// case expects left(150), so its Problemstellung must end exactly after the digit 9, which shows a
// cut that is one character off.
const QString kProblem = QString(140, u'a') + QStringLiteral("0123456789 und mehr");

// Seeds the rows that the case table below refers to by id. The links are spread so that a wrong
// join shows: order 50 belongs to Alpha and order 51 to Beta, person 7 is Meier and person 8 is
// Schulz. Changing an id, name or flag here means checking the expected ids and values of the
// cases as well.
void fill(ListTenant& t) {
    createSchemaTables(*t.db, {"stueckliste2", "fehlerprotokoll", "martikel", "ticket", "ticketstatus", "ticketpriorität", "ticketart",
                               "ticketdokumentation", "bürgschaft", "wissensdatenbank", "kostst", "werkstoff", "arbeitsschritte",
                               "seriennr", "artikel", "ausschuss"});
    t.address(1, QStringLiteral("Alpha"), QStringLiteral("Alpha GmbH"));
    t.address(2, QStringLiteral("Beta"), QStringLiteral("Beta AG"));
    t.insert(QStringLiteral("person"), {{"per_nid", 7}, {"per_cname", QStringLiteral("Meier")}});
    t.insert(QStringLiteral("person"), {{"per_nid", 8}, {"per_cname", QStringLiteral("Schulz")}});
    t.document(50, 11, QStringLiteral("AU-1"), 1, QDate(2024, 5, 1), {{"auf_cbetreff", QStringLiteral("Halle")}});
    t.document(51, 11, QStringLiteral("AU-2"), 2, QDate(2024, 5, 2));
    // Position 500 is shared by several lists: its quantity 4 is the Menge of the serial number,
    // its article 900 the interne_artid of the scrap report, and its product Träger the
    // Positionsbetreff of the ticket and the knowledge base entry.
    t.insert(QStringLiteral("auftragdetail"), {{"adt_nid", 500}, {"adt_naufid", 50}, {"adt_npos", QStringLiteral("1")}, {"adt_nmenge", 4},
                                               {"adt_cprodukt", QStringLiteral("Träger")}, {"adt_cartnr", QStringLiteral("A-1")},
                                               {"adt_nartid2", 900}});
    t.insert(QStringLiteral("auftragdetail"), {{"adt_nid", 501}, {"adt_naufid", 51}, {"adt_npos", QStringLiteral("1")}});

    // Editor and creator are different people, so swapped columns would show: st2_nbearb 7 must
    // come out as Bearbeiter Meier, st2_nerstuser 8 as Ersteller Schulz.
    t.insert(QStringLiteral("stueckliste2"), {{"st2_nid", 60}, {"st2_nadtid", 500}, {"st2_naufid", 50}, {"st2_cbez", QStringLiteral("Rahmen")},
                                              {"st2_nbearb", 7}, {"st2_nerstuser", 8}});
    // This BOM has an order but no position. The list must still find its customer Alpha through
    // st2_naufid, leave Auftrag empty and sort it ahead of BOM 60.
    t.insert(QStringLiteral("stueckliste2"), {{"st2_nid", 61}, {"st2_naufid", 50}, {"st2_cbez", QStringLiteral("Ganz")}});
    t.insert(QStringLiteral("stueckliste2"), {{"st2_nid", 62}, {"st2_nadtid", 501}, {"st2_naufid", 51}});

    t.insert(QStringLiteral("fehlerprotokoll"), {{"feh_nid", 1}, {"feh_ddatum", QDate(2024, 5, 1)}, {"feh_ctext", QStringLiteral("Fehler A")},
                                                 {"feh_cuser", QStringLiteral("Meier")}});
    t.insert(QStringLiteral("martikel"), {{"ma2_nid", 1}, {"ma2_cbez", QStringLiteral("Laser 1")}, {"ma2_nstdsatz", 120}});

    // The catalogue holds statuses 1 and 4. Ticket 4 below carries status 9, and since no row here
    // matches it, the list is expected to leave the ticket out altogether.
    t.insert(QStringLiteral("ticketstatus"), {{"tst_nid", 1}, {"tst_cname", QStringLiteral("Offen")}});
    t.insert(QStringLiteral("ticketstatus"), {{"tst_nid", 4}, {"tst_cname", QStringLiteral("Erledigt")}});
    t.insert(QStringLiteral("ticketpriorität"), {{"tpr_nid", 1}, {"tpr_cname", QStringLiteral("Hoch")}});
    t.insert(QStringLiteral("ticketart"), {{"tar_nid", 1}, {"tar_cname", QStringLiteral("Fehler")}});
    t.insert(QStringLiteral("ticketdokumentation"), {{"tdo_nid", 1}, {"tdo_cname", QStringLiteral("Doku")}});
    // Puts the six columns that the tickets share in front of the extra ones. The list is taken by
    // value because it is extended here; a caller adds further columns and does not repeat those
    // six.
    auto ticket = [&](qint64 id, int status, int progress, std::vector<std::pair<QString, QVariant>> more = {}) {
        more.insert(more.begin(), {{"tic_nid", id}, {"tic_cnummer", QStringLiteral("T-%1").arg(id)}, {"tic_ntstid", status},
                                   {"tic_ntprid", 1}, {"tic_ntarid", 1}, {"tic_nfortschritt", progress}});
        t.insert(QStringLiteral("ticket"), more);
    };
    // Ticket 1 has its links filled, with different ids where two columns read the same table:
    // address 1 gives Firma Alpha and address 2 Ansprechpartner Beta. It also has an attachment
    // and a mail time, and its P5 and P1 are expected true, whereas ticket 2 has neither and
    // expects P1 false.
    ticket(1, 1, 10, {{"tic_nadrid", 1}, {"tic_nadrid2", 2}, {"tic_nperid", 7}, {"tic_nerstuser", 8}, {"tic_nuser", 7},
                      {"tic_manhang", QStringLiteral("x.pdf")}, {"tic_tmail", QDateTime(QDate(2024, 5, 1), QTime(10, 0))},
                      {"tic_naufid", 50}, {"tic_nadtid", 500}, {"tic_ntdoid", 1}});
    // Progress 95 lies above the tested range of 85 to 90, so box 2 keeps this ticket, while box 1
    // hides it as done and box 4 as internal. It has no address, person or order, and must still
    // be listed.
    ticket(2, 4, 95, {{"tic_lintern", true}});
    // Progress 88 falls inside the tested range; ticket 5 below with 85 sits on its lower end and
    // must be hidden with it when box 2 is ticked.
    ticket(3, 1, 88);
    ticket(4, 9, 10);  // a status the catalogue does not know
    ticket(5, 1, 85);

    // Two milestone flags are set, and the case expects p1 and p11 to be true while p2 stays
    // false.
    t.insert(QStringLiteral("bürgschaft"), {{"brg_nid", 1}, {"brg_cbelegnr", QStringLiteral("BG-1")}, {"brg_nbearb", 7}, {"brg_nadrid", 1},
                                            {"brg_naufid", 50}, {"brg_lsrg_mst1", true}, {"brg_lf_mst10", true}});
    // Has no person, address or order, yet the unfiltered list must contain it, so a missing link
    // must not drop the row. With box 1 ticked it goes because of brg_lerledigt.
    t.insert(QStringLiteral("bürgschaft"), {{"brg_nid", 2}, {"brg_cbelegnr", QStringLiteral("BG-2")}, {"brg_lerledigt", true}});

    t.insert(QStringLiteral("kostst"), {{"kos_nid", 1}, {"kos_cbez", QStringLiteral("Laser")}});
    t.insert(QStringLiteral("werkstoff"), {{"wer_nid", 1}, {"wer_cbez", QStringLiteral("S235")}});
    t.insert(QStringLiteral("arbeitsschritte"), {{"arb_nid", 1}, {"arb_cbez", QStringLiteral("Biegen")}});
    t.insert(QStringLiteral("wissensdatenbank"),
             {{"wdb_nid", 1}, {"wdb_cbetreff", QStringLiteral("Riss")}, {"wdb_cnummer", QStringLiteral("W-1")}, {"wdb_nadrid", 1},
              {"wdb_nadrid2", 2}, {"wdb_nperid", 8}, {"wdb_nkosid", 1}, {"wdb_naufid", 50}, {"wdb_nadtid", 500}, {"wdb_nwerid", 1},
              {"wdb_narbid", 1}, {"wdb_mproblem", kProblem}, {"wdb_mverbesser", QStringLiteral("kürzer")}});
    t.insert(QStringLiteral("wissensdatenbank"), {{"wdb_nid", 2}, {"wdb_cbetreff", QStringLiteral("Kratzer")}});

    t.insert(QStringLiteral("artikel"), {{"art_nid", 900}, {"art_nnr", QStringLiteral("A-1")}, {"art_ckbez", QStringLiteral("Welle")}});
    t.insert(QStringLiteral("seriennr"), {{"ser_nid", 1}, {"ser_cser", QStringLiteral("S-1")}, {"ser_naufid", 50}, {"ser_nadtid", 500},
                                          {"ser_nartid", 900}, {"ser_cmotor", QStringLiteral("M1")}});

    t.insert(QStringLiteral("ausschuss"), {{"aus_nid", 1}, {"aus_nadtid", 500}, {"aus_nperid", 7}, {"aus_nmenge", 2}});
    // Position 999 is never inserted, so neither scrap case may return report 2.
    t.insert(QStringLiteral("ausschuss"), {{"aus_nid", 2}, {"aus_nadtid", 999}, {"aus_nmenge", 1}});  // its position is gone
    t.insert(QStringLiteral("ausschuss"), {{"aus_nid", 3}, {"aus_nadtid", 500}, {"aus_lerledigt", true}});
}

// Builds the step that ticks check boxes on a request before the list is run: boxes({1}) sets
// box[1] to true and leaves the others as they were. The numbers are used as indexes without a
// check, so they must lie within ListRequest::box.
auto boxes(std::initializer_list<int> ticked) {
    // The numbers are copied into a vector because the array behind an initializer_list ends with
    // the calling expression, while the returned lambda runs later from the case table.
    std::vector<int> list(ticked);
    return [list](ListRequest& r) {
        for (int b : list)
            r.box[std::size_t(b)] = true;
    };
}

TEST(QualityCasesTest, EveryTypeOnEveryEngine) {
    auto none = [](ListRequest&) {};
    // Neighbouring string literals are joined without a separator, so the comma at the end of a
    // literal belongs to the list: without the one after Ticketart the next name would read
    // Ticketarttic_dstart.
    const char* const ticketColumns =
        "P5,P1,tic_tmail,tic_cnummer,Status,tic_nfortschritt,Firma,Ansprechpartner,Zuständig,tic_cmodul,Priorität,Ticketart,"
        "tic_dstart,tic_dziel,tic_dende,tic_nsoll,tic_nist,erstellt_von,tic_derst,zuletzt_bearbeitet_von,tic_dlaen,Dokumentation,"
        "auf_cfaufnr,Auftragsbetreff,adt_npos,Positionsbetreff,tic_lintern,intern_erledigt";
    // In the picker rows a negative pickerSubtype carries an id, and parentForm decides which:
    // with "auftrag", -50 means order 50 and gives BOMs 61 and 60; without it, -501 means position
    // 501 and gives BOM 62. Box 3 lifts the restriction, so 62 comes back beside the other two.
    // The rows that check a filter or a picker pass nullptr for the columns and state just the ids
    // they expect.
    const std::vector<CaseRow> cases = {
        {"order BOMs, the whole order's without a position first", 9500, "stueckliste2", "st2_nid", none,
         "Auftrag,kunde,st2_ddatum,st2_cbez,st2_czeichnung,erstellungsdatum,Ersteller,Bearbeiter", "", Period::None, {61, 60, 62},
         {{60, "Auftrag", QStringLiteral("AU-1-1")}, {60, "kunde", QStringLiteral("Alpha")}, {60, "Ersteller", QStringLiteral("Schulz")},
          {60, "Bearbeiter", QStringLiteral("Meier")}, {61, "Auftrag", QString()}, {61, "kunde", QStringLiteral("Alpha")},
          {62, "kunde", QStringLiteral("Beta")}}},
        {"BOM picker of the order form: by order", 9500, "stueckliste2", "st2_nid",
         [](ListRequest& r) { r.pickerSubtype = -50; r.parentForm = QStringLiteral("auftrag"); }, nullptr, "", Period::None, {61, 60}, {}},
        {"BOM picker elsewhere: by position", 9500, "stueckliste2", "st2_nid", [](ListRequest& r) { r.pickerSubtype = -501; }, nullptr, "",
         Period::None, {62}, {}},
        {"BOM picker with alle Anzeigen", 9500, "stueckliste2", "st2_nid",
         [](ListRequest& r) { r.pickerSubtype = -50; r.parentForm = QStringLiteral("auftrag"); r.box[3] = true; }, nullptr, "", Period::None,
         {61, 60, 62}, {}},
        {"error log", 0, "fehlerprotokoll", "feh_nid", none, "datum,meldung,Mitarbeiter", "", Period::None, {1},
         {{1, "meldung", QStringLiteral("Fehler A")}}},
        {"cutting parameters", 0, "martikel", "ma2_nid", none, "ma2_cbez,ma2_nstdsatz,ma2_ngeschw1,ma2_ngeschw2,ma2_nanstech,ma2_nanpuls", "",
         Period::None, {1}, {{1, "ma2_nstdsatz", QStringLiteral("120")}}},
        {"tickets, an unknown status not listed", 1991, "ticket", "tic_nid", none, ticketColumns, "", Period::None, {2, 3, 5, 1},
         {{1, "P5", QStringLiteral("true")}, {1, "P1", QStringLiteral("true")}, {2, "P1", QStringLiteral("false")},
          {1, "Status", QStringLiteral("Offen")}, {1, "Firma", QStringLiteral("Alpha")}, {1, "Ansprechpartner", QStringLiteral("Beta")},
          {1, "Zuständig", QStringLiteral("Meier")}, {1, "erstellt_von", QStringLiteral("Schulz")},
          {1, "zuletzt_bearbeitet_von", QStringLiteral("Meier")}, {1, "Priorität", QStringLiteral("Hoch")},
          {1, "Ticketart", QStringLiteral("Fehler")}, {1, "Dokumentation", QStringLiteral("Doku")}, {1, "auf_cfaufnr", QStringLiteral("AU-1")},
          {1, "Auftragsbetreff", QStringLiteral("Halle")}, {1, "adt_npos", QStringLiteral("1")}, {1, "Positionsbetreff", QStringLiteral("Träger")},
          {5, "auf_cfaufnr", QString()}, {2, "intern_erledigt", QStringLiteral("true")}, {3, "intern_erledigt", QStringLiteral("false")}}},
        {"tickets: done ones hidden (95 counts as done)", 1991, "ticket", "tic_nid", boxes({1}), nullptr, "", Period::None, {3, 5, 1}, {}},
        {"tickets: tested ones (85 to 90) hidden", 1991, "ticket", "tic_nid", boxes({2}), nullptr, "", Period::None, {2, 1}, {}},
        {"tickets: internal ones hidden", 1991, "ticket", "tic_nid", boxes({4}), nullptr, "", Period::None, {3, 5, 1}, {}},
        {"guarantees with their milestones", 8000, "bürgschaft", "brg_nid", none,
         "brg_cbelegnr,Zuständig,Bürgschaftsgeber,Schlussrechnung,brg_caufnr,brg_cvorhaben,brg_dadatum,brg_cbürgnr,brg_dbeginn,"
         "brg_dende,brg_ndauer,brg_ngprozent,p1,p2,p3,p4,p6,p7,p8,p9,p10,p11,brg_ngbetrag,brg_nsprozent,brg_nsbetrag,interne_aufid,"
         "interne_adrid",
         "", Period::None, {1, 2},
         {{1, "Zuständig", QStringLiteral("Meier")}, {1, "Bürgschaftsgeber", QStringLiteral("Alpha")},
          {1, "Schlussrechnung", QStringLiteral("AU-1")}, {1, "p1", QStringLiteral("true")}, {1, "p2", QStringLiteral("false")},
          {1, "p11", QStringLiteral("true")}}},
        {"guarantees: done ones hidden", 8000, "bürgschaft", "brg_nid", boxes({1}), nullptr, "", Period::None, {1}, {}},
        {"knowledge base", 0, "wissensdatenbank", "wdb_nid", none,
         "Betreff,Berichtsnummer,FehlerNr,Firma,Ansprechpartner,Zuständig,Priorität,Kostenstelle,Erstellt,zuletzt_bearbeitet_von,"
         "auf_cfaufnr,Auftragsbetreff,adt_npos,Positionsbetreff,Material,Arbeitsschritt,Problemstellung,Verbesserung",
         "", Period::None, {2, 1},
         {{1, "Firma", QStringLiteral("Alpha")}, {1, "Ansprechpartner", QStringLiteral("Beta")}, {1, "Zuständig", QStringLiteral("Schulz")},
          {1, "zuletzt_bearbeitet_von", QStringLiteral("Schulz")}, {1, "Kostenstelle", QStringLiteral("Laser")},
          {1, "Material", QStringLiteral("S235")}, {1, "Arbeitsschritt", QStringLiteral("Biegen")},
          {1, "Positionsbetreff", QStringLiteral("Träger")}, {1, "Problemstellung", kProblem.left(150)},
          {1, "Verbesserung", QStringLiteral("kürzer")}, {2, "auf_cfaufnr", QString()}, {2, "Firma", QString()}}},
        {"serial numbers", 5001, "seriennr", "ser_nid", none, "ser_cser,art_nnr,Artikelbezeichnung,auftrag,Position,Menge,Kunde", "",
         Period::None, {1},
         {{1, "art_nnr", QStringLiteral("A-1")}, {1, "Artikelbezeichnung", QStringLiteral("Welle")}, {1, "Menge", QStringLiteral("4")},
          {1, "Kunde", QStringLiteral("Alpha")}, {1, "auftrag", QStringLiteral("AU-1")}}},
        {"serial numbers of the old management", 5001, "seriennr", "ser_nid",
         [](ListRequest& r) { r.settings[QStringLiteral("Alte Seriennummernverwaltung")] = QStringLiteral("1"); },
         "ser_cser,auftrag,pos,kunde,ser_cmotor,ser_cgetriebe,ser_cvorname,ser_cname,ser_cstrasse,ser_cplz,ser_cort,ser_ctel1,"
         "ser_ctel2,ser_cfax,ser_ddatum",
         "", Period::None, {1}, {{1, "ser_cmotor", QStringLiteral("M1")}, {1, "kunde", QStringLiteral("Alpha")}}},
        {"scrap reports of existing positions", -1299, "ausschuss", "aus_nid", none,
         "Nr,Kunde,adt_cprodukt,ausschuss,werker,adt_cartnr,interne_artid,interne_adtid,intern_erledigt", "", Period::None, {1, 3},
         {{1, "werker", QStringLiteral("Meier")}, {1, "ausschuss", QStringLiteral("2")}, {1, "interne_artid", QStringLiteral("900")},
          {3, "intern_erledigt", QStringLiteral("true")}}},
        {"scrap reports: done ones hidden", -1299, "ausschuss", "aus_nid", boxes({1}), nullptr, "", Period::None, {1}, {}},
    };
    runCaseTable(fill, cases);
}

}  // namespace
}  // namespace mivo::test
