#pragma once

#include <QString>

namespace mivo::db {
class DataSession;
}

namespace mivo::articles {

// Settings the article copy reads, each with its default.
struct KopieEinstellungen {
    bool laserteileNeu = false;           // global "laserteile_neu": kinds 3 and 5 become 5
    bool protokoll = false;               // global "protokoll_copy_artikel": history during the copy
    bool unterposSchalter = false;        // feature switch "Stückliste als Unterpos. eintragen"
    bool unterposArbeitsplatz = false;    // workstation setting of the same name
    bool alleSollzeiten = false;          // feature switch "sollzeiten": every set time of components
    bool aenderungenProduktion = false;   // feature switch "Änderungen Produktion"
    bool unterposBestehend = false;       // global "unterpos": sub-positions onto the existing calculation
    static KopieEinstellungen lesen();
};

struct KopieAufruf {
    qint64 ncopy = 0;        // source article; 0 is refused
    qint64 nartikel = 0;     // target; 0 or an id that does not exist creates a new article
    int nsubtype = 0;        // kind of the target; 0 keeps the source's
    qint64 nadrid = 0;       // customer of the target; 0 keeps the source's
    qint64 nadtid = 0;       // sales position the target is bound to
    bool lartikel = false;   // the target keeps its own fields (forced off for a new target)
    bool lkeineunterpositionen = false;  // inner run inside another copy's run
};

// The mapping cursors an outer run leaves in the caller's session: `oldids` (new, old) per set
// time and `oldids_st` (new, old, cur_nadtid) per bill-of-material line handled.
inline const QString kOldIds = QStringLiteral("oldids");
inline const QString kOldIdsSt = QStringLiteral("oldids_st");

// Copies the source article onto the target with its set times, bill of material (each line
// with its component's exploded structure as sub-lines), laser and cutting data,
// characteristics, texts and costing factors, or with the bill of material as positions of the
// bound position's document. The question about an existing calculation of the target is asked
// before anything is written; the whole copy is one transaction, and a failure writes nothing
// (the message is shown, the result is 0). Returns the target's id. Flat sub-positions and the
// customer text of the bound position go into the caller's `auftragdetail` buffer, unsaved.
// An inner run throws instead of reporting, so that its outer run fails whole.
qint64 copy_artikel(db::DataSession& aufrufer, const KopieAufruf& aufruf,
                    const KopieEinstellungen& einstellungen = KopieEinstellungen::lesen());

// Copies set times of `nxartid` to `nxartikel`: with a line `nstuid` those with `sol_nstuid2` <= 0,
// attached to that line; else with `lonlyartid` the article's own routing; else all. Set times
// of components without times are left out unless `alleSollzeiten`. One transaction; the copies
// are added to `oldids` of the caller's session. Returns the number copied, -1 on failure.
int copy_sollzeit(db::DataSession& aufrufer, qint64 nxartikel, qint64 nxartid, qint64 nstuid, bool lonlyartid,
                  const KopieEinstellungen& einstellungen = KopieEinstellungen::lesen());

}  // namespace mivo::articles
