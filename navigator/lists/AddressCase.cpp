// The address lists over `adresse`: the general list (1), the customer overview with motor
// data (1996) and every other address type (501 with its own filter).
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "platform/db/TextMatch.h"
#include "schema/Fields.h"
#include "navigator/lists/ListCases.h"

#include <QSqlQuery>

namespace F = mivo::fields;

namespace mivo::navigator::lists {

namespace {

const QString AD = QStringLiteral("adresse");

// The postal, phone and contact-date columns the general list and the other address lists
// share, with each list's column name ("" the field's own, null none).
struct Postal {
    const char* field;
    const char* general;
    const char* other;
};
// The order of the rows is the order in which postal() adds the columns. For example, adr_dekont
// keeps its own name in the general list but is called Eintrittsdatum in the other lists, and
// adr_cbland has a null there, so those lists leave it out.
constexpr Postal kPostal[] = {
    {F::adresse::adr_cstrasse, "", ""},
    {F::adresse::adr_cland, "", ""},
    {F::adresse::adr_cplz, "", ""},
    {F::adresse::adr_cort, "", ""},
    {F::adresse::adr_ctel1, "telefon", "telefon"},
    {F::adresse::adr_cbland, "Bundesland", nullptr},
    {F::adresse::adr_ctel2, "telefon_privat", "telefon_privat"},
    {F::adresse::adr_ctel3, "mobiltelefon", "mobiltelefon"},
    {F::adresse::adr_cfax, "fax", "fax"},
    {F::adresse::adr_cmail, "email", "email"},
    {F::adresse::adr_dgeb, "", ""},
    {F::adresse::adr_dekont, "", "Eintrittsdatum"},
    {F::adresse::adr_dlkont, "", "Austrittsdatum"},
};
// These member pointers choose which of the two name columns postal() reads, so both lists can
// share one table of fields.
constexpr auto kGeneral = &Postal::general;
constexpr auto kOther = &Postal::other;

// Builds one list in a single run(). It holds references to the query, the request and the state,
// so it must not outlive the call that made it. The order of the column calls is the order of the
// columns in the result.
class Addresses {
public:
    Addresses(ListQuery& q, const ListRequest& r, CaseState& s) : q_(q), r_(r), s_(s) {}

    // The joins come first, then one method per type code adds the columns, the filter and the
    // order. customFields() has to run before general() and other(), because customColumns() reads
    // the vectors it fills.
    void run() {
        if (r_.box[4])
            customFields();
        lookups();
        if (r_.typeCode == 1)
            general();
        else if (r_.typeCode == 1996)
            motors();
        else
            other();
    }

private:
    QString ra(const QString& f) const { return q_.ref(AD, f); }
    void a(const QString& f, const QString& name = {}) { q_.field(AD, f, name); }
    void logical(const QString& name, const QString& expr) { q_.column(name, sql(expr), ColumnKind::Logical); }
    // A date that is today or later (and not empty).
    void notPast(const QString& name, const QString& field) {
        q_.column(name, sql(QStringLiteral("(%1 >= ?)").arg(ra(field)), {QDate::currentDate()}), ColumnKind::Logical);
    }

    // A null name skips the field, while an empty one passes the test, because the check is on the
    // pointer and not on the text.
    void postal(const char* Postal::*list) {
        for (const Postal& c : kPostal)
            if (const char* name = c.*list)
                a(QString::fromUtf8(c.field), QString::fromUtf8(name));
    }

