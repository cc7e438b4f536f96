/*
 * Fills the page registry of the settings form with one factory for each caption. Registering
 * builds no page; a factory creates its page when it is called with a parent widget. Some pages
 * have a class of their own, while others share a general class and differ only in the key list or
 * enum value they are given. Pages that need the form, its session or its database take them from
 * the context at that moment.
 */
#include "app/SyseinstSeitenForms.h"

#include "masters/settings/SyseinstWerte.h"
#include "masters/settings/forms/AnsprechpartnerSeite.h"
#include "masters/settings/forms/FibuSeite.h"
#include "exchange/forms/LogikalSeite.h"
#include "masters/settings/forms/PersonalSeite.h"
#include "masters/settings/forms/SchluesselSeite.h"
#include "masters/settings/forms/SqlSeite.h"
#include "masters/settings/forms/SyseinstForm.h"
#include "masters/settings/forms/SyseinstSeiten.h"
#include "masters/settings/forms/TagSeite.h"
#include "masters/settings/forms/TicketImportSeite.h"
#include "masters/settings/forms/VerzeichnisSeite.h"
#include "masters/settings/forms/WochenplanSeite.h"
#include "masters/settings/forms/ZugangSeite.h"
#include "platform/db/DataSession.h"

namespace mivo::app {

void registerSyseinstSeiten() {
    using namespace masters::settings;
    using namespace masters::settings::forms;
    // The declared return type turns the concrete page into the base pointer that all factories
    // here share.
    registerSyseinstSeite(QStringLiteral("Wochenplan"),
                          [](SyseinstKontext&, QWidget* parent) -> SyseinstSeite* { return new WochenplanSeite(parent); });
    // This page receives the whole context, where most others get just the parent or one part of
    // it.
    registerSyseinstSeite(QStringLiteral("Personal"), [](SyseinstKontext& kontext, QWidget* parent) -> SyseinstSeite* {
        return new PersonalSeite(kontext, parent);
    });
    registerSyseinstSeite(QStringLiteral("Ansprechpartner"),
                          [](SyseinstKontext&, QWidget* parent) -> SyseinstSeite* { return new AnsprechpartnerSeite(parent); });
    registerSyseinstSeite(QStringLiteral("FiBu"),
                          [](SyseinstKontext&, QWidget* parent) -> SyseinstSeite* { return new FibuSeite(parent); });
    registerSyseinstSeite(QStringLiteral("Verzeichnisse"),
                          [](SyseinstKontext&, QWidget* parent) -> SyseinstSeite* { return new VerzeichnisSeite(parent); });
    registerSyseinstSeite(QStringLiteral("sonstiges"), [](SyseinstKontext&, QWidget* parent) -> SyseinstSeite* {
        // The first argument stays empty here, whereas the three key pages below pass their own
        // caption. The key list is fetched inside the factory, so each new page gets it afresh.
        return new SchluesselSeite({}, sonstigesSchluessel(), parent);
    });
    // One constant serves as registry caption and as constructor argument, so the two cannot drift
    // apart. The next two pages do the same.
    registerSyseinstSeite(kBenachrichtigungen, [](SyseinstKontext&, QWidget* parent) -> SyseinstSeite* {
        return new SchluesselSeite(kBenachrichtigungen, benachrichtigungSchluessel(), parent);
    });
    registerSyseinstSeite(kSbs, [](SyseinstKontext&, QWidget* parent) -> SyseinstSeite* {
        return new SchluesselSeite(kSbs, sbsSchluessel(), parent);
    });
    registerSyseinstSeite(kLieferantenbewertung, [](SyseinstKontext&, QWidget* parent) -> SyseinstSeite* {
        return new SchluesselSeite(kLieferantenbewertung, bewertungSchluessel(), parent);
    });
    // These captions are the registry keys, so the full stops in "Nachkalk." and "Vorkalk." belong
    // to the name.
    const std::pair<const char*, Tagseite> tagseiten[] = {
        {"Texte", Tagseite::Texte}, {"Nachkalk.", Tagseite::Nachkalk}, {"Vorkalk.", Tagseite::Vorkalk}};
    // The enum value is captured by copy, because the factory runs long after the loop variable is
    // gone; a reference would dangle.
    for (const auto& [caption, seite] : tagseiten)
        registerSyseinstSeite(QString::fromUtf8(caption), [seite](SyseinstKontext&, QWidget* parent) -> SyseinstSeite* {
            return new TagSeite(seite, parent);
        });
    registerSyseinstSeite(QStringLiteral("Ticket Import"), [](SyseinstKontext& kontext, QWidget* parent) -> SyseinstSeite* {
        // Takes the form itself instead of its session or database.
        return new TicketImportSeite(kontext.form, parent);
    });
    registerSyseinstSeite(QStringLiteral("Sql"), [](SyseinstKontext&, QWidget* parent) -> SyseinstSeite* { return new SqlSeite(parent); });
    // Here and for the next page a function builds the page instead of a constructor call. The
    // database is read from the form's session when the page is created, not at registration.
    registerSyseinstSeite(kFtp, [](SyseinstKontext& kontext, QWidget* parent) -> SyseinstSeite* {
        return ftpSeite(kontext.form.session().database(), parent);
    });
    registerSyseinstSeite(kOxid, [](SyseinstKontext& kontext, QWidget* parent) -> SyseinstSeite* {
        return oxidSeite(kontext.form.session().database(), parent);
    });
    // Needs the data session as a whole, not just its database.
    registerSyseinstSeite(QStringLiteral("Logikal"), [](SyseinstKontext& kontext, QWidget* parent) -> SyseinstSeite* {
        return new exchange::forms::LogikalSeite(kontext.form.session(), parent);
    });
}

}  // namespace mivo::app
