#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QTime>
#include <optional>
#include <vector>

// The time rules of the task editor: the start of a new entry, the end-time list, the lead list.
namespace mivo::office {

// A new entry without a given time starts at the next half hour, or the next full hour from
// half past on (10:29 gives 10:30, 10:30 gives 11:00); from 23:30 on, midnight of the next day.
QDateTime naechsterBeginn(const QDateTime& jetzt);

// "hh:mm", "h:mm" or without the colon ("930", "1030"; also "hh:mm:ss", read to the minute); nullopt
// when it is no time of day.
std::optional<QTime> uhrzeitLesen(const QString& text);
QString uhrzeitText(const QTime& zeit);

// The end-time list: first the current end, then start plus 30, 60, ..., 720 minutes with
// their duration. Entry k (from 1) lies 30 * k minutes after the start.
QStringList endzeitListe(const QTime& beginn, const QTime& ende);
// The minutes an end-time entry lies after the start: 30 * index, 30 for the first entry
// (the current end) or none (-1).
int endzeitDauer(int index);

// One entry of the lead list: its text and the lead in seconds.
struct Vorlauf {
    QString text;
    qint64 sekunden = 0;
};
// 15, 30, 45 minutes; 1 to 23 hours; 1 to 6 days; 1 to 6 weeks.
const std::vector<Vorlauf>& vorlaufListe();
// The entry text of a lead of that many minutes (the list's own wording where it has one).
QString vorlaufText(qint64 minuten);
// The lead list of an entry whose reminder lies `sekunden` before its start, and the entry to
// select: the list's own entry with exactly that lead (in whole minutes, half a minute counting
// up); a positive lead not on the list comes as an entry of its own behind the list's, so that
// opening and saving never moves a stored reminder; no positive lead selects the first.
struct VorlaufWahl {
    std::vector<Vorlauf> eintraege;
    int index = 0;
};
VorlaufWahl vorlaufWaehlen(qint64 sekunden);

}  // namespace mivo::office
