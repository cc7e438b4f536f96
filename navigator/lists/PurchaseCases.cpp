// The supplier-side lists: material test certificates, supplier documents of every kind in the
// document and the position view, the purchase volume per supplier, the supplier complaints
// and the free purchase positions.
#include "schema/Fields.h"
#include "navigator/lists/CaseColumns.h"
#include "navigator/lists/TypeCodes.h"

#include <cstdlib>

namespace mivo::navigator::lists {

namespace {

namespace F = mivo::fields;
namespace B = F::bestell;
namespace D = F::bestelldetails;
using namespace cols;

// The table names double as aliases: a join made with an empty alias is addressed through them
// later, as in at(q, kPos, …). kDoc and kPos are also keys in purchaseCases().
const QString kDoc = QString::fromUtf8(B::kTable);
const QString kPos = QString::fromUtf8(D::kTable);
const QString kAddress = QString::fromUtf8(F::adresse::kTable);
// Two aliases let one query join the person table twice. Which person each stands for differs by
// list: orders() binds kPerson to bes_nbearb, returns() and requests() bind it to bes_nbearb2.
const QString kPerson = QStringLiteral("person");
const QString kPerson2 = QStringLiteral("person2");

// --- certificates ------------------------------------------------------------------------------

void certificates(ListQuery& q, const ListRequest& r, CaseState&) {
    namespace Z = F::zeugnis;
    const QString supplier = QStringLiteral("lieferant");
    // A negative pickerSubtype carries an id with its sign turned: -57 limits the list to the
    // certificates of position 57. box[3] lifts that limit.
    if (r.pickerSubtype < 0 && !r.box[3])
        q.where(sql(own(q, Z::zeu_nbdtid) + QStringLiteral(" = ?"), {std::abs(r.pickerSubtype)}));
    // Left joins keep a certificate that has no supplier or position. The document is reached
    // through the position, so its join has to come after the position's.
    leftJoin(q, F::adresse::kTable, supplier, own(q, Z::zeu_nadrid), F::adresse::adr_nid);
    leftJoin(q, D::kTable, {}, own(q, Z::zeu_nbdtid), D::bdt_nid);
    leftJoin(q, B::kTable, {}, at(q, kPos, D::bdt_nbesid), B::bes_nid);
    field(q, Z::zeu_cnr, "nr");
    fieldOf(q, supplier, F::adresse::adr_cmatch, "Lieferant");
    field(q, Z::zeu_caussteller, "Aussteller");
    fields(q, {Z::zeu_ddatum, Z::zeu_cartikel, Z::zeu_crest, Z::zeu_cwerkstoff});
    field(q, Z::zeu_cabmess, "Abmessungen");
    field(q, Z::zeu_czuschnitt);
    field(q, Z::zeu_cart, "Zeugnisart");
    field(q, Z::zeu_ccharge, "Charge");
    field(q, Z::zeu_cprobe, "Probe");
    // Empty for a certificate without a purchase position.
    text(q, QStringLiteral("bestellpos"),
         QStringLiteral("(CASE WHEN %1 IS NULL THEN '' ELSE %2 END)")
             .arg(at(q, kPos, D::bdt_nid), joined({at(q, kDoc, B::bes_nextid), QStringLiteral("'/'"), at(q, kPos, D::bdt_npos)})));
    field(q, Z::zeu_cauftrag);
    // Takes the first line before cutting, so a long remark with several paragraphs still fills
    // one short cell.
    text(q, QStringLiteral("bemerkungen"), cut(q.firstLine(own(q, Z::zeu_mbem)), 80));
}

// --- supplier documents ----------------------------------------------------------------------

class Documents {
public:
    // The type code and the view are read once here and steer the whole build; the view counts as
    // the position view only when view2 is 2.
    Documents(ListQuery& q, const ListRequest& r, CaseState& s) : q_(q), r_(r), s_(s), t_(r.typeCode), positions_(r.view2 == 2) {}

