#pragma once

#include "platform/db/Database.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QSet>
#include <QString>
#include <array>
#include <functional>
#include <map>
#include <tuple>
#include <optional>
#include <vector>

namespace mivo::db {
class Cursor;
class DataSession;
}  // namespace mivo::db

namespace mivo::production::planning {

// One call of the scheduler `planung`: one target time of one position.
struct Planungsauftrag {
    qint64 position = 0;            // adtid
    qint64 sollzeit = 0;            // solid
    std::optional<double> menge;    // empty: the position's quantity
    bool parallel = false;          // lpara
    std::array<qint64, 4> werker{}; // nperid .. nperid4, 0 = none
    bool letzter = false;           // lmeldung: show the run's conflicts before writing
    bool resourceGefragt = false;   // the resource question was put before the run (resourceKlaeren)
    QDate start;                    // dstart; empty: derived
    bool rueckwaerts = false;       // from the delivery date backwards
    QDate auftragsbeginn;           // the order's planned start as the form holds it (auf_dfert)
};

// Results of `planung`.
inline constexpr int kVergangenheit = -1;  // backward: the start lies before today, nothing planned
inline constexpr int kNichtGeplant = 0;
// A run without dialogs: the last call found conflicts nobody has answered yet; nothing written.
inline constexpr int kKonfliktfrage = -2;

// One planning run: the run cursors shared by its calls (`curstart`, `curresource`, the
// conflict list `fehler`) and the scheduler over them. A new run starts with a new object.
// The target time's minutes are cut into slices of at most a working day by the worker's (or
// the machine's) working-time model; each slice becomes a day plan `tagplan` with its week
// plan `planung`, keyed by ISO week and ISO week-year.
class Planungslauf {
public:
    Planungslauf(db::DataSession& session, const QDate& heute);

    int planung(const Planungsauftrag& auftrag);

    // The conflict list `fehler` (datum, auftrag, pos, meldung, nid).
    db::Cursor& fehler();
    // The status bar: the day being planned.
    std::function<void(const QString&)> status;

    // A run inside a write transaction must not wait on the user: every other workstation
    // would wait with it. From this call on the run's messages wait for meldungenZeigen(), a
    // resource it would ask for is taken only as resourceKlaeren() settled it, and the last
    // call's conflict list is taken as `konflikte` answers it; unanswered, that call ends with
    // kKonfliktfrage before it writes.
    void ohneDialoge(std::optional<bool> konflikte = std::nullopt);
    // Puts the resource question of a call without workers now, before the run's transaction:
    // an accepted person becomes the call's worker 1.
    void resourceKlaeren(Planungsauftrag& auftrag);
    // The messages held back by ohneDialoge(), in their order; for after the commit.
    void meldungenZeigen();

    static constexpr const char* kFehler = "fehler";

public:
    ~Planungslauf();

private:
    struct Position;
    struct Scheibe {
        QDate tag;
        double minuten = 0;
        QDateTime von, bis;
    };
    // A day plan as the run sees it.
    struct Tagesplan {
        qint64 id = 0;
        qint64 position = 0;
        qint64 sollzeit = 0;
        qint64 woche = 0;  // tag_nplaid
        bool erledigt = false;
        std::array<qint64, 4> werker{};
        double soll = 0, soll2 = 0;
        QDateTime von, bis;
        QString auftrag, pos;
        QDate tag;
    };
    struct Wochenplan {
        qint64 id = 0;
        int kw = 0, jahr = 0;
        qint64 gruppe = 0;
        double menge = 0;
        int proz = 0;
    };
    // One order's data read once per run: its dates and number, its positions' open day plans
    // and week plans.
    struct Auftragsdaten {
        QDate fertigung, liefer;
        QString nummer;
        QHash<qint64, std::vector<Tagesplan>> offen;       // position -> open day plans
        QHash<qint64, std::vector<Wochenplan>> wochen;     // position -> week plans
    };
    struct Tag {
        double kapazitaet = 8;
        QString beginn = QStringLiteral("07:00");
        int art = 0;
        QString name;
    };

    Tag tageswerte(const QDate& d, qint64 maschine, qint64 werker);
    Tag tageswerteLesen(const QDate& d, qint64 maschine, qint64 werker);
    const std::vector<Tagesplan>& tagesplaene(const QDate& d);
    Auftragsdaten& auftragsdaten(qint64 auftrag);
    double pause(const QDateTime& von, const QDateTime& bis, qint64 werker, const QDate& d);
    qint64 werkerBestimmen(const Planungsauftrag& a, qint64 arbeitsschritt);
    // The slices from `start` (none when the day loop gave up); conflicts go into `fehler`.
    std::vector<Scheibe> scheiben(const Position& p, const Planungsauftrag& a, qint64 werker, double minuten,
                                  const QDate& start, std::optional<QDateTime> vorherEnde);
    std::optional<QDate> rueckwaertsStart(const Position& p, const Planungsauftrag& a, qint64 werker, double minuten,
                                          int puffer);
    void schreiben(const Position& p, const Planungsauftrag& a, qint64 werker, qint64 arbeitsschritt, double menge,
                   const std::vector<Scheibe>& scheiben);
    void verketten(const Position& p);
    void nichtVerfuegbar(const char* hook, const QString& was);
    void melden(std::function<void()> zeigen);

    db::DataSession& session_;
    QDate heute_;
    QHash<qint64, QDateTime> curstart_;      // position -> end of its last slice in this run
    QHash<qint64, qint64> curresource_;      // work step -> accepted person
    QHash<qint64, QDate> rueckStart_;        // backward: position -> start of its later step
    QSet<QString> gemeldet_;                 // services told missing once per run
    QSet<qint64> gelistet_;                  // day plans in the conflict list
    std::map<std::tuple<qint64, qint64, qint64>, Tag> tageswerte_;  // (day, machine, worker)
    // What the run read of the day plans and week plans, kept up to date with what it writes,
    // so that its own rows wait in the engine's batch until the run's transaction ends.
    QHash<QDate, std::vector<Tagesplan>> tage_;
    QHash<qint64, Auftragsdaten> auftraege_;
    QString lesen_;  // the read of a position with its target time
    db::Database::InsertBatch batch_;
    bool ohneDialoge_ = false;
    std::optional<bool> konflikte_;
    std::vector<std::function<void()>> meldungen_;
};

}  // namespace mivo::production::planning
