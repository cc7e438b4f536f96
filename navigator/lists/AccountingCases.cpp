// The accounting lists over `auftrag`: open items (-66), the hand-over to accounting and its
// reversal (-68, -69) and the commissions not yet paid (1066); the turnover lists are in
// TurnoverCases.cpp. Amounts of credit notes count negative; a missing VAT row is rate 0.
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"
#include "navigator/lists/CaseSql.h"
#include "navigator/lists/SalesCommon.h"

#include <QDate>

namespace F = mivo::fields;

namespace mivo::navigator::lists {

namespace {

namespace FA = F::auftrag;
namespace FD = F::adresse;

const QString A = QStringLiteral("auftrag");
const QString AD = QStringLiteral("adresse");
// The join conditions and the revenue account expression spell this alias out in quotes, so a
// change here has to be made there too.
const QString VAT = QStringLiteral("umsatzsteuer");

// Assembles one list by adding joins, columns and conditions to the query it was handed; nothing
// is executed here. Columns appear in the order of the calls, so moving a line moves a column. The
// public methods each build a complete list and are meant to be called once per query.
class Accounting {
public:
    Accounting(ListQuery& q, const ListRequest& r) : q_(q), r_(r) {}

    // The joins come first because the columns and conditions below refer to the customer, user
    // and VAT aliases.
    void openItems() {
        salesCommonJoins(q_);
        vatJoin();
        head(true);
        a(FA::auf_cbetreff);
        a(FA::auf_ckonr);
        a(FA::auf_cprojnr, "auftrag");
        salesSiteColumn(q_, r_);
        money(newCaptions() ? "Bruttowert" : "Rechnungssumme", signedGross(invoiceNet()));
        money("Nettorestbetrag", ra(FA::auf_nrestwert));
        money(newCaptions() ? "Bruttorestwert" : "Restbetrag", signedGross(ra(FA::auf_nrestwert)));
        a(FA::auf_deing, "Datum");
        a(FA::auf_dbudat);
        q_.column(QStringLiteral("Netto_fällig"), sql(dueDate()), ColumnKind::Date);
        a(FA::auf_nmahn, "Mahnstufe");
        a(FA::auf_dmahn);
        // Days from the due date to today, less the customer's value days: due on 1 March, looked
        // at on 11 March with 3 value days, gives 10 - 3 = 7. A negative result means not yet due.
        // The ? is bound to today's date.
        Sql overdue = sql(daysBetween(q_, QStringLiteral("?"), dueDate()) + QStringLiteral(" - ") + valuta(), {today()});
        q_.column(QStringLiteral("tage_überfällig"), overdue, ColumnKind::Integer);
        ad(FD::adr_nvaluta, "Valutatage");
        ad(FD::adr_lmahn, "Mahnung_zulässig");
        // Open amount times days since the document date, in thousands: 5000 open for 20 days
        // gives 100. It reveals an amount and so needs price visibility, while the plain number of
        // days is shown regardless.
        if (r_.on(QStringLiteral("Teuro-Tage"))) {
            const QString days = daysBetween(q_, QStringLiteral("?"), ra(FA::auf_deing));
            if (price())
                q_.column(QStringLiteral("Teurotage"),
                          sql(rounded(q_, QStringLiteral("%1 * %2 / 1000.0").arg(ra(FA::auf_nrestwert), days)), {today()}),
                          ColumnKind::Number);
            q_.column(QStringLiteral("Dso"), sql(days, {today()}), ColumnKind::Integer);
        }
        user();
        rate();
        money(newCaptions() ? "Nettowert" : "NettoRechnungssumme", netInvoiceSum());
        links();
        q_.field(QStringLiteral("auftrag"), FA::auf_nadrid3, QStringLiteral("interne_adrid2"));
        ad(FD::adr_cland);
        ad(FD::adr_cbland, "Bundesland");

        // Internal documents are never open items.
        q_.where(q_.isFalse(ra(FA::auf_lintern)));
        if (r_.box[1])  // "nicht zu mahnende Kunden ausblenden"
            q_.where(q_.isTrue(q_.ref(AD, FD::adr_lmahn)));
        // Net days and value days are added up before the comparison: a document of 1 March with
        // 30 + 5 days is due on 5 April and listed from 6 April on.
        if (r_.box[4])  // overdue from the document date, whatever "mahnbuch" says
            q_.where(sql(daysBetween(q_, QStringLiteral("?"),
                                     plusDays(q_, ra(FA::auf_deing), QStringLiteral("(%1 + %2)").arg(ra(FA::auf_nnetto), valuta()))) +
                             QStringLiteral(" > 0"),
                         {today()}));
        if (r_.on(QStringLiteral("Gesperrte Rechnungen in OP")))
            q_.where(q_.isTrue(ra(FA::auf_lsperre)));
    }

