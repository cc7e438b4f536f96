// The task and appointment lists over `aufgaben`: production messages (9502), my follow-ups
// (521) and every other task list, with private subjects and the date window.
#include "platform/db/Database.h"
#include "schema/Fields.h"
#include "navigator/lists/ListBuild.h"
#include "navigator/lists/ListCases.h"
#include "navigator/services/Refresh.h"

namespace mivo::navigator::lists {

namespace {

namespace F = mivo::fields;
namespace A = F::aufgaben;
namespace D = F::adresse;
namespace K = F::kennzeichen;
namespace P = F::person;

// The person table is joined twice, so the person from auf_nuser needs an alias of its own beside
// the one from auf_nperid.
const QString kUser = QStringLiteral("curuser");

// Writes the joins, columns and conditions of one task list into the query it is given. It keeps
// only references to the query and the request, so both must outlive it; taskCase creates it and
// runs it within a single call.
class Tasks {
public:
    Tasks(ListQuery& q, const ListRequest& r) : q_(q), r_(r) {}

    void run() {
        // Production messages need only fields of the task itself, so they return before the joins
        // and get no date window.
        if (r_.typeCode == 9502) {
            a(A::auf_cbetreff, "Betreff");
            a(A::auf_ddate, "Datum");
            return;
        }
        // The joins come first because the columns added afterwards refer to their aliases.
        joins();
        if (r_.typeCode == 521)
            followUps();
        else
            tasks();
        // Calendar view 5 is the one view that lists tasks regardless of date.
        if (r_.calendarView != 5)
            dateWindowPiece();
    }

private:
    QString ra(const char* f) const { return q_.ref(q_.table(), f); }
    void a(const char* f, const char* name = "") { q_.field(q_.table(), f, QString::fromUtf8(name)); }
    void ad(const char* f, const char* name) { q_.field(D::kTable, f, QString::fromUtf8(name)); }

    // `field` of the task = `alias`.`partner`; the alias is not joined yet, so it is quoted here.
    void leftJoin(const char* table, const QString& alias, const char* field, const char* partner) {
        q_.join(false, table, alias,
                sql(ra(field) + QStringLiteral(" = ") + db::Database::quote(alias) + u'.' + db::Database::quote(QString::fromUtf8(partner))));
    }
    // All four are left joins: a task without address, mark or person must still be listed, with
    // those columns empty.
    void joins() {
        leftJoin(D::kTable, D::kTable, A::auf_nadrid, D::adr_nid);
        leftJoin(K::kTable, K::kTable, A::auf_nkz, K::ken_nid);
        leftJoin(P::kTable, kUser, A::auf_nuser, P::per_nid);
        leftJoin(P::kTable, P::kTable, A::auf_nperid, P::per_nid);
    }

    // hh:mm of a time text or of a date-time field.
    Sql timeText(const QString& ref, bool dateTime) const {
        // A time text already starts with hours and minutes, so its first five characters are
        // enough: 14:30:00 becomes 14:30.
        if (!dateTime)
            return sql(QStringLiteral("substr(%1, 1, 5)").arg(ref));
        // An empty date-time shows no time.
        Sql out = sql(QStringLiteral("CASE WHEN %1 IS NULL OR %1 < ? THEN ").arg(ref), {QDate(1, 1, 2)});
        append(out, textValue(q_, QString()));
        // PostgreSQL formats the value itself. Otherwise it is read as text, where the time starts
        // at the twelfth character: 2024-03-05 14:30:00 gives 14:30.
        out.text += QStringLiteral(" ELSE %1 END").arg(q_.engine() == db::Engine::PostgreSQL ? QStringLiteral("to_char(%1, 'HH24:MI')").arg(ref)
                                                                                         : QStringLiteral("substr(%1, 12, 5)").arg(ref));
        return out;
    }

    // The subject, hidden for private tasks unless the setting drops them from the list.
    void subject() {
        const QString plain = ra(A::auf_cbetreff);
        // With the setting on, a private task stays only for the user entered in auf_nuser2, and
        // its subject is shown in full. The user id is appended last because its placeholder
        // follows those of the private test.
        if (r_.on(QStringLiteral("Private Termine ausblenden"))) {
            a(A::auf_cbetreff);
            Sql keep = q_.isFalse(ra(A::auf_lprivat));
            keep.text = QStringLiteral("%1 OR %2 = ?").arg(keep.text, ra(A::auf_nuser2));
            keep.params << r_.userId;
            q_.where(keep);
            return;
        }
        // Otherwise the row stays and only the subject is replaced, under the field's own name, so
        // the list keeps the same column in both cases.
        Sql hidden = q_.isTrue(ra(A::auf_lprivat));
        Sql expr = sql(QStringLiteral("CASE WHEN %1 THEN ").arg(hidden.text), hidden.params);
        append(expr, textValue(q_, QStringLiteral("privat")));
        expr.text += QStringLiteral(" ELSE %1 END").arg(plain);
        q_.column(QString::fromUtf8(A::auf_cbetreff), expr, ColumnKind::Text);
    }

