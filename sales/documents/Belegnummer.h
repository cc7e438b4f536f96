#pragma once

#include <QDate>
#include <QString>

namespace mivo::db {
class Database;
}

namespace mivo::sales {

// What a document's number is drawn for and checked against.
struct BelegNummer {
    QString ckey;       // folder key of the number range
    QDate datum;        // auf_deing
    int nstatus = 0;    // kind
    int nrev = 0;       // revision
    qint64 naufid = 0;  // the document itself
    qint64 ndach = 0;   // its predecessor
    QString kdnr;       // customer number for the mask
    QString projekt;    // auf_cvorgang, else auf_cprojnr
    QString sparte;     // auf_csparte
    QString kennung;    // number code for the mask's "RRRR" ("AR<n>", "SR" of progress invoices)
};

// Whether another document already has the number. At the first save the kind and revision
// count, and with global setting "auftragwieangebot" "1" offers and orders share one numbering
// in which the predecessor may keep its number; at opening only the kind counts.
bool nummerVergeben(db::Database& database, const BelegNummer& beleg, const QString& nummer, bool beiErsterSicherung);

struct Ziehung {
    QString nummer;  // empty: no range applies (the document keeps an empty number)
    QString fehler;  // not empty: no usable number, nothing may be stored
    bool ok() const { return fehler.isEmpty(); }
};

// The note after a first save without a number: which folder has no range and where ranges
// are kept.
QString ohneNummernkreisHinweis(db::Database& database, const QString& ckey);

// The final number at the first save: drawn, checked, and drawn again while taken (a taken
// number stays consumed). Inside the caller's transaction the counter stays locked until it
// ends and goes back with a rollback. A range whose every number is taken stops after one
// full cycle; a number longer than the number field is refused.
Ziehung endgueltigeNummer(db::Database& database, const BelegNummer& beleg);

// The number shown when a new document opens: not advancing the counter unless the shown
// number is taken, in which case it is consumed and the next one is shown.
Ziehung vorschauNummer(db::Database& database, const BelegNummer& beleg);

// Placeholder of documents another part of the system created without a number.
inline const QString kNeueNummer = QStringLiteral("*NEU*");

}  // namespace mivo::sales
