#include "tests/sales/print/DruckTenant.h"

#include "platform/db/StoredValues.h"
#include "platform/expr/Commands.h"

#include <QFileInfo>

namespace mivo::test {
namespace {

using sales::print::Druckfolge;
using sales::print::Druckfolgezeitpunkt;

const QString kPositionen = s("REPORT FORM testbeleg FOR adt_naufid=m.nid TO PRINTER");

class Drucklauf : public DruckTenant {};

// Paper formats take the dialog's exemplars and head/foot tick; electronic ones always print
// head and foot.
TEST_P(Drucklauf, ExemplareUndKopfNachFormat) {
    struct Fall {
        int nformat;
        bool kopfFuss;
        int exemplare;
        int ncopies;
        bool lkopf;
    };
    const Fall faelle[] = {{0, false, 3, 3, false}, {0, true, 2, 2, true}, {1, false, 3, 1, true}, {2, false, 4, 1, true}};
    const qint64 auf = dokument(13, "RE-1", adresse());
    // The own firm whose footer a print with header carries.
    const qint64 firma = insert("adresse", "adr_nid", {{s("adr_leigen"), true}, {s("adr_cname"), s("Eigene GmbH")}});
    insert("anschrift", "ans_nid", {{s("ans_nadrid"), firma}, {s("ans_nstans"), 0}, {s("ans_mans"), s("Eigene GmbH")}});
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.nformat);
        dialog = {};
        dialog.nstatus = 13;
        dialog.nid = auf;
        dialog.kopfFuss = f.kopfFuss;
        dialog.exemplare = f.exemplare;
        liste({{auf, true}});
        definition(kPositionen);
        kontext.print.fusstext = s("Fuss");
        QString file = folder.filePath(s("out.pdf"));
        ASSERT_TRUE(drucken(f.nformat, &file));
        EXPECT_EQ(kontext.print.ncopies, f.ncopies);
        EXPECT_EQ(kontext.print.lkopf, f.lkopf);
        // The layouts see the footer only with it; the text stays for a later PDF of the preview.
        EXPECT_EQ(output::PrintValues(kontext.print).get(s("fusstext")).asText().isEmpty(), !f.lkopf);
        EXPECT_TRUE(kontext.print.fusstext.contains(s("Eigene GmbH")));
        kontext.print.lfuss = true;  // as "Als PDF-Speichern" sets it for its file
        EXPECT_TRUE(output::PrintValues(kontext.print).get(s("fusstext")).asText().contains(s("Eigene GmbH")));
    }
    EXPECT_TRUE(gezeigt().contains(s("ohneKopf")));
    EXPECT_TRUE(gezeigt().contains(s("mitKopf")));
}

// A list print of three invoices whose addresses ask for 3, none and 2 exemplars prints 3, the
// dialog's number and 2.
TEST_P(Drucklauf, RechnungsexemplareAusDerAdresse) {
    const qint64 a = dokument(13, "R1", adresse(3)), b = dokument(13, "R2", adresse(0)), c = dokument(13, "R3", adresse(2));
    sales::print::druckerwahl().auswahl = [](const QString&) { return std::optional<QString>(s("Drucker A")); };
    dialog.nstatus = 13;
    dialog.auswahl = 2;
    dialog.exemplare = 1;
    liste({{a, true}, {b, true}, {c, true}});
    definition(kPositionen);
    ASSERT_TRUE(drucken(-3));
    ASSERT_EQ(outputs.printed.size(), 3u);
    const int erwartet[] = {3, 1, 2};
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(int(outputs.printed[std::size_t(i)].count(s("Beleg R"))), erwartet[i]) << i;
    EXPECT_TRUE(outputs.printed[0].contains(s("2. Kopie")));
    EXPECT_EQ(kontext.laufDrucker, s("Drucker A"));
    ASSERT_EQ(outputs.jobs.size(), 3u);
    for (const output::PrintJob& job : outputs.jobs)
        EXPECT_EQ(job.printer, s("Drucker A")) << "the chosen printer takes the job, not the current one";
}

