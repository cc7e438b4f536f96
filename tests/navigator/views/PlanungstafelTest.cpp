/*
 * Checks how the planning board turns plans, bookings and projects into boxes, first without a
 * database and then on a tenant. The plain tests build a BoardData by hand, pass it to boardBoxes
 * and compare position, width and fill with worked numbers. Others cover the gradient pictures,
 * the double-click targets, the quiet printer choice and the mail events. The fixture seeds
 * workers, projects, plans and one booking, each next to rows that loadBoard must leave out. The
 * last test then draws the view, drops on it and reads the written rows back, so its steps depend
 * on each other and on their order.
 */
#include "navigator/views/Planungstafel.h"
#include "navigator/views/PlanungstafelBilder.h"
#include "navigator/views/PlanungstafelMailhandler.h"
#include "navigator/views/forms/PlanungstafelDrucker.h"
#include "navigator/views/forms/PlanungstafelKlassen.h"
#include "navigator/views/forms/PlanungstafelView.h"

#include "frame/core/AppContext.h"
#include "frame/core/AppEvents.h"
#include "frame/dialogs/ScriptedMessageService.h"
#include "frame/nav/EntryForms.h"
#include "platform/db/Database.h"
#include "schema/Registry.h"
#include "tests/support/SchemaTables.h"
#include "tests/support/TestDatabases.h"
#include "navigator/lists/BoardDrop.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QPrinter>
#include <QScrollBar>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace mivo::navigator::views {
namespace {

const QDate kFirst(2024, 3, 4);
// Cell width in pixels. The expected widths below follow minutes / 960 * 40 + 1, so 480 minutes
// give 21 and 960 give 41.
constexpr int kCw = 40;

// Project ids run from 101 and numbers from P001, so project 124 is the 24th in the list and takes
// palette[23]. The five workers have ids 1 to 5, which equal their rows while the board is not
// scrolled.
BoardData boardOf(int projects, std::vector<BoardPlan> plans, std::vector<BoardBooking> bookings = {}) {
    BoardData d;
    d.firstDay = kFirst;
    for (int i = 1; i <= projects; ++i) {
        d.projects.push_back({100 + i, QStringLiteral("P%1").arg(i, 3, 10, QLatin1Char('0'))});
        d.projectNumbers.insert(100 + i, d.projects.back().number);
    }
    for (qint64 w = 1; w <= 5; ++w)
        d.workers.push_back({w, QStringLiteral("Werker %1").arg(w)});
    d.plans = std::move(plans);
    d.bookings = std::move(bookings);
    return d;
}

// An empty start means no fixed time, and day counts from kFirst, so day 2 is the third column.
// Quick jobs set quick and actual afterwards.
BoardPlan plan(qint64 id, qint64 worker, qint64 project, double planned, const QString& start = {}, int day = 0) {
    BoardPlan p;
    p.id = id;
    p.date = kFirst.addDays(day);
    p.worker = worker;
    p.project = project;
    p.planned = planned;
    p.start = start;
    return p;
}

// An id without a box yields one shared default box instead of a failure, so a test that needs the
// box has to compare its plan id first.
const BoardBox& boxOf(const std::vector<BoardBox>& boxes, qint64 id) {
    static const BoardBox none;
    for (const BoardBox& b : boxes)
        if (b.plan == id)
            return b;
    return none;
}

QDateTime at(int day, int hour, int minute = 0) { return QDateTime(kFirst.addDays(day), QTime(hour, minute)); }

// Each case checks one box. Day 1 starts at x 250 and each further day adds 40, so day 3 is at
// 330; each row is 32 pixels high. The start value is kept apart from the rectangle: it is the
// start time in cell pixels and leaves x at the day's left edge.
TEST(PlanungstafelTest, BoxesTakeTheirPlaceLengthAndColour) {
    const QDateTime now = at(0, 16);
    // Gives 07:00 for every date and id. That is 420 minutes, and 420 / 960 * 40 = 17.5, the start
    // expected wherever a plan has no time of its own and no box before it.
    const ModelStart seven = [](const QDate&, qint64) { return QStringLiteral("07:00"); };
    const auto palette = boardPalette();
    struct Case {
        const char* what;
        BoardData data;
        int scrolled;
        qint64 id;
        int row, day;
        double x, y, width, height, start;
        QColor fill;
    };
    // A quick job has neither project nor planned time, so its width must come from actual: 120 /
    // 960 * 40 + 1 = 6.
    BoardPlan quick = plan(9, 1, 0, 0);
    quick.quick = true;
    quick.actual = 120;
    // Two boxes of one worker without start times follow each other: the first takes 17.5, and its
    // 480 minutes add 20, which gives 37.5 for the second. The same project at the same fixed
    // start for two workers halves the second box instead: y moves down by 16 and the height drops
    // from 33 to 17. A fixed 08:00 gives 480 / 960 * 40 = 20. Palette colours go to the first 24
    // projects; project 125 falls back to grey.
    const std::vector<Case> cases = {
        {"the first listed project: its palette colour, 480 minutes half a cell",
         boardOf(3, {plan(1, 1, 101, 480)}), 0, 1, 1, 1, 250, 32, 21, 33, 17.5, palette[0]},
        {"the 24th listed project still has its colour", boardOf(25, {plan(1, 2, 124, 960)}), 0, 1, 2, 1, 250, 64, 41, 33, 17.5,
         palette[23]},
        {"a 25th project is not listed: the state colour", boardOf(25, {plan(1, 2, 125, 960)}), 0, 1, 2, 1, 250, 64, 41, 33, 17.5,
         QColor(222, 222, 222)},
        {"no planned time and no bookings: 480 minutes", boardOf(1, {plan(1, 1, 101, 0)}), 0, 1, 1, 1, 250, 32, 21, 33, 17.5,
         palette[0]},
        {"a negative planned time counts as many minutes as the cell has pixels; 40 minutes are few",
         boardOf(1, {plan(1, 1, 101, -5)}), 0, 1, 1, 1, 250, 32, 40.0 / 960 * kCw + 1, 33, 17.5, palette[0]},
        {"third day: the box starts at the day's left edge whatever its start time", boardOf(1, {plan(1, 1, 101, 480, "12:00", 2)}),
         0, 1, 1, 3, 330, 32, 21, 33, 30, palette[0]},
        {"scrolled down three rows: the fourth worker in the first row", boardOf(1, {plan(1, 4, 101, 480)}), 3, 1, 1, 1, 250, 32,
         21, 33, 17.5, palette[0]},
        {"the same project twice without start: the second after the first, both full height",
         boardOf(1, {plan(1, 1, 101, 480), plan(2, 1, 101, 480)}), 0, 2, 1, 1, 250, 32, 21, 33, 37.5, palette[0]},
        {"the same project at the same fixed start for two workers: the second in the lower half",
         boardOf(1, {plan(1, 1, 101, 480, "08:00"), plan(2, 2, 101, 480, "08:00")}), 0, 2, 2, 1, 250, 64 + 16, 21, 17,
         8.0 * 60 / 960 * kCw, palette[0]},
        {"two projects of one worker without start: placed after the other box", boardOf(2, {plan(1, 1, 101, 480), plan(2, 1, 102, 480)}),
         0, 2, 1, 1, 250, 32, 21, 33, 37.5, palette[1]},
        {"a quick job without planned time is as long as its recorded time", boardOf(0, {quick}), 0, 9, 1, 1, 250, 32,
         120.0 / 960 * kCw + 1, 33, 17.5, QColor(222, 222, 222)},
    };
    for (const Case& c : cases) {
        const std::vector<BoardBox> boxes = boardBoxes(c.data, kCw, c.scrolled, seven, now);
        const BoardBox& b = boxOf(boxes, c.id);
        // Stops the whole test when the box was not drawn, since comparing the default box would
        // only add misleading failures. The checks after it let the remaining cases run.
        ASSERT_EQ(b.plan, c.id) << c.what;
        EXPECT_EQ(b.row, c.row) << c.what;
        EXPECT_EQ(b.day, c.day) << c.what;
        EXPECT_DOUBLE_EQ(b.rect.x(), c.x) << c.what;
        EXPECT_DOUBLE_EQ(b.rect.y(), c.y) << c.what;
        EXPECT_DOUBLE_EQ(b.rect.width(), c.width) << c.what;
        EXPECT_DOUBLE_EQ(b.rect.height(), c.height) << c.what;
        EXPECT_DOUBLE_EQ(b.start, c.start) << c.what;
        EXPECT_EQ(b.fill, c.fill) << c.what;
    }
    // Scrolled away, the first workers' boxes are not drawn; a plan without worker never.
    EXPECT_TRUE(boardBoxes(boardOf(1, {plan(1, 2, 101, 480), plan(2, 0, 101, 480)}), kCw, 3, seven, now).empty());
    // An empty ModelStart is allowed: the box then starts at 0 instead of 17.5.
    EXPECT_EQ(boxOf(boardBoxes(boardOf(1, {plan(1, 1, 101, 480)}), kCw, 0, {}, now), 1).start, 0) << "without models: midnight";
}

// The plans use project 0, which is in no list, so the fill shows the booking state instead of a
// palette colour. Time still running is counted up to now, 16:00 on the first day.
TEST(PlanungstafelTest, BookingsColourTheBoxesOfProjectsNotListed) {
    const QDateTime now = at(0, 16);
    BoardPlan quick = plan(3, 1, 0, 0);
    quick.quick = true;
    quick.actual = 120;
    struct Case {
        const char* what;
        BoardPlan plan;
        std::vector<BoardBooking> bookings;
        QColor fill;
        double width;
    };
    // A booking lists plan, worker, kind and time. Kind 1 starts the clock and kind 2 stops it;
    // kind 8 of the same worker stops it too, even when it belongs to another plan. From 08:00 to
    // 09:00 are 60 minutes: within 480 or 120 planned, but over 30. An open booking runs 480
    // minutes until 16:00, which exceeds 60 planned; with nothing planned those 480 minutes become
    // the plan, so the width is 21 and the box counts as booked.
    const std::vector<Case> cases = {
        {"started and finished within the planned time: booked", plan(1, 1, 0, 480),
         {{1, 1, 1, at(0, 8), {}}, {1, 1, 2, at(0, 9), {}}}, QColor(50, 228, 50), 21},
        {"more than planned: exceeded", plan(1, 1, 0, 30), {{1, 1, 1, at(0, 8), {}}, {1, 1, 2, at(0, 9), {}}}, QColor(250, 140, 120),
         30.0 / 960 * kCw + 1},
        {"still running until now, over the planned hour", plan(1, 1, 0, 60), {{1, 1, 1, at(0, 8), {}}}, QColor(250, 140, 120),
         60.0 / 960 * kCw + 1},
        {"the go booking of the worker ends the running one", plan(1, 1, 0, 120), {{1, 1, 1, at(0, 8), {}}, {2, 1, 8, at(0, 9), {}}},
         QColor(50, 228, 50), 120.0 / 960 * kCw + 1},
        {"a booking of another worker does not count", plan(1, 1, 0, 480), {{1, 2, 1, at(0, 8), {}}}, QColor(222, 222, 222), 21},
        {"no planned time but running since 08:00: the running minutes are planned", plan(1, 1, 0, 0), {{1, 1, 1, at(0, 8), {}}},
         QColor(50, 228, 50), 480.0 / 960 * kCw + 1},
        {"a booked quick job within its time", quick, {{3, 1, 1, at(0, 8), {}}, {3, 1, 2, at(0, 9), {}}}, QColor(50, 228, 228),
         120.0 / 960 * kCw + 1},
    };
    for (const Case& c : cases) {
        const BoardData d = boardOf(0, {c.plan}, c.bookings);
        const BoardBox& b = boxOf(boardBoxes(d, kCw, 0, {}, now), c.plan.id);
        EXPECT_EQ(b.fill, c.fill) << c.what;
        EXPECT_DOUBLE_EQ(b.rect.width(), c.width) << c.what;
    }
}

// The file name is the colour as one number with red in the lowest byte: 200 + 25600 + 3276800
// gives rgb3302600.bmp. The picture is one pixel wide and runs from the colour at the top to black
// at the bottom.
TEST(PlanungstafelTest, GradientPicturesAreDrawnOncePerColour) {
    QTemporaryDir folder;
    const QColor colour(200, 100, 50);
    const QString first = gradientPicture(colour, 33, folder.path());
    ASSERT_EQ(QFileInfo(first).fileName(), QStringLiteral("rgb%1.bmp").arg(200 + 100 * 256 + 50 * 65536));
    const QImage picture(first);
    EXPECT_EQ(picture.width(), 1);
    EXPECT_EQ(picture.pixelColor(0, 0), colour);
    EXPECT_EQ(picture.pixelColor(0, picture.height() - 1), QColor(Qt::black));
    // A second label of the same colour reuses the file as it lies.
    QFile marker(first);
    // The four appended bytes make a rewrite visible: a picture drawn again would not keep the
    // enlarged size.
    ASSERT_TRUE(marker.open(QIODevice::WriteOnly | QIODevice::Append));
    marker.write("kept");
    marker.close();
    const qint64 size = QFileInfo(first).size();
    // The height is not part of the name, so asking for 60 returns the file drawn for 33.
    EXPECT_EQ(gradientPicture(colour, 60, folder.path()), first);
    EXPECT_EQ(QFileInfo(first).size(), size);
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files).size(), 1);
}

