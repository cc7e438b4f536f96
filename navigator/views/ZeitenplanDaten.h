#pragma once

#include "navigator/lists/FolderFilter.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QSet>
#include <QString>
#include <array>
#include <optional>
#include <vector>

namespace mivo::db {
class Database;
}

namespace mivo::navigator::views {

// One day-plan row of the loaded period (`curtagplan`); `sort` is renumbered 1, 2, 3 ... in
// load order.
struct Planzeile {
    qint64 id = 0;
    qint64 position = 0;  // tag_nadtid
    QDate datum;          // tag_dfert
    int sort = 0;
    QDateTime von, bis;
    qint64 schritt = 0;   // tag_narbid
    std::array<qint64, 4> werker{};
    double soll2 = 0;     // planned minutes per worker
    QString start;        // tag_tstart hh:mm, may be empty
    qint64 sollzeit = 0;  // tag_nsolid
    double menge = 0;
    bool schnell = false;
    double ist = 0;       // tag_tist, recorded minutes
    bool schicht = false;
    qint64 raff = 0;
    double soll = 0;      // tag_nsoll
};

// One booking of a loaded plan row (`curistzeit`).
struct Buchung {
    qint64 id = 0;
    qint64 planzeile = 0;
    qint64 person = 0;
    int art = 0;  // 1 running, 2 finished, 8 go
    QDateTime beginn, datum;
    double stunden = 0;  // ist_nte
};

// One chart row: a sales position with plan rows in the period (`curkapatag1`).
struct Zeitenplanzeile {
    QString auftrag;  // order number
    QString kunde;    // customer match code
    QString pos;
    qint64 position = 0;
    QString produkt, material;
    double soll = 0, ist = 0;  // sums over the loaded plan rows
    double sollzeit = 0;       // target minutes of the position
    std::array<bool, 5> lampen{};
    QDate liefertermin, gewuenscht, auftragstermin;  // adt_dldate, adt_dldate2, auf_dldate
    qint64 sollzeitzeile = 0;
    double menge = 0;
    bool gedruckt = false;  // ldruck
    // Sort keys of the plan rows: the position's first plan row in load order.
    int plansort = 0;
    QDateTime planende;
};

// One purchase position for the markers (`curbestellungen`).
struct Bestellposition {
    qint64 beleg = 0, id = 0, position = 0;
    QDate bestellt;    // bes_dbdate
    QDate termin;      // the position's date, else the document's
    QDate bestaetigt;  // the position's confirmed date, else the document's
    QDate geliefert;   // bdt_dldate2
    double menge = 0, liefermenge = 0;
    QString lieferant, text, abmessung, einheit;
    bool erledigt = false;
};

struct Sollzeitwerte {
    double menge = 0, te = 0, tr = 0;
};

struct Person {
    QString vorname, nachname;
};

// What one reload of the time plan read.
struct Zeitenplan {
    QDate erster;  // F: the first of the 43 days
    std::vector<Planzeile> plan;
    std::vector<Buchung> buchungen;
    std::vector<Zeitenplanzeile> zeilen;
    std::vector<Bestellposition> bestellungen;
    QHash<qint64, Person> personen;
    QHash<qint64, QString> schritte;
    QHash<qint64, Sollzeitwerte> sollzeiten;
};

// The chart's filter drop-down `combo1` and sort drop-down `combo2`.
enum class Planfilter { Alle, Unerledigt, InPlanung, InFertigung };
enum class Plansortierung { Kunde, Auftrag, Liefertermin };
const QStringList& planfilterTexte();
const QStringList& plansortierungTexte();

struct ZeitenplanAnfrage {
    QDate datum;  // working date
    int ansicht = 1;
    Planfilter filter = Planfilter::Alle;
    Plansortierung sortierung = Plansortierung::Kunde;
    QString suche;  // matched literally, without regard to case
    QString filterAusdruck;  // the registry row's filter over `tagplan`
    QString knotenBedingung; // the node's own condition over `tagplan`
    QString quelle;          // the registry key, for the message of a bad condition
    lists::FolderChoice ordner;  // folder marks; the orders filed there
    qint64 ordnerId = 0;
    int ordnerTyp = 0;
};

// A stamp as wall-clock time (date and time, no zone): the form the load gives every stamp in.
QDateTime wanduhr(const QDateTime& t);

// The first day of the period: the working date in the day view, else its week's Monday.
QDate ersterTag(const QDate& datum, int ansicht);
inline constexpr int kGeladeneTage = 43;

// Loads the plan rows, their bookings, the chart rows and the purchase positions of the 43
// days from F. A bad filter condition throws lists::ListError.
Zeitenplan ladeZeitenplan(db::Database& db, const ZeitenplanAnfrage& anfrage);

// The ids of the loaded plan rows that still exist (one read; plan rows deleted since the load
// are not drawn).
QSet<qint64> vorhandenePlanzeilen(db::Database& db, const Zeitenplan& plan);

}  // namespace mivo::navigator::views
