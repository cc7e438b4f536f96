#pragma once

#include <QDateTime>
#include <QString>
#include <array>

namespace mivo::time {

inline const char* const kRundungSection = "Rundung";

// The firm's rounding rules of come and go times, section "Rundung" of the global settings.
struct Rundungsregeln {
    int spaet1 = 0;
    int intervall1 = 15;
    int spaet2 = 0;
    int intervall2 = 15;
    struct Ausnahme {
        QString von = QStringLiteral("00:00");
        QString bis = QStringLiteral("00:00");
        QString buchen = QStringLiteral("00:00");
    };
    std::array<Ausnahme, 5> ausnahmen;
    bool generell = false;       // "Zeiten generell nicht runden": only the exception windows act
    bool beiToleranz = false;    // "Bei Toleranz nicht runden": a time within the tolerance stays

    // Read with their defaults at each call.
    static Rundungsregeln lesen();
    // Writes the twenty keys in their order; false when one was not written.
    bool speichern() const;
};

// The intervals the form offers, in minutes.
inline constexpr std::array<int, 4> kIntervalle = {5, 10, 15, 30};

// `rundzeit(ttime, lend)`: an exception window (von <> bis) holding the time gives its fixed
// time; else, unless switched off, a come time goes to the interval mark at or before it when
// it lies within the tolerance after the mark, else to the next mark; a go time goes to the
// next mark when it lies within the tolerance before it, else to the mark at or before it.
// The date stays.
QDateTime rundzeit(const QDateTime& zeit, bool ende, const Rundungsregeln& regeln);
QDateTime rundzeit(const QDateTime& zeit, bool ende = false);

// `ZeitenWerdenGerundet()`: true while the rules change booking times.
bool zeitenWerdenGerundet(const Rundungsregeln& regeln);
bool zeitenWerdenGerundet();

// The exception boxes' correction while typing: an hour from 24 up makes "00:" with the
// minutes, a minute from 60 up the hours with ":00".
QString zeitKorrigieren(const QString& text);

}  // namespace mivo::time
