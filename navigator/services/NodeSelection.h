#pragma once

#include "navigator/services/NodeTag.h"

#include <QString>
#include <vector>

namespace mivo::navigator {

// One node of the tree as the list builder sees it.
struct TreeNodeRef {
    QString key;
    QString text;
    QString tag;  // the six-field tag (NodeTag::parse)
};

// What a node click hands to the list builder: the current node and the folder marks of the
// tree. `marked` holds the marked nodes (bold or red) in the order they were marked, the
// clicked node included; `excludedKeys` those of them marked as excluded (red); `undoder`
// how several marked folders combine: 0 or 1 "or", 2 "not", 3 "and".
struct NodeSelection {
    TreeNodeRef node;
    std::vector<TreeNodeRef> marked;
    std::vector<QString> excludedKeys;
    int undoder = 0;
    int groupNumber = 0;     // record number of the group in the group bar, 0 in the picker
    QString path;            // the texts from the top of the tree down to the node, joined by a backslash
    bool lsearch = false;    // the click came from the search box
    bool lLockScreen = false;
};

}  // namespace mivo::navigator
