#pragma once

#include "frame/forms/UserauswahlTree.h"
#include "ui/base/StandardForm2.h"

#include <QStringList>
#include <functional>
#include <optional>

class QLineEdit;

namespace mivo::ui {
class BaseAnhangList;
class BaseButton;
class BaseLabel;
class BaseOptGrp;
class BaseTextBox;
class KatTreeView;
}  // namespace mivo::ui

namespace mivo::time::directives::forms {

// `anordnungen(nid, nkat)`: one company instruction with its target, attachments, interval
// and folders. A removed attachment goes to the recycle bin only once a save has taken it off
// the list (and no other instruction lists it); Cancel keeps the file.
class AnordnungenForm : public ui::StandardForm2 {
    Q_OBJECT
public:
    static constexpr int kTyp = 1099;
    AnordnungenForm(const ui::FormSetup& setup, qint64 nid, qint64 nkat, QWidget* parent = nullptr);
    bool geoeffnet() const { return geoeffnet_; }
    qint64 id() const { return id_; }

    // What the form asks outside itself; tests answer them.
    std::function<std::optional<frame::UserauswahlAnswer>()> zielWaehlen;
    std::function<QString()> dateiWaehlen;                 // empty: cancelled
    std::function<bool(const QString& pfad)> dateiOeffnen;  // a file that is no TIF
    std::function<void(const QString& pfad)> bildOeffnen;   // a TIF

    void zielAuswahl();
    // "..." or a dropped file (`datei` empty: ask for one); saves the record in every case.
    void dateiHinzufuegen(const QString& datei = {});
    void dateiEntfernen();
    void dateiAnzeigen();
    void listeZeigen();
    const QStringList& vorgemerkt() const { return papierkorb_; }

    QLineEdit* nummer = nullptr;
    ui::BaseTextBox *bezeichnung = nullptr, *gueltigAb = nullptr;
    QLineEdit* ziel = nullptr;
    ui::BaseButton *zielKnopf = nullptr, *hinzuKnopf = nullptr, *entfernenKnopf = nullptr;
    ui::BaseAnhangList* anhaenge = nullptr;
    ui::BaseOptGrp* intervall = nullptr;
    ui::KatTreeView* ordner = nullptr;

protected:
    void afterSave() override;

private:
    QString liste() const;
    void zielZeigen();
    void papierkorbLeeren();

    qint64 id_ = 0;
    QStringList papierkorb_;  // stored paths removed from the list, trashed once saved
    bool geoeffnet_ = false;
};

}  // namespace mivo::time::directives::forms