// The printed file is named after the document's number in the given file's folder; the
// dialog's own file name wins for sales documents; no file produced keeps cfile_out.
TEST_P(Drucklauf, DateinameAusDerBelegnummer) {
    const qint64 auf = dokument(10, "AN-17/3", adresse());
    QDir(folder.path()).mkpath(s("X"));
    struct Fall {
        QString cfilename;
        QString erwartet;
    };
    const Fall faelle[] = {{{}, folder.filePath(s("X/AN173.pdf"))}, {folder.filePath(s("eigen.pdf")), folder.filePath(s("eigen.pdf"))}};
    for (const Fall& f : faelle) {
        dialog = {};
        dialog.nstatus = 10;
        dialog.nid = auf;
        dialog.cfilename = f.cfilename;
        liste({{auf, true}});
        definition(kPositionen);
        QString file = folder.filePath(s("X/Angebot.pdf"));
        ASSERT_TRUE(drucken(1, &file, 0, 4));
        EXPECT_EQ(file.toStdString(), QFileInfo(f.erwartet).absoluteFilePath().toStdString());
        EXPECT_TRUE(QFileInfo::exists(f.erwartet));
        EXPECT_FALSE(QFileInfo::exists(folder.filePath(s("X/Angebot.pdf"))));
    }
    // A preview produces no file: the list stays as given.
    dialog.cfilename.clear();
    QString keep = s("bleibt.pdf");
    ASSERT_TRUE(drucken(0, &keep));
    EXPECT_EQ(keep, s("bleibt.pdf"));
}

