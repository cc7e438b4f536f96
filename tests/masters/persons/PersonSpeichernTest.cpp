/*
 * Runs the person form from opening to saving and compares the stored rows with what the form
 * held. A test opens a form, edits the person cursor or the form state beside it, saves, and then
 * reads the tables through the fixture's own connection, so that it sees stored data and not
 * pending edits. Side records such as address, shift, group membership, work steps and vacation
 * balance travel in the same session and must be stored or dropped together with the person. Dates
 * are passed in where the result depends on the calendar.
 */
#include "tests/masters/persons/PersonTenant.h"

#include "frame/login/PasswordHash.h"
#include "masters/persons/PersonRegeln.h"

using namespace mivo;
using namespace mivo::masters::persons;
using mivo::test::s;

namespace {

class PersonSpeichern : public test::PersonTenant {
protected:
    void SetUp() override {
        PersonTenant::SetUp();
        // Few iterations keep hashing quick; the tests look at how a password is stored and
        // matched, not at the cost of the hash.
        frame::setPasswordHashIterations(10);
    }
    // Reads the number from the table and not from the form, so it shows what the save wrote.
    // Trimming keeps the comparison independent of trailing blanks.
    QString nummer(qint64 id) {
        return scalar(s("SELECT per_cnummer FROM person WHERE per_nid = ?"), {id}).toString().trimmed();
    }
};

// The number shown at opening is only a preview. The final one is drawn while saving, so two forms
// open at the same time cannot end up with the same number.
TEST_P(PersonSpeichern, NewPersonGetsTheNumberDrawnAtSavingAndItsDefaults) {
    Formular f = oeffnen(0);
    ASSERT_EQ(f.ergebnis, Oeffnen::Ok);
    EXPECT_EQ(f.p().value(s("per_cnummer")).toString().trimmed(), s("P001"));  // the preview
    for (const char* flag : {"per_lpreis", "per_lsammel", "per_lsammel2", "per_lsammel3", "per_lsammel4", "per_lsammel5",
                             "per_lsammel6"})
        EXPECT_TRUE(f.p().value(s(flag)).toBool()) << flag;
    // The id is already known before the first save, because the title shows it.
    EXPECT_EQ(personTitel(*f.session), s("Personalstammdaten     ID ") + QString::number(f.p().id()));

    // Another workstation creates a person meanwhile and takes the previewed number.
    auto other = connect();
    // The second form works on its own connection. That connection is declared first and so
    // outlives the session built on it.
    Formular g = oeffnen(0, 0, QDate::currentDate(), other.get());
    g.set("per_cname", s("zweite"));
    ASSERT_TRUE(g.speichern());
    EXPECT_EQ(nummer(g.p().id()), s("P001"));

    f.set("per_cname", s("erste"));
    // The preview of this form was P001, which the other form has used up by now, so the save has
    // to move on to P002.
    ASSERT_TRUE(f.speichern());
    EXPECT_EQ(nummer(f.p().id()), s("P002"));
    // The state was opened with id 0; after the save it must carry the new id.
    EXPECT_EQ(f.stand.nid, f.p().id());
}

TEST_P(PersonSpeichern, TypedNumberIsKeptAndTheRangeUntouched) {
    Formular f = oeffnen(0);
    f.set("per_cname", s("hand"));
    f.set("per_cnummer", s("X77"));
    // Setting the field alone does not mark the number as typed. This flag tells the save to keep
    // X77 instead of drawing from the range.
    f.stand.nummerVonHand = true;
    ASSERT_TRUE(f.speichern());
    EXPECT_EQ(nummer(f.p().id()), s("X77"));
    // Had the save consumed a number, the next preview would be P002.
    EXPECT_EQ(oeffnen(0).p().value(s("per_cnummer")).toString().trimmed(), s("P001"));
}

TEST_P(PersonSpeichern, LoginChecksCaseSensitiveAndRequired) {
    person("Admin");
    person("Müller");
    // One login attempt with its expected outcome; a null meldung means the save goes through and
    // no text is checked.
    struct Fall {
        const char* login;
        bool gespeichert;
        const char* meldung;
    };
    for (const Fall& fall : {Fall{"", false, "Sie müssen einen Login-Namen eintragen !!"},
                             Fall{"Admin", false, "Login-Name ist bereits vorhanden"},
                             Fall{"Müller", false, "Login-Name ist bereits vorhanden"}, Fall{"admin", true, nullptr},
                             Fall{"MÜLLER", true, nullptr}}) {
        // The message list grows over the whole loop, so a refusal is recognised by exactly one
        // more text than before this case.
        const qsizetype vorher = messages.shownTexts().size();
        Formular f = oeffnen(0);
        f.set("per_cnachname", s("Voll"));
        f.set("per_cname", s(fall.login));
        EXPECT_EQ(f.speichern(), fall.gespeichert) << fall.login;
        if (fall.meldung) {
            ASSERT_EQ(messages.shownTexts().size(), vorher + 1) << fall.login;
            EXPECT_EQ(messages.shownTexts().back(), s(fall.meldung));
            EXPECT_TRUE(f.p().hasPendingChanges());  // the edits stay
        }
    }
    // Admin and admin now exist side by side. If the database compared without regard to case,
    // both counts would be 2.
    EXPECT_EQ(count(s("SELECT COUNT(*) FROM person WHERE per_cname = ?"), {s("admin")}), 1);
    EXPECT_EQ(count(s("SELECT COUNT(*) FROM person WHERE per_cname = ?"), {s("Admin")}), 1);
}

// A person has a current badge in per_ccardid and an old one in per_ccard2. Only a clash with
// another person's current badge blocks the save.
TEST_P(PersonSpeichern, CurrentBadgeOfAnotherRowRefusedOldOneOnlyWarned) {
    person("karl", {{s("per_ccardid"), s("K-1")}, {s("per_ccard2"), s("K-0")}});
    Formular f = oeffnen(0);
    f.set("per_cname", s("neu"));
    // Leaving the box: both badges of another row warn.
    EXPECT_TRUE(karteVergeben(*db, s("K-0"), f.p().id(), true));
    // The last argument decides whether old badges are searched too. K-0 is karl's old badge, so
    // it is found with true and not with false.
    EXPECT_FALSE(karteVergeben(*db, s("K-0"), f.p().id(), false));
    f.set("per_ccardid", s("K-1"));
    EXPECT_FALSE(f.speichern());
    // value(0) yields an empty string when no message was shown, so a missing message fails the
    // check instead of reading past the end.
    EXPECT_EQ(messages.shownTexts().value(0), s("Karten-ID ist bereits vorhanden"));
    f.set("per_ccardid", s("K-0"));
    EXPECT_TRUE(f.speichern());
}

TEST_P(PersonSpeichern, MachineOrMissingRowDoesNotOpen) {
    const qint64 maschine = person("Presse", {{s("per_lmaschine"), true}});
    EXPECT_EQ(oeffnen(maschine).ergebnis, Oeffnen::Maschine);
    EXPECT_EQ(oeffnen(9999).ergebnis, Oeffnen::NichtGefunden);
    // This is the first text in the list, which also proves that refusing the machine row before
    // it showed no message.
    EXPECT_EQ(messages.shownTexts().value(0), s("Person nicht gefunden"));
}

TEST_P(PersonSpeichern, PasswordIsStoredHashedAndAPlainOneReplaced) {
    const qint64 id = person("alt", {{s("per_cpass"), s("klartext")}});
    // The typed password comes first, the stored one second. A stored value that is still plain
    // text matches regardless of case.
    EXPECT_TRUE(frame::verifyPassword(s("KLARTEXT"), s("klartext")).ok);
    Formular f = oeffnen(id);
    // The capital letter and the trailing blank must not count: the login with geheim1 further
    // down has to match the hash made from this input.
    f.stand.neuesPasswort = s("Geheim1 ");
    ASSERT_TRUE(f.speichern());
    const QString stored = scalar(s("SELECT per_cpass FROM person WHERE per_nid = ?"), {id}).toString();
    EXPECT_TRUE(frame::isPasswordHash(stored));
    // Searching without regard to case also catches a plain text that was changed to upper or
    // lower case before storing.
    EXPECT_FALSE(stored.contains(s("Geheim"), Qt::CaseInsensitive));
    EXPECT_TRUE(frame::verifyPassword(s("geheim1"), stored).ok);  // the next login
    EXPECT_FALSE(frame::verifyPassword(s("klartext"), stored).ok);

    // Saving again without a new password keeps the hash.
    Formular g = oeffnen(id);
    g.set("per_cvorname", s("Anna"));
    ASSERT_TRUE(g.speichern());
    // An empty new password means no change, so the stored text must stay identical and not merely
    // still verify.
    EXPECT_EQ(scalar(s("SELECT per_cpass FROM person WHERE per_nid = ?"), {id}).toString(), stored);
}

// Each condition is tried alone: first neither, then the administrator flag, then login 1 with the
// flag taken back.
TEST_P(PersonSpeichern, OnlyPersonOneOrAnAdministratorMayChangeRights) {
    frame::AppContext& ctx = context->context();
    EXPECT_FALSE(darfRechteAendern());
    ctx.user.luseradmin = true;
    EXPECT_TRUE(darfRechteAendern());
    ctx.user.luseradmin = false;
    ctx.user.nuserlogin = 1;
    EXPECT_TRUE(darfRechteAendern());
}

TEST_P(PersonSpeichern, ShiftRowKeyedByIsoWeekYearAndUpdatedInTheWeek) {
    const qint64 id = person("schicht", {{s("per_nazeid1"), 11}, {s("per_nazeid2"), 22}});
    // Counts live rows only. The literal for false comes from the database object because it
    // depends on the engine.
    auto zeilen = [&] {
        return count(s("SELECT COUNT(*) FROM schicht WHERE sch_nperid = ? AND row_deleted = %1").arg(db->falseLiteral()), {id});
    };
    const QDate neujahr(2025, 1, 1);
    Formular f = oeffnen(id, 0, neujahr);
    // Shift 2 takes its working-time model from per_nazeid2, here 22; shift 1 further down takes
    // 11 from per_nazeid1.
    schichtWaehlen(*f.session, 2, neujahr);
    ASSERT_TRUE(f.speichern(neujahr));
    EXPECT_EQ(zeilen(), 1);
    QSqlQuery q = db->exec(s("SELECT sch_nkw, sch_njahr, sch_nschicht, sch_nazeid FROM schicht WHERE sch_nperid = ?"), {id});
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 1);
    EXPECT_EQ(q.value(1).toInt(), 2025);
    EXPECT_EQ(q.value(2).toInt(), 2);
    EXPECT_EQ(q.value(3).toInt(), 22);

