/*
 * Manages picture stamps with two dialogs, a list and an editor for one stamp. The list keeps a
 * session of its own, in which deletions are buffered until ok() commits them. The editor opens a
 * second session on a single record and commits it itself in speichern(), so the list calls
 * neuLesen() after each editor run. The picture chooser and the way the editor is run are function
 * objects shared by the whole process, which the static setters replace.
 */
#include "office/forms/StempelDialoge.h"

#include "frame/data/RecordAccess.h"
#include "frame/dialogs/MessageService.h"
#include "frame/forms/Dateiwahl.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSqlQuery>
#include <QToolButton>
#include <QVBoxLayout>

namespace mivo::office::forms {

namespace S = mivo::fields::stempel;
namespace P = mivo::fields::person;

namespace {

QString n(const char* name) { return QString::fromUtf8(name); }
const QString kAlias = QStringLiteral("stempel");

// The function-local static is returned by reference, so setBildwahl() can assign to it and each
// editor uses the new chooser from then on.
std::function<QString(QWidget*, const QString&)>& bildwahl() {
    static std::function<QString(QWidget*, const QString&)> w = [](QWidget* parent, const QString& start) {
        return frame::dateiOeffnen(parent, QStringLiteral("Bild auswählen"), start,
                                   QStringLiteral("Bilder (*.bmp *.gif *.pcx)"));
    };
    return w;
}

std::function<void(StempelEditor&)>& editorOeffner() {
    static std::function<void(StempelEditor&)> o = [](StempelEditor& e) { e.exec(); };
    return o;
}

// Without the Cancel flag, button(Cancel) would return null; the second check on mitAbbrechen
// keeps setText() from being called on it.
QDialogButtonBox* okAbbrechen(QDialog* d, bool mitAbbrechen) {
    auto* box = new QDialogButtonBox(mitAbbrechen ? QDialogButtonBox::Ok | QDialogButtonBox::Cancel : QDialogButtonBox::Ok, d);
    box->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
    if (mitAbbrechen)
        box->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Abbrechen"));
    return box;
}

}  // namespace

void StempelEditor::setBildwahl(std::function<QString(QWidget*, const QString&)> wahl) { bildwahl() = std::move(wahl); }

// Builds the widgets first, then either loads the record nid or appends a new one. The user box
// has to be filled before that, because both branches look up the owner in it by its item data.
StempelEditor::StempelEditor(db::Database& database, qint64 nid, int nuser, QWidget* parent)
    : QDialog(parent), session_(std::make_unique<db::DataSession>(database)) {
    setWindowTitle(QStringLiteral("Stempel"));
    setModal(true);
    bez_ = new QLineEdit(this);
    bez_->setMaxLength(30);
    datei_ = new QLineEdit(this);
    datei_->setMaxLength(200);
    auto* dateiKnopf = new QToolButton(this);
    dateiKnopf->setText(QStringLiteral("..."));
    connect(dateiKnopf, &QToolButton::clicked, this, &StempelEditor::dateiWaehlen);
    auto* dateiZeile = new QHBoxLayout;
    dateiZeile->addWidget(datei_);
    dateiZeile->addWidget(dateiKnopf);
    benutzer_ = new QComboBox(this);
    // The entry with data 0 is added first, so index 0 always stands for all users; the lookups
    // below rely on that when they fall back to index 0.
    benutzer_->addItem(QStringLiteral("(alle Benutzer)"), 0);
    QSqlQuery q = database.exec(db::sqlText(u"SELECT {}, {} FROM {} ORDER BY {}", P::per_nid, P::per_cname, P::kTable, P::per_cname));
    while (q.next())
        benutzer_->addItem(q.value(1).toString().trimmed(), q.value(0).toInt());
    benutzerLabel_ = new QLabel(QStringLiteral("Benutzer"), this);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Bezeichnung"), bez_);
    form->addRow(QStringLiteral("Dateiname"), dateiZeile);
    form->addRow(benutzerLabel_, benutzer_);
    auto* knoepfe = okAbbrechen(this, true);
    // The dialog is accepted only after a successful save; otherwise it stays open with the input
    // intact.
    connect(knoepfe, &QDialogButtonBox::accepted, this, [this] {
        if (speichern())
            accept();
    });
    connect(knoepfe, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(knoepfe);
    resize(520, 170);

    if (nid > 0) {
        stempel_ = &session_->openTable(n(S::kTable), kAlias, db::OpenSpec::byKey(n(S::ste_nid), nid));
        // The record can be gone by the time it is opened. gefunden_ = false then makes
        // speichern() refuse, and StempelListe::bearbeiten() does not run the editor.
        if (stempel_->eof()) {
            gefunden_ = false;
            frame::basemsgbox(QStringLiteral("Stempel nicht gefunden"), frame::IconStop);
            return;
        }
        bez_->setText(stempel_->value(n(S::ste_ckbez)).toString().trimmed());
        datei_->setText(stempel_->value(n(S::ste_cdatei)).toString().trimmed());
        // findData() returns -1 for an owner who is not in the box; std::max turns that into index
        // 0, "(alle Benutzer)".
        benutzer_->setCurrentIndex(std::max(0, benutzer_->findData(int(stempel_->value(n(S::ste_nuser2)).toInt()))));
        return;
    }
    stempel_ = &session_->openTable(n(S::kTable), kAlias, db::OpenSpec::none());
    frame::neuer_datensatz(*session_, kAlias, n(S::ste_nid));
    stempel_->setValue(n(S::ste_nuser2), nuser);
    benutzer_->setCurrentIndex(std::max(0, benutzer_->findData(nuser)));
    // A fixed owner is not offered for change. The hidden box is still read by speichern(), which
    // is why its index is set before it is hidden.
    if (nuser != 0) {
        benutzerLabel_->hide();
        benutzer_->hide();
    }
}

StempelEditor::~StempelEditor() = default;

// Gives 0 as long as there is no record to point at, for example when the stamp was not found.
qint64 StempelEditor::id() const { return stempel_ && !stempel_->eof() ? stempel_->id() : 0; }

void StempelEditor::dateiWaehlen() {
    const QString gewaehlt = bildwahl()(this, datei_->text().trimmed());
    if (!gewaehlt.isEmpty())
        datei_->setText(gewaehlt);
}

// Copies the three inputs into the record and commits the editor's session. On failure it shows
// the error text, or the conflict text if there is no error text, and returns false so that the
// dialog stays open.
bool StempelEditor::speichern() {
    if (!gefunden_ || !stempel_)
        return false;
    stempel_->setValue(n(S::ste_ckbez), bez_->text().trimmed());
    stempel_->setValue(n(S::ste_cdatei), datei_->text().trimmed());
    stempel_->setValue(n(S::ste_nuser2), benutzer_->currentData().toInt());
    const db::CommitResult r = session_->commitAll();
    if (!r.ok)
        frame::basemsgbox(r.error.isEmpty() ? r.conflictText() : r.error, frame::IconStop);
    return r.ok;
}

void StempelListe::setEditorOeffner(std::function<void(StempelEditor&)> oeffner) { editorOeffner() = std::move(oeffner); }

// Opens the cursor on the stamps whose ste_nuser2 is the logged-in user. The session and the
// cursor live as long as the dialog, since the deletions wait in them.
StempelListe::StempelListe(db::Database& database, int nuserlogin, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint), database_(database), nuser_(nuserlogin),
      session_(std::make_unique<db::DataSession>(database)) {
    setWindowTitle(QStringLiteral("Stempel"));
    db::OpenSpec spec;
    spec.keyFields = {n(S::ste_nuser2)};
    spec.params = {nuserlogin};
    stempel_ = &session_->openTable(n(S::kTable), kAlias, spec);
    liste_ = new QListWidget(this);
    connect(liste_, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) { bearbeiten(liste_->row(item)); });
    auto* hinzu = new QPushButton(QStringLiteral("Hinzufügen"), this);
    auto* weg = new QPushButton(QStringLiteral("Löschen"), this);
    connect(hinzu, &QPushButton::clicked, this, &StempelListe::hinzufuegen);
    connect(weg, &QPushButton::clicked, this, &StempelListe::loeschen);
    auto* knoepfe = okAbbrechen(this, false);
    connect(knoepfe, &QDialogButtonBox::accepted, this, [this] {
        if (ok())
            accept();
    });
    auto* seite = new QVBoxLayout;
    seite->addWidget(hinzu);
    seite->addWidget(weg);
    seite->addStretch();
    auto* oben = new QHBoxLayout;
    oben->addWidget(liste_, 1);
    oben->addLayout(seite);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(oben);
    layout->addWidget(knoepfe);
    resize(420, 300);
    neuLesen();
}

StempelListe::~StempelListe() = default;

void StempelListe::neuLesen() {
    // Deletions not yet saved stay in the buffer; only a clean buffer is read anew.
    if (!stempel_->hasPendingChanges())
        stempel_->requery();
    liste_->clear();
    for (int row = 0; row < stempel_->rowCount(); ++row) {
        stempel_->go(row);
        if (stempel_->isDeleted())
            continue;
        // The record id is stored with the item because list rows and cursor rows differ once a
        // deleted record is skipped: with cursor rows 0, 1 and 2 and row 1 deleted, list row 1 is
        // cursor row 2.
        auto* item = new QListWidgetItem(stempel_->value(n(S::ste_ckbez)).toString().trimmed(), liste_);
        item->setData(Qt::UserRole, stempel_->id());
    }
}

// Rows outside the list are ignored. The owner argument 0 has no effect here, because the editor
// reads nuser only when it appends.
void StempelListe::bearbeiten(int zeile) {
    if (zeile < 0 || zeile >= liste_->count())
        return;
    StempelEditor editor(database_, liste_->item(zeile)->data(Qt::UserRole).toLongLong(), 0, this);
    if (editor.gefunden())
        editorOeffner()(editor);
    neuLesen();
}

// The id 0 makes the editor append a stamp owned by nuser_. The editor commits it itself, so the
// new stamp does not wait for this dialog's OK.
void StempelListe::hinzufuegen() {
    StempelEditor editor(database_, 0, nuser_, this);
    editorOeffner()(editor);
    neuLesen();
}

// Finds the record by its id and not by the list row. markDeleted() acts on the record the cursor
// stands on, so go(row) must come first; with nothing selected, nothing happens.
void StempelListe::loeschen() {
    QListWidgetItem* item = liste_->currentItem();
    if (!item)
        return;
    const qint64 id = item->data(Qt::UserRole).toLongLong();
    for (int row = 0; row < stempel_->rowCount(); ++row) {
        stempel_->go(row);
        if (stempel_->id() == id && !stempel_->isDeleted()) {
            stempel_->markDeleted();
            break;
        }
    }
    neuLesen();
}

// Commits the buffered deletions. Since reject() is empty, a failed commit leaves the dialog open
// until a later OK succeeds.
bool StempelListe::ok() {
    const db::CommitResult r = session_->commitAll();
    if (!r.ok)
        frame::basemsgbox(r.error.isEmpty() ? r.conflictText() : r.error, frame::IconStop);
    return r.ok;
}

}  // namespace mivo::office::forms
