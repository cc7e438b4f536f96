/*
 * Edits one vehicle record and keeps its TÜV date either in a bound field or in a recurring
 * series. regel_ decides which: while it is empty the date box takes input, and once it is set the
 * box is locked and shows the next date calculated from the rule. The constructor opens the
 * record, loads the rule, builds the fields and then calls termin(). serieKlick() turns an entered
 * date into a series and runs the replaceable editor, while beforeSave() deals with the inspection
 * appointment.
 */
#include "office/forms/FahrzeugForm.h"

#include "frame/core/AppContext.h"
#include "frame/dialogs/MessageService.h"
#include "masters/catalogues/forms/Katalogform.h"
#include "office/Fahrzeug.h"
#include "office/forms/TerminserieForm.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "schema/Fields.h"
#include "ui/base/BaseButton.h"
#include "ui/base/BaseTextBox.h"
#include "ui/base/Binder.h"
#include "ui/base/KatTreeView.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QStyle>

namespace mivo::office {

namespace {
namespace FZ = mivo::fields::fahrzeug;
QString n(const char* name) { return QString::fromUtf8(name); }

// The function-local static is created on first use and returned by reference, which is what lets
// setSerieneditor() swap it. A replacement therefore applies to all vehicle forms of the process,
// not to one instance.
FahrzeugForm::Serieneditor& serieneditor() {
    static FahrzeugForm::Serieneditor editor = [](const ui::FormSetup& setup, const Serienregel& regel) -> std::optional<Serienregel> {
        // Works on a copy of the setup, so the vehicle form's own formName stays as it was.
        ui::FormSetup eigen = setup;
        eigen.formName = QStringLiteral("terminserie");
        TerminserieForm form(eigen, regel);
        form.exec();
        if (!form.bestaetigt())
            return std::nullopt;
        return form.regel();
    };
    return editor;
}

int benutzer() { return frame::appContext().user.nuserlogin; }
}  // namespace

void FahrzeugForm::setSerieneditor(Serieneditor editor) { serieneditor() = std::move(editor); }

FahrzeugForm::FahrzeugForm(const ui::FormSetup& setup, qint64 nid, qint64 nkat, ui::RightsCheck rechte, QWidget* parent)
    : StandardForm2(setup, parent) {
    setObjectName(QStringLiteral("fahrzeug"));
    setWindowTitle(QStringLiteral("Fahrzeug"));
    const QString alias = n(FZ::kTable);
    // Leaving here keeps geoeffnet_ false and the widget pointers null, so callers must check
    // geoeffnet() before touching a field.
    if (!openMainRecord(alias, n(FZ::fzg_nid), nid, QStringLiteral("Nicht gefunden")))
        return;
    db::Cursor& f = *session().cursor(alias);
    regel_ = tuevSerieOeffnen(session(), f);

    masters::catalogues::Feldzeilen z(*this, alias);
    nummer = z.nummer(QStringLiteral("Nr."), FZ::fzg_nid);
    bezeichnung = z.box(QStringLiteral("Bezeichnung"), FZ::fzg_cbez, 50);
    kfz = z.box(QStringLiteral("KFZ-Nr"), FZ::fzg_ckfz, 10);
    zulassung = z.box(QStringLiteral("Zulassung"), FZ::fzg_dzul);
    zulassung->lnichtdatum = true;
    zuladung = z.box(QStringLiteral("Zuladung"), FZ::fzg_zgw);
    z.beschriftung(QStringLiteral("Nächster TÜV-Termin"));
    // Made and bound by hand because the date box and the series button share one grid cell.
    tuev = new ui::BaseTextBox(this);
    tuev->setObjectName(QStringLiteral("tuev"));
    binder().bind(*tuev, alias, n(FZ::fzg_dtuev));
    serie = new ui::BaseButton(QString(), this);
    serie->setObjectName(QStringLiteral("serie"));
    serie->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    serie->setToolTip(QStringLiteral("Terminserie"));
    auto* tuevZeile = new QHBoxLayout;
    tuevZeile->addWidget(tuev);
    tuevZeile->addWidget(serie);
    z.layout()->addLayout(tuevZeile, z.zeile(), 1);
    z.weiter();
    inspektion = z.box(QStringLiteral("Nächste Inspektion"), FZ::fzg_dabnahme);
    inspektion->lnichtdatum = true;
    connect(serie, &QPushButton::clicked, this, &FahrzeugForm::serieKlick);

    ordner = masters::catalogues::feldUndOrdner(*this, z.layout(), kTypFahrzeug, f.id(), nkat, std::move(rechte));
    termin();
    geoeffnet_ = init();
}

void FahrzeugForm::termin() {
    // Sets the lock both ways. Without a rule the box is released and its bound text is left
    // alone; with a rule that yields no valid next date the box is emptied.
    tuev->setLocked(regel_.has_value());
    if (!regel_)
        return;
    // Shown only: the series holds the date, the box is a read-only display while it exists.
    const QDate d = naechsterTuev(*regel_, QDate::currentDate());
    tuev->setText(d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy")) : QString());
}

void FahrzeugForm::serieKlick() {
    db::Cursor& f = *session().cursor(n(FZ::kTable));
    if (!regel_) {
        // confirm() has to precede the read, since the check below looks at the cursor's value and
        // not at the text in the box.
        tuev->confirm();
        const QDate tag = f.value(n(FZ::fzg_dtuev)).toDate();
        if (!tag.isValid()) {
            frame::basemsgbox(QStringLiteral("Bitte geben sie einen Termin ein!"), frame::IconExclamation, QStringLiteral("mivo"));
            return;
        }
        // The series is created before the editor opens, so cancelling the editor leaves the new
        // rule in place with the entered date.
        regel_ = tuevSerieAnlegen(session(), f, tag, benutzer(), QDateTime::currentDateTime());
    }
    if (const std::optional<Serienregel> neu = serieneditor()(setup(), *regel_)) {
        Serienregel r = *neu;
        // Task and id are carried over from the held rule, so the edited values are stored against
        // the same series whatever the editor returned for these two.
        r.aufgabe = regel_->aufgabe;
        r.id = regel_->id;
        regel_ = r;
        tuevSerieAendern(session(), *regel_);
    }
    termin();
}

bool FahrzeugForm::beforeSave() {
    db::Cursor& f = *session().cursor(n(FZ::kTable));
    // The question is passed as a callback, so it appears just when inspektionsTermin() asks for
    // it. Declining does not stop the save, as the method returns true in either case.
    inspektionsTermin(session(), f, benutzer(), QDateTime::currentDateTime(), [] {
        return frame::basemsgbox(QStringLiteral("Wollen sie den bestehenden Termin für die Inspektion abändern?"),
                                 frame::ButtonsYesNo | frame::IconInformation, QStringLiteral("Inspektion")) == frame::ResultYes;
    });
    return true;
}

}  // namespace mivo::office