    // A second save in the week updates the same row.
    Formular g = oeffnen(id, 0, neujahr.addDays(2));
    schichtWaehlen(*g.session, 1, neujahr.addDays(2));
    ASSERT_TRUE(g.speichern(neujahr.addDays(2)));
    EXPECT_EQ(zeilen(), 1);
    EXPECT_EQ(scalar(s("SELECT sch_nazeid FROM schicht WHERE sch_nperid = ?"), {id}).toInt(), 11);

    // 30 December 2024 lies in week 1 of 2025, not of 2024.
    EXPECT_EQ(isoWoche(QDate(2024, 12, 30)).woche, 1);
    EXPECT_EQ(isoWoche(QDate(2024, 12, 30)).jahr, 2025);
    // The year follows from week and date together: week 1 seen in December belongs to the next
    // year, week 52 seen in January to the one before.
    EXPECT_EQ(wochenjahr(1, QDate(2024, 12, 30)), 2025);
    EXPECT_EQ(wochenjahr(52, QDate(2025, 1, 2)), 2024);  // stamped before the turn of the year
}

TEST_P(PersonSpeichern, NewPersonInAGroupFolderIsFiledAndGetsTheGroupsPlant) {
    // The group has type 8 and plant 3. Opening a new person in its folder must put both the
    // membership and the plant into the session before anything is saved.
    const qint64 ordner = gruppe(8, 3);
    Formular f = oeffnen(0, ordner);
    db::Cursor& z = *f.session->cursor(s("katzuordnung"));
    ASSERT_EQ(z.rowCount(), 1);  // ticked at once
    EXPECT_EQ(z.value(s("akt_nkatid")).toInt(), ordner);
    EXPECT_EQ(z.value(s("akt_nstatus")).toInt(), 8);
    EXPECT_EQ(f.p().value(s("per_nwerid")).toInt(), 3);
    f.set("per_cname", s("gruppe"));
    ASSERT_TRUE(f.speichern());
    EXPECT_EQ(count(s("SELECT COUNT(*) FROM katzuordnung WHERE akt_nzuord = ? AND akt_nkatid = ?"), {f.p().id(), ordner}), 1);
    EXPECT_EQ(scalar(s("SELECT per_nwerid FROM person WHERE per_nid = ?"), {f.p().id()}).toInt(), 3);
}

