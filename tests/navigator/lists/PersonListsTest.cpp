// The person lists: employees, machines and pickers by kind, the attendance of a day, the late
// arrivals of a month with the tolerance, and the forgotten bookings of a period.
#include "tests/navigator/lists/ListFixture.h"

#include "time/Registration.h"
#include "time/ZeitDienste.h"
#include "navigator/lists/PersonDayData.h"

#include <gtest/gtest.h>

namespace mivo::test {
namespace {

using navigator::lists::ListRequest;

// The literals are UTF-8 and some carry umlauts, such as the table "zeitübertrag" or the setting
// "ToleranzFürVerspätungen", so each text goes through fromUtf8 before it is used as a name or
// compared.
QString u(const char* text) { return QString::fromUtf8(text); }
// Writes a moment as the text the booking columns are filled with, so at(d, 7, 0) for 13 May 2024
// gives "2024-05-13 07:00:00".
QString at(const QDate& d, int h, int m, int s = 0) { return QDateTime(d, QTime(h, m, s)).toString(u("yyyy-MM-dd HH:mm:ss")); }

// A cell as the test compares it: moments as "dd.MM. hh:mm", dates as dd.MM.yyyy.
QString cell(const navigator::lists::ResultSet& rows, int row, const char* column) {
    // A row or column that is not found comes back as "<fehlt>", so a mistyped column name cannot
    // pass for an expected empty cell.
    const int c = rows.column(u(column));
    if (row < 0 || c < 0)
        return u("<fehlt>");
    const QVariant v = rows.value(row, c);
    // The type decides the form, and an invalid date or moment becomes an empty string in either
    // branch. Seconds and year of a moment are dropped, so two moments within the same minute
    // compare equal here.
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().toString(u("dd.MM. HH:mm"));
    if (v.typeId() == QMetaType::QDate)
        return v.toDate().toString(u("dd.MM.yyyy"));
    // Blanks at either end are cut off, so padding in a column does not show up in a comparison.
    return v.toString().trimmed();
}
QString cellOf(const navigator::lists::ResultSet& rows, qint64 id, const char* column) { return cell(rows, rows.rowOf(id), column); }

// The data every test in this file starts from: one plant and one working time model, both with id
// 1, which person() links to by default. A test adds only the rows that matter to it.
struct PersonTenant : ListTenant {
    explicit PersonTenant(db::Engine e) : ListTenant(e) {
        createSchemaTables(*db, {"werk", "istzeit", "arbeitszeitist", "tagplan", "schicht", "fehlbuchung", "lohnart", "arbeitszeit",
                                 "arbeitszeitdetails", "zmodell", "feiertag", "ferien", "maschinen", "zuschlag", "zeitübertrag"});
        // The late arrivals and the forgotten bookings need these services to look up the model of
        // a weekday. They are shared by the whole process, not held by the tenant, which is why
        // ListsNeedingModelsStayEmptyWithoutThem puts them back after changing them.
        time::registerTimeServices();
        insert(u("werk"), {{"wer_nid", 1}, {"wer_cbez", u("Halle 1")}});
        // A model Monday to Friday 07:00 to 16:00 with 8 hours.
        insert(u("arbeitszeit"), {{"aze_nid", 1}, {"aze_cbez", u("Normal")}});
        // The expectations further down are worked out from this row: 07:00 is the start that
        // lateness is measured from, and 8 hours is what a day record has to reach to be free of a
        // finding.
        insert(u("arbeitszeitdetails"), {{"azd_nid", 1}, {"azd_nazeid", 1}, {"azd_nwotag", 8}, {"azd_cvon", u("07:00")},
                                         {"azd_cbis", u("16:00")}, {"azd_nstunden", 8.0}});
    }
    // Inserts a person with model 1 and plant 1, the name serving as both display name and
    // surname. Further columns come in through more.
    void person(qint64 id, const char* name, std::vector<std::pair<QString, QVariant>> more = {}) {
        std::vector<std::pair<QString, QVariant>> row = {{"per_nid", id}, {"per_cname", u(name)}, {"per_cnachname", u(name)}, {"per_nazeid", 1}};
        // The default plant is added only if more does not name one, otherwise per_nwerid would
        // stand in the row twice. The other defaults have no such check, so more must not repeat
        // per_nid, per_cname, per_cnachname or per_nazeid.
        if (std::none_of(more.begin(), more.end(), [](const auto& v) { return v.first == u("per_nwerid"); }))
            row.push_back({u("per_nwerid"), 1});
        row.insert(row.end(), more.begin(), more.end());
        insert(u("person"), row);
    }
    // Counts up within one tenant, so bookings get unique ids in the order of the calls.
    qint64 nextBooking = 1;
    // The kinds used here are 7 for come, 8 for go, 1 and 2 for work steps and 9 for holiday. A
    // dayRecord of 0 means that the booking belongs to no day record.
    void booking(qint64 person, int kind, const QString& when, qint64 dayRecord = 0, std::vector<std::pair<QString, QVariant>> more = {}) {
        // more is taken by value and completed at its front, so the caller's list stays as it was.
        // The same moment goes into ist_ddatum and ist_derst.
        more.insert(more.begin(), {{"ist_nid", nextBooking}, {"ist_nperid", person}, {"ist_nart", kind}, {"ist_ddatum", when},
                                   {"ist_derst", when}, {"ist_naziid", dayRecord}, {"ist_nwerid", 1}});
        ++nextBooking;
        insert(u("istzeit"), more);
    }
    // An empty to leaves the day record open. The pause is deducted from the span: 07:00 to 16:00
    // with a pause of 1 leaves the 8 hours of the model.
    void dayRecord(qint64 id, qint64 person, const QDate& d, const char* from, const char* to, double pause = 0) {
        insert(u("arbeitszeitist"), {{"azi_nid", id}, {"azi_nperid", person}, {"azi_ddatum", d}, {"azi_cvon", u(from)},
                                     {"azi_cbis", u(to)}, {"azi_npause", pause}});
    }
};

// Each type in this file is asked on the person table with per_nid as key; only the type number
// tells the lists apart.
ListRequest personRequest(db::Database& db, int type) { return request(db, type, u("person"), u("per_nid")); }

// Builds the query and reads its column names without running it, so no rows are needed.
QStringList columnsOf(const ListRequest& r) { return navigator::lists::buildList(r, {}).query->resultNames(); }
QStringList golden(const char* text) { return u(text).split(u','); }

// Pins the names and the order of the columns. Since nothing is read from the tables, one engine
// is enough here.
TEST(PersonListsTest, ColumnsPerTypeAndView) {
    PersonTenant t(db::Engine::SQLite);
    struct Case {
        const char* what;
        int type;
        // Changes the request after it has been made for the type, as the picker case does to get
        // the shorter column set.
        std::function<void(ListRequest&)> change;
        const char* columns;
    };
    const std::vector<Case> cases = {
        {"employees", 8, [](ListRequest&) {},
         "auswahl,interne_lnummer,per_cnummer,schicht,per_cname,per_cnachname,per_cvorname,per_ccardid,Geburtsdatum,Alter,"
         "Eintrittsdatum,Austrittsdatum,Firmenzugehörigkeit,Kinder,Familienstand,Unternehmensbereich,intern_erledigt,intern_mpic,interne_id"},
        {"employees as a picker", 8, [](ListRequest& r) { r.picker = true; },
         "auswahl,interne_lnummer,per_cnummer,per_cname,per_cnachname,per_cvorname,intern_erledigt,interne_id"},
        {"machines", 908, [](ListRequest&) {},
         "auswahl,interne_lnummer,nummer,maschine,per_ccardid,Unternehmensbereich,intern_erledigt,intern_mpic,interne_id"},
        {"persons and machines", 988, [](ListRequest&) {},
         "auswahl,interne_lnummer,nummer,resource,per_ccardid,Unternehmensbereich,intern_erledigt,intern_mpic,interne_id"},
        {"attendance", -508, [](ListRequest&) {},
         "auswahl,interne_lnummer,p1,p2,per_cnummer,per_cname,per_cnachname,per_cvorname,Bereich,Anmeldung,Abmeldung,Hinweis,"
         "Status,intern_erledigt,intern_perid,interne_id"},
        {"forgotten bookings", -88888, [](ListRequest&) {},
         "auswahl,interne_lnummer,azi_ddatum,Tag,azi_cvon,azi_cbis,per_cname,Beschreibung,interne_perid,interne_aziid,interne_id"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ListRequest r = personRequest(*t.db, c.type);
        c.change(r);
        EXPECT_EQ(columnsOf(r), golden(c.columns));
    }
    // The columns of this list depend on the month of the date, so it stands outside the table.
    // The 10th is given, yet the columns run from the first to the last day of the month.
    ListRequest late = personRequest(*t.db, 518);
    late.date = QDate(2024, 2, 10);
    const QStringList lateColumns = columnsOf(late);
    // Only the two ends are compared. With 29 days in February 2024 the head has to stop at t_1
    // and the tail has to start at t_29.
    EXPECT_EQ(lateColumns.mid(0, 5), golden("auswahl,interne_lnummer,per_cnachname,per_cvorname,t_1"));
    EXPECT_EQ(lateColumns.mid(lateColumns.size() - 3), golden("t_29,intern_perid2,interne_id")) << "one column per day of February 2024";
}

class PersonLists : public ::testing::TestWithParam<db::Engine> {};

// The persons cover the values of per_nart that the picker kinds tell apart: 1, 2, both of them as
// 3, none as 0, and 5 for a machine.
TEST_P(PersonLists, EmployeesPickersAndKinds) {
    PersonTenant t(GetParam());
    // Birthday and family status are kept in the address, not in the person. Person 1 reaches them
    // through per_nadrid 100, and adr_nstand 2 is shown as "verheiratet".
    t.insert(u("adresse"), {{"adr_nid", 100}, {"adr_cmatch", u("Privat")}, {"adr_nstand", 2}, {"adr_dgeb", QDate(1980, 3, 1)}});
    t.person(1, "Angestellt", {{"per_nart", 1}, {"per_cnummer", u(" 42 ")}, {"per_nschicht", 2}, {"per_nadrid", 100}});
    t.person(2, "Werker", {{"per_nart", 2}, {"per_cnummer", u("W7")}});
    t.person(3, "Beides", {{"per_nart", 3}});
    t.person(4, "Ohne", {{"per_nart", 0}});
    // Plant 9 has no row in werk, so the join finds no name. The person must still be listed, with
    // an empty Unternehmensbereich.
    t.person(5, "Maschine", {{"per_nart", 5}, {"per_nwerid", 9}});
    ListRequest r = personRequest(*t.db, 8);
    navigator::lists::ResultSet rows = runList(r);
    // This list writes the shift without a blank, while the attendance list writes "2. Schicht"
    // with one.
    EXPECT_EQ(cellOf(rows, 1, "schicht"), u("2.Schicht"));
    EXPECT_EQ(cellOf(rows, 1, "Familienstand"), u("verheiratet"));
    EXPECT_EQ(cellOf(rows, 1, "Geburtsdatum"), u("01.03.1980"));
    EXPECT_EQ(cellOf(rows, 1, "Unternehmensbereich"), u("Halle 1"));
    EXPECT_EQ(cellOf(rows, 5, "Unternehmensbereich"), QString()) << "a person without plant keeps it empty";
    // Person 2 has no address, which must leave the cell empty and not drop the row.
    EXPECT_EQ(cellOf(rows, 2, "Familienstand"), QString());
    // r is reused from here on, so this setting stays in force for the overtime run below as well.
    r.settings[u("persNummernumerisch")] = u("1");
    rows = runList(r);
    EXPECT_EQ(cellOf(rows, 1, "per_cnummer"), u("42"));
    EXPECT_EQ(cellOf(rows, 2, "per_cnummer"), u("0")) << "a number that is none";
    // The overtime balance up to yesterday: the last carry-over and the days after it.
    t.insert(u("zeitübertrag"), {{"ztu_nid", 1}, {"ztu_nperid", 1}, {"ztu_njahr", 2024}, {"ztu_nmonat", 1}, {"ztu_nueber", 5.5}});
    // The carry-over of January 2024 is 5.5 and this February day adds 1.25, which makes the 6.75
    // expected below.
    t.dayRecord(1, 1, QDate(2024, 2, 5), "07:00", "17:00");
    // dayRecord() does not fill the overtime column, so it is set afterwards.
    t.db->exec(u("UPDATE arbeitszeitist SET azi_nstueber = 1.25 WHERE azi_nid = 1"));
    r.settings[u("ueberstimpersonalbereich")] = u("1");
    rows = runList(r);
    // The setting adds one column directly in front of interne_id, which has to remain the last
    // one.
    EXPECT_EQ(rows.names().mid(rows.names().size() - 2), (QStringList{u("Ueberstunden"), u("interne_id")}));
    EXPECT_EQ(cellOf(rows, 1, "Ueberstunden"), u("6.75"));
    // Person 2 has neither a carry-over nor a day record; the balance is then 0, not an empty
    // cell.
    EXPECT_EQ(cellOf(rows, 2, "Ueberstunden"), u("0"));
    struct Kind {
        int subtype;
        std::vector<qint64> ids;
    };
    // Person 4 with per_nart 0 is offered by each kind. Kinds 1 and 3 give the same persons, kind
    // 2 swaps person 1 for person 2, and kind 5 leaves the machine and person 4.
    for (const Kind& k : std::vector<Kind>{{1, {1, 3, 4}}, {2, {2, 3, 4}}, {3, {1, 3, 4}}, {5, {4, 5}}, {0, {1, 2, 3, 4, 5}}}) {
        SCOPED_TRACE(k.subtype);
        ListRequest p = personRequest(*t.db, 8);
        // Subtype 0 stands for the plain list without a picker, which shows all five persons.
        p.picker = k.subtype != 0;
        p.pickerSubtype = k.subtype;
        std::vector<qint64> ids = idsOf(runList(p));
        // The ids are sorted because this check is about who is listed, not in which order.
        std::sort(ids.begin(), ids.end());
        EXPECT_EQ(ids, k.ids);
    }
}

// One person per situation, all looked at on the same Monday. The second half runs the same
// request again with the shift display switched on.
TEST_P(PersonLists, AttendanceOfADay) {
    PersonTenant t(GetParam());
    const QDate d(2024, 5, 13);  // a Monday
    t.person(1, "Zurueck");
    // Person 1 leaves at 12:00 and comes back at 13:00. The row shows the 07:00 and 12:00 of the
    // day record, but the status follows the last booking and stays "Angemeldet". This is also the
    // only person with a work booking, and the only one with "image2" in p2.
    t.dayRecord(11, 1, d, "07:00", "12:00");
    t.booking(1, 7, at(d, 7, 0), 11);
    t.booking(1, 1, at(d, 8, 0), 11, {{"ist_naufid", 5}});
    t.booking(1, 8, at(d, 12, 0), 11);
    t.booking(1, 7, at(d, 13, 0), 11);
    t.person(2, "Nacht");
    // Two night shifts touch the Monday. The go at 06:00 belongs to Sunday's record 21 and must
    // not appear as Monday's go; the one shown is that of record 22, on the 14th at 06:00.
    t.dayRecord(21, 2, d.addDays(-1), "22:00", "06:00");
    t.dayRecord(22, 2, d, "22:00", "06:00");
    t.booking(2, 8, at(d, 6, 0), 21);
    t.booking(2, 7, at(d, 22, 0), 22);
    t.booking(2, 8, at(d.addDays(1), 6, 0), 22);
    t.person(3, "Offen");
    // The end of the record is empty although a go at 16:00 is booked on it. The record decides,
    // so Abmeldung stays empty and the person counts as present.
    t.dayRecord(31, 3, d, "08:00", "");
    t.booking(3, 7, at(d, 8, 0), 31);
    t.booking(3, 8, at(d, 16, 0), 31);
    t.person(4, "Urlaub");
    // Five holiday bookings cover Monday the 13th to Friday the 17th. The hint expected is "bis
    // 19.05.2024", the Sunday, so the free weekend after the last day is counted in.
    for (int i = 0; i < 5; ++i)
        t.booking(4, 9, at(d.addDays(i), 16, 0));
    t.person(5, "Ohne Zeiterfassung", {{"per_lzeit", true}});
    t.person(6, "Nicht da");
    t.person(7, "Montage");
    // This come booking has no day record, just like that of person 8 below. The assembly row in
    // tagplan makes the difference: person 7 is shown as present without times.
    t.booking(7, 7, at(d, 6, 30));
    // The person is entered as the second worker of the row, so being the first one is not
    // required.
    t.insert(u("tagplan"), {{"tag_nid", 1}, {"tag_dfert", d}, {"tag_nperid2", 7}, {"tag_lmont", true}});
    t.person(8, "Erste Nacht");
    // With no day record at all, Anmeldung has to come from the booking itself.
    t.booking(8, 7, at(d, 22, 0));
    t.person(9, "Presse", {{"per_lmaschine", true}});  // a machine, even one with a come booking
    t.booking(9, 7, at(d, 6, 0));
    ListRequest r = personRequest(*t.db, -508);
    r.date = d;
    const navigator::lists::ResultSet rows = runList(r);
    // The in and out texts are in the form cell() gives, without a year; p1 and p2 hold the names
    // of pictures.
    struct Expect {
        qint64 person;
        const char* status;
        const char* p1;
        const char* p2;
        const char* in;
        const char* out;
        const char* hint;
    };
    const std::vector<Expect> expected = {
        {1, "Angemeldet", "image2", "image2", "13.05. 07:00", "13.05. 12:00", ""},
        {2, "Angemeldet", "image2", "image1", "13.05. 22:00", "14.05. 06:00", ""},
        {3, "Angemeldet", "image2", "image1", "13.05. 08:00", "", ""},  // the go of an open day record does not count
        {4, "Urlaub", "image5", "image1", "", "", "bis 19.05.2024"},
        {5, "Keine Zeiterf.", "zzzimage6", "zzzimage6", "", "", ""},
        {6, "Nicht angem.", "image1", "image1", "", "", ""},
        {7, "Angemeldet", "image2", "image1", "", "", ""},  // on assembly: no come and go of his own
        {8, "Angemeldet", "image2", "image1", "13.05. 22:00", "", ""},
    };
    // Rows are looked up by person id, so the order of the list is not part of this check.
    for (const Expect& e : expected) {
        SCOPED_TRACE(e.person);
        EXPECT_EQ(cellOf(rows, e.person, "Status"), u(e.status));
        EXPECT_EQ(cellOf(rows, e.person, "p1"), u(e.p1));
        EXPECT_EQ(cellOf(rows, e.person, "p2"), u(e.p2));
        EXPECT_EQ(cellOf(rows, e.person, "Anmeldung"), u(e.in));
        EXPECT_EQ(cellOf(rows, e.person, "Abmeldung"), u(e.out));
        EXPECT_EQ(cellOf(rows, e.person, "Hinweis"), u(e.hint));
    }
    EXPECT_EQ(cellOf(rows, 1, "Bereich"), u("Halle 1"));
    EXPECT_EQ(rows.rowCount(), 8) << "one row per person, none for the machine";
    const std::vector<qint64> ids = idsOf(rows);
    EXPECT_EQ(std::count(ids.begin(), ids.end(), 9), 0);
    // The shift display: a shift entry of the week turns present and absent persons to their shift.
    t.insert(u("schicht"), {{"sch_nid", 1}, {"sch_nperid", 6}, {"sch_nkw", d.weekNumber()}, {"sch_njahr", 2024}, {"sch_nschicht", 2}});
    t.insert(u("schicht"), {{"sch_nid", 2}, {"sch_nperid", 1}, {"sch_nkw", d.weekNumber()}, {"sch_njahr", 2024}, {"sch_nschicht", 1}});
    t.insert(u("schicht"), {{"sch_nid", 3}, {"sch_nperid", 4}, {"sch_nkw", d.weekNumber()}, {"sch_njahr", 2024}, {"sch_nschicht", 3}});
    r.settings[u("Schicht in Anwesenheitsliste")] = u("1");
    const navigator::lists::ResultSet shifts = runList(r);
    // Person 6 is absent and person 1 present; both now show their shift in place of the
    // attendance status, with a picture of its own.
    EXPECT_EQ(cellOf(shifts, 6, "p1"), u("image11"));
    EXPECT_EQ(cellOf(shifts, 6, "Status"), u("2. Schicht"));
    EXPECT_EQ(cellOf(shifts, 1, "p1"), u("image12"));
    EXPECT_EQ(cellOf(shifts, 1, "Status"), u("1. Schicht"));
    EXPECT_EQ(cellOf(shifts, 4, "Status"), u("Urlaub")) << "an absence keeps its text";
}

// The data is shared by all cases: case i books on day 13 + i and is read only from the column of
// that day. The five cases fill Monday to Friday; a sixth would fall on a Saturday, which the
// model does not cover.
TEST_P(PersonLists, LateArrivalsWithTheTolerance) {
    PersonTenant t(GetParam());
    const QDate d(2024, 5, 13);
    struct Case {
        const char* setting;  // nullptr: not set
        QTime onTime;         // first come that is just in time
        QTime late;
    };
    // The limit is in seconds after 07:00. A setting of 3 allows 3 * 60 - 1 = 179 s and 10 allows
    // 599 s, while 0 still allows 59 s. A text that is no number acts like 0 and not like the
    // default of 3, and a decimal comma is understood.
    const std::vector<Case> cases = {
        {nullptr, QTime(7, 2, 58), QTime(7, 3, 0)},  // 179 s
        {"10", QTime(7, 9, 58), QTime(7, 10, 0)},   // 599 s
        {"0", QTime(7, 0, 58), QTime(7, 1, 0)},     // 59 s
        {"keine Zahl", QTime(7, 0, 58), QTime(7, 1, 0)},
        {"3,00", QTime(7, 2, 58), QTime(7, 3, 0)},  // as the settings form stores it
    };
    t.person(1, "Puenktlich");
    t.person(2, "Spaet");
    // Person 3 has the flag set to false, persons 1 and 2 leave it out; all three must be listed.
    // Having no bookings, person 3 also shows that an employee without arrivals keeps a row.
    t.person(3, "Nie", {{"per_lerledigt", false}});
    t.person(4, "Ausgetreten", {{"per_lerledigt", true}});
    t.person(5, "Maschine", {{"per_lmaschine", true}});
    // All bookings are in place before the first run, so each run sees the whole week and differs
    // from the others only in its tolerance.
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const QDate day = d.addDays(int(i));
        t.booking(1, 7, QDateTime(day, cases[i].onTime).toString(u("yyyy-MM-dd HH:mm:ss")));
        t.booking(1, 7, QDateTime(day, QTime(12, 0)).toString(u("yyyy-MM-dd HH:mm:ss")));  // a later come of the day is no first come
        t.booking(2, 7, QDateTime(day, cases[i].late).toString(u("yyyy-MM-dd HH:mm:ss")));
    }
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].setting ? cases[i].setting : "Vorgabe");
        ListRequest r = personRequest(*t.db, 518);
        // One date serves all cases, as the list covers the whole month of it.
        r.date = d;
        // For nullptr the key is left out altogether, which is what brings the default into play;
        // an empty or odd text would be a value.
        if (cases[i].setting)
            r.settings[u("ToleranzFürVerspätungen")] = u(cases[i].setting);
        const navigator::lists::ResultSet rows = runList(r);
        std::vector<qint64> ids = idsOf(rows);
        std::sort(ids.begin(), ids.end());
        // Person 4 has left and person 5 is a machine, so neither gets a row.
        EXPECT_EQ(ids, (std::vector<qint64>{1, 2, 3}));
        // For i = 2 this is "t_15", the Wednesday.
        const QString day = QStringLiteral("t_%1").arg(d.day() + int(i));
        // An arrival in time leaves the cell empty. A late one shows the time of the come without
        // seconds, such as "07:03".
        EXPECT_EQ(cellOf(rows, 1, day.toUtf8().constData()), QString());
        EXPECT_EQ(cellOf(rows, 2, day.toUtf8().constData()), cases[i].late.toString(u("HH:mm")));
        EXPECT_EQ(cellOf(rows, 3, day.toUtf8().constData()), QString());
    }
}

