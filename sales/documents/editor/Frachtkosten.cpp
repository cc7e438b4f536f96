#include "sales/documents/editor/Frachtkosten.h"

#include "frame/dialogs/MessageService.h"
#include "frame/dialogs/NichtVerfuegbar.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "sales/documents/editor/BelegformDienste.h"
#include "sales/documents/editor/SalesDocument.h"
#include "sales/documents/editor/Transportverteilung.h"
#include "sales/shipping/Transportkosten.h"
#include "schema/Fields.h"

#include <QRegularExpression>
#include <QSqlQuery>

namespace mivo::sales {

namespace F = mivo::fields;
namespace A = F::auftrag;
namespace Ad = F::adresse;
namespace Z = F::auftragzusatz;

namespace {

QString n(const char* name) { return QString::fromUtf8(name); }

void fehler(const char* text, int icon = 0) { frame::basemsgbox(QString::fromUtf8(text), frame::ButtonsOk | icon, QStringLiteral("Fehler")); }

}  // namespace

Transportziel transportzielVorschlag(SalesDocument& doc) {
    db::Cursor& beleg = doc.auftrag();
    const QString block = beleg.value(n(A::auf_mans)).toString();
    if (!block.trimmed().isEmpty()) {
        static const QRegularExpression vierZiffern(QStringLiteral("^\\d{4}"));
        static const QRegularExpression ziffern(QStringLiteral("^\\d+"));
        Transportziel z{{}, QStringLiteral("D")};
        for (const QString& zeile : block.split(QRegularExpression(QStringLiteral("\r\n|\r|\n"))))
            if (vierZiffern.match(zeile).hasMatch())
                z.plz = ziffern.match(zeile).captured();
        return z;
    }
    const qint64 kunde = beleg.value(n(A::auf_nadrid)).toInt();
    if (kunde <= 0)
        return {};
    db::Database& database = doc.session().database();
    QSqlQuery q = database.exec(db::sqlText(u"SELECT {}, {} FROM {} WHERE {} = ?", Ad::adr_cplz, Ad::adr_cland, Ad::kTable, Ad::adr_nid),
                                {kunde});
    if (!q.next())
        return {};
    const QString land = q.value(1).toString().trimmed();
    return {q.value(0).toString().trimmed(), land.isEmpty() ? QStringLiteral("D") : land};
}

bool frachtkostenBerechnen(SalesDocument& doc) {
    db::Cursor& beleg = doc.auftrag();
    const qint64 vsdid = beleg.value(n(A::auf_nvsdid)).toInt();
    if (vsdid <= 0) {
        fehler(kKeineVersandart);
        return false;
    }
    db::Database& database = doc.session().database();
    const std::vector<transport::Preisstufe> stufen = transport::preisstufen(database, vsdid);
    if (stufen.empty()) {
        fehler(kKeineTransportkosten);
        return false;
    }
    const auto& eingabe = belegformDienste().inputtransport;
    if (!eingabe) {
        frame::nichtVerfuegbar("inputtransport", QStringLiteral("Eingabe Postleitzahl und Land nicht verfügbar"), frame::IconExclamation);
        return false;
    }
    const Transportziel vorschlag = transportzielVorschlag(doc);
    const std::optional<QString> antwort = eingabe(doc, vorschlag.plz, vorschlag.land);
    if (!antwort)
        return false;  // cancelled
    const qsizetype komma = antwort->indexOf(QLatin1Char(','));
    const QString plz = (komma < 0 ? *antwort : antwort->left(komma)).trimmed();
    const QString land = komma < 0 ? QString() : antwort->mid(komma + 1).trimmed();
    if (plz.isEmpty() && land.isEmpty()) {
        fehler(kKeineAngabe, frame::IconExclamation);
        return false;
    }
    db::Cursor* zusatz = doc.findCursor(SalesDocument::kZusatz);
    const db::Decimal gewicht = zusatz && !zusatz->eof() ? zusatz->value(n(Z::afz_ngesgew)).toDecimal() : db::Decimal();
    const transport::Preis preis = transport::transportpreis(stufen, plz, land, gewicht);
    if (!preis.preis) {
        frame::basemsgbox(preis.fehler, frame::ButtonsOk | frame::IconStop, QString::fromUtf8(transport::kTitel));
        return false;
    }
    const db::Value neu = db::Value::numeric(*preis.preis, 2);
    if (!(beleg.value(n(A::auf_ntk)) == neu))
        beleg.setValue(n(A::auf_ntk), neu);
    if (transportVerteilen(doc, Verteilung::NachGewicht))
        doc.stand.lpricechanged = true;
    return true;
}

}  // namespace mivo::sales
