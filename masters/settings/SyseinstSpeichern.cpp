/*
 * Runs the save of the system settings form as one fixed sequence: the checks, the question about
 * conflicts, then the switches, the pages and the resource check. The first failing step shows its
 * message and returns false. There is no rollback: what earlier steps wrote stays, and for the
 * switches stand.bekannt is updated along with the writes, so that a repeated save compares
 * against what this form last stored.
 */
#include "masters/settings/SyseinstSpeichern.h"

#include "frame/core/AppContext.h"
#include "frame/core/GlobalSettings.h"
#include "frame/dialogs/MessageService.h"
#include "masters/settings/Einstellungsdateien.h"
#include "masters/settings/Ressourcenpruefung.h"

namespace mivo::masters::settings {

namespace {

const QString kTitel = QStringLiteral("Systemeinstellungen");

// Returns false so that a caller can show the message and leave the save in one statement.
bool melden(const QString& text) {
    frame::basemsgbox(text, frame::IconExclamation, kTitel);
    return false;
}

QString schreiben(Schalterstand& stand, const Schalterplan& plan) {
    // Feature switches first, then the global ones, each in catalogue order.
    for (const Ablage ablage : {Ablage::Test, Ablage::Global})
        for (const Schreibzeile& z : plan.schreiben) {
            const Schalter& s = stand.zeilen[std::size_t(z.zeile)];
            if (s.ablage != ablage)
                continue;
            const bool test = ablage == Ablage::Test;
            if (!frame::saveglobsetting(s.tag, z.wert, {}, test))
                return QStringLiteral("Die Einstellung %1 konnte nicht in die Datei %2 geschrieben werden. Die weiteren "
                                      "Einstellungen wurden nicht gespeichert.")
                    .arg(s.tag, test ? frame::gettestfile() : frame::globalSettingsFile());
            // Updated row by row, so that after a failure further on the rows already written no
            // longer count as changed.
            stand.bekannt[std::size_t(z.zeile)] = z.wert;
        }
    return {};
}

}  // namespace

bool syseinstSpeichern(db::Database& db, Schalterstand& stand, const std::vector<Seitenschritt>& seiten) {
    for (const Seitenschritt& seite : seiten)
        if (seite.pruefen)
            if (const QString fehler = seite.pruefen(); !fehler.isEmpty())
                return melden(fehler);
    const Schalterplan plan = schalterPlanen(stand);
    for (const QString& datei : {frame::gettestfile(), frame::globalSettingsFile()})
        if (const QString fehler = dateiNichtBeschreibbar(datei); !fehler.isEmpty())
            return melden(fehler + QStringLiteral(" Es wurde nichts gespeichert."));
    // No is the preselected button, so confirming the box by keyboard alone does not save over the
    // other changes.
    if (const QString frage = konfliktFrage(stand, plan); !frage.isEmpty() &&
        frame::basemsgbox(frage, frame::ButtonsYesNo | frame::IconQuestion | frame::DefaultButton2, kTitel) != frame::ResultYes)
        return false;

    if (const QString fehler = schreiben(stand, plan); !fehler.isEmpty())
        return melden(fehler);
    for (const Seitenschritt& seite : seiten)
        if (seite.schreiben)
            if (const QString fehler = seite.schreiben(); !fehler.isEmpty())
                return melden(fehler);
    const Ressourcenergebnis ressourcen = ressourcenPruefen(db);
    // The tick stays off while the known text becomes "1", so the next save finds a difference and
    // plans "0" for the row; with "1" still in the file it is not named as a conflict.
    for (const QString& schalter : ressourcen.aufEinGesetzt)
        if (const int zeile = stand.zeileVon(schalter); zeile >= 0)
            stand.bekannt[std::size_t(zeile)] = QStringLiteral("1");  // the row keeps showing the user's "off"
    // Reported after the loop, so that switches set to on before the error are recorded too.
    if (!ressourcen.fehler.isEmpty())
        return melden(ressourcen.fehler);

    frame::basemsgbox(QStringLiteral("Manche Einstellungen werden erst nach Neustart des Programmes wirksam"),
                      frame::IconInformation, QStringLiteral("mivo"));
    frame::RefreshRequests& refresh = frame::appContext().refresh;
    refresh.lbaumaktualisieren = true;
    refresh.laktualisieren = true;
    refresh.lneuereintrag = true;
    frame::globopttoarray();
    return true;
}

}  // namespace mivo::masters::settings
