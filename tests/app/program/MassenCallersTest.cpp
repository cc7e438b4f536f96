// The bulk changes, the working-day corrections and the invoice XML as the program registers
// them, on a new tenant: the members with their rules on the lists, "Bezahlt" on an invoice
// through the toolbar's routine registry (journalled once), and the invoice file of a new
// invoice valid against the schema the program ships.
#include "frame/dialogs/ScriptedMessageService.h"
#include "frame/nav/Bezahlt.h"
#include "sales/einvoice/RechnungXml.h"
#include "sales/einvoice/Schemapruefung.h"
#include "tests/app/program/ProgramTenant.h"
#include "tests/support/SchemaTables.h"
#include "navigator/ToolbarMembers.h"

#include <gtest/gtest.h>

namespace mivo::test {
namespace {

// Reads the literals as UTF-8, so captions with umlauts such as "Mahnstufe ändern" compare
// correctly.
QString s(const char* t) { return QString::fromUtf8(t); }

// Adds nothing to the tenant; it gives these tests a suite name of their own to instantiate for
// the engines.
class MassenCallers : public ProgramTenant {};

TEST_P(MassenCallers, MembersShowOnTheirListsOnly) {
    // One expectation: on list typ, for user number benutzer, the member with this caption is
    // shown or hidden.
    struct Fall {
        const char* member;
        const char* caption;
        int typ, benutzer;
        bool sichtbar;
    };
    // Where a member appears twice, the pair pins both sides of its rule. Basebutton7 shows on
    // list 53 but not on 13. Basebutton56 depends on the user instead: on list 1 it shows for user
    // 1 and is hidden for user 5.
    const Fall faelle[] = {
        {"Bestandsbuchung", "Inventur->Bestand", 7001, 5, true}, {"Bestandsbuchung", "Inventur->Bestand", 2, 5, false},
        {"Basebutton7", "Rechn. erstellen", 53, 5, true},        {"Basebutton7", "Rechn. erstellen", 13, 5, false},
        {"Basebutton34", "Mahnstufe ändern", -66, 5, true},      {"Basebutton21", "Rg-freigabe", 14, 5, true},
        {"Basebutton46", "Lagerteil", 63, 5, true},              {"Basebutton55", "Wartung", 11, 5, true},
        {"Basebutton56", "Iban berechnen", 1, 1, true},          {"Basebutton56", "Iban berechnen", 1, 5, false},
        {"Basebutton57", "Sperren", 11, 5, true},                {"Basebutton58", "Anschrift generieren", 1, 5, true},
        {"Basebutton73", "Überstd. berechnen", 8, 5, true},      {"Basebutton73", "Überstd. berechnen", 1, 5, false},
        {"Basebutton41", "Crossinx", 51, 5, true},               {"Basebutton41", "Crossinx", 14, 5, false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::string(f.member) + " " + std::to_string(f.typ));
        const auto& alle = navigator::memberCommands();
        const auto m = std::find_if(alle.begin(), alle.end(), [&](const navigator::MemberCommand& c) { return c.name == s(f.member); });
        // Stops before the iterator is dereferenced when no member carries the name.
        ASSERT_NE(m, alle.end());
        EXPECT_EQ(m->caption, s(f.caption));
        // Both callbacks must be set. The rule is called below, whereas click is checked for
        // presence and not run.
        ASSERT_TRUE(m->rule && m->click);
        navigator::ToolbarContext c;
        c.akt_typ = f.typ;
        c.nuserlogin = f.benutzer;
        // Grants every right, so a hidden member is hidden by its list or user and not by a
        // missing right.
        c.right = [](int) { return true; };
        EXPECT_EQ(m->rule(c), f.sichtbar);
    }
}

TEST_P(MassenCallers, PaidOnInvoicesAndCreditNotesIsJournalledOnce) {
    const qint64 r = insertKeyedRow(*db, s("auftrag"), s("auf_nid"), {{s("auf_nstatus"), 13}, {s("auf_cfaufnr"), s("RE-1")}});
    for (const int liste : {13, 51})
        EXPECT_TRUE(nav::bezahltVerfuegbar(liste)) << liste;
    frame::ScriptedMessageService m;
    // Yes is queued twice, enough for one question in each of the two calls below.
    m.answerMessage(frame::ResultYes);
    m.answerMessage(frame::ResultYes);
    nav::bezahltSetzen(13, {r});
    // The same invoice a second time: the journal must still hold one entry for it.
    nav::bezahltSetzen(13, {r});
    EXPECT_EQ(db->scalar(s("SELECT COUNT(*) FROM journal WHERE jou_naufid = ?"), {r}).toInt(), 1);
    // Read after both calls, so it also shows that the repetition does not switch the paid mark
    // off again.
    EXPECT_TRUE(db->scalar(s("SELECT auf_lber FROM auftrag WHERE auf_nid = ?"), {r}).toBool());
}

TEST_P(MassenCallers, InvoiceFileOfANewTenantValidatesAgainstTheShippedSchema) {
    // A bare credit note: number, date and value are set, with no positions or address added by
    // the test.
    const qint64 r = insertKeyedRow(*db, s("auftrag"), s("auf_nid"),
                                    {{s("auf_nstatus"), 51}, {s("auf_cfaufnr"), s("GS-1")}, {s("auf_deing"), QDate(2026, 2, 1)}, {s("auf_nwert"), s("100")}});
    frame::ScriptedMessageService m;
    m.answerMessage(frame::ResultOk);  // the empty fields of a bare document
    const sales::einvoice::XmlExport e = sales::einvoice::xmlExport(*db, r, home.path());
    // An empty path means there is no file to validate, so the test ends here.
    ASSERT_FALSE(e.pfad.isEmpty());
    // The validation answers with its error text; an empty string is the passing result, and a
    // failure prints the text.
    EXPECT_EQ(sales::einvoice::validatexml(s(MIVO_SOURCE_DIR "/sales/einvoice/Crossinx_Standard_XML.xsd"), e.pfad), QString());
}

INSTANTIATE_TEST_SUITE_P(Engines, MassenCallers, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
