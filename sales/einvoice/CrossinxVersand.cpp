/*
 * Runs a list of documents through export, schema check and handover to the print subsystem, one
 * after the other. Each step can end the work for its document, but the loop goes on with the next
 * one, and the report collects what was reached. The mailbox and the print subsystem are checked
 * only after export and validation, so the files are written and checked even where nothing can be
 * sent.
 */
#include "sales/einvoice/CrossinxVersand.h"

#include "frame/dialogs/MessageService.h"
#include "frame/nav/Subsystems.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "sales/einvoice/RechnungXml.h"
#include "sales/einvoice/Schemapruefung.h"
#include "schema/Fields.h"

#include <QDir>
#include <QSaveFile>
#include <QVariantMap>

namespace mivo::sales::einvoice {

namespace A = mivo::fields::auftrag;

namespace {

const QString kTitel = QStringLiteral("Crossinx");

// Each call replaces the whole content, so the file holds the text of the latest refused document.
// A failure to open it is passed over silently, as the message has been shown by then.
void fehlerdateiSchreiben(const QString& ordner, const QString& text) {
    QSaveFile f(QDir(ordner).filePath(QStringLiteral("Fehler_xml.txt")));
    if (f.open(QIODevice::WriteOnly)) {
        f.write(text.toUtf8());
        f.commit();
    }
}

}  // namespace

CrossinxBericht crossinxSenden(db::Database& db, const std::vector<qint64>& ids, const CrossinxOrte& orte) {
    CrossinxBericht bericht;
    const QString schema = QDir(orte.programmOrdner).filePath(QString::fromUtf8(kSchemadatei));
    // These flags live across the loop, so a missing mailbox or print subsystem is reported once
    // and not for each document.
    bool ohnePostfachGesagt = false, ohneDruckGesagt = false;
    for (const qint64 id : ids) {
        const XmlExport exp = xmlExport(db, id, orte.tempOrdner);
        if (exp.pfad.isEmpty())
            continue;  // cancelled, or its failure already shown
        // Counted before the check, so refused files are in this list as well.
        bericht.dateien << exp.pfad;
        // An empty result from validatexml means that the file passed.
        if (const QString fehler = validatexml(schema, exp.pfad); !fehler.isEmpty()) {
            ++bericht.ungueltig;
            frame::basemsgbox(fehler, frame::IconExclamation, kTitel);
            fehlerdateiSchreiben(orte.programmOrdner, fehler);
            continue;
        }
        if (orte.postfach.trimmed().isEmpty()) {
            if (!ohnePostfachGesagt)
                frame::basemsgbox(QStringLiteral("Für den Versand an Crossinx ist kein Postfach eingetragen (Systemeinstellung „%1“). "
                                                 "Die XML-Dateien wurden geschrieben, aber nicht versandt.")
                                      .arg(QString::fromUtf8(kPostfachEinstellung)),
                                  frame::IconExclamation, kTitel);
            ohnePostfachGesagt = true;
            continue;
        }
        const int nstatus = db.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", A::auf_nstatus, A::kTable, A::auf_nid), {id}).toInt();
        QVariantMap antwort;
        if (!nav::hasSubsystem(QStringLiteral("ausdruck"))) {
            // Said once; the remaining files are still written and checked.
            if (!ohneDruckGesagt)
                nav::runSubsystem(QStringLiteral("ausdruck"), {}, antwort);
            ohneDruckGesagt = true;
            continue;
        }
        // The XML travels as the attachment, while "datei" names the PDF: a document number R/12
        // gives R_12_main.pdf in the temporary folder.
        const bool ok = nav::runSubsystem(
            QStringLiteral("ausdruck"),
            {{QStringLiteral("typ"), nstatus},
             {QStringLiteral("order"), QString()},
             {QStringLiteral("nid"), id},
             {QStringLiteral("ids"), QVariantList{id}},
             {QStringLiteral("nprtype"), 3},
             {QStringLiteral("mail"), orte.postfach.trimmed()},
             {QStringLiteral("fax"), QString()},
             {QStringLiteral("anhang"), exp.pfad},
             {QStringLiteral("datei"), QDir(orte.tempOrdner).filePath(dateiname(exp.caufnr) + QStringLiteral("_main.pdf"))}},
            antwort);
        // Counts only the calls for which the subsystem reported success.
        if (ok)
            ++bericht.uebergeben;
    }
    return bericht;
}

}  // namespace mivo::sales::einvoice
