#pragma once

#include <QDate>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

namespace mivo::db {
class Cursor;
class DataSession;
}  // namespace mivo::db

namespace mivo::production::planning {

// The cursors of the fine planning page, rebuilt at every load.
inline constexpr const char* kPosplan = "curposplan";    // position choice, "*Alle*" first
inline constexpr const char* kPlanung2 = "curplanung2";  // day plans made (upper grid)
inline constexpr const char* kPlanung3 = "curplanung3";  // target times to plan (lower grid)
inline constexpr const char* kArbeitsschritte = "curarb"; // work-step filter
inline constexpr const char* kLoeschen = "curloeschen";  // day plans offered for deletion

// The page's choices.
struct Feinplanungswahl {
    qint64 naufid = 0;
    qint64 position = 0;       // 0: "*Alle*"
    bool nurUngeplant = false;
    bool rueckwaerts = false;
    double stundenProTag = 8;  // "Std./Tag ="; 0 or less counts as 8
};

// The page's figures.
struct Feinplanungszahlen {
    double gesamtzeit = 0;  // hours
    int tage = 0;
    QDate liefertermin;
    std::optional<QDate> spaetesterBeginn;  // none: "Nicht mehr möglich"
    bool positionFehlt = false;             // the chosen position is gone ("interner Fehler")
};

// Sort key of a position number: the sub-positions of a position sort before it (1.1, 1.2, 1).
QString possort(const QString& npos);

// Builds the position choice of the order (the cancelled positions left out).
void positionswahlLaden(db::DataSession& session, qint64 naufid);
// Builds the day plans, the target times and the figures; `fortschritt` gets each step's
// caption and value (1 to 100).
Feinplanungszahlen feinplanungLaden(db::DataSession& session, const Feinplanungswahl& wahl, const QDate& heute,
                                    const std::function<void(const QString&, int)>& fortschritt = {});

// The work-step filter: every row unticked, then the rows without day plans ticked, all of
// them for 0 ("Alle"), else those of the work step.
void arbeitsschrittWaehlen(db::Cursor& planung3, qint64 arbeitsschritt);

// What the order hands every planned position and the scheduler.
struct Planungsvorgaben {
    qint64 naufid = 0;
    qint64 gruppe = 0;      // auf_nfgrid
    qint64 maschine = 0;    // auf_nmasid
    QDate auftragsbeginn;   // auf_dfert as the form holds it
    bool parallel = false;
    bool rueckwaerts = false;
    QDate heute;
};
enum class Planungsende { Geplant, NichtsGeplant, Vergangenheit, KeinePositionen };
// "Einplanen": every ticked row of `curplanung3` in list order, in one transaction; the
// messages of the run are shown here, `status` gets the wait texts.
Planungsende einplanen(db::DataSession& session, const Planungsvorgaben& vorgaben,
                       const std::function<void(const QString&)>& status = {});

// "geplanten Arbeitsschritt löschen": `curloeschen` over the upper grid, the current row ticked.
void loeschlisteBauen(db::DataSession& session);
// Deletes the ticked day plans of `curloeschen` in one transaction; the count deleted.
int tagplaeneLoeschen(db::DataSession& session);

// The date `tage` working days (Monday to Friday without holidays) before `tag`.
QDate werktageZurueck(db::DataSession& session, const QDate& tag, int tage);

}  // namespace mivo::production::planning
