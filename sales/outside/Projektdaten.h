#pragma once

#include <QString>
#include <QtGlobal>

#include <vector>

namespace mivo::db {
class Database;
}

// The construction program's project data of a sales document as the page "Projektdaten"
// shows it, and the running of the program object behind a node (`openlogikalprogdata`).
namespace mivo::sales::outside {

struct ProjektKnoten {
    QString schluessel;  // "_" and the object number it runs, or a word for nodes that run nothing
    QString text;
    QString tag;         // the item's identifier (GUID), where it has one
    bool offen = false;  // expanded
    std::vector<ProjektKnoten> kinder;
};

// The tree from the project information file: the five top nodes, under "Projektdaten" the
// groups and their items. An unreadable file is told ("XML-Datei konnte nicht eingelesen
// werden", "Grund:") and gives the top nodes only.
std::vector<ProjektKnoten> projektbaumAusDatei(const QString& datei);
// The whole rebuild for the document: the information file through the construction program
// (none: "Projektinfo konnte nicht erstellt werden!" and no nodes), then the expanded flags of
// the tree before by position; nodes beyond those noted are collapsed.
std::vector<ProjektKnoten> projektbaum(qint64 aufid, const std::vector<ProjektKnoten>& vorher);

// The object number a node runs: its key without underscores as a number (0 for words).
int objektnummer(const QString& schluessel);

// `curLogiPos`: the document's positions whose construction-program files are set.
struct LogiPosition {
    qint64 adtid = 0;
    QString mlogi;
};
std::vector<LogiPosition> logiPositionen(db::Database& db, qint64 aufid);

// A line of `adt_mlogi` (0 the position blob, 1 the position data file), trimmed.
QString logiZeile(const QString& mlogi, int zeile);
// A stored file name of the construction program (`getbloborxml`): backslashes as the
// workstation's, a relative name below the program folder.
QString logiPfad(const QString& gespeichert);
// The document's project file "logikal/A<id>.orga" and information file "logikal/A<id>.info".
QString projektdatei(qint64 aufid, const char* endung);

// `openlogikalprogdata`(mode "EDITGUID" or "DELETEGUID") on the node and its parent's key:
// false when the node names no program object. `geaendert` tells whether the project changed
// (the page then rebuilds its tree).
bool openlogikalprogdata(qint64 aufid, const QString& modus, const ProjektKnoten& knoten, const QString& elternSchluessel,
                         const std::vector<LogiPosition>& positionen, bool* geaendert = nullptr);

}  // namespace mivo::sales::outside
