/*
 * Tests the calendar that draws the task list as a month or as day columns, from the geometry up
 * to the toolbar. The KalenderRaster tests call the layout functions directly and need no
 * database. The KalenderTest cases run once per engine: task() writes rows, request() describes
 * the list, and show() builds it and hands request and rows to one KalenderView. Assertions then
 * find the drawn entries by object name, Termin followed by the task id, and RecordingForms
 * catches what a double click would open.
 */
#include "tests/navigator/services/NavTenant.h"
#include "tests/navigator/ListWindowSteps.h"

#include "frame/nav/EntryForms.h"
#include "navigator/EntryCommands.h"
#include "navigator/Hauptfrm.h"
#include "navigator/ListArea.h"
#include "navigator/ListBuilderHook.h"
#include "navigator/ToolbarWidgets.h"
#include "navigator/lists/ListBuild.h"
#include "navigator/lists/ListCache.h"
#include "navigator/views/KalenderRaster.h"
#include "navigator/views/forms/KalenderView.h"
#include "ui/base/BaseMonthView.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QScrollBar>
#include <QTest>

using namespace mivo;
using namespace mivo::navigator::views;

namespace {

// The literals contain umlauts, so they are decoded as UTF-8.
QString t(const char* s) { return QString::fromUtf8(s); }

// For the review of the views: MIVO_VIEW_SHOTS names the folder the pictures go to.
void shot(QWidget& w, const QString& name) {
    // An unset variable reads as empty, so a normal run writes no pictures. Pending events are
    // worked off before the grab so that the picture shows the finished layout.
    const QString dir = qEnvironmentVariable("MIVO_VIEW_SHOTS");
    if (dir.isEmpty())
        return;
    QDir().mkpath(dir);
    QApplication::processEvents();
    w.grab().save(QDir(dir).filePath(name + QStringLiteral(".png")));
}

// The month grid: how many weeks a month spans and where its days lie.
TEST(KalenderRaster, MonthsSpanFourToSixWeeks) {
    struct Case {
        QDate month;
        int weeks;
        // The Monday on which the grid starts, often in the month before: 1 January 2022 is a
        // Saturday, so its grid starts on 27 December 2021.
        QDate first;
    } cases[] = {
        {QDate(2027, 2, 10), 4, QDate(2027, 2, 1)},   // 28 days from a Monday
        {QDate(2022, 1, 20), 6, QDate(2021, 12, 27)}, // 31 days from a Saturday
        {QDate(2024, 5, 15), 5, QDate(2024, 4, 29)},
    };
    for (const Case& c : cases) {
        const Monatsraster m = monatsraster(c.month, QSize(900, 620));
        EXPECT_EQ(m.wochen, c.weeks) << c.month.toString(Qt::ISODate).toStdString();
        EXPECT_EQ(m.erster, c.first) << c.month.toString(Qt::ISODate).toStdString();
        // 20 of the 620 pixels lie above the grid; the other 600 are divided by the weeks, which
        // gives rows of 150, 100 and 120 pixels.
        EXPECT_EQ(m.zeile, 600 / c.weeks);
    }
    const Monatsraster feb = monatsraster(QDate(2027, 2, 1), QSize(900, 620));
    // A day outside the grid yields an invalid rectangle. February 2027 fills its four weeks
    // exactly, so both neighbouring days fall outside.
    EXPECT_FALSE(feb.zelle(QDate(2027, 1, 31)).isValid());
    EXPECT_FALSE(feb.zelle(QDate(2027, 3, 1)).isValid());
    // Saturday takes the upper half of the sixth column, Sunday the rest.
    const QRect sat = feb.zelle(QDate(2027, 2, 6)), sun = feb.zelle(QDate(2027, 2, 7));
    // Six columns share 900 pixels, 150 each. The row of 150 is halved for the weekend, so
    // Saturday starts at 20 and Sunday at 20 + 75 = 95; the next Monday opens the second row at 20
    // + 150 = 170.
    EXPECT_EQ(sat, QRect(5 * 150, 20, 150, 75));
    EXPECT_EQ(sun, QRect(5 * 150, 95, 150, 75));
    EXPECT_EQ(feb.zelle(QDate(2027, 2, 8)), QRect(0, 170, 150, 150));
    // A narrow view keeps its columns 61 pixels wide.
    EXPECT_EQ(monatsraster(QDate(2027, 2, 1), QSize(200, 620)).spalte, 61);
}

// Where the day and week view puts a day's entries (column 210 pixels wide: 200 to share).
TEST(KalenderRaster, EntriesSharingHalfHoursShareTheColumn) {
    const QDate day(2026, 3, 10);
    // begin defaults to the drawn day; only an entry begun earlier needs its own date.
    auto at = [&](const char* start, const QDateTime& end, QDate begin = {}) {
        return TagesTermin{t(start), begin.isValid() ? begin : day, end};
    };
    struct Case {
        const char* name;
        std::vector<TagesTermin> entries;
        // The hour at the top of the column. A half hour is 20 pixels high and the first slot
        // starts at y = 1, so with first hour 7 an entry at 09:00 lies four slots down, at 4 x 20
        // + 1 = 81.
        int firstHour;
        // Hidden entries keep their place in the result, so index i belongs to entry i. Two
        // entries sharing the column get 100 pixels each, less a gap of 2: x = 5 and x = 105, both
        // 98 wide.
        std::vector<Terminlage> expected;
    } cases[] = {
        {"09:00-11:00 then 10:00-10:30: left and right half",
         {at("09:00", QDateTime(day, QTime(11, 0))), at("10:00", QDateTime(day, QTime(10, 30)))},
         7,
         {{true, QRect(5, 81, 98, 80)}, {true, QRect(105, 121, 98, 20)}}},
        {"22:00-02:00 drawn to midnight", {at("22:00", QDateTime(day.addDays(1), QTime(2, 0)))}, 7, {{true, QRect(5, 601, 198, 79)}}},
        {"06:00 hidden at first hour 7", {at("06:00", QDateTime(day, QTime(7, 0)))}, 7, {{false, QRect()}}},
        {"06:00 shown at first hour 6", {at("06:00", QDateTime(day, QTime(7, 0)))}, 6, {{true, QRect(5, 1, 198, 40)}}},
        {"begun yesterday: from the first hour", {at("15:00", QDateTime(day, QTime(8, 0)), day.addDays(-1))}, 7,
         {{true, QRect(5, 1, 198, 40)}}},
        {"no end: one slot high", {at("12:30", QDateTime())}, 7, {{true, QRect(5, 221, 198, 20)}}},
    };
    for (const Case& c : cases) {
        // Boxes are cut at the borders of the day: 22:00 to 02:00 starts at 601 and is 79 high, so
        // it ends at 680, 17 hours of 40 pixels below 07:00. The entry begun yesterday starts at
        // the top and keeps only the hour from 07:00 to 08:00.
        const std::vector<Terminlage> got = tageslayout(c.entries, day, c.firstHour, 210);
        ASSERT_EQ(got.size(), c.expected.size()) << c.name;
        for (std::size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].gezeigt, c.expected[i].gezeigt) << c.name;
            // The box is compared only for entries that are drawn; for a hidden one just the flag
            // counts.
            if (c.expected[i].gezeigt) {
                EXPECT_EQ(got[i].box, c.expected[i].box) << c.name << " entry " << i;
            }
        }
    }
}

