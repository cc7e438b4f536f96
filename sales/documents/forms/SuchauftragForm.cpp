/*
 * Looks up one document by kind and number and shows its address and communication values in a
 * dialog. The state is the chosen kind, the optional document found and its communication entries;
 * the handlers change that state and then call zeigen(), which refills the address and
 * communication widgets from it. A new number goes through sucheBeleg first and kommunikationen
 * second, since the latter needs the address id of the document found. OK copies the result into
 * the public answer fields before the dialog closes, so a caller can read them after exec().
 */
#include "sales/documents/forms/SuchauftragForm.h"

#include "frame/dialogs/MessageService.h"
#include "frame/errors/Geschuetzt.h"
#include "frame/nav/Subsystems.h"
#include "schema/Fields.h"

#include <QApplication>
#include <QComboBox>
#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

namespace F = mivo::fields;

namespace mivo::sales::forms {

namespace {

// The field constant serves as the widget's object name and as the key for adressfeld(); the
// caption is only the form label.
struct Adressfeld {
    const char* name;
    const char* caption;
};
// The order is binding: adresse_ has the same indexes, zeigen() fills them by position, and the
// constructor limits the length of entries 4 and 5. An entry added or moved here needs the same
// change in all three places.
const Adressfeld kAdresse[] = {{F::adresse::adr_cvname, "Vorname"}, {F::adresse::adr_cname, "Name"},   {F::adresse::adr_cstrasse, "Straße"},
                               {F::adresse::adr_cpostf, "Postfach"}, {F::adresse::adr_cpplz, "PLZ Postfach"}, {F::adresse::adr_cplz, "PLZ"},
                               {F::adresse::adr_cort, "Ort"},       {F::adresse::adr_cland, "Land"}};

// Communication kinds count from 1, while the widget arrays count from 0; kind 5 therefore sits at
// index 4.
constexpr int kMail = 5;
constexpr int kWeb = 6;

}  // namespace

// Returns a reference to one function object shared by all dialogs, so an assignment through it
// replaces the handler for the whole process.
std::function<void(const QUrl&)>& SuchauftragForm::urlOeffnen() {
    static std::function<void(const QUrl&)> oeffnen = [](const QUrl& url) { QDesktopServices::openUrl(url); };
    return oeffnen;
}

SuchauftragForm::SuchauftragForm(db::Database& database, bool lnotopenauftrag, QWidget* parent)
    : QDialog(parent), db_(database), choice_(lnotopenauftrag) {
    setObjectName(QStringLiteral("suchauftrag"));
    setWindowTitle(QStringLiteral("Suche Auftrag"));
    auto* l = new QVBoxLayout(this);

    auto* suche = new QHBoxLayout;
    art_ = new QComboBox(this);
    art_->setObjectName(QStringLiteral("cboArt"));
    art_->addItems(suchArten());
    nummer_ = new QLineEdit(this);
    nummer_->setObjectName(QStringLiteral("auftragsnummer"));
    nummer_->setPlaceholderText(QStringLiteral("Nummer"));
    suche->addWidget(art_);
    suche->addWidget(nummer_, 1);
    l->addLayout(suche);
    // activated fires only on a choice by the user, so setCurrentIndex() in zeigen() does not come
    // back through these handlers.
    connect(art_, &QComboBox::activated, this, [this](int i) { artGewaehlt(i); });
    connect(nummer_, &QLineEdit::editingFinished, this,
            [this] { frame::geschuetzt(QStringLiteral("Suche Auftrag"), [this] { nummerVerlassen(); }); });

    auto* kunde = new QGroupBox(QStringLiteral("Kunde"), this);
    auto* form = new QFormLayout(kunde);
    for (size_t i = 0; i < std::size(kAdresse); ++i) {
        auto* e = new QLineEdit(kunde);
        e->setObjectName(QString::fromLatin1(kAdresse[i].name));
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
        // Entries 4 and 5 are the two postal codes, the one for the post box and the one for the
        // street.
        if (i == 4 || i == 5)
            e->setMaxLength(10);
        adresse_[i] = e;
        form->addRow(QString::fromUtf8(kAdresse[i].caption), e);
    }
    l->addWidget(kunde);

    auto* komm = new QGroupBox(QStringLiteral("Kommunikation"), this);
    auto* g = new QGridLayout(komm);
    for (int art = 1; art <= Kommunikationen::kArten; ++art) {
        const size_t i = size_t(art - 1);
        listen_[i] = new QComboBox(komm);
        listen_[i]->setObjectName(QStringLiteral("cboKomm%1").arg(art));
        listen_[i]->addItems(Kommunikationen::eintraege(art));
        werte_[i] = new QLineEdit(komm);
        werte_[i]->setObjectName(QStringLiteral("txtKomm%1").arg(art));
        werte_[i]->setReadOnly(true);
        g->addWidget(listen_[i], art - 1, 0);
        g->addWidget(werte_[i], art - 1, 1);
        connect(listen_[i], &QComboBox::activated, this, [this, art](int index) { kommGewaehlt(art, index); });
        QToolButton* knopf = nullptr;
        // Only kinds 1, 2 and 4 get a dial button; for the others waehlen_ stays null, and so does
        // the result of waehlKnopf().
        if (art == 1 || art == 2 || art == 4) {
            knopf = waehlen_[i] = new QToolButton(komm);
            knopf->setToolTip(QStringLiteral("Anrufen"));
            knopf->setIcon(style()->standardIcon(QStyle::SP_DialogYesButton));
            connect(knopf, &QToolButton::clicked, this, [this, art] { waehlen(art); });
        } else if (art == kMail) {
            knopf = mail_ = new QToolButton(komm);
            knopf->setToolTip(QStringLiteral("E-Mail schreiben"));
            knopf->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
            connect(knopf, &QToolButton::clicked, this, [this] {
                // The address is read at the moment of the click, so it belongs to the entry shown
                // then; an empty result opens nothing.
                const QString url = mailAdresse(kommWert(kMail)->text());
                if (!url.isEmpty())
                    urlOeffnen()(QUrl(url));
            });
        } else if (art == kWeb) {
            knopf = web_ = new QToolButton(komm);
            knopf->setToolTip(QStringLiteral("Internetseite öffnen"));
            knopf->setIcon(style()->standardIcon(QStyle::SP_DriveNetIcon));
            connect(knopf, &QToolButton::clicked, this, [this] {
                const QString url = webAdresse(kommWert(kWeb)->text());
                if (!url.isEmpty())
                    urlOeffnen()(QUrl(url));
            });
        }
        if (knopf)
            g->addWidget(knopf, art - 1, 2);
    }
    g->setColumnStretch(1, 1);
    l->addWidget(komm);

    auto* knoepfe = new QDialogButtonBox(this);
    auto* okKnopf = knoepfe->addButton(QStringLiteral("&OK"), QDialogButtonBox::AcceptRole);
    okKnopf->setObjectName(QStringLiteral("cmdOk"));
    // Without auto default neither button reacts to Enter by itself; keyPressEvent() handles the
    // key and runs the number lookup before OK.
    okKnopf->setAutoDefault(false);
    auto* abbrechen = knoepfe->addButton(QStringLiteral("&Abbrechen"), QDialogButtonBox::RejectRole);
    abbrechen->setObjectName(QStringLiteral("cmdAbbrechen"));
    abbrechen->setAutoDefault(false);
    connect(okKnopf, &QPushButton::clicked, this, [this] { frame::geschuetzt(QStringLiteral("Suche Auftrag"), [this] { ok(); }); });
    connect(abbrechen, &QPushButton::clicked, this, &QDialog::reject);
    l->addWidget(knoepfe);
    resize(520, sizeHint().height());
    // No document is set yet, so this first call puts empty address fields and the initial
    // communication entries on show.
    zeigen();
}

// Returns null for a name that is not in kAdresse.
QLineEdit* SuchauftragForm::adressfeld(const QString& name) const {
    for (size_t i = 0; i < std::size(kAdresse); ++i)
        if (name == QLatin1String(kAdresse[i].name))
            return adresse_[i];
    return nullptr;
}

void SuchauftragForm::artGewaehlt(int index) {
    // The list index counts from 0 and suchArtCode from 1; a code of 0 means no such kind and
    // leaves the current one in force.
    const int code = suchArtCode(index + 1);
    if (code == 0)
        return;
    typ_ = code;
    // The lookup starts afresh for the new kind.
    if (beleg_) {
        // The number is cleared only when a document was found. A number that was not found stays
        // in the box and can be tried under the next kind.
        beleg_.reset();
        komm_ = {};
        nummer_->clear();
        zeigen();
    }
}

void SuchauftragForm::nummerVerlassen() {
    // A number that already belongs to the loaded document is not looked up again, which also
    // keeps the user's choice of communication entries. After a failed lookup beleg_ is empty, so
    // the same text is searched anew.
    const QString text = nummer_->text().trimmed();
    if (beleg_ && beleg_->nummer == text)
        return;
    beleg_ = sucheBeleg(db_, typ_, text);
    if (!beleg_ && !text.isEmpty())
        frame::basemsgbox(QStringLiteral("Der Beleg „%1“ wurde unter den %2 nicht gefunden.").arg(text, art_->currentText()),
                          frame::IconExclamation, QStringLiteral("Suche Auftrag"));
    // After a failed lookup the address id 0 is passed, so the entries of the previous document do
    // not stay on show.
    komm_ = kommunikationen(db_, beleg_ ? beleg_->adrid : 0);
    zeigen();
}

void SuchauftragForm::kommGewaehlt(int art, int index) {
    // The list index is 0-based, the entry number in Kommunikationen 1-based; zeigen() does the
    // reverse step.
    komm_.waehlen(art, index + 1);
    zeigen();
}

void SuchauftragForm::zeigen() {
    // An empty record stands in when there is no document, so the same loop fills the fields or
    // clears them.
    const SuchBeleg leer;
    const SuchBeleg& b = beleg_ ? *beleg_ : leer;
    const QString* felder[] = {&b.vorname, &b.name, &b.strasse, &b.postfach, &b.postfachPlz, &b.plz, &b.ort, &b.land};
    for (size_t i = 0; i < std::size(felder); ++i)
        adresse_[i]->setText(*felder[i]);
    for (int art = 1; art <= Kommunikationen::kArten; ++art) {
        listen_[size_t(art - 1)]->setCurrentIndex(komm_.gewaehlt(art) - 1);
        werte_[size_t(art - 1)]->setText(komm_.wert(art));
        // Puts the cursor at the front so that a long value shows its beginning instead of its
        // end.
        werte_[size_t(art - 1)]->setCursorPosition(0);
    }
}

// Passes the shown number and the document's match text to the dialling subsystem; its return
// value and answer are not used.
void SuchauftragForm::waehlen(int art) {
    QVariantMap antwort;
    nav::runSubsystem(QStringLiteral("anrufen"),
                      {{QStringLiteral("nummer"), kommWert(art)->text().trimmed()},
                       {QStringLiteral("name"), beleg_ ? beleg_->match : QString()}},
                      antwort);
}

void SuchauftragForm::ok() {
    cauftrag = beleg_ ? beleg_->nummer : QString();
    nauftrag = beleg_ ? beleg_->aufid : 0;
    // In choice mode the dialog closes with whatever the answer holds. In open mode it closes only
    // when belegsucheOeffnen reports success and otherwise stays for another try.
    if (choice_) {
        accept();
        return;
    }
    if (belegsucheOeffnen(db_, nauftrag))
        accept();
}

void SuchauftragForm::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        // Escape asks before closing, while the cancel button rejects at once.
        if (frame::basemsgbox(QStringLiteral("Abbrechen ?"), frame::ButtonsYesNo | frame::IconQuestion, QStringLiteral("Abbrechen")) ==
            frame::ResultYes)
            reject();
        return;
    }
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        frame::geschuetzt(QStringLiteral("Suche Auftrag"), [this] {
            // The lookup has to come first, so that ok() answers with the number now in the box
            // and not with the document found before.
            nummerVerlassen();
            ok();
        });
        return;
    }
    QDialog::keyPressEvent(event);
}

// Only a cancelled dialog gives nullopt. OK without a document still returns a value, with an
// empty number and id 0, so callers have to tell the two cases apart.
std::optional<frame::ProjektAuswahl> projektWaehlen(db::Database& database) {
    SuchauftragForm dialog(database, true, QApplication::activeWindow());
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return frame::ProjektAuswahl{dialog.cauftrag, dialog.nauftrag};
}

}  // namespace mivo::sales::forms
