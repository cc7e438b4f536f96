// The person lists over `person`: employees (8), machines (908), both (988), the attendance of a
// day (-508), the late arrivals of a month (518) and the forgotten bookings of a period
// (-88888); a picker for one person kind lists that kind only.
#include "frame/core/AppEvents.h"
#include "frame/dialogs/NichtVerfuegbar.h"
#include "platform/db/Database.h"
#include "schema/Fields.h"
#include "time/ZeitDienste.h"
#include "navigator/lists/ListCaseParts.h"
#include "navigator/lists/ListCases.h"
#include "navigator/lists/PersonDayData.h"

#include <QSqlQuery>

namespace mivo::navigator::lists {

namespace {

namespace F = mivo::fields;
namespace P = F::person;
namespace AD = F::adresse;

// Names of the computed row sets that are added to a query. The same name serves to register the
// rows, to join them and to read their columns, so the constants keep the three in step.
const QString kDay = QStringLiteral("curanwesend");
const QString kImages = QStringLiteral("curimages");
const QString kLate = QStringLiteral("curtage");
const QString kFindings = QStringLiteral("curVergessen");
const QString kOvertime = QStringLiteral("curueberstunden");

// Gives the quoted form "set"."column" for use inside SQL text.
QString lookupRef(const QString& lookup, const char* column) {
    return db::Database::quote(lookup) + u'.' + db::Database::quote(QString::fromUtf8(column));
}
// With inner false a person without a computed row stays in the list and reads NULL there, which
// is why many columns below are wrapped in COALESCE.
void lookupJoin(ListQuery& q, bool inner, const QString& lookup, const char* column, const QString& to) {
    q.joinLookup(inner, lookup, sql(lookupRef(lookup, column) + QStringLiteral(" = ") + to));
}

// A list that needs the working-time models stays empty while they are missing.
WorkDayQuery modelsOrNothing(ListQuery& q, db::Database& db) {
    // The result may be empty, so callers test it before use. The impossible condition 1 = 0
    // empties the list while the query itself stays valid, and the status line tells the user why.
    WorkDayQuery wotag = workDayQuery(db);
    if (!wotag) {
        q.where(sql(QStringLiteral("1 = 0")));
        frame::setStatusText(frame::nichtVerfuegbarText("wotag", QStringLiteral("Die Arbeitszeitmodelle sind nicht verfügbar.")));
    }
    return wotag;
}

// Builds one person list. The method for the type code adds the columns, joins and conditions;
// values that plain SQL does not supply, such as attendance, late arrivals or overtime, are worked
// out first and joined to the person's id as computed rows.
class Persons {
public:
    Persons(ListQuery& q, const ListRequest& r, CaseState& s) : q_(q), r_(r), s_(s) {}

    // The picker's restriction comes last and applies to whichever list was built, because it only
    // adds one more condition on the person row.
    void run() {
        switch (r_.typeCode) {
        case -508:
            attendance();
            break;
        case 518:
            lateArrivals();
            break;
        case -88888:
            forgotten();
            break;
        case 908:
        case 988:
            resources();
            break;
        default:
            employees();
            break;
        }
        kindRestriction();
    }

private:
    // Reference to a field of the query's own main table.
    QString rp(const char* f) const { return q_.ref(q_.table(), f); }
    void own(const char* f, const char* name = "") { ownField(q_, f, name); }

    void number() {
        // Without the setting the personnel number is listed as stored; with it, the column
        // becomes an integer, so that 9 sorts before 10.
        if (!r_.on(QStringLiteral("persNummernumerisch"))) {
            own(P::per_cnummer);
            return;
        }
        // A number that is none lists as 0.
        const QString n = rp(P::per_cnummer);
        // PostgreSQL raises an error when it casts a text that is no number, so the pattern is
        // tested before the cast. SQLite turns such a text into 0 by itself. Both accept a decimal
        // comma and round: "12,6" gives 13, and "A7" gives 0.
        const QString expr = q_.engine() == db::Engine::PostgreSQL
                                 ? QStringLiteral("CASE WHEN trim(%1) ~ '^-?[0-9]+([.,][0-9]+)?$' THEN CAST(round(CAST(replace(trim(%1), ',', '.') "
                                                  "AS numeric)) AS bigint) ELSE 0 END")
                                       .arg(n)
                                 : QStringLiteral("CAST(round(CAST(replace(trim(%1), ',', '.') AS real)) AS integer)").arg(n);
        q_.column(QString::fromUtf8(P::per_cnummer), sql(expr), ColumnKind::Integer);
    }

