#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace mivo::db {
class Cursor;
class DataSession;
class Catalog;
}

namespace mivo::frame {

// The pick lists over the caller's cursor `curauswahl`; column 0 is the tick `auswahl`.
enum class AuswahlDialog { Auswahl, Auswahl2, Auswahl3 };

// Fields shown after the tick column, by index. Logical columns and columns whose name begins
// with "intern" are never shown. `auswahl`: mode 1 all, a mode below -1000 the first
// |mode| - 1000 columns (the tick counted), otherwise the first two; `auswahl3`: the first
// `columnCount` columns when given.
std::vector<int> auswahlColumns(const db::Cursor& cursor, AuswahlDialog dialog, int mode, int columnCount = 0);
// Column header: the caption of an address field for `auswahl` mode 1 (a name with "_" in the
// fourth place that is a field of `adresse`), else the name with only its first letter upper.
QString auswahlHeader(const QString& fieldName, bool addressCaptions, const db::Catalog* catalog);

int tickCount(const db::Cursor& cursor);
void setAllTicks(db::Cursor& cursor, bool on);  // "Alle auswählen" / "Alle nicht auswählen"
// Click on the tick column's header: `auswahl2` gives every row the opposite of the current
// row's tick, `auswahl3` inverts every tick, `auswahl` does nothing.
void tickHeaderClicked(db::Cursor& cursor, AuswahlDialog dialog);

// The refusal of "OK", empty when the dialog may close.
QString auswahlRefusal(AuswahlDialog dialog, int mode, int ticks);
// Largest number of ticks `auswahl` allows; 0 = no limit.
int auswahlMaxTicks(int mode);

// `auswahl2`: the filter column ("dispo", else "teilart", else none) and its caption.
struct AuswahlFilter {
    QString column;
    QString caption;  // "Nur auswählen mit Dispo" / "Nur Teileart"
    QStringList values;  // distinct, trimmed, sorted
};
std::optional<AuswahlFilter> auswahlFilter(const db::Cursor& cursor);
// Ticks exactly the rows whose filter column holds the value.
void tickOnly(db::Cursor& cursor, const QString& column, const QString& value);
// `auswahl2` OK after the user sorted: the cursor is rebuilt in that order (rows as indices of
// the old order), every column kept except `pk`.
void reorderCursor(db::DataSession& session, const QString& alias, const std::vector<int>& order);

// The sort options and check boxes of `auswahl`, preset from the workstation settings.
struct AuswahlOptions {
    QStringList sortChoices;  // empty: no "Sortierung"
    int nsortorder = 1;
    bool showZeit = false;    // "Zeiten am Ende drucken"
    bool nsortzeit = false;
    bool showLalle = false;   // "Für alle übernehmen"
    bool lalle = false;
};
AuswahlOptions auswahlOptions(int mode, int callerSortorder = 1);
// OK: mode 2 stores "stuecklsort" and "stuecklzeit", mode 3 "stuecklsorta"; others nothing.
void storeAuswahlOptions(int mode, const AuswahlOptions& options);

// `auswahl3` "Umbenennen": renames the file in the folder. Empty text when done, else the
// German message; a cancelled or empty new name renames nothing (and reports nothing).
QString renameAttachment(const QString& folder, const QString& oldName, const QString& newName);

// `undoder`: how marked folders combine. ntype 1 or, 2 not, 3 and.
struct UndoderChoice {
    int ntype;
    QString explanation;
};
QString undoderPrompt();
std::vector<UndoderChoice> undoderChoices();

}  // namespace mivo::frame
