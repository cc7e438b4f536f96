#pragma once

#include "time/project/Projekttag.h"
#include "ui/base/StandardForm2.h"

#include <QDate>
#include <memory>

class QLineEdit;
class QTableWidget;

namespace mivo::ui {
class BaseButton;
class BaseComboText;
class BaseEdit;
class BaseLabel;
class BaseTextBox;
}  // namespace mivo::ui

namespace mivo::time::project::forms {

// `azist2(nid, nkat, ddate)`: one working day of the person the main window shows, as hours on
// projects and cost types, with the day's stamps, target, booked hours and overtime. OK asks
// about holidays, weekends and hours that do not add up before it saves.
class ProjekttagForm : public ui::StandardForm2 {
    Q_OBJECT
public:
    static constexpr int kTyp = 508;
    ProjekttagForm(const ui::FormSetup& setup, qint64 nid, const QDate& datum, qint64 person, QWidget* parent = nullptr);
    bool geoeffnet() const { return geoeffnet_; }
    Projekttag& tag() { return *tag_; }

    // The controls' handlers, public so that tests drive them as a user would.
    void datumVerlassen();
    void auffrischen();
    void zeileWaehlen(int zeile);
    void hinzufuegen();
    void loeschen();
    void zeitbuchungen();

    ui::BaseTextBox *datum = nullptr, *von = nullptr, *bis = nullptr, *pause = nullptr;
    QLineEdit *stunden = nullptr, *ist = nullptr, *soll = nullptr, *ueberstunden = nullptr;
    QLineEdit *kommt = nullptr, *geht = nullptr;
    QTableWidget* zeilen = nullptr;
    ui::BaseComboText *projekt = nullptr, *kostenart = nullptr;  // types 777 and 99
    ui::BaseTextBox *zStunden = nullptr, *spesen = nullptr, *beginn = nullptr, *ende = nullptr, *zPause = nullptr;
    ui::BaseEdit* bemerkung = nullptr;
    ui::BaseButton *hinzufuegenKnopf = nullptr, *loeschenKnopf = nullptr, *zeitbuchungenKnopf = nullptr;

protected:
    bool beforeSave() override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void zeilenZeigen();
    void stempelZeigen();
    void rechteAnwenden();

    std::unique_ptr<Projekttag> tag_;
    QDate datumVorher_;
    bool geoeffnet_ = false;
    bool fuellt_ = false;
    bool datumOffen_ = false;  // opened without a date: its user enters it
};

}  // namespace mivo::time::project::forms
