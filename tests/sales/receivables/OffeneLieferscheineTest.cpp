// The unbilled delivery-notes list: which positions are still to invoice, the quantities it
// shows under the open-orders layout's names, the plant and period, the empty result and the
// printed list.
#include "tests/sales/receivables/OffenTenant.h"

#include "output/PrintContext.h"
#include "sales/receivables/OffeneLieferscheine.h"
#include "tests/output/RecordingServices.h"
#include "tests/platform/report/ReportTestSupport.h"

#include <functional>

using namespace mivo;

namespace mivo::test {
namespace {

namespace ol = sales::offene;

// Creates delivery notes with a given invoiced quantity and checks which of them the unbilled list
// brings up, in what order and how they print. As with the open orders, the search fills the
// session's cursor `currechnung`, from which liste() reads the rows, but there is no key date and
// no recompute question here. The printing tests call the print function directly and tell its
// three outcomes apart: printed, empty result and error. Previews are caught by a recorder, while
// the printed file is read back as text.
class OffeneLieferscheine : public OffenTenant {
protected:
    // Each row as "note|position|quantity|invoiced (as adt_ngeliefert)|open".
    QStringList liste(const ol::LieferscheinAuswahl& a) {
        // The rows are copied into strings while the session, and with it the cursor, still
        // exists.
        auto sess = session();
        ol::lieferscheineSuchen(*sess, a);
        const db::Cursor& c = *sess->cursor(s("currechnung"));
        QStringList out;
        auto t = [&](int r, const char* f) { return c.value(r, c.fieldIndex(s(f))).toString().trimmed(); };
        // Looks the column up by name and formats without decimals, so a quantity of 4 reads "4"
        // whatever scale the engine returns.
        auto d = [&](int r, const char* f) { return c.value(r, c.fieldIndex(s(f))).toDecimal().toString(0); };
        for (int r = 0; r < c.rowCount(); ++r)
            out << t(r, "auf_cfaufnr") + u'|' + t(r, "adt_npos") + u'|' + d(r, "adt_nmenge") + u'|' + d(r, "adt_ngeliefert") + u'|' +
                       d(r, "offen");
        return out;
    }
    // A note with one position of 10. `berechnet` replaces an adt_nberechnet in `position`;
    // further fields of header and position pass through unchanged.
    qint64 lieferschein(const char* nummer, const QDate& datum, qint64 an, const char* berechnet, QVariantMap kopf = {},
                        QVariantMap position = {}) {
        const qint64 l = doc(14, nummer, datum, an, std::move(kopf));
        position.insert(s("adt_nberechnet"), s(berechnet));
        pos(l, "1", "10", std::move(position));
        return l;
    }
};

TEST_P(OffeneLieferscheine, ListsWhatIsStillToInvoice) {
    const QDate m(2026, 3, 10);
    lieferschein("LS-1", m, adler, "4");
    lieferschein("LS-2", m.addDays(1), berg, "10");                                   // invoiced in full
    lieferschein("LS-3", m, adler, "0", {{s("auf_lber"), true}});                     // marked done
    lieferschein("LS-4", m, adler, "0", {{s("auf_lohne"), true}});                    // note without charge
    lieferschein("LS-5", m, adler, "0", {}, {{s("adt_lober"), true}});                // position without charge
    lieferschein("LS-6", m, adler, "0", {{s("auf_lstorno"), true}});                  // cancelled note
    lieferschein("LS-7", m, adler, "0", {}, {{s("adt_lstorno"), true}});              // cancelled position
    lieferschein("LS-8", m, adler, "0", {{s("row_deleted"), true}});
    // Its position has a zero adt_nvko, while pos() fills the absent adt_nvk with 10.00. The case
    // for zero values finds it all the same, so adt_nvko is what counts.
    lieferschein("LS-9", QDate(2026, 2, 1), berg, "0", {}, {{s("adt_nvko"), s("0")}});
    doc(11, "A-1", m, adler);
    pos(doc(11, "A-2", m, adler), "1", "10");  // an order is no delivery note

    // Invoiced 4 of 10 leaves 6 open. LS-9 is dated 1 February and therefore comes before LS-1 of
    // 10 March.
    const QString ls1 = s("LS-1|1|10|4|6"), ls9 = s("LS-9|1|10|0|10");
    ol::LieferscheinAuswahl maerz;
    maerz.datumFiltern = true;
    // Start and end on the same day: LS-1 has to be found, which fails if either end is treated as
    // exclusive.
    maerz.von = QDate(2026, 3, 10);
    maerz.bis = QDate(2026, 3, 10);
    struct Fall {
        const char* was;
        // The braced cases fill the choices by position, beginning with the date filter, its two
        // dates and the customer, where 0 means no customer. Inserting a field in
        // LieferscheinAuswahl would shift these values.
        ol::LieferscheinAuswahl wahl;
        QStringList zeilen;
    } faelle[] = {
        {"every note, by date", {}, {ls9, ls1}},
        {"one day, both ends included", maerz, {ls1}},
        {"one customer", {false, {}, {}, berg}, {ls9}},
        {"zero values only", {false, {}, {}, 0, true, true}, {ls9}},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(liste(f.wahl), f.zeilen) << f.was;
}

TEST_P(OffeneLieferscheine, InAPlantOnlyNotesFiledInItsFoldersOrderedByDateAndCommission) {
    const qint64 nord = insert("werk", "wer_nid", {{s("wer_ckbez"), s("Nord")}});
    const qint64 f = ordner("Nord LS", 14, nord);
    const QDate m(2026, 3, 10);
    // Both filed notes carry the same date, so the commission in auf_ckonr decides: B before Z
    // puts LS-2 ahead of LS-1.
    ablegen(lieferschein("LS-1", m, berg, "0", {{s("auf_ckonr"), s("Z")}}), f, 14);
    ablegen(lieferschein("LS-2", m, adler, "0", {{s("auf_ckonr"), s("B")}}), f, 14);
    // In the right folder but with type 11 instead of 14, so it does not count as filed in the
    // plant; LS-4 has no folder at all.
    ablegen(lieferschein("LS-3", m, adler, "0"), f, 11);  // filed under another type
    lieferschein("LS-4", m, adler, "0");
    ol::LieferscheinAuswahl w;
    w.werk = nord;
    EXPECT_EQ(liste(w), (QStringList{s("LS-2|1|10|0|10"), s("LS-1|1|10|0|10")}));
}

TEST_P(OffeneLieferscheine, AnEmptyResultSaysSoAndPrintsNothing) {
    // Records previews for as long as it lives, so the test can show that none was opened.
    RecordingOutputs outputs;
    output::PrintContext druck;
    druck.programFolder = s(MIVO_SOURCE_ROOT);
    auto sess = session();
    // The default choices filter nothing, and this tenant holds no delivery note, so the search
    // succeeds with zero rows. That outcome is kept apart from Fehler.
    EXPECT_EQ(ol::lieferscheineDrucken(*sess, {}, druck, {}), ol::LieferscheinDruck::KeinErgebnis);
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown().back().text, s("Die Abfrage ergibt kein Ergebnis!"));
    EXPECT_EQ(messages.shown().back().title, s("mivo"));
    EXPECT_EQ(messages.shown().back().type, frame::IconExclamation);
    EXPECT_TRUE(outputs.previews.empty());

    ol::LieferscheinAuswahl falsch;
    falsch.datumFiltern = true;
    falsch.von = QDate(2026, 3, 2);
    falsch.bis = QDate(2026, 3, 1);
    // A reversed period is an error with its own message, not an empty result, even though no rows
    // exist here either.
    EXPECT_EQ(ol::lieferscheineDrucken(*sess, falsch, druck, {}), ol::LieferscheinDruck::Fehler);
    EXPECT_EQ(messages.shown().back().text, s("Das Datum „bis“ liegt vor dem Datum „von“. Bitte korrigieren Sie den Zeitraum."));
    EXPECT_TRUE(outputs.previews.empty());
}

TEST_P(OffeneLieferscheine, PrintsThroughTheOpenOrdersLayoutWithoutLetterhead) {
    const qint64 nord = insert("werk", "wer_nid", {{s("wer_ckbez"), s("Nord")}});
    ablegen(lieferschein("LS-100", QDate(2026, 3, 10), adler, "4", {}, {{s("adt_mpos"), s("Flansch DN 50")}, {s("adt_nvk"), s("7.50")}}),
            ordner("Nord LS", 14, nord), 14);
    output::PrintContext druck;
    druck.programFolder = s(MIVO_SOURCE_ROOT);
    // Starts with both switches on, so that finding them off after the print shows that the print
    // call itself cleared them in the caller's context.
    druck.lkopf = druck.lfuss = true;
    output::ReportArgs aus;
    aus.nformat = 1;
    aus.noutput = 4;
    aus.coutfile = folder.filePath(s("ls.pdf"));
    ol::LieferscheinAuswahl w;
    w.werk = nord;
    w.datumFiltern = true;
    w.von = QDate(2026, 3, 1);
    w.bis = QDate(2026, 3, 31);
    auto sess = session();
    {
        // The recorder is limited to this block; the print after it has to write a real file.
        RecordingOutputs outputs;
        // Empty output arguments lead to the preview.
        ASSERT_EQ(ol::lieferscheineDrucken(*sess, w, druck, {}), ol::LieferscheinDruck::Gedruckt);
        EXPECT_EQ(outputs.previews.size(), 1u) << "without output values the preview";
        EXPECT_FALSE(druck.lkopf);
        EXPECT_FALSE(druck.lfuss);
    }
    // The second print uses the same choices and context but goes to the file. Open is 10 - 4 = 6,
    // worth 6 x 7.50 = 45.00.
    ASSERT_EQ(ol::lieferscheineDrucken(*sess, w, druck, aus), ol::LieferscheinDruck::Gedruckt);
    const QString text = pdfText(aus.coutfile).simplified();
    for (const char* teil : {"Offene Lieferscheine", "Zeitraum 01.03.2026 bis 31.03.2026", "Werk Nord", "Lieferschein", "berechnet",
                             "LS-100", "Adler", "Flansch DN 50", "10,00", "4,00", "6,00", "45,00", "1 offene Position"})
        EXPECT_TRUE(text.contains(s(teil))) << teil << "\n" << text.toStdString();
    // The shared layout has a total for the open order value, which must not appear for delivery
    // notes.
    EXPECT_FALSE(text.contains(s("Offener Auftragswert")));
}

// Repeats the tests for each engine that engines() returns, with the engine as part of the test
// name.
INSTANTIATE_TEST_SUITE_P(Engines, OffeneLieferscheine, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
