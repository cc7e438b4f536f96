/*
 * Stores the tree's state as short texts through getsetting and savesetting. Expand marks and the
 * selected node lie under a path that contains the picker type, while favourites share one path
 * across all picker types. Each reader has to build the same name and path as its writer,
 * otherwise it sees only the default.
 */
#include "navigator/services/TreeState.h"

#include "navigator/services/NavSettings.h"

namespace mivo::navigator {

namespace {
QString treeview(int pickerType) { return QStringLiteral("treeview%1").arg(pickerType); }
const QString kFavourites = QStringLiteral("Favoriten");
}  // namespace

bool isExpanded(int pickerType, const QString& nodeKey) {
    // Everything except "F" counts as expanded, so a node without a stored mark starts open.
    // Picker type 11 reads from "treeview11\Expand".
    return getsetting(nodeKey, QStringLiteral("T"), treeview(pickerType) + QStringLiteral("\\Expand")).toString().trimmed() != QLatin1String("F");
}

void saveExpanded(int pickerType, const QString& nodeKey, bool expanded) {
    savesetting(nodeKey, expanded ? QStringLiteral("T") : QStringLiteral("F"), treeview(pickerType) + QStringLiteral("\\Expand"));
}

QString selectedNode(int pickerType, int groupNumber) {
    return getsetting(QStringLiteral("Selected%1").arg(groupNumber), QString(), treeview(pickerType)).toString();
}

void saveSelectedNode(int pickerType, int groupNumber, const QString& nodeKey) {
    savesetting(QStringLiteral("Selected%1").arg(groupNumber), nodeKey, treeview(pickerType));
}

bool isFavourite(const QString& nodeKey) {
    return getsetting(nodeKey, QStringLiteral("0"), kFavourites).toString().trimmed() == QLatin1String("1");
}

void setFavourite(const QString& nodeKey, bool favourite) {
    savesetting(nodeKey, favourite ? QStringLiteral("1") : QStringLiteral("0"), kFavourites);
}

void setFavourites(const QStringList& descendantKeys, bool favourite) {
    for (const QString& key : descendantKeys)
        setFavourite(key, favourite);
}

}  // namespace mivo::navigator