// A tag names an entry by the number before its first comma: "12,3" gives 12, while "0,4711", an
// empty text and letters give 0, which opens nothing.
TEST(PlanungstafelTest, BoardObjectsOpenOnlyTheEntryTheirTagNames) {
    struct Tag {
        const char* text;
        qint64 entry;
    };
    for (const Tag& t : std::vector<Tag>{{"17", 17}, {"0,4711", 0}, {"", 0}, {"abc", 0}, {"0", 0}, {"12,3", 12}})
        EXPECT_EQ(boardTagEntry(QString::fromLatin1(t.text)), t.entry) << t.text;
    std::vector<std::pair<QString, qint64>> opened;
    // The handlers only record form name and first argument. They capture form by value because
    // the loop variable changes, and opened by reference, so they have to be unregistered before
    // opened goes out of scope.
    for (const char* form : {"tagplan", "bestell", "position"})
        nav::registerEntryForm(QString::fromLatin1(form), [&opened, form](const nav::EntryFormCall& call) {
            opened.push_back({QString::fromLatin1(form), call.args.value(0).toLongLong()});
            return true;
        });
    // sendEvent delivers the event before it returns, so opened is up to date after each call and
    // the labels need not be shown.
    auto doubleClick = [](QWidget* w) {
        QMouseEvent e(QEvent::MouseButtonDblClick, QPointF(2, 2), w->mapToGlobal(QPointF(2, 2)), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
        QApplication::sendEvent(w, &e);
    };
    // Without a cform the label opens "tagplan"; the purchase label names "bestell" itself. The
    // order bar's tag starts with 0 and the first PosLabel has no tag, so neither may add an
    // entry.
    TagLabel day;
    day.tag = QStringLiteral("12");
    doubleClick(&day);
    TagLabel orderBar;
    orderBar.tag = QStringLiteral("0,55");
    doubleClick(&orderBar);
    TagLabel purchase;
    purchase.tag = QStringLiteral("8");
    purchase.cform = QStringLiteral("bestell");
    doubleClick(&purchase);
    PosLabel person;
    person.resize(100, 30);
    doubleClick(&person);
    PosLabel position;
    position.tag = QStringLiteral("15");
    position.resize(100, 30);
    // The click goes to the inner label, the widget that lies under the mouse, and must still
    // reach the position's tag.
    doubleClick(position.label());
    for (const char* form : {"tagplan", "bestell", "position"})
        nav::unregisterEntryForm(QString::fromLatin1(form));
    EXPECT_EQ(opened, (std::vector<std::pair<QString, qint64>>{
                          {QStringLiteral("tagplan"), 12}, {QStringLiteral("bestell"), 8}, {QStringLiteral("position"), 15}}));
    // The project button's form is not part of the program yet: said so, nothing opened.
    frame::ScriptedMessageService messages;
    CmdButton plus(QStringLiteral("+"));
    plus.tag = QStringLiteral("101");
    plus.click();
    EXPECT_TRUE(messages.shownTexts().join(u'|').contains(QStringLiteral("nicht verfügbar")));
}

// With lquiet set, getdc returns a printer without asking. The members are compared with the
// printer itself rather than with fixed values, because the printer's name depends on the machine.
TEST(PlanungstafelTest, QuietPrinterChoiceKeepsTheStartValues) {
    GetPrnDC choice;
    choice.lquiet = true;
    choice.ncopies = 2;
    std::unique_ptr<QPrinter> printer = choice.getdc();
    ASSERT_TRUE(printer);
    EXPECT_EQ(choice.ncopies, printer->copyCount());
    EXPECT_EQ(choice.cprinter, printer->printerName());
}

TEST(PlanungstafelTest, TheMailSenderEventsSetTheFlagsAndSayWhatHappens) {
    frame::ScriptedMessageService messages;
    QStringList status;
    // appEvents() outlives this test while the lambda refers to the local status list, so the
    // connection is cut before the first ASSERT could leave the function.
    const auto link = QObject::connect(&frame::appEvents(), &frame::AppEvents::statusTextChanged,
                                       [&status](const QString& text) { status << text; });
    Mailhandler sink;
    sink.status(QStringLiteral("Verbinde mit dem Server"));
    sink.progress(40);
    sink.sendSuccesful();
    EXPECT_TRUE(sink.lsuccess);
    // A failure after a success clears lsuccess again. It shows exactly one message and adds no
    // status text, so the list below holds just the connection text and "40%".
    sink.sendFailed(QStringLiteral("550 Empfänger unbekannt"));
    QObject::disconnect(link);
    EXPECT_TRUE(sink.lerror);
    EXPECT_FALSE(sink.lsuccess);
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].text, QStringLiteral("550 Empfänger unbekannt"));
    EXPECT_EQ(messages.shown()[0].title, QStringLiteral("Fehler"));
    EXPECT_EQ(messages.shown()[0].type & frame::IconStop, frame::IconStop);
    EXPECT_EQ(status, (QStringList{QStringLiteral("Verbinde mit dem Server"), QStringLiteral("40%")}));
}