    // Sets up what the cases share, lets one case add its columns, then adds the order and the
    // filter that depend on whether that case joined the positions. The address join belongs to
    // the shared part because supplier() reads from it.
    void build() {
        // Here the negated id is a supplier's: -57 keeps the documents whose bes_nadrid is 57.
        if (r_.pickerSubtype < 0 && !r_.box[3])
            q_.where(sql(b(B::bes_nadrid) + QStringLiteral(" = ?"), {std::abs(r_.pickerSubtype)}));
        leftJoin(q_, F::adresse::kTable, {}, b(B::bes_nadrid), F::adresse::adr_nid);
        yearFilter();
        switch (t_) {
        // 12 and 19 have a method for each view, while 112, 119 and 5012 branch on positions_
        // inside theirs.
        case 12: positions_ ? orderPositions() : orders(); break;
        case 1214: suppliedMaterial(); break;
        case 2012: returns(); break;
        case -1012: volume(); break;
        case 19: positions_ ? requestPositions() : requests(); break;
        case 112:
        case 119: materialRequests(); break;
        case -9012: complaints(); break;
        case 4012: stockRequests(); break;
        case 5012: callOffs(); break;
        default: others(); break;
        }
        // Positions of one document in a stable order.
        if (q_.hasAlias(kPos))
            q_.setOrder({QStringLiteral("3"), q_.idRef(), d(D::bdt_nid)});
        // Hiding delivered documents also hides the delivered positions in the position view.
        if (r_.box[1] && q_.hasAlias(kPos) && isOneOf(t_, {12, 19, 112, 119, 2012, 3012, 4012, 5012}))
            q_.where(sql(QStringLiteral("(%1 - %2) < %3 AND %4").arg(d(D::bdt_nmenge2), d(D::bdt_nmenge3), d(D::bdt_nmenge),
                                                                        isFalse(q_, d(D::bdt_lstorno)))));
    }

private:
    QString b(const char* f) const { return own(q_, f); }
    // Usable only in cases that have joined the positions; elsewhere the alias is not part of the
    // query.
    QString d(const char* f) const { return at(q_, kPos, f); }
    bool purchasePrices() const { return r_.purchasePriceVisible; }

    // Limits the list to the year of the list date, or to the current year without a valid date,
    // and reports that year through s_. With box[1] or box[4] set it adds no limit, so what those
    // boxes leave is not narrowed to one year here.
    void yearFilter() {
        if (!r_.on(QStringLiteral("jahre2")) || r_.box[1] || r_.box[4] || !isOneOf(t_, {12, 19, 112, 119, 4012, 5012}))
            return;
        const int year = (r_.date.isValid() ? r_.date : QDate::currentDate()).year();
        s_.yearBox = true;
        s_.yearText = QString::number(year);
        q_.where(inYear(b(B::bes_dbdate), year));
    }
    // A flag shows only if its setting for this type is "T": for n = 3 and type 19 the key is
    // x3_19_sichtbar and the column x3. n starts at 1 and the array at 0, hence n - 1.
    void freeMarkers() {
        static const char* const flags[] = {B::bes_lf1, B::bes_lf2, B::bes_lf3, B::bes_lf4, B::bes_lf5};
        for (int n = 1; n <= 5; ++n)
            if (r_.setting(QStringLiteral("x%1_%2_sichtbar").arg(n).arg(t_), QString()) == QStringLiteral("T"))
                q_.field(q_.table(), QString::fromUtf8(flags[n - 1]), QStringLiteral("x%1").arg(n));
    }
    void din() {
        if (r_.on(QStringLiteral("toblin_din")))
            logical(q_, QStringLiteral("p18"), q_.notEmptyText(b(B::bes_cdin)));
    }
    // A left join, so documents without that person stay in the list. It has to run before
    // personName() is used with the same alias.
    void personJoin(const QString& alias, const char* f) { leftJoin(q_, F::person::kTable, alias, b(f), F::person::per_nid); }
    void personName(const QString& alias, const char* name) { fieldOf(q_, alias, F::person::per_cname, name); }
    // Turns one row per document into one per position, with the head columns repeated on each.
    // Methods that call d() need this join first.
    void positionsJoin() { joinOn(q_, true, D::kTable, {}, b(B::bes_nid), D::bdt_nbesid); }

