// The lists of production messages, work steps, stamps, a person's days, vehicles, trip
// reports and the cash book.
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"
#include "navigator/lists/ListCases.h"

namespace mivo::navigator::lists {

namespace {

namespace F = mivo::fields;

// `left`."leftField" = `alias`."rightField" as a join condition.
Sql equal(const ListQuery& q, const QString& left, const char* leftField, const QString& alias, const char* rightField) {
    // The left side must be the list's own table or an alias joined earlier, since a join
    // condition can't refer to a table that comes later.
    return sql(q.ref(left, leftField) + QStringLiteral(" = ") + db::Database::quote(alias) + u'.' +
               db::Database::quote(QString::fromUtf8(rightField)));
}
void leftJoin(ListQuery& q, const char* table, const QString& alias, const char* field, const char* partnerField) {
    // The table name doubles as the alias when none is given, so a table joined twice in one list
    // needs an alias of its own, like person2 in tripReports.
    const QString name = alias.isEmpty() ? QString::fromUtf8(table) : alias;
    q.join(false, table, name, equal(q, q.table(), field, name, partnerField));
}
void own(ListQuery& q, const char* field, const char* name = "") { q.field(q.table(), field, QString::fromUtf8(name)); }

// A text column that is the same for every row (a placeholder later stages fill).
void blanks(ListQuery& q, const QString& name, int width) { q.column(name, textValue(q, QString(width, u' ')), ColumnKind::Text); }

// Both partners are left joined, so a message without an order or work step stays in the list with
// those columns empty.
void productionMessages(ListQuery& q, const ListRequest&, CaseState&) {
    namespace M = F::fmeldung;
    leftJoin(q, F::auftrag::kTable, {}, M::fme_naufid, F::auftrag::auf_nid);
    leftJoin(q, F::arbeitsschritte::kTable, {}, M::fme_narbid, F::arbeitsschritte::arb_nid);
    own(q, M::fme_ddatum);
    own(q, M::fme_cbetreff);
    q.field(F::auftrag::kTable, F::auftrag::auf_cfaufnr, QStringLiteral("Auftrag"));
    q.field(F::arbeitsschritte::kTable, F::arbeitsschritte::arb_ckbez, QStringLiteral("Arbeitsschritt"));
    own(q, M::fme_lalle);
}

// A work step without supplier shows "intern" as its supplier.
void workSteps(ListQuery& q, const ListRequest&, CaseState&) {
    namespace W = F::arbeitsschritte;
    leftJoin(q, F::adrmatch::kTable, {}, W::arb_nadrid, F::adrmatch::adr_nid);
    own(q, W::arb_nid);
    own(q, W::arb_ckbez);
    own(q, W::arb_cbez);
    // The test is on the joined address's id and not on arb_nadrid, so a step whose supplier id
    // finds no address row reads "intern" as well.
    Sql supplier = sql(QStringLiteral("CASE WHEN %1 IS NULL THEN ").arg(q.ref(F::adrmatch::kTable, F::adrmatch::adr_nid)));
    // A text value goes in through append because an Sql carries parameters besides its text. The
    // pieces must be added in reading order, or the parameters would no longer match their
    // question marks.
    append(supplier, textValue(q, QStringLiteral("intern")));
    supplier.text += QStringLiteral(" ELSE %1 END").arg(q.ref(F::adrmatch::kTable, F::adrmatch::adr_cmatch));
    q.column(QStringLiteral("Lieferant"), supplier, ColumnKind::Text);
    for (const char* f : {W::arb_nstdsatz, W::arb_nstdsatza, W::arb_nstdsatz2, W::arb_nstdsatz2a, W::arb_nsort})
        own(q, f);
}

void stamps(ListQuery& q, const ListRequest&, CaseState&) {
    namespace S = F::stempel;
    const QString user = QStringLiteral("curuser");
    leftJoin(q, F::person::kTable, user, S::ste_nuser2, F::person::per_nid);
    own(q, S::ste_nid, "Nr");
    own(q, S::ste_ckbez, "Bezeichnung");
    q.field(user, F::person::per_cname, QStringLiteral("Benutzer"));
}

// The days of a person, oldest first; Tag names the weekday.
void personDays(ListQuery& q, const ListRequest&, CaseState&) {
    namespace Z = F::arbeitszeitist;
    const QString day = q.ref(q.table(), Z::azi_ddatum);
    own(q, Z::azi_ddatum);
    // Both engines count weekdays from 0 for Sunday to 6 for Saturday. The cast matters on SQLite,
    // where strftime returns text and '3' would not equal the number 3 in the WHEN branches.
    const QString weekday = q.engine() == db::Engine::PostgreSQL ? QStringLiteral("CAST(EXTRACT(DOW FROM %1) AS integer)").arg(day)
                                                                 : QStringLiteral("CAST(strftime('%w', %1) AS integer)").arg(day);
    Sql name = sql(QStringLiteral("CASE %1").arg(weekday));
    // The position in the array is the weekday number, so Sunday must stay first: a Wednesday
    // gives 3 and reads "Mittwoch".
    const char* names[] = {"Sonntag", "Montag", "Dienstag", "Mittwoch", "Donnerstag", "Freitag", "Samstag"};
    for (int d = 0; d < 7; ++d) {
        name.text += QStringLiteral(" WHEN %1 THEN ").arg(d);
        append(name, textValue(q, QString::fromUtf8(names[d])));
    }
    // There is no ELSE, so a row without a date gets a null Tag.
    name.text += QStringLiteral(" END");
    q.column(QStringLiteral("Tag"), name, ColumnKind::Text);
    own(q, Z::azi_cvon);
    own(q, Z::azi_cbis);
    own(q, Z::azi_nstd, "Ist");
    own(q, Z::azi_npause, "Pausen");
    blanks(q, QStringLiteral("IstWoche"), 8);
    blanks(q, QStringLiteral("schicht"), 30);
    own(q, Z::azi_nperid, "interne_perid");
    // The id settles the order of several rows of the same day.
    q.setOrder({day, q.idRef()});
}

// Type 200 lists the vehicle columns; every other vehicle list shows all fields.
void vehicles(ListQuery& q, const ListRequest& r, CaseState&) {
    namespace V = F::fahrzeug;
    if (r.typeCode != 200) {
        q.allFields();
        return;
    }
    for (const char* f : {V::fzg_nid, V::fzg_cbez, V::fzg_ckfz, V::fzg_dzul, V::fzg_zgw, V::fzg_dabnahme, V::fzg_dtuev})
        own(q, f);
}

// A time kept as hours.minutes (8.30 is 08:30) as hh:mm, blank for 0.
Sql clockText(const ListQuery& q, const QString& ref) {
    // A null time is treated as 0 and so comes out blank.
    const QString v = QStringLiteral("COALESCE(%1, 0)").arg(ref);
    QString hours, minutes;
    // Hours are the whole part and minutes the fraction times 100: 8.30 gives 8 and 30, padded to
    // 08 and 30. The fraction is rounded before the cast because a binary value can come out as
    // 28.999 instead of 29, which SQLite's cast would cut to 28.
    if (q.engine() == db::Engine::PostgreSQL) {
        hours = QStringLiteral("lpad(CAST(CAST(floor(%1) AS integer) AS text), 2, '0')").arg(v);
        minutes = QStringLiteral("lpad(CAST(CAST(round((%1 - floor(%1)) * 100) AS integer) AS text), 2, '0')").arg(v);
    } else {
        hours = QStringLiteral("substr('00' || CAST(CAST(%1 AS integer) AS text), -2)").arg(v);
        minutes = QStringLiteral("substr('00' || CAST(CAST(round((%1 - CAST(%1 AS integer)) * 100) AS integer) AS text), -2)").arg(v);
    }
    Sql out = sql(QStringLiteral("CASE WHEN %1 = 0 THEN ").arg(v));
    append(out, textValue(q, QString()));
    // Both parts go in with one arg call, so a percent marker inside the first isn't taken for the
    // place of the second.
    out.text += QStringLiteral(" ELSE %1 || ':' || %2 END").arg(hours, minutes);
    return out;
}

void tripReports(ListQuery& q, const ListRequest&, CaseState&) {
    namespace T = F::fahrbericht;
    namespace P = F::person;
    namespace V = F::fahrzeug;
    leftJoin(q, F::adrmatch::kTable, {}, T::fah_nadrid, F::adrmatch::adr_nid);
    leftJoin(q, P::kTable, {}, T::fah_nperid, P::per_nid);
    // person and fahrzeug are each joined twice, so the second partner gets its own alias:
    // fah_nperid leads to Bearbeiter, fah_nperid2 to Fahrer.
    leftJoin(q, P::kTable, QStringLiteral("person2"), T::fah_nperid2, P::per_nid);
    leftJoin(q, F::ftexte::kTable, {}, T::fah_nfteid, F::ftexte::fte_nid);
    leftJoin(q, V::kTable, {}, T::fah_nfzgid, V::fzg_nid);
    leftJoin(q, V::kTable, QStringLiteral("fahrzeug2"), T::fah_nfzgid2, V::fzg_nid);
    const QString sort = q.ref(q.table(), T::fah_nsort);
    // True when fah_nsort, shown as Tour, is other than 0; null counts as 0 and gives false.
    q.column(QStringLiteral("p1"), sql(QStringLiteral("(COALESCE(%1, 0) <> 0)").arg(sort)), ColumnKind::Logical);
    own(q, T::fah_nsort, "Tour");
    own(q, T::fah_ddate, "Datum");
    q.column(QStringLiteral("Zeit"), clockText(q, q.ref(q.table(), T::fah_nzeit)), ColumnKind::Text);
    own(q, T::fah_cort, "Zielort");
    q.field(F::adrmatch::kTable, F::adrmatch::adr_cmatch, QStringLiteral("Kunde"));
    q.field(P::kTable, P::per_cname, QStringLiteral("Bearbeiter"));
    q.field(F::ftexte::kTable, F::ftexte::fte_ckbez, QStringLiteral("Status"));
    own(q, T::fah_llkw, "LKW");
    own(q, T::fah_lbulli, "Bulli");
    own(q, T::fah_lanh, "Anhänger");
    q.field(QStringLiteral("person2"), P::per_cname, QStringLiteral("Fahrer"));
    q.field(V::kTable, V::fzg_cbez, QStringLiteral("Fahrzeug1"));
    q.field(QStringLiteral("fahrzeug2"), V::fzg_cbez, QStringLiteral("Fahrzeug2"));
    own(q, T::fah_cinfo, "Info");
    own(q, T::fah_lerl, "erledigt");
    own(q, T::fah_mbem, "intern_mbem");
    own(q, T::fah_nperid2, "interne_fahr_nperid");
    // The id comes from the joined address and not from fah_nadrid, so it is null when no address
    // row matches.
    q.field(F::adrmatch::kTable, F::adrmatch::adr_nid, QStringLiteral("intern_nadrid"));
}

// The cash book names the invoice a booking belongs to; other documents are not shown.
void cashBook(ListQuery& q, const ListRequest&, CaseState&) {
    namespace C = F::kassenbuch;
    namespace S = F::auftrag;
    // The status test belongs to the join condition. In a WHERE it would drop every booking
    // without a document of status 13; here such a booking stays and only its rechnung is empty.
    Sql invoice = equal(q, q.table(), C::kas_naufid, S::kTable, S::auf_nid);
    invoice.text += db::sqlText(u" AND {}.{} = ?", S::kTable, S::auf_nstatus);
    invoice.params << 13;
    q.join(false, S::kTable, {}, invoice);
    // kunde follows the booking's own address id, so it can be filled even when no invoice is
    // joined.
    leftJoin(q, F::adrmatch::kTable, {}, C::kas_nadrid, F::adrmatch::adr_nid);
    own(q, C::kas_dbuch);
    own(q, C::kas_ctext);
    own(q, C::kas_ckonto);
    q.field(S::kTable, S::auf_cfaufnr, QStringLiteral("rechnung"));
    q.field(F::adrmatch::kTable, F::adrmatch::adr_cmatch, QStringLiteral("kunde"));
    own(q, C::kas_nein);
    own(q, C::kas_naus);
}

}  // namespace

// Pairs the name of each list's main table with the function that builds its query. The functions
// share one signature, even where the request or state goes unused, so that they all fit ListCase.
std::vector<std::pair<QString, ListCase>> workCases() {
    return {{QString::fromUtf8(F::fmeldung::kTable), productionMessages},
            {QString::fromUtf8(F::arbeitsschritte::kTable), workSteps},
            {QString::fromUtf8(F::stempel::kTable), stamps},
            {QString::fromUtf8(F::arbeitszeitist::kTable), personDays},
            {QString::fromUtf8(F::fahrzeug::kTable), vehicles},
            {QString::fromUtf8(F::fahrbericht::kTable), tripReports},
            {QString::fromUtf8(F::kassenbuch::kTable), cashBook}};
}

}  // namespace mivo::navigator::lists
