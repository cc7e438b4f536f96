#pragma once

#include "navigator/entries/AbsenceCell.h"

#include <QObject>
#include <QString>
#include <QVariantMap>
#include <optional>
#include <vector>

class QTreeWidgetItem;

namespace mivo::nav {
struct MenuBaumRow;
}

namespace mivo::navigator {

class Hauptfrm;
class ListArea;

// The main toolbar's entry commands on the list of the main window: each button (and the
// keys and row menu that press it) runs its command on the ticked entries of the shown node,
// then the list is built again and keeps its current row (a new entry becomes the current
// one). Forms open through the form opener; a type whose form is not there says so.
class EntryCommands : public QObject {
    Q_OBJECT
public:
    // The commands of the window, made on first use.
    static EntryCommands& attach(Hauptfrm& window);

    void neu();
    void bearbeiten();
    // "Neue Pos.": a new position in the purchase document of the current row.
    void neuePosition();
    void loeschen();
    // "Bezahlt": the marked invoices or credit notes of the list marked paid by the list's routine.
    void bezahlt();
    void wareneingang();
    // "Rechnungsprüfung" and "Gutschriftsprüfung": the invoice check of the marked purchase
    // documents of one supplier, else of the current one.
    void rechnungspruefung();
    void einkauf();
    // "Materialanfragen", "Materialanforderungen", "Brennanfrage", "Brennauftrag" on the order
    // bills of material: the document kind 119, 112, 665 or 666.
    void erstellen(int nstatus);
    void kopieren(bool revision = false);
    void verschieben();
    void papierkorb(bool on);
    void wiederherstellen();
    void nachkalkulation();
    // "Quotierung": the bulk quota of the ticked orders while the list was the grid used last,
    // the position quotas of the current position (npos) while it was the position grid.
    void quotierung();
    void wochenplanung();
    void abrufauftrag();
    void uebertraege();
    void exportCsv();
    void fibuUebergabe();
    void datevImport(bool payments);
    void kalender(int value);
    void planung(int value);
    // "Lagerbuchungen": the manual posting of the current row's article; "Umbuchung": the
    // transfer form. Both ask for a new list on return.
    void lagerbuchungen();
    void umbuchung();
    // "Preise aktualisieren": the marked rows' stock entries take the article's prices, each
    // stored as the entry form's OK stores it.
    void preiseAktualisieren();
    // "Bestände erfassen": the levels grid over the parcels of the list, modal; a new list after.
    void bestaendeErfassen();

    bool binView() const;
    int planView() const { return planView_; }
    int planCellWidth() const { return planCellWidth_; }

    // What the members' commands read of the list (also those defined beside their commands,
    // navigator/ToolbarMembers.h).
    // The node shown and its registry row.
    struct Node {
        QTreeWidgetItem* item = nullptr;
        int typeCode = 0;
        QString key;
        QString rightsKey;
        QString table;
        QString idField;
        qint64 folder = 0;
        const nav::MenuBaumRow* row = nullptr;
    };
    Node node() const;
    ListArea& area() const;
    std::vector<qint64> ticked() const;  // the ticked entries, else the current one
    std::vector<qint64> marked() const;  // the ticked entries only, in list order
    qint64 currentId() const;
    QVariantMap currentRow() const;
    // On the absence calendar (a list with `nmonat`): the person and day of the current cell.
    std::optional<navigator::AbsenceCell> absenceCell() const;
    // Makes the chosen entry the grid's current row again when the grid has lost it.
    void holdCurrent();
    bool right(const QString& key, int n) const;
    bool formThere(const Node& n) const;
    void startForm(const Node& n, qint64 id, bool modal);
    // The copy operation on `ids` of the node's list (a revision, or without questions into the
    // node's folder); the list comes back on the last copy and a single copy opens in its form.
    // The last copy's id, 0 when none was made.
    qint64 kopierenAus(const Node& n, std::vector<qint64> ids, bool revision, bool ohneFragen);
    // Builds the list again; `full` runs the full query.
    void relist(bool full);
    Hauptfrm& window() const { return window_; }

private:
    explicit EntryCommands(Hauptfrm& window);
    void listed();
    void connectButton(const char* name, void (EntryCommands::*command)());

    Hauptfrm& window_;
    bool binShown_ = false;
    int planView_ = 1;
    int planCellWidth_ = 0;
    bool positionenAktiv_ = false;  // the detail (position) grid had the focus last
};

}  // namespace mivo::navigator