    // The sales document the construction project comes from: the document's own, else the
    // earliest sales link of the document.
    void salesLink() {
        namespace A = F::auftrag;
        namespace L = F::auftragbestell;
        // A document can have several links; joining just the earliest keeps it from appearing
        // once per link. The alias auf2 hangs on that link, so its join comes last.
        const QString link = QString::fromUtf8(L::kTable);
        leftJoin(q_, A::kTable, QStringLiteral("auf"), b(B::bes_naufid), A::auf_nid);
        q_.join(false, link, link, earliestRow(q_, link, L::kTable, L::aub_nid, L::aub_nbesid, b(B::bes_nid)));
        leftJoin(q_, A::kTable, QStringLiteral("auf2"), at(q_, link, L::aub_naufid), A::auf_nid);
    }
    // Needs the joins of salesLink(). A null own site fails the first test just as an empty one
    // does, since a comparison with null is not true in SQL. The linked document's site then steps
    // in, and if that is null the text is empty.
    void site() {
        const QString own = at(q_, QStringLiteral("auf"), F::auftrag::auf_cbv), other = at(q_, QStringLiteral("auf2"), F::auftrag::auf_cbv);
        text(q_, QStringLiteral("Bauvorhaben"),
             cut(QStringLiteral("(CASE WHEN %1 <> '' THEN %1 WHEN %2 IS NOT NULL THEN %2 ELSE '' END)").arg(own, other), 30));
    }

    // Head columns shared by most kinds.
    void docNumber() { field(q_, B::bes_nextid, "Nr"); }
    void supplier(const char* name = "Lieferant") { fieldOf(q_, kAddress, F::adresse::adr_cmatch, name); }
    void released() { logical(q_, QStringLiteral("p6"), isTrue(q_, b(B::bes_lfrei))); }
    void attachment() { logical(q_, QStringLiteral("p5"), isTrue(q_, b(B::bes_lanhang))); }
    void sent() { logical(q_, QStringLiteral("p1"), isTrue(q_, b(B::bes_lbestellt))); }
    // The position's date can be asked for only after the positions are joined.
    void createdOf(bool position) {
        if (position)
            fieldOf(q_, kPos, D::bdt_derst, "erstellt_am");
        else
            field(q_, B::bes_derst, "erstellt_am");
    }
    // For lists where the document's own flag decides. Orders, requests and their position views
    // work out intern_erledigt from several conditions instead.
    void doneFlag() { field(q_, B::bes_lerledigt, "intern_erledigt"); }
    // Both flags belong to the head, so the positions of one document agree on this value.
    void fixed() {
        logical(q_, QStringLiteral("intern_lfix"), QStringLiteral("(%1 AND %2)").arg(isTrue(q_, b(B::bes_lfrei)), isFalse(q_, b(B::bes_lbearb))));
    }
    void links(bool second) {
        field(q_, B::bes_nbearb, "intern_nuser");
        field(q_, B::bes_naufid, "interne_aufid");
        field(q_, B::bes_nadrid, "interne_adrid");
        if (second)
            field(q_, B::bes_nadrid3, "interne_adrid2");
    }
    // The first line of the position text, cut to `width` characters when given.
    void positionName(const char* name, int width = 0) {
        const QString line = q_.firstLine(d(D::bdt_mpos));
        text(q_, QString::fromUtf8(name), width > 0 ? cut(line, width) : line);
    }
    // A done document shows 0 whatever bes_nmahn holds: a count of 2 disappears once bes_lerledigt
    // is set.
    void reminder() {
        integer(q_, QStringLiteral("p7"), QStringLiteral("(CASE WHEN %1 THEN 0 ELSE %2 END)").arg(isTrue(q_, b(B::bes_lerledigt)), b(B::bes_nmahn)));
    }
    void cancelled(const QString& condition) { q_.column(QStringLiteral("Storno"), textWhen(q_, condition, QStringLiteral("Storno"), QString(8, u' ')), ColumnKind::Text); }

