/*
 * Connects the stock level pages and forms to the article form, the entry-form registry and the
 * position editor. Each page class is registered under two names, since its callers look it up by
 * different ones. The names pass through fromUtf8 because one of them contains an umlaut. The
 * editor's command opens its form by the name registered here.
 */
#include "app/StockLevelForms.h"

#include "articles/forms/ArtikelSeite.h"
#include "frame/nav/EntryForms.h"
#include "platform/db/Cursor.h"
#include "sales/positions/editor/PositionEdit.h"
#include "sales/positions/forms/PositionSeite.h"
#include "schema/Fields.h"
#include "stock/levels/forms/LagerbestandSeite.h"
#include "stock/levels/forms/LagerbewegungenSeite.h"
#include "stock/levels/forms/Oeffnen.h"

namespace mivo::app {

void registerStockLevelForms() {
    using articles::ArtikelSeitenKontext;
    namespace L = stock::levels::forms;
    // The page "Lager" names the containers by class, the description page by caption.
    for (const char* klasse : {"lagerbestand", "Lagerbestände"})
        articles::registerArtikelSeite(QString::fromUtf8(klasse), [](ArtikelSeitenKontext& k, QWidget* parent) {
            return new L::LagerbestandSeite(k, parent);
        });
    for (const char* klasse : {"lagerbewegungen", "Lagerbuchungen"})
        articles::registerArtikelSeite(QString::fromUtf8(klasse), [](ArtikelSeitenKontext& k, QWidget* parent) {
            return new L::LagerbewegungenSeite(k, parent);
        });
    // These opening functions are registered directly and get the call with its arguments
    // unchanged.
    nav::registerEntryForm(QStringLiteral("artlager"), L::artlagerOeffnen);
    nav::registerEntryForm(QStringLiteral("bestandsdetails2"), L::bestandsdetails2Oeffnen);
    // The open orders of the position's master article.
    sales::forms::registerPositionBefehl(QStringLiteral("Details zum Auftragsbestand"), [](sales::forms::PositionSeitenKontext& k) {
        const qint64 artikel = k.edit.position().value(QString::fromLatin1(fields::auftragdetail::adt_nartid2)).toInt();
        // Without a positive article id the command does nothing. With article 812 it passes {812,
        // 1}.
        if (artikel > 0)
            nav::openEntryForm({QStringLiteral("bestandsdetails2"), {artikel, 1}, true, false});
    });
}

}  // namespace mivo::app
