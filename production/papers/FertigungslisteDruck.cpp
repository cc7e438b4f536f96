#include "frame/dialogs/NichtVerfuegbar.h"
#include "production/papers/Fertigungsliste.h"

#include "frame/core/GlobalSettings.h"
#include "frame/dialogs/MessageService.h"
#include "output/PrintContext.h"
#include "output/ReportRun.h"
#include "platform/hooks/HookCatalog.h"
#include "platform/report/Rows.h"
#include "schema/Fields.h"

namespace mivo::production::papers {

namespace {

Fertiglistendienste& ablage() {
    static Fertiglistendienste d;
    return d;
}
const hooks::Declaration kHooks("production::papers::fertiglistendienste",
                                {MIVO_HOOK(ablage(), frage), MIVO_HOOK(ablage(), logi), MIVO_HOOK(ablage(), details),
                                 MIVO_HOOK(ablage(), kalkulationsdruck)});

}  // namespace

void setFertiglistendienste(Fertiglistendienste dienste) { ablage() = std::move(dienste); }
const Fertiglistendienste& fertiglistendienste() { return ablage(); }

expr::Value Fertigliste::wert(std::size_t zeile, const QString& name) const {
    if (const int i = spalte(name); i >= 0)
        return zeilen[zeile][std::size_t(i)];
    if (const int k = int(kopfspalten.indexOf(name)); k >= 0)
        return kopf[std::size_t(k)];
    return {};
}

report::Rows berichtszeilen(const Fertigliste& liste) {
    report::Rows rows(QStringLiteral("curbericht"), liste.spalten + liste.kopfspalten);
    for (const std::vector<expr::Value>& z : liste.zeilen) {
        std::vector<expr::Value> w;
        w.reserve(z.size() + liste.kopf.size());
        w.insert(w.end(), z.begin(), z.end());
        w.insert(w.end(), liste.kopf.begin(), liste.kopf.end());
        rows.addRow(std::move(w));
    }
    return rows;
}

void berichtswerte(const Fertigliste& liste, output::PrintContext& druck) {
    // The production order a job ticket is for; the production list itself has none.
    druck.values.set(QString::fromLatin1(kFertigungsauftragWert), expr::Value(QString()));
    for (const auto& [name, wert] : liste.variablen)
        druck.values.set(name, wert);
    druck.values.setArray(QStringLiteral("aruestlohn"), liste.aruestlohn);
}

bool listeDrucken(const Fertigliste& liste, output::PrintContext& druck, int nformat) {
    if (liste.zeilen.empty()) {
        frame::basemsgbox(QStringLiteral("Keine Daten vorhanden"), frame::IconStop);
        return false;
    }
    const report::Rows rows = berichtszeilen(liste);
    berichtswerte(liste, druck);
    output::ReportData data;
    data.rows = &rows;
    output::ReportArgs args;
    args.creport = QStringLiteral("reports\\") + liste.bericht;
    args.nformat = nformat;
    return output::prg_report(druck, data, args);
}

bool fertigliste(db::DataSession& session, const FertiglisteAufruf& aufruf, Fertiglistenlauf& lauf, output::PrintContext& druck) {
    std::optional<Fertigliste> liste = fertiglisteBauen(session, aufruf, lauf);
    if (!liste)
        return false;
    if (liste->art == Fertigliste::Art::Abgegeben || liste->art == Fertigliste::Art::Details)
        return true;
    // The calculation print and the job tickets continue from the table built here.
    const bool lohnschein = frame::getglobsetting(QStringLiteral("Lohnschein verwenden"), QStringLiteral("0")).trimmed() == QLatin1String("1");
    if (aufruf.kalkulation || lohnschein) {
        const Fertiglistendienste& d = fertiglistendienste();
        if (!d.kalkulationsdruck) {
            frame::nichtVerfuegbar("kalkulationsdruck",
                                   aufruf.kalkulation ? QStringLiteral("Kalkulationsdruck nicht verfügbar")
                                                      : QStringLiteral("Lohnscheine nicht verfügbar"),
                                   frame::IconExclamation);
            return false;
        }
        return d.kalkulationsdruck(session, *liste, aufruf, druck);
    }
    listeDrucken(*liste, druck, aufruf.drucken ? -2 : 0);
    return true;
}

std::optional<Fertigliste> stufenliste(db::DataSession& session, qint64 adtid, qint64 stufe) {
    namespace S = mivo::fields::stueckliste;
    namespace Sol = mivo::fields::sollzeit;
    Fertiglistenlauf lauf;
    lauf.arten = Artenwahl{true, true, 1};
    lauf.ohneKategorien = QSet<QString>();
    FertiglisteAufruf a;
    a.adtid = adtid;
    std::optional<Fertigliste> liste = fertiglisteBauen(session, a, lauf);
    if (!liste || liste->art != Fertigliste::Art::Liste)
        return liste;
    const int iTyp = liste->spalte(QStringLiteral("typ")), iFer = liste->spalte(QString::fromUtf8(Sol::sol_nferid)),
              iZeile = liste->spalte(QString::fromUtf8(Sol::sol_nstuid)), iNid = liste->spalte(QString::fromUtf8(S::stu_nid));
    QSet<qint64> zeilen;
    std::vector<std::vector<expr::Value>> behalten;
    for (const std::vector<expr::Value>& z : liste->zeilen)
        if (z[std::size_t(iTyp)].asDecimal() == Decimal(2) && z[std::size_t(iFer)].isNumber() && z[std::size_t(iFer)].asDecimal() == Decimal(stufe))
            zeilen.insert(z[std::size_t(iZeile)].asDecimal().toInt64().value_or(0));
    for (std::vector<expr::Value>& z : liste->zeilen) {
        const bool zeit = z[std::size_t(iTyp)].asDecimal() == Decimal(2);
        const bool ja = zeit ? z[std::size_t(iFer)].isNumber() && z[std::size_t(iFer)].asDecimal() == Decimal(stufe)
                             : zeilen.contains(z[std::size_t(iNid)].asDecimal().toInt64().value_or(0));
        if (ja)
            behalten.push_back(std::move(z));
    }
    liste->zeilen = std::move(behalten);
    return liste;
}

}  // namespace mivo::production::papers
