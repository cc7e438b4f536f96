#include "exchange/accounting/KhkUebergabe.h"

#include "frame/dialogs/MessageService.h"
#include "frame/locks/JobLock.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/SqlText.h"

#include <QDir>
#include <QFile>

#include <algorithm>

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

bool khkStempeln(db::DataSession& session, const char* tabelle, const char* schluessel, const std::vector<qint64>& ids,
                 const QVariantMap& werte, QString* fehler) {
    if (ids.empty())
        return true;
    const QString inListe = db::sqlText(u"{} IN (", schluessel);
    try {
        db::Transaction tx(session.database());
        // Pages of ids: one read of the rows per page, not one per document.
        constexpr std::size_t kSeite = 500;
        for (std::size_t von = 0; von < ids.size(); von += kSeite) {
            QVariantList seite;
            for (std::size_t i = von; i < std::min(ids.size(), von + kSeite); ++i)
                seite << ids[i];
            session.updateWhere(QString::fromLatin1(tabelle), werte, inListe + db::placeholders(qsizetype(seite.size())) + QLatin1Char(')'), seite);
        }
        tx.commit();
    } catch (const db::DbError& e) {
        if (fehler)
            *fehler = e.message();
        return false;
    }
    return true;
}

QString khkBuchungenSichern(const QString& programmordner, const QString& buchungen, const QDateTime& zeitpunkt) {
    return khkSicherung(programmordner, buchungen, QStringLiteral("buchung"), zeitpunkt);
}

}  // namespace mivo::exchange::accounting