    void plant() {
        // A left join, so persons without a plant keep their row.
        joinOn(q_, false, F::werk::kTable, {}, q_.table(), P::per_nwerid, F::werk::wer_nid);
        q_.field(QString::fromUtf8(F::werk::kTable), F::werk::wer_cbez, QStringLiteral("Unternehmensbereich"));
    }

    // The overtime balance up to yesterday, when the setting asks for it and the time
    // accounts are there.
    void overtime() {
        // The setting is tested first because the balances are worked out person by person, which
        // costs time.
        if (!r_.on(QStringLiteral("ueberstimpersonalbereich")))
            return;
        const auto& ueberstd = time::zeitDienste().ueberstd;
        // Without the service the list still opens, only without the overtime column, and the
        // status line says so.
        if (!ueberstd) {
            frame::setStatusText(frame::nichtVerfuegbarText("ueberstd", QStringLiteral("Die Überstundenkonten sind nicht verfügbar.")));
            return;
        }
        const QDate yesterday = QDate::currentDate().addDays(-1);
        std::vector<QVariantList> rows;
        // Takes in every person not marked as deleted, not just those the list will show, so the
        // time needed grows with the whole table.
        QSqlQuery all = r_.db->exec(QStringLiteral("SELECT %1 FROM %2 WHERE \"row_deleted\" = %3")
                                        .arg(db::Database::quote(P::per_nid), db::Database::quote(P::kTable), r_.db->falseLiteral()));
        std::vector<qint64> ids;
        // The ids are collected before the first balance is worked out. That way this query has
        // been read to its end when ueberstd starts using the same database.
        while (all.next())
            ids.push_back(all.value(0).toLongLong());
        for (qint64 id : ids)
            rows.push_back({id, ueberstd(*r_.db, id, yesterday)});
        q_.with(kOvertime, computedRows(q_, {{QStringLiteral("perid"), ColumnKind::Integer}, {QStringLiteral("stunden"), ColumnKind::Number}}, rows));
        lookupJoin(q_, false, kOvertime, "perid", q_.idRef());
        // A person without a computed balance shows 0.
        q_.column(QStringLiteral("Ueberstunden"), sql(QStringLiteral("COALESCE(%1, 0)").arg(lookupRef(kOvertime, "stunden"))),
                  ColumnKind::Number);
    }

    // A picker gets a short list with number, names and, if set, overtime. The full list adds
    // personal data from the address, the plant and the picture.
    void employees() {
        if (r_.picker) {
            // Subtype -1 lifts the node's own conditions. kindRestriction() also leaves it alone,
            // so that picker is not narrowed by kind either.
            if (r_.pickerSubtype == -1)
                s_.replacesBaseFilter = true;
            number();
            for (const char* f : {P::per_cname, P::per_cnachname, P::per_cvorname})
                own(f);
            own(P::per_lerledigt, "intern_erledigt");
            overtime();
            return;
        }
        // The address has to be joined before its fields are read below. As a left join it keeps
        // employees who have no address.
        joinOn(q_, false, AD::kTable, {}, q_.table(), P::per_nadrid, AD::adr_nid);
        number();
        // Stored shift codes 1 to 3 are listed as text.
        q_.column(QStringLiteral("schicht"),
                  codeText(q_, rp(P::per_nschicht), {{1, QStringLiteral("1.Schicht")}, {2, QStringLiteral("2.Schicht")}, {3, QStringLiteral("3.Schicht")}}),
                  ColumnKind::Text);
        for (const char* f : {P::per_cname, P::per_cnachname, P::per_cvorname, P::per_ccardid})
            own(f);
        const QString a = QString::fromUtf8(AD::kTable);
        q_.field(a, AD::adr_dgeb, QStringLiteral("Geburtsdatum"));
        q_.column(QStringLiteral("Alter"), sql(QStringLiteral("0")), ColumnKind::Integer);
        q_.field(a, AD::adr_dekont, QStringLiteral("Eintrittsdatum"));
        q_.field(a, AD::adr_dlkont, QStringLiteral("Austrittsdatum"));
        q_.column(QStringLiteral("Firmenzugehörigkeit"), sql(QStringLiteral("0")), ColumnKind::Integer);
        q_.field(a, AD::adr_nkinder, QStringLiteral("Kinder"));
        q_.column(QStringLiteral("Familienstand"),
                  codeText(q_, q_.ref(a, AD::adr_nstand),
                           {{1, QStringLiteral("ledig")}, {2, QStringLiteral("verheiratet")}, {3, QStringLiteral("verwitwet")}, {4, QStringLiteral("geschieden")}}),
                  ColumnKind::Text);
        plant();
        own(P::per_lerledigt, "intern_erledigt");
        own(P::per_mpic, "intern_mpic");
        overtime();
    }