// Meier has one kind of day after another, Neu and Aushilfe are there to show who is left out. The
// later parts add rows to the same tenant and run the list again, so their order matters.
TEST_P(PersonLists, ForgottenBookingsOfAPeriod) {
    PersonTenant t(GetParam());
    // The date of entry is kept in the address. It keeps person 2 from getting a finding for
    // Monday the 13th, a day without any booking.
    t.insert(u("adresse"), {{"adr_nid", 100}, {"adr_cmatch", u("Privat")}, {"adr_dekont", QDate(2024, 5, 14)}});
    t.person(1, "Meier");
    t.person(2, "Neu", {{"per_nadrid", 100}});           // entered on the 14th
    t.person(3, "Aushilfe", {{"per_laushilfe", true}});  // not examined
    const QDate mon(2024, 5, 13), tue(2024, 5, 14), wed(2024, 5, 15), thu(2024, 5, 16);
    // Monday nothing; Tuesday work and come without go; Wednesday short; Thursday short but no work step.
    t.dayRecord(12, 1, tue, "07:00", "");
    t.booking(1, 7, at(tue, 7, 0), 12);
    t.booking(1, 1, at(tue, 8, 0), 12);
    // 07:00 to 12:00 less 0.5 gives 4.5 hours, short of the 8 in the model.
    t.dayRecord(13, 1, wed, "07:00", "12:00", 0.5);
    t.booking(1, 7, at(wed, 7, 0), 13);
    // The work step makes the short day a finding. Thursday is even shorter, but without such a
    // booking it is not reported.
    t.booking(1, 2, at(wed, 9, 0), 13);
    t.booking(1, 8, at(wed, 12, 0), 13);
    t.dayRecord(14, 1, thu, "07:00", "08:00");
    t.booking(1, 7, at(thu, 7, 0), 14);
    t.booking(1, 8, at(thu, 8, 0), 14);
    // Complete days from Tuesday on for persons 2 and 3: 9 hours less a pause of 1 meet the 8
    // hours exactly. Nobody is booked in on Monday, so person 3 shows that a temporary helper is
    // passed over even then.
    for (QDate day = mon; day <= thu; day = day.addDays(1))
        for (qint64 p : {2, 3})
            if (day >= tue) {
                // Gives each person and day an id of its own, such as 214 for person 2 on the
                // 14th, clear of the ids used for person 1.
                const qint64 rec = 100 * p + day.day();
                t.dayRecord(rec, p, day, "07:00", "16:00", 1);
                t.booking(p, 7, at(day, 7, 0), rec);
                t.booking(p, 1, at(day, 8, 0), rec);
                t.booking(p, 8, at(day, 16, 0), rec);
            }
    // A hint stored on its own, tied to no day record, is listed under the date in feb_twann.
    t.insert(u("fehlbuchung"), {{"feb_nid", 1}, {"feb_nperid", 2}, {"feb_naziid", 0}, {"feb_twann", at(thu, 15, 30)},
                                {"feb_chinweis", u("Kommt doppelt")}});
    // Same person and moment, but marked as done, so it must not appear.
    t.insert(u("fehlbuchung"), {{"feb_nid", 2}, {"feb_nperid", 2}, {"feb_twann", at(thu, 15, 30)}, {"feb_chinweis", u("erledigt")},
                                {"feb_lerledigt", true}});
    ListRequest r = personRequest(*t.db, -88888);
    // The period is taken from these two settings. Both ends belong to it: Monday and Thursday
    // each give a line below.
    r.settings[u("Buchungen vergessen Start")] = mon.toString(Qt::ISODate);
    r.settings[u("Buchungen vergessen Ende")] = thu.toString(Qt::ISODate);
    const navigator::lists::ResultSet rows = runList(r);
    QStringList found;
    // Joins the cells of each row in list order, so the comparison covers the order of the
    // findings too. The last number is the id of the day record, or 0 where there is none.
    for (int i = 0; i < rows.rowCount(); ++i)
        found << QStringLiteral("%1 %2 %3 %4 %5").arg(cell(rows, i, "per_cname"), cell(rows, i, "azi_ddatum"), cell(rows, i, "Tag"),
                                                     cell(rows, i, "Beschreibung"), cell(rows, i, "interne_aziid"));
    EXPECT_EQ(found, (QStringList{u("Meier 13.05.2024 Montag Keine Buchungen vorhanden! 0"),
                                  u("Meier 14.05.2024 Dienstag Keine Geht-Buchung! 12"),
                                  u("Meier 15.05.2024 Mittwoch Sollzeit wurde nicht erreicht! 13"),
                                  u("Neu 16.05.2024 Donnerstag Kommt doppelt 0")}));
    // A hint on a day record that has a finding: with the switch each is listed once per finding
    // of the day record, dated by that one.
    t.insert(u("fehlbuchung"), {{"feb_nid", 3}, {"feb_nperid", 1}, {"feb_naziid", 13}, {"feb_twann", at(thu, 9, 0)},
                                {"feb_chinweis", u("Geht fehlt")}});
    // Works on a copy of r, so the switch does not carry over to the December run. Only rows of
    // day record 13 are kept.
    auto listed = [&](bool perDayRecord) {
        ListRequest p = r;
        if (perDayRecord)
            p.settings[u("Orbeck_buchungVergessen")] = u("1");
        const navigator::lists::ResultSet all = runList(p);
        QStringList out;
        for (int i = 0; i < all.rowCount(); ++i)
            if (cell(all, i, "interne_aziid") == u("13"))
                out << cell(all, i, "azi_ddatum") + u(" ") + cell(all, i, "Beschreibung");
        return out;
    };
    // Without the switch each line has its own date: the finding that of the record, the 15th, and
    // the hint that of feb_twann, the 16th.
    EXPECT_EQ(listed(false), (QStringList{u("15.05.2024 Sollzeit wurde nicht erreicht!"), u("16.05.2024 Geht fehlt")}));
    // With the switch the two texts and the two dates are crossed, 2 * 2 = 4 lines for the one day
    // record.
    EXPECT_EQ(listed(true), (QStringList{u("15.05.2024 Sollzeit wurde nicht erreicht!"), u("16.05.2024 Sollzeit wurde nicht erreicht!"),
                                         u("15.05.2024 Geht fehlt"), u("16.05.2024 Geht fehlt")}));
    // A holiday is skipped; 24 and 31 December skip a day without come and go, not one without go.
    t.insert(u("feiertag"), {{"fei_nid", 1}, {"fei_ddate", QDate(2024, 12, 25)}, {"fei_cbez", u("Weihnachten")}});
    const QDate eve(2024, 12, 24), newYear(2024, 12, 31), before(2024, 12, 23);
    // This day and the 23rd are set up alike, with a work step but neither come nor go. Only the
    // 23rd is reported, so the difference lies in the date alone.
    t.dayRecord(50, 1, eve, "", "");
    t.booking(1, 1, at(eve, 8, 0), 50);
    // A come without a go is reported even on the 31st; the exception covers only days that lack
    // both.
    t.dayRecord(51, 1, newYear, "07:00", "");
    t.booking(1, 7, at(newYear, 7, 0), 51);
    t.booking(1, 1, at(newYear, 8, 0), 51);
    t.dayRecord(52, 1, before, "", "");
    t.booking(1, 1, at(before, 8, 0), 52);
    // Replaces the May period in r, so the findings and hints from above fall outside the list.
    r.settings[u("Buchungen vergessen Start")] = before.toString(Qt::ISODate);
    r.settings[u("Buchungen vergessen Ende")] = newYear.toString(Qt::ISODate);
    const navigator::lists::ResultSet december = runList(r);
    // Only Meier is compared, since the other persons have no bookings in December either.
    QStringList meier;
    for (int i = 0; i < december.rowCount(); ++i)
        if (cell(december, i, "per_cname") == u("Meier"))
            meier << cell(december, i, "azi_ddatum") + u(" ") + cell(december, i, "Beschreibung");
    // The 24th is excepted, the 25th is in feiertag, and the 28th and 29th are a weekend. The 26th
    // is reported because only days entered in feiertag count as holidays, whatever the calendar
    // says.
    EXPECT_EQ(meier, (QStringList{u("23.12.2024 Keine Kommt- und Geht Buchung!"), u("26.12.2024 Keine Buchungen vorhanden!"),
                                  u("27.12.2024 Keine Buchungen vorhanden!"), u("30.12.2024 Keine Buchungen vorhanden!"),
                                  u("31.12.2024 Keine Geht-Buchung!")}));
}

