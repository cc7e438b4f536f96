#pragma once

#include "output/print/DruckKontext.h"

#include <QString>
#include <vector>

namespace mivo::db {
class DataSession;
}

namespace mivo::output::print {

// What the dialog asks the definition list for.
struct ListenAnfrage {
    int nstatus = 0;    // type code
    int nstatus2 = 0;   // second type code: 20000 for 13 and 14, else the type code
    qint64 nid = 0;     // record id; 0 = a selection of the calling list
    int nart = 0;       // kind; 0 = none
    qint64 nuserlogin = 0;
};

// `cursorerstellen`: the offered entries in display order (first = default), with the display
// settings applied (`liste_anpassen`).
std::vector<Druckeintrag> cursorerstellen(db::DataSession& session, const ListenAnfrage& anfrage);

}  // namespace mivo::output::print
