#include "app/HooksLeftEmpty.h"

namespace mivo::app {

const std::vector<HookLeftEmpty>& hooksLeftEmpty() {
    static const std::vector<HookLeftEmpty> table = {
        {"frame", "bomExplosion", "Stücklisten"},
        {"frame", "orderBom", "Stücklisten"},

        {"articles", "gewichtsdialog", "Artikelstamm-Seiten"},

        {"frame", "articlePriceCalculator", "Arbeitspläne und Kalkulation"},
        {"entries::copyServices", "copycalculation", "Arbeitspläne und Kalkulation"},
        {"sales::followup::takeOverDienste", "copycalculation", "Arbeitspläne und Kalkulation"},
        {"sales", "kalkulationKopieren", "Arbeitspläne und Kalkulation"},

        {"entries::copyServices", "preisSuchen", "Einkauf"},
        {"output::print::druckpruefungen", "checkOrderEnabling", "Einkauf"},
        {"output::print::druckpruefungen", "minimunOrderValue", "Einkauf"},
        {"purchase", "purchaseRequirement", "Einkauf"},

        {"output::print::nachdruckdienste", "buchbeistell", "Wareneingang und Lager"},

        {"sales::belegformDienste", "offeneRechnungen", "Listen"},
        {"sales::followup::takeOverDienste", "offeneRechnungen", "Listen"},

        {"lists", "detailBuilder", "Detailbereich"},

        {"sales::belegformDienste", "schaetzzeit", "Auftragscontrolling"},

        {"sales::belegformDienste", "tobit", "Fremddaten"},

        {"articles::artikelDienste", "messmittel", "Aufgaben und Wiedervorlagen"},
        {"articles::artikelDienste", "naechsterTermin", "Aufgaben und Wiedervorlagen"},
        {"frame", "nextAppointmentProvider", "Aufgaben und Wiedervorlagen"},
        {"masters", "wiedervorlageDialog", "Aufgaben und Wiedervorlagen"},
        {"output::print::nachdruckdienste", "wiedervorlage", "Aufgaben und Wiedervorlagen"},
        {"sales::belegformDienste", "wiedervorlage", "Aufgaben und Wiedervorlagen"},
        {"sales::panels", "serientermine", "Aufgaben und Wiedervorlagen"},
        {"ui::Notizen", "reportRunner", "Aufgaben und Wiedervorlagen"},

        {"nav", "taskServerDelete", "Mail und Fax"},
        {"output::previewActions", "email1", "Mail und Fax"},
        {"output::print::nachdruckdienste", "email1", "Mail und Fax"},
        {"output::print::nachdruckdienste", "fax", "Mail und Fax"},
        {"output::print::nachdruckdienste", "faxnummer", "Mail und Fax"},

        {"masters", "eloStruktur", "Archive und Telefonie"},
        {"masters", "telefonie", "Archive und Telefonie"},
        {"output::picViewServices", "stempel1", "Archive und Telefonie"},
        {"output::print::nachdruckdienste", "eloablage", "Archive und Telefonie"},
        {"sales::belegDienste", "elostruktur", "Archive und Telefonie"},
        {"ui", "archiveFiler", "Archive und Telefonie"},

        {"sales::panels::bestellDienste", "excelExport", "Office und Austausch"},

        {"frame::yearlyTurnoverRoutines", "jahresumsatz", "Statistik"},
        {"frame::yearlyTurnoverRoutines", "motorenbestand", "Statistik"},
        {"sales::umsatz", "umsaetze", "Statistik"},

        {"output::previewActions", "gaeblv", "GAEB und CAD"},

        {"output::print::nachdruckdienste", "addReport", "Konstruktionsprogramm"},
        {"sales::belegformDienste", "konstruktionsMenue", "Konstruktionsprogramm"},

        {"nav", "workModelSource", "Arbeitszeitmodelle"},

        {"nav", "absenceTaskLookup", "Abwesenheiten"},

        {"nav", "directiveWindow", "Tagesformular und Buchungen"},

        {"nav", "defaultDocumentSource", "Ordnereigenschaften und Textbausteine"},
        {"sales::belegformDienste", "gettext", "Ordnereigenschaften und Textbausteine"},
        {"sales::followup::takeOverDienste", "gettext", "Ordnereigenschaften und Textbausteine"},

        {"nav", "changeDocumentation", "Kleine Kataloge und Dialoge"},
        {"output::print::nachdruckdienste", "ergebnis", "Kleine Kataloge und Dialoge"},
        {"sales", "journalBegruendung", "Kleine Kataloge und Dialoge"},
        {"sales::belegformDienste", "textBearbeiten", "Kleine Kataloge und Dialoge"},
        {"sales::followup::takeOverDienste", "auswahl", "Kleine Kataloge und Dialoge"},

        {"frame::errorHandlerHooks", "reconnect", "Systemeinstellungen"},
        {"frame::errorHandlerHooks", "supportAddress", "Systemeinstellungen"},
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
        {"output", "faxTransport", "programMain: registerFaxOutbox after the login, when the global setting faxserver names an outbox"},
    };
    return table;
}

}  // namespace mivo::app
