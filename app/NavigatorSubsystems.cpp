#include "app/NavigatorSubsystems.h"

#include "app/EntryFormSetup.h"
#include "frame/core/AppContext.h"
#include "frame/core/AppEvents.h"
#include "frame/data/StandardHooks.h"
#include "masters/Anrufen.h"
#include "masters/forms/OrdnerForm.h"
#include "platform/db/DataSession.h"
#include "stock/Auftragsbestaende.h"
#include "ui/base/Fortschritt.h"
#include "ui/base/entryparts/LookupRegistry.h"
#include "ui/base/PageRegistry.h"
#include "frame/nav/Subsystems.h"

#include <QApplication>
#include <QCoreApplication>

namespace mivo::app {

namespace {

QString t(const char* text) { return QString::fromUtf8(text); }

// ordner(typ[, lnocheck, lverschieben, werk, ckey, lnummer, lNichtPruefen, lordnerwahl]): the
// picker's variables come back as the way of leaving assigned them (labort on cancel).
bool ordner(const QVariantMap& args, QVariantMap& answer) {
    masters::OrdnerAufruf aufruf;
    aufruf.ntype = args.value(t("typ")).toInt();
    aufruf.lnocheck = args.value(t("lnocheck")).toBool();
    aufruf.lnummer = args.value(t("lnummer")).toBool();
    if (args.contains(t("werk")))
        aufruf.nwerid = args.value(t("werk")).toLongLong();
    aufruf.lNichtPruefen = args.value(t("lNichtPruefen")).toBool();
    aufruf.lordnerwahl = args.value(t("lordnerwahl")).toBool();
    masters::OrdnerErgebnis vorher;
    vorher.ckey = args.value(t("ckey")).toString();
    vorher.lverschieben = args.value(t("lverschieben")).toBool();
    // A caller that presets no folder (-1) learns whether the picker set one.
    vorher.nwohin = args.value(t("nwohin"), 0).toLongLong();
    masters::OrdnerForm form(aufruf, vorher, ui::loggedInUserRights(), listDialogSetup(t("ordner"), aufruf.ntype),
                             QApplication::activeWindow());
    if (form.braucheDialog())
        form.exec();
    const masters::OrdnerErgebnis& e = form.ergebnis();
    answer.insert(t("nwohin"), e.nwohin);
    answer.insert(t("ckey"), e.ckey);
    answer.insert(t("ckategorie"), e.ckategorie);
    answer.insert(t("ntyp_ziel"), e.ntyp_ziel);
    answer.insert(t("lkopie"), e.lkopie);
    answer.insert(t("lansprech"), e.lansprech);
    answer.insert(t("lnuransprech"), e.lnuransprech);
    answer.insert(t("labort"), e.labort);
    return true;
}

// auftragsbestand(): every stock article's open-order quantities, with the progress window.
bool auftragsbestand(const QVariantMap&, QVariantMap& answer) {
    db::Database* tenant = frame::appContext().tenant.database;
    if (!tenant)
        return false;
    db::DataSession session(*tenant);
    frame::attachStandardHooks(session, frame::appContext().user.nuserlogin);
    ui::Fortschritt fortschritt(QApplication::activeWindow());
    fortschritt.setCaption(t("Bitte warten - Auftragsbestände werden ermittelt"));
    const int anzahl = stock::auftragsbestaende(session, stock::readOpenOrderSettings(),
                                                   [&fortschritt](int nummer, int gesamt, const QString& kurzname) {
                                                       const QString text = t("Auftragsbestand ermitteln %1 %2/%3")
                                                                                .arg(kurzname)
                                                                                .arg(nummer)
                                                                                .arg(gesamt);
                                                       fortschritt.setMax(gesamt);
                                                       fortschritt.setValue(nummer);
                                                       fortschritt.setCaption2(text);
                                                       frame::setStatusText(text);
                                                       QCoreApplication::processEvents();
                                                       return true;
                                                   });
    answer.insert(t("anzahl"), anzahl);
    return true;
}

// hauptfrm(typ[, filter, subtyp]) and lieferantenauswahl(typ, subtyp, mehrfach): the navigator
// as picker. nnummer is the picked entry (-1 when cancelled), gaauswahl the ticked ones (the
// picked one when none is ticked); the sub-kind reaches the picker, which lists every folder of
// the type.
bool navigatorWahl(const QVariantMap& args, QVariantMap& answer) {
    if (!ui::lookupPicker()) {
        ui::befehlFehlt(t("Auswahl"));
        return false;
    }
    ui::LookupPickRequest request;
    request.ntype = args.value(t("typ")).toInt();
    // The third value: callers name it "subtyp" or, as the order form's bill picker, "id".
    request.subtype = args.value(t("subtyp"), args.value(t("id"))).toInt();
    if (const QString filter = args.value(t("filter")).toString().trimmed(); !filter.isEmpty())
        request.searchText = t("filter:") + filter;
    request.parent = QApplication::activeWindow();
    const std::optional<ui::LookupPick> pick = ui::lookupPicker()(request);
    QVariantList ticked;
    if (pick) {
        for (qint64 id : frame::appContext().pick.gaauswahl)
            ticked << id;
        if (ticked.isEmpty())
            ticked << pick->id;
    }
    answer.insert(t("nnummer"), pick ? pick->id : qint64(-1));
    answer.insert(t("npos"), pick ? pick->pos : qint64(-1));  // the row chosen in the detail grid
    answer.insert(t("gaauswahl"), ticked);
    answer.insert(t("labort"), !pick);
    return true;
}

// anrufen(nummer, name)
bool anrufen(const QVariantMap& args, QVariantMap&) {
    masters::anrufen(args.value(t("nummer")).toString().trimmed(), args.value(t("name")).toString());
    return true;
}

}  // namespace

void registerNavigatorSubsystems() {
    nav::registerSubsystem(t("ordner"), ordner);
    nav::registerSubsystem(t("auftragsbestand"), auftragsbestand);
    nav::registerSubsystem(t("anrufen"), anrufen);
    nav::registerSubsystem(t("hauptfrm"), navigatorWahl);
    nav::registerSubsystem(t("lieferantenauswahl"), navigatorWahl);
}

}  // namespace mivo::app
