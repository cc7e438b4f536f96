// The lists of payments, bookings on incoming invoices, the additional payments of the
// liquidity view and the incoming invoices with their credit notes, supplier totals and the
// accounting hand-over.
#include "schema/Fields.h"
#include "navigator/lists/CaseColumns.h"
#include "navigator/lists/TypeCodes.h"

#include <cstdlib>

namespace mivo::navigator::lists {

namespace {

namespace F = mivo::fields;
using namespace cols;

// The joins below give no alias, so columns of the joined address are addressed by this table
// name.
const QString kAddress = QString::fromUtf8(F::adresse::kTable);

// --- payments --------------------------------------------------------------------------------

// 65 lists the payments of the list date's year whatever the node says; -65 and -165 keep the
// node's conditions and add the year.
void payments(ListQuery& q, const ListRequest& r, CaseState& s) {
    namespace Z = F::zahlungen;
    // The tax type is found through the address, so the address join has to come first. Both are
    // left joins, which keeps payments without an address in the list.
    leftJoin(q, F::adresse::kTable, {}, own(q, Z::zah_nadrid), F::adresse::adr_nid);
    leftJoin(q, F::steuerart::kTable, {}, at(q, kAddress, F::adresse::adr_numsart), F::steuerart::sta_nid);
    // The marker is true while zah_lberecht is false, the reverse of the stored flag.
    logical(q, QStringLiteral("p1"), isFalse(q, own(q, Z::zah_lberecht)));
    field(q, Z::zah_ddatum);
    fieldOf(q, kAddress, F::adresse::adr_cmatch, "Kunde");
    fields(q, {Z::zah_nbetrag, Z::zah_nskonto, Z::zah_nsonst});
    field(q, Z::zah_cbem, "bemerkung");
    fields(q, {Z::zah_ctext, Z::zah_ckonto});
    field(q, Z::zah_naufid, "interne_aufid");
    field(q, Z::zah_nadrid, "interne_adrid");
    field(q, Z::zah_tgebucht, "intern_gebucht");
    fieldOf(q, QString::fromUtf8(F::steuerart::kTable), F::steuerart::sta_cart, "Steuerart");
    fieldOf(q, kAddress, F::adresse::adr_cstnr, "Steuernummer");
    // An invalid list date falls back to the current year.
    const int year = (r.date.isValid() ? r.date : QDate::currentDate()).year();
    // Other type codes get neither the year condition nor the year box. Of these three, 65 alone
    // drops the node's own conditions.
    if (isOneOf(r.typeCode, {65, -65, -165})) {
        s.replacesBaseFilter = r.typeCode == 65;
        q.where(inYear(own(q, Z::zah_ddatum), year));
        s.yearBox = true;
    }
}

// Only bookings on incoming invoices are listed; 1065 keeps the list date's year.
void bookings(ListQuery& q, const ListRequest& r, CaseState& s) {
    namespace B = F::buchungen;
    namespace E = F::eingangsrg;
    const QString invoice = QString::fromUtf8(E::kTable);
    // An inner join: a booking whose buc_nergid matches no invoice drops out. It must precede the
    // address join, which reads the supplier's id from the invoice.
    joinOn(q, true, E::kTable, {}, own(q, B::buc_nergid), E::erg_nid);
    leftJoin(q, F::adresse::kTable, {}, at(q, invoice, E::erg_nadrid), F::adresse::adr_nid);
    fields(q, {B::buc_ddatum, B::buc_cart});
    fieldOf(q, invoice, E::erg_crgnr, "rechnung");
    fieldOf(q, kAddress, F::adresse::adr_cmatch, "lieferant");
    fields(q, {B::buc_nbetragnetto, B::buc_nbetragbrutto, B::buc_ctext, B::buc_ckauszug, B::buc_ckonto1, B::buc_ckonto2});
    fieldOf(q, invoice, E::erg_nid, "interne_ergid");
    fieldOf(q, invoice, E::erg_nadrid, "interne_adrid");
    field(q, B::buc_tgebucht, "intern_gebucht");
    if (r.typeCode == 1065) {
        q.where(inYear(own(q, B::buc_ddatum), (r.date.isValid() ? r.date : QDate::currentDate()).year()));
        // The year box shows where it chooses the year.
        s.yearBox = true;
    }
}

// Lists the rows with the month spelled out. Neither the request nor the state is used, so all
// type codes of this table give the same columns and no year condition.
void additionalPayments(ListQuery& q, const ListRequest&, CaseState&) {
    namespace Z = F::zusatzzahl;
    static const std::pair<int, const char*> months[] = {{1, "Januar"},   {2, "Februar"},   {3, "März"},     {4, "April"},
                                                         {5, "Mai"},      {6, "Juni"},      {7, "Juli"},     {8, "August"},
                                                         {9, "September"}, {10, "Oktober"}, {11, "November"}, {12, "Dezember"}};
    // Builds CASE month WHEN 1 THEN 'Januar' and so on up to 12. The pieces are appended strictly
    // from left to right, so that values belonging to a piece stay in the order of the text.
    Sql month = sql(QStringLiteral("(CASE %1").arg(monthOf(q, own(q, Z::zuz_ddatum))));
    for (const auto& [n, name] : months) {
        month.text += QStringLiteral(" WHEN %1 THEN ").arg(n);
        append(month, textValue(q, QString::fromUtf8(name)));
    }
    month.text += QStringLiteral(" ELSE ");
    // A row without a date has no month number, matches no WHEN and gets an empty text here.
    append(month, textValue(q, QString()));
    month.text += QStringLiteral(" END)");
    q.column(QStringLiteral("Monat"), month, ColumnKind::Text);
    field(q, Z::zuz_nbetrag, "Betrag");
    field(q, Z::zuz_ckommentar, "Kommentar");
    // The id breaks ties, so payments of the same day keep a fixed order.
    q.setOrder({own(q, Z::zuz_ddatum), q.idRef()});
}

// --- incoming invoices -----------------------------------------------------------------------

namespace E = F::eingangsrg;

// Builds the query for one incoming invoice list. The small helpers each add a column, a join or a
// group of them to the shared query, and the methods for the type codes put them together. A
// helper that reads a joined table relies on its caller having made that join, for example
// supplierJoin() for supplier().
class Invoices {
public:
    Invoices(ListQuery& q, const ListRequest& r, CaseState& s) : q_(q), r_(r), s_(s) {}

