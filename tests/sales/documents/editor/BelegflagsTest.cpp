/*
 * Checks the flags of a document's header: done flag and done date, cancellation and lock labels,
 * and the kind of an invoice. The tests imitate the form: they write a value into the open
 * document's buffer as a bound control would, call the matching handler, save, and then read the
 * database and the journal. The handlers work on buffers, so the order of write, handler and save
 * matters. The invoice kinds also depend on print definitions held outside the document, which the
 * test sets and empties again.
 */
#include "tests/sales/documents/editor/FlagsTenant.h"

#include "frame/dialogs/MessageService.h"
#include "output/Druckdefinitionen.h"
#include "sales/documents/BelegJournal.h"
#include "sales/documents/BelegSpeichern.h"
#include "sales/documents/editor/Belegflags.h"
#include "sales/documents/editor/Rechnungsart.h"

namespace mivo {
namespace {

using sales::SalesDocument;
using test::s;

class Belegflags : public test::FlagsTenant {
public:
    bool speichern(SalesDocument& doc) { return sales::speichern(doc.session(), doc.auftrag(), doc.stand); }
    // Reads the done date directly from the stored row, past the document's buffers. An empty date
    // may come back as a date in year 1 or as an invalid one, whose year is 0; both become
    // QDate(), so the result can be compared with a parsed empty text.
    QDate erledigtAm(qint64 id) {
        const QDate d = db->scalar(s("SELECT \"afz_dber\" FROM \"auftragzusatz\" WHERE \"afz_naufid\" = ?"), {id}).toDate();
        return d.year() <= 1 ? QDate() : d;  // the stored empty date
    }
};

// Flag and date are coupled in both directions, but the flag only sets a date on orders: the
// ticked invoice of kind 13 stays without one. Changing a date to another leaves the flag alone
// and writes no journal entry.
TEST_P(Belegflags, TheDoneFlagAndTheDoneDateOfAnOrderFollowEachOther) {
    struct Fall {
        const char* name;
        int kind;
        bool erledigt;       // before
        const char* datum;   // the done date before ("" empty)
        const char* aktion;  // "haken": the box is clicked; "datum=<d>": the date is typed and left
        bool erledigtNach;
        bool datumHeute;     // the date afterwards is today (else as `datumNach`)
        const char* datumNach;
        QStringList journal;
    };
    const Fall faelle[] = {
        {"order ticked: today's date", 11, false, "", "haken", true, true, "", {s("Erledigt: Haken gesetzt")}},
        {"order cleared: date emptied", 11, true, "2026-01-05", "haken", false, false, "", {s("Erledigt: Haken entfernt")}},
        {"invoice ticked: no date", 13, false, "", "haken", true, false, "", {s("Erledigt: Haken gesetzt")}},
        {"date typed on a clear order sets the flag", 11, false, "", "datum=2026-02-01", true, false, "2026-02-01",
         {s("Erledigt: Haken gesetzt")}},
        {"date emptied on a done order clears the flag", 11, true, "2026-01-05", "datum=", false, false, "", {s("Erledigt: Haken entfernt")}},
        {"date changed on a done order keeps the flag", 11, true, "2026-01-05", "datum=2026-01-09", true, false, "2026-01-09", {}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        QVariantMap z;
        // Without a date the field is left out, so the row starts with whatever the fixture stores
        // as empty.
        if (*f.datum)
            z.insert(s("afz_dber"), QDate::fromString(s(f.datum), Qt::ISODate));
        const qint64 id = mitZusatz(f.kind, {{s("auf_lber"), f.erledigt}}, z);
        auto doc = oeffnen(id);
        const QString aktion = s(f.aktion);
        if (aktion == u"haken") {
            doc->auftrag().setValue(s("auf_lber"), !f.erledigt);  // the bound box wrote it
            sales::erledigtGeaendert(*doc);
            EXPECT_TRUE(doc->changed);
        } else {
            // mid(6) cuts off "datum=". For the action "datum=" nothing remains, which parses to
            // an invalid date and so empties the field.
            doc->cursor(SalesDocument::kZusatz).setValue(s("afz_dber"), QDate::fromString(aktion.mid(6), Qt::ISODate));
            // The handler returns true only if it turned the flag: moving the date from 2026-01-05
            // to 2026-01-09 returns false.
            EXPECT_EQ(sales::erledigtAmGeaendert(*doc), f.erledigt != f.erledigtNach);
        }
        ASSERT_TRUE(speichern(*doc));
        EXPECT_EQ(flag("auf_lber", id), f.erledigtNach);
        // An empty `datumNach` parses to an invalid date, which equals the QDate() that erledigtAm
        // returns for an empty field.
        EXPECT_EQ(erledigtAm(id), f.datumHeute ? QDate::currentDate() : QDate::fromString(s(f.datumNach), Qt::ISODate));
        EXPECT_EQ(journal(id), f.journal);
    }
}

TEST_P(Belegflags, CancellationAndOrderLockShowTheirLabelsAndTheCancellationIsJournaled) {
    const qint64 id = mitZusatz(14, {{s("auf_lsperre2"), true}});
    auto doc = oeffnen(id);
    EXPECT_TRUE(sales::gesperrtZeigen(*doc));
    EXPECT_FALSE(sales::stornoZeigen(*doc));
    doc->auftrag().setValue(s("auf_lstorno"), true);
    sales::stornoGeaendert(*doc);
    EXPECT_TRUE(sales::stornoZeigen(*doc));
    // Read before the save, so the tooltip already has to include the journal entry that is still
    // waiting in the session.
    EXPECT_TRUE(sales::GetToolTipTextFromJournal(doc->session(), id, s("Storno")).contains(s("Meyer >> Haken gesetzt")));
    ASSERT_TRUE(speichern(*doc));
    // Exactly one entry: showing the labels must not write to the journal.
    EXPECT_EQ(journal(id), QStringList{s("Storno: Haken gesetzt")});
}

// The list of invoice kinds is built from the definitions with status 13. Their status2 and
// status3 become the two type fields, so "40;2;5" turns into Schlussrechnung Bau 2/5, and the
// blanks after "Rechnung" are trimmed. The offer and the invoice copy don't appear.
TEST_P(Belegflags, InvoiceKindsComeFromThePrintDefinitionsAndSetBothFieldsAndTheRevenueAccount) {
    output::setzeStandarddefinitionen(output::parseStandarddefinitionen(
        s("nid;status;text;befehl;pos;status2;status3;crep;csystem;nart;lnowerid\n"
          "1;10;Angebot;REPORT FORM x;10;0;0;;1111;0;0\n"
          "3;13;Rechnung  ;REPORT FORM x;10;1;0;;1111;0;0\n"
          "4;13;Rechnungskopie;REPORT FORM x;15;0;0;;1111;0;0\n"
          "5;13;Abschlagsrechnung;REPORT FORM x;30;3;0;;1111;0;0\n"
          "6;13;Schlussrechnung Bau;REPORT FORM x;40;2;5;;1111;0;0\n"),
        s("test")));
    const qint64 erloes = konto("8400");
    const qint64 abschlag = konto("8410");
    // Gives the tax rate one revenue account for ordinary invoices and another for kind 3, so that
    // a change of kind shows in the account.
    db->exec(s("UPDATE \"umsatzsteuer\" SET \"ums_cerlkto\" = ?, \"ums_cerlkontoart3\" = ? WHERE \"ums_nid\" = ?"),
             {s("8400"), s("8410"), ust19});
    const std::vector<sales::Rechnungsart> arten = sales::rechnungsarten();
    QStringList texte;
    for (const auto& a : arten)
        texte << s("%1 %2/%3").arg(a.text).arg(a.nrgtyp).arg(a.nrgtyp2);
    EXPECT_EQ(texte, (QStringList{s("Rechnung 1/0"), s("Abschlagsrechnung 3/0"), s("Schlussrechnung Bau 2/5")}));

    struct Fall {
        int nrgtyp, nrgtyp2;
        int index;
    };
    // Both fields must match an entry: 2/5 is found at index 2, but 2/0 gives -1 just like the
    // unknown 9/9.
    for (const Fall& f : {Fall{1, 0, 0}, Fall{3, 0, 1}, Fall{2, 5, 2}, Fall{2, 0, -1}, Fall{9, 9, -1}}) {
        const qint64 id = mitZusatz(13, {{s("auf_nrgtyp"), f.nrgtyp}, {s("auf_nkonid"), erloes}}, {{s("afz_nrgtyp2"), f.nrgtyp2}});
        auto doc = oeffnen(id);
        EXPECT_EQ(sales::rechnungsartIndex(*doc, arten), f.index) << f.nrgtyp << "/" << f.nrgtyp2;
    }

    const qint64 id = mitZusatz(13, {{s("auf_nrgtyp"), 1}, {s("auf_nkonid"), erloes}});
    auto doc = oeffnen(id);
    // Passes through 2/5 before choosing 3/0. The second field then holds a 5 which the next
    // choice has to set back to 0, and the check after the save would show a leftover.
    sales::rechnungsartWaehlen(*doc, arten[2]);
    sales::rechnungsartBestaetigt(*doc);
    EXPECT_EQ(sales::rechnungsartIndex(*doc, arten), 2);
    sales::rechnungsartWaehlen(*doc, arten[1]);
    EXPECT_TRUE(arten[1].abschlag());
    sales::rechnungsartBestaetigt(*doc);
    ASSERT_TRUE(speichern(*doc));
    EXPECT_EQ(field("auftrag", "auf_nrgtyp", "auf_nid", id).toInt(), 3);
    EXPECT_EQ(db->scalar(s("SELECT \"afz_nrgtyp2\" FROM \"auftragzusatz\" WHERE \"afz_naufid\" = ?"), {id}).toInt(), 0);
    // The account changed from 8400 to 8410 along with the kind, without being set by the test.
    EXPECT_EQ(field("auftrag", "auf_nkonid", "auf_nid", id).toLongLong(), abschlag);
    // The definitions are shared by the whole process, so they are emptied for the tests that
    // follow; with none loaded the list is empty.
    output::setzeStandarddefinitionen({});
    EXPECT_TRUE(sales::rechnungsarten().empty());
}

INSTANTIATE_TEST_SUITE_P(Engines, Belegflags, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
}  // namespace mivo