    // intern_anzahl: 1 (black) when `done` or without a date, else 2 (red) when `date` has
    // passed, 3 (orange) when it falls before the day after tomorrow, else 1.
    void urgency(const QString& done, const QString& date) {
        // With today at 10 May, 9 May gives 2, 10 and 11 May give 3 and 12 May gives 1. The order
        // of the tests counts: done comes first, so a finished row with a past date stays 1.
        const QDate today = QDate::currentDate();
        // done and date go in as SQL text and must hold no placeholders of their own; the two
        // question marks take today and the limit, in that order.
        q_.column(QStringLiteral("intern_anzahl"),
                  sql(QStringLiteral("(CASE WHEN %1 THEN 1 WHEN NOT %2 THEN 1 WHEN %3 < ? THEN 2 WHEN %3 < ? THEN 3 ELSE 1 END)")
                          .arg(done, dateSet(q_, date), date),
                      {today, today.addDays(2)}),
                  ColumnKind::Integer);
    }
    // The confirmed date, else the requested one.
    QString confirmedElse(const QString& confirmed, const QString& requested) const {
        // The confirmed date wins even when it is later: requested for 5 May and confirmed for 12
        // May gives 12 May.
        return QStringLiteral("(CASE WHEN %1 THEN %2 ELSE %3 END)").arg(dateSet(q_, confirmed), confirmed, requested);
    }

    void orders() {
        personJoin(kPerson, B::bes_nbearb);
        personJoin(kPerson2, B::bes_nbearb2);
        // site() further down reads the aliases joined here.
        salesLink();
        din();
        const bool defect = r_.on(QStringLiteral("Bestellung in Folge von Mangel"));
        if (defect)
            field(q_, B::bes_lmangel, "p10");
        released();
        attachment();
        sent();
        // The marks p2, p4 and p9 come from the head here; orderPositions() takes them from the
        // position.
        logical(q_, QStringLiteral("p2"), isTrue(q_, b(B::bes_lgeprueft)));
        logical(q_, QStringLiteral("p3"), isTrue(q_, b(B::bes_lgs)));
        logical(q_, QStringLiteral("p4"), isTrue(q_, b(B::bes_lueber)));
        reminder();
        field(q_, B::bes_nzeugnis, "p9");
        freeMarkers();
        field(q_, B::bes_nextid);
        supplier();
        fields(q_, {B::bes_cbetreff, B::bes_dbdate, B::bes_dldate3, B::bes_dldate, B::bes_cabnr});
        cancelled(isTrue(q_, b(B::bes_lohne)));
        field(q_, B::bes_cvermerk);
        personName(kPerson2, "Besteller");
        field(q_, B::bes_caufnr, "Auftrag");
        field(q_, B::bes_ckonr);
        personName(kPerson, "Angefordert_durch");
        fieldOf(q_, kPerson, F::person::per_ckz, "Kürzel");
        createdOf(false);
        fixed();
        // An order with bes_lohne set counts as done too, which also keeps urgency() from
        // colouring it.
        const QString done = QStringLiteral("(%1 OR %2)").arg(isTrue(q_, b(B::bes_lohne)), isTrue(q_, b(B::bes_lerledigt)));
        logical(q_, QStringLiteral("intern_erledigt"), done);
        urgency(done, confirmedElse(b(B::bes_dldate3), b(B::bes_dldate)));
        field(q_, B::bes_nbearb, "intern_nuser");
        field(q_, B::bes_naufid, "interne_aufid");
        field(q_, B::bes_nadrid, "interne_adrid");
        // Without the right to see purchase prices the column is left out of the query, not just
        // blanked.
        if (purchasePrices())
            field(q_, B::bes_ngeswert, "Wert");
        field(q_, B::bes_nadrid3, "interne_adrid2");
        site();
        // The delivery state: 3 done, 2 something delivered, 1 nothing yet; in a column of its
        // own, so that the defect marker p10 keeps showing.
        if (r_.on(QStringLiteral("einkaufTeilAusweisen")))
            integer(q_, QStringLiteral("p12"),
                    QStringLiteral("(CASE WHEN %1 THEN 3 WHEN COALESCE((SELECT SUM(p.%2) FROM %3 p WHERE p.%4 = %5 AND p.\"row_deleted\" = %6), 0) > 0 "
                                   "THEN 2 ELSE 1 END)")
                        .arg(isTrue(q_, b(B::bes_lerledigt)), db::Database::quote(QString::fromUtf8(D::bdt_nmenge2)), db::Database::quote(kPos),
                             db::Database::quote(QString::fromUtf8(D::bdt_nbesid)), b(B::bes_nid), q_.boolLiteral(false)));
        notInvoiced();
    }
    // "berechnete ausblenden".
    void notInvoiced() {
        // Both flags are read from the head, so in the position view the positions of one order
        // stay or go together.
        if (r_.box[4])
            q_.where(sql(QStringLiteral("%1 AND %2").arg(isFalse(q_, b(B::bes_lueber)), isFalse(q_, b(B::bes_lohne)))));
    }

