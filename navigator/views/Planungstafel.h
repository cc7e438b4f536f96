#pragma once

#include <QColor>
#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QRectF>
#include <QString>
#include <array>
#include <functional>
#include <vector>

namespace mivo::db {
class Database;
}

namespace mivo::navigator::views {

// The planning board (`zeitenplan2`) without its widgets: what `refresh_planung` loads and
// where `makebox2` puts each box. The geometry is the one of lists::boardCell.

// A project to be planned (`curauftrag`), in display order.
struct BoardProject {
    qint64 id = 0;
    QString number;
};
// A board row (`curkapatag1`): an active worker.
struct BoardWorker {
    qint64 id = 0;
    QString name;
};
// A day plan of the board's period (`curtagplan`), in cursor order.
struct BoardPlan {
    qint64 id = 0;
    QDate date;
    QString start;         // tag_tstart hh:mm, may be empty
    double planned = 0;    // tag_nsoll2, minutes per worker
    qint64 worker = 0;     // tag_nperid1
    qint64 step = 0;       // tag_narbid
    qint64 project = 0;    // tag_naufid
    qint64 condensed = 0;  // tag_nraff
    bool quick = false;    // tag_lschnell
    double actual = 0;     // tag_tist, minutes
};
// A booking on a loaded day plan (`curistzeit`).
struct BoardBooking {
    qint64 plan = 0;
    qint64 person = 0;
    int kind = 0;
    QDateTime at;     // ist_ddatum
    QDateTime begin;  // ist_tbeginn, may be invalid
};

struct BoardData {
    QDate firstDay;
    std::vector<BoardProject> projects;   // every project to be planned; the panel lists the first 24
    std::vector<BoardWorker> workers;
    std::vector<BoardPlan> plans;
    std::vector<BoardBooking> bookings;
    QHash<qint64, QString> projectNumbers;  // numbers of every project a loaded day plan names
};

inline constexpr int kBoardLoadedDays = 43;   // boxes for the first day and the 42 after it
inline constexpr int kBoardListedProjects = 24;

// Projects marked for planning, active workers, the day plans of the 43 days from `firstDay`
// and their bookings.
BoardData loadBoard(db::Database& db, const QDate& firstDay);

// Fill colours of the 24 listed projects, in list order (text and frame are black).
const std::array<QColor, kBoardListedProjects>& boardPalette();
// The colour of a box without a listed project: grey without bookings, green booked within
// the planned time (cyan for a quick job), red over it.
QColor boardStateColour(bool booked, bool quick, bool exceeded);

// One drawn box.
struct BoardBox {
    qint64 plan = 0;
    int row = 0;  // visible board row from 1
    int day = 0;  // day column from 1
    QRectF rect;
    QColor fill;
    QString toolTip;
    double start = 0, length = 0;  // register: offset and length in pixels within the day
};

// The model start time (azd_cvon, hh:mm, empty without a model) of a worker on a date.
using ModelStart = std::function<QString(const QDate&, qint64 worker)>;

// The boxes of the board for the workers after the first `scrolledRows`, day by day and within
// a day row by row in cursor order; `now` is the end of running bookings.
std::vector<BoardBox> boardBoxes(const BoardData& data, int cellWidth, int scrolledRows, const ModelStart& modelStart,
                                 const QDateTime& now);

// The model start through the working-time services, or midnight when they are missing.
ModelStart modelStartOf(db::Database& db);

}  // namespace mivo::navigator::views
