#pragma once

#include <QString>
#include <optional>

namespace mivo::navigator {

// The tag a tree node carries for the list builder: six fields separated by ";" (a blank field
// is a single blank). 1 table to list, 2 folder id, 3 type code of the registry row the node
// was made under, 4 id field, 5 reserved, 6 the filter condition. Field 6 is everything after
// the fifth ";", so a condition may itself contain ";".
struct NodeTag {
    QString table;                  // trimmed; empty: the node lists no table of its own
    qint64 folderId = 0;            // 0: not a folder
    int typeCode = 0;
    QString idField;                // trimmed
    std::optional<QString> filter;  // absent when the tag has no sixth field

    static NodeTag parse(const QString& tag);
    bool isFolder() const { return folderId != 0; }
};

// Tags as the tree writes them.
QString registryNodeTag(const QString& table, int typeCode, const QString& idField);
QString folderNodeTag(const QString& table, qint64 folderId, int typeCode, const QString& idField,
                      const QString& filter = {});
// A computed node's tag: the parent's tag with `condition` added to field 6 (";" after a
// registry tag, "; ;" after a folder tag, " and " when the parent already has a condition).
QString withCondition(const QString& parentTag, const QString& condition);

}  // namespace mivo::navigator