    void orderPositions() {
        // Comes first because many of the columns below, and the conditions for done and urgent,
        // read from the positions.
        positionsJoin();
        personJoin(kPerson, B::bes_nbearb);
        personJoin(kPerson2, B::bes_nbearb2);
        released();
        attachment();
        sent();
        logical(q_, QStringLiteral("p2"), isTrue(q_, d(D::bdt_lgeprueft)));
        logical(q_, QStringLiteral("p3"), isTrue(q_, b(B::bes_lgs)));
        // p4 compares quantities here instead of reading a flag: bdt_nueber at 4 of 10 leaves it
        // unset, at 10 of 10 sets it.
        logical(q_, QStringLiteral("p4"), QStringLiteral("(%1 >= %2)").arg(d(D::bdt_nueber), d(D::bdt_nmenge)));
        reminder();
        fieldOf(q_, kPos, D::bdt_nzeugnis, "p9");
        freeMarkers();
        field(q_, B::bes_nextid);
        supplier();
        fieldOf(q_, kPos, D::bdt_nmenge);
        fieldOf(q_, kPos, D::bdt_nmenge2);
        fieldOf(q_, kPos, D::bdt_nmenge3);
        fieldOf(q_, kPos, D::bdt_npos, "posnr");
        positionName("position");
        field(q_, B::bes_dbdate);
        fieldOf(q_, kPos, D::bdt_dldate4, "Liefertermin_bestätigt");
        fieldOf(q_, kPos, D::bdt_dldate, "Liefertermin");
        field(q_, B::bes_cabnr);
        cancelled(isTrue(q_, d(D::bdt_lstorno)));
        personName(kPerson2, "Besteller");
        fieldOf(q_, kPos, D::bdt_caufnr, "Auftrag");
        personName(kPerson, "bearbeiter");
        createdOf(true);
        fixed();
        // 10 ordered, 10 delivered and 2 claimed leave 8 usable: not done.
        const QString usable = QStringLiteral("((%1 - %2) >= %3)").arg(d(D::bdt_nmenge2), d(D::bdt_nmenge3), d(D::bdt_nmenge));
        logical(q_, QStringLiteral("intern_erledigt"), QStringLiteral("(%1 OR %2 OR %3 OR %4)")
                                                           .arg(isTrue(q_, d(D::bdt_lstorno)), isTrue(q_, b(B::bes_lerledigt)),
                                                                isTrue(q_, b(B::bes_lohne)), usable));
        // The colour test takes the delivered quantity without subtracting claims. The position
        // with 10 ordered, 10 delivered and 2 claimed is therefore not done, yet keeps colour 1.
        urgency(QStringLiteral("(%1 OR %2 OR %3 >= %4)")
                    .arg(isTrue(q_, d(D::bdt_lstorno)), isTrue(q_, b(B::bes_lerledigt)), d(D::bdt_nmenge2), d(D::bdt_nmenge)),
                confirmedElse(d(D::bdt_dldate4), d(D::bdt_dldate)));
        field(q_, B::bes_nbearb, "intern_nuser");
        field(q_, B::bes_naufid, "interne_aufid");
        field(q_, B::bes_nadrid, "interne_adrid");
        field(q_, B::bes_nadrid3, "interne_adrid2");
        field(q_, B::bes_cbetreff);
        fieldOf(q_, kPos, D::bdt_ccharge);
        notInvoiced();
    }

