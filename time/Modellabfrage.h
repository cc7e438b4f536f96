#pragma once

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <array>
#include <optional>
#include <vector>

namespace mivo::db {
class Database;
}

namespace mivo::time {

// Day kinds of the model rows and surcharge bands.
enum Tagesart : int {
    kMontag = 1,
    kSonntag = 7,
    kMoFr = 8,
    kFeiertag = 9,
    kHeiligabend = 10,
    kSilvester = 11,
    kAlleTage = 12,
    kFehltage = 13,
    kMaiWochenende = 14,
    kMaiWerktag = 15,
    kFeiertagWerktag = 16,
};
// A public holiday, on a weekend (9) or a weekday (16); a time asked may have made it negative.
constexpr bool istFeiertagsart(int art) {
    const int a = art < 0 ? -art : art;
    return a == kFeiertag || a == kFeiertagWerktag;
}
// The texts of the day-kind list, kind 1 first.
const QStringList& tagesartTexte();

// One day row of a model (`arbeitszeitdetails`).
struct Tagzeile {
    qint64 id = 0;
    int art = 0;
    QString von, bis;
    double stunden = 0;
    std::array<QString, 4> pausen;
};

// A model with its rows in key order (`curarbeit`).
struct Arbeitsmodell {
    qint64 id = 0;
    QString bez;
    bool luebstd = false;
    std::vector<Tagzeile> zeilen;
};

// What `wotag` leaves: the result, the model that applies with the chosen row (`curarbeit`)
// and the person (`curpersonal`).
struct Tagesmodell {
    int art = 0;  // day kind; with a time asked, negative outside the working window
    Arbeitsmodell modell;
    int aktuell = -1;  // index of the chosen row, -1: the row reads empty
    QString maschine;  // `mas_cbez` when asked for a machine
    qint64 person = 0;
    QString personName;  // `per_cname`
    qint64 personModell = 0;  // `per_nazeid`
    // The chosen row, or an empty one (empty times, 0 hours).
    const Tagzeile& zeile() const;
    // The model's first row of that kind ("Fehltage" 13), or none.
    const Tagzeile* zeileDerArt(int art) const;
};

// Start, end and hours of one working day (`GetTime`).
struct Tageszeiten {
    QDateTime tStart;  // invalid when the day has no start time
    QDateTime tEnd;    // the next date when the end lies before the start
    QString cFrom, cTo;
    double nHours = 0;
    QDate dEnd;
};

// The person `wotag` takes when the caller names none: the logged-in user.
inline constexpr qint64 kAngemeldeterBenutzer = -1;

// The model queries for a run over many days and persons: holidays and model rows are read
// once per object, so a loop keeps one object (as it would keep its cursors); the person's
// record, overrides and day records are read at every call through kept statements.
class Modellabfrage {
public:
    explicit Modellabfrage(db::Database& db);

    // `wotag(ddate, ctime, nperid, "", nmasid)`. A person and a machine: the machine's model.
    Tagesmodell wotag(const QDate& tag, const QString& zeit = {}, qint64 person = kAngemeldeterBenutzer,
                      qint64 maschine = 0);
    // `pause_berechnen`: the hours of the break windows inside [von, bis]. The windows are the
    // day record's (`tagId`), or those of the row `wotag` chooses for the date (`tag`, else
    // the span's first date) and, for a span past midnight, of the next dates' rows. A window
    // ending before its start runs past midnight. `lflag` changes nothing.
    double pauseBerechnen(const QDateTime& von, const QDateTime& bis, qint64 person, const QDate& tag = {},
                          bool lflag = false, qint64 tagId = 0);
    // The same with the windows given (a day record's as they stand in the caller's buffer).
    static double pausenImZeitraum(const QDateTime& von, const QDateTime& bis, const QDate& erstesDatum,
                                   const std::vector<std::array<QString, 4>>& fensterJeTag);

    bool istFeiertag(const QDate& tag);
    QString feiertagName(const QDate& tag);
    // The model of that id with its rows, read once per object.
    const Arbeitsmodell& modell(qint64 id);
    // Reads the persons and their shift overrides of one day at once, so that `wotag` for any
    // of them on that day asks no table (a board weighing a day's workers).
    void personenVorrat(const QList<qint64>& personen, const QDate& tag);

private:
    struct Personstand {
        QString name;
        qint64 modell = 0;     // `per_nazeid`
        qint64 schicht = -1;   // the day's override; -1 none
    };
    qint64 modellDerPerson(qint64 person, const QDate& tag, qint64 eigenes);
    void feiertageLaden(int jahr);

    db::Database& db_;
    QHash<qint64, Arbeitsmodell> modelle_;
    QHash<int, QHash<QDate, QString>> feiertage_;  // per year
    bool schichtenAus_ = false;
    QDate vorratTag_;
    QHash<qint64, Personstand> vorrat_;
};

// Which row of a model applies on the date, by the rules of the day kinds; `feiertag` tells
// whether the date is a public holiday. Returns the kind and the row index (-1 none).
std::pair<int, int> tageszeileWaehlen(const Arbeitsmodell& modell, const QDate& tag, bool feiertag);

// `GetTime(naziid)`: nothing when the working day cannot be read.
std::optional<Tageszeiten> getTime(db::Database& db, qint64 tagId);
// The same from a day's values.
Tageszeiten tageszeiten(const QDate& tag, const QString& von, const QString& bis, double pause);

}  // namespace mivo::time
