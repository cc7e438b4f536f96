#include "tests/sales/documents/editor/PositionBefehleTenant.h"

#include "platform/db/Cursor.h"
#include "sales/documents/editor/Kopieren.h"
#include "sales/documents/editor/SalesDocument.h"

#include <QSet>

namespace mivo::test {
namespace {

class KopierenTest : public PositionBefehleTenant {};

// "Kopieren": the marked positions with their sub-positions go to the end of the document, each
// distinct main number taking the next free one. The editor is stood in for by a copy that is
// stored unless the user cancels it for that source.
TEST_P(KopierenTest, CopiesTakeTheNextFreeMainNumbers) {
    struct Fall {
        const char* name;
        int schritt;
        QStringList vorher;
        QStringList auswahl;
        QStringList abgebrochen;  // sources whose copy the user cancels in the editor
        QStringList neu;          // numbers of the copies made
        bool listeGezeigt;
    };
    const QStringList fuenf = {"001", "002", "002.001", "002.002", "003"};
    const std::vector<Fall> faelle = {
        {"a position with its sub-positions", 1, fuenf, {"002"}, {}, {"004", "004.001", "004.002"}, true},
        {"only a sub-position", 1, fuenf, {"002.001"}, {}, {"004.001"}, false},
        {"two positions", 1, fuenf, {"001", "003"}, {}, {"004", "005"}, true},
        {"step 10", 10, {"010", "020", "030"}, {"010"}, {}, {"0040"}, false},
        {"a single copy cancelled", 1, {"001", "002"}, {"001"}, {"001"}, {}, false},
        {"a cancelled copy gives its number back", 1, fuenf, {"001", "003"}, {"001"}, {"004"}, true},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        listen.clear();
        const qint64 auf = belegMitSchritt(f.schritt);
        QHash<QString, qint64> id;
        for (const QString& x : f.vorher)
            id.insert(x, pos(auf, x.toUtf8().constData()));
        oeffnen(auf);
        doc->curSelectPos.clear();
        for (const QString& x : f.auswahl)
            doc->curSelectPos << id.value(x);
        doc->cursor(sales::SalesDocument::kPositionen).locateById(id.value(f.auswahl.first()));
        QStringList schliessen;
        const sales::KopieAnlegen anlegen = [&](qint64 a, qint64 quelle, const QString& nr, bool zu) {
            schliessen << (zu ? s("zu") : s("offen"));
            if (!f.abgebrochen.contains(id.key(quelle)))
                pos(a, nr.toUtf8().constData());
        };
        ASSERT_TRUE(sales::kopieren(*doc, umgebung, anlegen)) << messages.shownTexts().join(s(" | ")).toStdString();
        QStringList erwartet = f.vorher + f.neu;
        erwartet.sort();
        EXPECT_EQ(nummern(auf), erwartet);
        EXPECT_EQ(listen.contains(s("Kopieren")), f.listeGezeigt);
        // One copy is finished by the user in the editor; several close by themselves.
        EXPECT_EQ(schliessen.contains(s("offen")), f.auswahl.size() == 1 && !f.listeGezeigt);
    }
}

TEST_P(KopierenTest, WithoutACurrentPositionOfTheDocumentNothingIsCopied) {
    const qint64 auf = belegMitSchritt(1);
    const qint64 anderer = belegMitSchritt(1);
    const qint64 fremd = pos(anderer, "001");
    oeffnen(auf);
    doc->curSelectPos = {fremd};
    int kopien = 0;
    EXPECT_FALSE(sales::kopieren(*doc, umgebung, [&](qint64, qint64, const QString&, bool) { ++kopien; }));
    EXPECT_EQ(messages.shown().back().text, s("Bitte wählen Sie eine Position zum Kopieren"));
    EXPECT_EQ(messages.shown().back().title, s("Keine Position"));
    EXPECT_EQ(kopien, 0);
}

// Cancelling the choice list copies nothing.
TEST_P(KopierenTest, CancellingTheChoiceListCopiesNothing) {
    const qint64 auf = belegMitSchritt(1);
    const qint64 p = pos(auf, "001");
    pos(auf, "001.001");
    oeffnen(auf);
    doc->curSelectPos = {p};
    doc->cursor(sales::SalesDocument::kPositionen).locateById(p);
    listeAbbrechen = true;
    int kopien = 0;
    EXPECT_FALSE(sales::kopieren(*doc, umgebung, [&](qint64, qint64, const QString&, bool) { ++kopien; }));
    EXPECT_EQ(kopien, 0);
}

INSTANTIATE_TEST_SUITE_P(Engines, KopierenTest, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