    // Picks the columns by type code first and then adds the conditions of the option boxes, which
    // hold for several variants.
    void build() {
        switch (r_.typeCode) {
        case 1032: creditNotes(); break;
        case -2032: supplierTotals(); break;
        case -71:
        case -72: handOver(); break;
        default: base(); break;
        }
        // "nur fällige anzeigen" belongs to the invoice list; elsewhere the box is not shown,
        // even when the rights tick it.
        if (r_.box[4] && std::abs(r_.typeCode) == 32)
            q_.where(sql(QStringLiteral("%1 AND %2 <= ?").arg(isTrue(q_, e(E::erg_lfrei)), e(E::erg_dueber)), {QDate::currentDate()}));
        // Keeps invoices without a payment date. The type test is needed because box 1 means
        // something else on other lists: for -2032 its caption is "nur aktuelles Jahr".
        if (r_.box[1] && isOneOf(r_.typeCode, {32, 1032}))
            q_.where(sql(QStringLiteral("NOT ") + dateSet(q_, e(E::erg_dbezahlt))));
    }

private:
    QString e(const char* f) const { return own(q_, f); }
    bool purchasePrices() const { return r_.purchasePriceVisible; }
    // The setting is compared as text; when it is missing, the empty default gives false.
    bool fibu3() const { return r_.setting(QStringLiteral("Fibu"), QString()) == QStringLiteral("3"); }

