#pragma once

#include "navigator/services/NodeSelection.h"
#include "navigator/lists/ListCache.h"
#include "navigator/lists/ListRequest.h"
#include "navigator/lists/ListDecoration.h"
#include "navigator/lists/SearchFirst.h"
#include "navigator/lists/ResultTableModel.h"

#include <QDate>
#include <QObject>
#include <optional>
#include <map>
#include <memory>

class QModelIndex;

namespace mivo::db {
class Cursor;
class DataSession;
}  // namespace mivo::db

namespace mivo::navigator::views {
class ListView;
}

namespace mivo::navigator {

class DetailArea;
class ListGridInput;
class MainForm;

// The list area of one list window: turns a node into its list (the list builder), shows it
// in the window's list grid with the grid set-up rules, restores the selection and keeps the
// user's column layout (hidden columns, widths, order) per grid key. A list that cannot be
// built is reported in German and the grid stays empty.
class ListArea : public QObject {
    Q_OBJECT
public:
    // The list area of `form`, made on first use.
    static ListArea& of(MainForm& form);

    void show(const NodeSelection& selection);
    const lists::ResultSet* rows() const { return rows_; }
    lists::ResultTableModel* model() const { return model_.get(); }
    lists::ListCache& cache() { return cache_; }
    // The shown list as the session's cursor "curerg" (its ticks as `auswahl`, its ids as
    // `interne_id`, the grid's current row as the current row), for the picker's OK and the
    // dialogs that read the main list; nullptr (and no cursor) while no list with ids is shown.
    db::Cursor* resultCursor(db::DataSession& session) const;
    // The shown list with all its columns as the session's "curerg" and, while the details
    // have columns, their rows as "curadt"; false while no list with ids is shown.
    bool listenKopie(db::DataSession& session) const;
    const QString& gridKey() const { return gridKey_; }
    const QString& nodeKey() const { return nodeKey_; }
    int typeCode() const { return typeCode_; }
    // The form a registry row's `showform` embedded in place of the list; null otherwise.
    views::ListView* embeddedForm() const { return embedded_; }
    qint64 folderId() const { return folderId_; }
    // The folder marks of the list shown (the detail grid restricts its documents by them).
    const lists::FolderChoice& folderChoice() const { return folders_; }
    // The detail grid under the list, its pages and the row's attachments.
    DetailArea& detail() const { return *detail_; }
    // The end of a search or re-sort run (Timer3): the cursor on the first ticked row when the
    // first row is not ticked, the horizontal position of the previous run, the focus back in
    // the box typed in last.
    void afterSearchRun();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

public:

private:
    explicit ListArea(MainForm& form);
    lists::ListRequest request(const NodeSelection& selection) const;
    void forgottenPeriodSettings(lists::ListRequest& r) const;
    void showPeriod(int typeCode);
    // A list over an outside view: its rows as the view reads them, no query, no cache.
    void showAnsicht(const lists::ListRequest& r);
    void showCasePeriod(const lists::BuiltList& built);
    void showUserBox(int typeCode);
    void showNumberBox(const lists::ListRequest& r);
    // A registered view that takes the node is shown in place of the list (true).
    bool showView(const NodeSelection& selection);
    void showEmbeddedWeek();
    void showOverList(const lists::ListRequest& r);
    // Type 28 with a user or group chosen: the absence calendar in place of a list.
    void showAbsenceGrid(qint64 nuser);
    void monthChosen(const QDate& chosen);
    void updateSums();
    void showSums(const std::vector<QString>& captions);
    void applyLayout();
    void saveLayout();
    void chooseColumns(const QPoint& at);
    // change_row: ticks by the kind of click or key that made the row current.
    void changeRow(const QModelIndex& current, const QModelIndex& previous);

    MainForm& form_;
    lists::ListCache cache_;
    lists::SearchFirst searchFirst_;
    const lists::ResultSet* rows_ = nullptr;
    bool ansicht_ = false;  // the list shown is an outside view's
    lists::ResultSet processed_;  // the shown rows of a list with values worked out after the build
    std::unique_ptr<lists::ResultTableModel> model_;
    lists::ListDecoration decoration_;  // the model refers to its row colours
    QString gridKey_;
    QString shownName_;
    QString nodeKey_;
    ListGridInput* input_ = nullptr;  // header clicks, manual order, drag and drop, splitter
    DetailArea* detail_ = nullptr;
    int typeCode_ = 0;
    qint64 folderId_ = 0;
    lists::FolderChoice folders_;
    bool priceVisible_ = true;
    bool restoring_ = false;
    bool rowChanging_ = false;  // the ticks follow a row change, whose details come after
    qint64 letzteId_ = 0;  // the entry handled last by changeRow
    int nleftcolumn_ = 0;  // the first visible column kept from the last run; typing clears it
    bool numberBoxLast_ = false;  // clastfield: the number box had the focus last
    mutable bool forgottenBuilt_ = false;  // the forgotten-booking list was built in this run
    lists::ListRequest viewRequest_;          // what the shown view was asked with
    std::map<QString, views::ListView*> views_;  // the views made in this window, by name
    views::ListView* embedded_ = nullptr;         // the view shown by the node's `showform`

public:
    // The recycle-bin view of the node `nodeKey`: its builds list the deleted entries; empty
    // ends it. Another node lists its live entries.
    void setDeletedView(const QString& nodeKey) { deletedNode_ = nodeKey; }
    bool deletedView() const { return !deletedNode_.isEmpty() && deletedNode_ == nodeKey_; }
    // The view of document lists (`view2`): 1 one row per document, 2 one row per position.
    void setView2(int view) { view2_ = view; }
    int view2() const { return view2_; }
    // The note filter (`akt_cfilter5`): the builds list only these entries until it is lifted
    // (nullopt) or another folder or list type is shown.
    void setNoteFilter(std::optional<std::vector<qint64>> ids) { noteFilter_ = std::move(ids); }
    const std::optional<std::vector<qint64>>& noteFilter() const { return noteFilter_; }

private:
    QString deletedNode_;
    int view2_ = 1;
    std::optional<std::vector<qint64>> noteFilter_;
};

}  // namespace mivo::navigator
