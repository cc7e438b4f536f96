/*
 * Gives the article form's pages their common ground: finding the edited article, deleting the row
 * behind a list entry, and the registry from which pages of other subsystems are built. Builders
 * are stored under a class name and looked up by it later, so registration has to come before the
 * page is built.
 */
#include "articles/forms/ArtikelSeite.h"

#include "frame/dialogs/MessageService.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/hooks/HookCatalog.h"
#include "ui/base/StandardForm2.h"

#include <QTableWidget>

namespace mivo::articles {

namespace {
// Created on first use, so a registration during static initialisation does not depend on the
// order in which source files are initialised.
ui::PageRegistry<ArtikelSeitenKontext, ArtikelSeite>& registry() {
    static ui::PageRegistry<ArtikelSeitenKontext, ArtikelSeite> r;
    return r;
}
}  // namespace

db::Cursor* ArtikelSeitenKontext::artikel(bool melden) const {
    db::Cursor* c = form.session().cursor(QStringLiteral("artikel"));
    // The cursor is shared through the session and may have been moved elsewhere, so each call
    // positions it anew.
    if (c && c->locateById(artnid))
        return c;
    if (melden)
        frame::basemsgbox(QStringLiteral("interner fehler"));
    return nullptr;
}

bool listenzeileLoeschen(ArtikelSeitenKontext& kontext, const QString& alias, const QTableWidget* liste) {
    db::Cursor* c = kontext.form.session().cursor(alias);
    // With no current row the index is -1 and the table returns no item, which ends in false
    // before any question is asked.
    const QTableWidgetItem* item = liste->item(liste->currentRow(), 0);
    if (!c || !item || !c->locateById(item->data(Qt::UserRole).toLongLong()))
        return false;
    if (frame::basemsgbox(QStringLiteral("Möchten Sie den Datensatz wirklich löschen?"), frame::ButtonsYesNo | frame::IconQuestion,
                          QStringLiteral("mivo")) != frame::ResultYes)
        return false;
    c->markDeleted();
    return true;
}

void registerArtikelSeite(const QString& klasse, ArtikelSeitenBauer bauer) {
    registry().registerSeite(klasse, std::move(bauer));
}

ArtikelSeitenBauer artikelSeitenBauer(const QString& klasse) {
    return registry().seitenBauer(klasse);
}

namespace {
const hooks::Declaration kSeiten("articles::artikelSeite",
                                 [](const QString& klasse) { return static_cast<bool>(registry().seitenBauer(klasse)); });
}  // namespace

}  // namespace mivo::articles