    // A value with sign: negative for a credit note.
    QString withSign(const QString& ref) const {
        // With erg_nart 1 an amount of 100 becomes -100; with another kind, or none, it stays 100.
        // The reference is put into the text twice, so it must not carry a placeholder for a bound
        // value. The brackets after the minus let a whole difference be negated.
        return QStringLiteral("(CASE WHEN %1 = 1 THEN -(%2) ELSE %2 END)").arg(e(E::erg_nart), ref);
    }
    // Without a name the column is called after the field itself.
    void signedField(const char* f, const QString& name = {}) {
        number(q_, name.isEmpty() ? QString::fromUtf8(f) : name, withSign(e(f)));
    }
    // 2 when the check is required and done, 1 when required and not done, 3 when not required.
    void check(const QString& name, const char* required, const char* done) {
        // The outer CASE decides first, so a check that is done but not required still gives 3.
        integer(q_, name, QStringLiteral("(CASE WHEN %1 THEN (CASE WHEN %2 THEN 2 ELSE 1 END) ELSE 3 END)")
                              .arg(isTrue(q_, e(required)), isTrue(q_, e(done))));
    }
    // An invoice counts as paid as soon as its payment date is set; the amount still open is not
    // looked at.
    void paid(const QString& name) { logical(q_, name, dateSet(q_, e(E::erg_dbezahlt))); }
    void attachment() { logical(q_, QStringLiteral("p5"), q_.notEmptyText(e(E::erg_mdatei))); }
    void supplier(const char* name) { fieldOf(q_, kAddress, F::adresse::adr_cmatch, name); }
    void kind() {
        // Kind 0 reads "ER" and kind 1, the credit note, "EG"; other values give an empty text.
        q_.column(QStringLiteral("art"), textCase(q_, e(E::erg_nart), {{0, "ER"}, {1, "EG"}}, QString()), ColumnKind::Text);
    }
    // The four markers that base() and handOver() share. creditNotes() shows only p1 and p5 and
    // therefore adds them itself.
    void markers() {
        paid(QStringLiteral("p1"));
        logical(q_, QStringLiteral("p2"), isTrue(q_, e(E::erg_lfrei)));
        check(QStringLiteral("p3"), E::erg_lpruef1, E::erg_lp1);
        check(QStringLiteral("p4"), E::erg_lpruef2, E::erg_lp2);
    }
    // The join helpers are kept apart from the column helpers because the variants need different
    // sets of tables. They are left joins, so an invoice without a supplier, cost type or order
    // stays listed.
    void supplierJoin() { leftJoin(q_, F::adresse::kTable, {}, e(E::erg_nadrid), F::adresse::adr_nid); }
    void costTypeJoin() { leftJoin(q_, F::stugrp::kTable, {}, e(E::erg_ngrpid), F::stugrp::grp_nid); }
    void orderJoin() { leftJoin(q_, F::bestell::kTable, {}, e(E::erg_nbesid), F::bestell::bes_nid); }
    void costType() { fieldOf(q_, QString::fromUtf8(F::stugrp::kTable), F::stugrp::grp_cbez, "Kostenart"); }
    // The voucher number is a column only when the "Fibu" setting is 3; otherwise it is left out,
    // not shown empty.
    void voucher() {
        if (fibu3())
            field(q_, E::erg_cbelegnr);
    }
    // The discount period runs from erg_ddatum2, which base() lists as the date of receipt, not
    // from the invoice date. Received on 1 March with 14 days, the discount is due on 15 March.
    void discountDue(const QString& name, const char* days) {
        q_.column(name, sql(plusDays(q_, e(E::erg_ddatum2), e(days))), ColumnKind::Date);
    }

    // The full invoice list, used for the type codes that have no variant of their own.
    void base() {
        supplierJoin();
        costTypeJoin();
        leftJoin(q_, F::person::kTable, {}, e(E::erg_nperid2), F::person::per_nid);
        orderJoin();
        markers();
        attachment();
        kind();
        field(q_, E::erg_crgnr);
        supplier("Lieferant");
        field(q_, E::erg_ddatum, "Rechnungsdatum");
        field(q_, E::erg_ddatum2, "Eingangsdatum");
        fields(q_, {E::erg_dbdatum, E::erg_dueber});
        // Without the right to see purchase prices the amount columns are missing from the query
        // altogether. Percentages, days and due dates of the discounts do not depend on that
        // right.
        if (purchasePrices()) {
            // Invoices and credit notes can stand side by side here, so these amounts carry the
            // sign of their kind: an invoice of 500 and a credit note of 100 add up to 400.
            for (const char* f : {E::erg_nrgnetto, E::erg_nmwst, E::erg_nrgbrutto})
                signedField(f);
            field(q_, E::erg_noffen);
        }
        field(q_, E::erg_nskonto1);
        if (purchasePrices())
            signedField(E::erg_nskb1, QStringLiteral("skontobetrag1"));
        field(q_, E::erg_nskt1);
        discountDue(QStringLiteral("Skonto1_fällig"), E::erg_nskt1);
        field(q_, E::erg_nskonto2);
        if (purchasePrices())
            signedField(E::erg_nskb2, QStringLiteral("skontobetrag2"));
        field(q_, E::erg_nskt2);
        discountDue(QStringLiteral("Skonto2_fällig"), E::erg_nskt2);
        fields(q_, {E::erg_dnetto, E::erg_dbezahlt});
        costType();
        fields(q_, {E::erg_ckostst, E::erg_ckosttr, E::erg_ckauszug});
        fieldOf(q_, QString::fromUtf8(F::person::kTable), F::person::per_cname, "Prüfer");
        field(q_, E::erg_nust, "intern_nust");
        field(q_, E::erg_nadrid, "interne_adrid");
        // The same test as p1, given a second time under the name "intern_erledigt".
        paid(QStringLiteral("intern_erledigt"));
        fieldOf(q_, QString::fromUtf8(F::bestell::kTable), F::bestell::bes_nextid);
        fieldOf(q_, kAddress, F::adresse::adr_ckred);
        voucher();
    }

    // Amounts go out as stored, without withSign(): a credit note stored as 100 reads 100 here and
    // -100 in base().
    void creditNotes() {
        supplierJoin();
        costTypeJoin();
        leftJoin(q_, F::person::kTable, {}, e(E::erg_nperid2), F::person::per_nid);
        orderJoin();
        paid(QStringLiteral("p1"));
        attachment();
        field(q_, E::erg_crgnr, "Gutschrift");
        supplier("Lieferant");
        fields(q_, {E::erg_nskonto1, E::erg_nskt1, E::erg_nskonto2, E::erg_nskt2, E::erg_dnetto, E::erg_dbezahlt});
        if (purchasePrices()) {
            field(q_, E::erg_nrgnetto, "Netto");
            field(q_, E::erg_nmwst);
            field(q_, E::erg_nrgbrutto, "Brutto");
        }
        field(q_, E::erg_nust, "intern_nust");
    }

