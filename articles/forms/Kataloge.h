#pragma once

#include "ui/base/StandardForm2.h"
#include "ui/base/entryparts/RightsCheck.h"

class QGridLayout;
class QLabel;

namespace mivo::ui {
class BaseComboText;
class BaseOptGrp;
class BaseTextBox;
class KatTreeView;
}  // namespace mivo::ui

namespace mivo::articles {

// What differs between the catalogue forms: table, key, name and the message for an unknown id.
struct KatalogArt {
    const char* form;
    int typ;
    const char* tabelle;
    const char* id;
    const char* name;  // shown under "Bezeichnung", at most 50 characters
    const char* titel;
    const char* nichtGefunden;
};

// The entry form of one catalogue row: "Nr." and "Bezeichnung", the form's own fields beside
// them, and the folder tree of its type. Opened with (id, folder): an id above 0 edits that row
// (an unknown one is told with the stop icon and the form does not open), otherwise a new row
// is filed in the folder.
class Katalogform : public ui::StandardForm2 {
    Q_OBJECT
public:
    bool geoeffnet() const { return geoeffnet_; }
    ui::BaseTextBox* nummer = nullptr;
    ui::BaseTextBox* bezeichnung = nullptr;
    ui::KatTreeView* ordner = nullptr;

protected:
    Katalogform(const ui::FormSetup& setup, const KatalogArt& art, qint64 nid, qint64 nkat, ui::RightsCheck rights,
                QWidget* parent);
    // A further bound field below the name; returns its label and box.
    std::pair<QLabel*, ui::BaseTextBox*> feld(const QString& caption, const char* feld);
    // The standard opening, called last by each form.
    void oeffnen();
    bool offen_ = false;  // the row was found or made
    QGridLayout* felder_ = nullptr;
    QString alias_;

private:
    int zeile_ = 2;
    bool geoeffnet_ = false;
};

// Materials with a price (type 61).
class Materialform : public Katalogform {
    Q_OBJECT
public:
    static constexpr int kTyp = 61;
    Materialform(const ui::FormSetup& setup, qint64 nid, qint64 nkat, ui::RightsCheck rights = ui::loggedInUserRights(),
                 QWidget* parent = nullptr);
};

// Grades with their specific weight and group (type 71).
class Werkstoffform : public Katalogform {
    Q_OBJECT
public:
    static constexpr int kTyp = 71;
    Werkstoffform(const ui::FormSetup& setup, qint64 nid, qint64 nkat, ui::RightsCheck rights = ui::loggedInUserRights(),
                  QWidget* parent = nullptr);
    ui::BaseTextBox* gewicht = nullptr;
    ui::BaseComboText* gruppe = nullptr;
};

// Coatings (type 72): the price, or under "Fremdleistungen als Stücklisteneinträge" the article.
class Beschichtungsform : public Katalogform {
    Q_OBJECT
public:
    static constexpr int kTyp = 72;
    Beschichtungsform(const ui::FormSetup& setup, qint64 nid, qint64 nkat,
                      ui::RightsCheck rights = ui::loggedInUserRights(), QWidget* parent = nullptr);
    QLabel* preisLabel = nullptr;
    ui::BaseTextBox* preis = nullptr;
    QLabel* artikelLabel = nullptr;
    ui::BaseComboText* artikel = nullptr;
    ui::BaseOptGrp* berechnung = nullptr;
};

// Sheet formats (type 91).
class Plattenformatform : public Katalogform {
    Q_OBJECT
public:
    static constexpr int kTyp = 91;
    Plattenformatform(const ui::FormSetup& setup, qint64 nid, qint64 nkat,
                      ui::RightsCheck rights = ui::loggedInUserRights(), QWidget* parent = nullptr);
};

// Grade groups (type 711): short name and name.
class Werkstoffgruppenform : public Katalogform {
    Q_OBJECT
public:
    static constexpr int kTyp = 711;
    Werkstoffgruppenform(const ui::FormSetup& setup, qint64 nid, qint64 nkat,
                         ui::RightsCheck rights = ui::loggedInUserRights(), QWidget* parent = nullptr);
};

}  // namespace mivo::articles
