#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <vector>

namespace mivo::db {
class Database;
}

namespace mivo::masters {

// "Suche Adresse": one address's postal data and its communication numbers at a glance.

// One communication row of the shown address (never saved).
struct KommEintrag {
    int art = 0;   // kom_nart 1 to 6
    int lfd = 1;   // kom_nartlfd: first or second number of the kind
    QString wert;  // kom_cwert
    bool semail = false;
    int nstan = 0;
};

// The rows of one kind; `aktuell` is the row shown.
struct KommArt {
    std::vector<KommEintrag> zeilen;
    int aktuell = 0;
    const KommEintrag& gezeigt() const { return zeilen[std::size_t(aktuell)]; }
};

struct AdresseSuchenStand {
    qint64 nid = 0;  // 0: no address chosen
    QString cmatch, cvname, cname, cstrasse, cpostf, cland, cort, cpplz, cplz;
    std::array<KommArt, 6> komm;  // kinds 1 to 6 at 0 to 5
};

// The two choice items of a kind (1 "Telefon gesch.", "Telefon gesch.2" … 6 "Internetseite").
QStringList kommAuswahl(int art);

// The address with its communication rows ordered by kind and sequence; a kind without rows
// gets one empty row (sequence 1, e-mail flag set, standard 1); the first row of each kind is
// the one shown. An unknown id gives empty fields.
AdresseSuchenStand adresseSuchenLaden(db::Database& db, qint64 nadrid);

// The choice of sequence `lfd` in a kind: its row becomes the one shown, added empty when
// there is none (an e-mail row with the e-mail flag set).
void kommFolgeWaehlen(KommArt& art, int kind, int lfd);


}  // namespace mivo::masters
