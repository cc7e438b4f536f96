#pragma once

#include "sales/print/DruckKontext.h"

#include <QString>
#include <functional>
#include <vector>

namespace mivo::db {
class DataSession;
}

namespace mivo::sales::print {

// What the dialog asks the definition list for.
struct ListenAnfrage {
    int nstatus = 0;    // type code
    int nstatus2 = 0;   // second type code: 20000 for 13 and 14, else the type code
    qint64 nid = 0;     // record id; 0 = a selection of the calling list
    int nart = 0;       // kind; 0 = none
    qint64 nuserlogin = 0;  // 0: the logged-in user
};

// Whether the print definitions (shipped for this edition, or own ones) hold at least one for
// the type code; templates and stage entries do not count.
bool druckdefinitionVorhanden(db::DataSession& session, int nstatus);

// `cursorerstellen`: the offered entries in display order (first = default), with the display
// settings applied (`liste_anpassen`).
std::vector<Druckeintrag> cursorerstellen(db::DataSession& session, const ListenAnfrage& anfrage);

// The dialog's "Verstecken" (user 1): flips the entry's hidden flag in its display settings row
// (made when missing, written at once) and gives the entry its new shown text.
void verstecken(db::DataSession& session, Druckeintrag& eintrag);
// "Umbenennen" (user 1): the answer becomes the entry's shown text, written at once; an empty
// answer gives back the definition's own text.
void umbenennen(db::DataSession& session, Druckeintrag& eintrag, const QString& antwort);
// The order the user gave the entries in `ausdruck_sortieren`: one `druckreihenfolge` row per
// entry for that user, in one transaction.
void reihenfolgeSpeichern(db::DataSession& session, qint64 user, const std::vector<Druckeintrag>& eintraege);

// `liste_anpassen`: the shown texts of the display settings; hidden entries go for every
// user but user 1.
void liste_anpassen(db::DataSession& session, std::vector<Druckeintrag>& eintraege, qint64 user);

// Templates and stage entries are not definitions: they take no display settings and no order
// rows (they follow the definitions in the folder's and the stages' order).
bool istDefinition(const Druckeintrag& eintrag);
// The one rights key of an entry (right 26 opens it; the rights editor edits the same key):
// "dr_" + id for definitions, "dr_" + the template's file below "vorlagen" for templates, and
// "dr_97_" + the stage id for stage entries.
QString rechteschluessel(const Druckeintrag& eintrag);

// The template folder name of a type code: the text of its menu registry row (registered by
// the program; without it only the fixed position folders are known).
void setzeVorlagenordner(std::function<QString(int nstatus)> ordner);

}  // namespace mivo::sales::print