    // Machines and the mixed list share their columns; only the caption of the name differs,
    // "maschine" for 908 and "resource" for 988. The number stays as stored here, whatever the
    // setting for numeric personnel numbers says.
    void resources() {
        own(P::per_cnummer, "nummer");
        own(P::per_cname, r_.typeCode == 908 ? "maschine" : "resource");
        own(P::per_ccardid);
        plant();
        own(P::per_lerledigt, "intern_erledigt");
        own(P::per_mpic, "intern_mpic");
    }

    // The attendance of the day D: state, hint, work mark, sign-in and sign-out per person,
    // worked out from the bookings, and the state's picture and text.
    void attendance() {
        // An invalid list date means today.
        const QDate day = r_.date.isValid() ? r_.date : QDate::currentDate();
        const bool shifts = r_.on(QStringLiteral("Schicht in Anwesenheitsliste"));
        std::vector<QVariantList> rows;
        // The values must stand in the same order as the columns declared just below, since they
        // are matched by position. A missing sign-in or sign-out is passed as a null value instead
        // of an invalid time.
        for (const Attendance& a : attendanceOf(*r_.db, day, shifts))
            rows.push_back({a.person, a.state, a.hint, a.onOrder, a.signIn.isValid() ? QVariant(a.signIn) : QVariant(),
                            a.signOut.isValid() ? QVariant(a.signOut) : QVariant(), a.plant, a.shift});
        q_.with(kDay, computedRows(q_,
                                   {{QStringLiteral("perid"), ColumnKind::Integer},
                                    {QStringLiteral("state"), ColumnKind::Integer},
                                    {QStringLiteral("hint"), ColumnKind::Text},
                                    {QStringLiteral("onorder"), ColumnKind::Logical},
                                    {QStringLiteral("signin"), ColumnKind::DateTime},
                                    {QStringLiteral("signout"), ColumnKind::DateTime},
                                    {QStringLiteral("plant"), ColumnKind::Text},
                                    {QStringLiteral("shift"), ColumnKind::Integer}},
                                   rows));
        // The state table: kind 0 twice (with and without time recording), every other kind once.
        struct Image {
            // One line of the state table: the state's number, whether it is meant for persons
            // without time recording, the picture and the text. The second value matters for kind
            // 0 only.
            int kind;
            bool noRecording;
            const char* image;
            const char* text;
        };
        // A state that is not in this table, such as 15, finds no line and shows an empty picture
        // and text. Apart from 0 a kind must not appear twice, because the join would then list
        // the person twice.
        static const Image images[] = {
            {0, false, "image1", "Nicht angem."}, {0, true, "zzzimage6", "Keine Zeiterf."}, {1, false, "image2", "Angemeldet"},
            {2, false, "image2", "Angemeldet"},   {3, false, "image2", "Angemeldet"},       {4, false, "image2", "Angemeldet"},
            {5, false, "image2", "Angemeldet"},   {6, false, "image2", "Angemeldet"},       {7, false, "image2", "Angemeldet"},
            {8, false, "image3", "Abgemeldet"},   {9, false, "image5", "Urlaub"},           {10, false, "image4", "Krank"},
            {11, false, "image7", "Schule"},      {12, false, "image5", "Unbezahlter Urlaub"}, {13, false, "image5", "Sonderurlaub"},
            {14, false, "image14", "Überstundenabbau"}, {17, false, "image10", "Montage"},
            {18, false, "image4", "Krank durch Arbeitsunfall"}, {20, false, "image12", "Schichtdienst"},
        };
        std::vector<QVariantList> imageRows;
        for (const Image& i : images)
            imageRows.push_back({i.kind, i.noRecording, QString::fromUtf8(i.image), QString::fromUtf8(i.text)});
        q_.with(kImages, computedRows(q_,
                                      {{QStringLiteral("nid"), ColumnKind::Integer},
                                       {QStringLiteral("lzeit"), ColumnKind::Logical},
                                       {QStringLiteral("cimage"), ColumnKind::Text},
                                       {QStringLiteral("STATUS"), ColumnKind::Text}},
                                      imageRows));
        // Persons only: machines are person rows too, but keep no attendance.
        q_.where(q_.isFalse(rp(P::per_lmaschine)));
        // A left join: a person without an attendance row stays listed, and the COALESCE below
        // gives that person state 0.
        lookupJoin(q_, false, kDay, "perid", q_.idRef());
        const QString state = QStringLiteral("COALESCE(%1, 0)").arg(lookupRef(kDay, "state"));
        // The kind has to match, and for kind 0 the time recording flag too. State 9 finds its one
        // line whatever the flag; state 0 finds "Keine Zeiterf." when per_lzeit is true and "Nicht
        // angem." when it is false. Without the flag test a person in state 0 would appear twice.
        q_.joinLookup(false, kImages,
                      sql(QStringLiteral("%1 = %2 AND (%1 <> 0 OR %3 = %4)")
                              .arg(lookupRef(kImages, "nid"), state, lookupRef(kImages, "lzeit"), rp(P::per_lzeit))));
        const QString image = lookupRef(kImages, "cimage"), text = lookupRef(kImages, "STATUS");
        const QString shift = QStringLiteral("COALESCE(%1, 0)").arg(lookupRef(kDay, "shift"));
        // Picture and text become empty strings when the state has no line in the table.
        Sql p1 = sql(QStringLiteral("COALESCE(%1, ").arg(image));
        append(p1, textValue(q_, QString()));
        p1.text += u')';
        Sql status = sql(QStringLiteral("COALESCE(%1, ").arg(text));
        append(status, textValue(q_, QString()));
        status.text += u')';
        // With the shift switch on, a shift replaces the picture and text of some states. Shift 2
        // with state 0 or 8 gives image11, with state 7 image12, both with the text "2. Schicht".
        // Other states, such as holiday (9), keep what the state table says.
        if (shifts) {
            Sql shifted = sql(QStringLiteral("CASE WHEN %1 <> 0 AND %2 IN (0, 8) THEN ").arg(shift, state));
            append(shifted, textValue(q_, QStringLiteral("image11")));
            shifted.text += QStringLiteral(" WHEN %1 <> 0 AND %2 = 7 THEN ").arg(shift, state);
            append(shifted, textValue(q_, QStringLiteral("image12")));
            shifted.text += QStringLiteral(" ELSE ");
            // The ordinary expression becomes the ELSE branch, so it must be appended before p1 is
            // overwritten with the new one.
            append(shifted, p1);
            shifted.text += QStringLiteral(" END");
            p1 = shifted;
            // Shift numbers are cast to text because they are joined to the word with ||. States
            // 0, 7 and 8 are the same ones the picture tests for.
            Sql shiftText = sql(QStringLiteral("CASE WHEN %1 <> 0 AND %2 IN (0, 7, 8) THEN CAST(%1 AS text) || ").arg(shift, state));
            append(shiftText, textValue(q_, QStringLiteral(". Schicht")));
            shiftText.text += QStringLiteral(" ELSE ");
            append(shiftText, status);
            shiftText.text += QStringLiteral(" END");
            status = shiftText;
        }
        q_.column(QStringLiteral("p1"), p1, ColumnKind::Text);
        // The work mark. Being on an order wins over having no time recording, and image1 is left
        // for the rest. A person without an attendance row has NULL in "onorder", which is not
        // true, so the next test decides.
        Sql p2 = sql(QStringLiteral("CASE WHEN %1 = %2 THEN ").arg(lookupRef(kDay, "onorder"), q_.boolLiteral(true)));
        append(p2, textValue(q_, QStringLiteral("image2")));
        p2.text += QStringLiteral(" WHEN %1 = %2 THEN ").arg(rp(P::per_lzeit), q_.boolLiteral(true));
        append(p2, textValue(q_, QStringLiteral("zzzimage6")));
        p2.text += QStringLiteral(" ELSE ");
        append(p2, textValue(q_, QStringLiteral("image1")));
        p2.text += QStringLiteral(" END");
        q_.column(QStringLiteral("p2"), p2, ColumnKind::Text);
        for (const char* f : {P::per_cnummer, P::per_cname, P::per_cnachname, P::per_cvorname})
            own(f);
        // Reads a text of the day's row and gives an empty string where the person has none.
        auto text0 = [&](const char* column) {
            Sql s = sql(QStringLiteral("COALESCE(%1, ").arg(lookupRef(kDay, column)));
            append(s, textValue(q_, QString()));
            s.text += u')';
            return s;
        };
        // The plant comes from the worked out attendance, so this list does without the plant
        // join.
        q_.column(QStringLiteral("Bereich"), text0("plant"), ColumnKind::Text);
        // The times are left NULL when missing, since an empty string would not fit a date and
        // time column.
        q_.column(QStringLiteral("Anmeldung"), sql(lookupRef(kDay, "signin")), ColumnKind::DateTime);
        q_.column(QStringLiteral("Abmeldung"), sql(lookupRef(kDay, "signout")), ColumnKind::DateTime);
        q_.column(QStringLiteral("Hinweis"), text0("hint"), ColumnKind::Text);
        q_.column(QStringLiteral("Status"), status, ColumnKind::Text);
        own(P::per_lerledigt, "intern_erledigt");
        own(P::per_nid, "intern_perid");
    }

