#pragma once

#include <QString>
#include <QWidget>
#include <functional>

namespace mivo::sales {
class PositionEdit;
}
namespace mivo::ui {
class StandardForm2;
}

namespace mivo::sales::forms {

// What every page of the form `position` is handed: the form and the editor it shows.
struct PositionSeitenKontext {
    ui::StandardForm2& form;
    PositionEdit& edit;
};

// A page's content, built on the page's first activation and kept until the form closes.
class PositionSeite : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;
    // Every activation of the page; `erstes` on the one that built it.
    virtual void aktivieren(bool erstes) = 0;
    // The page is left for another one.
    virtual void verlassen() {}
    // The form shows its rows again.
    virtual void auffrischen() {}
};

// Builds the content of a page whose container belongs to a later subsystem (purchase orders,
// post-costing, turnover plan, complaint report, ...), registered under the container's name.
using PositionSeitenBauer = std::function<PositionSeite*(PositionSeitenKontext& kontext, QWidget* parent)>;
void registerPositionSeite(const QString& klasse, PositionSeitenBauer bauer);
PositionSeitenBauer positionSeitenBauer(const QString& klasse);

// Commands of the form that later subsystems carry out ("Drucken", "Quoten", ...); a command
// without one says "<Befehl> nicht verfügbar".
using PositionBefehl = std::function<void(PositionSeitenKontext& kontext)>;
void registerPositionBefehl(const QString& befehl, PositionBefehl ausfuehren);
void positionBefehl(const QString& befehl, PositionSeitenKontext& kontext);

}  // namespace mivo::sales::forms