TEST(KalenderRaster, SlotsRulerAndTitles) {
    // Slots count from 1: slot 1 is the first hour itself and slot 4 lies three half hours later,
    // 07:00 + 1:30 = 08:30.
    EXPECT_EQ(slotZeit(1, 7), t("07:00"));
    EXPECT_EQ(slotZeit(4, 7), t("08:30"));
    EXPECT_EQ(slotAnzahl(2000, 7), 35);  // never past midnight
    // 400 pixels hold 20 slots of 20 pixels, which end well before midnight, so here the height
    // decides.
    EXPECT_EQ(slotAnzahl(400, 7), 20);
    EXPECT_EQ(rollMaximum(400), 15);
    EXPECT_EQ(rollMaximum(1000), 8);
    // 12 March 2026 is a Thursday. Five days start on the Monday of that week, a single day starts
    // on itself.
    EXPECT_EQ(ersterKalendertag(QDate(2026, 3, 12), 5), QDate(2026, 3, 9));
    EXPECT_EQ(ersterKalendertag(QDate(2026, 3, 12), 1), QDate(2026, 3, 12));
    // 100 pixels over seven days would leave about 14 for each; the column stays at 40 instead.
    EXPECT_EQ(tagesSpalte(100, 7), 40);
    // Seven columns get the short weekday and month, a single one has room for the full date.
    EXPECT_EQ(spaltenTitel(QDate(2026, 3, 12), 7), t("Don, 12. Mär"));
    EXPECT_EQ(spaltenTitel(QDate(2026, 3, 12), 1), t("Donnerstag, 12. März 2026"));
    // The first of a month carries the month's name, an ordinary day such as the 2nd only its
    // number.
    EXPECT_EQ(tagesTitel(QDate(2026, 3, 1), QDate(2026, 2, 23)), t("1. März"));
    EXPECT_EQ(tagesTitel(QDate(2026, 3, 2), QDate(2026, 2, 23)), t("2"));
}

