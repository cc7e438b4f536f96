#include "purchase/bomlists/Tabellenexport.h"

#include "frame/core/AppContext.h"
#include "frame/dialogs/MessageService.h"
#include "platform/db/DataSession.h"
#include "purchase/bomoutputs/Stuecklistendruck.h"
#include "purchase/orderbom/Belegzeilen.h"

#include <QLocale>
#include <QHash>

namespace mivo::purchase::bomlists {

using db::Decimal;

bomoutputs::Vorlagenfuellung exportfuellung(const Exportdaten& daten, const std::vector<const Exportzeile*>& zeilen, bool alleGewaehlt,
                                            const QDate& heute) {
    Decimal summe;
    for (const Exportzeile* z : zeilen)
        summe = Decimal::add(summe, z->zeile.gesamtgewicht).value_or(summe);
    const Exportkopf* erster = daten.koepfe.empty() ? nullptr : &daten.koepfe.front();
    bomoutputs::Vorlagenfuellung f;
    f.kopf = {
        {QStringLiteral("auftrag"), erster ? erster->auftrag : QString()},
        {QStringLiteral("kunde"), erster ? erster->kunde : QString()},
        {QStringLiteral("auftragsbezeichnung"), QStringLiteral("Gesamtliste")},
        {QStringLiteral("zeichnung"), QString()},
        {QStringLiteral("bearbeiter"), QString()},
        {QStringLiteral("anzahl"), QString()},
        {QStringLiteral("revision"), QString()},
        {QStringLiteral("datum"), heute.toString(frame::appContext().session.dateFormat)},
        {QStringLiteral("abnahme"), QStringLiteral("-")},
        {QStringLiteral("ultraschall"), QStringLiteral("-")},
        {QStringLiteral("glühen"), QStringLiteral("-")},
        {QStringLiteral("farbeindringung"), QStringLiteral("-")},
        {QStringLiteral("zfp"), QStringLiteral("-")},
        {QStringLiteral("ctitel"), bomoutputs::druckarten()[alleGewaehlt ? 0 : 1]},
        {QStringLiteral("sum_gewicht"), summe.normalized().shortest().replace(u'.', QLocale().decimalPoint())},
    };
    for (const Exportzeile* z : zeilen)
        f.zeilen.push_back({bomoutputs::zeilenwerte(z->zeile), false});
    return f;
}

std::optional<QString> tabellenexport(db::DataSession& session, const std::vector<qint64>& kopfIds,
                                      const std::vector<orderbom::Dispocode>& codes, const QString& vorlage, const Exportdialoge& dialoge) {
    const Exportdaten daten = exportdaten(session.database(), kopfIds, codes);
    if (daten.zeilen.empty()) {
        frame::basemsgbox(QStringLiteral("Keine Stücklistenpositionen vorhanden"), frame::IconInformation, QStringLiteral("mivo"));
        return std::nullopt;
    }
    std::vector<const orderbom::Rasterzeile*> angebot;
    QHash<qint64, const Exportzeile*> nachId;
    for (const Exportzeile& z : daten.zeilen) {
        angebot.push_back(&z.zeile);
        nachId.insert(z.zeile.stu_nid, &z);
    }
    orderbom::auswahlFuellen(session, angebot);
    if (dialoge.auswaehlen && !dialoge.auswaehlen(session))
        return std::nullopt;
    std::vector<const Exportzeile*> gewaehlt;
    for (const qint64 id : orderbom::angekreuzt(session))
        if (const Exportzeile* z = nachId.value(id, nullptr))
            gewaehlt.push_back(z);
    if (gewaehlt.empty())
        return std::nullopt;
    return bomoutputs::mappeFuellen(vorlage, exportfuellung(daten, gewaehlt, gewaehlt.size() == daten.zeilen.size(), QDate::currentDate()),
                                    dialoge.oeffnen);
}

}  // namespace mivo::purchase::bomlists
