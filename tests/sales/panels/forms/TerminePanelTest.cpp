// The page "Termine": dates with their weeks edited in the form's buffer, copies into the
// positions, the delivery date's check, and the task list with its buttons.
#include "tests/sales/documents/forms/FormTenant.h"

#include "frame/core/LocalSettings.h"
#include "sales/documents/forms/BelegSeitenrahmen.h"
#include "sales/panels/Termine.h"
#include "sales/panels/forms/TerminePanel.h"
#include "tests/support/Tippen.h"
#include "ui/base/BaseGrid.h"
#include "ui/base/BaseTextBox.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSqlQuery>

namespace mivo::test {
namespace {

using sales::panels::forms::TerminePanel;
namespace panels = sales::panels;

// Fixture for the dates page. It registers the panel itself, fixes the day that date boxes take as
// today, and builds a sample document whose dates, weeks and tasks the tests below rely on.
class TerminePanelTest : public FormTenant {
protected:
    void SetUp() override {
        FormTenant::SetUp();
        // The dates typed lie in 2026: checked as on a day of that year (a date of an earlier
        // year asks first whether it is meant).
        ui::BaseTextBox::setToday(QDate(2026, 6, 15));
        createSchemaTables(*db, {"terminserie"});
        // The builder runs when the frame needs the page. The panel is handed the frame's parent
        // widget, so no test deletes it.
        sales::forms::registerBelegPanel(s("termine"), [](sales::forms::BelegSeitenKontext& k, QWidget* parent) -> sales::forms::BelegSeite* {
            return new TerminePanel(k, parent);
        });
    }
    void TearDown() override {
        // The fixed day is static and would carry over into later tests; a null date takes its
        // place.
        ui::BaseTextBox::setToday(QDate());
        sales::forms::registerBelegPanel(s("termine"), {});
        FormTenant::TearDown();
    }

public:
    // Shows the page and returns its panel, or null if the frame refuses the page or it holds no
    // such panel.
    TerminePanel* panel(sales::forms::AuftragForm& f) {
        if (!f.seitenrahmen()->zeigen(s("Termine")))
            return nullptr;
        auto* page = f.seitenrahmen()->inhalt(s("Termine"));
        return page ? page->findChild<TerminePanel*>() : nullptr;
    }
    // Turns a field name into its index in panels::termine(). The tests use that index on the
    // panel's zeilen(), so both lists must have the same order. A name not listed gives -1, which
    // is no valid index: pass only fields that termine() contains.
    static int zeile(const char* feld) {
        // Both sides go through s() so that the texts are compared and not the addresses of two
        // character arrays.
        for (std::size_t i = 0; i < panels::termine().size(); ++i)
            if (s(panels::termine()[i].feld) == s(feld))
                return int(i);
        return -1;
    }
    // Adds a task to a document. Both tables name their key auf_nid: the value returned is the
    // task's own key, while the document's key goes into auf_naufid.
    qint64 aufgabe(qint64 auf, int typ, const QDate& datum, const char* betreff) {
        return insert("aufgaben", "auf_nid",
                      {{s("auf_naufid"), auf}, {s("auf_ntyp"), typ}, {s("auf_ddate"), datum}, {s("auf_cbetreff"), s(betreff)}});
    }
    // A document dated 2 March with two positions, two tasks and a follow-up the list leaves out.
    qint64 beispiel(int art = 11) {
        // The dates are chosen for their ISO weeks: 2 March 2026 is the Monday of week 10, 16
        // March opens week 12, and 31 March and 1 April both fall in week 14.
        const qint64 id = belegMitZusatz(art, {{s("auf_deing"), QDate(2026, 3, 2)}, {s("auf_dldate"), QDate(2026, 4, 1)},
                                               {s("auf_dvon"), QDate(2026, 3, 16)}, {s("auf_dadatum2"), QDate(2026, 3, 31)}});
        position(id, "10", "1", {{s("adt_npos"), s("001")}});
        position(id, "20", "1", {{s("adt_npos"), s("002")}});
        // Entered with the later date first, so a list in order of entry differs from one in order
        // of date. The entry of type 101 has the earliest date and would stand on top if it were
        // not left out.
        aufgabe(id, 0, QDate(2026, 3, 20), "Aufmaß vor Ort");
        aufgabe(id, 1, QDate(2026, 3, 5), "Besprechung Bauleitung");
        aufgabe(id, 101, QDate(2026, 3, 1), "Wiedervorlage");
        return id;
    }
    // Reads one column of all positions from the database, in key order and bypassing the form's
    // buffer. The column name is built into the statement because a name cannot be bound; the
    // document key is bound.
    QStringList positionsWerte(qint64 auf, const char* feld) {
        QStringList out;
        QSqlQuery q = db->exec(QStringLiteral("SELECT \"%1\" FROM \"auftragdetail\" WHERE \"adt_naufid\" = ? ORDER BY \"adt_nid\"").arg(s(feld)),
                               {auf});
        // The first ten characters are the yyyy-mm-dd part, so an engine that returns a time as
        // well gives the same text.
        while (q.next())
            out << q.value(0).toString().left(10);
        return out;
    }
};

// Opens the sample document and compares what the page shows with the values set in beispiel(),
// without editing anything.
TEST_P(TerminePanelTest, PageShowsTheDatesWithTheirWeeksAndTheDocumentsTasks) {
    auto doc = geoeffnet(beispiel());
    auto f = form(*doc);
    ASSERT_TRUE(f->geoeffnet());
    f->show();
    TerminePanel* p = panel(*f);
    ASSERT_TRUE(p);
    QStringList rahmen;
    for (QGroupBox* g : p->findChildren<QGroupBox*>())
        rahmen << g->title();
    EXPECT_EQ(rahmen, QStringList({s("PLAN-Fertigungstermine"), s("IST-Fertigungstermine"), s("Sonstige Termine")}));
    const auto& z = p->zeilen();
    EXPECT_EQ(z[zeile("auf_deing")].woche->text(), s("KW 10"));
    EXPECT_EQ(z[zeile("auf_dvon")].woche->text(), s("KW 12"));
    EXPECT_EQ(z[zeile("auf_dldate")].woche->text(), s("KW 14"));
    EXPECT_EQ(z[zeile("auf_dadatum2")].woche->text(), s("KW 14"));
    // The sample sets no date here, so the label must be empty rather than show some week.
    EXPECT_EQ(z[zeile("auf_dmontage")].woche->text(), QString());
    EXPECT_EQ(z[zeile("auf_dldate")].datum->text(), s("01.04.2026"));
    // ClickFocus keeps this box out of the Tab chain while the mouse can still reach it.
    EXPECT_EQ(z[zeile("auf_dadatum2")].datum->focusPolicy(), Qt::ClickFocus);
    EXPECT_EQ(z[zeile("auf_dldate")].woche->focusPolicy(), Qt::NoFocus);

    ui::BaseGrid* l = p->liste();
    ASSERT_EQ(l->model()->rowCount(), 2);
    ASSERT_EQ(l->model()->columnCount(), 2) << "the task key travels unseen";
    EXPECT_EQ(l->model()->headerData(0, Qt::Horizontal).toString(), s("Datum"));
    EXPECT_EQ(l->model()->headerData(1, Qt::Horizontal).toString(), s("Betreff"));
    // 5 March comes before 20 March although it was entered second.
    EXPECT_EQ(l->model()->index(0, 1).data().toString().trimmed(), s("Besprechung Bauleitung"));
    EXPECT_EQ(l->model()->index(1, 1).data().toString().trimmed(), s("Aufmaß vor Ort"));
    EXPECT_EQ(p->serien()->toolTip(), s("Kann sehr viel Zeit in Anspruch nehmen"));
    messages.answerMessage(frame::ResultYes);
    f->abbrechenClick();
}

// A typed date goes into the form's buffer and its week label follows; a date marked for the
// positions reaches them on Yes; a delivery date before the order's date is refused and the
// old one stays; a changed delivery date waits in the journal for the save.
TEST_P(TerminePanelTest, DatesAreEditedInTheBufferAndOfferedToThePositions) {
    // Three edits follow one another on the same document, each with its own answer queued
    // beforehand, because the question appears while the box is being left.
    const qint64 id = beispiel();
    auto doc = geoeffnet(id);
    auto f = form(*doc);
    ASSERT_TRUE(f->geoeffnet());
    f->show();
    TerminePanel* p = panel(*f);
    ASSERT_TRUE(p);
    const auto& z = p->zeilen();

    messages.answerMessage(frame::ResultYes);
    tippen(z[zeile("auf_dmontage")].datum, s("22.06.2026"));
    EXPECT_EQ(doc->auftrag().value(s("auf_dmontage")).toDate(), QDate(2026, 6, 22));
    EXPECT_EQ(z[zeile("auf_dmontage")].woche->text(), s("KW 26"));
    // The positions already hold the date in the database while the header has it only in the
    // buffer; the next check shows the other side.
    EXPECT_EQ(positionsWerte(id, "adt_dmontage"), QStringList({s("2026-06-22"), s("2026-06-22")})) << "committed at once";
    // Looks only at the year, which works for a null as well as for whatever an engine returns for
    // an empty date.
    EXPECT_TRUE(field("auftrag", "auf_dmontage", "auf_nid", id).toString().left(4) != s("2026")) << "the header waits for OK";

    const std::size_t vorher = messages.shown().size();
    messages.answerMessage(frame::ResultOk);
    // One day before the document's own date of 2 March, so the entry is turned down and the box
    // goes back to 1 April.
    tippen(z[zeile("auf_dldate")].datum, s("01.03.2026"));
    EXPECT_GT(messages.shown().size(), vorher);
    EXPECT_EQ(doc->auftrag().value(s("auf_dldate")).toDate(), QDate(2026, 4, 1)) << "refused";
    EXPECT_EQ(z[zeile("auf_dldate")].datum->text(), s("01.04.2026"));

    // Remembered before the change, so that after No the positions can be compared with their own
    // earlier values.
    const QStringList lieferung = positionsWerte(id, "adt_dldate");
    messages.answerMessage(frame::ResultNo);
    tippen(z[zeile("auf_dldate")].datum, s("04.05.2026"));
    EXPECT_EQ(doc->auftrag().value(s("auf_dldate")).toDate(), QDate(2026, 5, 4));
    EXPECT_EQ(z[zeile("auf_dldate")].woche->text(), s("KW 19"));
    EXPECT_EQ(positionsWerte(id, "adt_dldate"), lieferung) << "answered No";
    // Its tool tip lists the change before it is stored.
    QEvent maus(QEvent::Enter);
    // No real mouse moves in a test, so the Enter event is sent directly before the tool tip is
    // read.
    QApplication::sendEvent(z[zeile("auf_dldate")].datum, &maus);
    EXPECT_TRUE(z[zeile("auf_dldate")].datum->toolTip().contains(s("Meyer >> 04.05.2026")))
        << z[zeile("auf_dldate")].datum->toolTip().toStdString();
    EXPECT_TRUE(f->okClick());
    // Exactly one row: the change waiting in the buffer is written by OK, and written once.
    EXPECT_EQ(count(s("SELECT COUNT(*) FROM \"journal\" WHERE \"jou_naufid\" = ? AND \"jou_nstatus\" = 2001 AND \"jou_mbem\" = ?"),
                    {id, s("04.05.2026")}),
              1);
    // The header date typed at the start has now reached the database too.
    EXPECT_EQ(field("auftrag", "auf_dmontage", "auf_nid", id).toDate(), QDate(2026, 6, 22));
}

// "Löschen" takes the current task out of the list and the form's buffer; the series switch
// is kept for the workstation and rebuilds the list.
TEST_P(TerminePanelTest, ListButtonsDeleteAndSwitchSeries) {
    const qint64 id = beispiel();
    auto doc = geoeffnet(id);
    auto f = form(*doc);
    ASSERT_TRUE(f->geoeffnet());
    f->show();
    TerminePanel* p = panel(*f);
    ASSERT_TRUE(p);
    ASSERT_EQ(p->liste()->model()->rowCount(), 2);
    // Row 1 is the task of 20 March, since the list is ordered by date.
    p->liste()->selectRow(1);
    // Kept now because the key can no longer be read from the list once the task is gone.
    const qint64 zweite = p->aktuelleAufgabe();
    ASSERT_NE(zweite, 0);
    messages.answerMessage(frame::ResultYes);
    p->loeschen()->click();
    ASSERT_EQ(p->liste()->model()->rowCount(), 1);
    EXPECT_EQ(p->liste()->model()->index(0, 1).data().toString().trimmed(), s("Besprechung Bauleitung"));
    EXPECT_TRUE(f->okClick());
    // Counts only rows not marked as deleted, so the check holds whether the row is marked or
    // removed. The spelling of false differs between engines and comes from db.
    EXPECT_EQ(count(s("SELECT COUNT(*) FROM \"aufgaben\" WHERE \"auf_nid\" = ? AND \"row_deleted\" = %1").arg(db->falseLiteral()),
                    {zweite}),
              0);

    // Opened anew so that the list is built from what the first form stored.
    auto doc2 = geoeffnet(id);
    auto f2 = form(*doc2);
    ASSERT_TRUE(f2->geoeffnet());
    f2->show();
    TerminePanel* p2 = panel(*f2);
    ASSERT_TRUE(p2);
    EXPECT_FALSE(p2->serien()->isChecked());
    p2->serien()->click();
    EXPECT_EQ(frame::getsetting(s("Serientermine berechnen"), s("0")).toString(), s("1"));
    // Still one row: the rebuilt list neither brings the deleted task back nor takes in the entry
    // of type 101.
    EXPECT_EQ(p2->liste()->model()->rowCount(), 1);
    messages.answerMessage(frame::ResultYes);
    f2->abbrechenClick();
}

// Here the page is not disabled as a whole. Each date box is read-only and the series switch is
// off, while the task list and its buttons stay usable.
TEST_P(TerminePanelTest, AReadOnlyDocumentKeepsTheListUsable) {
    auto doc = geoeffnet(beispiel());
    // Set before the form is built, so the page sees the flag from its first showing.
    doc->lreadonly = true;
    auto f = form(*doc);
    ASSERT_TRUE(f->geoeffnet());
    f->show();
    TerminePanel* p = panel(*f);
    ASSERT_TRUE(p);
    for (const auto& z : p->zeilen())
        EXPECT_TRUE(z.datum->isReadOnly()) << z.datum->objectName().toStdString();
    EXPECT_FALSE(p->serien()->isEnabled());
    EXPECT_TRUE(p->hinzufuegen()->isEnabled());
    EXPECT_TRUE(p->loeschen()->isEnabled());
    EXPECT_TRUE(p->liste()->isEnabled());
    EXPECT_EQ(p->liste()->model()->rowCount(), 2);
}

// A picture of the page when MIVO_PANEL_SHOT_TERMINE names a file (under Xvfb).
TEST_P(TerminePanelTest, MilestonesPageScreenshot) {
    const QString datei = qEnvironmentVariable("MIVO_PANEL_SHOT_TERMINE");
    if (datei.isEmpty() || GetParam() != db::Engine::SQLite)
        GTEST_SKIP() << "no screenshot asked";
    const qint64 id = beispiel();
    // Fills the dates that beispiel() leaves empty. The values are bound by position, seven dates
    // in the order of the columns and the key last, and the document is opened only afterwards so
    // that it reads them.
    db->exec(s("UPDATE \"auftrag\" SET \"auf_dadatum\" = ?, \"auf_dkvon\" = ?, \"auf_dbis\" = ?, \"auf_dfert\" = ?, "
               "\"auf_dversand\" = ?, \"auf_dmontage\" = ?, \"auf_dabnahme\" = ? WHERE \"auf_nid\" = ?"),
             {QDate(2026, 2, 20), QDate(2026, 3, 9), QDate(2026, 3, 13), QDate(2026, 3, 25), QDate(2026, 3, 30),
              QDate(2026, 4, 6), QDate(2026, 4, 20), id});
    auto doc = geoeffnet(id);
    auto f = form(*doc);
    f->move(0, 0);
    f->show();
    ASSERT_TRUE(panel(*f));
    bildschirmfoto(datei);
    messages.answerMessage(frame::ResultYes);
    f->abbrechenClick();
}

INSTANTIATE_TEST_SUITE_P(Engines, TerminePanelTest, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
