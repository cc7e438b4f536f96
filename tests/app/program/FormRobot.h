#pragma once
// The form robot: opens one registered entry form as its callers do and drives it as a user
// does (key events into every enabled box, Tab, the form's own OK).

#include <QMap>
#include <QString>
#include <QVariantMap>
#include <QStringList>
#include <QVariantList>

#include <functional>
#include <map>
#include <vector>

namespace mivo::db {
class Database;
}
namespace mivo::frame {
class ScriptedMessageService;
}

namespace mivo::test {

struct RobotBefund {
    bool geoeffnet = false;
    QString grund;        // why it did not open (the message it gave)
    QStringList fehler;   // lost entries, "nicht verfügbar", English captions, boxes taking no focus,
                          // windows beyond 1366×768, controls outside, cut captions, dead buttons
    QStringList hinweise; // what a user would notice besides: messages on typing or OK, windows closed
    int getippt = 0;      // boxes typed into
};

// Opens `form` with the caller values `werte`, drives every shown window it opens and closes
// them again. A screenshot of each window goes into `bilder` when it is set.
// `antworten` scripts the answers a user gives to the questions of the opening.
// `Nachschlagen` drives only the lookup boxes: each enabled, its type in the registry, the first
// row of its list picked (an empty table of the tenant `mandant` gets a row first).
struct RobotAufruf;
enum class RobotArt { Tippen, Nachschlagen };
RobotBefund formularFahren(const QString& form, const QVariantList& werte, bool modal, const QString& bilder = {},
                           const RobotAufruf* aufruf = nullptr, RobotArt art = RobotArt::Tippen, db::Database* mandant = nullptr);

// The rows of the robot's tenant that forms are opened on: one of each master and document.
struct RobotStamm {
    db::Database* db = nullptr;
    qint64 kunde = 0;        // adresse, a customer
    qint64 lieferant = 0;    // adresse, a supplier
    qint64 einheit = 0;      // mengeneinheit "Stk"
    qint64 artikel = 0;      // artikel "A-0001"
    qint64 person = 1;       // person ADMIN, the first user
    qint64 auftrag = 0;      // auftrag: an order of the customer (kind 11)
    qint64 auftragspos = 0;  // auftragdetail: its one position
    qint64 bestellung = 0;   // bestell: an order to the supplier
    qint64 bestellpos = 0;   // bestelldetails: its one position

    // A further row a form's call needs; its key.
    qint64 zeile(const char* tabelle, const QVariantMap& werte);
};
void stammAnlegen(RobotStamm& stamm);

// How a form that needs its caller's values is opened: from the master rows (or rows the
// entry adds for itself). A form that cannot be driven here names why in `nichtFahrbar`.
struct RobotAufruf {
    QString form;
    std::function<QVariantList(RobotStamm&)> werte;
    bool modal = false;
    const char* nichtFahrbar = nullptr;
    // The answers to the questions the opening asks (an order number, a period ...).
    std::function<void(frame::ScriptedMessageService&)> antworten;
    // A registered name that prints or hands over without a window of its own: it is called and
    // must say nothing of a missing function.
    bool ohneFenster = false;
    // What is typed into a box (by object name) where only a stored entry is a valid value,
    // such as an article number.
    QMap<QString, QString> eingaben;
    // Buttons (by caption) whose function needs a neighbour that does not exist here (a
    // machine's controller, a mail server): they may say so; the value says which and why.
    QMap<QString, QString> ohneNachbar;
    // Lookup boxes (by name) that stay disabled or read-only on opening, and why.
    QMap<QString, QString> gesperrt;
};
// Every form's call by its lower-case name, gathered from the tables below; a form none names
// opens without caller values.
const std::map<QString, RobotAufruf>& robotAufrufe();
// The calls, one table per area of the program.
std::vector<RobotAufruf> verkaufAufrufe();
std::vector<RobotAufruf> einkaufAufrufe();
std::vector<RobotAufruf> zeitAufrufe();
std::vector<RobotAufruf> bueroAufrufe();

}  // namespace mivo::test
