/*
 * Turns the documents in ids into invoices by running the "posueber" subsystem once for each id.
 * The dialogs come first: a pair of dates and, for list type 53, a text, so one set of answers
 * holds for the whole run. Size limit and subsystem are checked after them, before the first
 * document is touched. The result counts the runs that reported a positive nauftrag; a cancelled
 * dialog or a refusal gives 0.
 */
#include "navigator/entries/Massen.h"

#include "frame/dialogs/MessageService.h"
#include "frame/nav/Subsystems.h"

namespace mivo::navigator::entries {

int rechnungenErstellen(const Massenlauf& lauf, int listType, const std::vector<qint64>& ids, const RechnungslaufDialoge& d) {
    (void)lauf;
    if (!d.zeitraum2) {
        frame::basemsgbox(nav::notAvailableText(QStringLiteral("zeitraum2")), frame::IconExclamation);
        return 0;
    }
    const auto daten = d.zeitraum2();
    if (!daten)
        return 0;
    QString vortext;
    if (listType == 53) {
        if (!d.vortext) {
            frame::basemsgbox(nav::notAvailableText(QStringLiteral("text")), frame::IconExclamation);
            return 0;
        }
        const std::optional<QString> v = d.vortext(QStringLiteral("Vortext für Rechnungen"));
        if (!v)
            return 0;
        vortext = *v;
    }
    // A selection of exactly kHoechstensRechnungen still passes; one more refuses the whole batch
    // instead of cutting it short.
    if (int(ids.size()) > kHoechstensRechnungen) {
        frame::basemsgbox(QStringLiteral("Es können maximal %1 Datensätze ausgewählt werden!").arg(kHoechstensRechnungen), frame::ButtonsOk,
                          QStringLiteral("Tessavorn"));
        return 0;
    }
    const QString uebernahme = QStringLiteral("posueber");
    if (!ids.empty() && !nav::hasSubsystem(uebernahme)) {
        QVariantMap leer;
        nav::runSubsystem(uebernahme, {}, leer);
        return 0;
    }
    int erstellt = 0;
    const int anzahl = int(ids.size());
    for (int i = 0; i < anzahl; ++i) {
        // weiter gets the zero-based index and the total. Stopping at i = 2 of 5 keeps what
        // documents 0 and 1 produced, so at most 2 is returned.
        if (d.weiter && !d.weiter(i, anzahl)) {
            frame::basemsgbox(QStringLiteral("Vorgang gestoppt"), frame::IconExclamation, QStringLiteral("Stop"));
            break;
        }
        QVariantMap antwort;
        // A take-over that fails says so itself; the run goes on with the next document.
        nav::runSubsystem(uebernahme,
                          {{QStringLiteral("id"), ids[std::size_t(i)]},
                           {QStringLiteral("nadtid"), 0},
                           {QStringLiteral("typ"), 13},
                           {QStringLiteral("lpos"), true},
                           {QStringLiteral("mvortext"), vortext},
                           {QStringLiteral("ddatum"), daten->first},
                           {QStringLiteral("dbuch"), daten->second},
                           {QStringLiteral("lnoshow"), true}},
                          antwort);
        // An answer without nauftrag reads as 0 and is not counted.
        if (antwort.value(QStringLiteral("nauftrag")).toLongLong() > 0)
            ++erstellt;
    }
    return erstellt;
}

}  // namespace mivo::navigator::entries
