/*
 * Edits one instruction on the cursor opened by the constructor. Target and attachment list are
 * not bound to their widgets: the methods change the cursor value and then call zielZeigen or
 * listeZeigen to redraw. Files and record change at different times. Adding copies the file at
 * once and then saves, while removing only takes the path off the list and notes it in
 * papierkorb_. papierkorbLeeren moves noted files to the recycle bin after a successful save.
 */
#include "time/directives/forms/AnordnungenForm.h"

#include "frame/core/AppContext.h"
#include "frame/dialogs/MessageService.h"
#include "frame/forms/Dateiwahl.h"
#include "frame/forms/UserauswahlDialog.h"
#include "output/viewer/PicView.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "schema/Fields.h"
#include "time/directives/Anordnungen.h"
#include "time/forms/Formbausteine.h"
#include "ui/base/BaseAnhang.h"
#include "ui/base/BaseButton.h"
#include "ui/base/BaseLabel.h"
#include "ui/base/BaseOptGrp.h"
#include "ui/base/BaseTextBox.h"
#include "ui/base/Binder.h"
#include "ui/base/KatTreeView.h"

#include <QDesktopServices>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QUrl>
#include <QVBoxLayout>

namespace mivo::time::directives::forms {

namespace AN = mivo::fields::anordnungen;

namespace {
QString n(const char* f) { return QString::fromUtf8(f); }
QString programmordner() { return frame::appContext().paths.cdefpath; }
}  // namespace

AnordnungenForm::AnordnungenForm(const ui::FormSetup& setup, qint64 nid, qint64 nkat, QWidget* parent) : StandardForm2(setup, parent) {
    setObjectName(QStringLiteral("anordnungen"));
    setWindowTitle(QStringLiteral("Betriebliche Anordnungen"));
    setWindowFlag(Qt::WindowCloseButtonHint, false);
    titleLabel()->hide();
    const QString alias = n(AN::kTable);
    // When the record cannot be opened, the constructor ends here: geoeffnet() stays false and the
    // widget pointers stay null. Callers have to check geoeffnet() before they touch the form.
    if (!openMainRecord(alias, n(AN::ano_nid), nid, QStringLiteral("nicht gefunden")))
        return;
    db::Cursor& c = *session().cursor(alias);
    // The id is taken from the cursor and not from nid, which is 0 or less for a new instruction.
    // The number field, the folder tree and the check for shared attachments all use it.
    id_ = c.id();
    if (nid <= 0)
        c.setValue(n(AN::ano_nivall), kIntervallNeu);

    // These four defaults can be replaced after construction. The methods test each one before
    // calling it, so an empty function is allowed.
    zielWaehlen = [this]() { return frame::userauswahl(session().database(), {0, false, 1, false, false, {}}, this); };
    dateiWaehlen = [this] { return frame::dateiOeffnen(this, QStringLiteral("Datei auswählen")); };
    dateiOeffnen = [](const QString& pfad) { return QDesktopServices::openUrl(QUrl::fromLocalFile(pfad)); };
    bildOeffnen = [](const QString& pfad) { output::picview(pfad); };

    auto* f = new QGridLayout;
    f->addWidget(new ui::BaseLabel(QStringLiteral("Anordnung-Nr."), this), 0, 0);
    nummer = new QLineEdit(QString::number(id_), this);
    nummer->setObjectName(n(AN::ano_nid));
    nummer->setReadOnly(true);
    f->addWidget(nummer, 0, 1);
    bezeichnung = time::forms::textfeld(*this, *f, 1, QStringLiteral("Bezeichnung"), alias, AN::ano_cbez);
    gueltigAb = time::forms::textfeld(*this, *f, 2, QStringLiteral("gültig ab"), alias, AN::ano_ddatum, 120);
    f->addWidget(new ui::BaseLabel(QStringLiteral("Anzeigen bei User/Gruppe"), this), 3, 0);
    auto* zielZeile = new QHBoxLayout;
    ziel = new QLineEdit(this);
    ziel->setObjectName(n(AN::ano_nperid));
    ziel->setReadOnly(true);
    zielKnopf = new ui::BaseButton(QStringLiteral("..."), this);
    zielKnopf->setObjectName(QStringLiteral("zielwahl"));
    zielKnopf->setMaximumWidth(32);
    zielZeile->addWidget(ziel, 1);
    zielZeile->addWidget(zielKnopf);
    f->addLayout(zielZeile, 3, 1);
    f->addWidget(new ui::BaseLabel(QStringLiteral("Anhänge"), this), 4, 0, Qt::AlignTop);
    auto* anhangSpalte = new QVBoxLayout;
    anhaenge = new ui::BaseAnhangList(this);
    anhaenge->setObjectName(n(AN::ano_manhang));
    auto* anhangKnoepfe = new QHBoxLayout;
    hinzuKnopf = new ui::BaseButton(QStringLiteral("..."), this);
    hinzuKnopf->setObjectName(QStringLiteral("hinzufuegen"));
    hinzuKnopf->setToolTip(QStringLiteral("Datei hinzufügen"));
    entfernenKnopf = new ui::BaseButton(QStringLiteral("Löschen"), this);
    entfernenKnopf->setObjectName(QStringLiteral("entfernen"));
    anhangKnoepfe->addWidget(hinzuKnopf);
    anhangKnoepfe->addWidget(entfernenKnopf);
    anhangKnoepfe->addStretch(1);
    anhangSpalte->addWidget(anhaenge, 1);
    anhangSpalte->addLayout(anhangKnoepfe);
    f->addLayout(anhangSpalte, 4, 1);
    intervall = new ui::BaseOptGrp(QStringLiteral("Intervall"), this);
    intervall->setObjectName(n(AN::ano_nivall));
    // The options follow the order of the stored values, so the list in intervalle() and the
    // meaning of ano_nivall must change together.
    for (const QString& t : intervalle())
        intervall->addOption(t);
    binder().bind(*intervall, alias, n(AN::ano_nivall));
    f->addWidget(intervall, 5, 1);
    ordner = new ui::KatTreeView(*this, ui::loggedInUserRights(), this);
    ordner->setObjectName(QStringLiteral("ordner"));
    ordner->setMinimumWidth(180);
    ordner->ntype = kTyp;
    ordner->nzuord = id_;
    ordner->start(nkat);
    auto* zeile = new QHBoxLayout;
    zeile->addLayout(f, 3);
    zeile->addWidget(ordner, 1);
    contentLayout()->addLayout(zeile);

    connect(zielKnopf, &QPushButton::clicked, this, [this] { zielAuswahl(); });
    connect(hinzuKnopf, &QPushButton::clicked, this, [this] { dateiHinzufuegen(); });
    connect(entfernenKnopf, &QPushButton::clicked, this, [this] { dateiEntfernen(); });
    connect(anhaenge, &ui::BaseAnhangList::opened, this, [this] { dateiAnzeigen(); });
    // Each dropped file goes through the full sequence of copy, list entry and save, so three
    // files mean three saves, and one refused file does not stop the others.
    connect(anhaenge, &ui::BaseAnhangList::filesDropped, this, [this](const QStringList& dateien) {
        for (const QString& d : dateien)
            dateiHinzufuegen(d);
    });
    resize(760, 460);
    zielZeigen();
    listeZeigen();
    geoeffnet_ = init();
}

QString AnordnungenForm::liste() const {
    // The cast is needed because session() is not const; nothing is changed. The text comes from
    // the cursor and so includes edits that are not saved yet.
    return const_cast<AnordnungenForm*>(this)->session().cursor(n(AN::kTable))->value(n(AN::ano_manhang)).toString();
}

void AnordnungenForm::zielZeigen() {
    ziel->setText(zielText(session().database(), session().cursor(n(AN::kTable))->value(n(AN::ano_nperid)).toInt()));
}

void AnordnungenForm::listeZeigen() {
    std::vector<ui::Attachment> dateien;
    // The second value tells the list whether the file exists on disk, so an entry whose file is
    // gone is still listed.
    for (const QString& z : anhangZeilen(liste()))
        dateien.push_back({z, QFileInfo::exists(vollerPfad(programmordner(), z))});
    anhaenge->setFiles(dateien);
}

void AnordnungenForm::zielAuswahl() {
    const std::optional<frame::UserauswahlAnswer> a = zielWaehlen ? zielWaehlen() : std::nullopt;
    // No answer and an aborted dialog both give 0, so closing the picker sets the target back to
    // "Jeder" instead of keeping the old one.
    const qint64 wert = a ? zielAusAuswahl(a->labort, a->nuser, a->nuserg) : 0;
    session().cursor(n(AN::kTable))->setValue(n(AN::ano_nperid), wert);
    zielZeigen();
}

void AnordnungenForm::dateiHinzufuegen(const QString& dateiIn) {
    const QString datei = dateiIn.isEmpty() && dateiWaehlen ? dateiWaehlen() : dateiIn;
    if (!datei.isEmpty()) {
        QString gespeichert;
        // The copy comes first, so a refused file leaves the list untouched. On success
        // gespeichert holds the relative path, which goes into the record in place of the place
        // the file was picked from.
        if (!anhangKopieren(programmordner(), datei, &gespeichert)) {
            frame::basemsgbox(QStringLiteral("Datei ist bereits vorhanden oder kann nicht kopiert werden!"), frame::IconStop);
        } else {
            session().cursor(n(AN::kTable))->setValue(n(AN::ano_manhang), anhangAnfuegen(liste(), gespeichert));
            // A path can return after being removed: the file still lies in the attachment folder
            // until the next save, and picking it there lists it again without a copy. Its note
            // must go, or it would remain marked for the recycle bin.
            papierkorb_.removeAll(gespeichert);
        }
    }
    // Every edit made so far is stored now, also when no file was chosen.
    if (saveall())
        papierkorbLeeren();
    listeZeigen();
}

void AnordnungenForm::dateiEntfernen() {
    const QString datei = anhaenge->FileName();
    if (datei.isEmpty())
        return;
    if (frame::basemsgbox(QStringLiteral("Möchten Sie wirklich die Datei \r\r") + datei + QStringLiteral("\r\r löschen?"),
                          frame::ButtonsYesNo | frame::IconQuestion, QStringLiteral("Löschen")) != frame::ResultYes)
        return;
    // Only the cursor changes here and the file stays on disk, so cancelling the form loses
    // nothing. The path is noted once, even if it is removed, added and removed again.
    session().cursor(n(AN::kTable))->setValue(n(AN::ano_manhang), anhangEntfernen(liste(), datei));
    if (!papierkorb_.contains(datei))
        papierkorb_ << datei;
    listeZeigen();
}

void AnordnungenForm::dateiAnzeigen() {
    if (anhaenge->FileName().isEmpty())
        return;
    const QString pfad = vollerPfad(programmordner(), anhaenge->FileName());
    if (!QFileInfo::exists(pfad)) {
        frame::basemsgbox(QStringLiteral("Datei nicht vorhanden"), frame::IconExclamation, QStringLiteral(" "));
        return;
    }
    const QString endung = QFileInfo(pfad).suffix().toLower();
    // Both spellings of the ending count, in upper or lower case. If no picture viewer is set, a
    // TIF falls through to the general opener.
    if ((endung == QLatin1String("tif") || endung == QLatin1String("tiff")) && bildOeffnen)
        bildOeffnen(pfad);
    else if (dateiOeffnen)
        dateiOeffnen(pfad);
}

// Call this only after a successful save, because it takes the cursor's list as the stored state.
// Passing id_ keeps this instruction out of the search for other users of the file: a path listed
// by instructions 4 and 9 stays on disk when 4 drops it, and goes once 9 drops it too.
void AnordnungenForm::papierkorbLeeren() {
    const QStringList gespeichert = anhangZeilen(liste());
    QStringList bleibt;
    for (const QString& datei : papierkorb_) {
        // Back on the list, or listed by another instruction: the file stays.
        if (gespeichert.contains(datei) || anhangGeteilt(session().database(), datei, id_))
            continue;
        const QString pfad = vollerPfad(programmordner(), datei);
        if (QFileInfo::exists(pfad) && !QFile::moveToTrash(pfad))
            frame::basemsgbox(QStringLiteral("Die Datei %1 konnte nicht in den Papierkorb verschoben werden.").arg(pfad),
                              frame::IconExclamation);
    }
    papierkorb_ = bleibt;
}

void AnordnungenForm::afterSave() { papierkorbLeeren(); }

}  // namespace mivo::time::directives::forms
