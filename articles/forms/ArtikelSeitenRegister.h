#pragma once

#include "platform/db/Decimal.h"

#include <QString>
#include <functional>
#include <optional>

class QWidget;

namespace mivo::ui {
class StandardForm2;
}

namespace mivo::articles {

// Containers of the article form's inner pages that other subsystems supply (details,
// dimensions, sales prices, stock, revenue accounts, federal states). A page without a
// container says "<Seite> nicht verfügbar".
using SeitenFabrik = std::function<QWidget*(ui::StandardForm2& form, QWidget* parent)>;
void registriereArtikelSeite(const QString& seite, SeitenFabrik fabrik);
void entferneArtikelSeite(const QString& seite);
// The container of the page, or a label telling that it is not available.
QWidget* artikelSeite(const QString& seite, ui::StandardForm2& form, QWidget* parent);

// The weight dialog: dimensions in, the weight and the dimensions as last shown out.
struct GewichtsWerte {
    db::Decimal hoch, breit, tief, du, dick, spezGewicht;
    QString werkstoff;
    int form = 0;
};
struct GewichtsAntwort {
    db::Decimal gewicht;
    GewichtsWerte werte;
};
// Nullopt when the user cancelled.
using Gewichtsdialog = std::function<std::optional<GewichtsAntwort>(qint64 artikel, const GewichtsWerte& werte)>;
void registriereGewichtsdialog(Gewichtsdialog dialog);
// Empty while no subsystem supplies it.
const Gewichtsdialog& gewichtsdialog();

}  // namespace mivo::articles
