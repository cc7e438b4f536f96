#include "office/Registration.h"

#include "articles/ArtikelDienste.h"
#include "frame/core/AppContext.h"
#include "frame/nav/Subsystems.h"
#include "frame/reminders/ReminderPopup.h"
#include "office/Serientermine.h"
#include "office/Terminserie.h"
#include "sales/panels/Termine.h"

#include <QVariantList>

#include <algorithm>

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
    // The tasks of the day "date" come back as "nxid". With "tage" (the main window's reminder
    // round asks for the next 14 days at every activation) the series are read once for all
    // those days, each day's tasks in "tage".
    nav::registerSubsystem(QStringLiteral("serientermine"), [](const QVariantMap& args, QVariantMap& answer) {
        db::Database* db = mandant();
        if (!db)
            return false;
        const QDate ab = args.value(QStringLiteral("date")).toDate();
        const int tage = std::max(1, args.value(QStringLiteral("tage"), 1).toInt());
        const std::vector<Serienregel> serien = alleSerien(*db);
        QVariantList jeTag;
        for (int tag = 0; tag < tage; ++tag) {
            QVariantList ids;
            for (qint64 id : serientermine(serien, ab.addDays(tag)))
                ids << id;
            jeTag << QVariant(ids);
        }
        answer.insert(QStringLiteral("nxid"), jeTag.value(0));
        if (args.contains(QStringLiteral("tage")))
            answer.insert(QStringLiteral("tage"), jeTag);
        return true;
    });
}

}  // namespace mivo::office
