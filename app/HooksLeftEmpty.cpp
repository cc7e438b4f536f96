/*
 * Keeps two fixed tables of hooks that the registration leaves empty: in the first each row
 * carries a reason, in the second each row names the start step that fills the hook. The code only
 * hands the rows out. It registers nothing and checks no hook, so adding or deleting a row does
 * not change how a hook behaves. The tables therefore have to be kept in step by hand: a hook that
 * gets an implementation leaves the first table, and one that is newly left empty needs a row in
 * one of the two.
 */
#include "app/HooksLeftEmpty.h"

namespace mivo::app {

// Each row is filled by position: registry, name, subsystem, reason. All four are plain strings,
// so two swapped fields still compile. For example, "zteile" stands under "nav::subsystem",
// belongs to "Artikelstamm" and has a reason of the kind "file format not given: ". The text
// before the first colon is the kind and must be spelled exactly like the prefixes listed at the
// struct; what follows is free text for the reader. The same name under another registry would be
// a different hook, so a row is identified by registry and name together.
const std::vector<HookLeftEmpty>& hooksLeftEmpty() {
    // Built on the first call and kept until the program ends; C++ makes this first initialisation
    // safe against concurrent calls. The rows hold pointers to string literals, which live as long
    // as the program, so nothing has to be freed. A row written without its fourth field still
    // compiles and gets the empty default reason, which makes it look like a row of the other
    // table.
    static const std::vector<HookLeftEmpty> table = {
        // Navigator subsystems and entry forms the code opens by name.
        {"nav::subsystem", "export_bestell_csv", "Einkauf",
         "file format not given: the CSV a purchase order goes to another tenant in (no columns, no import that reads it)"},
        {"nav::entryForm", "preisanpassung3", "Kalkulation und Preise",
         "no purpose given: what the tab \"sonstiges\" of the bulk price change adjusts is not settled"},
        {"nav::entryForm", "artikelmehr", "Navigator",
         "no purpose given: named only by the navigator registry as the form for several marked articles"},
        // Forms and routines the toolbar's list members open by name.
        {"nav::subsystem", "UploadArticles", "Kommunikation und Office", "outside program: the online shop the articles go to"},
        {"nav::subsystem", "DownloadOrders", "Kommunikation und Office", "outside program: the online shop the orders come from"},
        {"nav::entryForm", "schuecal", "CAD und Ausschreibungen",
         "outside program: the window calculation program SchueCal, which must be running"},
        {"nav::subsystem", "ExportXML", "CAD und Ausschreibungen", "outside program: the laser programming system TruTops"},
        {"nav::entryForm", "sepa", "Buchhaltungsschnittstellen", "file format not given: the SEPA payment file"},
        {"exchange::accounting", "importKorlix", "Buchhaltungsschnittstellen",
         "one customer's own file: the customer-specific DBF address file"},
        {"nav::entryForm", "wksanpassung", "Kalkulation und Preise",
         "no purpose given: a grade adjustment of the marked articles, without what it changes"},
        {"nav::subsystem", "bestellxml", "Lager und Wareneingang", "device: the mobile scanner's XML files in the folder \"xmlpath\""},
        {"nav::subsystem", "bestellxml2", "Lager und Wareneingang", "device: the mobile scanner's XML files in the folder \"xmlpath\""},
        {"nav::subsystem", "zteile", "Artikelstamm", "file format not given: the SDF article file with DM prices"},
        {"nav::subsystem", "import_dremholt_csv", "Artikelstamm", "one customer's own file: the Dremholt article CSV"},
        {"nav::subsystem", "import_quiltor", "Artikelstamm", "outside program: the article export of the CAD program Pro-E"},
        {"nav::entryForm", "zorder_auswahl", "Verkaufsbeleg", "file format not given: the EDI XML order"},
        {"nav::entryForm", "zorder_export", "Verkaufsbeleg", "file format not given: the EDI XML delivery note"},
        {"nav::subsystem", "import_csv", "Verkaufsbeleg", "file format not given: the order CSV of \"Quabex-Import\""},
        {"nav::subsystem", "import_tos", "Verkaufsbeleg", "file format not given: the TOS order and offer files"},
        {"nav::subsystem", "import_tobit", "Aufgaben, Notizen und Projekte", "outside program: the mail system Tobit David"},
        {"nav::subsystem", "import_tickets", "Aufgaben, Notizen und Projekte",
         "no purpose given: the ticket import names neither its source nor its file"},
        // The accounting hand-over and imports of the list toolbar, by the global setting "fibu".
        {"nav::entryForm", "gdi", "Buchhaltungsschnittstellen", "outside program: the accounting program GDI"},
        {"nav::entryForm", "reg_buchen_simba", "Buchhaltungsschnittstellen", "outside program: the accounting program Simba"},
        {"nav::entryForm", "erg_buchen_simba", "Buchhaltungsschnittstellen", "outside program: the accounting program Simba"},
        {"nav::subsystem", "import_datev", "Buchhaltungsschnittstellen", "file format not given: the DATEV export of payments"},
        {"nav::subsystem", "import_datev2", "Buchhaltungsschnittstellen",
         "file format not given: the DATEV export of incoming invoices"},
        // The main window's timers.
        {"nav::subsystem", "GdiImport", "Buchhaltungsschnittstellen", "outside program: the import of the accounting program GDI"},
        {"nav::subsystem", "ImportXML", "CAD und Ausschreibungen",
         "outside program: the XML files of the laser programming system TruTops"},

        {"sales::postcosting::nachkalkDienste", "azebde", "Zeiterfassung",
         "outside program: the time-recording system the global setting \"aze\" names"},

        {"frame::yearlyTurnoverRoutines", "motorenbestand", "Statistik",
         "no purpose given: the yearly run's motor stock of an address names no figure it computes"},

        {"sales::outside::listenimport", "zorder5", "CAD und Ausschreibungen", "file format not given: the XML order file"},
        {"sales::outside::listenimport", "import_bs_liste", "CAD und Ausschreibungen",
         "one customer's own file: one installation's position list of one customer"},

        {"navigator", "changeDocumentation", "Programmrahmen",
         "file format not given: the text columns of the shipped change documentation (only its date and internal mark)"},

        {"articles::costing", "kalkFormeln", "Kalkulation und Preise",
         "no purpose given: an installation's own formulas and sums of the table costing"},
        {"sales::positionDienste", "montagezeiterfassen", "Zeiterfassung",
         "outside program: the assembly-time library tools\\MontageErfassung.dll"},
        {"articles::bom::firmenimporte", "stkwisbek", "Stückliste", "one customer's own file: the bill-of-material import of Wisbek"},
        {"articles::bom::firmenimporte", "pemdalnord", "Stückliste",
         "one customer's own file: the bill-of-material import of the installation pemdalnord"},
        {"articles::bom::firmenimporte", "pemdalartikel", "Stückliste",
         "one customer's own file: the article import of the installation pemdal"},

        {"production::machinelink", "machineLink", "Fertigungsplanung und Kapazität",
         "device: the cutting machines' production system (PMC files)"},
        {"time::devices", "terminalDevice", "Zeiterfassung", "device: the DataFox time terminals"},
    };
    // Callers get a reference to the one table, not a copy: they may keep it or pointers to its
    // rows, and being const it cannot be changed through it.
    return table;
}

// Here the third field names the start step, and mostly the function it calls, instead of a
// subsystem. A row does not promise that the hook is filled after every start: by its own text,
// "faxTransport" depends on the global settings faxserver and faxgateway, so without either of
// them it stays empty. The steps run at different times, some only after the login or with the
// main window, so code that runs earlier can still find a listed hook empty.
const std::vector<HookLeftEmpty>& hooksFilledAtStart() {
    // Three fields per row are intended; the reason falls back to the empty default. Each hook has
    // its own row even where one call fills several: registerLookupServices appears in six of
    // them. These names are only text, so renaming such a function means changing every row by
    // hand, without help from the compiler.
    static const std::vector<HookLeftEmpty> table = {
        {"frame", "messageService", "programMain: the widget or console message service"},
        {"frame", "processRecordLocks", "anmeldung: the record locks of the logged-in instance"},
        {"db::DataSession", "sessionSetup", "programMain: attachStandardHooksToEverySession"},
        {"ui", "lookupTypeSource", "MainWindow: registerLookupServices with the tenant's registry"},
        {"ui", "lookupPicker", "MainWindow: registerLookupServices with the tenant's registry"},
        {"ui", "lookupEntryOpener", "MainWindow: registerLookupServices with the tenant's registry"},
        {"articles::artikelSucheDienste", "kopieren", "MainWindow: registerLookupServices with the tenant's registry"},
        {"articles::artikelSucheDienste", "loeschen", "MainWindow: registerLookupServices with the tenant's registry"},
        {"articles::artikelSucheDienste", "erweiterteAuswahl", "MainWindow: registerLookupServices with the tenant's registry"},
        {"articles", "artikelPicker", "MainWindow: registerArticleSearchServices with the tenant's registry"},
        {"output", "faxTransport", "programMain: registerFaxOutbox after the login, when the global setting faxserver names an outbox or faxgateway a mail-to-fax gateway"},
    };
    return table;
}

}  // namespace mivo::app
