#pragma once

#include <QString>
#include <QtGlobal>

#include <vector>

namespace mivo::db {
class DataSession;
class Database;
}

namespace mivo::sales {

// Template positions live in the pseudo document -1 of kind 77.
inline constexpr qint64 kMusterAuftrag = -1;
inline constexpr int kMusterArt = 77;
inline constexpr int kMusterJeSeite = 15;

struct Muster {
    qint64 id = 0;
    QString text;  // adt_mpos, the picture's tool tip
};

// The live templates in key order.
std::vector<Muster> musterpositionen(db::Database& database);

// Page `seite` (from 0) of the wall of pictures: at most 15 templates, the last page
// INT((n - 1) / 15), and whether the arrows lead anywhere.
struct MusterSeite {
    int seite = 0;
    int letzteSeite = 0;
    std::vector<Muster> bilder;
    bool hoch = false, runter = false;
};
MusterSeite musterSeite(const std::vector<Muster>& alle, int seite);

// The picture file of a template below the program folder: logikal/bild<id>.emf.
QString musterBild(qint64 id);

// Appends the pseudo document when it is missing (committed at once); later calls reuse it.
void pseudoauftragSichern(db::DataSession& session);

}  // namespace mivo::sales
