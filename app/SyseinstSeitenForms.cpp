#include "app/SyseinstSeitenForms.h"

#include "masters/settings/SyseinstWerte.h"
#include "masters/settings/forms/AnsprechpartnerSeite.h"
#include "masters/settings/forms/FibuSeite.h"
#include "masters/settings/forms/PersonalSeite.h"
#include "masters/settings/forms/SchluesselSeite.h"
#include "masters/settings/forms/SyseinstSeiten.h"
#include "masters/settings/forms/VerzeichnisSeite.h"
#include "masters/settings/forms/WochenplanSeite.h"

namespace mivo::app {

void registerSyseinstSeiten() {
    using namespace masters::settings;
    using namespace masters::settings::forms;
    registerSyseinstSeite(QStringLiteral("Wochenplan"),
                          [](SyseinstKontext&, QWidget* parent) -> SyseinstSeite* { return new WochenplanSeite(parent); });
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
        return new SchluesselSeite({}, sonstigesSchluessel(), parent);
    });
    registerSyseinstSeite(kBenachrichtigungen, [](SyseinstKontext&, QWidget* parent) -> SyseinstSeite* {
        return new SchluesselSeite(kBenachrichtigungen, benachrichtigungSchluessel(), parent);
    });
    registerSyseinstSeite(kSbs, [](SyseinstKontext&, QWidget* parent) -> SyseinstSeite* {
        return new SchluesselSeite(kSbs, sbsSchluessel(), parent);
    });
    registerSyseinstSeite(kLieferantenbewertung, [](SyseinstKontext&, QWidget* parent) -> SyseinstSeite* {
        return new SchluesselSeite(kLieferantenbewertung, bewertungSchluessel(), parent);
    });
}

}  // namespace mivo::app
