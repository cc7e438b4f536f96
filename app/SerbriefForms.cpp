#include "app/SerbriefForms.h"

#include "app/EntryFormSetup.h"
#include "articles/forms/MaterialsAuswahl.h"
#include "frame/core/AppContext.h"
#include "frame/forms/Dateiwahl.h"
#include "frame/nav/EntryForms.h"
#include "office/archive/Officefehler.h"
#include "office/documents/SerienbriefAblage.h"
#include "office/documents/SeriendruckHelfer.h"
#include "office/forms/SerbriefStart.h"
#include "office/forms/WiedervorlageForm.h"
#include "output/Services.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/office/Konverter.h"

#include <QApplication>
#include <QFileInfo>
#include <QPrintDialog>
#include <QPrinter>
#include <memory>

namespace mivo::app {

namespace {

// The open dialog of the template: a name typed for a file not there yet starts a new one.
QString vorlageWaehlen(const QString& startordner) {
    const QString datei = frame::dateiwahl({frame::Dateifrage::Art::DateiOderNeu, QApplication::activeWindow(),
                                            QStringLiteral("Serienbriefvorlage"), startordner,
                                            QStringLiteral("Textdokumente (*.docx *.odt)"), {}, QStringLiteral("OK"), {}})
                              .value(0);
    return QFileInfo(datei).isDir() ? QString() : datei;
}

// materials([the caller's session as a pointer]): the modal picker; after OK the cursor
// "materials" stays open in that session. Opened without a caller it works in a session of
// its own, which ends with the picker.
bool materialsOeffnen(const nav::EntryFormCall& call) {
    auto* aufrufer = static_cast<db::DataSession*>(call.args.value(0).value<void*>());
    std::unique_ptr<db::DataSession> eigene;
    if (!aufrufer) {
        db::Database* mandant = frame::appContext().tenant.database;
        if (!mandant)
            return false;
        eigene = std::make_unique<db::DataSession>(*mandant);
        aufrufer = eigene.get();
    }
    articles::MaterialsAuswahl picker(*aufrufer, QApplication::activeWindow());
    picker.exec();
    return true;
}

std::optional<std::vector<office::documents::Materialzeile>> materialien(db::DataSession& session) {
    nav::openEntryForm({QStringLiteral("materials"), {QVariant::fromValue(static_cast<void*>(&session))}, true, false});
    db::Cursor* c = session.cursor(QStringLiteral("materials"));
    if (!c)
        return std::nullopt;
    std::vector<office::documents::Materialzeile> zeilen;
    for (bool da = c->first(); da && !c->eof(); da = c->next())
        zeilen.push_back({int(c->value(QStringLiteral("menge")).toInt()), c->value(QStringLiteral("material")).toString(),
                          c->value(QStringLiteral("nmatid")).toInt()});
    session.close(QStringLiteral("materials"));
    return zeilen;
}

}  // namespace

void registerSerbriefForms() {
    office::documents::registerSeriendruckHelfer();
    auto& dienste = office::documents::serienbriefdienste();
    dienste.wiedervorlage = [](const office::WiedervorlageFrage& f) {
        return office::wiedervorlageFragen(listDialogSetup(QStringLiteral("wiedervorlage"), 0), f);
    };
    nav::registerEntryForm(QStringLiteral("materials"), materialsOeffnen);
    dienste.materialien = materialien;
    dienste.druckerWaehlen = []() -> std::optional<QString> {
        QPrinter drucker;
        QPrintDialog d(&drucker, QApplication::activeWindow());
        d.setWindowTitle(QStringLiteral("Drucken"));
        if (d.exec() != QDialog::Accepted)
            return std::nullopt;
        return drucker.printerName();
    };
    dienste.drucken = [](const QString& datei, const QString& drucker, QString& fehler) {
        if (officefile::drucken(datei, drucker, fehler))
            return true;
        fehler = office::archive::officeFehler(fehler);
        return false;
    };
    // serbrief(data): the toolbar's rows, one per letter.
    nav::registerEntryForm(QStringLiteral("serbrief"), [](const nav::EntryFormCall& call) {
        QList<QVariantMap> daten;
        for (const QVariant& z : call.args.value(0).toList())
            daten << z.toMap();
        office::forms::SerbriefStartDienste start;
        start.vorlageWaehlen = vorlageWaehlen;
        start.oeffnen = [](const QString& datei, QString& fehler) { return output::shell().open(datei, fehler); };
        return office::forms::serbriefOeffnen(entryFormSetup(QStringLiteral("serbrief"), 0), daten, start);
    });
}

}  // namespace mivo::app