// Without the weekday lookup both lists must come out with no rows at all, not with a row per
// person and empty cells.
TEST_P(PersonLists, ListsNeedingModelsStayEmptyWithoutThem) {
    PersonTenant t(GetParam());
    t.person(1, "Meier");
    // A come at 09:00 would be late under the 07:00 model, so there is something to report if the
    // lookup were present.
    t.booking(1, 7, at(QDate(2024, 5, 13), 9, 0));
    // The tenant above has registered the services by now, so kept holds the full set. It is put
    // back after the loop; the checks are EXPECT and not ASSERT, because an early return would
    // leave the emptied set to the tests that follow.
    time::ZeitDienste kept = time::zeitDienste();
    time::ZeitDienste without = kept;
    without.wotag = {};
    time::setZeitDienste(without);
    for (int type : {518, -88888}) {
        SCOPED_TRACE(type);
        ListRequest r = personRequest(*t.db, type);
        r.date = QDate(2024, 5, 13);
        EXPECT_EQ(runList(r).rowCount(), 0);
    }
    time::setZeitDienste(kept);
}

// Each TEST_P above runs once for every engine that engines() returns; the plain TEST cases run
// once.
INSTANTIATE_TEST_SUITE_P(Engines, PersonLists, ::testing::ValuesIn(engines()), EngineParamName());

