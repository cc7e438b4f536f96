#include "tests/sales/positions/editor/UebernahmeTenant.h"

#include "frame/dialogs/MessageService.h"
#include "sales/positions/editor/Nummernaenderung.h"

#include <QSqlQuery>

namespace mivo::test {
namespace {

class Nummernaenderung : public UebernahmeTenant {
public:
    // The stored numbers of the document's live positions (empty ones left out), in character-code order.
    QString nummern(qint64 auf) {
        QSqlQuery q = db->exec(s("SELECT adt_npos FROM auftragdetail WHERE adt_naufid = ? AND row_deleted = ") + db->falseLiteral(),
                               {auf});
        QStringList out;
        while (q.next())
            if (const QString nr = q.value(0).toString().trimmed(); !nr.isEmpty())
                out << nr;
        out.sort();
        return out.join(u' ');
    }
};

// A position's number edited from 003 to 007 offers to renumber its sub-positions: Yes
// renumbers them in the editor's buffers (stored with the save, dropped with "Abbrechen"), No
// keeps them; 0030 only begins alike and is no sub-position; an emptied number asks nothing.
TEST_P(Nummernaenderung, SubPositionsFollowTheNumberOnYes) {
    const QString frage = s("Sollen die untergeordneten Positionen auch neu nummeriert werden?");
    struct Fall {
        const char* name;
        const char* neu;
        int antwort;  // 0: no question expected
        bool speichern;
        int umnummeriert;
        const char* gespeichert;
    } faelle[] = {
        {"Yes, saved", "007", frame::ResultYes, true, 2, "0030 007 007.001 007.001.002"},
        {"Yes, cancelled", "007", frame::ResultYes, false, 2, "003 003.001 003.001.002 0030"},
        {"No", "007", frame::ResultNo, true, 0, "003.001 003.001.002 0030 007"},
        {"emptied number", "", 0, true, 0, "003.001 003.001.002 0030"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const qint64 auf = dokument(11);
        const qint64 p = pos(auf, "003");
        pos(auf, "003.001");
        pos(auf, "003.001.002");
        pos(auf, "0030");
        auto e = editor(p);
        e->position().setValue(s("adt_npos"), s(f.neu));
        const std::size_t vorher = messages.shown().size();
        if (f.antwort)
            messages.answerMessage(f.antwort);
        EXPECT_EQ(sales::positionsnummerGeaendert(*e, s("003"), s(f.neu)), f.umnummeriert);
        const QStringList gezeigt = messages.shownTexts().mid(qsizetype(vorher));
        EXPECT_EQ(gezeigt.size(), f.antwort ? 1 : 0);
        if (f.antwort) {
            EXPECT_TRUE(gezeigt.front().startsWith(frage)) << gezeigt.front().toStdString();
        }
        EXPECT_EQ(nummern(auf), s("003 003.001 003.001.002 0030")) << "nothing is stored before the save";
        if (f.speichern)
            ASSERT_TRUE(commit(*e));
        else
            e->session().revertAll();
        EXPECT_EQ(nummern(auf), s(f.gespeichert));
    }
    EXPECT_TRUE(messages.problems().isEmpty()) << messages.problems().join(u'|').toStdString();
}

// A second change in the same editor finds the sub-positions the first one renumbered in the
// buffers; a position without sub-positions asks nothing.
TEST_P(Nummernaenderung, SecondChangeFollowsTheBuffersAndALeafAsksNothing) {
    const qint64 auf = dokument(11);
    const qint64 p = pos(auf, "003");
    pos(auf, "003.001");
    const qint64 blatt = pos(auf, "004");
    auto e = editor(p);
    messages.answerMessage(frame::ResultYes);
    e->position().setValue(s("adt_npos"), s("007"));
    EXPECT_EQ(sales::positionsnummerGeaendert(*e, s("003"), s("007")), 1);
    messages.answerMessage(frame::ResultYes);
    e->position().setValue(s("adt_npos"), s("009"));
    EXPECT_EQ(sales::positionsnummerGeaendert(*e, s("007"), s("009")), 1);
    ASSERT_TRUE(commit(*e));
    EXPECT_EQ(nummern(auf), s("004 009 009.001"));

    auto andere = editor(blatt);
    const std::size_t vorher = messages.shown().size();
    andere->position().setValue(s("adt_npos"), s("005"));
    EXPECT_EQ(sales::positionsnummerGeaendert(*andere, s("004"), s("005")), 0);
    EXPECT_EQ(messages.shown().size(), vorher);
}

INSTANTIATE_TEST_SUITE_P(Engines, Nummernaenderung, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