// The board on a tenant: loaded, drawn and planned by drops.
class PlanungstafelDb : public ::testing::TestWithParam<db::Engine> {
protected:
    // The tables must exist before the inserts, and the context must point at this connection
    // before a view is used, since a view takes its database and folders from there or from the
    // request.
    void SetUp() override {
        scratch = std::make_unique<test::ScratchDatabase>(GetParam());
        db = scratch->connect();
        test::createSchemaTables(*db, {"tagplan", "istzeit", "person", "auftrag", "histuser", "loeschprotokoll", "ntabelle", "nummern"});
        db->setCatalog(&schema::Registry::instance());
        context.context().tenant.database = db.get();
        context.context().user.nuserlogin = 7;
        context.context().paths.ctempdir = temp.path();
        for (int w = 1; w <= 4; ++w)
            insert(QStringLiteral("INSERT INTO person (per_nid, per_cname, per_nart, per_lerledigt) VALUES (?, ?, 2, ?)"),
                   {w, QStringLiteral("Werker %1").arg(w), false});
        // Workers 5 and 6 must stay off the board: 5 is marked as done and 6 has kind 1 instead of
        // 2.
        insert(QStringLiteral("INSERT INTO person (per_nid, per_cname, per_nart, per_lerledigt) VALUES (5, 'Alt', 2, ?)"), {true});
        insert(QStringLiteral("INSERT INTO person (per_nid, per_cname, per_nart, per_lerledigt) VALUES (6, 'Büro', 1, ?)"), {false});
        // The ids run against the numbers, so a list sorted by number (PJ-1, PJ-2) can be told
        // from one sorted by id. The other three each miss a single condition.
        project(201, "PJ-2", true, false, true);
        project(202, "PJ-1", true, false, true);
        project(203, "PJ-3", false, false, true);  // not marked for planning
        project(204, "PJ-4", true, true, true);    // done
        project(205, "PJ-5", true, false, false);  // without a date
        // Plan 1 lies on the second day and is the one plan that loads. Plan 2 is on day 43,
        // counted from 0, while the board covers days 0 to 42.
        insert(QStringLiteral("INSERT INTO tagplan (tag_nid, tag_dfert, tag_nperid1, tag_nsoll2, tag_naufid) VALUES (1, ?, 2, 960, 201)"),
               {kFirst.addDays(1)});
        insert(QStringLiteral("INSERT INTO tagplan (tag_nid, tag_dfert, tag_nperid1, tag_nsoll2, tag_naufid) VALUES (2, ?, 1, 480, 203)"),
               {kFirst.addDays(43)});  // outside the 43 days
        insert(QStringLiteral("INSERT INTO istzeit (ist_nid, ist_ntagid, ist_nperid, ist_nart, ist_ddatum) VALUES (1, 1, 2, 1, ?)"),
               {QDateTime(kFirst.addDays(1), QTime(8, 0))});
    }
    void insert(const QString& sql, const QVariantList& values) { db->exec(sql, values); }
    // An undated project gets 1 January of year 1, the value that the loader has to treat as no
    // date.
    void project(qint64 id, const char* number, bool plan, bool done, bool dated) {
        insert(QStringLiteral("INSERT INTO auftrag (auf_nid, auf_nstatus, auf_cfaufnr, auf_lplanen, auf_lber, auf_deing) VALUES (?, 777, ?, ?, ?, ?)"),
               {id, QString::fromLatin1(number), plan, done, dated ? kFirst : QDate(1, 1, 1)});
    }
    // Both nodes in the view test share type code, date and user, so the form name is all that
    // tells them apart.
    lists::ListRequest request(const QString& form = QStringLiteral("zeitenplan2")) {
        lists::ListRequest r;
        r.db = db.get();
        r.typeCode = -43;
        r.registryForm = form;
        r.date = kFirst;
        r.userId = 7;
        return r;
    }
    // Members are destroyed from the bottom up: the context that holds db.get() goes first, then
    // the connection, then the scratch database it is connected to. Keep this order.
    std::unique_ptr<test::ScratchDatabase> scratch;
    std::unique_ptr<db::Database> db;
    frame::ScopedAppContext context;
    QTemporaryDir temp;
};

