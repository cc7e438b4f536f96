/*
 * Checks the text form of a node tag in both directions: building it for registry nodes and
 * folders, adding a condition, and parsing it back. The tag is a line of fields split by
 * semicolons, with an optional condition at the end.
 */
#include "navigator/services/NodeTag.h"

#include <gtest/gtest.h>

using namespace mivo;
using namespace mivo::navigator;

TEST(NodeTag, TagsAsTheTreeWritesThem) {
    const QString reg = registryNodeTag(QStringLiteral("auftrag"), 11, QStringLiteral("auf_nid"));
    const QString folder = folderNodeTag(QStringLiteral("auftrag"), 7, 11, QStringLiteral("auf_nid"));
    const QString filtered = folderNodeTag(QStringLiteral("planung"), 3, 40, QStringLiteral("pla_nid"), QStringLiteral("pla_nfgrid=3"));
    struct Case { QString tag; QString want; };
    // A registry tag already ends in a blank fifth field, a folder tag does not, so withCondition
    // has to add that field for a folder. A second condition is joined to the first with "and"
    // instead of opening a new field.
    const Case cases[] = {
        {reg, QStringLiteral("auftrag; ;11;auf_nid; ")},
        {folder, QStringLiteral("auftrag ;7;11;auf_nid")},
        {filtered, QStringLiteral("planung ;3;40;pla_nid; ;pla_nfgrid=3")},
        {withCondition(reg, QStringLiteral("tag_nmasid=4")), QStringLiteral("auftrag; ;11;auf_nid; ;tag_nmasid=4")},
        {withCondition(folder, QStringLiteral("pla_nkw=5")), QStringLiteral("auftrag ;7;11;auf_nid; ;pla_nkw=5")},
        {withCondition(filtered, QStringLiteral("pla_nkw=5 and pla_njahr=2026")),
         QStringLiteral("planung ;3;40;pla_nid; ;pla_nfgrid=3 and pla_nkw=5 and pla_njahr=2026")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.tag, c.want);
}

TEST(NodeTag, ParseReadsFieldsAndTakesEverythingAfterTheFifthSeparatorAsCondition) {
    // The semicolon inside 'a;b' must survive: only the first five separators split.
    const NodeTag t = NodeTag::parse(QStringLiteral("auftrag ;7;11;auf_nid; ;auf_cbem = 'a;b' and auf_nid > 2"));
    EXPECT_EQ(t.table, QStringLiteral("auftrag"));
    EXPECT_EQ(t.folderId, 7);
    EXPECT_EQ(t.typeCode, 11);
    EXPECT_EQ(t.idField, QStringLiteral("auf_nid"));
    ASSERT_TRUE(t.filter.has_value());
    EXPECT_EQ(*t.filter, QStringLiteral("auf_cbem = 'a;b' and auf_nid > 2"));

    const NodeTag reg = NodeTag::parse(QStringLiteral(" ; ;2;art_nid; "));
    // Blank fields are trimmed to empty, and without a folder id the tag is no folder.
    EXPECT_TRUE(reg.table.isEmpty());
    EXPECT_FALSE(reg.isFolder());
    EXPECT_FALSE(reg.filter.has_value());
    EXPECT_EQ(reg.typeCode, 2);
}
