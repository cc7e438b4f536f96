#pragma once

#include "navigator/PeriodBox.h"
#include "navigator/services/FolderService.h"
#include "frame/nav/MenuBaum.h"
#include "navigator/services/NodeSelection.h"
#include "navigator/services/NavLayout.h"
#include "navigator/services/Refresh.h"
#include "navigator/services/ToolbarModel.h"

#include <QDialog>
#include <QMainWindow>
#include <QPixmap>
#include <QPointer>
#include <functional>
#include <map>
#include <memory>

class QButtonGroup;
class QComboBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QSplitter;
class QTableView;
class QTimer;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class QVBoxLayout;
class QVBoxLayout;
class QWidget;

namespace mivo::db {
class Database;
class DataSession;
}

namespace mivo::ui {
class BaseLabelAdrBar;
}

namespace mivo::navigator {

class FolderTree;
class OptionBoxRow;
class SearchOptions;
class MainTimers;
class UserFilter;

// The list window of one navigator instance: header, group bar (main window), folder tree,
// search row, list and detail grid, and in picker mode the buttons OK, Abbrechen, Neu,
// Bearbeiten, Kopieren. Each instance works in its own data session.
class MainForm : public QWidget {
    Q_OBJECT
public:
    MainForm(db::Database& db, const std::vector<nav::MenuBaumRow>& registry, int nstatus, QWidget* parent = nullptr);
    ~MainForm() override;

    int nstatus() const { return nstatus_; }
    QString selectedGroup() const { return groupCaption_; }
    void selectGroup(const QString& caption);
    db::DataSession& session() { return *session_; }
    db::Database& database() const { return db_; }
    const std::vector<nav::MenuBaumRow>& registry() const { return registry_; }
    // Full refresh: a new data session (the old one's cursors and pending changes are
    // dropped), the folders and the group bar built again from the registry.
    void rebuild(const std::vector<nav::MenuBaumRow>& registry);
    // The picker's search argument: "filter:<condition>" restricts the list; a condition that
    // does not parse is reported and the picker then lists nothing.
    void setSearchArgument(const QString& csuch);
    const QString& extFilter() const { return extfilter_; }
    // The picker's subtype (an order's or position's bills of material, a customer's documents).
    void setPickerSubtype(int subtype) { pickerSubtype_ = subtype; }
    int pickerSubtype() const { return pickerSubtype_; }
    bool listsNothing() const { return listsNothing_; }
    RefreshState& refreshState() { return refresh_; }
    // Runs the refresh protocol (the window's activation): pending requests re-list the current
    // node through the list builder (its incremental refresh), after rebuilding the tree when
    // asked to.
    bool aktualisieren();
    // Re-lists the selected node (the first when none is selected) as a rebuild.
    void gridrefresh();
    // Ctrl+A: marks every row of a list with a mark column; nothing otherwise.
    bool selectall();
    QTableView* listGrid() const { return list_; }
    // The number label and box of the article lists (workstation setting "Nummer suchen").
    QLabel* numberLabel() const { return lblNumber_; }
    QLineEdit* numberBox() const { return txtNumber_; }
    // The sum labels `sum1` to `sum10` under the list, hidden until a list sets them.
    const std::vector<QPushButton*>& sumLabels() const { return sums_; }
    // The calendar view of the task lists (`kalview`, setting "kalender"; 5 is the list view).
    int calendarView() const { return kalview_; }
    void setCalendarView(int value) { kalview_ = value; }
    QTableView* detailGrid() const { return detail_; }
    // The drawing area `container1`: the views shown in place of the list live in it; `showView`
    // shows one there (nullptr: the list again).
    QWidget* viewArea() const { return viewArea_; }
    void showView(QWidget* view);
    QWidget* shownView() const { return viewShown_; }
    QSplitter* listSplitter() const { return lists_; }
    // The layout's input from the window's current state and the split setting.
    NavLayoutInput layoutInput() const;
    // Runs the layout and applies what the Qt layouts do not decide themselves: which of list,
    // empty-folder picture and detail grid are shown, and the split between list and detail.
    NavLayout Resize();

