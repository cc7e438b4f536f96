// Every supplier document kind has its navigator node, and each node opens the registered
// purchase document form of the program.
#include "app/ProgramRegistration.h"
#include "frame/nav/EntryForms.h"
#include "frame/nav/MenuBaum.h"
#include "purchase/BestellArten.h"

#include <gtest/gtest.h>

namespace mivo {
namespace {

TEST(PurchaseNodes, EveryKindHasANodeThatOpensThePurchaseForm) {
    app::registerProgram();
    const std::vector<nav::MenuBaumRow> rows = nav::readMenuBaum(QStringLiteral(MIVO_SOURCE_DIR "/menu/menubaum.csv")).rows;
    for (int kind : {0, 1, 2, 3, 4, 5, 6, 10, 11}) {
        const int typ = purchase::typVonStatus(kind);
        SCOPED_TRACE(typ);
        const nav::MenuBaumRow* row = nav::findType(rows, typ);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->parent, QStringLiteral("EINKAUF"));
        EXPECT_EQ(row->formular, QStringLiteral("bestell"));
        EXPECT_EQ(purchase::statusVonTyp(typ), kind);
    }
    EXPECT_TRUE(nav::entryFormRegistered(QStringLiteral("bestell")));
}

}  // namespace
}  // namespace mivo
