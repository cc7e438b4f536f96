#pragma once

#include "masters/Flexfelder.h"
#include "masters/forms/AdrSeitenInhalt.h"

#include <QHash>
#include <memory>
#include <optional>

class QLineEdit;
class QPushButton;
class QScrollBar;

namespace mivo::ui {
class BoundControl;
}

namespace mivo::masters {

// "Flex-Zusatz": the controls of the flex fields, built at the first visit in two columns over
// a scrolled panel, bound to the working copy of the flex row shown.
class AdrFlexZusatz : public AdrSeitenInhalt {
    Q_OBJECT
public:
    AdrFlexZusatz(AdresseForm& form, AdresseFormStand& stand, QWidget* parent);
    void auffrischen() override;

    // Shows a flex row with its row code (see FlexDaten::zwerteanzeigen).
    void zwerteanzeigen(std::optional<qint64> nzpoid, int code = 0, int n = 0);
    // One wheel step of 120 moves the field area by 24, within the scroll range.
    void mausrad(int delta);
    FlexDaten& daten() { return *daten_; }
    qint64 gezeigt() const { return gezeigt_; }
    // The controls by tag (`zfe_nid`, the quantity box with "b").
    ui::BoundControl* feld(const QString& tag) const { return felder_.value(tag, nullptr); }

    QWidget* container1 = nullptr;
    QWidget* container2 = nullptr;
    QScrollBar* scrollbar1 = nullptr;
    QLineEdit* text1 = nullptr;  // number of flex rows
    QLineEdit* text2 = nullptr;  // number of the row shown
    QPushButton* command6 = nullptr;     // new flex row
    QPushButton* basebutton9 = nullptr;  // jump to the row typed into text2
    QPushButton* zurueck = nullptr;
    QPushButton* vor = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void bauen();
    void panelAnpassen();
    void blaettern(int richtung);

    AdresseForm& form_;
    AdresseFormStand& stand_;
    std::unique_ptr<FlexDaten> daten_;
    QHash<QString, ui::BoundControl*> felder_;
    bool gelistet_ = false;
    bool ersteNeu_ = false;
    bool gebaut_ = false;
    qint64 gezeigt_ = 0;
};

}  // namespace mivo::masters
