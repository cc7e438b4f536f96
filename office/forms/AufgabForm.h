#pragma once

#include "office/Aufgabe.h"
#include "ui/base/StandardForm2.h"

#include <QHash>
#include <memory>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QDateTimeEdit;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;
class QVBoxLayout;

namespace mivo::ui {
class BaseAnhang;
class BaseCheckBox;
class BaseComboText;
class BaseEdit;
class BaseTextBox;
class KatTreeView;
}  // namespace mivo::ui

namespace mivo::office::forms {

// The task editor `aufgab` on the headless `Aufgabe`, in its session: subject, kind, start
// and end with their lists, all-day, reminder with its lead (or the follow-up time of a
// follow-up), priority, marking, the person in charge, the links, the assigned users, long
// text, remark, the flags and the folder tree. OK is the task's save.
class AufgabForm : public ui::StandardForm2 {
    Q_OBJECT
public:
    AufgabForm(const ui::FormSetup& setup, std::unique_ptr<Aufgabe> aufgabe, QWidget* parent = nullptr);
    ~AufgabForm() override;

    bool geoeffnet() const { return geoeffnet_; }
    Aufgabe& aufgabe() { return *aufgabe_; }

    // The controls, for the program's wiring and the tests.
    ui::BaseTextBox* betreff = nullptr;
    QRadioButton* artAufgabe = nullptr;
    QRadioButton* artTermin = nullptr;
    QDateEdit* beginnDatum = nullptr;
    QComboBox* beginnZeit = nullptr;
    QDateEdit* endeDatum = nullptr;
    QComboBox* endeZeit = nullptr;
    QCheckBox* ganztags = nullptr;
    QCheckBox* erinnerung = nullptr;
    QComboBox* vorlauf = nullptr;
    QDateTimeEdit* wiedervorlage = nullptr;
    QComboBox* prioritaet = nullptr;
    QListWidget* mitarbeiter = nullptr;
    QPushButton* mitarbeiterPlus = nullptr;
    QPushButton* mitarbeiterMinus = nullptr;
    ui::BaseEdit* langtext = nullptr;
    ui::BaseTextBox* vermerk = nullptr;
    ui::BaseCheckBox* erledigt = nullptr;
    ui::BaseCheckBox* privat = nullptr;
    ui::KatTreeView* ordner = nullptr;
    ui::BaseAnhang* anhaenge = nullptr;
    QLabel* erstelltVon = nullptr;
    QPushButton* serie = nullptr;
    QPushButton* messmittel = nullptr;
    ui::BaseComboText* lookup(const QString& feld) const { return lookups_.value(feld); }

    // What the buttons and boxes do (the controls call these).
    void beginnZeitUebernehmen();
    void endeZeitUebernehmen();
    void mitarbeiterWaehlen();
    void mitarbeiterLoeschen();
    void serieOeffnen();
    void messmittelOeffnen();
    // Shows the colliding entries; replaced by tests.
    Aufgabe::KollisionsFrage kollisionsFrage;

protected:
    bool beforeSave() override;
    bool event(QEvent* e) override;

private:
    struct Raster;
    void aufbauen();
    void artAufbauen(Raster& raster);
    void zeitenAufbauen(Raster& raster);
    void erinnerungAufbauen(Raster& raster);
    void verknuepfungenAufbauen(Raster& raster);
    void verknuepfungenNachEdition(const Raster& raster);
    void mitarbeiterAufbauen(Raster& raster);
    void texteAufbauen(Raster& raster);
    QVBoxLayout* ordnerAufbauen();
    void verbinden();
    void zeitenZeigen();
    void mitarbeiterZeigen();
    void layoutNachArt();
    bool zwischenspeichern();

    std::unique_ptr<Aufgabe> aufgabe_;
    QHash<QString, ui::BaseComboText*> lookups_;
    QList<QWidget*> zeitBoxen_;
    QList<QWidget*> endeBoxen_;
    QLabel* beginnLabel_ = nullptr;
    QLabel* artLabel_ = nullptr;
    bool geoeffnet_ = false;
    bool fuellt_ = false;
};

}  // namespace mivo::office::forms
