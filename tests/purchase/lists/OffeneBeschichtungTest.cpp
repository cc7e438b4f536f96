// The open coating delivery notes: positions delivered below their quantity of notes not done,
// with the open quantity, filtered by period, customer and plant, printed on the open sales
// lists' layout also when empty.
#include "tests/purchase/lists/ListenTenant.h"

#include "output/PrintContext.h"
#include "purchase/lists/OffeneBeschichtung.h"
#include "tests/output/RecordingServices.h"
#include "tests/platform/report/ReportTestSupport.h"

namespace mivo::test {
namespace {

namespace l = purchase::lists;

// Builds notes of one position each and turns the search result into short strings, so a case can
// be compared as a whole list, order included.
class OffeneBeschichtung : public ListenTenant {
protected:
    // Each row as "note|quantity|delivered|open".
    QStringList liste(const l::BeschichtungAuswahl& a) {
        // The result cursor belongs to this session, so the rows are copied into strings before
        // the session ends with the function. A new session per call keeps the cases apart.
        auto sess = session();
        l::beschichtungSuchen(*sess, a);
        const db::Cursor& c = *sess->cursor(s("currechnung"));
        QStringList out;
        for (int r = 0; r < c.rowCount(); ++r)
            out << text(c, r, "auf_cfaufnr") + u'|' + zahl(c, r, "adt_nmenge", 0) + u'|' + zahl(c, r, "adt_ngeliefert", 0) + u'|' +
                       zahl(c, r, "offen", 0);
        return out;
    }
    // A note of kind 114 with a single position of quantity 5: delivered "3" leaves 2 open,
    // delivered "5" leaves nothing. The date is 10 March 2026 unless the header gives another.
    qint64 schein(const char* nummer, qint64 an, const char* geliefert, QVariantMap kopf = {}) {
        kopf.insert(s("auf_cfaufnr"), s(nummer));
        kopf.insert(s("auf_nadrid"), an);
        if (!kopf.contains(s("auf_deing")))
            kopf.insert(s("auf_deing"), QDate(2026, 3, 10));
        const qint64 id = beleg(114, kopf);
        position(id, "2.50", "5", {{s("adt_ngeliefert"), s(geliefert)}, {s("adt_npos"), s("1")}});
        return id;
    }
};

TEST_P(OffeneBeschichtung, ListsWhatIsNotYetDelivered) {
    const qint64 k1 = kunde("Adler"), k2 = kunde("Berg");
    const qint64 nord = insert("werk", "wer_nid", {{s("wer_ckbez"), s("Nord")}});
    schein("BL-1", k1, "3");
    schein("BL-2", k1, "5");                                   // delivered in full
    schein("BL-3", k1, "0", {{s("auf_lber"), true}});          // marked done
    // The plant is not set on the note itself; it is filed in a folder of that plant, and the
    // plant filter has to find it that way. Its February date also keeps it out of the March case.
    ablegen(schein("BL-4", k2, "1", {{s("auf_deing"), QDate(2026, 2, 2)}}), ordner("Nord BL", 114, nord), 114);
    // Belongs to the same customer as BL-4, so the customer case would show it if deleted notes
    // were not left out.
    schein("BL-5", k2, "0", {{s("row_deleted"), true}});
    // Has 5 open as well but is of kind 14, so only the kind keeps it off the list.
    const qint64 lieferschein = beleg(14, {{s("auf_cfaufnr"), s("LS-1")}});
    position(lieferschein, "1", "5");                          // an ordinary delivery note
    l::BeschichtungAuswahl maerz;
    maerz.datumFiltern = true;
    // Both ends are the very day of BL-1, which is found only if the start and the end are
    // included.
    maerz.zeitraum = {QDate(2026, 3, 10), QDate(2026, 3, 10)};
    l::BeschichtungAuswahl berg;
    berg.kunde = k2;
    l::BeschichtungAuswahl werk;
    werk.werk = nord;
    struct Fall {
        const char* was;
        l::BeschichtungAuswahl wahl;
        QStringList zeilen;
    } faelle[] = {
        {"every note, by document", {}, {s("BL-1|5|3|2"), s("BL-4|5|1|4")}},
        {"period, both ends", maerz, {s("BL-1|5|3|2")}},
        {"customer", berg, {s("BL-4|5|1|4")}},
        {"plant", werk, {s("BL-4|5|1|4")}},
    };
    // The expected lists are in document order, so a change of sorting fails here too.
    for (const Fall& f : faelle)
        EXPECT_EQ(liste(f.wahl), f.zeilen) << f.was;
}

TEST_P(OffeneBeschichtung, PrintsOnTheOpenSalesListsLayoutAlsoEmpty) {
    schein("BL-100", kunde("Adler"), "3");
    output::PrintContext druck;
    druck.programFolder = s(MIVO_SOURCE_ROOT);
    output::ReportArgs aus;
    aus.nformat = 1;
    aus.noutput = 4;
    aus.coutfile = folder.filePath(s("bl.pdf"));
    l::BeschichtungAuswahl w;
    // BL-100 is dated 10 March, outside this period. With datumFiltern left off it must still be
    // listed, while the period appears in the heading.
    w.zeitraum = {QDate(2026, 2, 1), QDate(2026, 2, 28)};  // kept for the report without the filter
    auto sess = session();
    // The same session serves both prints, so the second must replace the rows of the first.
    ASSERT_TRUE(l::beschichtungDrucken(*sess, w, druck, aus));
    const QString text = pdfText(aus.coutfile).simplified();
    for (const char* teil : {"Offene Beschichtungslieferscheine", "Zeitraum 01.02.2026 bis 28.02.2026", "BL-100", "Adler", "5,00", "3,00", "2,00"})
        EXPECT_TRUE(text.contains(s(teil))) << teil << "\n" << text.toStdString();

    // The second print gets default arguments without a file, and its output goes to this
    // recorder.
    RecordingOutputs outputs;
    // A customer without notes gives an empty result. The print must still succeed, with no rows
    // and no message to the user.
    w.kunde = kunde("Berg");
    ASSERT_TRUE(l::beschichtungDrucken(*sess, w, druck, {}));
    EXPECT_EQ(sess->cursor(s("currechnung"))->rowCount(), 0);
    EXPECT_TRUE(messages.shown().empty());
}

INSTANTIATE_TEST_SUITE_P(Engines, OffeneBeschichtung, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
