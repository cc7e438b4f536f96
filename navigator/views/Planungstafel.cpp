/*
 * Loads the data of the planning board from the database and works out the place, size and colour
 * of each day plan's box. loadBoard reads everything into one BoardData; boardBoxes then works on
 * that and on the modelStart function, which modelStartOf can supply. boardBoxes keeps a register
 * of the boxes placed so far and compares each new box with it, so the order of days, workers and
 * plans decides the result. Changing the order of the plans or workers in loadBoard can therefore
 * move boxes.
 */
#include "navigator/views/Planungstafel.h"

#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"
#include "time/ZeitDienste.h"
#include "navigator/lists/BoardDrop.h"
#include "navigator/lists/ListCaseParts.h"

#include <QSqlQuery>
#include <QTime>
#include <algorithm>
#include <cmath>
#include <map>

namespace mivo::navigator::views {

namespace F = mivo::fields;
namespace T = F::tagplan;
namespace I = F::istzeit;
namespace A = F::auftrag;
namespace P = F::person;

namespace {

constexpr int kProjectKind = 777;
constexpr int kWorkerKind = 2;
// The 960 minutes from midnight to 16:00 fill the width of one day cell; with a cell 96 pixels
// wide, 480 minutes become 48 pixels.
constexpr double kCellMinutes = 960;
constexpr double kDefaultMinutes = 480;
constexpr int kRunning = 1, kFinished = 2, kInterrupted = 3, kResumed = 4, kGo = 8;

// "hh:mm" as minutes after midnight; anything else is no time.
std::optional<int> minutesOf(const QString& text) {
    const QTime t = QTime::fromString(text.trimmed().left(5), QStringLiteral("HH:mm"));
    if (!t.isValid())
        return std::nullopt;
    return t.hour() * 60 + t.minute();
}

// A stored moment; the empty date (0001-01-01) reads as none.
QDateTime momentOf(const QVariant& v) {
    const QDateTime t = lists::readMoment(v);
    return t.isValid() && t.date().year() > 1 ? t : QDateTime();
}

// A box already placed, in pixels from the left edge of its day. covers includes both ends: a box
// at 42 with length 48 covers 42 to 89, so one that starts at 90 is clear of it.
struct Registered {
    QDate date;
    qint64 worker = 0, project = 0;
    double start = 0, length = 0;
    bool covers(double x) const { return x >= start && x <= start + length - 1; }
};

}  // namespace

BoardData loadBoard(db::Database& db, const QDate& firstDay) {
    BoardData d;
    d.firstDay = firstDay;
    const QDate end = firstDay.addDays(kBoardLoadedDays);
    const QString live = db.falseLiteral();
    // sqlText fills the {} marks, then arg puts in the boolean literals. Here %1 is true and %2
    // false, while in the queries below %1 is false. The comparison with 0001-01-01 leaves out
    // projects with an empty date.
    QSqlQuery projects = db.exec(
        db::sqlText(u"SELECT {}, {} FROM {} WHERE {} = ? AND {} = %1 AND {} = %2 AND {} > ? AND \"row_deleted\" = %2 "
                    "ORDER BY {}, {}",
                    A::auf_nid, A::auf_cfaufnr, A::kTable, A::auf_nstatus, A::auf_lplanen, A::auf_lber, A::auf_deing,
                    A::auf_cfaufnr, A::auf_nid)
            .arg(db.trueLiteral(), live),
        {kProjectKind, QDate(1, 1, 1)});
    while (projects.next())
        d.projects.push_back({projects.value(0).toLongLong(), projects.value(1).toString().trimmed()});
    QSqlQuery workers = db.exec(db::sqlText(u"SELECT {}, {} FROM {} WHERE {} = ? AND {} = %1 AND \"row_deleted\" = %1 ORDER BY {}, {}",
                                            P::per_nid, P::per_cname, P::kTable, P::per_nart, P::per_lerledigt, P::per_cname,
                                            P::per_nid)
                                    .arg(live),
                                {kWorkerKind});
    while (workers.next())
        d.workers.push_back({workers.value(0).toLongLong(), workers.value(1).toString().trimmed()});
    // The period is half open, the end day itself excluded. The left join keeps a day plan whose
    // project is missing or deleted; its number is then null and gets no entry in projectNumbers.
    QSqlQuery plans = db.exec(
        db::sqlText(u"SELECT t.{}, t.{}, t.{}, t.{}, t.{}, t.{}, t.{}, t.{}, t.{}, t.{}, a.{} FROM {} t "
                    "LEFT JOIN {} a ON a.{} = t.{} AND a.\"row_deleted\" = %1 "
                    "WHERE t.{} >= ? AND t.{} < ? AND t.\"row_deleted\" = %1 ORDER BY t.{}, t.{}, t.{}, t.{}",
                    T::tag_nid, T::tag_dfert, T::tag_tstart, T::tag_nsoll2, T::tag_nperid1, T::tag_narbid, T::tag_naufid,
                    T::tag_nraff, T::tag_lschnell, T::tag_tist, A::auf_cfaufnr, T::kTable, A::kTable, A::auf_nid, T::tag_naufid,
                    T::tag_dfert, T::tag_dfert, T::tag_dfert, T::tag_nsort, T::tag_narbid, T::tag_nid)
            .arg(live),
        {firstDay, end});
    while (plans.next()) {
        BoardPlan p;
        p.id = plans.value(0).toLongLong();
        p.date = momentOf(plans.value(1)).date();
        p.start = plans.value(2).toString().trimmed();
        p.planned = plans.value(3).toDouble();
        p.worker = plans.value(4).toLongLong();
        p.step = plans.value(5).toLongLong();
        p.project = plans.value(6).toLongLong();
        p.condensed = plans.value(7).toLongLong();
        p.quick = plans.value(8).toBool();
        p.actual = plans.value(9).toDouble();
        if (!plans.value(10).isNull())
            d.projectNumbers.insert(p.project, plans.value(10).toString().trimmed());
        d.plans.push_back(std::move(p));
    }
    // Bookings are chosen by the date of their day plan, not by their own, so a booking made
    // outside the period still counts for a plan inside it.
    QSqlQuery bookings = db.exec(
        db::sqlText(u"SELECT i.{}, i.{}, i.{}, i.{}, i.{} FROM {} i JOIN {} t ON t.{} = i.{} AND t.\"row_deleted\" = %1 "
                    "WHERE t.{} >= ? AND t.{} < ? AND i.\"row_deleted\" = %1 ORDER BY i.{}, i.{}",
                    I::ist_ntagid, I::ist_nperid, I::ist_nart, I::ist_ddatum, I::ist_tbeginn, I::kTable, T::kTable, T::tag_nid,
                    I::ist_ntagid, T::tag_dfert, T::tag_dfert, I::ist_ddatum, I::ist_nid)
            .arg(live),
        {firstDay, end});
    while (bookings.next())
        d.bookings.push_back({bookings.value(0).toLongLong(), bookings.value(1).toLongLong(), bookings.value(2).toInt(),
                              momentOf(bookings.value(3)), momentOf(bookings.value(4))});
    return d;
}

const std::array<QColor, kBoardListedProjects>& boardPalette() {
    static const std::array<QColor, kBoardListedProjects> colours = {
        QColor(30, 30, 250),   QColor(176, 196, 222), QColor(30, 144, 255), QColor(245, 245, 220), QColor(255, 215, 0),
        QColor(205, 133, 63),  QColor(128, 128, 0),   QColor(165, 42, 42),  QColor(255, 182, 193), QColor(238, 130, 238),
        QColor(199, 21, 133),  QColor(173, 255, 47),  QColor(255, 0, 0),    QColor(0, 255, 0),     QColor(0, 0, 255),
        QColor(255, 255, 0),   QColor(255, 0, 255),   QColor(0, 255, 255),  QColor(128, 0, 0),     QColor(0, 128, 0),
        QColor(0, 0, 128),     QColor(128, 128, 0),   QColor(128, 0, 128),  QColor(0, 128, 128)};
    return colours;
}

QColor boardStateColour(bool booked, bool quick, bool exceeded) {
    if (!booked)
        return QColor(222, 222, 222);
    if (exceeded)
        return QColor(250, 140, 120);
    return quick ? QColor(50, 228, 228) : QColor(50, 228, 50);
}

std::vector<BoardBox> boardBoxes(const BoardData& data, int cellWidth, int scrolledRows, const ModelStart& modelStart,
                                 const QDateTime& now) {
    const double cw = cellWidth;
    // Day plans by date and worker, and bookings by day plan and by worker, in cursor order.
    std::map<std::pair<qint64, qint64>, std::vector<const BoardPlan*>> byCell;
    // The maps hold pointers into data, which must not change while this runs. A plan without a
    // worker belongs to no row and gets no box.
    for (const BoardPlan& p : data.plans)
        if (p.worker != 0)
            byCell[{p.date.toJulianDay(), p.worker}].push_back(&p);
    QHash<qint64, std::vector<const BoardBooking*>> onPlan;
    QHash<qint64, std::vector<const BoardBooking*>> goOf;
    for (const BoardBooking& b : data.bookings) {
        onPlan[b.plan].push_back(&b);
        if (b.kind == kGo)
            goOf[b.person].push_back(&b);
    }
    // Time order lets the loops below take the oldest running booking and the first ending after a
    // begin.
    auto byTime = [](const BoardBooking* a, const BoardBooking* b) { return a->at < b->at; };
    for (auto* list : {&onPlan, &goOf})
        for (auto& v : *list)
            std::sort(v.begin(), v.end(), byTime);
    QHash<qint64, int> listed;
    for (int i = 0; i < int(data.projects.size()) && i < kBoardListedProjects; ++i)
        listed.insert(data.projects[std::size_t(i)].id, i);

    std::vector<BoardBox> boxes;
    std::vector<Registered> reg;
    for (int j = 0; j < kBoardLoadedDays; ++j) {
        const QDate date = data.firstDay.addDays(j);
        int z = 0;
        // Rows scrolled away are skipped and register nothing. z also counts a row that has no
        // plan that day, so the row numbers stay the same across the days.
        for (std::size_t w = std::size_t(std::max(scrolledRows, 0)); w < data.workers.size(); ++w) {
            ++z;
            const qint64 worker = data.workers[w].id;
            const auto cell = byCell.find({date.toJulianDay(), worker});
            if (cell == byCell.end())
                continue;
            for (const BoardPlan* plan : cell->second) {
                // Planned minutes.
                double planned = plan->planned < 0 ? cw : plan->planned;
                if (plan->quick)
                    planned = plan->actual;
                const std::vector<const BoardBooking*>& own = onPlan.value(plan->id);
                // A plan without planned time is as long as its worker has been at it: begun at
                // 08:00 and now 09:30 gives 90 minutes. A begin later than now gives 0.
                if (planned == 0) {
                    for (const BoardBooking* b : own)
                        if (b->kind == kRunning && b->person == worker) {
                            planned = std::max<qint64>(0, b->at.secsTo(now) / 60);
                            break;  // the oldest, bookings being in time order
                        }
                }
                // Also reached when no running booking was found; such a box becomes 480 minutes
                // long, half a cell.
                if (planned <= 1)
                    planned = kDefaultMinutes;
                // Start: the fixed start, the end of the project's last box of the day, or the model start.
                bool automatic = false;
                double start = 0;
                if (const auto fixed = minutesOf(plan->start)) {
                    start = *fixed / kCellMinutes * cw;
                } else {
                    automatic = true;
                    const Registered* last = nullptr;
                    // The last match in the register wins, whichever worker it belongs to. So a
                    // project passes down the rows: if one worker's box starts at 42 with length
                    // 48, the next worker's starts at 90.
                    for (const Registered& r : reg)
                        if (r.date == date && r.project == plan->project)
                            last = &r;
                    if (last)
                        start = last->start + last->length;
                    else if (const auto model = minutesOf(modelStart ? modelStart(date, worker) : QString()))
                        start = *model / kCellMinutes * cw;
                }
                const double length = planned / kCellMinutes * cw;
                // Actual minutes from running and resumed bookings, newest first.
                double actual = 0;
                bool booked = false;
                // Each running or resumed booking opens a span that ends at the first finish or
                // interruption not before it. Running 08:00, interrupted 10:00, resumed 10:30 and
                // finished 12:00 give 90 + 120 = 210 minutes, if the endings carry no begin of
                // their own.
                for (auto it = own.rbegin(); it != own.rend(); ++it) {
                    const BoardBooking* b = *it;
                    if (b->person != worker || (b->kind != kRunning && b->kind != kResumed))
                        continue;
                    booked = true;
                    QDateTime begin = b->at, end;
                    for (const BoardBooking* e : own)
                        if (e->person == worker && (e->kind == kFinished || e->kind == kInterrupted) && e->at >= begin) {
                            // A begin time stored with the ending replaces the time of the opening
                            // booking.
                            if (e->begin.isValid())
                                begin = e->begin;
                            end = e->at;
                            break;
                        }
                    // Without such an ending, the worker's next kGo booking on the day of the plan
                    // closes the span, whichever plan it was made on.
                    if (!end.isValid())
                        for (const BoardBooking* g : goOf.value(worker))
                            if (g->at > begin && g->at.date() == date) {
                                end = g->at;
                                break;
                            }
                    // A span still open runs until now, or for a full 24 hours, 1440 minutes, once
                    // the day of its begin is over.
                    if (!end.isValid())
                        end = now.date() > begin.date() ? begin.addSecs(24 * 3600) : now;
                    actual += double(std::max<qint64>(0, begin.secsTo(end) / 60));
                }
                // Work that has begun keeps its start; only unbooked boxes without a fixed start
                // are moved aside.
                if (booked)
                    automatic = false;
                const QColor state = boardStateColour(booked, plan->quick, actual > planned);
                // Automatic placement after the worker's other boxes of the day, at most 20 moves.
                if (automatic) {
                    // Behind one box the next may be in the way, so the search starts over after
                    // each move. With a box at 42 of length 48, a new one at 42 moves to 90. The
                    // limit ends the search even without a free place.
                    for (int moves = 0; moves < 20; ++moves) {
                        const Registered* hit = nullptr;
                        for (const Registered& r : reg)
                            if (r.date == date && r.worker == worker && (r.covers(start) || r.covers(start + length - 1))) {
                                hit = &r;
                                break;
                            }
                        if (!hit)
                            break;
                        start = hit->start + hit->length;
                    }
                }
                // Counts the project's earlier boxes in the way that day, in any row. With one,
                // the new box takes half the row height and sits in the lower half; earlier boxes
                // keep their size. It is registered only afterwards, or it would count itself.
                int n = 0;
                for (const Registered& r : reg)
                    if (r.date == date && r.project == plan->project && (r.covers(start) || r.covers(start + length - 1)))
                        ++n;
                reg.push_back({date, worker, plan->project, start, length});
                const double h = double(lists::kBoardRowHeight) / (n + 1);
                BoardBox box;
                box.plan = plan->id;
                box.row = z;
                box.day = j + 1;
                // One pixel more than the registered size, so the edges of adjoining boxes
                // overlap.
                box.rect = QRectF(lists::boardDayX(j, cellWidth), lists::boardRowY(z) + n * h, length + 1, h + 1);
                const auto colour = listed.find(plan->project);
                box.fill = colour != listed.end() ? boardPalette()[std::size_t(*colour)] : state;
                box.toolTip = data.projectNumbers.value(plan->project);
                box.start = start;
                box.length = length;
                boxes.push_back(std::move(box));
            }
        }
    }
    return boxes;
}

// The returned function keeps a reference to db, so db must outlive it. Without the service the
// function is empty, which boardBoxes tests before calling it.
ModelStart modelStartOf(db::Database& db) {
    const auto& wotag = time::zeitDienste().wotag;
    if (!wotag)
        return {};
    return [&db, wotag](const QDate& date, qint64 worker) { return wotag(db, date, QString(), worker, 0).zeile().von; };
}

}  // namespace mivo::navigator::views
