#pragma once

#include "frame/selection/Auswahl.h"

#include <QAbstractTableModel>
#include <QDialog>
#include <optional>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QSortFilterProxyModel;
class QTableView;

namespace mivo::db {
class Cursor;
class DataSession;
}

namespace mivo::frame {

// The caller's cursor as a grid: column 0 the tick (the only editable column), then the shown fields.
class AuswahlModel : public QAbstractTableModel {
public:
    AuswahlModel(db::Cursor& cursor, std::vector<int> columns, QStringList headers, QObject* parent = nullptr);
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    void refresh();
    int field(int column) const { return column == 0 ? 0 : columns_[std::size_t(column - 1)]; }

private:
    db::Cursor& cursor_;
    std::vector<int> columns_;
    QStringList headers_;
};

// Answers of the pick lists: `labort` and the dialog's further results.
struct AuswahlResult {
    bool labort = false;
    AuswahlOptions options;  // `auswahl`: nsortorder, nsortzeit, lalle
    int ntype = 1;           // `auswahl3`
};

// `auswahl`, `auswahl2` and `auswahl3` over `curauswahl` of the caller's session. OK checks
// the dialog's rules (a refusal is shown and the dialog stays), stores the settings of
// `auswahl` and, for `auswahl2`, hands the rows back in the order the user sorted them.
class AuswahlWindow : public QDialog {
    Q_OBJECT
public:
    struct Options {
        AuswahlDialog dialog = AuswahlDialog::Auswahl;
        int mode = 0;
        QString caption;
        QString text;
        int callerSortorder = 1;
        QString folder;          // auswahl3: folder of the files to rename
        bool kindChoice = false; // auswahl3: "kaufmännische"/"technische Dokumente"
        int columnCount = 0;     // auswahl3
    };
    AuswahlWindow(db::DataSession& session, const Options& options, QWidget* parent = nullptr);
    ~AuswahlWindow() override;

    const AuswahlResult& result() const { return result_; }
    QTableView* grid() const { return grid_; }
    QComboBox* filterChoice() const { return filter_; }
    QButtonGroup* sortChoice() const { return sort_; }
    QCheckBox* zeitBox() const { return zeit_; }
    QSortFilterProxyModel* proxy() const { return proxy_; }

    void ok();
    void abbrechen();
    void headerClicked(int section);
    void umbenennen();

private:
    db::DataSession& session_;
    Options options_;
    AuswahlResult result_;
    AuswahlModel* model_ = nullptr;
    QSortFilterProxyModel* proxy_ = nullptr;
    QTableView* grid_ = nullptr;
    QComboBox* filter_ = nullptr;
    QButtonGroup* sort_ = nullptr;
    QCheckBox* zeit_ = nullptr;
    QCheckBox* lalle_ = nullptr;
    QButtonGroup* kind_ = nullptr;
    std::optional<AuswahlFilter> filterInfo_;
};

// Runs the dialog modally; the result tells whether the user cancelled.
AuswahlResult auswahl(db::DataSession& session, const AuswahlWindow::Options& options, QWidget* parent = nullptr);

}  // namespace mivo::frame
