// The target-time overrun list: target hours of a position's set times against the hours booked
// in the period, what a pair needs to be listed, its order and the print.
#include "tests/production/calc/KalkTenant.h"

#include "output/PrintContext.h"
#include "production/calc/Sollueberschreitung.h"
#include "tests/platform/report/ReportTestSupport.h"

namespace mivo::test {
namespace {

namespace c = production::calc;

// Each listed pair of position and work step becomes one text line holding order number, position,
// step, target hours and booked hours, so a test checks selection, sums and order in one
// comparison.
class Sollueberschreitung : public KalkTenant {
protected:
    QStringList liste(const sales::listen::Zeitraum& z = {{2026, 3, 1}, {2026, 3, 31}}) {
        auto s = session();
        c::sollUeberschrittenSuchen(*s, z);
        // The search leaves its result in a cursor of the session, so `s` has to live until the
        // rows are read.
        const db::Cursor& l = *s->cursor(t("curbericht"));
        QStringList out;
        for (int r = 0; r < l.rowCount(); ++r)
            out << QStringList{text(l, r, "auf_cfaufnr"), text(l, r, "adt_npos"), text(l, r, "arbeitsschritt"), zahl(l, r, "sollzeit").toString(),
                               zahl(l, r, "istzeit").toString()}
                       .join(u'|');
        return out;
    }
    // A position of quantity 4 with one set time of 30 minutes per unit and 20 minutes set-up:
    // 140 minutes, 2.33 hours.
    qint64 position140(qint64 auf, const char* nr) {
        const qint64 p = position(auf, nr, 4);
        // The run time counts per unit and the set-up once: 4 x 30 + 20 = 140 minutes.
        sollzeit(kalkulation(p), arb, 30, 20);
        return p;
    }
};

TEST_P(Sollueberschreitung, ListsBookingsOverTheTarget) {
    struct Fall {
        const char* was;
        double stunden;
        bool gelistet;
    } faelle[] = {{"2.5 hours", 2.5, true}, {"2 hours", 2, false}, {"the target exactly", 140.0 / 60.0, false}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        // Without this the 2.5 hours of the first case would still be listed in the rounds that
        // expect an empty list.
        scalar("DELETE FROM istzeit");
        const qint64 a = dokument(11, "A-1", kunde);
        buchung(per, arb, a, position140(a, "1"), tag, f.stunden);
        // Only a real excess is listed: 140 / 60 hours booked against a target of 140 minutes is
        // no overrun.
        EXPECT_EQ(liste(), f.gelistet ? QStringList{t("A-1|1|Schweißen|2.33|2.50")} : QStringList{});
    }
}

TEST_P(Sollueberschreitung, NeedsTargetBookingCustomerAndStep) {
    // The number A-2 is used again below for another customer's document, and the two must stay
    // separate rows.
    const qint64 a = dokument(11, "A-2", kunde);
    const qint64 p = position140(a, "10");
    const qint64 ohneSoll = schritt("Lackieren", 40);
    buchung(per, arb, a, p, tag, 1.5);
    buchung(per, arb, a, p, tag.addDays(1), 1.5);          // summed: 3 hours
    buchung(per, arb, a, p, {2026, 4, 1}, 5);              // outside the period
    buchung(per, ohneSoll, a, p, tag, 9);                  // no target for this step
    buchung(per, arb, a, p, tag, 9, {{t("ist_nart"), 1}}); // any kind counts
    const qint64 ohneKunde = dokument(11, "A-0", 0);
    // Nine hours against 2.33 would be an overrun; the missing customer alone keeps it out.
    buchung(per, arb, ohneKunde, position140(ohneKunde, "1"), tag, 9);
    const qint64 b = dokument(11, "A-2", andererKunde);
    buchung(per, arb, b, position140(b, "2"), tag, 3);
    const qint64 ungeloescht = schritt("Entgraten", 40);
    const qint64 q = position(b, "3", 1);
    // The target is 10 minutes for one unit, so the hour booked below exceeds it. Only the step's
    // deletion mark keeps this pair off the list.
    sollzeit(kalkulation(q), ungeloescht, 10, 0);
    buchung(per, ungeloescht, b, q, tag, 1);
    scalar("UPDATE arbeitsschritte SET row_deleted = TRUE WHERE arb_cbez = 'Entgraten'");
    // Position 10 sums 1.5 + 1.5 + 9 = 12 hours. Position 2 comes first although its document was
    // created later and plain text order would put "10" before "2".
    EXPECT_EQ(liste(), (QStringList{t("A-2|2|Schweißen|2.33|3.00"), t("A-2|10|Schweißen|2.33|12.00")}));
}

TEST_P(Sollueberschreitung, PrintsTheList) {
    const qint64 a = dokument(11, "A-9", kunde);
    buchung(per, arb, a, position140(a, "1"), tag, 4);
    output::PrintContext druck;
    druck.programFolder = t(MIVO_SOURCE_DIR);
    output::ReportArgs aus;
    aus.nformat = 1;
    aus.noutput = 4;
    aus.coutfile = folder.filePath(t("soll.pdf"));
    auto s = session();
    ASSERT_TRUE(c::sollUeberschrittenDrucken(*s, {{2026, 3, 1}, {2026, 3, 31}}, druck, aus));
    // Line breaks and runs of blanks in the extracted text become single blanks, so "Schmidt GmbH"
    // is found even if the layout splits it.
    const QString pdf = pdfText(aus.coutfile).simplified();
    // The print uses the decimal comma, while the cursor's values above read 2.33 with a point.
    for (const char* teil : {"A-9", "Schmidt GmbH", "Schweißen", "2,33", "4,00"})
        EXPECT_TRUE(pdf.contains(t(teil))) << teil << "\n" << pdf.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Engines, Sollueberschreitung, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
