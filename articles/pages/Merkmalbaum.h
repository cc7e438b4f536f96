#pragma once

#include <QString>
#include <optional>
#include <vector>

namespace mivo::articles::pages {

// Kinds of a parameter (`mer_nart`).
enum MerkmalArt { Eingabefeld = 1, Berechnungsfeld = 2, Textfeld = 3, Auswahlbox = 4, Auswahl = 5 };

// One parameter row as the tree needs it, in the order it was read (parent, then sort).
struct MerkmalZeile {
    qint64 id = 0;
    int nr = 0;
    QString bez;
    qint64 parent = 0;
    int art = 0;
};

struct MerkmalKnoten {
    QString key;      // "_<id>"
    QString text;     // "<nr> <name>"
    int bild = 0;     // the picture of its kind
    qint64 id = 0;
    QString parentKey;  // empty at the top level
};

// The tree's nodes in the order they are added: a row whose parent node is not added before it
// is left out (it stays in the table).
std::vector<MerkmalKnoten> merkmalbaum(const std::vector<MerkmalZeile>& zeilen);
// The highest number among the rows, 0 without rows.
int hoechsteNummer(const std::vector<MerkmalZeile>& zeilen);

// The sub-row button under a row of this kind: its caption and the kind of the row it adds;
// nullopt when the button is hidden.
struct Unterzeile {
    QString caption;
    int art = 0;
};
std::optional<Unterzeile> unterzeile(int art);

}  // namespace mivo::articles::pages
