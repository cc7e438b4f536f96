#include "purchase/bomoutputs/Stuecklistendruck.h"

#include "frame/core/AppContext.h"
#include "frame/dialogs/MessageService.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "purchase/orderbom/Auftragsstueckliste.h"
#include "schema/Fields.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QUuid>
#include <algorithm>

namespace mivo::purchase::bomoutputs {

namespace K = mivo::fields::stueckliste2;
namespace P = mivo::fields::person;
using db::Decimal;

namespace {

QString n(const char* t) { return QString::fromUtf8(t); }

QString zahl(const Decimal& d) {
    return d.normalized().shortest().replace(u'.', QLocale().decimalPoint());
}
QString datum(const QDate& d) { return d.isValid() && d.year() > 1 ? d.toString(frame::appContext().session.dateFormat) : QString(); }
QString ja(bool b) { return b ? QStringLiteral("+") : QStringLiteral("-"); }

QString kopierfehler(const QString& system) {
    return QStringLiteral(
               "Das Erstellen einer Kopie der Stückliste auf Ihrem Rechner ist fehlgeschlagen\n"
               "Dies kann mehrere Ursachen haben:\n"
               "1. Die Stückliste ist bereits geöffnet\n"
               "2. Sie verfügen nicht über ausreichend Rechte für diesen Vorgang\n"
               "Bitte Starten Sie den PC neu und versuchen es erneut, falls dies \n"
               "dann immer noch nicht funktioniert, wenden Sie sich bitte an Ihren SystemadministratorFehlermeldung vom System:\n") +
           system;
}

}  // namespace

Platzhalter kopfwerte(orderbom::Auftragsstueckliste& bom, const Decimal& summeGewicht) {
    const db::Cursor& k = bom.kopf();
    const int anzahl = k.value(n(K::st2_nmenge)).toInt();
    const QString bearbeiter = bom.session()
                                   .database()
                                   .scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", P::per_cname, P::kTable, P::per_nid),
                                           {k.value(n(K::st2_nbearb)).toInt()})
                                   .toString()
                                   .trimmed();
    return {
        {QStringLiteral("auftrag"), bom.auftragsnummer()},
        {QStringLiteral("kunde"), bom.kunde()},
        {QStringLiteral("auftragsbezeichnung"), k.value(n(K::st2_cbez)).toString().trimmed()},
        {QStringLiteral("zeichnung"), k.value(n(K::st2_czeichnung)).toString().trimmed()},
        {QStringLiteral("anzahl"), anzahl == 0 ? QStringLiteral("--") : QLocale().toString(anzahl)},
        {QStringLiteral("bearbeiter"), bearbeiter},
        {QStringLiteral("datum"), datum(k.value(n(K::st2_ddatum)).toDate())},
        {QStringLiteral("revision"), k.value(n(K::st2_crev)).toString().trimmed()},
        {QStringLiteral("abnahme"), ja(k.value(n(K::st2_labnahme)).toBool())},
        {QStringLiteral("zfp"), ja(k.value(n(K::st2_lfarb)).toBool())},
        {QStringLiteral("glühen"), ja(k.value(n(K::st2_lglueh)).toBool())},
        {QStringLiteral("ultraschall"), QString()},
        {QStringLiteral("sum_gewicht"), zahl(summeGewicht)},
    };
}

Platzhalter zeilenwerte(const orderbom::Rasterzeile& z) {
    return {
        {QStringLiteral("auswahl"), QString()},
        {QStringLiteral("pos"), z.pos.trimmed()},
        {QStringLiteral("menge"), zahl(z.menge)},
        {QStringLiteral("artikel"), z.artikel.trimmed()},
        {QStringLiteral("abmessungen"), z.abmessungen.trimmed()},
        {QStringLiteral("werkstoff"), z.werkstoff.trimmed()},
        {QStringLiteral("din"), z.din.trimmed()},
        {QStringLiteral("dispo"), z.dispo.trimmed()},
        {QStringLiteral("zeugnis"), z.zeugnis.trimmed()},
        {QStringLiteral("bearbeitungen"), z.bearbeitungen.trimmed()},
        {QStringLiteral("notiz"), z.notiz.trimmed()},
        {QStringLiteral("gesamtgewicht"), zahl(z.gesamtgewicht)},
        {QStringLiteral("fertauftrag"), z.fertauftrag.trimmed()},
        {n(mivo::fields::stueckliste::stu_lerledigt), ja(z.stu_lerledigt)},
    };
}