// One row of each kind survives the filters, apart from four workers and two projects. The project
// order PJ-1, PJ-2 also decides the palette colours later.
TEST_P(PlanungstafelDb, LoadsWorkersProjectsAndThePlansOfFortyThreeDays) {
    const BoardData d = loadBoard(*db, kFirst);
    std::vector<QString> workers, projects;
    for (const BoardWorker& w : d.workers)
        workers.push_back(w.name);
    for (const BoardProject& p : d.projects)
        projects.push_back(p.number);
    EXPECT_EQ(workers, (std::vector<QString>{"Werker 1", "Werker 2", "Werker 3", "Werker 4"}));
    EXPECT_EQ(projects, (std::vector<QString>{"PJ-1", "PJ-2"}));
    ASSERT_EQ(d.plans.size(), 1u);
    EXPECT_EQ(d.plans[0].date, kFirst.addDays(1));
    ASSERT_EQ(d.bookings.size(), 1u);
    EXPECT_EQ(d.bookings[0].at, QDateTime(kFirst.addDays(1), QTime(8, 0)));
    EXPECT_EQ(d.projectNumbers.value(201), QStringLiteral("PJ-2"));
}

TEST_P(PlanungstafelDb, TheViewDrawsTheBoardAndPlansWhatIsDropped) {
    registerListViews();
    const lists::ListRequest board = request();
    const ViewEntry* entry = viewFor({&board, 1});
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->name, QStringLiteral("zeitenplan2"));
    const lists::ListRequest timePlan = request(QStringLiteral("zeitenplan"));
    const ViewEntry* other = viewFor({&timePlan, 1});
    EXPECT_TRUE(!other || other->name != QStringLiteral("zeitenplan2")) << "the time plan node is not the board's";

    PlanungstafelView view;
    view.resize(1400, 600);
    view.show();
    view.refresh({&board, 1});
    // The view works out the cell width from its own size, so the later positions and widths are
    // written in terms of cw instead of kCw.
    const int cw = view.cellWidth();
    ASSERT_GE(cw, 12);
    EXPECT_EQ(view.slider()->maximum(), 4);
    const QList<QLabel*> panel = view.sidePanel()->findChildren<QLabel*>();
    ASSERT_EQ(panel.size(), 2);
    EXPECT_EQ(panel[0]->text(), QStringLiteral("PJ-1"));
    ASSERT_EQ(view.boxes().size(), 1u);
    // Plan 1 has a running booking, yet the palette colour wins because its project is listed.
    EXPECT_EQ(view.boxes()[0].fill, boardPalette()[1]) << "PJ-2 is the second listed project";
    EXPECT_EQ(view.boxes()[0].toolTip, QStringLiteral("PJ-2"));

    // A project bar dropped on the third day of the second row: F + 2, the second worker, 480 minutes.
    EXPECT_EQ(view.drop(QStringLiteral("0,202"), QPointF(lists::boardDayX(2, cw) + 3, lists::boardRowY(2) + 5)), QString());
    QSqlQuery planned = db->exec(QStringLiteral("SELECT tag_dfert, tag_nperid1, tag_nsoll2, tag_naufid, tag_nid FROM tagplan WHERE tag_naufid = 202"));
    ASSERT_TRUE(planned.next());
    EXPECT_EQ(planned.value(0).toDate(), kFirst.addDays(2));
    EXPECT_EQ(planned.value(1).toInt(), 2);
    EXPECT_DOUBLE_EQ(planned.value(2).toDouble(), 480.0);
    const qint64 newId = planned.value(4).toLongLong();
    // drop redraws the board itself; the new box is there without another refresh. PJ-1 is first
    // in the list, hence palette[0].
    const BoardBox& drawn = boxOf(view.boxes(), newId);
    EXPECT_EQ(drawn.row, 2);
    EXPECT_EQ(drawn.day, 3);
    EXPECT_DOUBLE_EQ(drawn.rect.width(), cw / 2.0 + 1) << "half a cell";
    EXPECT_EQ(drawn.fill, boardPalette()[0]);

    // A box moved to the fifth day of the fourth worker, with the board scrolled down two rows.
    view.slider()->setValue(2);
    // A tag with just an entry id moves that plan. The row under the mouse is 2 and two rows are
    // scrolled away, so the worker is number 4.
    EXPECT_EQ(view.drop(QString::number(newId), QPointF(lists::boardDayX(4, cw) + 1, lists::boardRowY(2) + 1)), QString());
    QSqlQuery moved = db->exec(QStringLiteral("SELECT tag_dfert, tag_nperid1 FROM tagplan WHERE tag_nid = ?"), {newId});
    ASSERT_TRUE(moved.next());
    EXPECT_EQ(moved.value(0).toDate(), kFirst.addDays(4));
    EXPECT_EQ(moved.value(1).toInt(), 4);

    // Dropped on the names: told, nothing written.
    frame::ScriptedMessageService messages;
    // x 100 lies left of the first day column. The count stays at 3: two seeded plans and the one
    // dropped, as the move added no row.
    EXPECT_FALSE(view.drop(QStringLiteral("0,201"), QPointF(100, lists::boardRowY(1) + 1)).isEmpty());
    EXPECT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT COUNT(*) FROM tagplan")).toInt(), 3);
    // Pictures are saved only when the variable names a folder; otherwise the test leaves no file
    // there.
    if (const char* shots = std::getenv("MIVO_VIEW_SHOTS")) {
        view.slider()->setValue(0);
        view.grab().save(QDir(QString::fromLocal8Bit(shots)).filePath(QStringLiteral("planungstafel.png")));
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, PlanungstafelDb, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
}  // namespace mivo::navigator::views
