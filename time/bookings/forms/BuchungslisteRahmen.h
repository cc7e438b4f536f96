#pragma once

#include "ui/base/StandardForm2.h"

#include <QDate>
#include <QStringList>

#include <utility>
#include <vector>

class QCheckBox;
class QTableWidget;

namespace mivo::ui {
class BaseButton;
class BaseLabel;
}  // namespace mivo::ui

namespace mivo::time::bookings::forms {

// The frame of a person's booking list: number and name, "nur heute", the bookings latest first,
// "Löschen" (at once, after the question) and "Neue Buchung"; a double click and "Neue Buchung"
// open the list's editor, and the list is read anew each time the window becomes active.
class BuchungslisteRahmen : public ui::StandardForm2 {
    Q_OBJECT
public:
    void aufbauen();
    void oeffnen(int zeile);
    void loeschen();
    void neueBuchung();
    qint64 buchungDerZeile(int zeile) const;

    ui::BaseLabel* nummer = nullptr;
    ui::BaseLabel* werker = nullptr;
    QCheckBox* nurHeute = nullptr;
    QTableWidget* tabelle = nullptr;
    ui::BaseButton* loeschenKnopf = nullptr;
    ui::BaseButton* neuKnopf = nullptr;

protected:
    struct Inhalt {
        bool personGefunden = false;
        QString nummer, name;
        std::vector<std::pair<qint64, QStringList>> zeilen;  // booking id, cells
    };
    BuchungslisteRahmen(const ui::FormSetup& setup, const QString& name, const QStringList& spalten, const QDate& tag, QWidget* parent);
    // The rows as the list shows them now.
    virtual Inhalt lesen() = 0;
    // Opens the editor on the booking (0: a new one).
    virtual void bearbeiten(qint64 buchung) = 0;
    bool event(QEvent* e) override;

    static QString zeitText(const QDateTime& t);
};

}  // namespace mivo::time::bookings::forms
