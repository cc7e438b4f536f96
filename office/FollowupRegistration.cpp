#include "office/Registration.h"

#include "articles/ArtikelDienste.h"
#include "frame/core/AppContext.h"
#include "frame/nav/Subsystems.h"
#include "frame/reminders/ReminderPopup.h"
#include "office/Serientermine.h"
#include "office/Terminserie.h"
#include "sales/panels/Termine.h"

#include <QVariantList>

namespace mivo::office {

namespace {
db::Database* mandant() { return frame::appContext().tenant.database; }

QDate naechster(qint64 aufgabe, int grenze, const QDate& ab) {
    db::Database* db = mandant();
    return db ? naechsterTermin(*db, aufgabe, grenze, ab, QDate::currentDate()) : QDate();
}
}  // namespace

// Follow-ups, notes, appointment series, vehicles and tours: the headless hooks. The dialogs
// and forms are registered by the program's form files.
void registerFollowupServices() {
    frame::setNextAppointmentProvider(naechster);
    articles::artikelDienste().naechsterTermin = [](qint64 aufgabe, int grenze) { return naechster(aufgabe, grenze, QDate()); };
    sales::panels::setSerientermine([](const QDate& tag) {
        db::Database* db = mandant();
        return db ? serientermine(*db, tag) : std::vector<qint64>();
    });
    // The main window's reminder round asks for each of the next 14 days; the tasks of the day
    // come back as "nxid".
    nav::registerSubsystem(QStringLiteral("serientermine"), [](const QVariantMap& args, QVariantMap& answer) {
        db::Database* db = mandant();
        if (!db)
            return false;
        QVariantList ids;
        for (qint64 id : serientermine(*db, args.value(QStringLiteral("date")).toDate()))
            ids << id;
        answer.insert(QStringLiteral("nxid"), ids);
        return true;
    });
}

}  // namespace mivo::office