// The record condition: the parameter, else the FOR clause up to " TO "; the clauses on internal,
// cancelled and deduction positions are added unless named already; each record prints its own
// positions with m.nid bound, not pasted.
TEST_P(Drucklauf, BedingungUndZusatzklauseln) {
    const qint64 auf = dokument(13, "B1", adresse());
    position(auf, "5.00", "1", {{s("adt_mpos"), s("intern")}, {s("adt_lintpos"), true}});
    position(auf, "5.00", "1", {{s("adt_mpos"), s("storno")}, {s("adt_lstorno"), true}});
    position(auf, "5.00", "1", {{s("adt_mpos"), s("abzug")}, {s("adt_labzugpos"), true}});
    const qint64 other = dokument(13, "B2", adresse());
    struct Fall {
        QString befehl, parameter;
        bool unterpos;
        QStringList sichtbar, unsichtbar;
    };
    const Fall faelle[] = {
        {kPositionen, {}, false, {s("B1-a"), s("B2-a")}, {s("intern"), s("storno"), s("abzug")}},
        {kPositionen, {}, true, {s("B1-a"), s("intern")}, {s("storno"), s("abzug")}},
        {s("REPORT FORM testbeleg TO PRINTER"), s("adt_naufid = m.nid OR adt_labzugpos"), false, {s("abzug")}, {s("intern"), s("storno")}},
        {s("REPORT FORM testliste FOR adt_naufid=m.nid"), {}, false, {s("Satz %1").arg(auf)}, {s("Pos ")}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE((f.befehl + s(" / ") + f.parameter).toStdString());
        outputs.previews.clear();
        dialog = {};
        dialog.nstatus = 13;
        dialog.auswahl = 2;
        dialog.unterpos = f.unterpos;
        liste({{auf, true}, {other, true}});
        definition(f.befehl, f.parameter);
        messages.answerMessage(frame::ResultOk);
        ASSERT_TRUE(drucken(0));
        for (const QString& t : f.sichtbar)
            EXPECT_TRUE(gezeigt().contains(t)) << t.toStdString();
        for (const QString& t : f.unsichtbar)
            EXPECT_FALSE(gezeigt().contains(t)) << t.toStdString();
    }
    EXPECT_EQ(settings->getsetting(s("unterpos"), s("0")).toString(), s("1"));
}

// The run prints what the caller's session shows: an edited position not yet saved.
TEST_P(Drucklauf, GepufferteZeilenDesAufrufers) {
    const qint64 auf = dokument(13, "G1", adresse());
    db::Cursor& adt = caller->openTable(s("auftragdetail"), s("curAdt"), db::OpenSpec::byKey(s("adt_naufid"), auf));
    ASSERT_TRUE(adt.first());
    adt.setValue(s("adt_mpos"), db::Value(s("geaendert")));
    dialog.nstatus = 13;
    dialog.nid = auf;
    liste({{auf, true}});
    definition(kPositionen);
    ASSERT_TRUE(drucken(0));
    EXPECT_TRUE(gezeigt().contains(s("Pos geaendert")));
    EXPECT_FALSE(gezeigt().contains(s("G1-a")));
    EXPECT_TRUE(adt.hasPendingChanges());
}

// Skips go on with the next record, stops end the run with nothing after them; an offer left out
// for its discount limit makes the run report failure.
TEST_P(Drucklauf, UeberspringenUndAbbrechen) {
    const qint64 ohneTermin = dokument(10, "A1", adresse(), {{s("auf_npgpid"), 3}}),
                 mitTermin = dokument(10, "A2", adresse(), {{s("auf_cliefer"), s("2 Wochen")}});
    // A1's position is an article of group 5, whose limit in A1's price group is 10 %.
    const qint64 artikel = insert("artikel", "art_nid", {{s("art_nagrid"), 5}});
    insert("rabattgrenze", "rag_nid", {{s("rag_nagrid"), 5}, {s("rag_npgpid"), 3}, {s("rag_nrabatt"), s("10")}});
    db->exec(s("UPDATE \"auftragdetail\" SET \"adt_nartid\" = ?, \"adt_npos\" = ? WHERE \"adt_naufid\" = ?"),
             {artikel, s("001"), ohneTermin});
    struct Fall {
        const char* name;
        bool lieferpruef;
        bool grenzeA1;  // A1 within its discount limit
        bool ergebnis;
        bool a1, a2;
        QString meldung;
    };
    const Fall faelle[] = {
        {"Lieferprüf stoppt", true, true, false, false, false, s("Liefertermin oder Lieferfrist nicht eingegeben A1")},
        {"Rabattgrenze überspringt", false, false, false, false, true,
         s("Angebot A1: Pos. 001 überschreitet mit 15 % Rabatt die Rabattgrenze von 10 %.")},
        {"ohne Prüfung", false, true, true, true, true, {}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        outputs.previews.clear();
        global[s("Lieferprüf")] = f.lieferpruef ? s("1") : s("0");
        db->exec(s("UPDATE \"auftragdetail\" SET \"adt_nrab\" = ? WHERE \"adt_naufid\" = ?"),
                 {f.grenzeA1 ? s("10") : s("15"), ohneTermin});
        dialog = {};
        dialog.nstatus = 10;
        dialog.auswahl = 2;
        liste({{ohneTermin, true}, {mitTermin, true}});
        definition(kPositionen);
        const size_t vorher = messages.shown().size();
        EXPECT_EQ(drucken(0), f.ergebnis);
        EXPECT_EQ(gezeigt().contains(s("A1-a")), f.a1);
        EXPECT_EQ(gezeigt().contains(s("A2-a")), f.a2);
        if (!f.meldung.isEmpty()) {
            ASSERT_GT(messages.shown().size(), vorher);
            EXPECT_EQ(messages.shown().back().text, f.meldung);
            EXPECT_EQ(messages.shown().back().title, f.lieferpruef ? s("Eingabefehler") : s("Rabattgrenze"));
        }
    }
}

// The failure table: each situation's message, title and outcome.
TEST_P(Drucklauf, Fehlermeldungen) {
    const qint64 ok = dokument(13, "F1", adresse());
    const qint64 ohneUst = dokument(13, "F2", adresse(), {{s("auf_nust"), 0}});
    const qint64 leer = beleg(13, {{s("auf_cfaufnr"), s("F3")}});
    struct Fall {
        const char* name;
        std::vector<std::pair<qint64, bool>> liste;
        int auswahl;
        QString befehl;  // empty: nothing chosen
        bool ergebnis;
        QString text, titel;
    };
    const Fall faelle[] = {
        {"nichts gewählt", {{ok, true}}, 2, {}, true, s("Wählen Sie bitte einen Druck aus"), {}},
        {"nichts markiert", {{ok, false}}, 2, kPositionen, false, s("Keine Daten ausgewählt"), {}},
        {"ohne Datensätze", {{ok, true}}, 0, kPositionen, true, s("Es wurden keine Daten zum Drucken gefunden!"), {}},
        {"ohne Umsatzsteuer", {{ohneUst, true}}, 2, kPositionen, true, s("Keine Umsatzsteuer eingegeben F2"), s("Eingabefehler")},
        {"ohne Positionen", {{leer, true}}, 2, kPositionen, true, s("Testdruck F3: Es sind keine druckbaren Positionen enthalten"), s("Warnung")},
        {"unbekannte Routine", {{ok, true}}, 2, s("x = m.nid\nDO gibtesnicht WITH m.nid"), false,
         s("Es ist ein Fehler beim Ausführen des Druckbefehls aufgetreten\ngibtesnicht nicht verfügbar"), s("Line 2")},
        {"nicht übersetzbar", {{ok, true}}, 2, s("* m.nid\nx = (m.nid"), false, {}, s("Line 2")},
        {"Vorlage ohne Office", {{ok, true}}, 2, s("do office with 'a.doc', m.nid"), false, s("office nicht verfügbar"), {}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        dialog = {};
        dialog.nstatus = 13;
        dialog.auswahl = f.auswahl;
        liste(f.liste);
        if (f.befehl.isEmpty())
            dialog.gewaehlt.reset();
        else
            definition(f.befehl);
        const size_t vorher = messages.shown().size();
        EXPECT_EQ(drucken(0), f.ergebnis);
        ASSERT_GT(messages.shown().size(), vorher);
        const frame::ShownDialog& m = messages.shown().back();
        if (!f.text.isEmpty())
            EXPECT_EQ(m.text, f.text);
        else
            EXPECT_TRUE(m.text.startsWith(s("Es ist ein Fehler beim Ausführen des Druckbefehls aufgetreten\n"))) << m.text.toStdString();
        if (!f.titel.isEmpty()) {
            EXPECT_EQ(m.title, f.titel);
        }
    }
    EXPECT_TRUE(outputs.previews.empty());
}

// A command that sets labort closes the dialog with no follow-up; a completed run runs them.
TEST_P(Drucklauf, AbbruchOhneFolgen) {
    const qint64 auf = dokument(13, "L1", adresse());
    sales::print::druckbefehle().registerRoutine(s("testabbruch"), [](const expr::CallContext& c) {
        c.variables.set(s("labort"), c.args.at(0).asDecimal() == db::Decimal(1));
        return expr::Value();
    });
    std::vector<int> folgen;
    sales::print::registerDruckfolge(Druckfolgezeitpunkt::Ende, s("test"),
                                      [&](Druckfolge& f) { folgen.push_back(int(f.datensaetze.size())); });
    for (int abbruch : {1, 0}) {
        SCOPED_TRACE(abbruch);
        folgen.clear();
        dialog = {};
        dialog.nstatus = 13;
        dialog.auswahl = 2;
        liste({{auf, true}});
        definition(s("DO testabbruch WITH %1 + 0 * m.nid").arg(abbruch));
        EXPECT_EQ(drucken(0), abbruch == 0);
        EXPECT_TRUE(dialog.geschlossen);
        EXPECT_EQ(folgen, abbruch ? std::vector<int>{} : std::vector<int>{1});
    }
}

// A list print reads its documents ahead: what a record's after-print step writes to a later
// document read ahead with it (a position's text, a header's payment terms) is what that
// document prints, and
// the totals the run stores on each document are what its payment values show.
TEST_P(Drucklauf, VorausGeleseneBelegeFolgenDenSchreibvorgaengen) {
    std::vector<qint64> ids;
    for (const char* nr : {"V1", "V2", "V3", "V4", "V5"})
        ids.push_back(dokument(13, nr, adresse()));
    position(ids[4], "2.50", "4", {{s("adt_mpos"), s("V5-b")}});
    std::map<qint64, QString> netto, bedingungen;
    sales::print::registerDruckfolge(Druckfolgezeitpunkt::NachDatensatz, s("test"), [&](Druckfolge& f) {
        const qint64 id = f.kontext.nid;
        netto[id] = f.kontext.print.values.get(s("nzahlbetrag_netto2")).asDecimal().toString(2);
        bedingungen[id] = f.kontext.print.values.get(s("cZahlungsbedingungen")).toDisplay();
        // Documents 3 and 5 were read ahead with 2 and 4 by then.
        if (id == ids[1]) {
            f.session.updateWhere(s("auftragdetail"), {{s("adt_mpos"), s("V3-neu")}}, s("\"adt_naufid\" = ?"), {ids[2]});
            f.session.updateWhere(s("auftrag"), {{s("auf_mzahltxt"), s("Zahlbar sofort")}}, s("\"auf_nid\" = ?"), {ids[2]});
        } else if (id == ids[3]) {
            f.session.updateWhere(s("auftragdetail"), {{s("adt_mpos"), s("V5-neu")}}, s("\"adt_naufid\" = ? AND \"adt_mpos\" = ?"),
                                  {ids[4], s("V5-a")});
        }
    });
    dialog.nstatus = 13;
    dialog.auswahl = 2;
    liste({{ids[0], true}, {ids[1], true}, {ids[2], true}, {ids[3], true}, {ids[4], true}});
    definition(kPositionen);
    ASSERT_TRUE(drucken(0));
    const QString shown = gezeigt();
    for (const char* t : {"Pos V1-a", "Pos V2-a", "Pos V3-neu", "Pos V4-a", "Pos V5-neu", "Pos V5-b"})
        EXPECT_TRUE(shown.contains(s(t))) << t;
    for (const char* t : {"Pos V3-a", "Pos V5-a"})
        EXPECT_FALSE(shown.contains(s(t))) << t;
    for (qint64 id : ids)
        EXPECT_EQ(db::storedDecimal(field("auftrag", "auf_nwert", "auf_nid", id)).toString(2), id == ids[4] ? s("20.00") : s("10.00"));
    const std::map<qint64, QString> erwartet{{ids[0], s("10.00")}, {ids[1], s("10.00")}, {ids[2], s("10.00")},
                                             {ids[3], s("10.00")}, {ids[4], s("20.00")}};
    EXPECT_EQ(netto, erwartet);
    EXPECT_EQ(bedingungen[ids[2]], s("Zahlbar sofort"));
    EXPECT_EQ(bedingungen[ids[3]], QString());
}

// The address filter prints only that address's rows of the list.
TEST_P(Drucklauf, AdressfilterDerListe) {
    const qint64 adr = adresse();
    const qint64 a = dokument(13, "M1", adr), b = dokument(13, "M2", adresse()), c = dokument(13, "M3", adr);
    dialog.nstatus = 13;
    dialog.auswahl = 1;
    liste({{a, false}, {b, false}, {c, false}});
    definition(kPositionen);
    ASSERT_TRUE(drucken(0, nullptr, adr));
    EXPECT_TRUE(gezeigt().contains(s("M1-a")));
    EXPECT_FALSE(gezeigt().contains(s("M2-a")));
    EXPECT_TRUE(gezeigt().contains(s("M3-a")));
}

// A list definition prints the record set, ordered by the dialog's order.
TEST_P(Drucklauf, ListendefinitionInReihenfolge) {
    const qint64 a = dokument(13, "N1", adresse()), b = dokument(13, "N2", adresse());
    dialog.nstatus = 13;
    dialog.auswahl = 2;
    dialog.corder = s("interne_id DESC");
    liste({{a, true}, {b, true}});
    definition(s("REPORT FORM testliste TO PRINTER"));
    ASSERT_TRUE(drucken(0));
    const QString shown = gezeigt();
    EXPECT_LT(shown.indexOf(s("Satz %1").arg(b)), shown.indexOf(s("Satz %1").arg(a)));
    ASSERT_EQ(kontext.aauswahl.size(), 2u);
    EXPECT_EQ(kontext.aauswahl[0], b);
}

INSTANTIATE_TEST_SUITE_P(Engines, Drucklauf, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
}  // namespace mivo::test