    // Persons who came late in the month of the list date: one column per day of the month.
    void lateArrivals() {
        // The node's own conditions are dropped, so finished persons and machines have to be
        // excluded here.
        s_.replacesBaseFilter = true;
        const QDate day = r_.date.isValid() ? r_.date : QDate::currentDate();
        // Holds the month as text: a list date in February 2023 gives "202302".
        s_.yearText = day.toString(QStringLiteral("yyyyMM"));
        q_.where(q_.isFalse(rp(P::per_lerledigt)));
        q_.where(q_.isFalse(rp(P::per_lmaschine)));
        own(P::per_cnachname);
        own(P::per_cvorname);
        // The number of day columns follows the month, from 28 to 31. The computed rows, their
        // column list and the query's columns all run to this same number.
        const int days = day.daysInMonth();
        std::vector<LookupColumn> columns{{QStringLiteral("intern_perid"), ColumnKind::Integer}};
        for (int d = 1; d <= days; ++d)
            columns.push_back({QStringLiteral("t_%1").arg(d), ColumnKind::Text});
        std::vector<QVariantList> rows;
        // Without the models the rows stay empty but are still registered below, so the day
        // columns exist and the query can run.
        if (const WorkDayQuery wotag = modelsOrNothing(q_, *r_.db)) {
            const int tolerance = lateToleranceSeconds(r_.setting(QStringLiteral("ToleranzFürVerspätungen"), QStringLiteral("3")));
            // The prefix lists:: is needed because this method has the same name and would
            // otherwise hide the function that does the work.
            for (const auto& [person, late] : lists::lateArrivals(*r_.db, day, tolerance, wotag)) {
                QVariantList row{person};
                // A day without a late arrival gets an empty text, so the row keeps its length and
                // the following days stay under their own columns.
                for (int d = 1; d <= days; ++d)
                    row << (late.count(d) ? late.at(d) : QString());
                rows.push_back(row);
            }
        }
        q_.with(kLate, computedRows(q_, columns, rows));
        // The join is not an inner one, so it does not drop persons without a late day; their
        // cells stay empty.
        lookupJoin(q_, false, kLate, "intern_perid", q_.idRef());
        for (int d = 1; d <= days; ++d) {
            const QString name = QStringLiteral("t_%1").arg(d);
            // The COALESCE turns the NULL of a person without a computed row into an empty cell.
            Sql cell = sql(QStringLiteral("COALESCE(%1.%2, ").arg(db::Database::quote(kLate), db::Database::quote(name)));
            append(cell, textValue(q_, QString()));
            cell.text += u')';
            q_.column(name, cell, ColumnKind::Text);
        }
        own(P::per_nid, "intern_perid2");
    }