// Entry forms that record what they were opened with.
struct RecordingForms {
    // Registers one handler for each name. The handlers capture this, so the object must stay in
    // place until its destructor has unregistered them.
    explicit RecordingForms(QStringList names) : names_(std::move(names)) {
        for (const QString& name : names_)
            nav::registerEntryForm(name, [this](const nav::EntryFormCall& call) {
                calls.push_back(call);
                return true;
            });
    }
    // Runs before calls is destroyed, so no registered handler is left that could write into a
    // vector that is gone.
    ~RecordingForms() {
        for (const QString& name : names_)
            nav::unregisterEntryForm(name);
    }
    std::vector<nav::EntryFormCall> calls;

private:
    QStringList names_;
};

class KalenderTest : public test::NavTenant {
protected:
    void SetUp() override {
        NavTenant::SetUp();
        test::createSchemaTables(*db, {"aufgaben", "person", "kennzeichen", "auftrag", "auftragdetail", "papierkorb", "aufuser"});
        // task() assigns every task to person 7, whose code AB stands before the subject in the
        // week view.
        db->exec(t("INSERT INTO person (per_nid, per_ckz, per_cname, per_nadrid) VALUES (7, 'AB', 'Anna Berg', 0), (8, 'CD', 'Carl Dorn', 0)"));
        // show() depends on this registration, because it looks the calendar up through viewFor().
        navigator::views::registerListViews();
    }
    // The id is chosen by the test because the drawn label is named after it. The private tasks
    // below name the same user as owner and as privateUser.
    void task(qint64 id, const QDate& date, const char* time, const QDateTime& end, const char* subject, qint64 owner = kUser,
              bool privat = false, qint64 privateUser = 0) {
        db->exec(t("INSERT INTO aufgaben (auf_nid, auf_ntyp, auf_ddate, auf_ctime, auf_tdateend, auf_cbetreff, auf_nuser, auf_nperid, "
                   "auf_lprivat, auf_nuser2) VALUES (?, 1, ?, ?, ?, ?, ?, 7, ?, ?)"),
                 {id, date, t(time), end, t(subject), owner, privat, privateUser});
    }
    // view takes the values of the toolbar group: 4 is the month and 3 the week of seven days.
    navigator::lists::ListRequest request(int view, const QDate& date) {
        navigator::lists::ListRequest r;
        r.db = db.get();
        r.typeCode = 27;
        r.nodeKey = t("AUFG");
        r.table = t("aufgaben");
        r.idField = t("auf_nid");
        r.userId = kUser;
        r.taskUser = kUser;
        r.calendarView = view;
        r.date = date;
        return r;
    }
    // Builds the task list as the list area does and shows the calendar over it.
    KalenderView& show(navigator::lists::ListRequest r, int width = 1200, int height = 760) {
        navigator::lists::BuiltList built = navigator::lists::buildList(r, navigator::lists::FolderSet::read(*db));
        // The columns are set up before the rows are fetched, and the fetch uses the same kinds,
        // so values and columns match.
        rows = navigator::lists::ResultSet(built.query->resultNames(), built.query->resultKinds(), built.query->idColumn());
        rows.setRows(navigator::lists::ResultSet::fetch(*db, built.query->render(), built.query->resultKinds()));
        // The view request only points to the list request and the rows, so both are kept in the
        // fixture and not in this call. The move comes after buildList(), the last use of r. As r
        // is a copy, a test can change its own request and call show() again.
        request_ = std::move(r);
        ViewRequest vr;
        vr.list = &request_;
        vr.rows = &rows;
        vr.choose = [this](qint64 id) { chosen.push_back(id); };
        const ViewEntry* entry = viewFor(vr);
        EXPECT_TRUE(entry && entry->name == u"kalender" && entry->overList);
        // The view is made on the first call only. Later calls refresh the same one, so their
        // width and height have no effect.
        if (!view) {
            view.reset(static_cast<KalenderView*>(entry->make(nullptr)));
            view->resize(width, height);
            view->show();
        }
        view->refresh(vr);
        QApplication::processEvents();
        return *view;
    }
    // The label is looked up by name at each call, so tests need not keep pointers across a
    // refresh. Null means that there is no canvas yet or that the entry is not drawn, which is how
    // tests prove an entry hidden.
    QLabel* box(const QString& name) const { return view->leinwand() ? view->leinwand()->findChild<QLabel*>(name) : nullptr; }

