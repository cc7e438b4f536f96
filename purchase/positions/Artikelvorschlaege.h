#pragma once

#include <QString>

#include <vector>

namespace mivo::db {
class Database;
}

namespace mivo::purchase::positions {

struct Artikelvorschlag {
    qint64 nid = 0;
    QString nnr, crev, ckbez;
};

// Suggestions start after this many characters, one second after the last keystroke.
inline constexpr int kVorschlagAbZeichen = 3;
inline constexpr int kVorschlagVerzoegerungMs = 1000;

// The articles not marked done whose number begins with the text in any case, of the kinds
// material and assembly (with "produkte" also products and laser parts), by number, short name
// and revision. Fewer than three characters give none.
std::vector<Artikelvorschlag> artikelVorschlaege(db::Database& database, const QString& text, bool produkte);

// A typed article number on leaving the box: the first article of that number (in any case)
// not marked done and of the kinds above; 0 when none ("Artikel nicht gefunden").
qint64 artikelZurNummer(db::Database& database, const QString& nummer, bool produkte);

}  // namespace mivo::purchase::positions
