/*
 * Looks up one address or contact person by a search term, shows the data read-only and opens the
 * record in the entry form. A change in the lookup box, leaving it and pressing Return all lead to
 * laden, which reads the record into stand_; zeigen then copies stand_ into the boxes. Choosing
 * another entry in one of the six contact rows changes stand_ and shows it again. The call, mail,
 * web and OK buttons work from stand_, not from the text in the boxes, so stand_ must be current
 * before they act.
 */
#include "masters/forms/AdresseSuchenDialog.h"

#include "frame/dialogs/MessageService.h"
#include "frame/nav/EntryForms.h"
#include "frame/procs/WebLinks.h"
#include "masters/AdressSeiteRegeln.h"
#include "masters/Anrufen.h"
#include "platform/db/DataSession.h"
#include "schema/Fields.h"
#include "ui/base/BaseComboText.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QUrl>
#include <QVBoxLayout>

namespace mivo::masters {

namespace A = mivo::fields::adresse;

AdresseSuchenDialog::AdresseSuchenDialog(const ui::FormSetup& setup, QWidget* parent) : StandardForm(setup, parent) {
    setObjectName(QStringLiteral("adressesuchen"));
    setWindowTitle(QStringLiteral("Suche Adresse"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Geben Sie bitte den Suchbegriff ein!"), this));
    suche = new ui::BaseComboText(this);
    suche->setObjectName(QStringLiteral("suche"));
    suche->settings.ntype = 1;
    suche->settings.lansprech = true;  // contact persons too
    suche->settings.canzeigefeld = QString::fromUtf8(A::adr_cmatch);
    suche->Init();
    // The focus sits in the inner text box, not in the combo around it, so the filter has to watch
    // that one; eventFilter compares with the same object.
    suche->textBox()->installEventFilter(this);
    connect(suche, &ui::BaseComboText::changeRaised, this, &AdresseSuchenDialog::laden);
    layout->addWidget(suche);

    auto* felder = new QGridLayout;
    auto feld = [this](const char* objekt) {
        auto* box = new QLineEdit(this);
        box->setObjectName(QString::fromLatin1(objekt));
        box->setReadOnly(true);
        return box;
    };
    vorname = feld("vorname");
    name = feld("name");
    strasse = feld("strasse");
    postfach = feld("postfach");
    land = feld("land");
    ort = feld("ort");
    plzPostfach = feld("plzpostfach");
    plz = feld("plz");
    for (QLineEdit* p : {plz, plzPostfach, land})
        p->setMaximumWidth(90);
    // Each entry gives the cell of the label; the box goes one column to its right. Pairs
    // therefore start in column 0 or 2: "Ort" at row 4, column 2 has its box in column 3.
    const struct {
        const char* text;
        QLineEdit* box;
        int zeile, spalte;
    } reihen[] = {{"Vorname", vorname, 0, 0}, {"Name", name, 1, 0},   {"Straße", strasse, 2, 0},       {"Postfach", postfach, 3, 0},
                  {"Land", land, 4, 0},       {"Ort", ort, 4, 2},     {"PLZ Postfach", plzPostfach, 3, 2}, {"PLZ", plz, 5, 0}};
    for (const auto& r : reihen) {
        felder->addWidget(new QLabel(QString::fromUtf8(r.text), this), r.zeile, r.spalte);
        felder->addWidget(r.box, r.zeile, r.spalte + 1);
    }
    felder->setColumnStretch(1, 1);
    felder->setColumnStretch(3, 1);
    layout->addLayout(felder);

    auto* nummern = new QGridLayout;
    // art counts from 1 and is what the rule functions and the object names use, while the arrays
    // count from 0: the mail row is art 5 but wert[4], knopf[4] and stand_.komm[4].
    for (int art = 1; art <= 6; ++art) {
        const std::size_t i = std::size_t(art - 1);
        auswahl[i] = new QComboBox(this);
        auswahl[i]->setObjectName(QStringLiteral("auswahl%1").arg(art));
        auswahl[i]->addItems(kommAuswahl(art));
        // activated is emitted for a choice by the user, not when the index is set in code. art is
        // captured by value, because the loop variable is gone by the time the handler runs.
        connect(auswahl[i], &QComboBox::activated, this, [this, art](int index) { folgeWaehlen(art, index); });
        // The temporary byte array lives until the end of this statement, and feld has turned the
        // name into a QString by then.
        wert[i] = feld(QStringLiteral("wert%1").arg(art).toLatin1().constData());
        const QString text = art == 5 ? QStringLiteral("Mail") : art == 6 ? QStringLiteral("Web") : QStringLiteral("Anrufen");
        knopf[i] = new QPushButton(text, this);
        knopf[i]->setObjectName(QStringLiteral("knopf%1").arg(art));
        knopf[i]->setAutoDefault(false);
        knopf[i]->setVisible(art != 3);  // the fax has none to press
        connect(knopf[i], &QPushButton::clicked, this, [this, art] {
            if (art == 5)
                mailen();
            else if (art == 6)
                webOeffnen();
            else
                anrufen(art);
        });
        nummern->addWidget(auswahl[i], art - 1, 0);
        nummern->addWidget(wert[i], art - 1, 1);
        nummern->addWidget(knopf[i], art - 1, 2);
    }
    nummern->setColumnStretch(1, 1);
    layout->addLayout(nummern);

    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch(1);
    okKnopf = new QPushButton(QStringLiteral("OK"), this);
    okKnopf->setObjectName(QStringLiteral("ok"));
    abbrechen = new QPushButton(QStringLiteral("Abbrechen"), this);
    abbrechen->setObjectName(QStringLiteral("abbrechen"));
    for (QPushButton* b : {okKnopf, abbrechen}) {
        // No button is to take Return for itself; keyPressEvent handles the key for the whole
        // dialog.
        b->setAutoDefault(false);
        knoepfe->addWidget(b);
    }
    connect(okKnopf, &QPushButton::clicked, this, &AdresseSuchenDialog::ok);
    connect(abbrechen, &QPushButton::clicked, this, &QDialog::reject);
    layout->addLayout(knoepfe);

    stand_ = adresseSuchenLaden(session().database(), -1);  // on no address: every field empty
    zeigen();
    resize(560, sizeHint().height());
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

// Replaces stand_ as a whole, so entries chosen in the contact rows for the previous address are
// dropped with it.
void AdresseSuchenDialog::laden() {
    stand_ = adresseSuchenLaden(session().database(), suche->value());
    zeigen();
}

void AdresseSuchenDialog::zeigen() {
    const struct {
        QLineEdit* box;
        // Refers to the texts in stand_ without copying them, which holds because the array lives
        // only within this call.
        const QString& text;
    } felder[] = {{vorname, stand_.cvname}, {name, stand_.cname},       {strasse, stand_.cstrasse}, {postfach, stand_.cpostf},
                  {land, stand_.cland},     {ort, stand_.cort},         {plzPostfach, stand_.cpplz}, {plz, stand_.cplz}};
    for (const auto& f : felder)
        f.box->setText(f.text);
    for (std::size_t i = 0; i < 6; ++i) {
        const KommEintrag& e = stand_.komm[i].gezeigt();
        const QSignalBlocker still(auswahl[i]);
        // lfd counts from 1, the list from 0, and only the first two lines can be shown as chosen:
        // lfd 1 gives index 0, lfd 2 gives 1, while 0 is raised to the first line and 5 is cut to
        // the second.
        auswahl[i]->setCurrentIndex(std::clamp(e.lfd, 1, 2) - 1);
        wert[i]->setText(e.wert);
    }
}

// The list index is turned into a number from 1: the second line in row 4 changes komm[3] with art
// 4 and number 2. zeigen must follow, or the box would keep the text of the entry shown before.
void AdresseSuchenDialog::folgeWaehlen(int art, int index) {
    kommFolgeWaehlen(stand_.komm[std::size_t(art - 1)], art, index + 1);
    zeigen();
}

void AdresseSuchenDialog::anrufen(int art) {
    // The namespace has to be written out; the plain name would find this method itself, which
    // takes a single number.
    masters::anrufen(stand_.komm[std::size_t(art - 1)].gezeigt().wert.trimmed(), stand_.cmatch);
}

// Works on art 5. An entry of blanks is trimmed to nothing, and then no mail program is started.
void AdresseSuchenDialog::mailen() {
    const QString adresse = stand_.komm[4].gezeigt().wert.trimmed();
    if (!adresse.isEmpty())
        frame::openUrl(QUrl(QStringLiteral("mailto:") + adresse));
}

void AdresseSuchenDialog::webOeffnen() {
    const QString adresse = stand_.komm[5].gezeigt().wert.trimmed();
    // The entry passes through webAdresse before it becomes a URL; mail addresses get their scheme
    // directly in mailen.
    if (!adresse.isEmpty())
        frame::openUrl(QUrl(webAdresse(adresse)));
}

// Opens the record loaded last, not the text in the lookup box, so whoever calls this after typing
// must run laden first, as the Return key does.
void AdresseSuchenDialog::ok() {
    nav::openEntryForm({QStringLiteral("adresse"), {stand_.nid}, false, false});
    accept();
}

bool AdresseSuchenDialog::eventFilter(QObject* watched, QEvent* event) {
    // Leaving the lookup box shows what it found.
    if (watched == suche->textBox() && event->type() == QEvent::FocusOut) {
        // Has to come before laden, which reads the value of the lookup box.
        suche->LostFocus();
        laden();
    }
    // The event is passed on, so the text box still does its own work on losing the focus.
    return StandardForm::eventFilter(watched, event);
}

// Takes Return and Escape before QDialog does, which would press a default button or close without
// asking. With a modifier held, both go to the base class.
void AdresseSuchenDialog::keyPressEvent(QKeyEvent* event) {
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && event->modifiers() == Qt::NoModifier) {
        event->accept();
        // Return can arrive while the lookup box still has the focus, when the focus-out handling
        // has not run; the same two steps are done here so that ok opens what was just typed.
        suche->LostFocus();
        laden();
        ok();
        return;
    }
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->accept();
        // Only a yes closes the dialog; any other answer returns to it with the input kept. The
        // "Abbrechen" button is connected to reject directly and does not ask.
        if (frame::basemsgbox(QStringLiteral("Abbrechen ?"), frame::ButtonsYesNo | frame::IconQuestion, QStringLiteral("Abbrechen")) ==
            frame::ResultYes)
            reject();
        return;
    }
    StandardForm::keyPressEvent(event);
}

}  // namespace mivo::masters