QString vorlagendatei() { return QDir(frame::appContext().paths.cdefpath).filePath(QStringLiteral("vorlagen/stückliste.xlsx")); }

std::optional<QString> mappeFuellen(const QString& vorlage, const Vorlagenfuellung& f, const std::function<void(const QString&)>& oeffnen) {
    // A folder of its own, so that a workbook still open from an earlier print is not in the way.
    const QString ordner = QDir::temp().filePath(QStringLiteral("yqb") + QUuid::createUuid().toString(QUuid::Id128).left(8));
    const QString ziel = QDir(ordner).filePath(QStringLiteral("stückliste.xlsx"));
    QFile quelle(vorlage);
    if (!QDir().mkpath(ordner) || !quelle.copy(ziel)) {
        frame::basemsgbox(kopierfehler(quelle.errorString()), frame::IconStop, QStringLiteral("Fehler"));
        return std::nullopt;
    }
    QFile::setPermissions(ziel, QFile::permissions(ziel) | QFileDevice::WriteOwner);
    const Mappenergebnis e = vorlageFuellen(ziel, f);
    if (e.positionsbereichFehlt) {
        frame::basemsgbox(QStringLiteral("Positionsbereich wurde nicht gefunden"), frame::IconStop, QStringLiteral("Abbruch"));
        return std::nullopt;
    }
    if (!e.ok) {
        frame::basemsgbox(e.fehler, frame::IconStop, QStringLiteral("Fehler"));
        return std::nullopt;
    }
    if (oeffnen)
        oeffnen(ziel);
    return ziel;
}

std::optional<QString> drucken(orderbom::Auftragsstueckliste& bom, const std::vector<orderbom::Rasterzeile>& raster, const QString& vorlage,
                               const Druckdialoge& dialoge) {
    const std::optional<Druckart> art = dialoge.art ? dialoge.art() : std::optional<Druckart>(Druckart::Stueckliste);
    if (!art)
        return std::nullopt;
    std::vector<orderbom::Rasterzeile> zeilen = raster;
    std::stable_sort(zeilen.begin(), zeilen.end(), [](const auto& a, const auto& b) {
        return a.stu_nsort != b.stu_nsort ? a.stu_nsort < b.stu_nsort : a.pos < b.pos;
    });
    if (*art == Druckart::Fertigungsueberwachung) {
        const auto haken = dialoge.abhaken ? dialoge.abhaken(zeilen) : std::optional<std::vector<bool>>(std::vector<bool>(zeilen.size(), true));
        if (!haken)
            return std::nullopt;
        std::vector<orderbom::Rasterzeile> gewaehlt;
        for (std::size_t i = 0; i < zeilen.size(); ++i)
            if (i < haken->size() && (*haken)[i])
                gewaehlt.push_back(zeilen[i]);
        zeilen = std::move(gewaehlt);
    }
    Decimal summe;
    for (const auto& z : zeilen)
        summe = Decimal::add(summe, z.gesamtgewicht).value_or(summe);

    Vorlagenfuellung f;
    f.kopf = kopfwerte(bom, summe);
    f.kopf.insert(QStringLiteral("ctitel"), druckarten()[*art == Druckart::Stueckliste ? 0 : 1]);
    for (const auto& z : zeilen)
        f.zeilen.push_back({zeilenwerte(z), *art == Druckart::Fertigungsueberwachung && z.stu_lerledigt});
    return mappeFuellen(vorlage, f, dialoge.oeffnen);
}

}  // namespace mivo::purchase::bomoutputs