    // Collects the captions and makes the joins but adds no columns; customColumns() adds those
    // later, at the place each list wants them.
    void customFields() {
        if (!r_.db)
            return;
        // The column order here must stay 1 to 9, since the loop below reads the caption of field
        // i from result position i - 1.
        QStringList fields;
        for (int i = 1; i <= 9; ++i)
            fields << QStringLiteral("\"kdz_feld%1\"").arg(i);
        namespace KZ = F::kdzusatz;
        // The captions of the nine free fields stand in the row of kdzusatz whose address id is
        // -1; rows with a real address id hold the values. The braces are filled by sqlText first,
        // then arg() puts the field list into %1.
        QSqlQuery row = r_.db->exec(db::sqlText(u"SELECT %1 FROM {} WHERE {} = -1 AND \"row_deleted\" = ?", KZ::kTable, KZ::kdz_nadrid)
                                        .arg(fields.join(QStringLiteral(", "))),
                                    {false});
        // Without a caption row there is no join to kdzusatz, and free_ and diff_ stay empty, so
        // no column can refer to the missing alias.
        if (row.next()) {
            q_.join(false, QStringLiteral("kdzusatz"), {}, sql(ra(F::adresse::adr_nid) + db::sqlText(u" = \"kdzusatz\".{}", KZ::kdz_nadrid)));
            for (int i = 1; i <= 9; ++i) {
                const QString label = sanitizedLabel(row.value(i - 1).toString(), QStringLiteral("\" :;!§$%&/()=?[]{}+*#<>.-"), true);
                // A field without a caption drops out together with its adr_ldiff column. If field
                // 3 has none, both kdz_feld3 and adr_ldiff3 are left out, and the rest keep their
                // numbers.
                if (label.isEmpty())
                    continue;
                free_.push_back({QStringLiteral("kdz_feld%1").arg(i), label});
                diff_.push_back({QStringLiteral("adr_ldiff%1").arg(i), QStringLiteral("intern_ldiff%1").arg(i)});
            }
        }
        // The first ten extra fields by caption, whatever their kind.
        namespace FE = F::felder;
        // Sorting by caption and then by id gives fields with equal captions a fixed order, so the
        // aliases k1 to k10 go to the same fields on each build.
        QSqlQuery defs = r_.db->exec(db::sqlText(u"SELECT {}, {} FROM {} WHERE \"row_deleted\" = ? ORDER BY {}, {}", FE::fel_cbez,
                                                 FE::fel_nid, FE::kTable, FE::fel_cbez, FE::fel_nid),
                                     {false});
        int x = 0;
        while (defs.next() && x < 10) {
            ++x;
            QString label = defs.value(0).toString().trimmed();
            // This character is removed, while those in the list below become underscores, and one
            // more underscore is added at the end. The caption "Temp. (°C)" thus turns into
            // "Temp___C__", and "Ort" into "Ort_", which differs from the plain column name Ort.
            label.remove(QChar(0x00B0));
            for (QChar& c : label)
                if (QStringLiteral("\" !§$%&/()=?[]{}+*#<>.-:²³").contains(c))
                    c = u'_';
            label += u'_';
            const QString alias = QStringLiteral("k%1").arg(x);
            // kdfelder holds one row per address and field, so it is joined once for each field,
            // under its own alias. Both the address id and the field id must be in the condition;
            // without the field id, each join would bring in the values of all fields.
            q_.join(false, QStringLiteral("kdfelder"), alias,
                    sql(db::sqlText(u"%1 = %2.{} AND %2.{} = ?", F::kdfelder::kdf_nadrid, F::kdfelder::kdf_nfelid)
                            .arg(ra(F::adresse::adr_nid), db::Database::quote(alias)),
                        {defs.value(1).toLongLong()}));
            extra_.push_back({alias, label});
        }
    }
    // Adds the free fields, then their adr_ldiff columns, then the extra fields. When
    // customFields() did not run or found nothing, the vectors are empty and no column is added.
    void customColumns() {
        for (const auto& [field, name] : free_)
            q_.field(QStringLiteral("kdzusatz"), field, name);
        for (const auto& [field, name] : diff_)
            a(field, name);
        for (const auto& [alias, name] : extra_)
            q_.field(alias, F::kdfelder::kdf_cvalue, name);
    }

    // general() shows a text from each of these three tables. The joins keep addresses that have
    // no status, priority or price group.
    void lookups() {
        q_.join(false, QStringLiteral("kundenstati"), {},
                sql(ra(F::adresse::adr_nstatus) + db::sqlText(u" = \"kundenstati\".{}", F::kundenstati::kds_nid)));
        q_.join(false, QStringLiteral("prioritäten"), {},
                sql(ra(F::adresse::adr_nprio) + db::sqlText(u" = \"prioritäten\".{}", F::prioritaeten::pri_nid)));
        q_.join(false, QStringLiteral("preisgrp"), {}, sql(ra(F::adresse::adr_npgpid) + db::sqlText(u" = \"preisgrp\".{}", F::preisgrp::pgp_nid)));
    }

