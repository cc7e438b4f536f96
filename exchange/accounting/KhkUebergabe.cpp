#include "exchange/accounting/KhkUebergabe.h"

#include "frame/dialogs/MessageService.h"
#include "frame/locks/JobLock.h"
#include "platform/db/Database.h"

#include <QDir>
#include <QFile>

namespace mivo::exchange::accounting {

bool khkAlleinUebergeben(db::Database& db, const std::function<void()>& lauf) {
    frame::JobLock sperre(db);
    if (sperre.runAlone(QStringLiteral("khk-uebergabe"), lauf))
        return true;
    frame::basemsgbox(QStringLiteral("Eine Übergabe an Sage/KHK läuft zur Zeit an einem anderen Arbeitsplatz.\n"
                                     "Bitte versuchen Sie es später noch einmal."),
                      frame::IconStop, QStringLiteral("Sperre"));
    return false;
}

bool khkOrdnerVorhanden(const KhkPfade& pfade) {
    if (QDir(pfade.ordner).exists())
        return true;
    frame::basemsgbox(QStringLiteral("Das Austauschverzeichnis %1 ist nicht vorhanden.\nEs wurde nichts übergeben.").arg(QDir::toNativeSeparators(pfade.ordner)),
                      frame::IconStop, QStringLiteral("Fehler"));
    return false;
}

bool khkFruehereDateien(const QStringList& pfade) {
    QStringList da;
    for (const QString& p : pfade)
        if (!p.isEmpty() && QFile::exists(p))
            da << p;
    if (da.isEmpty())
        return true;
    if (frame::basemsgbox(QStringLiteral("Sind die Daten in Sage/KHK eingelesen worden ?\n(JA löscht die vorhandenen Übertragungsdateien)"),
                          frame::ButtonsYesNo | frame::IconQuestion, QStringLiteral("EXPORT")) != frame::ResultYes)
        return false;
    for (const QString& p : da) {
        if (!QFile::remove(p)) {
            frame::basemsgbox(QStringLiteral("Die Datei %1 kann nicht gelöscht werden.").arg(QDir::toNativeSeparators(p)), frame::IconStop,
                              QStringLiteral("Fehler"));
            return false;
        }
    }
    return true;
}

QString khkBuchungenSichern(const QString& programmordner, const QString& buchungen, const QDateTime& zeitpunkt) {
    return khkSicherung(programmordner, buchungen, QStringLiteral("buchung"), zeitpunkt);
}

}  // namespace mivo::exchange::accounting
