#pragma once

#include "navigator/lists/QuickSearchList.h"
#include "navigator/lists/SearchDialogRules.h"

#include <QDialog>
#include <array>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;

namespace mivo::navigator::lists {
class ResultSet;
}

namespace mivo::navigator {

class MainForm;

// The extended search `suchen`: up to six rows of field, comparison, value and "Nicht" over the
// shown list's columns, joined by UND or ODER; saved searches per list key and user. OK checks
// every row against its column (a value unfit for it is named by its row and nothing is
// filtered) and closes; "Filter aufheben" closes with `cleared()`.
class SuchenDialog : public QDialog {
    Q_OBJECT
public:
    SuchenDialog(db::Database& db, const lists::ResultSet& rows, const QString& listKey, int userId, QWidget* parent = nullptr);

    std::vector<lists::SearchRow> rows() const;
    void setRows(const std::vector<lists::SearchRow>& rows);
    bool cleared() const { return cleared_; }

    // OK: accepts when every row fits its column, else the message naming the row.
    bool confirm();
    // "Speichern" under the name in "Bezeichnung".
    bool save();
    // Choosing a name in "Bezeichnung".
    void load(const QString& name);

    QComboBox* fieldBox(int row) const { return rows_[std::size_t(row)].field; }
    QComboBox* valueBox(int row) const { return rows_[std::size_t(row)].value; }
    QComboBox* comparisonBox(int row) const { return rows_[std::size_t(row)].op; }
    QCheckBox* notBox(int row) const { return rows_[std::size_t(row)].negate; }
    QComboBox* connectorBox(int k) const { return connectors_[std::size_t(k)]; }  // between row k and k+1
    QComboBox* nameBox() const { return names_; }

private:
    struct Row {
        QComboBox* field = nullptr;
        QComboBox* value = nullptr;
        QComboBox* op = nullptr;
        QCheckBox* negate = nullptr;
        QLabel* type = nullptr;
    };
    void fieldChosen(int row);
    void fillNames();

    lists::SavedSearches saved_;
    const lists::ResultSet& list_;
    std::vector<lists::DialogField> fields_;
    std::array<Row, lists::SavedSearches::kRows> rows_{};
    std::array<QComboBox*, lists::SavedSearches::kRows - 1> connectors_{};
    QComboBox* names_ = nullptr;
    bool cleared_ = false;
};

// The search of the list window: the text of its search box and the rows the dialog last
// confirmed. A node click (not a rebuild) drops the dialog's rows.
lists::ListSearch listSearch(MainForm& form, bool nodeClick);
void setDialogRows(MainForm& form, std::vector<lists::SearchRow> rows);

// The toolbar's "Suchen": "Keine Suche möglich" without a list; otherwise the dialog, whose
// confirmed rows narrow the list (or "Filter aufheben" drops them) and the list is built again.
void openSearchDialog(MainForm& form);

}  // namespace mivo::navigator
