/*
 * Checks switching a document's lock: who may do it, when the password is asked for, and what is
 * stored. sperreWechseln gets the open document, the kind of lock and an environment whose
 * password callback the tests supply. A successful switch saves at once, so flag, journal and the
 * form's waiting edits are read from the database right after the call. A refused or failed switch
 * must leave buffer and journal as they were.
 */
#include "tests/sales/documents/editor/FlagsTenant.h"

#include "frame/dialogs/MessageService.h"
#include "sales/documents/editor/Belegsperre.h"

namespace mivo {
namespace {

using sales::Sperrart;
using test::s;

class Belegsperre : public test::FlagsTenant {};

// Orders ask for the password regardless of right 67. Other documents ask only while the user
// holds that right, so the credit note without it is unlocked with no prompt. On a booked invoice
// user 1 gets an information and then the prompt, while another user is refused before any prompt.
TEST_P(Belegsperre, LocksChangeOnlyWithTheirRightsAndPasswordAndAreJournaledAndStored) {
    struct Fall {
        const char* name;
        int kind;
        bool gesperrt;         // the lock before the click
        bool gebucht;          // auf_tgebucht set
        int user;
        bool ohne67;           // right 67 withheld on the folder key
        bool passwort;         // the password prompt's answer
        bool gefragt;          // the prompt was shown
        bool nachher;          // the stored lock afterwards
        QStringList journal;   // stored entries afterwards
        QStringList meldungen; // messages shown
    };
    const QStringList keine;
    const Fall faelle[] = {
        {"order locked with the password", 11, false, false, kUser, false, true, true, true, {s("Gesperrt: Haken gesetzt")}, keine},
        {"order unlocked with the password", 11, true, false, kUser, false, true, true, false, {s("Gesperrt: Haken entfernt")}, keine},
        {"order without the password", 11, false, false, kUser, false, false, true, false, keine, keine},
        {"order: right 67 spares nothing", 11, false, false, kUser, true, false, true, false, keine, keine},
        {"invoice by default asks for the password", 13, false, false, kUser, false, true, true, true, {s("Gesperrt: Haken gesetzt")}, keine},
        {"invoice without the password", 13, false, false, kUser, false, false, true, false, keine, keine},
        {"credit note unlocked without right 67", 51, true, false, kUser, true, false, false, false, {s("Gesperrt: Haken entfernt")}, keine},
        {"booked invoice refused to another user", 13, true, true, kUser, true, true, false, true, keine,
         {s("Wurde bereits gebucht, entsperren nicht mehr möglich")}},
        {"booked invoice: user 1 after the information", 13, true, true, 1, false, true, true, false, {s("Gesperrt: Haken entfernt")},
         {s("Wurde bereits gebucht")}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // All cases share one database, so a right withheld earlier must go. The cached rights
        // have to be dropped too, or the deletion would not be noticed.
        db->exec(s("DELETE FROM \"berechtigungen\""));
        frame::invalidateRights();
        ctx().user.nuserlogin = f.user;
        if (f.ohne67)
            verweigern(67);
        // Orders keep this lock in a field of their own; the invoice and credit note cases use
        // auf_lsperre.
        const char* feld = f.kind == 11 ? "auf_lsperre2" : "auf_lsperre";
        QVariantMap v{{s(feld), f.gesperrt}, {s("auf_ckonr"), s("alt")}};
        if (f.gebucht)
            v.insert(s("auf_tgebucht"), QDateTime(QDate(2026, 1, 5), QTime(10, 0)));
        const qint64 id = mitZusatz(f.kind, v);
        auto doc = oeffnen(id);
        doc->auftrag().setValue(s("auf_ckonr"), s("neu"));  // an edit waiting for the next save
        const std::size_t vorher = messages.shown().size();
        bool gefragt = false;
        sales::SperrUmgebung u;
        // Records that the prompt appeared, because a refusal through the password and one before
        // it both end with an unchanged lock.
        u.passwort = [&] {
            gefragt = true;
            return f.passwort;
        };

        const bool gewechselt = sales::sperreWechseln(*doc, f.kind == 11 ? Sperrart::Auftrag : Sperrart::Rechnung, u);

        // The return value means that the lock really changed, not merely that the call went
        // through.
        EXPECT_EQ(gewechselt, f.nachher != f.gesperrt);
        EXPECT_EQ(gefragt, f.gefragt);
        EXPECT_EQ(flag(feld, id), f.nachher);
        EXPECT_EQ(journal(id), f.journal);
        // The lock change stores the form's edits; a refused one stores nothing.
        EXPECT_EQ(field("auftrag", "auf_ckonr", "auf_nid", id).toString().trimmed(), gewechselt ? s("neu") : s("alt"));
        QStringList gezeigt;
        for (std::size_t i = vorher; i < messages.shown().size(); ++i)
            gezeigt << messages.shown()[i].text;
        EXPECT_EQ(gezeigt, f.meldungen);
        // The buffer has to agree with the stored lock, also after a refusal, or the form would
        // show a state that doesn't exist.
        EXPECT_EQ(doc->auftrag().value(s(feld)).toBool(), f.nachher);
    }
}

// The document is opened before the other connection writes, so its buffer still holds the
// unlocked state when the switch tries to save.
TEST_P(Belegsperre, ALockChangeWhoseSaveFailsLeavesFlagAndJournalAsBefore) {
    const qint64 id = mitZusatz(11);
    auto doc = oeffnen(id);
    // Another workstation locks the order meanwhile: the save must not overwrite it.
    auto zweiter = connect();
    auto fremd = session(zweiter.get());
    fremd->updateWhere(s("auftrag"), {{s("auf_lsperre2"), true}}, s("\"auf_nid\" = ?"), {id});
    sales::SperrUmgebung u;
    // The password is accepted, which leaves the conflicting save as the reason for the failure.
    u.passwort = [] { return true; };

    EXPECT_FALSE(sales::sperreWechseln(*doc, Sperrart::Auftrag, u));

    // This is the other workstation's lock, which survived. The document's own buffer goes back to
    // the unlocked value it had before the click.
    EXPECT_TRUE(flag("auf_lsperre2", id));
    EXPECT_TRUE(journal(id).isEmpty());
    EXPECT_FALSE(doc->auftrag().value(s("auf_lsperre2")).toBool());
    // Looks at the rows in the buffer as well, since an entry left pending there would be written
    // by the next successful save.
    db::Cursor& j = doc->cursor(sales::SalesDocument::kJournal);
    for (int r = 0; r < j.rowCount(); ++r)
        EXPECT_FALSE(j.rowHasChanges(r)) << "a journal row would still be written";
}

INSTANTIATE_TEST_SUITE_P(Engines, Belegsperre, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
}  // namespace mivo
