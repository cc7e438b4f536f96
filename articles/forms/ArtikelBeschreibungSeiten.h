#pragma once

#include "articles/forms/ArtikelSeite.h"
#include "ui/base/BasePageFrame.h"

class QLabel;
#include <QHash>

namespace mivo::ui {
class BaseButton;
class BaseCheckBox;
class BaseEdit;
class BaseGrid;
class BaseOptGrp;
class BaseTextBox;
class StandardForm2;
}  // namespace mivo::ui

namespace mivo::articles {

// The inner pages of the description page. "Zusatztext", "Stücklisten", "EK-Preise" and
// "Logikal" are the form's own; the others hold the containers other subsystems register. Each
// page is filled the first time it is shown; its controls are null until then.
class ArtikelBeschreibungSeiten : public ui::BasePageFrame {
    Q_OBJECT
public:
    static const QStringList& namen();

    ArtikelBeschreibungSeiten(ui::StandardForm2& form, ArtikelFormStand& stand, QWidget* parent = nullptr);

    // Runs the page's activation (lists rebuilt, containers created once).
    void seiteAktivieren(int index);
    int seite(const QString& name) const;
    // The opening's decisions: removed pages hidden (their place in the order kept), the stock
    // pages enabled or not, and the first page by display order.
    void einrichten(const QStringList& entfernt, bool lagerAktiv, int erste);

    // "Stücklisten": the where-used list in the cursor "curSt".
    void verwendungAufbauen();
    // "EK-Preise": whether the purchase price comes from the bill of material or the supplier.
    void ekPreiseAktivieren();
    // "Logikal": the two areas and the variant list.
    void logikalAktivieren();
    void varianteHinzufuegen();
    void varianteLoeschen();

    ui::BaseEdit* zusatztext = nullptr;
    ui::BaseCheckBox* details = nullptr;
    ui::BaseGrid* verwendung = nullptr;
    ui::BaseTextBox *ekPreis = nullptr, *preisDatum = nullptr, *ekZuschlag = nullptr;
    QLabel *einheit = nullptr, *ekHinweis = nullptr;
    ui::BaseOptGrp* preisStatus = nullptr;
    ui::BaseButton* preisverlauf = nullptr;
    ui::BaseTextBox *abwicklung = nullptr, *sichtflaeche = nullptr;
    QLabel *beschichtung = nullptr, *obflaeche = nullptr;
    ui::BaseGrid* varianten = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    // The form's own pages, built into their page when first shown.
    static bool eigeneSeite(const QString& name);
    QWidget* eigeneSeiteBauen(const QString& name, QWidget* seite);
    QWidget* zusatztextSeite(QWidget* seite);
    QWidget* stuecklistenSeite(QWidget* seite);
    QWidget* ekPreisSeite(QWidget* seite);
    QWidget* logikalSeite(QWidget* seite);
    qint64 artikelId() const;
    void variantenLesen();

    ui::StandardForm2& form_;
    ArtikelSeitenKontext kontext_;  // handed to the containers of the page registry
    QList<bool> gebaut_;
    QHash<int, ArtikelSeite*> container_;
};

}  // namespace mivo::articles
