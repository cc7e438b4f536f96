#include "app/HooksLeftEmpty.h"

namespace mivo::app {

const std::vector<HookLeftEmpty>& hooksLeftEmpty() {
    static const std::vector<HookLeftEmpty> table = {
        // Navigator subsystems and entry forms the code opens by name.
        {"nav::subsystem", "uwvl", "Aufgaben und Wiedervorlagen"},
        {"nav::subsystem", "wvl", "Aufgaben und Wiedervorlagen"},
        {"nav::entryForm", "aufgab", "Aufgaben und Wiedervorlagen"},
        {"nav::entryForm", "fahrbericht", "Aufgaben und Wiedervorlagen"},
        {"nav::subsystem", "fahrbericht_kw", "Aufgaben und Wiedervorlagen"},
        {"nav::entryForm", "auftrag_aül", "Leiharbeit"},
        {"nav::entryForm", "pos_reg", "Leiharbeit"},
        {"nav::entryForm", "bestell", "Einkauf"},
        {"nav::entryForm", "einkauf", "Einkauf"},
        {"nav::entryForm", "position2", "Einkauf"},
        {"nav::entryForm", "seriennr", "Einkauf"},
        {"nav::subsystem", "BestellvorschlagLöschen", "Einkauf"},
        {"nav::subsystem", "export_bestell_csv", "Einkauf"},
        {"nav::entryForm", "preisverlauf", "Artikelpreise"},
        {"nav::entryForm", "stueckliste", "Stücklisten"},
        {"nav::entryForm", "fertigung2", "Stücklisten"},
        {"nav::subsystem", "export_rohmaterial_csv", "Stücklisten"},
        {"nav::entryForm", "kalkgesamt", "Kalkulationsläufe und Fertigungspapiere"},
        {"nav::entryForm", "kalkvorgang", "Kalkulationsläufe und Fertigungspapiere"},
        {"nav::entryForm", "materf", "Materialerfassung"},
        {"nav::entryForm", "azist", "Tagesformular und Buchungen"},
        {"nav::entryForm", "tagplan", "Tagesplanung"},
        {"nav::subsystem", "tagcopy", "Tagesplanung"},
        {"nav::subsystem", "plan", "Tagesplanung"},
        {"nav::subsystem", "grobplan", "Auftragscontrolling"},
        {"nav::subsystem", "zuweisen", "Detailbereich"},
        {"nav::entryForm", "feiertag", "Arbeitszeitmodelle"},
        {"nav::entryForm", "person", "Personen und Benutzer"},
        {"nav::entryForm", "projekt", "Projekte"},
        {"nav::entryForm", "kasse", "DATEV und Bank"},
        {"nav::entryForm", "text", "Ordnereigenschaften und Textbausteine"},
        {"nav::subsystem", "eigenschaften", "Ordnereigenschaften und Textbausteine"},
        {"nav::entryForm", "artikelmehr", "Symbolleiste II und Austausch"},
        {"nav::subsystem", "reklamation", "Symbolleiste II und Austausch"},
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
    };
    return table;
}

}  // namespace mivo::app