    void addressColumns() {
        ad(D::adr_cort, "Ort");
        ad(D::adr_cstrasse, "Strasse");
        ad(D::adr_cfirma, "Firma");
        ad(D::adr_cvname, "Vorname");
        ad(D::adr_cname, "Name");
        ad(D::adr_ctel1, "Telefon");
        ad(D::adr_cfax, "Fax");
        ad(D::adr_cplz, "");
    }

    // The priority colour as the navigator draws it; 0 for a task without priority.
    void priority() {
        // A missing priority is treated as 0 and so gets no colour.
        const QString prio = QStringLiteral("COALESCE(%1, 0)").arg(ra(A::auf_nprio));
        Sql expr = sql(QStringLiteral("CASE WHEN %1 = 0 THEN 0").arg(prio));
        // Only 1 and 3 are matched by value; everything else except 0 falls to the colour of 2, so
        // a priority of 7 looks like a 2. Each pass adds its two parameters in the order of its
        // placeholders.
        for (int p : {1, 3}) {
            expr.text += QStringLiteral(" WHEN %1 = ? THEN ?").arg(prio);
            expr.params << p << qint64(navigator::colors(p));
        }
        expr.text += QStringLiteral(" ELSE ? END");
        expr.params << qint64(navigator::colors(2));
        q_.column(QStringLiteral("interne_nprio"), expr, ColumnKind::Integer);
    }

    // Shared by both lists: values carried along for the program beside the visible columns, with
    // the mark's colour repeated under an internal name.
    void links() {
        priority();
        a(A::auf_ntyp, "intern_ntyp");
        a(A::auf_nuser, "intern_nuser");
        a(A::auf_nadrid, "intern_nadrid");
        q_.field(K::kTable, K::ken_ncolor, QStringLiteral("intern_color"));
        q_.field(K::kTable, K::ken_nid, QStringLiteral("intern_nkenid"));
    }

    void tasks() {
        q_.field(K::kTable, K::ken_ncolor, QStringLiteral("Farbe"));
        a(A::auf_ddate);
        q_.column(QStringLiteral("Zeit"), timeText(ra(A::auf_ctime), false), ColumnKind::Text);
        // The end appears twice, here as a bare time and further down as the full field.
        q_.column(QStringLiteral("Zeitbis"), timeText(ra(A::auf_tdateend), true), ColumnKind::Text);
        // This is the short sign of the person in auf_nuser; the one in auf_nperid follows at the
        // end by name.
        q_.field(kUser, P::per_ckz, QStringLiteral("Bearbeiter"));
        subject();
        addressColumns();
        a(A::auf_lerledigt);
        a(A::auf_tdateend);
        a(A::auf_tnotify, "Erinnerung");
        a(A::auf_lganztags);
        q_.field(K::kTable, K::ken_cbez, QStringLiteral("Kennzeichnung"));
        links();
        q_.field(P::kTable, P::per_cname, QStringLiteral("Zuständig"));
    }

    void followUps() {
        q_.field(K::kTable, K::ken_ncolor, QStringLiteral("Farbe"));
        a(A::auf_tnotify, "Wiedervorlage");
        a(A::auf_cbetreff);
        addressColumns();
        a(A::auf_lnotify);
        a(A::auf_tdateend);
        q_.field(kUser, P::per_cname, QStringLiteral("Bearbeiter"));
        q_.field(K::kTable, K::ken_cbez, QStringLiteral("Kennzeichnung"));
        links();
        // A task user chosen in the request takes precedence; 0 means none was chosen, and the
        // list then shows the current user's own follow-ups.
        q_.where(sql(ra(A::auf_nuser) + QStringLiteral(" = ?"), {r_.taskUser != 0 ? r_.taskUser : r_.userId}));
    }

    // Tasks touching the window: starting or ending in it, or spanning one of its ends.
    void dateWindowPiece() {
        const DateWindow w = dateWindow(r_.date);
        const QString from = ra(A::auf_ddate);
        const QString to = ra(A::auf_tdateend);
        // Both ends of the window are included. The last two tests catch tasks longer than the
        // window: for 1 to 7 March, a task from 28 February to 10 March neither starts nor ends
        // inside, but 1 March lies within it. A task without an end can match only by its start,
        // since comparisons with NULL do not hold. The six parameters follow the placeholders from
        // left to right.
        q_.where(sql(QStringLiteral("(%1 BETWEEN ? AND ?) OR (%2 BETWEEN ? AND ?) OR (? BETWEEN %1 AND %2) OR (? BETWEEN %1 AND %2)")
                         .arg(from, to),
                     {w.from, w.to, w.from, w.to, w.from, w.to}));
    }

    ListQuery& q_;
    const ListRequest& r_;
};

}  // namespace

void taskCase(ListQuery& query, const ListRequest& request, CaseState&) { Tasks(query, request).run(); }

}  // namespace mivo::navigator::lists
