#pragma once

#include <QString>
#include <functional>
#include <optional>

class QWidget;

namespace mivo::articles {

// A folder chosen in the folder dialog.
struct GewaehlterOrdner {
    qint64 id = 0;
    QString key;
    QString text;
    int typ = 0;  // the folder's type code
};

// What the article search reaches of the navigator and the folder dialog, registered by the
// program. A routine left empty is "nicht verfügbar" and changes nothing.
struct ArtikelSucheDienste {
    // The folder dialog for the folders of every article type (997); `neuerEintrag` checks the
    // number range as for a new entry, otherwise it is a pure folder choice. None: cancelled.
    std::function<std::optional<GewaehlterOrdner>(bool neuerEintrag, QWidget* parent)> ordnerWaehlen;
    // The navigator's copy of the one article as a plain copy or a revision; false when it
    // ended without a copy (it has told the user).
    std::function<bool(qint64 artikel, int eintragTyp, bool revision)> kopieren;
    // The navigator's delete of the one article (right check, confirmation, usage check).
    std::function<bool(qint64 artikel)> loeschen;
    // The navigator as a modal picker for the type: the chosen id, -1 when cancelled there.
    std::function<qint64(int ntype, int nsubtype, QWidget* parent)> erweiterteAuswahl;
};
void setArtikelSucheDienste(ArtikelSucheDienste dienste);
const ArtikelSucheDienste& artikelSucheDienste();

}  // namespace mivo::articles