// The period is worked out from its arguments alone, with today passed in, so neither a database
// nor the clock plays a part.
TEST(PersonListsTest, PeriodOfTheForgottenBookings) {
    const QDate today(2024, 5, 20), yesterday(2024, 5, 19);
    struct Case {
        const char* what;
        bool first;
        const char* start;
        const char* end;
        QDate from, to;
        // True where the period returned differs from the texts passed in, and false only for the
        // saved period that is taken over as it stands.
        bool rewrite;
    };
    // The start is settled first: if it is no date, both ends become yesterday, even with a valid
    // end. Then an end that is no date, such as 31.02.2024, or that lies before the start is set
    // to the start. The first build ignores the saved texts and takes yesterday.
    const std::vector<Case> cases = {
        {"first build of the run", true, "01.05.2024", "10.05.2024", yesterday, yesterday, true},
        {"the saved period", false, "01.05.2024", "10.05.2024", {2024, 5, 1}, {2024, 5, 10}, false},
        {"a start that is no date", false, "gestern", "10.05.2024", yesterday, yesterday, true},
        {"an end that is no date", false, "01.05.2024", "31.02.2024", {2024, 5, 1}, {2024, 5, 1}, true},
        {"an end before the start", false, "10.05.2024", "01.05.2024", {2024, 5, 10}, {2024, 5, 10}, true},
        {"empty settings", false, "", "", yesterday, yesterday, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const navigator::lists::ForgottenPeriod p = navigator::lists::forgottenPeriod(c.first, u(c.start), u(c.end), today);
        EXPECT_EQ(p.from, c.from);
        EXPECT_EQ(p.to, c.to);
        EXPECT_EQ(p.rewrite, c.rewrite);
    }
}

}  // namespace
}  // namespace mivo::test
