#pragma once

#include "navigator/lists/DetailGrid.h"
#include "navigator/lists/ResultTableModel.h"

#include <QHash>
#include <QImage>

namespace mivo::navigator::lists {

// The detail grid's table under the standard binding: the shown columns with their captions,
// the hidden tail, picture columns (balls and ticks, 16 pixels, centred), the alternating row
// colours, the red overdue date and the block's red, bold and struck rows. The tick column
// `auswahl` and the ticks are the list model's.
class DetailTableModel : public ResultTableModel {
    Q_OBJECT
public:
    // `look` is the grid without its rows, which `rows` holds.
    DetailTableModel(const ResultSet& rows, DetailGrid look, QObject* parent = nullptr);

    const DetailGrid& look() const { return look_; }
    // The picture of a column, None for text columns and the hidden tail.
    DetailPicture picture(int column) const;

    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    // A drawing file scaled into its cell, read once per file.
    QImage drawing(const QString& file, int width) const;

    DetailGrid look_;
    mutable QHash<QString, QImage> drawings_;
};

// The column set-up of the detail grid: the shown columns, then the hidden tail.
std::vector<ColumnSetup> detailColumns(const ResultSet& rows, const DetailGrid& look);
// The picture file of a picture column's cell (empty: none).
QString detailPictureFile(DetailPicture picture, const QVariant& value);

}  // namespace mivo::navigator::lists