    // p5 and p1 are worked out from dates, while p0, p2, p4 and p3 are plain fields. The dates
    // behind p5 and p1 come again further down as Wiedervorlage and Termin.
    void general() {
        notPast(QStringLiteral("p5"), F::adresse::adr_dwvl);
        notPast(QStringLiteral("p1"), F::adresse::adr_dtermin);
        a(F::adresse::adr_lhmappe, QStringLiteral("p0"));
        a(F::adresse::adr_lanfrage, QStringLiteral("p2"));
        a(F::adresse::adr_langebot, QStringLiteral("p4"));
        a(F::adresse::adr_lauftrag, QStringLiteral("p3"));
        q_.field(QStringLiteral("prioritäten"), F::prioritaeten::pri_ctext, QStringLiteral("Priorität"));
        a(F::adresse::adr_ckdnr);
        a(F::adresse::adr_cmatch);
        a(F::adresse::adr_cfirma, QStringLiteral("firma"));
        postal(kGeneral);
        a(F::adresse::adr_dtermin, QStringLiteral("Termin"));
        a(F::adresse::adr_dwvl, QStringLiteral("Wiedervorlage"));
        a(F::adresse::adr_czustaendig, QStringLiteral("zuständig"));
        q_.field(QStringLiteral("kundenstati"), F::kundenstati::kds_cbez, QStringLiteral("Status"));
        a(F::adresse::adr_canrede);
        a(F::adresse::adr_cname);
        a(F::adresse::adr_cvname);
        a(F::adresse::adr_czus1);
        a(F::adresse::adr_dlumsatz);
        a(F::adresse::adr_cdeb);
        a(F::adresse::adr_ckred);
        a(F::adresse::adr_nlimit, QStringLiteral("Kreditlimit"));
        q_.field(QStringLiteral("preisgrp"), F::preisgrp::pgp_cbez, QStringLiteral("preisgruppe"));
        customColumns();
        // One flag for two locks: it is set when either adr_lsperre or adr_lsperre2 is set.
        logical(QStringLiteral("p10"), QStringLiteral("(%1 OR %2)").arg(ra(F::adresse::adr_lsperre), ra(F::adresse::adr_lsperre2)));
        a(F::adresse::adr_nadrid, QStringLiteral("intern_nansprech"));
        a(F::adresse::adr_canrede, QStringLiteral("intern_anrede"));
        letterFilter();
        // The id after the match code gives addresses with the same match code a fixed order.
        q_.setOrder({ra(F::adresse::adr_cmatch), ra(F::adresse::adr_nid)});
    }

    // The letter filter: the firm name (the match code when a contact box is ticked) begins
    // with the letter, or with a digit 1 to 9 for "2"; "1" restricts nothing.
    void letterFilter() {
        const QString c = r_.selectChar;
        if (c.isEmpty() || c == QStringLiteral("1"))
            return;
        const QString field = (r_.box[1] || r_.box[2]) ? ra(F::adresse::adr_cmatch) : ra(F::adresse::adr_cfirma);
        // The letter comparison folds both sides in the same way, so upper and lower case do not
        // matter. The digit test below uses the raw field, as digits have no case.
        const QString folded = db::foldedSql(q_.engine(), field);
        if (c == QStringLiteral("2")) {
            q_.where(sql(QStringLiteral("substr(%1, 1, 1) IN ('1', '2', '3', '4', '5', '6', '7', '8', '9')").arg(field)));
            return;
        }
        // Only the first character of the selection counts, matching the one character that substr
        // takes from the field.
        q_.where(sql(QStringLiteral("substr(%1, 1, 1) = ?").arg(folded), {db::foldCase(c.left(1))}));
    }

