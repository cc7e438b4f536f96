#pragma once

#include "time/day/Terminalbuchung.h"
#include "ui/base/BaseForm.h"

#include <QPointer>

#include <functional>
#include <memory>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace mivo::db {
class Database;
class DataSession;
}  // namespace mivo::db

namespace mivo::time::imports {
class ScanQuelle;
}

namespace mivo::time::day::forms {
class Tagesansicht;
}

namespace mivo::time::imports::forms {

// The time terminals of the tenant: `terminal` (zeiterfassung), the login terminals
// `anmeldungterminal`, `anmeldungterminal5`, `anmeldungterminal4` (with the barcode hand-over)
// and `tag4b`, the user's own terminal.
enum class Terminalart { Terminal, Anmeldung, Anmeldung5, Anmeldung4, Tag4b };
QString terminalFormname(Terminalart art);

struct Terminalaufruf {
    Terminalart art = Terminalart::Terminal;
    int benutzer = 0;  // audit user of the bookings; for tag4b also the person booked and shown
    // True when the typed digits are the combination that ends the terminal mode.
    std::function<bool(const QString&)> zahlencode;
    std::function<QDateTime()> jetzt = [] { return QDateTime::currentDateTime(); };
};

// Lists the persons shown in time recording; a badge or personnel number, scanned into
// `txtscann` or chosen in the list, books come or go now through the working day and shows
// that person's day. Messages stay in the window (a kiosk has nobody to close a box); the
// digit code closes it.
class TerminalForm : public ui::BaseForm {
    Q_OBJECT
public:
    TerminalForm(db::Database& db, Terminalaufruf aufruf, QWidget* parent = nullptr);
    ~TerminalForm() override;

    Terminalart art() const { return a_.art; }
    QLineEdit* txtscann() const { return scann_; }
    QListWidget* liste() const { return liste_; }
    QLabel* meldung() const { return meldung_; }
    QLabel* tagesanzeige() const;  // the day's come and go line
    day::forms::Tagesansicht* tagesansicht() const { return tag_; }
    QPushButton* buchenKnopf() const { return buchen_; }
    const day::Terminalstempel& letzterStempel() const { return letzter_; }

    void quelleAnschliessen(ScanQuelle* quelle);
    // A reader on a serial line; false with the German reason in the window when the port does
    // not open (the terminal goes on with the keyboard).
    bool seriellAnschliessen(const QString& port);
    // The scan field's validation: the digit code closes, anything else is booked at once.
    void scannPruefen();
    // "Kommen / Gehen": the chosen person (tag4b: the user) books.
    void gewaehltBuchen();
    void personenLaden();

private:
    void buchen(const std::function<day::Terminalstempel()>& stempel);
    void zeigen(const day::Terminalstempel& st);
    void tagZeigen(qint64 person);

    db::Database& db_;
    std::unique_ptr<db::DataSession> session_;
    Terminalaufruf a_;
    QLineEdit* scann_ = nullptr;
    QListWidget* liste_ = nullptr;
    QLabel* meldung_ = nullptr;
    day::forms::Tagesansicht* tag_ = nullptr;
    QPushButton* buchen_ = nullptr;
    day::Terminalstempel letzter_;
};

// The barcode hand-over of terminal2: one `anmeldungterminal4` kept for the process
// (`oozeitding`); every later code goes straight into its scan field.
class Barcodeweiche {
public:
    using Fabrik = std::function<TerminalForm*()>;
    // The kept form (made by the factory when there is none or it was closed), shown, the code
    // scanned into it; null when the factory made none.
    static TerminalForm* uebergeben(const Fabrik& fabrik, const QString& code);
    static TerminalForm* offen();
    static void vergessen();

private:
    static QPointer<TerminalForm>& gehalten();
};

}  // namespace mivo::time::imports::forms
