#pragma once

#include <QString>
#include <functional>

namespace mivo::db {
class DataSession;
}

namespace mivo::frame {

// Counts of the orphan classes `del_referenzen` removes, in the order of its steps.
struct DelReferenzenCounts {
    int kalkulationenGeliefert = 0;  // costing articles of delivered or invoiced positions (A)
    int positionen = 0;              // positions without a document (B)
    int kalkulationen = 0;           // articles of positions that do not exist (C)
    int stuecklisten = 0;            // bill-of-material lines without an article (D)
    int zeiten = 0;                  // set times without an article (E)
    int zuordnungen = 0;             // folder links without a folder (F)
};

// Deletes the orphans in one transaction, each through the deletion log. `progress` receives
// each step's wait message. Throws on database errors (nothing is deleted then).
DelReferenzenCounts deleteLostReferences(db::DataSession& session,
                                         const std::function<void(const QString&)>& progress = {});
// The closing report: one right-aligned count per line, then "Fertig".
QString delReferenzenReport(const DelReferenzenCounts& counts);
// The whole program: asks first, runs, shows the report. False when the user said No or it failed.
bool del_referenzen(db::DataSession& session);

// `korrektur`: kind-11 time bookings whose working day is gone get their day back: the only live
// working day of the person that date, or else the deleted day they pointed to is restored. With
// two or more that date the booking is left alone. Returns the bookings changed.
int korrektur(db::DataSession& session);
// The menu item: runs `korrektur` and says in a box how many bookings it changed, or that none
// needed it. False when it failed (told as well; nothing is changed then).
bool zeitbuchungenKorrigieren(db::DataSession& session);

}  // namespace mivo::frame
