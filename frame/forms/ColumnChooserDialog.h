#pragma once

#include "frame/dialogs/MessageService.h"

#include <QDialog>

class QCheckBox;
class QListWidget;
class QPushButton;

namespace mivo::frame {

// "Spalten": the columns in a list the user reorders by drag and drop; "Sichtbar" edits the
// current column. OK gives the list's order, "Standardwerte" the default layout.
class ColumnChooserDialog : public QDialog {
    Q_OBJECT
public:
    ColumnChooserDialog(const std::vector<ColumnInfo>& columns, bool noDefault,
                        QWidget* parent = nullptr);
    // nullopt after "Abbrechen".
    std::optional<ColumnChoice> answer() const { return answer_; }

private:
    void showCurrent();
    ColumnChoice listOrder() const;

    std::vector<ColumnInfo> columns_;
    QListWidget* list_;
    QCheckBox* visible_;
    std::optional<ColumnChoice> answer_;
};

}  // namespace mivo::frame
