// The lists of order bills of material, the error log, the machine cutting parameters,
// tickets, guarantees, the knowledge base, serial numbers and scrap reports.
#include "schema/Fields.h"
#include "navigator/lists/CaseColumns.h"

#include <cstdlib>

namespace mivo::navigator::lists {

namespace {

namespace F = mivo::fields;
using namespace cols;

// These three table names double as the aliases of joins made with an empty alias, so at(q,
// kOrder, ...) only resolves in a list that has joined that table first. They are filled during
// static initialisation, so no list may be built from another file's static initialiser.
const QString kPosition = QString::fromUtf8(F::auftragdetail::kTable);
const QString kOrder = QString::fromUtf8(F::auftrag::kTable);
const QString kAddress = QString::fromUtf8(F::adresse::kTable);

// Expects the alias that personJoin was given before; a differing alias would name a table that is
// not in the query.
QString name(const ListQuery& q, const QString& personAlias) { return at(q, personAlias, F::person::per_cname); }
// The alias is a parameter because one list may join the person table several times, as tickets
// does for responsible, creator and editor. Being a left join, it keeps the row when the person is
// missing and leaves the name empty.
void personJoin(ListQuery& q, const QString& alias, const QString& leftRef) {
    leftJoin(q, F::person::kTable, alias, leftRef, F::person::per_nid);
}

// Order bills of material. A picker of an order's or a position's bills (negative subtype)
// lists only those, unless "alle Anzeigen" is ticked; the order form's picker goes by order.
void orderBoms(ListQuery& q, const ListRequest& r, CaseState&) {
    namespace B = F::stueckliste2;
    namespace P = F::auftragdetail;
    namespace A = F::auftrag;
    // The sign of the subtype carries the mode and its absolute value the id: -4711 limits the
    // list to bills linked to id 4711, while zero or a positive value adds no filter.
    if (r.pickerSubtype < 0 && !r.box[3]) {
        // Only the exact form name "auftrag" makes the id an order id; a picker opened from any
        // other form is taken to pass a position id.
        const char* link = r.parentForm == QStringLiteral("auftrag") ? B::st2_naufid : B::st2_nadtid;
        q.where(sql(own(q, link) + QStringLiteral(" = ?"), {std::abs(r.pickerSubtype)}));
    }
    // This join comes first because the order join below reads the position's order id. It has to
    // be a left join so that bills attached directly to an order survive; their position columns
    // are NULL, which is what lets COALESCE fall through. With position order 12 and own order 7
    // the bill goes to 12, without a position to 7.
    leftJoin(q, F::auftragdetail::kTable, {}, own(q, B::st2_nadtid), P::adt_nid);
    // The position's order, or the bill's own order when it has no position.
    q.join(false, kOrder, kOrder,
           sql(QStringLiteral("COALESCE(%1, %2) = %3").arg(at(q, kPosition, P::adt_naufid), own(q, B::st2_naufid), joining(kOrder, A::auf_nid))));
    // The customer hangs on whichever order was found above, so a bill without a position still
    // shows one.
    leftJoin(q, F::adresse::kTable, {}, at(q, kOrder, A::auf_nadrid), F::adresse::adr_nid);
    // The last editor and the creator come from the same table, hence two aliases.
    personJoin(q, QStringLiteral("curuser"), own(q, B::st2_nbearb));
    personJoin(q, QStringLiteral("curuser2"), own(q, B::st2_nerstuser));
    // The test is on the position's id, not on the order: a bill that only has an order gets NULL
    // here instead of an order number with a dangling hyphen. For order A100 and position 3 the
    // parts are A100, the hyphen and 3.
    text(q, QStringLiteral("Auftrag"), QStringLiteral("(CASE WHEN %1 IS NULL THEN NULL ELSE %2 END)")
                                           .arg(at(q, kPosition, P::adt_nid),
                                                joined({at(q, kOrder, A::auf_cfaufnr), QStringLiteral("'-'"), at(q, kPosition, P::adt_npos)})));
    fieldOf(q, kAddress, F::adresse::adr_cmatch, "kunde");
    fields(q, {B::st2_ddatum, B::st2_cbez, B::st2_czeichnung});
    field(q, B::st2_derst, "erstellungsdatum");
    text(q, QStringLiteral("Ersteller"), name(q, QStringLiteral("curuser2")));
    text(q, QStringLiteral("Bearbeiter"), name(q, QStringLiteral("curuser")));
}

// Needs no joins: the user is stored as text in the log row itself, so entries do not depend on
// the person table.
void errorLog(ListQuery& q, const ListRequest&, CaseState&) {
    namespace E = F::fehlerprotokoll;
    field(q, E::feh_ddatum, "datum");
    field(q, E::feh_ctext, "meldung");
    field(q, E::feh_cuser, "Mitarbeiter");
}

void cuttingParameters(ListQuery& q, const ListRequest&, CaseState&) {
    namespace M = F::martikel;
    fields(q, {M::ma2_cbez, M::ma2_nstdsatz, M::ma2_ngeschw1, M::ma2_ngeschw2, M::ma2_nanstech, M::ma2_nanpuls});
}

// The order and position of a ticket or a knowledge-base entry; empty without them.
void orderColumns(ListQuery& q) {
    fieldOf(q, kOrder, F::auftrag::auf_cfaufnr);
    // Order and position each bring a subject, so both get a header of their own to stay
    // distinguishable.
    fieldOf(q, kOrder, F::auftrag::auf_cbetreff, "Auftragsbetreff");
    fieldOf(q, kPosition, F::auftragdetail::adt_npos);
    fieldOf(q, kPosition, F::auftragdetail::adt_cprodukt, "Positionsbetreff");
}

// A ticket whose status, priority or kind is missing from its catalogue is not listed.
void tickets(ListQuery& q, const ListRequest& r, CaseState&) {
    namespace T = F::ticket;
    const QString status = QString::fromUtf8(F::ticketstatus::kTable), prio = QString::fromUtf8(F::ticketprioritaet::kTable),
                  kind = QString::fromUtf8(F::ticketart::kTable), doc = QString::fromUtf8(F::ticketdokumentation::kTable);
    // The address table is joined twice and the person table three times below; these aliases keep
    // the joins apart and must be used again when the columns are read.
    const QString firm = QStringLiteral("firma"), contact = QStringLiteral("ansprechpartner"), responsible = QStringLiteral("zuständig"),
                  creator = QStringLiteral("ersteller"), editor = QStringLiteral("bearbeiter");
    // The true flag makes these three joins mandatory, unlike the left joins that follow. Turning
    // one into a left join would change which tickets appear, not just which cells are filled.
    joinOn(q, true, F::ticketstatus::kTable, {}, own(q, T::tic_ntstid), F::ticketstatus::tst_nid);
    joinOn(q, true, F::ticketprioritaet::kTable, {}, own(q, T::tic_ntprid), F::ticketprioritaet::tpr_nid);
    joinOn(q, true, F::ticketart::kTable, {}, own(q, T::tic_ntarid), F::ticketart::tar_nid);
    // From here on the links are optional: a ticket without order, position, documentation state,
    // company or people stays in the list.
    leftJoin(q, F::auftrag::kTable, {}, own(q, T::tic_naufid), F::auftrag::auf_nid);
    leftJoin(q, F::auftragdetail::kTable, {}, own(q, T::tic_nadtid), F::auftragdetail::adt_nid);
    leftJoin(q, F::ticketdokumentation::kTable, {}, own(q, T::tic_ntdoid), F::ticketdokumentation::tdo_nid);
    leftJoin(q, F::adresse::kTable, firm, own(q, T::tic_nadrid), F::adresse::adr_nid);
    leftJoin(q, F::adresse::kTable, contact, own(q, T::tic_nadrid2), F::adresse::adr_nid);
    personJoin(q, responsible, own(q, T::tic_nperid));
    personJoin(q, creator, own(q, T::tic_nerstuser));
    personJoin(q, editor, own(q, T::tic_nuser));
    // The two markers only say whether something is there: P5 that the attachment text is not
    // empty, P1 that the mail date is set. The date itself follows as an ordinary column.
    logical(q, QStringLiteral("P5"), q.notEmptyText(own(q, T::tic_manhang)));
    logical(q, QStringLiteral("P1"), dateSet(q, own(q, T::tic_tmail)));
    fields(q, {T::tic_tmail, T::tic_cnummer});
    fieldOf(q, status, F::ticketstatus::tst_cname, "Status");
    field(q, T::tic_nfortschritt);
    fieldOf(q, firm, F::adresse::adr_cmatch, "Firma");
    fieldOf(q, contact, F::adresse::adr_cmatch, "Ansprechpartner");
    text(q, QStringLiteral("Zuständig"), name(q, responsible));
    field(q, T::tic_cmodul);
    fieldOf(q, prio, F::ticketprioritaet::tpr_cname, "Priorität");
    fieldOf(q, kind, F::ticketart::tar_cname, "Ticketart");
    fields(q, {T::tic_dstart, T::tic_dziel, T::tic_dende, T::tic_nsoll, T::tic_nist});
    text(q, QStringLiteral("erstellt_von"), name(q, creator));
    field(q, T::tic_derst);
    text(q, QStringLiteral("zuletzt_bearbeitet_von"), name(q, editor));
    field(q, T::tic_dlaen);
    fieldOf(q, doc, F::ticketdokumentation::tdo_cname, "Dokumentation");
    orderColumns(q);
    field(q, T::tic_lintern);
    const QString progress = own(q, T::tic_nfortschritt);
    // Done is derived from progress alone and has nothing to do with tic_lintern, despite the
    // column name. 95 counts as done, 94 does not. The limit must match the filter on box 1 below,
    // otherwise tickets flagged as done would remain visible when done ones are hidden.
    logical(q, QStringLiteral("intern_erledigt"), QStringLiteral("(%1 >= 95)").arg(progress));
    // "Erledigte ausblenden", "Getestete ausblenden" (85 to 90 %), "Interne ausblenden".
    if (r.typeCode == 1991) {
        if (r.box[1])
            q.where(sql(QStringLiteral("%1 < 95").arg(progress)));
        // BETWEEN includes both ends, so 85 and 90 are hidden while 84 and 91 stay.
        if (r.box[2])
            q.where(sql(QStringLiteral("NOT (%1 BETWEEN 85 AND 90)").arg(progress)));
        if (r.box[4])
            q.where(q.isFalse(own(q, T::tic_lintern)));
    }
}

void guarantees(ListQuery& q, const ListRequest& r, CaseState&) {
    namespace G = F::buergschaft;
    // One person per guarantee is enough here, so the table name itself serves as alias.
    const QString responsible = QString::fromUtf8(F::person::kTable);
    leftJoin(q, F::adresse::kTable, {}, own(q, G::brg_nadrid), F::adresse::adr_nid);
    personJoin(q, responsible, own(q, G::brg_nbearb));
    leftJoin(q, F::auftrag::kTable, {}, own(q, G::brg_naufid), F::auftrag::auf_nid);
    field(q, G::brg_cbelegnr);
    text(q, QStringLiteral("Zuständig"), name(q, responsible));
    fieldOf(q, kAddress, F::adresse::adr_cmatch, "Bürgschaftsgeber");
    // The header reads "Schlussrechnung", but the value is the number of the linked order; the
    // guarantee's own brg_caufnr is a separate column.
    fieldOf(q, kOrder, F::auftrag::auf_cfaufnr, "Schlussrechnung");
    fields(q, {G::brg_caufnr, G::brg_cvorhaben, G::brg_dadatum, G::brg_cbuergnr, G::brg_dbeginn, G::brg_dende, G::brg_ndauer,
               G::brg_ngprozent});
    // The ten milestones as markers; p5 stays free.
    const std::pair<const char*, const char*> milestones[] = {
        {"p1", G::brg_lsrg_mst1},      {"p2", G::brg_lantrag_mst2}, {"p3", G::brg_lurkunde_mst3}, {"p4", G::brg_lrfurkunde_mst4},
        {"p6", G::brg_lrgurkunde_mst5}, {"p7", G::brg_lf_mst6},      {"p8", G::brg_lf_mst7},      {"p9", G::brg_lf_mst8},
        {"p10", G::brg_lf_mst9},        {"p11", G::brg_lf_mst10}};
    // Because p5 is skipped, marker and milestone numbers drift apart after the fourth: p4 is
    // milestone 4, p6 is milestone 5 and p11 is milestone 10. Check the pairs when adding one
    // rather than counting on equal numbers.
    for (const auto& [marker, f] : milestones)
        field(q, f, marker);
    fields(q, {G::brg_ngbetrag, G::brg_nsprozent, G::brg_nsbetrag});
    // Raw ids of the linked order and address, next to the readable number and name taken from the
    // joins.
    field(q, G::brg_naufid, "interne_aufid");
    field(q, G::brg_nadrid, "interne_adrid");
    // The done flag is used only as a filter and is not among the columns. It takes both this type
    // code and the ticked box to hide finished guarantees.
    if (r.typeCode == 8000 && r.box[1])
        q.where(q.isFalse(own(q, G::brg_lerledigt)));
}

void knowledgeBase(ListQuery& q, const ListRequest&, CaseState&) {
    namespace W = F::wissensdatenbank;
    const QString firm = QStringLiteral("firma"), contact = QStringLiteral("ansprechpartner"), responsible = QStringLiteral("zuständig"),
                  editor = QStringLiteral("bearbeiter");
    // All joins of this list are left joins, so an entry with none of these links is still listed.
    // The order and position joins are also what orderColumns relies on further down.
    leftJoin(q, F::auftrag::kTable, {}, own(q, W::wdb_naufid), F::auftrag::auf_nid);
    leftJoin(q, F::auftragdetail::kTable, {}, own(q, W::wdb_nadtid), F::auftragdetail::adt_nid);
    leftJoin(q, F::adresse::kTable, firm, own(q, W::wdb_nadrid), F::adresse::adr_nid);
    leftJoin(q, F::adresse::kTable, contact, own(q, W::wdb_nadrid2), F::adresse::adr_nid);
    personJoin(q, responsible, own(q, W::wdb_nperid));
    personJoin(q, editor, own(q, W::wdb_nperid));
    leftJoin(q, F::kostst::kTable, {}, own(q, W::wdb_nkosid), F::kostst::kos_nid);
    leftJoin(q, F::werkstoff::kTable, {}, own(q, W::wdb_nwerid), F::werkstoff::wer_nid);
    leftJoin(q, F::arbeitsschritte::kTable, {}, own(q, W::wdb_narbid), F::arbeitsschritte::arb_nid);
    field(q, W::wdb_cbetreff, "Betreff");
    field(q, W::wdb_cnummer, "Berichtsnummer");
    field(q, W::wdb_cfehlernr, "FehlerNr");
    fieldOf(q, firm, F::adresse::adr_cmatch, "Firma");
    fieldOf(q, contact, F::adresse::adr_cmatch, "Ansprechpartner");
    text(q, QStringLiteral("Zuständig"), name(q, responsible));
    field(q, W::wdb_cprio, "Priorität");
    fieldOf(q, QString::fromUtf8(F::kostst::kTable), F::kostst::kos_cbez, "Kostenstelle");
    field(q, W::wdb_dstart, "Erstellt");
    text(q, QStringLiteral("zuletzt_bearbeitet_von"), name(q, editor));
    orderColumns(q);
    fieldOf(q, QString::fromUtf8(F::werkstoff::kTable), F::werkstoff::wer_cbez, "Material");
    fieldOf(q, QString::fromUtf8(F::arbeitsschritte::kTable), F::arbeitsschritte::arb_cbez, "Arbeitsschritt");
    // Both long texts are passed through cut with a limit of 150, so these columns are excerpts
    // and not a source for the full text.
    text(q, QStringLiteral("Problemstellung"), cut(own(q, W::wdb_mproblem), 150));
    text(q, QStringLiteral("Verbesserung"), cut(own(q, W::wdb_mverbesser), 150));
}

void serialNumbers(ListQuery& q, const ListRequest& r, CaseState&) {
    namespace S = F::seriennr;
    leftJoin(q, F::auftrag::kTable, {}, own(q, S::ser_naufid), F::auftrag::auf_nid);
    leftJoin(q, F::auftragdetail::kTable, {}, own(q, S::ser_nadtid), F::auftragdetail::adt_nid);
    // The customer is reached through the order, not from the serial number, so this join must
    // follow the order join. A serial number without an order shows no customer.
    leftJoin(q, F::adresse::kTable, {}, at(q, kOrder, F::auftrag::auf_nadrid), F::adresse::adr_nid);
    field(q, S::ser_cser);
    // The option picks one of two column sets; the joins above and the serial number are common to
    // both. The old set takes name, address and phone from the serial number's own row and returns
    // before the article table is joined, so article columns cannot be used in it.
    if (r.on(QStringLiteral("Alte Seriennummernverwaltung"))) {
        fieldOf(q, kOrder, F::auftrag::auf_cfaufnr, "auftrag");
        fieldOf(q, kPosition, F::auftragdetail::adt_npos, "pos");
        fieldOf(q, kAddress, F::adresse::adr_cmatch, "kunde");
        fields(q, {S::ser_cmotor, S::ser_cgetriebe, S::ser_cvorname, S::ser_cname, S::ser_cstrasse, S::ser_cplz, S::ser_cort,
                   S::ser_ctel1, S::ser_ctel2, S::ser_cfax, S::ser_ddatum});
        return;
    }
    const QString article = QString::fromUtf8(F::artikel::kTable);
    leftJoin(q, F::artikel::kTable, {}, own(q, S::ser_nartid), F::artikel::art_nid);
    fieldOf(q, article, F::artikel::art_nnr);
    fieldOf(q, article, F::artikel::art_ckbez, "Artikelbezeichnung");
    // The same sources as in the old set, but partly under other headers, such as "Position" for
    // "pos" and "Kunde" for "kunde". Code that looks columns up by header has to allow for both.
    fieldOf(q, kOrder, F::auftrag::auf_cfaufnr, "auftrag");
    fieldOf(q, kPosition, F::auftragdetail::adt_npos, "Position");
    fieldOf(q, kPosition, F::auftragdetail::adt_nmenge, "Menge");
    fieldOf(q, kAddress, F::adresse::adr_cmatch, "Kunde");
}

// A report whose position or order is gone is not listed.
void scrap(ListQuery& q, const ListRequest& r, CaseState&) {
    namespace S = F::ausschuss;
    namespace P = F::auftragdetail;
    const QString worker = QString::fromUtf8(F::person::kTable);
    // The joins form a chain and must keep this order: the report names the position, the position
    // its order, the order its address. Only the last link is optional, so an order without an
    // address is still listed, with an empty customer.
    joinOn(q, true, F::auftragdetail::kTable, {}, own(q, S::aus_nadtid), P::adt_nid);
    joinOn(q, true, F::auftrag::kTable, {}, at(q, kPosition, P::adt_naufid), F::auftrag::auf_nid);
    leftJoin(q, F::adresse::kTable, {}, at(q, kOrder, F::auftrag::auf_nadrid), F::adresse::adr_nid);
    personJoin(q, worker, own(q, S::aus_nperid));
    fieldOf(q, kOrder, F::auftrag::auf_cfaufnr, "Nr");
    fieldOf(q, kAddress, F::adresse::adr_cmatch, "Kunde");
    fieldOf(q, kPosition, P::adt_cprodukt);
    field(q, S::aus_nmenge, "ausschuss");
    text(q, QStringLiteral("werker"), name(q, worker));
    fieldOf(q, kPosition, P::adt_cartnr);
    // The article and position ids are handed out under internal names beside the visible article
    // number and product.
    fieldOf(q, kPosition, P::adt_nartid2, "interne_artid");
    fieldOf(q, kPosition, P::adt_nid, "interne_adtid");
    field(q, S::aus_lerledigt, "intern_erledigt");
    // Finished reports are left out only for this type code with the box ticked; otherwise they
    // stay, recognisable by the intern_erledigt column.
    if (r.typeCode == -1299 && r.box[1])
        q.where(q.isFalse(own(q, S::aus_lerledigt)));
}

}  // namespace

// Pairs each main table's name with the function that builds its list. The functions are local to
// this file, so this table is the only way to reach them, and a new list has to be entered here.
// They share one signature, which is why some take a request they ignore and none names its
// CaseState.
std::vector<std::pair<QString, ListCase>> qualityCases() {
    return {{QString::fromUtf8(F::stueckliste2::kTable), orderBoms},
            {QString::fromUtf8(F::fehlerprotokoll::kTable), errorLog},
            {QString::fromUtf8(F::martikel::kTable), cuttingParameters},
            {QString::fromUtf8(F::ticket::kTable), tickets},
            {QString::fromUtf8(F::buergschaft::kTable), guarantees},
            {QString::fromUtf8(F::wissensdatenbank::kTable), knowledgeBase},
            {QString::fromUtf8(F::seriennr::kTable), serialNumbers},
            {QString::fromUtf8(F::ausschuss::kTable), scrap}};
}

}  // namespace mivo::navigator::lists
