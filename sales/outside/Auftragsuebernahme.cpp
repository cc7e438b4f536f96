#include "sales/outside/Auftragsuebernahme.h"

#include "frame/core/AppContext.h"
#include "frame/dialogs/MessageService.h"
#include "frame/dialogs/NichtVerfuegbar.h"
#include "frame/nav/EntryForms.h"
#include "frame/nav/Subsystems.h"

#include <QVariantMap>

#include <array>

namespace mivo::sales::outside {

namespace {
QString t(const char* text) { return QString::fromUtf8(text); }

const std::array<Uebernahmeart, 7>& arten() {
    static const std::array<Uebernahmeart, 7> a{{
        {t("anfrage"), 9, t("A1"), t("auftrag"), t("Möchten Sie dieses Dokument an eine bestehende Anfrage anhängen"),
         t("Sie haben keine Anfrage ausgewählt !")},
        {t("angebot"), 10, t("A2"), t("auftrag"), t("Möchten Sie dieses Dokument an ein bestehendes Angebot anhängen"),
         t("Sie haben kein Angebot ausgewählt !")},
        {t("auftrag"), 11, t("A3"), t("auftrag"), t("Möchten Sie dieses Dokument an einen bestehenden Auftrag anhängen"),
         t("Sie haben keinen Auftrag ausgewählt !")},
        {t("projekt"), 777, t("PJ1"), t("projekt"), t("Möchten Sie dieses Dokument an ein bestehendes Projekt anhängen"),
         t("Sie haben keinen Auftrag ausgewählt !")},
        {t("vorgang"), 1111, t("V"), t("auftrag"), t("Möchten Sie dieses Dokument an einen bestehenden Vorgang anhängen"),
         t("Sie haben keinen Vorgang ausgewählt !")},
        {t("preisanfrage"), 19, {}, t("bestell"), {}, t("Sie haben keine Preisanfrage ausgewählt !")},
        {t("bestellung"), 12, {}, t("bestell"), {}, t("Sie haben keine Bestellung ausgewählt !")},
    }};
    return a;
}

// The navigator as picker for the type: the chosen id, 0 or less for none.
qint64 gewaehlt(int typ) {
    frame::appContext().pick.nnummer = 0;
    QVariantMap antwort;
    if (!nav::runSubsystem(t("hauptfrm"), {{t("typ"), typ}}, antwort))
        return 0;
    return antwort.value(t("nnummer")).toLongLong();
}

// The forms of the kinds above.
constexpr const char* kUebernahmeFormNames[] = {"auftrag", "projekt", "bestell"};

bool oeffnen(const Uebernahmeart& art, const QVariantList& args) {
    return nav::openEntryForm({art.formular, args, false, false});
}
}  // namespace

std::optional<Uebernahmeart> uebernahmeart(const QString& modusWort) {
    const QString wort = modusWort.trimmed().toLower();
    for (const Uebernahmeart& a : arten())
        if (a.wort == wort)
            return a;
    return std::nullopt;
}

bool auftraguebernahme(const QString& modusWort, const QString& eintrag) {
    if (eintrag.trimmed().isEmpty())
        return false;
    frame::AppContext& ctx = frame::appContext();
    ctx.run.lbeenden = true;
    ctx.refresh.laktualisieren = true;
    ctx.nav.akt_nwerid = 0;
    if (modusWort.trimmed().toLower() == u"ticket") {
        frame::nichtVerfuegbar("ticket", t("Die Übernahme einer Mail als Ticket ist nicht verfügbar."), frame::IconExclamation);
        return true;
    }
    const std::optional<Uebernahmeart> art = uebernahmeart(modusWort);
    if (!art) {
        // Nothing to take over; the program goes on with the navigator.
        ctx.run.lbeenden = false;
        return false;
    }
    const bool mitNeuem = !art->ordnerschluessel.isEmpty();
    const bool anhaengen = !mitNeuem || frame::basemsgbox(art->frage, frame::ButtonsYesNo + frame::IconQuestion,
                                                         t("Anhängen")) == frame::ResultYes;
    if (anhaengen) {
        const qint64 id = gewaehlt(art->typ);
        if (id <= 0) {
            frame::basemsgbox(art->keineAuswahl);
            return true;
        }
        ctx.nav.akt_ckategorie.clear();
        if (art->formular == u"bestell")
            return !oeffnen(*art, {id, 0, 0, 0, 0, false, eintrag});
        return !oeffnen(*art, {id, 0, 0, 0, 0, eintrag});
    }
    ctx.nav.akt_ckey = art->ordnerschluessel;
    QVariantMap antwort;
    const QVariantMap args{{t("typ"), art->typ}, {t("lnocheck"), true}, {t("lnummer"), true}, {t("werk"), 0},
                           {t("ckey"), art->ordnerschluessel}, {t("nwohin"), -1}};
    if (!nav::runSubsystem(t("ordner"), args, antwort) || antwort.value(t("labort")).toBool())
        return true;
    ctx.nav.akt_ckey = antwort.value(t("ckey")).toString();
    const qint64 ordner = antwort.contains(t("nwohin")) ? antwort.value(t("nwohin")).toLongLong() : -1;
    if (ordner < 0) {
        frame::basemsgbox(t("Sie müssen eine Kategorie auswählen"));
        return true;
    }
    ctx.nav.akt_ckategorie = antwort.value(t("ckategorie")).toString();
    return !oeffnen(*art, {0, ordner, art->typ, 0, 0, eintrag});
}

}  // namespace mivo::sales::outside
