#pragma once

#include "platform/db/Decimal.h"
#include "sales/documents/forms/BelegPanels.h"
#include "sales/positions/forms/PositionSeite.h"
#include "sales/postcosting/Nachkalkulation.h"

#include <QHash>
#include <QWidget>
#include <functional>
#include <optional>

class QHBoxLayout;
class QLabel;
class QTableWidget;
class QVBoxLayout;

namespace mivo::db {
class DataSession;
}
namespace mivo::ui {
class BaseButton;
class BaseCheckBox;
class BaseGrid;
class BaseOptGrp;
class BaseTextBox;
class StandardForm2;
}  // namespace mivo::ui

namespace mivo::sales::postcosting::forms {

// What the page calls of its host form.
struct NachkalkHost {
    ui::StandardForm2& form;
    db::DataSession& session;
    std::function<void()> speichern;        // the host's save
    std::function<void()> saveall;          // commits the host's buffered tables
    std::function<void()> awert;            // the document form's totals; empty in the position form
    std::function<void()> preiseGeaendert;  // the document form's `lpricechanged`
    std::function<bool()> nurLesen;         // the document is read-only: no command writes
};

// The post-costing page `nachkalk2`: target against actual costs, revenue and margin of a
// document or one position, the booked times in a grid, and the page's commands.
class NachkalkPanel : public QWidget {
    Q_OBJECT
public:
    NachkalkPanel(NachkalkHost host, QWidget* parent = nullptr);

    Nachkalkulation& nk() { return nk_; }
    void setNaufid(qint64 naufid);
    void setNposid(qint64 nposid);
    // The family boxes; `rechnungen` and `offlief` empty in the position form.
    void setFamilie(const std::optional<db::Decimal>& rechnungen, const db::Decimal& gutschriften,
                    const std::optional<db::Decimal>& offlief, const db::Decimal& sumRg);

    // `nk_aktualisieren`: every figure and the grid, for the whole time or the period.
    void nk_aktualisieren(const QDate& dvon = {}, const QDate& dbis = {});
    // The form's refresh: what depends on the document's state now.
    void auffrischen();

    // The figure box of a name (`sollzeit`, `istlohn`, `erlös2`, `restproz`, ...).
    ui::BaseTextBox* box(const QString& name) const { return boxen_.value(name); }
    QLabel* caption(const QString& box) const { return captions_.value(box); }

    QTableWidget* positionen = nullptr;
    QLabel* positionCaption = nullptr;
    ui::BaseGrid* grid = nullptr;
    ui::BaseTextBox* suchen = nullptr;
    ui::BaseTextBox* matauf = nullptr;  // auf_nmatauf
    ui::BaseTextBox* vkz = nullptr;     // auf_nvkz
    ui::BaseTextBox* dnk = nullptr;     // auf_dnk
    QLabel* dnkCaption = nullptr;
    ui::BaseCheckBox* teil = nullptr;   // auf_lteil
    ui::BaseOptGrp* berechnung = nullptr;
    ui::BaseOptGrp* quelle = nullptr;
    ui::BaseOptGrp* ansicht = nullptr;
    ui::BaseOptGrp* einheit = nullptr;
    ui::BaseButton* aktualisieren = nullptr;
    ui::BaseButton* drucken = nullptr;
    ui::BaseButton* excel = nullptr;
    ui::BaseButton* uebersicht = nullptr;
    ui::BaseButton* manuellIst = nullptr;
    ui::BaseButton* manuellSoll = nullptr;
    ui::BaseButton* preis = nullptr;
    ui::BaseButton* velmora = nullptr;
    ui::BaseButton* aze = nullptr;
    ui::BaseButton* detailsGeliefert = nullptr;
    ui::BaseButton* detailsIst = nullptr;
    QLabel* meldung = nullptr;

    // The commands.
    void drucken_(bool exportieren);
    void uebersicht_();
    void manuell(int nstatus);
    void preisUebernehmen_();
    void importieren(bool velmoraImport);
    void details(bool geliefert);

private:
    void positionenAufbauen(QHBoxLayout* oben);
    void zahlenAufbauen(QHBoxLayout* oben);
    void werteAufbauen(QHBoxLayout* oben);
    void wahlAufbauen(QHBoxLayout* oben);
    void befehleAufbauen(QVBoxLayout* wahl);
    void sucheAufbauen(QVBoxLayout* aussen);
    void felderBinden();
    void verbinden();
    ui::BaseTextBox* zahlbox(const QString& name);
    void anzeigen();
    void gridAnzeigen();
    void captionsSetzen();

    NachkalkHost host_;
    Nachkalkulation nk_;
    QHash<QString, ui::BaseTextBox*> boxen_;
    QHash<QString, QLabel*> captions_;
    QLabel* zeitSoll_ = nullptr;
    bool rechnet_ = false;
};

// The page on the sales document form, for the whole document and a chosen position.
class NachkalkBelegSeite : public sales::forms::BelegSeite {
    Q_OBJECT
public:
    NachkalkBelegSeite(sales::forms::BelegSeitenKontext& kontext, QWidget* parent = nullptr);
    void aktivieren(bool erstes) override;
    void auffrischen() override;
    NachkalkPanel* panel() const { return panel_; }

private:
    sales::forms::BelegSeitenKontext& kontext_;
    NachkalkPanel* panel_ = nullptr;
};

// The page on the sales position form, for the edited position for good.
class NachkalkPositionSeite : public sales::forms::PositionSeite {
    Q_OBJECT
public:
    NachkalkPositionSeite(sales::forms::PositionSeitenKontext& kontext, QWidget* parent = nullptr);
    void aktivieren(bool erstes) override;
    void auffrischen() override;
    NachkalkPanel* panel() const { return panel_; }

private:
    sales::forms::PositionSeitenKontext& kontext_;
    NachkalkPanel* panel_ = nullptr;
};

}  // namespace mivo::sales::postcosting::forms
