#include "office/documents/Anrufen.h"

#include "frame/core/AppEvents.h"
#include "frame/core/LocalSettings.h"
#include "frame/dialogs/MessageService.h"
#include "frame/dialogs/NichtVerfuegbar.h"
#include "frame/procs/WebLinks.h"
#include "office/documents/Waehlnummer.h"
#include "platform/hooks/HookCatalog.h"

#include <QUrl>

namespace mivo::office::documents {

namespace {

AnrufFenster& fenster() {
    static AnrufFenster f;
    return f;
}

const hooks::Declaration kHooks("office::documents", {{"anrufFenster", [] { return static_cast<bool>(fenster()); }}});

bool an(const char* name) { return frame::getsetting(QString::fromUtf8(name), QStringLiteral("0")).toString().trimmed() == u"1"; }

}  // namespace

void setAnrufFenster(AnrufFenster f) { fenster() = std::move(f); }

bool anrufen(const QString& nummer, const QString&) {
    const QString n = waehlbar(nummer);
    if (n.isEmpty())
        return false;
    const QString vornummer = frame::getsetting(QStringLiteral("vornummer"), QString()).toString().trimmed();
    if (an("callto")) {
        const std::optional<QString> adresse = calltoAdresse(n, vornummer);
        if (!adresse) {
            frame::basemsgbox(kOhneVorwahl, frame::IconInformation);
            return false;
        }
        frame::openUrl(QUrl(*adresse));
        return true;
    }
    const QString geraet = geraetNummer(n, vornummer);
    if (an("tapicallasynch")) {
        if (fenster())
            fenster()(geraet);
        else
            frame::nichtVerfuegbar("anrufFenster", QStringLiteral("Das Anruffenster ist in dieser Installation nicht verfügbar"),
                                   frame::IconExclamation);
        return true;
    }
    // The desktop's telephony program dials; like the assisted dial its answer is not awaited.
    frame::setStatusNotice(QStringLiteral("Gewählt wird ") + geraet);
    frame::openUrl(QUrl(QStringLiteral("tel:") + geraet));
    return true;
}

}  // namespace mivo::office::documents
