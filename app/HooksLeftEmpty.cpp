#include "app/HooksLeftEmpty.h"

namespace mivo::app {

const std::vector<HookLeftEmpty>& hooksLeftEmpty() {
    static const std::vector<HookLeftEmpty> table = {
        // Navigator subsystems and entry forms the code opens by name.
        {"nav::subsystem", "BestellvorschlagLöschen", "Einkauf"},
        {"nav::subsystem", "export_bestell_csv", "Einkauf"},
        {"nav::subsystem", "bestellvorschlag", "Einkauf"},
        {"nav::subsystem", "lieferschein_zusammenfassen", "Folgebelege"},
        {"nav::entryForm", "preisanpassung3", "Artikelpreise"},
        {"nav::subsystem", "export_rohmaterial_csv", "Stücklisten"},
        {"production::papers::papierdienste", "kalkulationZuruecksetzen", "Positionen"},
        {"nav::entryForm", "perlohn", "Löhne einer Person"},
        {"nav::entryForm", "artikelmehr", "Symbolleiste II und Austausch"},
        {"nav::subsystem", "reklamation", "Symbolleiste II und Austausch"},
        {"nav::subsystem", "auswahl", "Kleine Kataloge und Dialoge"},
        // Forms and routines the toolbar's list members open by name.
        {"nav::subsystem", "UploadArticles", "Office und Austausch"},
        {"nav::subsystem", "DownloadOrders", "Office und Austausch"},
        {"nav::entryForm", "schuecal", "GAEB und CAD"},
        {"nav::subsystem", "ExportXML", "GAEB und CAD"},
        {"nav::entryForm", "sepa", "DATEV und Bank"},
        {"exchange::accounting", "importKorlix", "Kundenspezifischer DBF-Import"},
        {"nav::entryForm", "wksanpassung", "Artikelpreise"},
        {"nav::entryForm", "legende", "Listen"},
        {"nav::entryForm", "legende2", "Listen"},
        {"nav::entryForm", "lagerumbuch", "Lager"},
        {"nav::subsystem", "bestellxml", "Lager"},
        {"nav::subsystem", "bestellxml2", "Lager"},
        {"nav::entryForm", "exportarticlesintoclient", "Artikelstamm"},
        {"nav::entryForm", "artikelimport2", "Artikelstamm"},
        {"nav::subsystem", "zteile", "Artikelstamm"},
        {"nav::subsystem", "import_dremholt_csv", "Artikelstamm"},
        {"nav::subsystem", "import_rohmaterial_csv", "Artikelstamm"},
        {"nav::subsystem", "import_quiltor", "Artikelstamm"},
        {"nav::entryForm", "zorder_auswahl", "Fremddaten der Verkaufsbelege"},
        {"nav::entryForm", "zorder_export", "Fremddaten der Verkaufsbelege"},
        {"nav::subsystem", "import_csv", "Fremddaten der Verkaufsbelege"},
        {"nav::subsystem", "import_tos", "Fremddaten der Verkaufsbelege"},
        {"nav::entryForm", "zeitenberechnen", "Folgebelege"},
        {"nav::subsystem", "import_tobit", "Aufgaben und Wiedervorlagen"},
        {"nav::subsystem", "import_tickets", "Aufgaben und Wiedervorlagen"},

        {"sales::belegformDienste", "offeneRechnungen", "Listen"},
        {"sales::followup::takeOverDienste", "offeneRechnungen", "Listen"},

        {"sales::postcosting::nachkalkDienste", "azebde", "Projektweise, Terminals und fremde Zeitquellen"},

        {"frame::yearlyTurnoverRoutines", "jahresumsatz", "Statistik"},
        {"frame::yearlyTurnoverRoutines", "motorenbestand", "Statistik"},

        {"sales::outside::listenimport", "zorder5", "GAEB und CAD"},
        {"sales::outside::listenimport", "import_bs_liste", "GAEB und CAD"},

        {"nav", "defaultDocumentSource", "Ordnereigenschaften und Textbausteine"},

        {"nav", "changeDocumentation", "Kleine Kataloge und Dialoge"},
        {"output::print::nachdruckdienste", "ergebnis", "Kleine Kataloge und Dialoge"},
        {"purchase", "journalBegruendung", "Kleine Kataloge und Dialoge"},
        {"sales::followup::takeOverDienste", "auswahl", "Kleine Kataloge und Dialoge"},

        {"frame::errorHandlerHooks", "reconnect", "Systemeinstellungen"},
        {"frame::errorHandlerHooks", "supportAddress", "Systemeinstellungen"},
        {"articles::costing", "kalkFormeln", "Formeln der Tabellenkalkulation einer Installation"},
        {"sales::positionDienste", "montagezeiterfassen", "Tagesformular und Buchungen"},
        {"nav::entryForm", "stbeschichtungen", "Stücklisten"},
        {"articles::bom::firmenimporte", "stkwisbek", "Stücklistenimporte der Kundeninstallationen"},
        {"articles::bom::firmenimporte", "pemdalnord", "Stücklistenimporte der Kundeninstallationen"},
        {"articles::bom::firmenimporte", "pemdalartikel", "Stücklistenimporte der Kundeninstallationen"},
        {"nav::entryForm", "logikal_zusatz", "Konstruktionsprogramm"},
    };
    return table;
}

const std::vector<HookLeftEmpty>& hooksFilledAtStart() {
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