    void suppliedMaterial() {
        attachment();
        sent();
        docNumber();
        supplier();
        fields(q_, {B::bes_dbdate, B::bes_dldate, B::bes_caufnr});
        createdOf(false);
        doneFlag();
        fixed();
        links(false);
        // The filter for delivered positions in build() does not cover this type, so box[1] is
        // applied here to the document's own flag.
        if (r_.box[1])
            q_.where(q_.isFalse(b(B::bes_lerledigt)));
    }

    void returns() {
        // The aliases are bound the other way round than in orders(): kPerson is bes_nbearb2,
        // shown as "Rücksender", and kPerson2 is bes_nbearb, shown as "Angefordert_durch".
        personJoin(kPerson, B::bes_nbearb2);
        personJoin(kPerson2, B::bes_nbearb);
        salesLink();
        logical(q_, QStringLiteral("p3"), isTrue(q_, b(B::bes_lgs)));
        attachment();
        sent();
        docNumber();
        supplier();
        field(q_, B::bes_dbdate, "Rücksendedatum");
        personName(kPerson, "Rücksender");
        fields(q_, {B::bes_caufnr, B::bes_ckonr});
        field(q_, B::bes_nbearb, "intern_nuser");
        doneFlag();
        field(q_, B::bes_naufid, "interne_aufid");
        field(q_, B::bes_nadrid, "interne_adrid");
        personName(kPerson2, "Angefordert_durch");
        site();
    }

    // One row per order of the selected year and the year before; the post-processing sums the
    // volume per supplier and year and ranks the suppliers.
    void volume() {
        const int year = (r_.date.isValid() ? r_.date : QDate::currentDate()).year();
        // Signals that the conditions added below stand in place of the base filter; without them
        // the list would not be limited to the two years it compares.
        s_.replacesBaseFilter = true;
        s_.yearBox = true;
        supplier();
        // condensePurchaseVolume() looks up jahr and interne_adrid by name: the year is part of
        // its grouping key, and the supplier's id is passed on to the condensed row.
        integer(q_, QStringLiteral("jahr"), yearOf(q_, b(B::bes_dbdate)));
        // rang and tendenz are blank here, because places can be given only once the orders are
        // condensed.
        q_.column(QStringLiteral("rang"), textValue(q_, QString(15, u' ')), ColumnKind::Text);
        q_.column(QStringLiteral("tendenz"), textValue(q_, QStringLiteral(" ")), ColumnKind::Text);
        field(q_, B::bes_nadrid, "interne_adrid");
        q_.where(sql(QStringLiteral("%1 = 0 AND %2").arg(b(B::bes_nstatus), isFalse(q_, b(B::bes_lohne)))));
        // The year before has to be in the range because the ranking compares with it: a list date
        // in 2024 takes 1 January 2023 up to, but not including, 1 January 2025.
        q_.where(dateIn(b(B::bes_dbdate), QDate(year - 1, 1, 1), QDate(year + 1, 1, 1)));
    }