TEST_P(PersonSpeichern, DetailsAndAddressFollowTheSaveAndCancelLeavesNothing) {
    const qint64 id = person("adr");
    {
        Formular f = oeffnen(id);
        // The address gets its id at once but exists only in the session; after the revert neither
        // the row nor the link in per_nadrid may be found.
        const qint64 adr = mitarbeiterAdresse(*f.session);
        EXPECT_NE(adr, 0);
        urlaubNeu(*f.session, id, QDate::currentDate());
        f.session->revertAll();  // "Abbrechen"
    }
    EXPECT_EQ(count(s("SELECT COUNT(*) FROM adresse")), 0);
    EXPECT_EQ(count(s("SELECT COUNT(*) FROM \"zeitübertrag\"")), 0);
    EXPECT_EQ(scalar(s("SELECT per_nadrid FROM person WHERE per_nid = ?"), {id}).toInt(), 0);

    Formular f = oeffnen(id);
    const qint64 adr = mitarbeiterAdresse(*f.session);
    f.set("per_cname", s("Login2"));
    f.set("per_cvorname", s("Vera"));
    f.set("per_cnachname", s("Vogt"));
    ASSERT_TRUE(f.speichern());
    // The names were entered after the address had been created, so the save itself has to copy
    // login, first name and last name into it and set the personnel flag.
    QSqlQuery q = db->exec(s("SELECT adr_cmatch, adr_cvname, adr_cname, adr_lpersonal FROM adresse WHERE adr_nid = ?"), {adr});
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString().trimmed(), s("Login2"));
    EXPECT_EQ(q.value(1).toString().trimmed(), s("Vera"));
    EXPECT_EQ(q.value(2).toString().trimmed(), s("Vogt"));
    EXPECT_TRUE(q.value(3).toBool());
    EXPECT_EQ(scalar(s("SELECT per_nadrid FROM person WHERE per_nid = ?"), {id}).toInt(), adr);
    // Last year's December row came with the opening and is saved with it.
    EXPECT_EQ(count(s("SELECT COUNT(*) FROM \"zeitübertrag\" WHERE ztu_nperid = ? AND ztu_nmonat = 12 AND ztu_njahr = ?"),
                    {id, QDate::currentDate().year() - 1}),
              1);
}

TEST_P(PersonSpeichern, WorkStepTicksAddAndRemoveRows) {
    const qint64 id = person("arb");
    insert("persarbeits", "pea_nid", {{s("pea_nperid"), id}, {s("pea_narbid"), 5}});
    Formular f = oeffnen(id);
    // Each pair holds a work step and its tick. Step 5 has a row and loses it, step 6 has none and
    // gains one.
    f.stand.arbeitsschritte = std::vector<std::pair<qint64, bool>>{{5, false}, {6, true}};
    ASSERT_TRUE(f.speichern());
    // Removed rows may stay in the table with row_deleted set, so the counts look at live rows
    // only.
    const QString lebend = s(" AND row_deleted = ") + db->falseLiteral();
    EXPECT_EQ(count(s("SELECT COUNT(*) FROM persarbeits WHERE pea_nperid = ? AND pea_narbid = 5") + lebend, {id}), 0);
    EXPECT_EQ(count(s("SELECT COUNT(*) FROM persarbeits WHERE pea_nperid = ? AND pea_narbid = 6") + lebend, {id}), 1);
}

INSTANTIATE_TEST_SUITE_P(Engines, PersonSpeichern, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
