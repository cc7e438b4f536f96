// The milestones page's rules: week labels, dates offered for the positions, the delivery
// date's journal, and the document's task list with appointment series.
#include "tests/sales/documents/editor/KopfTenant.h"

#include "frame/core/GlobalSettings.h"
#include "frame/core/LocalSettings.h"
#include "frame/dialogs/MessageService.h"
#include "sales/documents/BelegJournal.h"
#include "sales/panels/Termine.h"
#include "navigator/services/StartForm.h"

#include <QSqlQuery>

namespace mivo::test {
namespace {

namespace panels = sales::panels;
using panels::Termin;
using panels::Uebernahme;

// Finds a milestone by its header field. An unknown name throws, so a misspelt field fails the
// test with that name instead of checking some other milestone.
const Termin& termin(const char* feld) {
    for (const Termin& t : panels::termine())
        if (s(t.feld) == s(feld))
            return t;
    throw std::runtime_error(feld);
}

// Adds the series table to the header tenant and provides documents, tasks and series rows. The
// hooks that tests install for journal reasons, series dates and the task form live outside the
// fixture, which is why it has a teardown of its own.
class TermineTest : public KopfTenant {
protected:
    void SetUp() override {
        KopfTenant::SetUp();
        createSchemaTables(*db, {"terminserie"});
    }
    // The hooks hold lambdas that refer to a test's local variables. They are removed here so that
    // they go even when an ASSERT has left the test early, and before the base class takes the
    // tenant down.
    void TearDown() override {
        sales::setJournalBegruendung({});
        panels::setSerientermine({});
        nav::unregisterEntryForm(s("aufgab"));
        KopfTenant::TearDown();
    }

public:
    // A document of `art` with two positions delivering on 1 April.
    qint64 mitPositionen(int art, QVariantMap v = {}) {
        const qint64 id = belegMitZusatz(art, std::move(v));
        // Both positions start on the same known date, so an untouched document reads 2026-04-01
        // twice.
        position(id, "10", "1", {{s("adt_dldate"), kApril}});
        position(id, "20", "1", {{s("adt_dldate"), kApril}});
        return id;
    }
    qint64 belegMitZusatz(int art, QVariantMap v = {}) {
        const qint64 id = dokument(art, std::move(v));
        insert("auftragzusatz", "afz_nid", {{s("afz_naufid"), id}});
        return id;
    }
    // In this table auf_nid is the task's own key and auf_naufid the document it belongs to; the
    // document table uses auf_nid for its key as well. An invalid date is left out of the insert,
    // which gives a task without a date.
    qint64 aufgabe(qint64 auf, int typ, const QDate& datum, const char* betreff) {
        QVariantMap v{{s("auf_naufid"), auf}, {s("auf_ntyp"), typ}, {s("auf_cbetreff"), s(betreff)}};
        if (datum.isValid())
            v.insert(s("auf_ddate"), datum);
        return insert("aufgaben", "auf_nid", v);
    }
    // The row in terminserie is what makes a task a series. A task without one keeps its own date
    // even while series dates are calculated.
    void serie(qint64 aufgabe) { insert("terminserie", "tr_nid", {{s("tr_naufid"), aufgabe}}); }
    // The list as shown: "date|subject" per row, the date as dd.MM.yyyy or empty.
    static QStringList liste(sales::SalesDocument& doc) {
        // Rows are read by index in the cursor's own order, so comparing two lists checks the
        // sorting as well as the content.
        QStringList out;
        db::Cursor& c = doc.cursor(panels::kTerminliste);
        for (int r = 0; r < c.rowCount(); ++r) {
            const QDate d = c.value(r, c.fieldIndex(s("datum"))).toDate();
            out << (d.isValid() ? d.toString(s("dd.MM.yyyy")) : QString()) + u'|' +
                       c.value(r, c.fieldIndex(s("betreff"))).toString().trimmed();
        }
        return out;
    }
    // Reads the table, so an entry still waiting in the document's buffer is not counted; commit
    // first.
    int journalZeilen(qint64 auf, const char* text) {
        return count(s("SELECT COUNT(*) FROM \"journal\" WHERE \"jou_naufid\" = ? AND \"jou_nstatus\" = 2001 AND \"jou_mbem\" = ?"),
                     {auf, s(text)});
    }
    void problemlos() { EXPECT_TRUE(messages.problems().isEmpty()) << messages.problems().join(u'\n').toStdString(); }

