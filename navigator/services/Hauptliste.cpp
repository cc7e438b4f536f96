/*
 * Keeps two slots for the whole process, one for a function that yields the main list's cursor and
 * one for a function that copies the list into a session, each stored with the address of whoever
 * registered it. The cursor is asked for again on each call, so no function here keeps it from one
 * call to the next. Copying the ticks, collecting the ticked ids and finding a neighbour all pass
 * over rows the list hides.
 */
#include "navigator/services/Hauptliste.h"

#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"

#include <algorithm>
#include <vector>

namespace mivo::navigator {

namespace {
struct Eintrag {
    const void* besitzer = nullptr;
    HauptlisteQuelle quelle;
};
Eintrag& eintrag() {
    static Eintrag e;
    return e;
}
struct Kopie {
    const void* besitzer = nullptr;
    ListenKopie kopie;
};
Kopie& kopie() {
    static Kopie k;
    return k;
}
}  // namespace

// The last registration wins, whoever held the slot before; that is why clearing compares
// `besitzer`.
void setListenKopie(const void* besitzer, ListenKopie k) { kopie() = {besitzer, std::move(k)}; }

void clearListenKopie(const void* besitzer) {
    if (kopie().besitzer == besitzer)
        kopie() = {};
}

bool listenKopieren(db::DataSession& session) { return kopie().kopie && kopie().kopie(session); }

void setHauptliste(const void* besitzer, HauptlisteQuelle quelle) { eintrag() = {besitzer, std::move(quelle)}; }

// A late clear by a former owner does nothing: if A registers, then B, A's clear leaves B's source
// in place.
void clearHauptliste(const void* besitzer) {
    if (eintrag().besitzer == besitzer)
        eintrag() = {};
}

// A registered source may itself return nullptr, so callers test the pointer in either case.
db::Cursor* hauptliste() { return eintrag().quelle ? eintrag().quelle() : nullptr; }

void hauptlisteUebernehmen(db::DataSession& session) {
    const db::Cursor* haupt = hauptliste();
    const QString idFeld = QStringLiteral("interne_id"), auswahlFeld = QStringLiteral("auswahl");
    if (!haupt || !haupt->hasField(idFeld) || !haupt->hasField(auswahlFeld))
        return;
    const int id = haupt->fieldIndex(idFeld);
    const int auswahl = haupt->fieldIndex(auswahlFeld);
    // The main list's own field kinds: the copy holds every id the list holds.
    db::Cursor& erg = session.createCursor(QStringLiteral("curerg"), {haupt->fields()[std::size_t(auswahl)], haupt->fields()[std::size_t(id)]});
    for (int r = 0; r < haupt->rowCount(); ++r) {
        if (!haupt->isVisible(r))
            continue;
        erg.append();
        erg.setValue(auswahlFeld, haupt->value(r, auswahl));
        erg.setValue(idFeld, haupt->value(r, id));
    }
    // The appends left the copy on its last row; whoever reads it next starts at the top.
    erg.first();
}

QVector<qint64> hauptlisteMarkiert() {
    QVector<qint64> ids;
    const db::Cursor* haupt = hauptliste();
    const QString idFeld = QStringLiteral("interne_id"), auswahlFeld = QStringLiteral("auswahl");
    if (!haupt || !haupt->hasField(idFeld) || !haupt->hasField(auswahlFeld))
        return ids;
    const int id = haupt->fieldIndex(idFeld);
    const int auswahl = haupt->fieldIndex(auswahlFeld);
    for (int r = 0; r < haupt->rowCount(); ++r)
        if (haupt->isVisible(r) && haupt->value(r, auswahl).toBool())
            ids << haupt->value(r, id).toInt();
    return ids;
}

qint64 hauptlisteNachbar(qint64 id, int schritt) {
    const db::Cursor* haupt = hauptliste();
    const QString idFeld = QStringLiteral("interne_id");
    // 0 is the answer for "no row", so it is not accepted as a starting id either.
    if (!haupt || !haupt->hasField(idFeld) || id == 0)
        return 0;
    const int feld = haupt->fieldIndex(idFeld);
    std::vector<qint64> ids;
    for (int r = 0; r < haupt->rowCount(); ++r)
        if (haupt->isVisible(r))
            ids.push_back(haupt->value(r, feld).toInt());
    const auto it = std::find(ids.begin(), ids.end(), id);
    if (it == ids.end())
        return 0;
    // With the shown ids 5, 8, 9 and `id` 8, step 1 gives 9 and step -1 gives 5; step 2 leads to
    // index 3, past the end, and gives 0.
    const std::ptrdiff_t ziel = (it - ids.begin()) + schritt;
    return ziel >= 0 && ziel < std::ptrdiff_t(ids.size()) ? ids[std::size_t(ziel)] : 0;
}

}  // namespace mivo::navigator
