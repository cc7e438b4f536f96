/*
 * Moves list entries to and from an XML file through a small modal dialog. The export collects the
 * data, asks for a path and writes; the import asks for a path, parses the file and then changes
 * the database. Both report failures themselves and return true only on success, which is when the
 * button handlers close the dialog. Marked entries and file names come from the callbacks in
 * dienste_, where an unset one counts as nothing marked or as cancelled.
 */
#include "office/forms/XmlForm.h"

#include "frame/dialogs/MessageService.h"
#include "platform/db/DataSession.h"

#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSaveFile>
#include <QStyle>
#include <QVBoxLayout>

namespace mivo::office::forms {

// The list and the callbacks are moved into the form, but db_ is only a reference, so the database
// must outlive the dialog.
XmlForm::XmlForm(db::Database& db, documents::XmlListe liste, XmlFormDienste dienste, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint), db_(db), liste_(std::move(liste)),
      dienste_(std::move(dienste)) {
    setWindowTitle(QStringLiteral("XML"));
    setModal(true);
    setObjectName(QStringLiteral("xml"));
    auto* bild = new QLabel(this);
    bild->setPixmap(style()->standardIcon(QStyle::SP_DriveNetIcon).pixmap(64, 64));
    bild->setAlignment(Qt::AlignCenter);
    auto* imp = new QPushButton(QStringLiteral("Importieren"), this);
    auto* exp = new QPushButton(QStringLiteral("Exportieren"), this);
    auto* zu = new QPushButton(QStringLiteral("Schließen"), this);
    imp->setObjectName(QStringLiteral("importieren"));
    exp->setObjectName(QStringLiteral("exportieren"));
    zu->setObjectName(QStringLiteral("schliessen"));
    auto* knoepfe = new QVBoxLayout;
    for (QPushButton* b : {imp, exp, zu}) {
        b->setMinimumWidth(120);
        knoepfe->addWidget(b);
    }
    knoepfe->addStretch();
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(bild);
    layout->addLayout(knoepfe);
    // After a cancelled file choice or an error the dialog stays open for another try.
    connect(imp, &QPushButton::clicked, this, [this] {
        if (importieren())
            accept();
    });
    connect(exp, &QPushButton::clicked, this, [this] {
        if (exportieren())
            accept();
    });
    connect(zu, &QPushButton::clicked, this, &QDialog::reject);
}

// The data is gathered before the path is asked for, so the user does not choose a file name for
// an export that cannot be made.
bool XmlForm::exportieren() {
    db::DataSession session(db_);
    QString meldung;
    const std::optional<documents::XmlDatensatz> daten =
        documents::xmlExportDaten(session, liste_, dienste_.markiert ? dienste_.markiert() : std::vector<qint64>{}, meldung);
    if (!daten) {
        frame::basemsgbox(meldung);
        return false;
    }
    const QString pfad = dienste_.exportDatei ? dienste_.exportDatei() : QString();
    if (pfad.isEmpty())
        return false;
    QSaveFile datei(pfad);  // an existing file is replaced only once the new one is complete
    // The chain stops at the first failing step. Without a successful commit, QSaveFile drops its
    // temporary file and the target keeps its old content.
    if (!datei.open(QIODevice::WriteOnly) || datei.write(documents::xmlDatensatzSchreiben(*daten)) < 0 || !datei.commit()) {
        frame::basemsgbox(QStringLiteral("Die Datei „%1“ kann nicht geschrieben werden.").arg(pfad), frame::IconStop, QStringLiteral("Fehler"));
        return false;
    }
    frame::basemsgbox(QStringLiteral("Fertig"));
    return true;
}

// The file is parsed completely before a session is opened, so an unreadable one never reaches the
// database.
bool XmlForm::importieren() {
    const QString pfad = dienste_.importDatei ? dienste_.importDatei() : QString();
    if (pfad.isEmpty())
        return false;
    QString meldung;
    const std::optional<documents::XmlDatensatz> daten = documents::xmlImportDatei(pfad, meldung);
    if (!daten) {
        frame::basemsgbox(meldung, frame::IconStop, QStringLiteral("Fehler"));
        return false;
    }
    db::DataSession session(db_);  // the program's sessions carry the history hooks
    const documents::XmlImportErgebnis e = documents::xmlImportieren(session, liste_, *daten, dienste_.typText);
    if (!e.ok) {
        frame::basemsgbox(e.meldung, frame::IconStop, e.titel);
        return false;
    }
    // The assignments are stored only after a successful import; a failed one leaves zuordnungen_
    // as it was.
    zuordnungen_ = e.zuordnungen;
    frame::basemsgbox(QStringLiteral("Fertig"));
    return true;
}

}  // namespace mivo::office::forms
