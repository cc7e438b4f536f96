#include "sales/print/Druckbestaetigung.h"

#include "frame/dialogs/MessageService.h"
#include "frame/procs/Guarantees.h"
#include "sales/print/Drucklauf.h"
#include "sales/print/Druckfolgen.h"
#include "sales/print/DrucklaufDaten.h"
#include "schema/Fields.h"
#include <algorithm>

namespace mivo::sales::print {

namespace {

bool in(int typ, std::initializer_list<int> list) { return std::find(list.begin(), list.end(), typ) != list.end(); }
QString t(const char* text) { return QString::fromUtf8(text); }

}  // namespace

bool nurGezeigt(const Druckfolge& f) {
    return (f.nformat == 0 || f.nformat == 7) && f.kontext.print.copies.ngedruckt == 1;
}
bool druckBestaetigt(const DruckKontext& k) { return k.lausdruckok == 2; }

bool bestaetigen(DruckKontext& k, const QString& frage) {
    if (k.lausdruckok == 0)
        k.lausdruckok = frame::basemsgbox(frage, frame::ButtonsYesNo + frame::IconQuestion, t("OK")) == frame::ResultYes ? 2 : 1;
    return k.lausdruckok == 2;
}

QString bestaetigungsfrage(const Druckfolge& f) {
    const int typ = f.dialog.nstatus;
    const int status2 = f.eintrag.status2;
    QStringList z{t("Ausdruck OK?"), QString(), t("Wenn Sie diese Frage mit 'Ja' beantworten, "), QString(),
                  t("- wird eine Aktivität bei dem jeweiligen Vorgang eingetragen")};
    if (f.kontext.setting(t("TIFAnlegen")) == QLatin1String("1") && status2 > 0 &&
        in(typ, {10, 11, 13, 51, 9013, 12, 19, 2012, 3012, 5012}))
        z << t("- wird dieses Dokument auch an Ihr DMS-System (z.B. ELO) übertragen");
    if (in(typ, {13, 9013}))
        z << t("- Rechnungen werden für die weitere Bearbeitung gesperrt");
    if (typ == 51 && f.kontext.setting(t("Nur gesperrte Rechnungen an FiBu")) == QLatin1String("1"))
        z << t("- Gutschriften werden für die weitere Bearbeitung gesperrt");
    if (in(typ, {12, 19, 119, 112}))
        z << QStringLiteral("- %1 wird auf bearbeitet gesetzt").arg(f.kontext.cTitel);
    if (f.dialog.wiedervorlage)
        z << t("- Ihre Wiedervorlage wird angelegt");
    if (typ == 1214)
        z << t("- Lagerbuchungen werden durchgeführt") << t("- Beistell-Lieferschein wird auf Erledigt gesetzt");
    if (in(typ, {12, 19}) && status2 > 0) {
        for (const GedruckterDatensatz& d : f.datensaetze)
            if (!sitzungsZeile(f.session, t("bestell"), d.interneId))
                frame::basemsgbox(t("nicht gefunden"));
        if (status2 == 1)
            z << t("- das Bestelldatum wird aktualisiert");
        else if (status2 == 2)
            z << t("- das Lieferterminanmahnung wird bei der Bestellung eingetragen");
    }
    return z.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

void bestaetigungNachDatensaetzen(Druckfolge& f) {
    DruckKontext& k = f.kontext;
    const int typ = f.dialog.nstatus;
    const bool ausgegeben = !nurGezeigt(f) && !f.nichtsAusgegeben;
    if (in(typ, {9, 14, 114}))
        k.lausdruckok = ausgegeben ? 2 : 1;
    if (f.hatAufid && k.lausdruckok == 0 && ausgegeben) {
        const QString frage = bestaetigungsfrage(f);
        if (k.setting(t("druckok")) == QLatin1String("1"))
            k.lausdruckok = 2;
        else
            bestaetigen(k, frage);
    }
    if (typ == 8000 && druckBestaetigt(k) && f.dialog.nid != 0) {
        namespace G = mivo::fields::buergschaft;
        static const char* const felder[] = {G::brg_lantrag_mst2, G::brg_lurkunde_mst3, G::brg_lrfurkunde_mst4, G::brg_lrgurkunde_mst5};
        const int s = f.eintrag.status2;
        if (s >= 1 && s <= 4)
            frame::setMeilenStein(f.session, t(felder[s - 1]), 0, f.dialog.nid, true);
    }
}

}  // namespace mivo::sales::print