    void handOver() {
        salesCommonJoins(q_);
        vatJoin();
        q_.join(false, QStringLiteral("kostst"), {}, on(FA::auf_nkosid, db::sqlText(u"\"kostst\".{}", F::kostst::kos_nid)));
        q_.join(false, QStringLiteral("konten"), {}, on(FA::auf_nkonid, db::sqlText(u"\"konten\".{}", F::konten::kon_nid)));
        // Under the old treatment of down payments the old captions stay.
        const bool captions = newCaptions() && !r_.on(QStringLiteral("umsatzabschlag"));
        // The two account numbers are left out of the head here, because this list places them
        // further back, next to the cost centre.
        head(false);
        a(FA::auf_ckonr);
        money(captions ? "Bruttowert" : "Rechnungssumme", gross(invoiceNet()));
        money(captions ? "Bruttorestwert" : "Restbetrag", signedGross(ra(FA::auf_nrestwert)));
        a(FA::auf_deing, "Datum");
        a(FA::auf_dbudat);
        q_.column(QStringLiteral("fällig"), sql(dueDate()), ColumnKind::Date);
        ad(FD::adr_cdeb, "DebitorNr");
        ad(FD::adr_ckred, "Kreditornr");
        q_.field(QStringLiteral("kostst"), F::kostst::kos_nr, QStringLiteral("kostenstelle"));
        // The account assigned to the invoice wins over the revenue account of its VAT row. The
        // test is on the key of the joined row, so an assigned account is used even if its number
        // is empty; with neither row the result is an empty text.
        q_.column(QStringLiteral("erlöskonto"),
                  sql(db::sqlText(u"CASE WHEN \"konten\".{} IS NOT NULL THEN \"konten\".{} "
                                  u"ELSE COALESCE(\"umsatzsteuer\".{}, '') END",
                                  F::konten::kon_nid, F::konten::kon_ckonto, F::umsatzsteuer::ums_cerlkto)),
                  ColumnKind::Text);
        user();
        a(FA::auf_tgebucht);
        rate();
        money(captions ? "Nettowert" : "NettoRechnungssumme", netInvoiceSum());
        links();
        // Posting kind: 2 for credit notes (status 51), 1 for everything else.
        q_.column(QStringLiteral("intern_buchart"), sql(QStringLiteral("CASE WHEN %1 = 51 THEN 2 ELSE 1 END").arg(ra(FA::auf_nstatus))),
                  ColumnKind::Integer);
        a(FA::auf_tgebucht, "intern_gebucht");
        ad(FD::adr_lintern, "intern_intern");

        // The list covers one calendar year, the current one if no date was given. The upper bound
        // is exclusive: for 2024 it is 1 January 2025, so a value on 31 December with a time of
        // day is still included.
        const int year = (r_.date.isValid() ? r_.date : QDate::currentDate()).year();
        q_.where(sql(QStringLiteral("%1 >= ? AND %1 < ?").arg(ra(FA::auf_deing)), {QDate(year, 1, 1), QDate(year + 1, 1, 1)}));
        if (r_.on(QStringLiteral("Nur gesperrte Rechnungen an FiBu")))
            q_.where(q_.isTrue(ra(FA::auf_lsperre)));
    }

