/*
 * Turns a day's break windows into sorted moments and signals each one when the clock passes it.
 * pruefen() drives this: its first call only loads the day and sets the mark, and later calls
 * signal what lies after the last look and up to now. A changed date loads the new day after the
 * old list has been worked through. The database is read only when a day is loaded.
 */
#include "time/imports/Pausenhupe.h"

#include "time/Modellabfrage.h"
#include "time/Zeittext.h"

#include <algorithm>

namespace mivo::time::imports {

std::vector<QDateTime> pausensignale(const std::array<QString, 4>& fenster, const QDate& tag) {
    std::vector<QDateTime> momente;
    for (const QString& text : fenster) {
        const auto f = pausenfenster(text);
        if (!f)
            continue;
        const QDateTime von(tag, f->von);
        QDateTime bis(tag, f->bis);
        // A window from 22:00 to 02:00 gets its end on the next day; equal times stay one moment.
        if (bis < von)
            bis = bis.addDays(1);
        momente.push_back(von);
        momente.push_back(bis);
    }
    std::sort(momente.begin(), momente.end());
    // Needs the sorted list. Windows 09:00-09:15 and 09:15-09:30 share 09:15, which then signals
    // once.
    momente.erase(std::unique(momente.begin(), momente.end()), momente.end());
    return momente;
}

Pausenhupe::Pausenhupe(db::Database& db, qint64 modell, qint64 person, Uhr uhr, Signal signal)
    : db_(db), modell_(modell), person_(person), uhr_(std::move(uhr)), signal_(std::move(signal)) {
    if (!uhr_)
        uhr_ = [] { return QDateTime::currentDateTime(); };
}

void Pausenhupe::tagLesen(const QDate& tag) {
    tag_ = tag;
    heute_.clear();
    Modellabfrage abfrage(db_);
    std::array<QString, 4> fenster;
    if (modell_ > 0) {
        const Arbeitsmodell& m = abfrage.modell(modell_);
        const int zeile = tageszeileWaehlen(m, tag, abfrage.istFeiertag(tag)).second;
        if (zeile >= 0)
            fenster = m.zeilen[std::size_t(zeile)].pausen;
    } else if (person_ > 0) {
        const Tagesmodell t = abfrage.wotag(tag, {}, person_);
        if (t.modell.id > 0)
            fenster = t.zeile().pausen;
    }
    heute_ = pausensignale(fenster, tag);
}

int Pausenhupe::pruefen() {
    const QDateTime jetzt = uhr_();
    if (!tag_.isValid()) {
        tagLesen(jetzt.date());
        zuletzt_ = jetzt;
        return 0;
    }
    int gegeben = 0;
    // Moments of the day read (a window past midnight included) up to now.
    for (const QDateTime& m : heute_)
        if (m > zuletzt_ && m <= jetzt) {
            // Without a signal function the moment still counts in the result.
            if (signal_)
                signal_(m);
            ++gegeben;
        }
    zuletzt_ = jetzt;
    if (jetzt.date() != tag_) {
        tagLesen(jetzt.date());
        // Today's moments already passed in the step over midnight are not given late.
    }
    return gegeben;
}

QDateTime Pausenhupe::naechstes() const {
    for (const QDateTime& m : heute_)
        if (m > zuletzt_)
            return m;
    return {};
}

}  // namespace mivo::time::imports