    void requests() {
        personJoin(kPerson, B::bes_nbearb2);
        personJoin(kPerson2, B::bes_nbearb);
        salesLink();
        released();
        attachment();
        din();
        freeMarkers();
        docNumber();
        supplier();
        fields(q_, {B::bes_cbetreff, B::bes_dldate});
        field(q_, B::bes_dbdate, "Anfragedatum");
        field(q_, B::bes_dadate);
        personName(kPerson, "Anfrager");
        field(q_, B::bes_caufnr);
        createdOf(false);
        // This text serves twice, as the done column and as the first test in urgency(), so the
        // two cannot disagree.
        const QString done = QStringLiteral("(%1 OR %2)").arg(isTrue(q_, b(B::bes_lerledigt)), isTrue(q_, b(B::bes_lohne)));
        logical(q_, QStringLiteral("intern_erledigt"), done);
        personName(kPerson2, "Angefordert_durch");
        fixed();
        // An open request is coloured by its delivery date; a done one stays black.
        urgency(done, b(B::bes_dldate));
        links(true);
        site();
    }

    void requestPositions() {
        positionsJoin();
        personJoin(kPerson, B::bes_nbearb2);
        released();
        attachment();
        freeMarkers();
        din();
        docNumber();
        supplier();
        fieldOf(q_, kPos, D::bdt_npos, "posnr");
        positionName("position");
        fieldOf(q_, kPos, D::bdt_dldate);
        field(q_, B::bes_dbdate, "Anfragedatum");
        field(q_, B::bes_dadate);
        personName(kPerson, "Anfrager");
        fieldOf(q_, kPos, D::bdt_caufnr);
        createdOf(true);
        // A cancelled position counts as done even while its request is open. The colour follows
        // the position's own delivery date, not the one of the head.
        const QString done = QStringLiteral("(%1 OR %2)").arg(isTrue(q_, b(B::bes_lerledigt)), isTrue(q_, d(D::bdt_lstorno)));
        logical(q_, QStringLiteral("intern_erledigt"), done);
        fixed();
        urgency(done, d(D::bdt_dldate));
        links(true);
    }

    void materialRequests() {
        // This test and the one before the position columns must stay the same, since columns of a
        // table that is not joined would make the query fail.
        if (positions_)
            positionsJoin();
        released();
        attachment();
        freeMarkers();
        docNumber();
        supplier();
        if (positions_) {
            fieldOf(q_, kPos, D::bdt_npos, "posnr");
            positionName("position");
            fieldOf(q_, kPos, D::bdt_dldate);
            fieldOf(q_, kPos, D::bdt_caufnr);
        } else {
            fields(q_, {B::bes_cbetreff, B::bes_dldate, B::bes_caufnr});
        }
        createdOf(positions_);
        doneFlag();
        fixed();
        links(false);
    }

    // Order positions with a claimed quantity, of the list date's month.
    void complaints() {
        // Joins the positions whatever the view, since the claimed quantity is kept per position.
        // build() then finds the alias and sorts by position.
        q_.join(true, kPos, kPos, sql(b(B::bes_nid) + QStringLiteral(" = ") + joining(kPos, D::bdt_nbesid)));
        supplier("lieferant");
        docNumber();
        fieldOf(q_, kPos, D::bdt_npos, "Pos");
        positionName("Artikel", 50);
        fieldOf(q_, kPos, D::bdt_nmenge, "Bestellmenge");
        fieldOf(q_, kPos, D::bdt_nmenge3, "Reklamiert");
        fieldOf(q_, kPos, D::bdt_nid, "interne_bdtid");
        const QDate day = r_.date.isValid() ? r_.date : QDate::currentDate();
        // The range runs from the first of the month to the first of the next, whatever the
        // month's length: 17 May 2024 gives 1 May up to 1 June.
        const QDate first(day.year(), day.month(), 1);
        s_.replacesBaseFilter = true;
        q_.where(sql(QStringLiteral("%1 = 0 AND %2 <> 0").arg(b(B::bes_nstatus), d(D::bdt_nmenge3))));
        q_.where(dateIn(b(B::bes_dbdate), first, first.addMonths(1)));
    }

    void stockRequests() {
        personJoin(kPerson, B::bes_nbearb);
        salesLink();
        released();
        attachment();
        docNumber();
        supplier();
        field(q_, B::bes_dbdate, "angefordert");
        field(q_, B::bes_dldate, "abgebucht");
        field(q_, B::bes_caufnr);
        createdOf(false);
        doneFlag();
        fixed();
        links(false);
        personName(kPerson, "Angefordert_durch");
        site();
    }