    // One row per invoice and representative slot whose commission is not paid.
    void commissions() {
        salesCommonJoins(q_);
        // Turns the five representative slots of an invoice into rows, one SELECT per slot. A slot
        // counts if the invoice is live with status 13, a representative is entered and the
        // payment time is empty.
        Sql byRepresentative;
        for (int k = 1; k <= 5; ++k) {
            // The field names are composed from the slot number: slot 2 reads auf_nvtrid2,
            // auf_nprv2 and auf_tprv2. The results of the fieldOf calls below are discarded on
            // purpose.
            const QString rep = QStringLiteral("auf_nvtrid%1").arg(k), pct = QStringLiteral("auf_nprv%1").arg(k),
                          paid = QStringLiteral("auf_tprv%1").arg(k);
            (void)q_.fieldOf(A, rep), (void)q_.fieldOf(A, pct), (void)q_.fieldOf(A, paid);
            // UNION merges identical rows: a representative entered twice on one invoice at the
            // same rate appears once, at two different rates twice.
            if (k > 1)
                byRepresentative.text += QStringLiteral(" UNION ");
            byRepresentative.text += db::sqlText(u"SELECT {} AS \"nid\", %1 AS \"vtrid\", %2 AS \"prvsatz\" FROM {} "
                                                 u"WHERE {} = 13 AND \"row_deleted\" = %4 AND %1 <> 0 AND %3",
                                                 FA::auf_nid, FA::kTable, FA::auf_nstatus)
                                         .arg(db::Database::quote(rep), db::Database::quote(pct), noDateTime(q_, db::Database::quote(paid)),
                                              q_.boolLiteral(false));
        }
        // The union becomes a named subquery, joined to the invoices by key. An invoice therefore
        // appears once for each of its rows there.
        q_.with(QStringLiteral("curprovis"), byRepresentative);
        q_.joinLookup(true, QStringLiteral("curprovis"), sql(QStringLiteral("\"curprovis\".\"nid\" = ") + ra(FA::auf_nid)));
        // The representative's address gets an alias of its own, so that it is not confused with
        // the customer's address in the same row.
        q_.join(true, QStringLiteral("adrmatch"), QStringLiteral("curvertreter"),
                sql(db::sqlText(u"\"curvertreter\".{} = \"curprovis\".\"vtrid\"", F::adrmatch::adr_nid)));
        vatJoin();
        a(FA::auf_cfaufnr, "Nr");
        q_.field(QStringLiteral("curvertreter"), FD::adr_cmatch, QStringLiteral("vertreter"));
        ad(FD::adr_cmatch, "Kunde");
        money("Rechnungssumme_netto", QStringLiteral("(%1 - %2)").arg(ra(FA::auf_nwert), ra(FA::auf_nabsrg)));
        // This is the percentage, not an amount, so it does not go through money() and stays
        // visible when prices are hidden.
        q_.column(QStringLiteral("Provision"), sql(QStringLiteral("\"curprovis\".\"prvsatz\"")), ColumnKind::Number);
        // Calculated from auf_nwertv rather than from the net sum shown beside it: 2000 at 5
        // percent gives 100.
        money("Provissumme_netto", rounded(q_, QStringLiteral("%1 * \"curprovis\".\"prvsatz\" / 100.0").arg(ra(FA::auf_nwertv))));
        user();
        links();
        q_.column(QStringLiteral("intern_vtrid"), sql(QStringLiteral("\"curprovis\".\"vtrid\"")), ColumnKind::Integer);
        // An invoice's rows in the order of their representatives.
        q_.setOrder({QStringLiteral("3"), QString::number(q_.idColumn() + 1), QStringLiteral("\"curprovis\".\"vtrid\"")});
    }

private:
    QString ra(const QString& f) const { return q_.ref(A, f); }
    void a(const QString& f, const char* name = "") { q_.field(A, f, QString::fromUtf8(name)); }
    void ad(const QString& f, const char* name = "") { q_.field(AD, f, QString::fromUtf8(name)); }
    // Join condition with a field of the sales document on the left; the right side must already
    // be quoted and carry its alias.
    Sql on(const QString& field, const QString& other) const { return sql(ra(field) + QStringLiteral(" = ") + other); }
    bool price() const { return r_.priceVisible; }
    bool newCaptions() const { return r_.on(QStringLiteral("Neue Bezeichnungen für Wert")); }
    QDate today() const { return QDate::currentDate(); }
    // Must have been called before an expression from vatRate() goes into the query, since that
    // refers to this alias.
    void vatJoin() { q_.join(false, VAT, {}, on(FA::auf_nust, db::sqlText(u"\"umsatzsteuer\".{}", F::umsatzsteuer::ums_nid))); }
    QString vatRate() const { return QStringLiteral("COALESCE(%1, 0)").arg(q_.ref(VAT, F::umsatzsteuer::ums_nsatz)); }
    // Without price visibility the column is left out altogether, not merely emptied, so the
    // positions of the columns after it shift.
    void money(const char* name, const QString& expr) {
        if (price())
            q_.column(QString::fromUtf8(name), sql(expr), ColumnKind::Number);
    }
    void head(bool accounts) {
        a(FA::auf_cfaufnr, "Nr");
        ad(FD::adr_ckdnr, "Kdnr");
        ad(FD::adr_cmatch, "Kunde");
        if (accounts) {
            ad(FD::adr_cdeb, "DebitorNr");
            ad(FD::adr_ckred, "Kreditornr");
        }
    }
    void user() { q_.field(QStringLiteral("curuser"), F::person::per_cname, QStringLiteral("Bearbeiter")); }
    void rate() { q_.column(QStringLiteral("Steuersatz"), sql(vatRate()), ColumnKind::Number); }
    // The keys of document, customer and person in charge, carried along with each row.
    void links() {
        a(FA::auf_nid, "interne_aufid");
        a(FA::auf_nadrid, "interne_adrid");
        a(FA::auf_nbearb, "intern_nuser");
    }
    QString sign() const { return QStringLiteral("(CASE WHEN %1 = 51 THEN -1 ELSE 1 END)").arg(ra(FA::auf_nstatus)); }
    // A net of 200 at rate 19 gives 200 * 119 / 100 = 238. The argument is put in brackets because
    // callers may pass a compound expression, and 100.0 keeps the division from being an integer
    // one.
    QString gross(const QString& net) const {
        return rounded(q_, QStringLiteral("(%1) * (100 + %2) / 100.0").arg(net, vatRate()));
    }
    // The sign is applied after rounding, so a credit note is rounded exactly like an invoice of
    // the same size: 100 at 19 percent becomes -119.
    QString signedGross(const QString& net) const { return sign() + QStringLiteral(" * ") + gross(net); }
    // The invoice's net less its deducted down payments; a down-payment invoice deducts nothing
    // unless "umsatzabschlag" asks for the older treatment.
    QString invoiceNet() const {
        // With a net of 1000 and 300 deducted, the result is 700; for invoice type 3 it is 1000,
        // or 700 if the option is on. A NULL type takes the ELSE branch and is deducted.
        if (r_.on(QStringLiteral("umsatzabschlag")))
            return QStringLiteral("(%1 - %2)").arg(ra(FA::auf_nwert), ra(FA::auf_nabsrg));
        return QStringLiteral("(%1 - CASE WHEN %2 = 3 THEN 0 ELSE %3 END)")
            .arg(ra(FA::auf_nwert), ra(FA::auf_nrgtyp), ra(FA::auf_nabsrg));
    }
    // Deducts auf_nabsrg whatever the invoice type or the option, unlike invoiceNet().
    QString netInvoiceSum() const {
        return sign() + QStringLiteral(" * ") + rounded(q_, QStringLiteral("(%1 - %2)").arg(ra(FA::auf_nwert), ra(FA::auf_nabsrg)));
    }
    // Counted from the posting date if "mahnbuch" is on, otherwise from the document date. The
    // value days are not included; callers that need them add valuta().
    QString dueDate() const {
        const QString base = r_.on(QStringLiteral("mahnbuch")) ? ra(FA::auf_dbudat) : ra(FA::auf_deing);
        return plusDays(q_, base, ra(FA::auf_nnetto));
    }
    // An unset value must count as 0, since NULL would make the whole day calculation NULL.
    QString valuta() const { return QStringLiteral("COALESCE(%1, 0)").arg(q_.ref(AD, FD::adr_nvaluta)); }

    // References only: the object must not outlive the query and the request it was built with.
    ListQuery& q_;
    const ListRequest& r_;
};

}  // namespace

// Returns true if the type code belongs to this group and its list has been built, false if the
// query was left untouched. Both hand-over codes get the same columns and conditions. The state is
// needed only by the turnover lists and is passed through to them.
bool accountingCase(ListQuery& q, const ListRequest& r, CaseState& state) {
    Accounting list(q, r);
    switch (r.typeCode) {
    case -66: list.openItems(); return true;
    case -68: case -69: list.handOver(); return true;
    case 1066: list.commissions(); return true;
    case -1013: case -3013: case -2013: turnoverCase(q, r, state); return true;
    default: return false;
    }
}

}  // namespace mivo::navigator::lists