    static inline const QDate kApril{2026, 4, 1};
    // Passed to terminliste as today's date, which keeps the expected lists independent of the
    // clock. It is a Monday, which the weekly series below relies on.
    static inline const QDate kHeute{2026, 3, 2};
};

TEST(TermineWoche, WeekLabelCountsIsoWeeks) {
    // An ISO week belongs to the year of its Thursday. 29 December 2014 is a Monday whose Thursday
    // is 1 January 2015, so it is week 1; 3 January 2021 is a Sunday whose Thursday is 31 December
    // 2020, so it is week 53. An invalid date gives an empty label.
    const std::pair<QDate, const char*> faelle[] = {
        {QDate(2026, 3, 2), "KW 10"},   {QDate(2026, 1, 4), "KW 1"},    // a Sunday still in week 1
        {QDate(2014, 12, 29), "KW 1"},  {QDate(2021, 1, 3), "KW 53"},  // weeks across the year's end
        {QDate(2020, 12, 31), "KW 53"}, {QDate(), ""},
    };
    for (const auto& [datum, text] : faelle)
        EXPECT_EQ(panels::kalenderwoche(datum), s(text)) << datum.toString().toStdString();
}

// Each date marked for the positions reaches that date of every position on Yes, committed at
// once; no question is asked where it would make no sense, and No keeps the positions.
TEST_P(TermineTest, ChangedDatesAreOfferedToEveryPosition) {
    const QDate neu(2026, 6, 15);
    // Runs over the page's own list, so a milestone newly marked for the positions is covered
    // without a change here, provided its position column follows the naming rule below.
    for (const Termin& t : panels::termine()) {
        if (t.uebernahme != Uebernahme::Positionen)
            continue;
        SCOPED_TRACE(t.feld);
        // The position column has the header column's name with another prefix: "auf_dmontage"
        // loses four characters and becomes "adt_dmontage".
        const QString adt = s("adt_") + s(t.feld).mid(4);
        const qint64 id = mitPositionen(11);
        auto doc = oeffnen(id);
        // The new date must be in the header buffer before terminVerlassen runs, as on the form,
        // where the field is left after typing.
        setze(*doc, t.feld, db::Value(neu));
        messages.answerMessage(frame::ResultYes);
        EXPECT_TRUE(panels::terminVerlassen(*doc, t, QDate(), true));
        EXPECT_EQ(messages.shown().back().text, s("Soll das geänderte Datum in alle Positionen übernommen werden ?"));
        // There is no commitAll before this read: the accepted copy must have stored the positions
        // by itself.
        EXPECT_EQ(positionsWerte(id, adt.toUtf8().constData()), QStringList({s("2026-06-15"), s("2026-06-15")}));
    }
    struct Fall {
        const char* name;
        int art;
        bool positionen;
        bool geaendert;
        const char* keineAbfrage;
        // Serves as the queued answer and as the expected number of questions: 0 means none,
        // anything else exactly one.
        int antwort;  // 0: no question
    };
    // Each row fails one condition for the copy and keeps the others: the answer, the change, the
    // positions, the workstation switch or the kind of document. All of them must return false.
    const Fall faelle[] = {
        {"answered No", 11, true, true, "0", frame::ResultNo},
        {"left unchanged", 11, true, false, "0", 0},
        {"document without positions", 11, false, true, "0", 0},
        {"workstation never asks", 11, true, true, "1", 0},
        {"recurring-invoice template", 53, true, true, "0", 0},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        frame::savesetting(s("Keine Abfrage für Positionen"), s(f.keineAbfrage));
        const qint64 id = f.positionen ? mitPositionen(f.art) : belegMitZusatz(f.art);
        auto doc = oeffnen(id);
        setze(*doc, "auf_dmontage", db::Value(neu));
        // Taken before the call as the state to compare with, since these positions were stored
        // without this date.
        const QStringList gespeichert = positionsWerte(id, "adt_dmontage");
        const std::size_t vorher = messages.shown().size();
        if (f.antwort)
            messages.answerMessage(f.antwort);
        // The old date passed in is empty in every row, so it is `geaendert` that tells a changed
        // date from an unchanged one.
        EXPECT_FALSE(panels::terminVerlassen(*doc, termin("auf_dmontage"), QDate(), f.geaendert));
        EXPECT_EQ(messages.shown().size() - vorher, std::size_t(f.antwort ? 1 : 0));
        EXPECT_EQ(doc->auftrag().value(s("auf_dmontage")).toDate(), neu) << "the header keeps the date";
        if (f.positionen) {
            EXPECT_EQ(positionsWerte(id, "adt_dmontage"), gespeichert);
        }
    }
    // The switch is a stored setting that outlasts the loop, and the last case is not the one to
    // decide what it is left at.
    frame::savesetting(s("Keine Abfrage für Positionen"), s("0"));
    problemlos();
}

// The delivery date is journalled with its new date whenever it really changed (a template
// excepted), a reason is asked only of an order that had a date before, and its copy into the
// positions follows both workstation switches.
TEST_P(TermineTest, ChangedDeliveryDateIsJournalledAndOffered) {
    // Counts how often a reason is asked for. The stand-alone hook replaces any dialog and leaves
    // the entry it receives unchanged.
    int begruendungen = 0;
    sales::setJournalBegruendung([&](db::Cursor&) { ++begruendungen; });
    frame::saveglobsetting(s("Pflichteingabe Journal"), s("1"));
    struct Fall {
        const char* name;
        int art;
        QDate alt;
        const char* keineAbfrage;      // "Keine Abfrage für Positionen"
        const char* keinLiefertermin;  // "Keine Abfrage Liefertermin übernehmen"
        int antwort;                   // 0: no question
        bool begruendung;
        bool journal;
    };
    // Journal, reason and copy are decided independently. Rows four and five switch the question
    // off, yet reason and entry are still due; the offer gets an entry without a reason; the
    // template gets neither.
    const Fall faelle[] = {
        {"order that had a date", 11, kApril, "0", "0", frame::ResultYes, true, true},
        {"first delivery date of an order", 11, QDate(), "0", "0", frame::ResultNo, false, true},
        {"offer", 10, kApril, "0", "0", frame::ResultNo, false, true},
        {"positions never asked", 11, kApril, "1", "0", 0, true, true},
        {"delivery date never copied", 11, kApril, "0", "1", 0, true, true},
        {"recurring-invoice template", 53, kApril, "0", "0", 0, false, false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        frame::savesetting(s("Keine Abfrage für Positionen"), s(f.keineAbfrage));
        frame::savesetting(s("Keine Abfrage Liefertermin übernehmen"), s(f.keinLiefertermin));
        begruendungen = 0;
        // Without an old date the field is left out of the stored document, so the header really
        // starts empty.
        const qint64 id = mitPositionen(f.art, f.alt.isValid() ? QVariantMap{{s("auf_dldate"), f.alt}} : QVariantMap{});
        auto doc = oeffnen(id);
        setze(*doc, "auf_dldate", db::Value(QDate(2026, 5, 4)));
        const std::size_t vorher = messages.shown().size();
        if (f.antwort)
            messages.answerMessage(f.antwort);
        // The result says whether the positions were changed, not whether an entry was written: No
        // returns false although the change is journalled.
        EXPECT_EQ(panels::terminVerlassen(*doc, termin("auf_dldate"), f.alt, true), f.antwort == frame::ResultYes);
        EXPECT_EQ(messages.shown().size() - vorher, std::size_t(f.antwort ? 1 : 0));
        if (f.antwort) {
            EXPECT_EQ(messages.shown().back().title, s("Übernehmen"));
        }
        EXPECT_EQ(begruendungen, f.begruendung ? 1 : 0);
        // Yes moves both positions to 4 May; otherwise they stay at the 1 April given by
        // mitPositionen.
        const QString pos = f.antwort == frame::ResultYes ? s("2026-05-04") : s("2026-04-01");
        EXPECT_EQ(positionsWerte(id, "adt_dldate"), QStringList({pos, pos}));
        // Leaving it again unchanged adds nothing; the entry is stored with the document.
        EXPECT_FALSE(panels::terminVerlassen(*doc, termin("auf_dldate"), QDate(2026, 5, 4), false));
        ASSERT_TRUE(doc->session().commitAll());
        // The entry's text is the new date as dd.MM.yyyy, so 2026-05-04 is looked up as
        // "04.05.2026". The field was left twice, so a count of 1 also rules out a second entry.
        EXPECT_EQ(journalZeilen(id, "04.05.2026"), f.journal ? 1 : 0);
    }
    frame::savesetting(s("Keine Abfrage für Positionen"), s("0"));
    frame::savesetting(s("Keine Abfrage Liefertermin übernehmen"), s("0"));
    frame::saveglobsetting(s("Pflichteingabe Journal"), s("0"));
    problemlos();
}

// The list holds the document's tasks and appointments only, as the form's buffer has them,
// in date order; it is the same on both engines.
TEST_P(TermineTest, TaskListShowsTheDocumentsTasksAndAppointments) {
    const qint64 id = belegMitZusatz(11);
    const qint64 fremd = belegMitZusatz(11);
    aufgabe(id, 0, QDate(2026, 3, 20), "Aufmaß");
    aufgabe(id, 1, QDate(2026, 3, 5), "Besprechung");
    const qint64 geloescht = aufgabe(id, 1, QDate(2026, 3, 6), "verworfen");
    // Marks the row as deleted directly in the table. The engines write boolean values
    // differently, so the literal comes from the connection.
    db->exec(s("UPDATE \"aufgaben\" SET \"row_deleted\" = %1 WHERE \"auf_nid\" = ?").arg(db->trueLiteral()), {geloescht});
    aufgabe(id, 0, QDate(), "ohne Datum");
    aufgabe(id, 101, QDate(2026, 3, 1), "Wiedervorlage");
    aufgabe(id, 191, QDate(2026, 3, 1), "Abschlag 1");
    aufgabe(fremd, 0, QDate(2026, 3, 1), "anderer Beleg");
    auto doc = oeffnen(id);
    // Seven tasks are stored and three remain: one is deleted, one belongs to another document,
    // and types 101 and 191 are neither task nor appointment for this list. The task without a
    // date is kept and sorted last.
    EXPECT_EQ(panels::terminliste(*doc, false, kHeute).zeilen, 3);
    EXPECT_EQ(liste(*doc), QStringList({s("05.03.2026|Besprechung"), s("20.03.2026|Aufmaß"), s("|ohne Datum")}));

    // A task added in the form's buffer shows before it is saved.
    db::Cursor& a = doc->cursor(panels::kAufgaben);
    // Appended to the same cursor that the list is built from and not committed. The list is a
    // separate cursor, so terminliste has to run again before the row shows up between 5 and 20
    // March.
    a.appendWithDefaults(true);
    a.setValue(s("auf_naufid"), db::Value(id));
    a.setValue(s("auf_ntyp"), db::Value(qint64(1)));
    a.setValue(s("auf_ddate"), db::Value(QDate(2026, 3, 10)));
    a.setValue(s("auf_cbetreff"), db::Value(s("neu")));
    panels::terminliste(*doc, false, kHeute);
    EXPECT_EQ(liste(*doc), QStringList({s("05.03.2026|Besprechung"), s("10.03.2026|neu"), s("20.03.2026|Aufmaß"), s("|ohne Datum")}));
    problemlos();
}

// With the series switch a series shows its next occurrence within 365 days from today, or an
// empty date; without it, or without the series service, every row keeps its own date.
TEST_P(TermineTest, SeriesShowTheirNextOccurrence) {
    const qint64 id = belegMitZusatz(11);
    const qint64 woechentlich = aufgabe(id, 1, QDate(2025, 1, 6), "Baustellenrunde");
    const qint64 vorbei = aufgabe(id, 1, QDate(2024, 5, 1), "abgelaufen");
    const qint64 spaet = aufgabe(id, 1, QDate(2025, 2, 1), "Jahresprüfung");
    aufgabe(id, 0, QDate(2026, 3, 9), "einmalig");
    serie(woechentlich);
    serie(vorbei);
    serie(spaet);
    std::vector<QDate> gefragt;
    // Stands in for the series service: given a day, it returns the ids of the tasks that occur on
    // it. The days are recorded to check the range searched.
    panels::setSerientermine([&](const QDate& tag) {
        gefragt.push_back(tag);
        std::vector<qint64> ids;
        // 6 January 2025 is a Monday, so this matches Mondays from 5 March 2026 on. The first is 9
        // March; today, also a Monday, is left out by the three days' offset.
        if (tag >= kHeute.addDays(3) && tag.dayOfWeek() == QDate(2025, 1, 6).dayOfWeek())
            ids.push_back(woechentlich);
        if (tag == kHeute.addDays(364))
            ids.push_back(spaet);  // the last day searched
        if (tag == kHeute.addDays(365))
            ids.push_back(vorbei);  // one day too far
        return ids;
    });
    auto doc = oeffnen(id);
    const panels::Terminliste l = panels::terminliste(*doc, true, kHeute);
    EXPECT_FALSE(l.serienNichtVerfuegbar);
    // The series started in 2025 and 2024 but are sorted by their calculated dates. The one due on
    // day 365 is not found, so its date is empty and it goes to the end.
    EXPECT_EQ(liste(*doc), QStringList({s("09.03.2026|Baustellenrunde"), s("09.03.2026|einmalig"), s("01.03.2027|Jahresprüfung"),
                                        s("|abgelaufen")}));
    // The series due on day 365 stays unfound, so the search has to run its full length, from
    // today to 1 March 2027.
    ASSERT_EQ(gefragt.size(), 365u) << "each day is asked once for all series";
    EXPECT_EQ(gefragt.front(), kHeute);
    EXPECT_EQ(gefragt.back(), kHeute.addDays(364));

    panels::terminliste(*doc, false, kHeute);
    // The same tasks sorted by their own dates, which now puts the oldest series first.
    const QStringList eigene = {s("01.05.2024|abgelaufen"), s("06.01.2025|Baustellenrunde"), s("01.02.2025|Jahresprüfung"),
                                s("09.03.2026|einmalig")};
    EXPECT_EQ(liste(*doc), eigene);
    // An empty function means there is no service. The switch is still on, so the result reports
    // this and the rows fall back to their own dates.
    panels::setSerientermine({});
    EXPECT_TRUE(panels::terminliste(*doc, true, kHeute).serienNichtVerfuegbar);
    EXPECT_EQ(liste(*doc), eigene);
    problemlos();
}

TEST_P(TermineTest, SeriesSwitchIsAWorkstationSetting) {
    // Nothing has been stored yet, so this checks the default, which is off. The test ends with
    // the switch off again.
    EXPECT_FALSE(panels::serienBerechnen());
    panels::setSerienBerechnen(true);
    EXPECT_EQ(frame::getsetting(s("Serientermine berechnen"), s("0")).toString(), s("1"));
    EXPECT_TRUE(panels::serienBerechnen());
    panels::setSerienBerechnen(false);
    EXPECT_FALSE(panels::serienBerechnen());
}

// "Löschen" asks, deletes in the form's buffer and the task goes with the document's save.
TEST_P(TermineTest, DeletingATaskAsksAndWaitsForTheSave) {
    const qint64 id = belegMitZusatz(11);
    const qint64 t = aufgabe(id, 0, QDate(2026, 3, 20), "Aufmaß");
    auto doc = oeffnen(id);
    panels::terminliste(*doc, false, kHeute);
    // Id 0 is what the form has when no row is selected; it must return before the question.
    EXPECT_FALSE(panels::aufgabeLoeschen(*doc, 0));
    EXPECT_TRUE(messages.shown().empty()) << "an empty list asks nothing";
    messages.answerMessage(frame::ResultNo);
    EXPECT_FALSE(panels::aufgabeLoeschen(*doc, t));
    messages.answerMessage(frame::ResultYes);
    EXPECT_TRUE(panels::aufgabeLoeschen(*doc, t));
    EXPECT_EQ(messages.shown().back().text, s("Möchten Sie den Datensatz wirklich löschen?"));
    // The list is rebuilt from the buffer, where the row is already marked as deleted, so the task
    // disappears from the page before the table changes.
    panels::terminliste(*doc, false, kHeute);
    EXPECT_TRUE(liste(*doc).isEmpty());
    // Counts the task in the table only while it is not marked as deleted: 1 after the Yes, 0
    // after commitAll.
    const QString lebend = s("SELECT COUNT(*) FROM \"aufgaben\" WHERE \"auf_nid\" = ? AND \"row_deleted\" = %1").arg(db->falseLiteral());
    EXPECT_EQ(count(lebend, {t}), 1) << "not before the save";
    ASSERT_TRUE(doc->session().commitAll());
    EXPECT_EQ(count(lebend, {t}), 0);
    problemlos();
}

// "Hinzufügen" opens the task form for the document's customer with both clerks; a document
// not stored yet is stored first; without the task form nothing is stored.
TEST_P(TermineTest, AddingATaskOpensTheTaskFormForTheDocument) {
    const qint64 bearb = insert("person", "per_nid", {{s("per_cname"), s("Schulz")}});
    const qint64 id = belegMitZusatz(11, {{s("auf_nbearb"), kUser}, {s("auf_nbearb2"), bearb}});
    auto doc = oeffnen(id);
    // An unsaved edit used as a probe: whether the stored subject becomes "geändert" shows if a
    // call has saved the document.
    doc->auftrag().setValue(s("auf_cbetreff"), db::Value(s("geändert")));
    // No task form is registered at this point, so adding fails with a message and the probe must
    // not reach the table.
    EXPECT_FALSE(panels::aufgabeHinzufuegen(*doc));
    ASSERT_FALSE(messages.shown().empty());
    EXPECT_EQ(messages.shown().back().text, s("Aufgabe nicht verfügbar"));
    EXPECT_FALSE(panels::aufgabeOeffnen(5));
    EXPECT_NE(gespeichert("auf_cbetreff", id).toString().trimmed(), s("geändert"));

    std::vector<nav::EntryFormCall> aufrufe;
    nav::registerEntryForm(s("aufgab"), [&](const nav::EntryFormCall& c) {
        aufrufe.push_back(c);
        return true;
    });
    EXPECT_TRUE(panels::aufgabeOeffnen(5));
    ASSERT_TRUE(panels::aufgabeHinzufuegen(*doc));
    ASSERT_EQ(aufrufe.size(), 2u);
    // Opening an existing task hands the form nothing but its id.
    EXPECT_EQ(aufrufe[0].args, QVariantList{5});
    const QVariantList& a = aufrufe[1].args;
    // The form takes its arguments by position: the customer is at index 5, the document at 6, and
    // the options at 9 hold both clerks, the first one leading. Adding an argument in between
    // would shift them all.
    ASSERT_EQ(a.size(), 10);
    EXPECT_EQ(a[5].toLongLong(), kunde);
    EXPECT_EQ(a[6].toLongLong(), id);
    EXPECT_EQ(a[9].toMap().value(s("aPerID")).toList(), (QVariantList{kUser, bearb}));
    EXPECT_NE(gespeichert("auf_cbetreff", id).toString().trimmed(), s("geändert")) << "a stored document is not saved";

    // Only the id in `stand` is cleared, while the header row stays in the buffer. The call
    // therefore takes the path that saves first, the probe reaches the table, and `stand` gets the
    // same id back.
    doc->stand.nid = 0;  // as a new document before its first save
    ASSERT_TRUE(panels::aufgabeHinzufuegen(*doc));
    EXPECT_EQ(gespeichert("auf_cbetreff", id).toString().trimmed(), s("geändert"));
    EXPECT_EQ(doc->stand.nid, id);
}

INSTANTIATE_TEST_SUITE_P(Engines, TermineTest, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