    // The folder tree of the current group (the picker's only tree).
    FolderTree* tree() const { return tree_; }
    int groupNumber() const { return groupNumber_; }
    // treerefresh: builds the current group's tree, or with `lrefresh` keeps a tree built
    // before (unless a rebuild is requested or the favourites are shown); unless `lnoclick`
    // the selected node is listed.
    void treerefresh(bool lrefresh, bool lnoclick = false);
    // What a click on the node hands to the list builder (marks, excluded, undoder, group).
    NodeSelection selection(QTreeWidgetItem* item) const;
    // The node click with the tree's press state (plain, "ctrl", "shift", "rightclick").
    void nodeClick(QTreeWidgetItem* item);
    // The folder menu's bar chosen on the node (numbers of `nodemenu`, or of `nodemenu3` for
    // users who are no administrators); answers whether the node's list is built.
    bool runFolderMenu(QTreeWidgetItem* item, int bar);
    // A drop of the list's ticked rows on the node (null: empty space).
    void dropRows(QTreeWidgetItem* item);
    void dropForeign();
    // The combination of several marked folders (the `undoder` dialog); replaceable for tests.
    std::function<int()> askUndoder;
    // Search box: the search runs 2 s after the last keystroke, at once on Enter.
    QTimer* searchTimer() const { return searchTimer_; }
    // The user box and its picker button; hidden until a list filters by user.
    UserFilter* userFilter() const { return userFilter_; }
    // The position filter of the order list's details (filterpos): 1 all positions, 2 only
    // internal ones, 3 none of them.
    QComboBox* positionFilter() const { return positionFilter_; }
    // The year box, its arrows, the date picker and "Anhänge anzeigen"; the working period.
    PeriodBox* periodBox() const { return periodBox_; }
    OptionBoxRow* optionBoxRow() const { return optionBoxRow_; }
    ui::BaseLabelAdrBar* letterBar() const { return letterBar_; }
    // The group bar at full width (135) or narrowed to its pictures (30); the toggle `Check2`.
    void setGroupBarExpanded(bool expanded);
    QWidget* groupBar() const { return groupBar_; }
    QToolButton* groupToggle() const { return groupToggle_; }
    SearchOptions* searchOptions() const { return searchOptions_; }
    PeriodState& period() { return period_; }
    // The list side of a year box step (local filters, detail grid, embedded views), set by
    // the list builder; the window applies the period, the shared filter and the re-listing.
    std::function<void(const YearBoxActions&)> yearBoxList;
    // Leaving the year box (`lclick`: stepped by an arrow).
    void leaveYearBox(bool lclick);