    // rows and request_ are declared before view and so are destroyed after it; the view was given
    // pointers to both.
    navigator::lists::ResultSet rows;
    navigator::lists::ListRequest request_;
    std::unique_ptr<KalenderView> view;
    // Ids in the order in which the view reported them; the last one is the current choice.
    std::vector<qint64> chosen;
};

// The month view: private entries by the setting, a birthday opening its address, an entry
// chosen by its focus and opened by a double click, a day's double click making a new entry.
TEST_P(KalenderTest, MonthViewEntries) {
    const QDate day(2026, 3, 10);
    task(1, day, "09:00", QDateTime(day, QTime(10, 0)), "Rundgang");
    task(2, day, "11:00", QDateTime(day, QTime(12, 0)), "Arzt", 8, true, 8);
    task(3, day, "13:00", QDateTime(day, QTime(14, 0)), "Eigenes", kUser, true, kUser);
    // This entry comes from an address and not from a task: a birth date in 1980 must show up in
    // March 2026.
    db->exec(t("INSERT INTO adresse (adr_nid, adr_cvname, adr_cname, adr_dgeb) VALUES (40, 'Eva', 'Klein', ?)"), {QDate(1980, 3, 12)});
    task(5, day.addDays(1), "08:00", QDateTime(day.addDays(1), QTime(9, 0)), "Markiert");
    db->exec(t("INSERT INTO kennzeichen (ken_nid, ken_ncolor) VALUES (3, ?)"), {qint64(0x2020C0)});
    db->exec(t("UPDATE aufgaben SET auf_nkz = 3 WHERE auf_nid = 5"));
    // Task 1 is filed in a folder with a picture; an address with the same id in another.
    QImage picture(16, 16, QImage::Format_RGB32);
    picture.fill(Qt::green);
    const QString file = folder.filePath(t("ordner.png"));
    ASSERT_TRUE(picture.save(file));
    db->exec(t("INSERT INTO kategorien (kat_nid, kat_ntyp, kat_ctext, kat_mpict) VALUES (60, 27, 'Kunden', ?), (61, 1, 'Adressen', ?)"),
             {file, file});
    // Both filings have entry id 1. Only the type in akt_nstatus, 27 for the task and 1 for the
    // address, tells them apart, so task 1 gets one picture and no Termin1_Bild2.
    db->exec(t("INSERT INTO katzuordnung (akt_nid, akt_nkatid, akt_nzuord, akt_nstatus) VALUES (1, 60, 1, 27), (2, 61, 1, 1)"));
    RecordingForms forms({t("adresse"), t("aufgab")});

    navigator::lists::ListRequest r = request(4, day);
    // At 0 private tasks stay visible but lose their subject, the user's own included. At 1, set
    // further down, the other user's private task vanishes and the user's own shows its subject.
    r.settings.insert(t("Private Termine ausblenden"), t("0"));
    KalenderView& v = show(r);
    shot(v, t("kalender_monat"));
    // 0 days stands for the month view.
    EXPECT_EQ(v.tage(), 0);
    ASSERT_TRUE(box(t("Termin1")));
    EXPECT_EQ(box(t("Termin1"))->text(), t("Rundgang"));
    ASSERT_TRUE(box(t("Termin2")));
    EXPECT_EQ(box(t("Termin2"))->text(), t("Privat"));
    EXPECT_EQ(box(t("Termin3"))->text(), t("Privat"));
    EXPECT_TRUE(box(t("Termin2"))->font().italic());  // another user's entry
    EXPECT_FALSE(box(t("Termin1"))->font().italic());
    QLabel* filed = box(t("Termin1_Bild1"));
    ASSERT_TRUE(filed);
    EXPECT_EQ(filed->toolTip(), t("Kunden"));
    EXPECT_EQ(filed->geometry(), QRect(57, 20, 20, 20));
    // The text moves right by the width of the picture: 57 + 20 = 77.
    EXPECT_EQ(box(t("Termin1"))->x(), 77);
    EXPECT_FALSE(box(t("Termin1_Bild2")));
    // The marking's colour with a readable text; an entry without marking stays transparent.
    ASSERT_TRUE(box(t("Termin5")));
    EXPECT_TRUE(box(t("Termin5"))->autoFillBackground());
    // 0x2020C0 is read with red in the high byte: red 0x20, green 0x20, blue 0xC0. Read the other
    // way round it would be a strong red.
    EXPECT_EQ(box(t("Termin5"))->palette().color(QPalette::Window), QColor(0x20, 0x20, 0xC0));
    EXPECT_EQ(box(t("Termin5"))->palette().color(QPalette::WindowText), QColor(Qt::white));
    EXPECT_FALSE(box(t("Termin1"))->autoFillBackground());

    r.settings.insert(t("Private Termine ausblenden"), t("1"));
    show(r);
    EXPECT_FALSE(box(t("Termin2")));
    ASSERT_TRUE(box(t("Termin3")));
    EXPECT_EQ(box(t("Termin3"))->text(), t("Eigenes"));

    // A birthday label is named after the address id plus a suffix, so it cannot be taken for task
    // 40.
    QLabel* birthday = box(t("Termin40_0"));
    ASSERT_TRUE(birthday);
    QTest::mouseDClick(birthday, Qt::LeftButton);
    ASSERT_EQ(forms.calls.size(), 1u);
    EXPECT_EQ(forms.calls[0].form, t("adresse"));
    EXPECT_EQ(forms.calls[0].args, (QVariantList{qint64(40)}));

    // A single click only chooses the entry; the second recorded call must come from the double
    // click that follows.
    QTest::mouseClick(box(t("Termin1")), Qt::LeftButton);
    ASSERT_FALSE(chosen.empty());
    EXPECT_EQ(chosen.back(), 1);
    QTest::mouseDClick(box(t("Termin1")), Qt::LeftButton);
    ASSERT_EQ(forms.calls.size(), 2u);
    EXPECT_EQ(forms.calls[1].form, t("aufgab"));
    EXPECT_EQ(forms.calls[1].args, (QVariantList{qint64(1)}));

    // Type 27 makes appointments: kind 1 on the day, no time.
    QWidget* cell = nullptr;
    // Day cells are found by the date in their tag property. A widget without a tag gives an
    // invalid date and does not match.
    for (QWidget* w : v.leinwand()->findChildren<QWidget*>())
        if (w->property("tag").toDate() == QDate(2026, 3, 11))
            cell = w;
    ASSERT_TRUE(cell);
    QTest::mouseDClick(cell, Qt::LeftButton, {}, QPoint(cell->width() / 2, cell->height() - 3));
    ASSERT_EQ(forms.calls.size(), 3u);
    EXPECT_EQ(forms.calls[2].args, (QVariantList{0, qint64(0), QDate(2026, 3, 11), QString(), 1}));
}

