// A workstation receiving a purchase order, in a process of its own:
//   receipt_worker sqlite|postgres <target> <document> <quantity> <user> [neu|korrektur] [ja|nein]
// Builds the receipt list and types the quantity into every position: "neu" (the default) into
// the row that takes a new delivery, "korrektur" into the position's first row, its stored
// delivery. Prints "bereit", waits for a line and saves, answering a question with "ja" (the
// default) or "nein". Prints "ok", or "refused <text>" when nothing was saved, then
// " | gefragt <text>" for a question asked and " | jetzt <quantities>" with the first row of
// each position as the list shows it afterwards.
#include "frame/core/AppContext.h"
#include "frame/dialogs/ScriptedMessageService.h"
#include "platform/db/Database.h"
#include "purchase/Registration.h"
#include "sales/documents/Registration.h"
#include "schema/Registry.h"
#include "stock/Registration.h"
#include "purchase/receipt/EingangSpeichern.h"
#include "tests/support/WorkerConnection.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QThread>

#include <cstdio>
#include <iostream>
#include <string>

using namespace mivo;
using namespace mivo::purchase::receipt;

namespace {

std::unique_ptr<EingangListe> liste(db::Database& database, qint64 besid, const db::Decimal& menge, int user, bool korrektur) {
    EingangKopf kopf;
    kopf.lsnr = QStringLiteral("LS-%1").arg(user);
    kopfLagerort(database, kopf);
    auto l = std::make_unique<EingangListe>(database, listeAufbauen(database, besid, kopf, false, user), user, QStringLiteral("Platz"));
    l->kopf = kopf;
    qint64 zuletzt = 0;
    for (std::size_t i = 0; i < l->zeilen().size(); ++i) {
        const EingangZeile& z = l->zeilen()[i];
        if (z.bdtid == zuletzt)
            continue;
        if (korrektur || (!z.lieferZeile() && !z.uebernahme && z.liefermenge.isZero())) {
            zuletzt = z.bdtid;
            l->mengeGeaendert(int(i), menge, true);
        }
    }
    return l;
}

QString erste(const EingangListe& l) {
    QStringList out;
    qint64 zuletzt = 0;
    for (const EingangZeile& z : l.zeilen())
        if (z.bdtid != zuletzt) {
            zuletzt = z.bdtid;
            out << z.liefermenge.normalized().toString();
        }
    return out.join(u' ');
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 6 || args.size() > 8) {
        std::fprintf(stderr, "usage: receipt_worker sqlite|postgres <target> <document> <quantity> <user> [neu|korrektur] [ja|nein]\n");
        return 2;
    }
    const std::optional<db::ConnectionInfo> connection = test::workerConnection(args[1], args[2]);
    if (!connection)
        return 3;
    QTemporaryDir daten;
    frame::appContext().paths.cdatapath = daten.path();
    stock::registerStockServices();
    sales::registerDocumentServices();
    purchase::registerPurchaseServices();
    frame::ScriptedMessageService messages;
    const bool korrektur = args.value(6) == u"korrektur";
    const bool nein = args.value(7) == u"nein";
    auto database = db::Database::open(*connection);
    database->setCatalog(&schema::Registry::instance());
    const qint64 besid = args[3].toLongLong();
    const db::Decimal menge = *db::Decimal::parse(args[4]);
    const int user = args[5].toInt();
    const std::optional<EingangBeleg> beleg = belegLesen(*database, besid);
    if (!beleg)
        return 4;
    auto l = liste(*database, besid, menge, user, korrektur);
    std::printf("bereit\n");
    std::fflush(stdout);
    std::string zeile;
    std::getline(std::cin, zeile);
    stock::StockContext ctx;
    ctx.database = database.get();
    ctx.userId = user;
    SpeicherErgebnis r;
    QString gefragt;
    // A save that could not get the database at all is tried again; one that was told why not is not.
    for (int versuch = 0; versuch < 40; ++versuch) {
        messages.answerMessage(nein ? frame::ResultNo : frame::ResultYes);
        const int vorher = int(messages.shownTexts().size());
        r = wareneingangSpeichern(ctx, *beleg, *l, {});
        for (int i = vorher; i < messages.shownTexts().size(); ++i)
            if (messages.shownTexts()[i].contains(QStringLiteral("Möchten Sie trotzdem speichern?")))
                gefragt = messages.shownTexts()[i];
        if (r.gespeichert || r.neuGelesen)
            break;
        QThread::msleep(50);
    }
    QString text = r.gespeichert && r.abgelehnt.isEmpty() ? QStringLiteral("ok")
                                                          : QStringLiteral("refused ") + (r.fehler + r.abgelehnt.join(u' '));
    if (!gefragt.isEmpty())
        text += QStringLiteral(" | gefragt ") + gefragt;
    if (r.neuGelesen)
        text += QStringLiteral(" | jetzt ") + erste(*l);
    std::printf("%s\n", qPrintable(text.simplified()));
    return 0;
}
