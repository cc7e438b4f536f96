#pragma once

#include "sales/positions/forms/PositionSeite.h"
#include "ui/base/ContainerPage.h"

#include <vector>

class QLabel;
class QPushButton;

namespace mivo::ui {
class BildFeld;
class BaseCombo;
class BaseEdit;
class BaseGrid;
class BaseImageExt;
class BaseTextBox;
class BaseWpt2;
class Zusatzfelder;
}  // namespace mivo::ui

namespace mivo::sales::forms {

// Page "Vertriebstext": the sales text `adt_mposrtf` as rich text at font size 9; its plain
// copy goes into `adz_mposrtfohne` of the side record before every save.
class VertriebstextSeite : public PositionSeite {
    Q_OBJECT
public:
    VertriebstextSeite(PositionSeitenKontext& kontext, QWidget* parent = nullptr);
    void aktivieren(bool erstes) override;
    void klartextSchreiben();
    ui::BaseWpt2* editor = nullptr;

signals:
    void textGeaendert();

private:
    PositionSeitenKontext& kontext_;
};

// Pages "Bemerkungen" and "Hinweistext Fertigung": one memo of the position.
class MemoSeite : public PositionSeite {
    Q_OBJECT
public:
    MemoSeite(PositionSeitenKontext& kontext, const QString& beschriftung, const QString& feld, QWidget* parent = nullptr);
    void aktivieren(bool erstes) override;
    ui::BaseEdit* edit = nullptr;
};

// Page "Bild": the first file of the position's file list `adt_mdatei` as picture.
class BildSeite : public PositionSeite {
    Q_OBJECT
public:
    BildSeite(PositionSeitenKontext& kontext, QWidget* parent = nullptr);
    void aktivieren(bool erstes) override;
    void auffrischen() override;
    ui::BildFeld* feld = nullptr;  // "..." replaces the attachment list with a picture file, "Löschen" empties it

private:
    PositionSeitenKontext& kontext_;
};

// Page "Planung": the week plans of the position, display only, read anew on every activation.
class PlanungSeite : public PositionSeite {
    Q_OBJECT
public:
    PlanungSeite(PositionSeitenKontext& kontext, QWidget* parent = nullptr);
    void aktivieren(bool erstes) override;
    ui::BaseGrid* grid = nullptr;
    static constexpr const char* kAlias = "curplanung";

private:
    PositionSeitenKontext& kontext_;
};

// Pages "Tech. Daten" (type 120, "Z2") and "Zusatzfelder" (type 121, "Z3"): the extra-fields
// panel of the position with its "Drucken" mark; its values are stored with the editor's save.
class ZusatzfelderSeite : public PositionSeite {
    Q_OBJECT
public:
    ZusatzfelderSeite(PositionSeitenKontext& kontext, int typ, QWidget* parent = nullptr);
    void aktivieren(bool erstes) override;
    ui::Zusatzfelder* panel = nullptr;
};

// Page "Texte": the named texts of the position (`postexte`), headline and text.
class TexteSeite : public PositionSeite {
    Q_OBJECT
public:
    TexteSeite(PositionSeitenKontext& kontext, QWidget* parent = nullptr);
    void aktivieren(bool erstes) override;
    ui::BaseGrid* grid = nullptr;
    static constexpr const char* kAlias = "postexte";
    // The command of each row's search button; it replaces the current row's text by a text block.
    static constexpr const char* kTextbaustein = "Textbaustein suchen";

private:
    PositionSeitenKontext& kontext_;
};

// Page "Termine": with the feature switch "soldfertBerechnen" the set times of the calculation
// articles of the position and its live sub-positions, by production date.
class TermineSeite : public PositionSeite {
    Q_OBJECT
public:
    TermineSeite(PositionSeitenKontext& kontext, QWidget* parent = nullptr);
    void aktivieren(bool erstes) override;
    ui::BaseGrid* grid = nullptr;
    QPushButton* neuBerechnen = nullptr;
    static constexpr const char* kAlias = "curtermine";
    std::vector<ui::BaseTextBox*> terminfelder;  // the ten project dates, in caption order
    // Leaving the page writes changed production dates and buffers into their set-time rows.
    void verlassen() override;

private:
    PositionSeitenKontext& kontext_;
};

// Page "Motor-ID": the motors of the customer's machine park as the opening listed them; on
// leaving, the chosen entry's id goes into `adz_nmotorid` of the side record (buffered).
class MotorSeite : public PositionSeite {
    Q_OBJECT
public:
    MotorSeite(PositionSeitenKontext& kontext, QWidget* parent = nullptr);
    void aktivieren(bool erstes) override;
    void verlassen() override;
    ui::BaseCombo* motoren = nullptr;
    QLabel* status = nullptr;        // "Status: ..." of the chosen motor, in its colour
    QPushButton* anzeigen = nullptr; // "Motor anzeigen"
    void statusZeigen();

private:
    PositionSeitenKontext& kontext_;
};

// A page whose content is a container of a later subsystem, taken from the page registry by
// its class name; without a registered builder the page says "<Seite> nicht verfügbar".
class ContainerSeite : public ui::ContainerPage<PositionSeite> {
    Q_OBJECT
public:
    ContainerSeite(PositionSeitenKontext& kontext, const QString& seite, const QString& klasse, QWidget* parent = nullptr)
        : ContainerPage(kontext, seite, positionSeitenBauer(klasse), parent) {}
};

}  // namespace mivo::sales::forms
