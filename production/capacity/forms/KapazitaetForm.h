#pragma once

#include "production/capacity/Kapazitaetsliste.h"

#include <QDialog>
#include <array>
#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace mivo::db {
class Cursor;
class DataSession;
class Database;
}  // namespace mivo::db

namespace mivo::production::forms {
class Werkerbaum;
}
namespace mivo::production::weekplan::forms {
class Gruppenwahl;
}

namespace mivo::production::capacity::forms {

// `kapazitaet(id, folder, week, year)`: the week's planned work steps; moving to a row makes
// (or brings back) its day plan, the day buttons and "Fertigungstermin" date it, the worker
// tree puts workers on it. OK stores every day plan with a date in one commit; those without
// one are dropped.
class KapazitaetForm : public QDialog {
    Q_OBJECT
public:
    KapazitaetForm(db::Database& db, int kw, int jahr, qint64 werk, QWidget* parent = nullptr);
    ~KapazitaetForm() override;
    bool geoeffnet() const { return true; }

    QTableWidget* liste = nullptr;
    QLineEdit* fertigungstermin = nullptr;
    weekplan::forms::Gruppenwahl* gruppe = nullptr;
    QLabel* woche = nullptr;
    std::array<QPushButton*, 7> tage{};
    production::forms::Werkerbaum* werker = nullptr;

    // Makes the row's day plan current (a new one the first time).
    void zeileWaehlen(int zeile);
    // Day button 1 (Monday) to 7.
    void tagWaehlen(int knopf);
    // A date typed into "Fertigungstermin" (empty or dd.MM.yyyy).
    void terminGetippt(const QString& text);
    // "OK": false when the save failed (the user was told; the form stays open).
    bool speichern();
    // "Abbrechen": true when nothing is pending or the user answered Yes.
    bool abbrechenBestaetigt();
    const std::vector<Kapazitaetsposten>& posten() const { return posten_; }
    db::Cursor& tagplaene();

private:
    void tagesplanZeigen();
    void knoepfeSetzen();

    db::Database& db_;
    std::unique_ptr<db::DataSession> session_;
    int kw_ = 0, jahr_ = 0;
    std::vector<Kapazitaetsposten> posten_;
    int aktuell_ = -1;
};

}  // namespace mivo::production::capacity::forms