    void callOffs() {
        if (positions_)
            positionsJoin();
        released();
        attachment();
        docNumber();
        supplier();
        field(q_, B::bes_caufnr);
        field(q_, B::bes_dbeistell, "abrufbeginn");
        field(q_, B::bes_dldate, "abrufende");
        // Takes the document's date in both views, unlike materialRequests(), which switches to
        // the position's.
        createdOf(false);
        doneFlag();
        fixed();
        links(false);
        // The columns below read from the positions, which the document view has not joined.
        if (!positions_)
            return;
        for (const char* f : {D::bdt_npos, D::bdt_nmenge, D::bdt_nabruf, D::bdt_cartnr})
            fieldOf(q_, kPos, f);
        positionName("artikel", 80);
        for (const char* f : {D::bdt_cabmess, D::bdt_cdin, D::bdt_cwerks})
            fieldOf(q_, kPos, f);
        // One check covers the unit price and both amounts, because either amount together with
        // the quantities would reveal the price.
        if (purchasePrices()) {
            fieldOf(q_, kPos, D::bdt_npreis);
            number(q_, QStringLiteral("Gesamtpreis"), QStringLiteral("round(%1 * %2, 2)").arg(d(D::bdt_npreis), d(D::bdt_nmenge)));
            // The value not yet called off: 10 ordered less 4 in bdt_nabruf at 2.50 gives (10 − 4)
            // × 2.50 = 15.00.
            number(q_, QStringLiteral("offen"),
                         QStringLiteral("round((%1 - %2) * %3, 2)").arg(d(D::bdt_nmenge), d(D::bdt_nabruf), d(D::bdt_npreis)));
        }
    }

    // Takes the type codes without a case of their own. It joins no positions, so both views show
    // the same rows.
    void others() {
        attachment();
        sent();
        docNumber();
        supplier();
        fields(q_, {B::bes_dbdate, B::bes_dldate, B::bes_caufnr});
        createdOf(false);
        doneFlag();
        fixed();
        links(false);
    }

    // References to the caller's objects, so a Documents must not outlive the call that made it;
    // documents() uses it as a temporary.
    ListQuery& q_;
    const ListRequest& r_;
    CaseState& s_;
    int t_;
    bool positions_;
};

void documents(ListQuery& q, const ListRequest& r, CaseState& s) { Documents(q, r, s).build(); }

// Purchase positions; 17 (free price requests) marks the priced ones.
void purchasePositions(ListQuery& q, const ListRequest& r, CaseState&) {
    const QString user = QStringLiteral("curuser");
    // The positions are the list's own table here, so own() reaches them directly and no document
    // is joined.
    leftJoin(q, F::person::kTable, user, own(q, D::bdt_nperid), F::person::per_nid);
    field(q, D::bdt_lerledigt, "p1");
    // A price of 0 counts as not priced, so a request answered with 0 gets no mark.
    if (r.typeCode == 17)
        logical(q, QStringLiteral("p2"), QStringLiteral("(%1 <> 0)").arg(own(q, D::bdt_npreis)));
    field(q, D::bdt_nmenge);
    text(q, QStringLiteral("Position"), cut(q.firstLine(own(q, D::bdt_mpos)), 80));
    field(q, D::bdt_ddatum);
    if (r.purchasePriceVisible)
        field(q, D::bdt_npreis);
    fieldOf(q, user, F::person::per_cname, "Bearbeiter");
}

}  // namespace

// A list finds its function by table name, so document types of different kinds arrive at
// documents() and are told apart there by type code.
std::vector<std::pair<QString, ListCase>> purchaseCases() {
    return {{QString::fromUtf8(F::zeugnis::kTable), certificates},
            {kDoc, documents},
            {kPos, purchasePositions}};
}

}  // namespace mivo::navigator::lists
