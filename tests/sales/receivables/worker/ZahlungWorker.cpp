// A second workstation booking a payment, in a process of its own:
//   zahlung_worker sqlite|postgres <target> <payment> <document>
// Builds the payment's list with the document as the form does (as a new payment), prints
// "bereit", waits for a line on stdin, books every row ticked and prints "gebucht", "busy" (the
// engine's lock wait ran out: refused, nothing written) or "error <text>". Questions are answered
// No, every other message OK.
#include "frame/core/AppContext.h"
#include "frame/dialogs/HeadlessMessageService.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/StoredValues.h"
#include "frame/data/StandardHooks.h"
#include "sales/documents/Auftragswert.h"
#include "sales/receivables/OffenePosten.h"
#include "sales/receivables/ZahlungBuchen.h"
#include "sales/receivables/Zuordnung.h"
#include "schema/Registry.h"
#include "tests/support/WorkerConnection.h"

#include <QCoreApplication>
#include <QDate>
#include <QTextStream>
#include <cstdio>
#include <iostream>
#include <string>

using namespace mivo;

namespace {

class Antworten : public frame::HeadlessMessageService {
public:
    int messageBox(const frame::MessageBoxRequest& r) override {
        return (r.type & 0xf) == frame::ButtonsYesNo ? frame::ResultNo : frame::ResultOk;
    }
};

QDate datum(const QVariant& v) {
    return v.typeId() == QMetaType::QDate ? v.toDate() : QDate::fromString(v.toString().left(10), Qt::ISODate);
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 5) {
        std::fprintf(stderr, "usage: zahlung_worker sqlite|postgres <target> <payment> <document>\n");
        return 2;
    }
    const std::optional<db::ConnectionInfo> connection = test::workerConnection(args[1], args[2]);
    if (!connection)
        return 3;
    const db::ConnectionInfo info = *connection;
    const qint64 zah = args[3].toLongLong();
    QTextStream out(stdout);
    Antworten antworten;
    frame::setMessageService(&antworten);
    try {
        auto database = db::Database::open(info);
        database->setCatalog(&schema::Registry::instance());
        frame::ScopedAppContext context;
        context.context().tenant.database = database.get();
        context.context().user.nuserlogin = 7;
        db::DataSession session(*database);
        frame::attachStandardHooks(session, 7);
        const auto wert = [&](const char* f) {
            return database->scalar(QStringLiteral("SELECT \"%1\" FROM \"zahlungen\" WHERE \"zah_nid\" = ?").arg(QLatin1String(f)), {zah});
        };
        sales::Zahlungseinstellungen einstellungen;
        sales::ListenAnfrage a;
        a.zahId = zah;
        a.neu = true;
        a.mrg = args[4];
        a.zahler = wert("zah_nadrid").toLongLong();
        a.datum = datum(wert("zah_ddatum"));
        sales::Zuordnung z;
        z.zeilen = sales::offenePostenAufbauen(*database, a, einstellungen);
        z.betraege.betrag = db::storedDecimal(wert("zah_nbetrag"));
        z.auftragswert = [&](qint64 id) { return sales::getauftragswert(*database, id); };
        z.zahlungstabelle = einstellungen.zahlungstabelle;
        if (!z.zeilen.empty())
            z.schritt(0, true);
        for (int i = 0; i < int(z.zeilen.size()); ++i)
            z.ankreuzen(i, true);
        out << "bereit\n";
        out.flush();
        std::string zeile;
        std::getline(std::cin, zeile);
        try {
            const sales::Zahlungsdaten d{zah, a.datum, a.zahler, QStringLiteral("Becker"), wert("zah_ctext").toString()};
            const bool ok = sales::zahlungBuchen(session, z, d, einstellungen).gebucht;
            out << (ok ? "gebucht" : "abgelehnt") << '\n';
        } catch (const db::DbError& e) {
            out << (e.kind() == db::DbErrorKind::Lock ? QStringLiteral("busy") : QStringLiteral("error ") + e.message().simplified())
                << '\n';
        }
    } catch (const std::exception& e) {
        out << "error " << QString::fromUtf8(e.what()).simplified() << '\n';
        return 1;
    }
    return 0;
}