// The week view: the hour scroll shows an early entry, a long one reaches midnight, two
// overlapping ones share the column, a slot's double click carries its time.
TEST_P(KalenderTest, WeekViewSlots) {
    const QDate day = QDate::currentDate();  // the month control starts on today
    task(1, day, "06:00", QDateTime(day, QTime(7, 0)), "Früh");
    task(2, day, "22:00", QDateTime(day.addDays(1), QTime(2, 0)), "Nacht");
    task(3, day, "09:00", QDateTime(day, QTime(11, 0)), "Lang");
    task(4, day, "10:00", QDateTime(day, QTime(10, 30)), "Kurz");
    RecordingForms forms({t("aufgab")});
    KalenderView& v = show(request(3, day), 1400, 900);
    shot(v, t("kalender_woche"));
    EXPECT_EQ(v.tage(), 7);
    ASSERT_TRUE(v.rollbalken());
    // The scroll bar's value is the first visible hour. Task 1 ends at 07:00, just where the view
    // begins, and therefore has no label yet.
    EXPECT_EQ(v.rollbalken()->value(), 7);
    EXPECT_FALSE(box(t("Termin1")));
    QLabel* night = box(t("Termin2"));
    ASSERT_TRUE(night);
    // QRect::bottom() is the last row inside the box, hence the + 1. Midnight lies at 17 hours x
    // 40 pixels = 680.
    EXPECT_EQ(night->geometry().bottom() + 1, (24 - 7) * 40);
    EXPECT_EQ(night->text(), t("AB:Nacht"));
    QLabel *lang = box(t("Termin3")), *kurz = box(t("Termin4"));
    ASSERT_TRUE(lang && kurz);
    EXPECT_EQ(lang->x(), 5);
    EXPECT_EQ(lang->width(), kurz->width());
    // The tasks overlap from 10:00 to 10:30, so they stand side by side at equal width and must
    // not touch.
    EXPECT_GT(kurz->x(), lang->x() + lang->width());
    EXPECT_TRUE(v.leinwand()->findChild<QWidget*>(t("Termin2_Dauer")));

    v.rollbalken()->setValue(6);
    QApplication::processEvents();
    ASSERT_TRUE(box(t("Termin1")));
    EXPECT_EQ(box(t("Termin1"))->y(), 1);

    QWidget* slot = nullptr;
    // Each day has its own leer3, the third slot, and the date at the start of the tag selects the
    // day. With first hour 6 the slot begins at 06:00 + 2 x 30 minutes = 07:00, the time expected
    // in the call below.
    for (QWidget* w : v.leinwand()->findChildren<QWidget*>(t("leer3")))
        if (w->property("tag").toString().startsWith(day.toString(t("dd.MM.yyyy"))))
            slot = w;
    ASSERT_TRUE(slot);
    QTest::mouseDClick(slot, Qt::LeftButton);
    ASSERT_FALSE(forms.calls.empty());
    EXPECT_EQ(forms.calls.back().args, (QVariantList{0, qint64(0), day, t("07:00"), 1}));

    // A day outside the listed period draws without entries and without a new query.
    v.monatsauswahl()->setSelectedDate(day.addDays(70));
    emit v.monatsauswahl()->clicked(day.addDays(70));
    QApplication::processEvents();
    EXPECT_FALSE(box(t("Termin3")));
}