    // One row per invoice; the post-processing condenses them to one row per supplier and year
    // and ranks the suppliers.
    void supplierTotals() {
        supplierJoin();
        supplier("Lieferant");
        // The year is a column of its own so that the rows can later be grouped by supplier and
        // year.
        integer(q_, QStringLiteral("Jahr"), yearOf(q_, e(E::erg_ddatum)));
        // Each invoice counts 1, so adding this column up gives the number of invoices in a group.
        integer(q_, QStringLiteral("anzahl"), QStringLiteral("1"));
        // Rank and tendency cannot be known for a single invoice. Blanks hold their places until
        // the condensing step.
        q_.column(QStringLiteral("rang"), textValue(q_, QString(15, u' ')), ColumnKind::Text);
        q_.column(QStringLiteral("tendenz"), textValue(q_, QStringLiteral(" ")), ColumnKind::Text);
        if (purchasePrices()) {
            // Turnover is net less freight, so turnover and freight together give the total: net
            // 1000 with freight 50 lists 950, 50 and 1000. On a credit note all three turn
            // negative, which keeps the sum right.
            number(q_, QStringLiteral("Umsatz"), withSign(QStringLiteral("(%1 - %2)").arg(e(E::erg_nrgnetto), e(E::erg_nfracht))));
            number(q_, QStringLiteral("Fracht"), withSign(e(E::erg_nfracht)));
            number(q_, QStringLiteral("Gesamt"), withSign(e(E::erg_nrgnetto)));
        }
        field(q_, E::erg_nadrid, "interne_adrid");
        s_.yearBox = true;
    }

    // The accounting hand-over for -71 and -72. Unlike base() it gives the amounts as stored; the
    // kind travels separately in "art" and "intern_buchart".
    void handOver() {
        supplierJoin();
        // The expense account shown further down as "Aufwandskonto" comes from this join.
        leftJoin(q_, F::konten::kTable, {}, e(E::erg_nkonid), F::konten::kon_nid);
        costTypeJoin();
        orderJoin();
        markers();
        kind();
        field(q_, E::erg_crgnr);
        supplier("Lieferant");
        fields(q_, {E::erg_ddatum, E::erg_dbdatum, E::erg_tgebucht, E::erg_dueber, E::erg_cbukreis});
        fieldOf(q_, QString::fromUtf8(F::bestell::kTable), F::bestell::bes_nextid);
        fieldOf(q_, kAddress, F::adresse::adr_ckred, "Kreditor");
        if (purchasePrices())
            fields(q_, {E::erg_nrgnetto, E::erg_nmwst, E::erg_nrgbrutto});
        fields(q_, {E::erg_ckostst, E::erg_ckosttr});
        fieldOf(q_, QString::fromUtf8(F::konten::kTable), F::konten::kon_ckonto, "Aufwandskonto");
        costType();
        field(q_, E::erg_tgebucht, "gebucht");
        field(q_, E::erg_nadrid, "interne_adrid");
        // Shifts the kind by one: an invoice (0) becomes 1 and a credit note (1) becomes 2.
        integer(q_, QStringLiteral("intern_buchart"), QStringLiteral("(%1 + 1)").arg(e(E::erg_nart)));
        voucher();
        // This list is limited to one year in both variants, the year of the list date or else the
        // current one.
        q_.where(inYear(e(E::erg_ddatum), (r_.date.isValid() ? r_.date : QDate::currentDate()).year()));
        s_.yearBox = true;
    }

    // The query and the state belong to the caller and are changed in place. The object keeps
    // references only, so it must not outlive the call that made it.
    ListQuery& q_;
    const ListRequest& r_;
    CaseState& s_;
};

// Fits the class to the plain function form that the table below needs; the object lives for this
// one call.
void invoices(ListQuery& q, const ListRequest& r, CaseState& s) { Invoices(q, r, s).build(); }

}  // namespace

// Pairs a main table's name with the function that builds its lists. The function itself tells the
// type codes apart, so a new type code on one of these tables needs no new entry here.
std::vector<std::pair<QString, ListCase>> paymentCases() {
    return {{QString::fromUtf8(F::zahlungen::kTable), payments},
            {QString::fromUtf8(F::buchungen::kTable), bookings},
            {QString::fromUtf8(F::zusatzzahl::kTable), additionalPayments},
            {QString::fromUtf8(F::eingangsrg::kTable), invoices}};
}

}  // namespace mivo::navigator::lists
