/*
 * Declares two entry forms over StandardForm2: the tour report and the status text its neighbour
 * type 201 maintains. Both take a record id, a category id and a rights check, expose their input
 * widgets as public pointers that start out null, and report through geoeffnet() whether opening
 * succeeded.
 */
#pragma once

#include "ui/base/StandardForm2.h"
#include "ui/base/entryparts/RightsCheck.h"

class QCheckBox;
class QLineEdit;

namespace mivo::ui {
class BaseCheckBox;
class BaseComboText;
class BaseEdit;
class BaseTextBox;
class KatTreeView;
}

namespace mivo::office {

// What the opener hands a new tour report (the order's tour button passes the order's).
struct TourVorgabe {
    // Both ids default to 0 and the texts to empty, so a `{}` argument means that nothing is
    // preset.
    qint64 nadrid = 0, naufid = 0;
    QString anschrift, ort, lieferAnschrift;
};

// Entry form `fahrbericht` (type 202), "Neue Tour".
class FahrberichtForm : public ui::StandardForm2 {
    Q_OBJECT
public:
    // nid and nkat share one type, so swapped arguments compile unnoticed. The default vorgabe is
    // a temporary that dies with the call; anything needed later has to be copied. The default
    // rights check is evaluated anew at each call.
    FahrberichtForm(const ui::FormSetup& setup, qint64 nid, qint64 nkat, const TourVorgabe& vorgabe = {},
                    ui::RightsCheck rechte = ui::loggedInUserRights(), QWidget* parent = nullptr);

    bool geoeffnet() const { return geoeffnet_; }
    // A new address's place into "Ort".
    void adresseGewaehlt();

    ui::BaseTextBox* beginn = nullptr;
    QLineEdit* uhrzeit = nullptr;
    ui::BaseTextBox* betreff = nullptr;
    ui::BaseTextBox* ort = nullptr;
    ui::BaseTextBox* halleTor = nullptr;
    ui::BaseTextBox* tourNr = nullptr;
    ui::BaseComboText* adresse = nullptr;
    ui::BaseComboText* auftrag = nullptr;
    ui::BaseComboText* bearbeiter = nullptr;
    ui::BaseComboText* fahrer = nullptr;
    ui::BaseComboText* fahrzeug1 = nullptr;
    ui::BaseComboText* fahrzeug2 = nullptr;
    ui::BaseComboText* status = nullptr;
    ui::BaseCheckBox* lkw = nullptr;
    ui::BaseCheckBox* bulli = nullptr;
    ui::BaseCheckBox* anhaenger = nullptr;
    ui::BaseCheckBox* erledigt = nullptr;
    ui::BaseEdit* langtext = nullptr;
    QCheckBox* imKalender = nullptr;
    ui::KatTreeView* ordner = nullptr;

protected:
    bool beforeSave() override;

private:
    // Starts false, so a constructor that leaves early reports a form that is not open.
    bool geoeffnet_ = false;
};

// The status text form `ftexte` (type 201).
class FahrberichtStatusForm : public ui::StandardForm2 {
    Q_OBJECT
public:
    static constexpr int kTyp = 201;
    FahrberichtStatusForm(const ui::FormSetup& setup, qint64 nid, qint64 nkat, ui::RightsCheck rechte = ui::loggedInUserRights(),
                          QWidget* parent = nullptr);
    bool geoeffnet() const { return geoeffnet_; }
    ui::BaseTextBox* kurz = nullptr;
    ui::BaseTextBox* bezeichnung = nullptr;

private:
    bool geoeffnet_ = false;
};

}  // namespace mivo::office
