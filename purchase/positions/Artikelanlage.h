#pragma once

#include <QString>

#include <functional>
#include <optional>

namespace mivo::purchase::positions {

// A folder the user chose for a new article: key, id and the folder's type code.
struct ArtikelOrdner {
    QString ckey;
    qint64 nid = 0;
    int ntyp = 0;
};

// The dialogs the new-article command needs; the program fills them, a test scripts them.
struct ArtikelanlageWege {
    // The folder chooser over the article folders of all kinds; nullopt when cancelled.
    std::function<std::optional<ArtikelOrdner>()> ordner;
    // The article form for a new article in the folder, of the kind, called from the position;
    // the article it saved, 0 when none.
    std::function<qint64(qint64 ordner, int art, qint64 bdtid)> artikelform;
};

void setArtikelanlageWege(ArtikelanlageWege wege);
const ArtikelanlageWege& artikelanlageWege();

// "neuen Artikel anlegen" from the position `bdtid`: folder, right to create in it, then the
// article form. The new article's id, 0 when none was made (told where the user must know why).
// The navigator's current folder key is the same afterwards.
qint64 neuerArtikel(qint64 bdtid);

}  // namespace mivo::purchase::positions