    void motors() {
        // Goes with the where clause further down, which states the complete restriction of this
        // list.
        s_.replacesBaseFilter = true;
        // One contact per address: the one with the lowest id.
        q_.join(false, AD, QStringLiteral("adresse1"),
                sql(db::sqlText(u"\"adresse1\".{} = (SELECT MIN(\"c\".{}) FROM \"adresse\" \"c\" WHERE \"c\".{} = %1 "
                                u"AND \"c\".\"row_deleted\" = %2)",
                                F::adresse::adr_nid, F::adresse::adr_nid, F::adresse::adr_nadrid)
                        .arg(ra(F::adresse::adr_nid), q_.boolLiteral(false))));
        // The p names have another content here than in general(), and the third one is p4, not
        // p3.
        a(F::adresse::adr_nm1s, QStringLiteral("p1"));
        a(F::adresse::adr_nm2s, QStringLiteral("p2"));
        a(F::adresse::adr_nm3s, QStringLiteral("p4"));
        a(F::adresse::adr_ckdnr, QStringLiteral("Adress_Nummer_MIVO"));
        a(F::adresse::adr_cdeb, QStringLiteral("Debitorennummer"));
        a(F::adresse::adr_cfirma, QStringLiteral("Firmenname"));
        a(F::adresse::adr_cstrasse, QStringLiteral("Straße"));
        a(F::adresse::adr_cland, QStringLiteral("Land"));
        a(F::adresse::adr_cbland, QStringLiteral("Bundesland"));
        a(F::adresse::adr_cplz, QStringLiteral("PLZ"));
        a(F::adresse::adr_cort, QStringLiteral("Ort"));
        a(F::adresse::adr_ctel1, QStringLiteral("Telefon_gesch"));
        a(F::adresse::adr_ctel3, QStringLiteral("Mobiltelefon"));
        a(F::adresse::adr_cmail, QStringLiteral("Email"));
        // An address without a contact gets no adresse1 row, so its contact columns would be NULL.
        // Text falls back to an empty string and other kinds to 0, so the kind passed must fit the
        // type of the field.
        auto contact = [&](const QString& f, const QString& name, ColumnKind kind) {
            q_.column(name, sql(QStringLiteral("COALESCE(\"adresse1\".\"%1\", %2)").arg(f, kind == ColumnKind::Text ? QStringLiteral("''") : QStringLiteral("0"))), kind);
        };
        // The join picks a contact whose adr_nadrid is the id of the listed address. This column
        // therefore holds the address's own id when there is a contact and 0 when there is none.
        contact(F::adresse::adr_nadrid, QStringLiteral("intern_nansprech"), ColumnKind::Integer);
        contact(F::adresse::adr_canrede, QStringLiteral("intern_anrede"), ColumnKind::Text);
        contact(F::adresse::adr_canrede, QStringLiteral("Anrede"), ColumnKind::Text);
        contact(F::adresse::adr_cvname, QStringLiteral("Vorname"), ColumnKind::Text);
        contact(F::adresse::adr_cname, QStringLiteral("Nachname"), ColumnKind::Text);
        contact(F::adresse::adr_ctel1, QStringLiteral("Telefon"), ColumnKind::Text);
        contact(F::adresse::adr_ctel3, QStringLiteral("Mobiltelefon_Ansprechpartner"), ColumnKind::Text);
        contact(F::adresse::adr_cmail, QStringLiteral("Email_Ansprechpartner"), ColumnKind::Text);
        a(F::adresse::adr_cmotor1, QStringLiteral("Typ_Motor_1"));
        a(F::adresse::adr_cmotor2, QStringLiteral("Typ_Motor_2"));
        a(F::adresse::adr_cmotor3, QStringLiteral("Typ_Motor_3"));
        a(F::adresse::adr_nakjahrumsatz, QStringLiteral("Umsätze_aktuelles_Jahr"));
        a(F::adresse::adr_nlejahrumsatz, QStringLiteral("Umsätze_letztes_Jahr"));
        // Positive when this year is ahead: 120000 now and 150000 last year give -30000.
        q_.column(QStringLiteral("Delta_Umsatz_aktuell_zu_altes_Jahr"),
                  sql(QStringLiteral("(%1 - %2)").arg(ra(F::adresse::adr_nakjahrumsatz), ra(F::adresse::adr_nlejahrumsatz))),
                  ColumnKind::Number);
        namespace Z = F::zahlungen;
        // PostgreSQL subtracts two dates directly and gives days; the other engine needs
        // julianday() to turn each date into a day number first. An auf_deing of 3 March and a
        // zah_ddatum of 17 March count as 14.
        const QString days = q_.engine() == db::Engine::PostgreSQL
                                 ? db::sqlText(u"(\"z\".{} - \"au\".{})", Z::zah_ddatum, F::auftrag::auf_deing)
                                 : db::sqlText(u"(julianday(\"z\".{}) - julianday(\"au\".{}))", Z::zah_ddatum, F::auftrag::auf_deing);
        // Averages the days over the live payments of the address whose order is live too, so 10
        // and 20 days give 15. Without such payments the average is NULL and the column shows 0,
        // the same as for payment on the same day.
        q_.column(QStringLiteral("Zahlungstage"),
                  sql(db::sqlText(u"(SELECT COALESCE(AVG(%1), 0) FROM \"zahlungen\" \"z\" INNER JOIN \"auftrag\" \"au\" "
                                  u"ON \"au\".{} = \"z\".{} AND \"au\".\"row_deleted\" = %3 "
                                  u"WHERE \"z\".{} = %2 AND \"z\".\"row_deleted\" = %3)",
                                  F::auftrag::auf_nid, Z::zah_naufid, Z::zah_nadrid)
                          .arg(days, ra(F::adresse::adr_nid), q_.boolLiteral(false))),
                  ColumnKind::Number);
        namespace KZ = F::katzuordnung;
        // Keeps rows that are not contacts of another address and that have a live assignment to
        // category 30 or 37 with status 1. With IN, an address assigned to both categories still
        // appears once, where a join would list it twice.
        q_.where(sql(db::sqlText(u"%1 = 0 AND %2 IN (SELECT {} FROM \"katzuordnung\" WHERE {} = 1 "
                                 u"AND {} IN (30, 37) AND \"row_deleted\" = %3)",
                                 KZ::akt_nzuord, KZ::akt_nstatus, KZ::akt_nkatid)
                         .arg(ra(F::adresse::adr_nadrid), ra(F::adresse::adr_nid), q_.boolLiteral(false))));
        q_.setOrder({ra(F::adresse::adr_cmatch), ra(F::adresse::adr_nid)});
    }

