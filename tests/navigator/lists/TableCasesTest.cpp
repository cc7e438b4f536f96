// The lists of the remaining tables: tasks with private subjects and the date window, work
// steps, stamps, a person's days, vehicles, trip reports, the cash book, production messages.
#include "tests/navigator/lists/ListFixture.h"

#include <gtest/gtest.h>

namespace mivo::test {
namespace {

using navigator::lists::ListRequest;

// Fills one tenant with small rows whose ids the expectations refer to. The tables aufgaben,
// person and kennzeichen are not created here and must already exist in the tenant.
void fill(ListTenant& t) {
    createSchemaTables(*t.db, {"fmeldung", "arbeitsschritte", "stempel", "arbeitszeitist", "fahrzeug", "fahrbericht",
                               "kassenbuch", "adrmatch", "ftexte"});
    t.address(1, QStringLiteral("Alpha"), QStringLiteral("Alpha GmbH"));
    t.insert(QStringLiteral("adrmatch"), {{"adr_nid", 1}, {"adr_cmatch", QStringLiteral("Alpha")}});
    // Both the name and the short sign matter: the calendar list 21 shows "ME" as Bearbeiter, the
    // follow-up list 521 shows "Meier".
    t.insert(QStringLiteral("person"), {{"per_nid", 7}, {"per_cname", QStringLiteral("Meier")}, {"per_ckz", QStringLiteral("ME")}});
    t.insert(QStringLiteral("person"), {{"per_nid", 8}, {"per_cname", QStringLiteral("Schulz")}, {"per_ckz", QStringLiteral("SZ")}});
    t.insert(QStringLiteral("kennzeichen"), {{"ken_nid", 1}, {"ken_cbez", QStringLiteral("Rot")}, {"ken_ncolor", 255}});
    // Tasks around September 2024, whose first day is a Sunday: the window is 25 Aug .. 11 Oct.
    struct Task {
        qint64 id;
        QDate from;
        // May be left invalid for a task without an end.
        QDate to;
        // Goes to auf_nuser and is shown as Bearbeiter. The person responsible is separate:
        // auf_nperid is 8 in each task, hence Schulz under Zuständig even where Meier is the user.
        int user;
        bool isPrivate;
        int owner;  // auf_nuser2
        // Becomes a colour in interne_nprio: 1 gives red, 3 gives grey and 0 stays 0.
        int prio;
    };
    // The tasks probe both edges of the window. Task 5 on 25 August is just inside and task 6 a
    // day earlier just outside. Tasks 2 and 3 begin before the window and count because they reach
    // into it, while task 4 has ended by then.
    const std::vector<Task> tasks = {
        {1, {2024, 8, 28}, {2024, 9, 3}, 7, false, 0, 1},   // from the 28th before into the month
        {2, {2024, 8, 20}, {2024, 9, 3}, 7, false, 0, 0},   // ends in the window
        {3, {2024, 8, 1}, {2024, 10, 30}, 8, false, 0, 3},  // spans the whole window
        {4, {2024, 8, 10}, {2024, 8, 20}, 7, false, 0, 2},  // before the window
        {5, {2024, 8, 25}, {}, 7, false, 0, 0},             // the Sunday a full week before the 1st
        {6, {2024, 8, 24}, {}, 7, false, 0, 0},             // the Saturday before: outside
        {7, {2024, 9, 10}, {2024, 9, 10}, 8, true, 7, 0},   // private, of the logged-in user
        {8, {2024, 9, 11}, {2024, 9, 11}, 8, true, 8, 0},   // private, of somebody else
        {9, {2024, 10, 20}, {}, 7, false, 0, 0},            // after the window
    };
    for (const Task& k : tasks) {
        // The start time carries seconds on purpose; the list has to cut 08:15:30 to "08:15".
        std::vector<std::pair<QString, QVariant>> row = {
            {"auf_nid", k.id}, {"auf_ntyp", 1}, {"auf_cbetreff", QStringLiteral("Termin %1").arg(k.id)}, {"auf_ddate", k.from},
            {"auf_ctime", QStringLiteral("08:15:30")}, {"auf_nuser", k.user}, {"auf_lprivat", k.isPrivate}, {"auf_nuser2", k.owner},
            {"auf_nprio", k.prio}, {"auf_nadrid", 1}, {"auf_nkz", 1}, {"auf_nperid", 8}};
        // Without an end date the field is not written at all, which is why Zeitbis of task 5 is
        // expected to be empty.
        if (k.to.isValid())
            row.push_back({"auf_tdateend", QDateTime(k.to, QTime(17, 45))});
        t.insert(QStringLiteral("aufgaben"), row);
    }
    // An address of 0 marks an in-house step, shown as "intern"; step 2 points to address 1 and
    // shows "Alpha".
    t.insert(QStringLiteral("arbeitsschritte"), {{"arb_nid", 1}, {"arb_ckbez", QStringLiteral("Laser")}, {"arb_nadrid", 0}});
    t.insert(QStringLiteral("arbeitsschritte"), {{"arb_nid", 2}, {"arb_ckbez", QStringLiteral("Lack")}, {"arb_nadrid", 1}});
    t.insert(QStringLiteral("stempel"), {{"ste_nid", 1}, {"ste_ckbez", QStringLiteral("Eingang")}, {"ste_nuser2", 8}});
    // The later day gets the smaller id, so the expected order 2, 1 proves sorting by date rather
    // than by id.
    t.insert(QStringLiteral("arbeitszeitist"), {{"azi_nid", 1}, {"azi_nperid", 7}, {"azi_ddatum", QDate(2024, 5, 15)}});
    t.insert(QStringLiteral("arbeitszeitist"), {{"azi_nid", 2}, {"azi_nperid", 7}, {"azi_ddatum", QDate(2024, 5, 12)}});
    t.insert(QStringLiteral("fahrzeug"), {{"fzg_nid", 1}, {"fzg_cbez", QStringLiteral("Sprinter")}});
    t.insert(QStringLiteral("fahrzeug"), {{"fzg_nid", 2}, {"fzg_cbez", QStringLiteral("Hänger")}});
    t.insert(QStringLiteral("ftexte"), {{"fte_nid", 1}, {"fte_ckbez", QStringLiteral("geplant")}});
    // The decimals of fah_nzeit are minutes, not a fraction of an hour: 8.3 is shown as 08:30, not
    // 08:18.
    t.insert(QStringLiteral("fahrbericht"), {{"fah_nid", 1}, {"fah_nsort", 2}, {"fah_nzeit", 8.3}, {"fah_nadrid", 1}, {"fah_nperid", 7},
                                             {"fah_nperid2", 8}, {"fah_nfteid", 1}, {"fah_nfzgid", 1}, {"fah_nfzgid2", 2}});
    // A report with no address, persons, vehicles or status must still be listed, and a time of 0
    // is shown as an empty cell instead of 00:00.
    t.insert(QStringLiteral("fahrbericht"), {{"fah_nid", 2}, {"fah_nsort", 0}, {"fah_nzeit", 0}});
    // One invoice (type 13) and one order (type 11). Both are booked in the cash book below, but
    // just the invoice's number may appear under rechnung.
    t.document(50, 13, QStringLiteral("RE-1"), 1, QDate(2024, 5, 1));
    t.document(51, 11, QStringLiteral("AU-1"), 1, QDate(2024, 5, 1));
    t.insert(QStringLiteral("kassenbuch"), {{"kas_nid", 1}, {"kas_naufid", 50}, {"kas_nadrid", 1}, {"kas_ctext", QStringLiteral("Bar")}});
    t.insert(QStringLiteral("kassenbuch"), {{"kas_nid", 2}, {"kas_naufid", 51}, {"kas_nadrid", 1}, {"kas_ctext", QStringLiteral("Bar")}});
    // Links to the order AU-1 and to step 1, whose names replace the bare ids in the list.
    t.insert(QStringLiteral("fmeldung"), {{"fme_nid", 1}, {"fme_naufid", 51}, {"fme_narbid", 1}, {"fme_cbetreff", QStringLiteral("Stau")}});
}

// A cell as text, found by the entry id.
QString cell(const navigator::lists::ResultSet& rows, qint64 id, const QString& column) {
    // Looking the row up by id keeps the cell checks independent of the sort order.
    const int r = rows.rowOf(id);
    const int c = rows.column(column);
    // The marker differs from an empty cell, so an expected empty text passes only when the row
    // and the column really exist.
    if (r < 0 || c < 0)
        return QStringLiteral("<fehlt>");
    return rows.value(r, c).toString();
}

// Runs each case on each engine, checks ids and selected cells, and also compares the whole result
// with that of the first engine.
TEST(TableCasesTest, TheSameRowsOnEveryEngine) {
    struct Expect {
        qint64 id;
        const char* column;
        QString text;
    };
    struct Case {
        const char* what;
        int type;
        const char* table;
        const char* idField;
        // Adjusts the prepared request before the list runs, for example its date, settings or
        // user.
        std::function<void(ListRequest&)> change;
        // Left empty when the case does not check the ids, as for the trip reports and the cash
        // book.
        std::vector<qint64> ids;  // in list order
        std::vector<Expect> cells;
    };
    auto none = [](ListRequest&) {};
    // A day in the middle of the month: the window must be derived from the month, not counted
    // from the 20th.
    auto september = [](ListRequest& r) { r.date = QDate(2024, 9, 20); };
    // The cell delivers the colour as a decimal number, so red is compared as "16711680" and grey
    // as "8421504".
    const QString red = QString::number(0xFF0000), grey = QString::number(0x808080);
    // By default both private tasks are listed and masked as "privat", even the user's own. With
    // the setting that hides private tasks, task 8 disappears and task 7 shows its real subject.
    // In type 521 the user narrows the window further: tasks 1, 2 and 5 belong to user 7, and 3, 7
    // and 8 to user 8.
    const std::vector<Case> cases = {
        {"tasks in the window of a month starting on Sunday", 21, "aufgaben", "auf_nid", september, {1, 2, 3, 5, 7, 8},
         {{1, "Zeit", QStringLiteral("08:15")}, {1, "Zeitbis", QStringLiteral("17:45")}, {5, "Zeitbis", QString()}, {1, "Bearbeiter", QStringLiteral("ME")},
          {1, "Zuständig", QStringLiteral("Schulz")}, {1, "Ort", QString()}, {1, "Kennzeichnung", QStringLiteral("Rot")},
          {1, "interne_nprio", red}, {2, "interne_nprio", QStringLiteral("0")}, {3, "interne_nprio", grey},
          {7, "auf_cbetreff", QStringLiteral("privat")}, {8, "auf_cbetreff", QStringLiteral("privat")},
          {1, "auf_cbetreff", QStringLiteral("Termin 1")}}},
        {"private tasks of others hidden", 21, "aufgaben", "auf_nid",
         [&](ListRequest& r) { september(r); r.settings[QStringLiteral("Private Termine ausblenden")] = QStringLiteral("1"); },
         {1, 2, 3, 5, 7}, {{7, "auf_cbetreff", QStringLiteral("Termin 7")}}},
        {"calendar view 5 has no window", 21, "aufgaben", "auf_nid", [&](ListRequest& r) { september(r); r.calendarView = 5; },
         {1, 2, 3, 4, 5, 6, 7, 8, 9}, {}},
        {"my follow-ups", 521, "aufgaben", "auf_nid", september, {1, 2, 5}, {{1, "Bearbeiter", QStringLiteral("Meier")}}},
        {"follow-ups of another user", 521, "aufgaben", "auf_nid", [&](ListRequest& r) { september(r); r.taskUser = 8; }, {3, 7, 8}, {}},
        {"production messages as tasks", 9502, "aufgaben", "auf_nid", none, {1, 2, 3, 4, 5, 6, 7, 8, 9},
         {{7, "Betreff", QStringLiteral("Termin 7")}}},
        {"work steps", 0, "arbeitsschritte", "arb_nid", none, {1, 2},
         {{1, "Lieferant", QStringLiteral("intern")}, {2, "Lieferant", QStringLiteral("Alpha")}}},
        {"stamps", 0, "stempel", "ste_nid", none, {1}, {{1, "Benutzer", QStringLiteral("Schulz")}, {1, "Nr", QStringLiteral("1")}}},
        {"days of a person, oldest first", 26, "arbeitszeitist", "azi_nid", none, {2, 1},
         {{1, "Tag", QStringLiteral("Mittwoch")}, {2, "Tag", QStringLiteral("Sonntag")}, {1, "interne_perid", QStringLiteral("7")}}},
        {"vehicles of type 200", 200, "fahrzeug", "fzg_nid", none, {1, 2}, {{1, "fzg_cbez", QStringLiteral("Sprinter")}}},
        {"trip reports", 0, "fahrbericht", "fah_nid", none, {},
         {{1, "Zeit", QStringLiteral("08:30")}, {2, "Zeit", QString()}, {1, "p1", QStringLiteral("true")}, {2, "p1", QStringLiteral("false")},
          {1, "Kunde", QStringLiteral("Alpha")}, {1, "Bearbeiter", QStringLiteral("Meier")}, {1, "Fahrer", QStringLiteral("Schulz")},
          {1, "Fahrzeug1", QStringLiteral("Sprinter")}, {1, "Fahrzeug2", QStringLiteral("Hänger")}, {1, "Status", QStringLiteral("geplant")},
          {1, "intern_nadrid", QStringLiteral("1")}}},
        {"cash book names invoices only", 0, "kassenbuch", "kas_nid", none, {},
         {{1, "rechnung", QStringLiteral("RE-1")}, {2, "rechnung", QString()}, {2, "kunde", QStringLiteral("Alpha")}}},
        {"production messages", 0, "fmeldung", "fme_nid", none, {1},
         {{1, "Auftrag", QStringLiteral("AU-1")}, {1, "Arbeitsschritt", QStringLiteral("Laser")}}},
    };
    // One reference result per case, stored under the case's index and filled by the first engine.
    std::vector<QStringList> first(cases.size());
    bool haveFirst = false;
    for (db::Engine engine : engines()) {
        // Each engine gets a fresh tenant with the same data, so differences in the results come
        // from the engine or the query built for it.
        ListTenant t(engine);
        fill(t);
        for (std::size_t i = 0; i < cases.size(); ++i) {
            const Case& c = cases[i];
            SCOPED_TRACE(engineName(engine) + ": " + c.what);
            // The request has to exist before change is applied, since change overwrites its
            // defaults.
            ListRequest r = request(*t.db, c.type, QString::fromUtf8(c.table), QString::fromUtf8(c.idField));
            c.change(r);
            const navigator::lists::ResultSet rows = runList(r);
            // An empty id list means unchecked here, not that the list should have no rows.
            if (!c.ids.empty()) {
                EXPECT_EQ(idsOf(rows), c.ids);
            }
            for (const Expect& e : c.cells)
                EXPECT_EQ(cell(rows, e.id, QString::fromUtf8(e.column)), e.text) << e.id << " " << e.column;
            // The first engine supplies the reference and the later ones are compared with it.
            // With a single engine this comparison never happens.
            if (haveFirst)
                EXPECT_EQ(rows.canonicalRows(), first[i]);
            else
                first[i] = rows.canonicalRows();
        }
        // May be set only after the whole case loop. Set inside it, the second case of the first
        // engine would already be compared with an entry that is still empty.
        haveFirst = true;
    }
}

// Builds the list without running it and returns its column names in order, so a layout check
// needs no matching rows.
QStringList columnsOf(db::Database& db, int type, const char* table, const char* idField) {
    return navigator::lists::buildList(request(db, type, QString::fromUtf8(table), QString::fromUtf8(idField)), {}).query->resultNames();
}

// Pins names, number and order of the columns. It uses SQLite alone; the comparison between
// engines is left to the test above.
TEST(TableCasesTest, GoldenColumns) {
    ListTenant t(db::Engine::SQLite);
    fill(t);
    // Splits at commas, so a list of names can be written as one string.
    auto golden = [](const char* text) { return QString::fromUtf8(text).split(u','); };
    EXPECT_EQ(columnsOf(*t.db, 21, "aufgaben", "auf_nid"),
              golden("auswahl,interne_lnummer,Farbe,auf_ddate,Zeit,Zeitbis,Bearbeiter,auf_cbetreff,Ort,Strasse,Firma,Vorname,Name,"
                     "Telefon,Fax,adr_cplz,auf_lerledigt,auf_tdateend,Erinnerung,auf_lganztags,Kennzeichnung,interne_nprio,intern_ntyp,"
                     "intern_nuser,intern_nadrid,intern_color,intern_nkenid,Zuständig,interne_id"));
    // The follow-up list reads the same table as type 21 but has its own layout: Wiedervorlage
    // replaces the date and the two times, Bearbeiter moves behind auf_tdateend, and Zuständig is
    // missing.
    EXPECT_EQ(columnsOf(*t.db, 521, "aufgaben", "auf_nid"),
              golden("auswahl,interne_lnummer,Farbe,Wiedervorlage,auf_cbetreff,Ort,Strasse,Firma,Vorname,Name,Telefon,Fax,adr_cplz,"
                     "auf_lnotify,auf_tdateend,Bearbeiter,Kennzeichnung,interne_nprio,intern_ntyp,intern_nuser,intern_nadrid,"
                     "intern_color,intern_nkenid,interne_id"));
    // As production messages, the tasks shrink to a subject and a date.
    EXPECT_EQ(columnsOf(*t.db, 9502, "aufgaben", "auf_nid"), golden("auswahl,interne_lnummer,Betreff,Datum,interne_id"));
    EXPECT_EQ(columnsOf(*t.db, 26, "arbeitszeitist", "azi_nid"),
              golden("auswahl,interne_lnummer,azi_ddatum,Tag,azi_cvon,azi_cbis,Ist,Pausen,IstWoche,schicht,interne_perid,interne_id"));
    EXPECT_EQ(columnsOf(*t.db, 200, "fahrzeug", "fzg_nid"),
              golden("auswahl,interne_lnummer,fzg_nid,fzg_cbez,fzg_ckfz,fzg_dzul,fzg_zgw,fzg_dabnahme,fzg_dtüv,interne_id"));
    // Looks for two fields that the layout of type 200 leaves out. Testing for their presence
    // instead of the full list lets the table gain fields without breaking this check.
    const QStringList others = columnsOf(*t.db, 201, "fahrzeug", "fzg_nid");
    EXPECT_TRUE(others.contains(QStringLiteral("fzg_nserid")) && others.contains(QStringLiteral("fzg_naufid")))
        << "another vehicle list shows every field";
    // The names rechnung and kunde stand in the layout, not the ids kas_naufid and kas_nadrid they
    // are looked up from.
    EXPECT_EQ(columnsOf(*t.db, 0, "kassenbuch", "kas_nid"),
              golden("auswahl,interne_lnummer,kas_dbuch,kas_ctext,kas_ckonto,rechnung,kunde,kas_nein,kas_naus,interne_id"));
    EXPECT_EQ(columnsOf(*t.db, 0, "arbeitsschritte", "arb_nid"),
              golden("auswahl,interne_lnummer,arb_nid,arb_ckbez,arb_cbez,Lieferant,arb_nstdsatz,arb_nstdsatza,arb_nstdsatz2,"
                     "arb_nstdsatz2a,arb_nsort,interne_id"));
}

}  // namespace
}  // namespace mivo::test