    // The findings of the period the list window's date boxes hold (worked out and saved
    // by the window before the build).
    void forgotten() {
        // The period alone decides what is listed, so the node's own conditions are dropped.
        s_.replacesBaseFilter = true;
        const QDate yesterday = QDate::currentDate().addDays(-1);
        // Only the first ten characters are read, which cuts a time after the date off: yyyy-MM-dd
        // is all that counts.
        QDate from = QDate::fromString(r_.setting(QStringLiteral("Buchungen vergessen Start"), {}).left(10), Qt::ISODate);
        QDate to = QDate::fromString(r_.setting(QStringLiteral("Buchungen vergessen Ende"), {}).left(10), Qt::ISODate);
        // Without a valid start the list covers yesterday. An end that is missing or lies before
        // the start is set to the start, so a start on the 10th with an end on the 5th lists the
        // 10th alone. After this, from is never later than to.
        if (!from.isValid())
            from = yesterday;
        if (!to.isValid() || to < from)
            to = from;
        // Both ends are written one after the other without a separator, always eight digits each.
        s_.yearText = from.toString(QStringLiteral("yyyyMMdd")) + to.toString(QStringLiteral("yyyyMMdd"));
        std::vector<QVariantList> rows;
        if (const WorkDayQuery wotag = modelsOrNothing(q_, *r_.db)) {
            const std::vector<Finding> found = forgottenBookings(*r_.db, from, to, wotag);
            // With the switch a finding is listed once per finding of its day record, dated by
            // that one; findings without a day record stay single.
            const bool perDayRecord = r_.on(QStringLiteral("Orbeck_buchungVergessen"));
            // A running number across all rows. It starts at 1 and later serves as the sort key
            // that keeps the order of the findings.
            int number = 0;
            for (const Finding& f : found) {
                bool listed = false;
                // A finding with a day record also meets itself in this loop, so it is listed at
                // least once. Two findings on day record 7 give four rows: each text appears with
                // the day of the first and with the day of the second. With the switch off, or
                // without a day record, nothing matches.
                for (const Finding& g : found)
                    if (perDayRecord && f.dayRecord > 0 && g.dayRecord == f.dayRecord) {
                        rows.push_back({f.person, f.dayRecord, f.text, g.day, ++number});
                        listed = true;
                    }
                // The single row for a finding that the loop did not list, dated by its own day.
                if (!listed)
                    rows.push_back({f.person, f.dayRecord, f.text, f.day, ++number});
            }
        }
        q_.with(kFindings, computedRows(q_,
                                        {{QStringLiteral("cur_nperid"), ColumnKind::Integer},
                                         {QStringLiteral("cur_naziid"), ColumnKind::Integer},
                                         {QStringLiteral("cur_ctext"), ColumnKind::Text},
                                         {QStringLiteral("cur_ddate"), ColumnKind::Date},
                                         {QStringLiteral("cur_nid"), ColumnKind::Integer}},
                                        rows));
        // An inner join: persons without a finding drop out, and a person with three rows is
        // listed three times.
        lookupJoin(q_, true, kFindings, "cur_nperid", q_.idRef());
        namespace Z = F::arbeitszeitist;
        const QString record = lookupRef(kFindings, "cur_naziid");
        // The day record is joined only for findings that have one. As a left join it leaves the
        // other findings in the list, with empty times.
        q_.join(false, QString::fromUtf8(Z::kTable), QString::fromUtf8(Z::kTable),
                sql(QStringLiteral("%1 > 0 AND %2.%3 = %1")
                        .arg(record, db::Database::quote(QString::fromUtf8(Z::kTable)), db::Database::quote(QString::fromUtf8(Z::azi_nid)))));
        // The date comes from the finding and not from the day record, so it is there for findings
        // without a record too.
        const QString date = lookupRef(kFindings, "cur_ddate");
        q_.column(QString::fromUtf8(Z::azi_ddatum), sql(date), ColumnKind::Date);
        q_.column(QStringLiteral("Tag"), weekdayName(date), ColumnKind::Text);
        const QString z = QString::fromUtf8(Z::kTable);
        // Start and end of the day record, as empty text when there is none.
        for (const char* f : {Z::azi_cvon, Z::azi_cbis}) {
            Sql s = sql(QStringLiteral("COALESCE(%1, ").arg(q_.ref(z, f)));
            append(s, textValue(q_, QString()));
            s.text += u')';
            q_.column(QString::fromUtf8(f), s, ColumnKind::Text);
        }
        own(P::per_cname);
        q_.column(QStringLiteral("Beschreibung"), sql(lookupRef(kFindings, "cur_ctext")), ColumnKind::Text);
        own(P::per_nid, "interne_perid");
        // An id of 0 stands for a finding without a day record.
        q_.column(QStringLiteral("interne_aziid"), sql(QStringLiteral("COALESCE(%1, 0)").arg(q_.ref(z, Z::azi_nid))), ColumnKind::Integer);
        // One row per finding, in the order they were found.
        q_.setOrder({lookupRef(kFindings, "cur_nid")});
    }

