#pragma once

#include <QString>
#include <QStringList>

namespace mivo::navigator {

// The per-user tree state in the navigator settings (tenant name in front of the path):
// expand state per node, the selected node per group, favourites. The picker type is 0 in
// the main window; the group number is the group's record number, 0 in the picker.
bool isExpanded(int pickerType, const QString& nodeKey);
void saveExpanded(int pickerType, const QString& nodeKey, bool expanded);
QString selectedNode(int pickerType, int groupNumber);
void saveSelectedNode(int pickerType, int groupNumber, const QString& nodeKey);
bool isFavourite(const QString& nodeKey);
void setFavourite(const QString& nodeKey, bool favourite);
// `favorites`: the same mark for every descendant (not the node itself).
void setFavourites(const QStringList& descendantKeys, bool favourite);

}  // namespace mivo::navigator
