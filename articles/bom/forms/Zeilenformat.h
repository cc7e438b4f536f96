#pragma once

#include <QStyledItemDelegate>

namespace mivo::ui {
class BaseGrid;
}

namespace mivo::articles::bom {

// How the page's grids draw their rows: bold for an assembly, underlined for a free-text line,
// struck through when done, the price in red where the line's purchase price is not the master
// price, italic for the rows of deeper assemblies in the sub-line grid, the state pictures in
// the columns "PA" and "BS"; font size 7.
class Zeilenformat : public QStyledItemDelegate {
    Q_OBJECT
public:
    Zeilenformat(ui::BaseGrid& grid, bool unterzeilen);

    // The picture of a state ("image1" to "image6"): empty, or a ball in the colour of the state.
    static QPixmap bild(const QString& name);

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;

private:
    ui::BaseGrid& grid_;
    bool unterzeilen_;
};

}  // namespace mivo::articles::bom
