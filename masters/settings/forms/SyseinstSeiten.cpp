/*
 * Links each tab caption of the settings form to the code that builds its page, and fixes two
 * caption orders: the tabs and the save. A subsystem registers a builder under a caption; the form
 * looks it up while laying out its tabs and calls it later, when the page is needed. Captions are
 * the shared key and are compared as exact text, so a changed spelling has to change in the
 * registration and in both lists.
 */
#include "masters/settings/forms/SyseinstSeiten.h"

#include "platform/hooks/HookCatalog.h"

namespace mivo::masters::settings::forms {

namespace {

// Created on the first call, so a registration that runs during static initialisation of another
// source file finds it ready, whatever the link order.
ui::PageRegistry<SyseinstKontext, SyseinstSeite>& registry() {
    static ui::PageRegistry<SyseinstKontext, SyseinstSeite> r;
    return r;
}

const hooks::Declaration kSeiten("masters::settings::syseinstSeite",
                                 [](const QString& caption) { return static_cast<bool>(registry().seitenBauer(caption)); });

}  // namespace

void registerSyseinstSeite(const QString& caption, SyseinstSeitenBauer bauer) { registry().registerSeite(caption, std::move(bauer)); }

SyseinstSeitenBauer syseinstSeitenBauer(const QString& caption) { return registry().seitenBauer(caption); }

// The form gives the first caption to the catalogue and looks up builders from index 1 on, so the
// first place must not move.
const QStringList& syseinstReiter() {
    static const QStringList r = {QStringLiteral("Systemeinstellungen"), QStringLiteral("Personal"), QStringLiteral("Ansprechpartner"),
                                  QStringLiteral("FiBu"), QStringLiteral("Verzeichnisse"), QStringLiteral("Benachrichtigungen"),
                                  QStringLiteral("Lieferantenbewertung"), QStringLiteral("sonstiges"), QStringLiteral("Texte"),
                                  QStringLiteral("Nachkalk."), QStringLiteral("Vorkalk."), QStringLiteral("SBS"),
                                  QStringLiteral("Ticket Import"), QStringLiteral("Sql"), QStringLiteral("FTP"), QStringLiteral("OXID"),
                                  QStringLiteral("Logikal"), QStringLiteral("Wochenplan")};
    return r;
}

// The save collects its steps by walking this list: a page whose caption is absent gets built but
// is neither checked nor written.
const QStringList& syseinstSpeicherfolge() {
    // "Sql" writes while it is edited; the surcharge bands and the payroll dates are parts of
    // "Personal", which writes them itself.
    static const QStringList r = {QStringLiteral("Personal"), QStringLiteral("Ansprechpartner"), QStringLiteral("FiBu"),
                                  QStringLiteral("Verzeichnisse"), QStringLiteral("sonstiges"), QStringLiteral("Benachrichtigungen"),
                                  QStringLiteral("Lieferantenbewertung"), QStringLiteral("Texte"), QStringLiteral("Nachkalk."),
                                  QStringLiteral("FTP"), QStringLiteral("Vorkalk."), QStringLiteral("Ticket Import"),
                                  QStringLiteral("SBS"), QStringLiteral("OXID"), QStringLiteral("Wochenplan"),
                                  QStringLiteral("Logikal")};
    return r;
}

}  // namespace mivo::masters::settings::forms