    QPushButton* okButton() const { return ok_; }
    QPushButton* cancelButton() const { return cancel_; }

signals:
    void picked();
    void cancelled();
    // After a full refresh (rebuild): whatever was read in the old session is gone.
    void rebuilt();
    // After each run of the list builder on the node.
    void listed(QTreeWidgetItem* item);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildGroupColumn(QHBoxLayout& outer);
    void buildHeaderRow(QWidget& right, QVBoxLayout& column);
    void buildSearchRow(QWidget& right, QVBoxLayout& column);
    void buildListArea(QWidget& right, QVBoxLayout& column);
    void buildPickerButtons(QVBoxLayout& column);
    // The picker's "Neu": allowed on the node by type, rights and entry form; a new entry of
    // the node's type in its entry form, modal over the picker, then the list again.
    bool pickerMayCreate(QTreeWidgetItem* item) const;
    void pickerNew();
    void wireSearch();
    bool hasMarkColumn() const;
    void buildGroupBar();
    void listNode(QTreeWidgetItem* item, bool lsearch);
    void contextMenu(QTreeWidgetItem* item, const QPoint& globalPos);
    void renamed(QTreeWidgetItem* item, const QString& oldText, const QString& newText);
    FolderTree* makeTree();
    QString groupKey() const;
    int nodeType(QTreeWidgetItem* item) const;
    db::Database& db_;
    std::unique_ptr<db::DataSession> session_;
    std::vector<nav::MenuBaumRow> registry_;
    int nstatus_ = 0;
    QString groupCaption_;
    QString extfilter_;
    int pickerSubtype_ = 0;
    bool listsNothing_ = false;
    RefreshState refresh_;
    QWidget* groupBar_ = nullptr;
    QVBoxLayout* groupLayout_ = nullptr;
    QButtonGroup* groups_ = nullptr;
    QLabel* header_ = nullptr;
    FolderTree* tree_ = nullptr;
    std::map<int, FolderTree*> trees_;  // one per group, kept for the program run
    QSplitter* split_ = nullptr;
    int groupNumber_ = 0;
    bool lnodef_ = false;  // a group chosen by a click starts on its first node
    FolderClipboard clipboard_;
    QTimer* searchTimer_ = nullptr;
    UserFilter* userFilter_ = nullptr;
    QComboBox* positionFilter_ = nullptr;
    PeriodBox* periodBox_ = nullptr;
    OptionBoxRow* optionBoxRow_ = nullptr;
    ui::BaseLabelAdrBar* letterBar_ = nullptr;
    QToolButton* groupToggle_ = nullptr;
    SearchOptions* searchOptions_ = nullptr;
    PeriodState period_;
    QLineEdit* search_ = nullptr;
    QLabel* lblNumber_ = nullptr;
    QLineEdit* txtNumber_ = nullptr;
    QWidget* sumRow_ = nullptr;
    std::vector<QPushButton*> sums_;
    int kalview_ = 5;
    QTableView* list_ = nullptr;
    QTableView* detail_ = nullptr;
    QSplitter* lists_ = nullptr;
    QLabel* empty_ = nullptr;
    QWidget* viewArea_ = nullptr;
    QWidget* viewShown_ = nullptr;  // the view shown in place of the list, nullptr: the list
    QPushButton* ok_ = nullptr;
    QPushButton* cancel_ = nullptr;
    std::vector<QPushButton*> pickerButtons_;  // OK, Abbrechen, Neu, Bearbeiten, Kopieren
};

// The main toolbar below the list: the members of the registry laid out gap-free, the firm
// logo at the right, and the status line with status text, key states, time, user, tenant.
class StdToolbar2 : public QWidget {
    Q_OBJECT
public:
    explicit StdToolbar2(QWidget* parent = nullptr);
    static constexpr int kNoticeMilliseconds = 4000;
    ToolbarModel& model() { return model_; }
    // The member is shown: on the bar or, past its right edge, in the overflow menu "»".
    bool shows(const QString& name) const;
    // The button of a member; null for separators and names the bar does not carry.
    QPushButton* button(const QString& name) const;
    void Refresh();
    void setStatus(const QString& text);
    QString statusText() const;
    void timerTick();  // Timer1

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    ToolbarModel model_;
    QWidget* buttons_ = nullptr;
    QWidget* statusLine_ = nullptr;
    std::vector<QWidget*> widgets_;
    QLabel* status_ = nullptr;
    QLabel* num_ = nullptr;
    QLabel* caps_ = nullptr;
    QLabel* ovr_ = nullptr;
    QLabel* time_ = nullptr;
    QLabel* user_ = nullptr;
    QLabel* mandant_ = nullptr;
    QLabel* logo_ = nullptr;
    QToolButton* overflow_ = nullptr;  // "»": the members that do not fit
    QPixmap logoPicture_;
    QTimer* timer1_ = nullptr;
    QTimer* noticeTimer_ = nullptr;  // clears a passing note
    QString notice_;
};

// The program's main window (frame window with menu bar, list window, toolbar).
class Hauptfrm : public QMainWindow {
    Q_OBJECT
public:
    Hauptfrm(db::Database& db, const QString& registryFile, const QString& startGroup = {}, QWidget* parent = nullptr);
    ~Hauptfrm() override;
    MainForm& haupt() { return *haupt_; }
    StdToolbar2& toolbar() { return *toolbar_; }
    const QStringList& registryMessages() const { return registryMessages_; }
    // F5: the open-windows check first; then the window is built again on the stored group.
    void refreshall();
    MainTimers* timers() const { return timers_; }
    QLabel* orderRelatedLabel() const { return orderRelated_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // The per-type switch of the toolbar after the node's list was built; withdraws the list
    // when the user may not see it.
    void toolbuttons(QTreeWidgetItem* item);
    // The start-up notices before and after the group bar (also at every full refresh).
    void noticesBeforeGroups();
    void noticesAfterGroups();
    QPointer<QDialog> overdue_;
    bool loggedOut_ = false;
    db::Database& db_;
    QString registryFile_;
    std::vector<nav::MenuBaumRow> registry_;
    QStringList registryMessages_;
    MainForm* haupt_ = nullptr;
    StdToolbar2* toolbar_ = nullptr;
    MainTimers* timers_ = nullptr;
    QLabel* orderRelated_ = nullptr;  // lblOrderRelated
    frame::NavContext saved_;
};

// The picker "Auswahl" for one type code, modal, 90 % of the main window; the choice comes
// back in appContext().pick.
class Auswahl : public QDialog {
    Q_OBJECT
public:
    Auswahl(db::Database& db, const std::vector<nav::MenuBaumRow>& registry, int nstatus, QWidget* frame,
            const QString& csuch = {}, int subtype = 0);
    ~Auswahl() override;
    MainForm& haupt() { return *haupt_; }

protected:
    void reject() override;
    void closeEvent(QCloseEvent* event) override;

private:
    MainForm* haupt_ = nullptr;
    frame::NavContext saved_;
    bool closeBox_ = false;  // closed by the window's close box, not by Escape or Abbrechen
};

// Opens the picker for the type code over the main window; the result is in appContext().pick.
// `csuch` is the search argument ("filter:<condition>" restricts the list).
void openPicker(db::Database& db, const std::vector<nav::MenuBaumRow>& registry, int nstatus, QWidget* frame,
                const QString& csuch = {}, int subtype = 0);

}  // namespace mivo::navigator
