#pragma once

#include "ui/base/PageRegistry.h"

#include <QString>
#include <QStringList>

namespace mivo::db {
class Cursor;
}
namespace mivo::ui {
class StandardForm2;
}

class QTableWidget;

namespace mivo::articles {

struct ArtikelFormStand;

// What every page of the article form is handed: the form with its session, the state the
// save keeps, and the article with its folder type, folder and kind as the form opened it.
struct ArtikelSeitenKontext {
    ui::StandardForm2& form;
    ArtikelFormStand& stand;
    qint64 artnid = 0;
    int ntype = 0;      // folder type code of the kind
    qint64 nkat = 0;    // the caller's folder
    int subtype = 0;    // the kind as opened
    bool lsperre = false;  // the article is locked for editing or the form is read-only
    // What the opening decided for the description page's inner pages.
    QStringList entfernteSeiten;  // captions of removed pages (main and inner)
    int innenSeite = 1;           // the inner page to show first, by display order
    bool lagerSeitenAktiv = true; // "Lagerbestände" and "Lagerbuchungen" enabled

    // The edited article, positioned on `artnid`; null (after "interner fehler") when missing.
    db::Cursor* artikel(bool melden = true) const;
};

// A page's content, built on the page's first activation and kept until the form closes.
class ArtikelSeite : public ui::LazyPage {
    Q_OBJECT
public:
    using LazyPage::LazyPage;
    // The form's OK before it saves: the page writes what it hands on and may ask; false keeps
    // the form open.
    virtual bool okPruefen() { return true; }
    // The form closes (after OK or cancel): the page puts back what it changed for the time being.
    virtual void formSchliessen() {}
};

// Builds the content of a page of a later subsystem (bill of material, set times, supplier
// prices, costing, ...), registered under the container's class name.
using ArtikelSeitenBauer = ui::PageRegistry<ArtikelSeitenKontext, ArtikelSeite>::Bauer;

void registerArtikelSeite(const QString& klasse, ArtikelSeitenBauer bauer);

// "Löschen" of a list page: after the question, the row whose key the list's current first
// cell carries is marked deleted in the cursor `alias` (saved with the form). False when there
// is no such row or the user said No.
bool listenzeileLoeschen(ArtikelSeitenKontext& kontext, const QString& alias, const QTableWidget* liste);
// The registered builder, or an empty function.
ArtikelSeitenBauer artikelSeitenBauer(const QString& klasse);

}  // namespace mivo::articles
