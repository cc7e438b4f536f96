#include "navigator/lists/DetailTableModel.h"

#include "navigator/lists/AbsenceGrid.h"
#include "navigator/lists/MarkerPictures.h"

#include <QColor>
#include <QFileInfo>
#include <QImage>
#include <QFont>

namespace mivo::navigator::lists {

std::vector<ColumnSetup> detailColumns(const ResultSet& rows, const DetailGrid& look) {
    std::vector<ColumnSetup> out;
    // A grid the common end has not laid out shows its columns under the standard captions.
    const bool plain = look.columns.empty();
    bool tickSeen = false;
    for (int c = 0; c < rows.names().size(); ++c) {
        ColumnSetup s;
        s.name = rows.names()[c];
        const bool shown = plain ? c < rows.names().size() - look.hiddenTail : std::size_t(c) < look.columns.size();
        s.hidden = !shown;
        s.caption = !shown ? s.name : plain ? detailCaption(s.name) : look.columns[std::size_t(c)].caption;
        const bool logical = rows.kinds()[std::size_t(c)] == ColumnKind::Logical;
        // The tick column stands first, or after a block's picture columns (the free balls).
        s.tick = !tickSeen && shown && logical && s.name.compare(QLatin1String("auswahl"), Qt::CaseInsensitive) == 0;
        tickSeen = tickSeen || s.tick;
        s.checkBox = logical && !s.tick && (plain || !shown || look.columns[std::size_t(c)].picture == DetailPicture::None);
        s.colourCell = shown && look.dayColours && isAbsenceDayColumn(s.name);
        out.push_back(std::move(s));
    }
    return out;
}

QString detailPictureFile(DetailPicture picture, const QVariant& value) {
    switch (picture) {
    case DetailPicture::None:
        return {};
    case DetailPicture::RedGreen:
    case DetailPicture::FreeBall:
    case DetailPicture::StageBall:
        return value.toBool() ? QStringLiteral("kugel1.bmp") : QStringLiteral("kugel2.bmp");
    case DetailPicture::Certificate:
        switch (value.toInt()) {
        case 4: return QStringLiteral("kugel1x.bmp");
        case 3: return QStringLiteral("kugel1.bmp");
        case 2: return QStringLiteral("kugel2.bmp");
        default: return QStringLiteral("leer.bmp");
        }
    case DetailPicture::Tick:
        return value.toBool() ? QStringLiteral("checked.bmp") : QStringLiteral("leer.bmp");
    case DetailPicture::File:
        return value.toString();
    }
    return {};
}

DetailTableModel::DetailTableModel(const ResultSet& rows, DetailGrid look, QObject* parent)
    : ResultTableModel(rows, detailColumns(rows, look), parent), look_(std::move(look)) {}

QImage DetailTableModel::drawing(const QString& file, int width) const {
    // A row without a drawing shows the fallback; a file that does not exist an empty picture.
    const QString path = file.trimmed().isEmpty() ? look_.pictureFallback : QFileInfo(file.trimmed()).absoluteFilePath();
    if (path.isEmpty())
        return {};
    auto it = drawings_.constFind(path);
    if (it == drawings_.constEnd()) {
        QImage image(path);
        const QSize box(width > 0 ? width : 350, look_.rowHeight > 0 ? look_.rowHeight : 200);
        if (!image.isNull())
            image = image.scaled(box, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        it = drawings_.insert(path, image);
    }
    return *it;
}

DetailPicture DetailTableModel::picture(int column) const {
    return column >= 0 && std::size_t(column) < look_.columns.size() ? look_.columns[std::size_t(column)].picture : DetailPicture::None;
}

QVariant DetailTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid())
        return {};
    const int r = index.row(), c = index.column();
    // A calendar day shows its colour only; the calendar's first column is grey and bold.
    if (std::size_t(c) < columns().size() && columns()[std::size_t(c)].colourCell)
        return ResultTableModel::data(index, role);
    if (c == 0 && look_.firstColumnWidth > 0) {
        if (role == Qt::BackgroundRole)
            return QColor(192, 192, 192);
        if (role == Qt::FontRole) {
            QFont font;
            font.setBold(true);
            font.setPointSize(9);
            return font;
        }
    }
    if (c == look_.memoColumn && role == Qt::TextAlignmentRole)
        return QVariant(Qt::AlignTop | Qt::AlignLeft);
    const DetailRowStyle* style = std::size_t(r) < look_.rowStyles.size() ? &look_.rowStyles[std::size_t(r)] : nullptr;
    switch (role) {
    case Qt::BackgroundRole:
        if (look_.alternate)
            return QColor(r % 2 == 1 ? QColor(241, 241, 241) : QColor(Qt::white));  // record numbers count from 1
        return {};
    case Qt::ForegroundRole:
        if (c == look_.overdueColumn && std::size_t(r) < look_.overdue.size())
            return look_.overdue[std::size_t(r)] ? QColor(255, 0, 0) : QColor(Qt::black);
        if (std::size_t(c) < look_.columns.size())
            if (const auto cells = look_.redCells.constFind(look_.columns[std::size_t(c)].name);
                cells != look_.redCells.constEnd() && std::size_t(r) < cells->size())
                return (*cells)[std::size_t(r)] ? QColor(255, 0, 0) : QColor(Qt::black);
        if (style)
            return style->red ? QColor(255, 0, 0) : style->darkRed ? QColor(128, 0, 0) : QColor(Qt::black);
        return {};
    case Qt::FontRole:
        if (style && (style->bold || style->struck)) {
            QFont font;
            font.setBold(style->bold);
            font.setStrikeOut(style->struck);
            return font;
        }
        return {};
    default:
        break;
    }
    if (picture(c) == DetailPicture::File) {
        if (role == Qt::DecorationRole)
            return drawing(rows().value(r, c).toString(), look_.columns[std::size_t(c)].width);
        if (role == Qt::ToolTipRole)
            return rows().value(r, c);
        return {};
    }
    if (const DetailPicture p = picture(c); p != DetailPicture::None) {
        if (role == Qt::DecorationRole) {
            const QString file = detailPictureFile(p, rows().value(r, c));
            return file.isEmpty() ? QVariant() : QVariant(markerImage(file));
        }
        if (role == Qt::TextAlignmentRole)
            return QVariant(Qt::AlignCenter);
        return {};
    }
    if (role == Qt::TextAlignmentRole && std::size_t(c) < look_.columns.size() && look_.columns[std::size_t(c)].centred)
        return QVariant(Qt::AlignCenter);
    if (std::size_t(c) < look_.columns.size() && look_.columns[std::size_t(c)].multiLine) {
        if (role == Qt::TextAlignmentRole)
            return QVariant(Qt::AlignLeft | Qt::AlignTop);
        if (role == Qt::ToolTipRole)
            return rows().value(r, c);
    }
    // An empty value stays empty, also in a number column.
    if (role == Qt::DisplayRole && rows().value(r, c).isNull())
        return QString();
    return ResultTableModel::data(index, role);
}

QVariant DetailTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && section >= 0 && std::size_t(section) < look_.columns.size()) {
        const DetailColumn& col = look_.columns[std::size_t(section)];
        if (role == Qt::DisplayRole && !(section == 0 && columns()[0].tick))
            return col.caption;
        if (role == Qt::ToolTipRole)
            return col.toolTip.isEmpty() ? QVariant(col.caption) : QVariant(col.toolTip);
    }
    return ResultTableModel::headerData(section, orientation, role);
}

}  // namespace mivo::navigator::lists
