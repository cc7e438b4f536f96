#pragma once

#include <QHash>
#include <QObject>
#include <QString>
#include <functional>

class QBoxLayout;

namespace mivo::ui {
class BaseButton;
}
namespace mivo::sales {
class SalesDocument;
}

namespace mivo::sales::forms {

// The command buttons of the form `auftrag` outside its page frame beside "Drucken", the main
// successor button and "Material": the further successor buttons in the first row, the print,
// task, purchase, payment and costing buttons in the second. Each click runs the form command
// of its name; which buttons show and which are enabled follows the document's kind.
class BelegKnoepfe : public QObject {
    Q_OBJECT
public:
    using Befehl = std::function<void(const QString& name)>;
    BelegKnoepfe(QWidget* form, QBoxLayout* nachfolgerReihe, QBoxLayout* befehlsReihe, Befehl befehl);

    // At opening: visibility, enabled state (as for a form set up read-only when `lesend`) and
    // captions; `haupt` and `drucken` are the form's own buttons.
    void einrichten(SalesDocument& doc, bool lesend, ui::BaseButton* haupt, ui::BaseButton* drucken);
    // On every refresh: the main button's call-off caption, "Protokoll" where a configuration
    // script showed it, "Speichern" by the read-only state now.
    void auffrischen(SalesDocument& doc, bool lesend, ui::BaseButton* haupt);

    ui::BaseButton* knopf(const QString& objekt) const { return knoepfe_.value(objekt); }

private:
    ui::BaseButton* neu(QBoxLayout* reihe, const QString& objekt, const QString& text, const QString& befehl);

    QWidget* form_;
    Befehl befehl_;
    QHash<QString, ui::BaseButton*> knoepfe_;
};

}  // namespace mivo::sales::forms