    // Turns a date reference into the German name of its weekday. Both engines count from Sunday
    // as 0 to Saturday as 6, so one table of names serves both. The %w in the SQLite text survives
    // arg(), which replaces only a percent sign followed by a digit.
    Sql weekdayName(const QString& date) const {
        const QString weekday = q_.engine() == db::Engine::PostgreSQL ? QStringLiteral("CAST(EXTRACT(DOW FROM %1) AS integer)").arg(date)
                                                                      : QStringLiteral("CAST(strftime('%w', %1) AS integer)").arg(date);
        return codeText(q_, weekday,
                        {{0, QStringLiteral("Sonntag")}, {1, QStringLiteral("Montag")}, {2, QStringLiteral("Dienstag")}, {3, QStringLiteral("Mittwoch")},
                         {4, QStringLiteral("Donnerstag")}, {5, QStringLiteral("Freitag")}, {6, QStringLiteral("Samstag")}});
    }

    // A picker for one person kind: that kind and persons without one; employees and workers
    // also admit those who are both, and those who are both also admit employees.
    void kindRestriction() {
        const int s = r_.pickerSubtype;
        // Zero and negative subtypes add no condition, so all kinds stay listed.
        if (s <= 0)
            return;
        // Kind 0 marks persons without a kind and is always let in. Subtype 1 gives the kinds 0, 1
        // and 3, subtype 2 gives 0, 2 and 3, subtype 3 gives 0, 3 and 1, and subtype 4 would give
        // 0 and 4.
        QList<int> kinds{0, s};
        if (s == 1 || s == 2)
            kinds << 3;
        if (s == 3)
            kinds << 1;
        QStringList marks;
        QVariantList values;
        // Adds one placeholder for each value in the same pass, so their numbers always agree. The
        // kinds are bound as values and not written into the SQL text.
        for (int k : kinds) {
            marks << QStringLiteral("?");
            values << k;
        }
        q_.where(sql(QStringLiteral("%1 IN (%2)").arg(rp(P::per_nart), marks.join(QStringLiteral(", "))), values));
    }

    // References to the caller's objects, valid for the one run() that personCase() starts.
    ListQuery& q_;
    const ListRequest& r_;
    CaseState& s_;
};

}  // namespace

void personCase(ListQuery& query, const ListRequest& request, CaseState& state) { Persons(query, request, state).run(); }

}  // namespace mivo::navigator::lists
