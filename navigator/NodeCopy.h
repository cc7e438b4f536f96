#pragma once

#include "frame/core/AppContext.h"
#include "frame/nav/MenuBaum.h"
#include "navigator/FolderTree.h"
#include "navigator/entries/EntryCopy.h"
#include "navigator/services/NodeTag.h"
#include "navigator/services/ToolButtons.h"

#include <vector>

namespace mivo::navigator {

// The copy operation's request on entries of a tree node's list, as the list's "Kopieren" and a
// folder's default document run it: the node's type, table, key field and dependent tables;
// without questions the copies go into the node's folder.
inline entries::CopyRequest nodeCopyRequest(const QTreeWidgetItem* node, const std::vector<nav::MenuBaumRow>& registry,
                                            std::vector<qint64> ids, bool revision, bool ohneFragen) {
    const NodeTag tag = NodeTag::parse(FolderTree::tagOf(node));
    const QString key = FolderTree::keyOf(node);
    const nav::MenuBaumRow* row = registryRowOf(registry, tag.typeCode, key);
    entries::CopyRequest r;
    r.listType = tag.typeCode;
    r.table = tag.table;
    r.idField = tag.idField;
    r.werid = frame::appContext().user.nuserwerk;
    r.weitere = row ? row->weitere : QStringList();
    r.mainWindow = true;
    r.ids = std::move(ids);
    r.lrevision = revision;
    r.lnoabfrage = ohneFragen;
    r.currentKey = rightsKeyOf(row, key);
    r.currentFolder = tag.folderId;
    return r;
}

}  // namespace mivo::navigator
