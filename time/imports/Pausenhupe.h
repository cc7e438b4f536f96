#pragma once

#include <QDateTime>
#include <QString>

#include <array>
#include <functional>
#include <vector>

namespace mivo::db {
class Database;
}

namespace mivo::time::imports {

// The moments of a day's break windows: each window's start and end, in time order; a window
// ending before its start ends on the next day. Texts that hold no window are skipped.
std::vector<QDateTime> pausensignale(const std::array<QString, 4>& fenster, const QDate& tag);

// The break signal without its window: at every start and end of today's break windows it
// gives the signal once. The windows are those of the model row that applies today, of the
// model given or else of the person's model; without a model there is no signal.
class Pausenhupe {
public:
    using Uhr = std::function<QDateTime()>;
    using Signal = std::function<void(const QDateTime& moment)>;

    Pausenhupe(db::Database& db, qint64 modell, qint64 person, Uhr uhr, Signal signal);

    // One look at the clock: signals every moment reached since the last look (none that had
    // passed before the first look), then reads the next day's windows when the date changed.
    // Returns how many signals were given.
    int pruefen();
    // Today's moments, and the next one still to come (invalid when none is left).
    const std::vector<QDateTime>& heute() const { return heute_; }
    QDateTime naechstes() const;

private:
    void tagLesen(const QDate& tag);

    db::Database& db_;
    qint64 modell_;
    qint64 person_;
    Uhr uhr_;
    Signal signal_;
    QDate tag_;
    QDateTime zuletzt_;
    std::vector<QDateTime> heute_;
};

}  // namespace mivo::time::imports
