#pragma once

#include "navigator/services/PeriodControls.h"

#include <QDate>
#include <QWidget>
#include <functional>

class QCheckBox;
class QDateEdit;
class QLineEdit;
class QPushButton;

namespace mivo::navigator {

// The working period of the list window (`akt_datum`, `akt_jahr`, `akt_kw`).
struct PeriodState {
    QDate akt_datum = QDate::currentDate();
    int akt_jahr = QDate::currentDate().year();
    int akt_kw = QDate::currentDate().weekNumber();
};

// The period controls of the list window: the year box `jahr` with `links` and `rechts`
// (a year, a week or a date, stepped by one), the date picker `datumswahl`, the month picker
// `monatswahl` and the check box
// "Anhänge anzeigen". The list builder shows the ones its list uses; what leaving the year box
// does comes from the action table (yearBoxLeave), applied by the window.
class PeriodBox : public QWidget {
    Q_OBJECT
public:
    explicit PeriodBox(QWidget* parent = nullptr);

    QLineEdit* jahr() const { return jahr_; }
    QPushButton* links() const { return links_; }
    QPushButton* rechts() const { return rechts_; }
    QDateEdit* datumswahl() const { return datumswahl_; }
    QCheckBox* attachments() const { return attachments_; }
    // The list's second option box: its caption per list, shown only where it filters the list
    // or the list carries attachments, never in the editions from 2 on.
    void showAttachmentBox(const QString& caption, bool shown);
    QDateEdit* monatswahl() const { return monatswahl_; }

    // Leaving the year box: `lclick` when an arrow stepped it.
    std::function<void(bool lclick)> leaveYear;
    std::function<void(QDate)> dateChosen;
    std::function<void(bool on)> attachmentsToggled;
    std::function<void(QDate)> monthChosen;

private:
    void step(int by);

    QLineEdit* jahr_ = nullptr;
    QPushButton* links_ = nullptr;
    QPushButton* rechts_ = nullptr;
    QDateEdit* datumswahl_ = nullptr;
    QCheckBox* attachments_ = nullptr;
    QDateEdit* monatswahl_ = nullptr;
};

}  // namespace mivo::navigator