    void other() {
        q_.join(false, QStringLiteral("person"), {}, sql(ra(F::adresse::adr_nid) + db::sqlText(u" = \"person\".{}", F::person::per_nadrid)));
        a(F::adresse::adr_cmatch);
        a(F::adresse::adr_cname);
        a(F::adresse::adr_cvname);
        postal(kOther);
        // An address without a person row counts as not done. The filter below reuses this
        // expression; comparing the bare field would give NULL for such addresses and drop them
        // from the list.
        const QString done = db::sqlText(u"COALESCE(\"person\".{}, %1)", F::person::per_lerledigt).arg(q_.boolLiteral(false));
        q_.column(F::person::per_lerledigt, sql(done), ColumnKind::Logical);
        customColumns();
        a(F::adresse::adr_nadrid, QStringLiteral("intern_nansprech"));
        a(F::adresse::adr_canrede, QStringLiteral("intern_anrede"));
        // box[1] filters on the done flag for type 501; for the other codes that end up here it
        // has no effect.
        if (r_.typeCode == 501 && r_.box[1])
            q_.where(sql(done + QStringLiteral(" = ") + q_.boolLiteral(false)));
        q_.setOrder({ra(F::adresse::adr_cmatch), ra(F::adresse::adr_nid)});
    }

    ListQuery& q_;
    const ListRequest& r_;
    CaseState& s_;
    // In free_ and diff_ the first part is the source field, in extra_ it is the join alias; the
    // second part is the name of the result column in all three.
    std::vector<std::pair<QString, QString>> free_, diff_, extra_;
};

}  // namespace

// The builder lives for this one statement; its whole result is what it leaves in query and state.
void addressCase(ListQuery& query, const ListRequest& request, CaseState& state) { Addresses(query, request, state).run(); }

}  // namespace mivo::navigator::lists