// The toolbar's "kalender" group: a calendar value draws the task list as a calendar, "Liste"
// gives the list back.
TEST_P(KalenderTest, ChosenFromTheToolbar) {
    frame::appContext().user.nuserlogin = 1;  // the administrator: every group and right
    const QDate today = QDate::currentDate();
    // Owner 1 matches the login set above.
    task(1, today, "09:00", QDateTime(today, QTime(10, 0)), "Rundgang", 1);
    // The hook hands each node selection to the list area of its form. It outlasts the window,
    // which is destroyed at the end of the inner block, and is reset only after that.
    navigator::setListBuilder([](navigator::MainForm& f, const navigator::NodeSelection& s) { navigator::ListArea::of(f).show(s); });
    {
        navigator::Hauptfrm window(*db, QStringLiteral(MIVO_SHIPPED_MENUBAUM));
        navigator::EntryCommands::attach(window);
        window.resize(1500, 950);
        window.show();
        navigator::MainForm& form = window.haupt();
        test::clickNode(form, t("Verwaltung"), t("AUFG"));
        auto* calendar = window.toolbar().findChild<navigator::ToolbarOptionGroup*>(t("kalender"));
        ASSERT_TRUE(calendar);
        calendar->option(4)->click();
        QApplication::processEvents();
        auto* month = qobject_cast<KalenderView*>(form.shownView());
        ASSERT_TRUE(month);
        EXPECT_EQ(month->tage(), 0);
        // The chosen value is also kept in the local settings, as text.
        EXPECT_EQ(settings->getsetting(t("kalender"), QString()).toString(), t("4"));
        QLabel* entry = month->leinwand()->findChild<QLabel*>(t("Termin1"));
        ASSERT_TRUE(entry);
        // The focused entry becomes the list's current row.
        QTest::mouseClick(entry, Qt::LeftButton);
        const navigator::ListArea& area = navigator::ListArea::of(form);
        ASSERT_TRUE(area.model());
        EXPECT_EQ(area.model()->ticked(), (std::vector<qint64>{1}));
        calendar->option(2)->click();
        QApplication::processEvents();
        // Changing from one calendar value to another keeps the same view and only changes its
        // number of days, here 5 for value 2.
        ASSERT_EQ(form.shownView(), month);
        EXPECT_EQ(month->tage(), 5);
        // Value 5 is the list: no view lies over it any more, and the task is still listed.
        calendar->option(5)->click();
        QApplication::processEvents();
        EXPECT_EQ(form.shownView(), nullptr);
        EXPECT_EQ(test::listedIds(area), (std::vector<qint64>{1}));
    }
    navigator::setListBuilder({});
}

INSTANTIATE_TEST_SUITE_P(Engines, KalenderTest, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
