/*
 * Exercises the commands on a document's positions: button states, deleting and restoring, opening
 * editors, searching and editing several positions at once. A test stores a document, opens it as
 * `doc`, sets the selection fields that the commands read, and runs a command with `umgebung`,
 * whose callbacks record lists, editor calls and deletions instead of showing or performing them.
 * In the selection fields a positive number is a position and a negative one a group. Answers to
 * dialogs have to be queued before the command that asks.
 */
#include "tests/sales/documents/editor/PositionBefehleTenant.h"

#include "platform/db/Cursor.h"
#include "sales/documents/editor/Baumwerkzeuge.h"
#include "sales/documents/editor/BelegformDienste.h"
#include "sales/documents/editor/Mehrfachbearbeitung.h"
#include "sales/documents/editor/PositionBefehle.h"
#include "sales/documents/editor/Positionsbaum.h"
#include "sales/documents/editor/SalesDocument.h"

namespace mivo::test {
namespace {

// Adds a reader for the tick list that a command leaves in the session after it has run.
class PositionBefehleTest : public PositionBefehleTenant {
public:
    QStringList angehakt() {
        QStringList out;
        db::Cursor& c = *doc->session().cursor(s("curloeschen"));
        // The list has a `pos` column when it holds positions. Without one it holds groups, which
        // are identified by their name in `bezeichnung`.
        const int bez = c.fieldIndex(s("pos")) >= 0 ? c.fieldIndex(s("pos")) : c.fieldIndex(s("bezeichnung"));
        for (int r = 0; r < c.rowCount(); ++r)
            if (c.value(r, c.fieldIndex(s("auswahl"))).toBool())
                out << c.value(r, bez).toString();
        return out;
    }
};

TEST_P(PositionBefehleTest, ButtonsFollowTheReadOnlyRulesAndTheKind) {
    struct Fall {
        const char* name;
        int art;
        bool lreadonly;
        bool llockfuncpos;
        bool neu, neuordnen, bearbeiten;
    };
    // With the read-only flag set, `llockfuncpos` decides about the rest: true disables
    // everything, false keeps new, edit and restore but still blocks reordering and deleting. The
    // packing list loses only the buttons for new positions, although it is editable.
    const std::vector<Fall> faelle = {
        {"editable order", 11, false, true, true, true, true},
        {"read-only, functions follow it", 11, true, true, false, false, false},
        {"read-only, lockposfunc 1", 11, true, false, true, false, true},
        {"packing list", 1414, false, true, false, true, true},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        oeffnen(beleg(f.art));
        // Set after opening, since each case opens a new document.
        doc->llockfuncpos = f.llockfuncpos;
        const sales::PositionsKnoepfe k = sales::positionsKnoepfe(*doc, f.lreadonly, false);
        EXPECT_EQ(k.neu, f.neu);
        EXPECT_EQ(k.zwischen, f.neu);
        EXPECT_EQ(k.neuordnen, f.neuordnen);
        EXPECT_EQ(k.loeschen, f.neuordnen);
        EXPECT_EQ(k.bearbeiten, f.bearbeiten);
        EXPECT_EQ(k.wiederherstellen, f.bearbeiten);
        // Estimating is shown for kind 11 even when the document is read-only; only the kind
        // counts here.
        EXPECT_EQ(k.schaetzenSichtbar, f.art == 11);
    }
}

// Position mode: the selected positions ticked; a position with bookings is asked for and
// skipped on No, the others are deleted.
TEST_P(PositionBefehleTest, DeletingAsksForPositionsWithBookings) {
    const qint64 auf = belegMitSchritt(1);
    const qint64 frei = pos(auf, "001");
    const qint64 gebucht = pos(auf, "002");
    pos(auf, "003");
    // Gives one position all three sorts of booking: a purchase order line, recorded time and a
    // planning entry.
    const qint64 bestellung = insert("bestell", "bes_nid", {{s("bes_nstatus"), 0}});
    insert("bestelldetails", "bdt_nid", {{s("bdt_nbesid"), bestellung}, {s("bdt_nadtid"), gebucht}});
    insert("istzeit", "ist_nid", {{s("ist_nadtid"), gebucht}});
    insert("tagplan", "tag_nid", {{s("tag_nadtid"), gebucht}});
    oeffnen(auf);
    doc->curSelectPos = {frei, gebucht};
    // The recording list callback returns false, meaning not cancelled, so the preset ticks are
    // taken as they are and this No answers the question about position 002.
    messages.answerMessage(frame::ResultNo);
    ASSERT_TRUE(sales::loeschen(*doc, umgebung));
    EXPECT_EQ(listen, QStringList{s("Löschen")});
    EXPECT_EQ(angehakt(), (QStringList{"001", "002"}));
    // The fixture records deleted ids as they are and restored ones negated, so a plain `frei`
    // means one deletion and no restore.
    EXPECT_EQ(geloescht, QList<qint64>{frei});
    EXPECT_EQ(doc->geloeschtePositionen, std::vector<qint64>{frei});
    const frame::ShownDialog& frage = messages.shown().back();
    EXPECT_EQ(frage.title, s("Löschen Pos. 002"));
    // The bookings are gathered into one question, one line for each sort, with the request for a
    // decision in the third line. Only these three lines are compared, so text after them is not
    // checked.
    EXPECT_EQ(frage.text.split(u'\n').mid(0, 3),
              (QStringList{"Es sind bereits Bestellungen auf diese Position gebucht worden",
                           "Es sind bereits Fertigungszeiten auf diese Position gebucht worden",
                           "Diese Position ist bereits geplant worden,trotzdem löschen ?"}));
    EXPECT_TRUE(doc->changed);
}

// Group mode: the current group is ticked; ticked groups are deleted at once and their
// positions leave them with the next save.
TEST_P(PositionBefehleTest, DeletingGroupsDetachesTheirPositions) {
    const qint64 auf = belegMitSchritt(1);
    const qint64 g1 = gruppe(auf, "", "Eins");
    const qint64 g2 = gruppe(auf, "", "Zwei");
    const qint64 p = pos(auf, "001", "1", "1", {{s("adt_npogid"), g1}});
    oeffnen(auf);
    // No position is selected here; the negative number in `ngroup2` is what makes the command
    // work on groups.
    doc->ngroup2 = -g1;
    ASSERT_TRUE(sales::loeschen(*doc, umgebung));
    EXPECT_EQ(angehakt(), QStringList{s("Eins")});
    EXPECT_EQ(messages.shown().back().text, s("1 Eintrag gelöscht"));
    // The group is already marked as deleted in the database, while the position below is checked
    // in the document's cursor, where its group is now 0.
    EXPECT_TRUE(field("posgruppen", "row_deleted", "pog_nid", g1).toBool());
    EXPECT_FALSE(field("posgruppen", "row_deleted", "pog_nid", g2).toBool());
    db::Cursor& c = doc->cursor(sales::SalesDocument::kPositionen);
    ASSERT_TRUE(c.locateById(p));
    EXPECT_EQ(c.value(s("adt_npogid")).toInt(), 0);
    // Groups do not pass through the callback that deletes positions.
    EXPECT_TRUE(geloescht.isEmpty());

    // Restoring lists the deleted group unticked; ticking it brings it back.
    umgebung.liste = [](db::DataSession& ses, const QString&) {
        // Stands in for the user: ticks the first row while the list is open, then returns false
        // so the command goes on.
        ses.cursor(s("curloeschen"))->first();
        ses.cursor(s("curloeschen"))->setValue(s("auswahl"), db::Value(true));
        return false;
    };
    ASSERT_TRUE(sales::wiederherstellen(*doc, umgebung));
    EXPECT_EQ(messages.shown().back().text, s("1 Eintrag wiederhergestellt"));
    EXPECT_FALSE(field("posgruppen", "row_deleted", "pog_nid", g1).toBool());
}

TEST_P(PositionBefehleTest, CommandsRefuseDoneAndLockedDocuments) {
    struct Fall {
        const char* feld;
        const char* text;
    };
    for (const Fall& f : std::vector<Fall>{{"auf_lber", "Vorgang ist bereits abgeschlossen"}, {"auf_lsperre", "Vorgang ist gesperrt"}}) {
        SCOPED_TRACE(f.feld);
        // Each case sets one flag of the document, either done or locked, and expects the message
        // belonging to it.
        const qint64 auf = belegMitSchritt(1, 11, {{s(f.feld), true}});
        const qint64 p = pos(auf, "001");
        oeffnen(auf);
        // Both selection fields are filled, so a refusal cannot come from a missing selection.
        doc->curSelectPos = {p};
        doc->selpos = p;
        for (const auto& befehl : std::vector<std::function<bool()>>{
                 [&] { return sales::loeschen(*doc, umgebung); }, [&] { return sales::wiederherstellen(*doc, umgebung); },
                 [&] { return sales::bearbeiten(*doc, umgebung); }, [&] { return sales::neuePosition(*doc, umgebung); },
                 [&] { return sales::neueUnterposition(*doc, umgebung); }}) {
            EXPECT_FALSE(befehl());
            EXPECT_EQ(messages.shown().back().text, s(f.text));
        }
        // The refusal has to come before any list, editor or deletion, so all three records stay
        // empty.
        EXPECT_TRUE(listen.isEmpty());
        EXPECT_TRUE(aufrufe.isEmpty());
        EXPECT_TRUE(geloescht.isEmpty());
    }
}

// A project's positions are its calculations: editing and a new one open the project
// calculation, the new one without a revision (the current one is taken there).
TEST_P(PositionBefehleTest, AProjectsPositionsOpenTheProjectCalculation) {
    const qint64 auf = belegMitSchritt(1, 777);
    const qint64 p = pos(auf, "P/001");
    oeffnen(auf);
    doc->selpos = p;
    EXPECT_TRUE(sales::bearbeiten(*doc, umgebung));
    EXPECT_TRUE(sales::neuePosition(*doc, umgebung));
    // Editing passes the position alone. A new one passes 0 and the document, with no third
    // argument.
    EXPECT_EQ(aufrufe, (QStringList{QStringLiteral("positionk(%1)").arg(p), QStringLiteral("positionk(0,%1)").arg(auf)}));
}

TEST_P(PositionBefehleTest, EditAndNewOpenTheRightEditors) {
    const qint64 auf = belegMitSchritt(1);
    const qint64 g = gruppe(auf, "", "G");
    const qint64 p = pos(auf, "001", "1", "1", {{s("adt_npogid"), g}});
    const qint64 q = pos(auf, "002");
    oeffnen(auf);
    // The calls below build on each other's selection, and their order matches the list of
    // expected editors at the end. A positive `selpos` opens the position editor and a negative
    // one the group editor.
    doc->selpos = p;
    doc->ngroup = g;
    EXPECT_TRUE(sales::bearbeiten(*doc, umgebung));
    doc->selpos = -g;
    EXPECT_TRUE(sales::bearbeiten(*doc, umgebung));
    // `selpos` still points at the group, but two selected positions take precedence and lead to
    // the multiple edit.
    doc->curSelectPos = {p, q};
    EXPECT_TRUE(sales::bearbeiten(*doc, umgebung));
    EXPECT_TRUE(sales::neuePosition(*doc, umgebung));
    // A new position passes 0, the document, 0 and the group. A sub-position appends the position
    // it belongs to, so the last call ends in p.
    doc->selpos = p;
    EXPECT_TRUE(sales::neueUnterposition(*doc, umgebung));
    // A group cannot own a sub-position, so this is refused with a message and adds nothing to the
    // recorded calls.
    doc->selpos = -g;
    EXPECT_FALSE(sales::neueUnterposition(*doc, umgebung));
    EXPECT_EQ(messages.shown().back().text, s("Es können nur Baugruppen zu einer Position angelegt werden"));
    EXPECT_EQ(aufrufe, (QStringList{QStringLiteral("position(%1)").arg(p), QStringLiteral("posgrp(%1,%2)").arg(g).arg(auf),
                                    s("mehrfachbea()"), QStringLiteral("position(0,%1,0,%2)").arg(auf).arg(g),
                                    QStringLiteral("position(0,%1,0,%2,%3)").arg(auf).arg(g).arg(p)}));
}

TEST_P(PositionBefehleTest, ToolsWithoutTheirSubsystemSayNotAvailable) {
    // The services are shared beyond this test, so they are copied here and put back at the end.
    // The checks in between are EXPECT, which do not return on failure, so the last line is still
    // reached.
    const sales::BelegformDienste vorher = sales::belegformDienste();
    sales::setBelegformDienste({});
    oeffnen(belegMitSchritt(1));
    EXPECT_FALSE(sales::schnellerfassung(*doc, umgebung));
    EXPECT_EQ(messages.shown().back().text, s("Schnellerfassung nicht verfügbar"));
    EXPECT_FALSE(sales::zeitSchaetzen(*doc));
    EXPECT_EQ(messages.shown().back().text, s("Zeit schätzen nicht verfügbar"));
    EXPECT_FALSE(sales::musterpositionen(*doc, umgebung));
    EXPECT_EQ(messages.shown().back().text, s("Musterpositionen nicht verfügbar"));
    sales::setBelegformDienste(vorher);
}

// "Suchen": the lines containing the text, the groups above them, and every line of a group
// whose name contains it.
TEST_P(PositionBefehleTest, SearchFiltersTheTreesLines) {
    const qint64 auf = belegMitSchritt(1);
    const qint64 blech = gruppe(auf, "", "Bleche");
    const qint64 rohr = gruppe(auf, "", "Rohre");
    const qint64 p1 = pos(auf, "001", "1", "1", {{s("adt_npogid"), blech}, {s("adt_cprodukt"), s("Platte")}});
    const qint64 p2 = pos(auf, "002", "1", "1", {{s("adt_npogid"), rohr}, {s("adt_cprodukt"), s("Rohr 20")}});
    const qint64 p3 = pos(auf, "003", "1", "1", {{s("adt_npogid"), rohr}, {s("adt_cprodukt"), s("Flansch")}});
    struct Fall {
        const char* suche;
        QList<qint64> zeilen;
    };
    // Expected lines are in tree order, groups negated. "flan" finds only p3 and brings its group
    // along, "BLECH" matches the group name regardless of case and keeps its position, "002"
    // matches by number. An empty search keeps everything, and no match leaves a single line
    // numbered 0.
    for (const Fall& f : std::vector<Fall>{{"", {-blech, p1, -rohr, p2, p3}},
                                           {"flan", {-rohr, p3}},
                                           {"BLECH", {-blech, p1}},
                                           {"002", {-rohr, p2}},
                                           {"nichts", {0}}}) {
        SCOPED_TRACE(f.suche);
        // Filtering changes the tree in place, so each case needs a newly built one.
        sales::Positionsbaum b = baum(auf);
        sales::baumFiltern(b, s(f.suche));
        QList<qint64> ist;
        for (const sales::BaumKnoten& k : b.knoten)
            ist << k.nummer;
        EXPECT_EQ(ist, f.zeilen);
    }
    // The command asks for the text and keeps it in the document.
    messages.answerInput(s("rohr"));
    EXPECT_TRUE(sales::suchen(*doc));
    EXPECT_EQ(doc->positionsSuche, s("rohr"));
}

// `mehrfachbea`: the given values into every selected position in one commit; bad input
// changes nothing.
TEST_P(PositionBefehleTest, MultipleEditWritesTheGivenValuesIntoTheSelection) {
    const qint64 auf = belegMitSchritt(1);
    const qint64 g = gruppe(auf, "", "G");
    const qint64 fremd = gruppe(beleg(11), "", "Fremd");
    const qint64 p1 = pos(auf, "001");
    const qint64 p2 = pos(auf, "002");
    const qint64 p3 = pos(auf, "003", "10", "1", {{s("adt_nrab"), 5}});
    struct Fall {
        const char* name;
        QVector<qint64> auswahl;
        sales::MehrfachWerte werte;
        bool ok;
    };
    // Fields left unset are not part of the edit; the two bad sets below carry one value each, so
    // a refusal can only concern that value.
    sales::MehrfachWerte gut;
    gut.liefertermin = QDate(2027, 3, 1);
    gut.fest = true;
    gut.rabatt = db::Decimal(12);
    gut.gruppe = g;
    sales::MehrfachWerte zuviel;
    zuviel.rabatt = db::Decimal(150);
    sales::MehrfachWerte fremdeGruppe;
    fremdeGruppe.gruppe = fremd;
    // Group entries in the selection are skipped: {-g} alone counts as nothing selected, while
    // {p1, -g, p2} edits the two positions. The refused cases come first, on the same open
    // document, so they must not spoil the later success.
    const std::vector<Fall> faelle = {
        {"nothing selected", {-g}, gut, false},
        {"discount above 100", {p1, p2}, zuviel, false},
        {"group of another document", {p1, p2}, fremdeGruppe, false},
        {"values given", {p1, -g, p2}, gut, true},
    };
    oeffnen(auf);
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // A snapshot of the whole table catches a partial write to any position, not only to the
        // selected ones.
        const QString vorher = stand("auftragdetail");
        doc->curSelectPos = f.auswahl;
        EXPECT_EQ(sales::mehrfachBearbeiten(*doc, f.werte), f.ok);
        if (!f.ok) {
            EXPECT_EQ(stand("auftragdetail"), vorher);
        }
    }
    // Both positions carry all four values, including the second one, which follows the skipped
    // group entry.
    for (qint64 p : {p1, p2}) {
        EXPECT_EQ(field("auftragdetail", "adt_dldate", "adt_nid", p).toDate(), QDate(2027, 3, 1));
        EXPECT_TRUE(field("auftragdetail", "adt_lfix", "adt_nid", p).toBool());
        EXPECT_EQ(amount("auftragdetail", "adt_nrab", "adt_nid", p), s("12.00"));
        EXPECT_EQ(field("auftragdetail", "adt_npogid", "adt_nid", p).toLongLong(), g);
    }
    EXPECT_EQ(amount("auftragdetail", "adt_nrab", "adt_nid", p3), s("5.00")) << "not selected";
}

INSTANTIATE_TEST_SUITE_P(Engines, PositionBefehleTest, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
