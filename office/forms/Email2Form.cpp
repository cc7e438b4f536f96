/*
 * Shows a serial message form: recipients and merge fields on the left, one stored template with
 * its editor on the right, and send buttons below. The constructor checks the recipients, loads
 * fields and templates and builds the widgets; after that the index of the current template and
 * the edit mode decide what is shown and which buttons react. Editing and sending exclude each
 * other, so a run works from a stored template. The send handlers build a Serienvorlage, check it,
 * pass it with the recipient rows to a channel, and report through one shared closing step. A free
 * function creates the form and settles who deletes it.
 */
#include "office/forms/Email2Form.h"

#include "frame/core/AppContext.h"
#include "frame/core/AppEvents.h"
#include "frame/dialogs/MessageService.h"
#include "frame/forms/Dateiwahl.h"
#include "frame/forms/LoeschenDialogs.h"
#include "frame/nav/EntryForms.h"
#include "frame/nav/Subsystems.h"
#include "office/mail/MailDienste.h"
#include "office/mail/Serienfelder.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/DbError.h"
#include "schema/Fields.h"

#include <QColorDialog>
#include <QDir>
#include <QFontDialog>
#include <QInputDialog>
#include <QTextStream>
#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTextEdit>
#include <QVBoxLayout>

namespace mivo::office::forms {

namespace {

namespace om = office::mail;

// Literals in this file contain umlauts, so they are decoded as UTF-8; a Latin-1 conversion would
// garble "Empfänger".
QString s(const char* t) { return QString::fromUtf8(t); }
const QString kAdrNid = QString::fromLatin1(mivo::fields::adresse::adr_nid);

const QString kFehler = s("Bei der Übergabe ist ein Fehler aufgetreten");
const QString kUebergeben = s("Emails wurden an Mailserver übergeben");

// The name becomes the object name of the button, independent of its visible text, which zustand()
// changes for some buttons. The button is only parented here; the caller puts it into a layout.
QPushButton* knopf(QWidget* eltern, const char* name, const QString& text, const QString& tipp = {}) {
    auto* b = new QPushButton(text, eltern);
    b->setObjectName(QString::fromLatin1(name));
    if (!tipp.isEmpty())
        b->setToolTip(tipp);
    return b;
}

// The pair \r\n must be tried before the single characters: "a\r\nb" then gives "a" and "b", while
// \r first would leave an empty entry between them. Blank lines stay in the list as empty strings.
QStringList zeilenVon(const QString& t) { return t.split(QRegularExpression(s("\r\n|\r|\n"))); }

}  // namespace

// There are two ways out. Unusable fax recipients end construction before any widget exists, so
// the caller has to ask geoeffnet() before using the form. Faulty mail recipients are only listed,
// and the form still opens.
Email2Form::Email2Form(const ui::FormSetup& setup, Email2Aufruf aufruf, QWidget* parent)
    : StandardForm(setup, parent), aufruf_(std::move(aufruf)) {
    setObjectName(s("email2"));
    setWindowTitle(s("Emails versenden"));
    if (faxModus()) {
        const auto f = om::faxFehler(aufruf_.daten);
        if (!f.empty()) {
            fehlerZeigen(f);
            geoeffnet_ = false;
            return;
        }
    } else if (const auto f = om::mailFehler(aufruf_.daten); !f.empty()) {
        fehlerZeigen(f);
    }
    // Both lists have to be loaded before aufbauen(), which fills the field list from felder_, and
    // before the index is set from the number of templates.
    felder_ = om::serienfelder(session(), aufruf_.daten);
    vorlagen_ = om::vorlagenLaden(session().database(), aufruf_.nid);
    aufbauen();
    // The value -1 means that there is no template; otherwise aktuell_ is a valid index into
    // vorlagen_.
    aktuell_ = vorlagen_.isEmpty() ? -1 : 0;
    if (!aufruf_.canhang.trimmed().isEmpty()) {
        // With attachments handed in, the form starts on a new, unsaved template. neuClick() must
        // come first because it empties the three inputs filled here. The send buttons stay
        // disabled until this template has been saved or dropped.
        neuClick();
        text->setHtml(om::kMusterSeite);
        anhang->setPlainText(aufruf_.canhang);
    } else {
        anzeigen();
    }
    runconfig();
}

void Email2Form::aufbauen() {
    resize(1180, 680);
    auto* haupt = new QHBoxLayout(this);
    auto* links = new QVBoxLayout;
    links->addWidget(new QLabel(s("Empfänger"), this));
    // Row r of the table belongs to entry r of aufruf_.daten. The double click below relies on
    // this, so sorting the table would make it open the wrong address.
    empfaenger = new QTableWidget(int(aufruf_.daten.size()), 2, this);
    empfaenger->setObjectName(s("empfaenger"));
    empfaenger->setHorizontalHeaderLabels({s("Name"), faxModus() ? s("Fax") : s("E-Mail")});
    empfaenger->setEditTriggers(QAbstractItemView::NoEditTriggers);
    empfaenger->verticalHeader()->hide();
    empfaenger->horizontalHeader()->setStretchLastSection(true);
    for (int r = 0; r < aufruf_.daten.size(); ++r) {
        const QVariantMap& z = aufruf_.daten.at(r);
        const QString an = om::empfaengerAdresse(z, faxModus());
        // Red marks a recipient without an address for the current mode, green one that has it.
        // The same person can be green for mail and red for fax.
        const QColor farbe = an.isEmpty() ? QColor(255, 200, 200) : QColor(200, 255, 200);
        const QStringList werte{om::empfaengerName(z), an};
        for (int c = 0; c < 2; ++c) {
            auto* item = new QTableWidgetItem(werte.at(c));
            item->setBackground(farbe);
            empfaenger->setItem(r, c, item);
        }
    }
    connect(empfaenger, &QTableWidget::cellDoubleClicked, this, [this](int r, int) {
        // The key interne_id is used only if the row has no adr_nid entry at all; an entry holding
        // 0 does not fall back. A result of 0 opens nothing.
        const qint64 adr = aufruf_.daten.value(r).value(kAdrNid, aufruf_.daten.value(r).value(s("interne_id"))).toLongLong();
        if (adr > 0)
            nav::openEntryForm({s("adresse"), {adr}});
    });
    empfaenger->setWordWrap(false);
    empfaenger->setMinimumWidth(320);
    empfaenger->resizeColumnToContents(0);
    links->addWidget(empfaenger, 1);
    links->addWidget(new QLabel(s("Felder"), this));
    felder = new QListWidget(this);
    felder->setObjectName(s("felder"));
    for (const auto& f : felder_)
        felder->addItem(f.anzeige);
    links->addWidget(felder);
    feldKnopf = knopf(this, "feldeinfuegen", s("Feld einfügen"));
    connect(feldKnopf, &QPushButton::clicked, this, &Email2Form::feldEinfuegen);
    links->addWidget(feldKnopf);
    haupt->addLayout(links, 1);

    auto* rechts = new QVBoxLayout;
    auto* leiste = new QHBoxLayout;
    neu = knopf(this, "neu", s("Neu"), s("Datensatz hinzufügen"));
    bearbeiten = knopf(this, "bearbeiten", s("Bearbeiten"), s("Datensatz bearbeiten"));
    loeschen = knopf(this, "loeschen", s("Löschen"), s("Datensatz löschen"));
    erster = knopf(this, "erster", s("|<"), s("Erster Datensatz"));
    voriger = knopf(this, "voriger", s("<"), s("Vorheriger Datensatz"));
    naechster = knopf(this, "naechster", s(">"), s("Nächster Datensatz"));
    letzter = knopf(this, "letzter", s(">|"), s("Letzter Datensatz"));
    schliessen = knopf(this, "schliessen", s("Schließen"), s("Formular schließen"));
    for (QPushButton* b : {neu, bearbeiten, loeschen, erster, voriger, naechster, letzter, schliessen})
        leiste->addWidget(b);
    leiste->addStretch();
    rechts->addLayout(leiste);
    connect(neu, &QPushButton::clicked, this, &Email2Form::neuClick);
    connect(bearbeiten, &QPushButton::clicked, this, &Email2Form::bearbeitenClick);
    connect(loeschen, &QPushButton::clicked, this, &Email2Form::loeschenClick);
    connect(erster, &QPushButton::clicked, this, [this] { bewegen(0); });
    connect(voriger, &QPushButton::clicked, this, [this] { bewegen(1); });
    connect(naechster, &QPushButton::clicked, this, [this] { bewegen(2); });
    connect(letzter, &QPushButton::clicked, this, [this] { bewegen(3); });
    connect(schliessen, &QPushButton::clicked, this, &QWidget::close);
    // When the form is called for one particular template, browsing makes no sense, so the four
    // navigation buttons disappear; new, edit and delete stay.
    if (aufruf_.nid > 0)
        for (QPushButton* b : {erster, voriger, naechster, letzter})
            b->hide();

    auto* g = new QGridLayout;
    g->addWidget(new QLabel(s("Betreff"), this), 0, 0);
    betreff = new QLineEdit(this);
    betreff->setObjectName(s("betreff"));
    betreff->setMaxLength(200);
    g->addWidget(betreff, 0, 1);
    g->addWidget(new QLabel(s("Text"), this), 1, 0, Qt::AlignTop);
    text = new QTextEdit(this);
    text->setObjectName(s("text"));
    g->addWidget(text, 1, 1);
    g->addWidget(new QLabel(s("Anhang"), this), 2, 0, Qt::AlignTop);
    anhang = new QPlainTextEdit(this);
    anhang->setObjectName(s("anhang"));
    anhang->setMaximumHeight(80);
    g->addWidget(anhang, 2, 1);
    rechts->addLayout(g, 1);

    auto* format = new QHBoxLayout;
    // The format starts out empty and carries just the property that the caller sets. Merging it
    // leaves the other properties alone, so making a selection bold keeps its colour and font.
    // Without a selection it applies to the text typed next.
    const auto zeichen = [this](const std::function<void(QTextCharFormat&)>& setzen) {
        QTextCharFormat f;
        setzen(f);
        text->mergeCurrentCharFormat(f);
    };
    // One row per format button, with its object name, caption, tooltip and action. The actions
    // hold a copy of zeichen because they run long after this function has returned, when the
    // local variable is gone.
    const struct {
        const char* name;
        const char* beschriftung;
        const char* tipp;
        std::function<void()> tun;
    } knoepfe[] = {
        {"fett", "B", "fett", [=, this] { zeichen([this](QTextCharFormat& f) { f.setFontWeight(text->fontWeight() > QFont::Normal ? QFont::Normal : QFont::Bold); }); }},
        {"kursiv", "I", "Kursiv", [=, this] { zeichen([this](QTextCharFormat& f) { f.setFontItalic(!text->fontItalic()); }); }},
        {"unterstreichung", "U", "Unterstreichung", [=, this] { zeichen([this](QTextCharFormat& f) { f.setFontUnderline(!text->fontUnderline()); }); }},
        {"schriftart", "Schrift", "Schriftart", [=, this] {
             bool ok = false;
             // The dialog returns a font even when it is cancelled, so ok decides whether anything
             // is applied. The colour dialogs signal a cancel through an invalid colour instead.
             const QFont font = QFontDialog::getFont(&ok, text->currentFont(), this);
             if (ok)
                 zeichen([&](QTextCharFormat& f) { f.setFont(font); });
         }},
        {"schriftfarbe", "Farbe", "Schriftfarbe", [=, this] {
             const QColor c = QColorDialog::getColor(text->textColor(), this);
             if (c.isValid())
                 zeichen([&](QTextCharFormat& f) { f.setForeground(c); });
         }},
        {"hintergrund", "Hinterg.", "Hintergrundhervorheben", [=, this] {
             const QColor c = QColorDialog::getColor(Qt::yellow, this);
             if (c.isValid())
                 zeichen([&](QTextCharFormat& f) { f.setBackground(c); });
         }},
        {"grafik", "Grafik", "Grafik einfügen", [this] {
             const QString datei = frame::dateiOeffnen(this, s("Grafik einfügen"), QString(), s("Bilder (*.png *.jpg *.jpeg *.gif *.bmp)"));
             // The image is inserted as a reference to the chosen path, not as embedded data.
             // Escaping keeps characters such as & or a quote in the path from breaking the tag.
             if (!datei.isEmpty())
                 text->textCursor().insertHtml(s("<img src=\"%1\">").arg(datei.toHtmlEscaped()));
         }},
        {"link", "Link", "Link einfügen", [this] {
             bool ok = false;
             const QString url = QInputDialog::getText(this, s("Link einfügen"), s("Adresse"), QLineEdit::Normal, s("https://"), &ok).trimmed();
             if (ok && !url.isEmpty()) {
                 QTextCursor c = text->textCursor();
                 // Selected text becomes the visible part of the link and is replaced by it;
                 // without a selection the address itself is shown. Both parts are escaped, so
                 // typed angle brackets remain text.
                 const QString t = c.hasSelection() ? c.selectedText() : url;
                 c.insertHtml(s("<a href=\"%1\">%2</a>").arg(url.toHtmlEscaped(), t.toHtmlEscaped()));
             }
         }},
        {"rueckgaengig", "Rückg.", "Rückgängig", [this] { text->undo(); }},
        {"wiederherstellen", "Wiederh.", "Wiederherstellen", [this] { text->redo(); }},
    };
    for (const auto& k : knoepfe) {
        QPushButton* b = knopf(this, k.name, s(k.beschriftung), s(k.tipp));
        connect(b, &QPushButton::clicked, this, k.tun);
        format->addWidget(b);
        // The buttons are collected so that zustand() can switch them together with the edit mode;
        // a button added to the table needs no further code there.
        formatKnoepfe << b;
    }
    vorlageLaden = knopf(this, "vorlageladen", s("Vorlage"), s("Vorlage laden"));
    connect(vorlageLaden, &QPushButton::clicked, this, [this] {
        const QString datei = frame::dateiOeffnen(this, s("Vorlage"), QString(), s("Vorlage (*.htm *.html *.txt)"));
        if (!datei.isEmpty())
            vorlageLadenAus(datei);
    });
    format->addWidget(vorlageLaden);
    format->addStretch();
    rechts->addLayout(format);

    auto* senden = new QHBoxLayout;
    versenden = knopf(this, "versenden", s("versenden "), s("Senden"));
    anOutlook = knopf(this, "outlook", s("senden an Outlook"));
    anTobit = knopf(this, "tobit", s("senden an Tobit"));
    perCdo = knopf(this, "cdo", s("versenden per CDO"));
    perSmtp = knopf(this, "smtp", s("versenden per SMTP"));
    perExchange = knopf(this, "exchange", s("versenden per Exchange"));
    for (QPushButton* b : {versenden, anOutlook, anTobit, perCdo, perSmtp, perExchange})
        senden->addWidget(b);
    senden->addStretch();
    // The buttons for a particular channel start out hidden, which leaves only the general send
    // button visible when the form has been built.
    for (QPushButton* b : {anOutlook, anTobit, perCdo, perSmtp, perExchange})
        b->hide();
    connect(versenden, &QPushButton::clicked, this, [this] { versendenClick(); });
    connect(anOutlook, &QPushButton::clicked, this, [this] { outlookClick(); });
    connect(anTobit, &QPushButton::clicked, this, [this] { tobitClick(); });
    connect(perCdo, &QPushButton::clicked, this, [this] { cdoClick(); });
    connect(perSmtp, &QPushButton::clicked, this, [this] { smtpClick(); });
    connect(perExchange, &QPushButton::clicked, this, [this] { exchangeClick(); });
    rechts->addLayout(senden);
    haupt->addLayout(rechts, 3);
}

// Puts the rejected recipients into a session cursor named "fehler" and then opens the message
// dialog. The dialog gets only the session and no list, so the rows have to be written before the
// call. The address number goes along with each row.
void Email2Form::fehlerZeigen(const std::vector<om::Empfaengerfehler>& f) {
    db::Cursor& c = session().createCursor(s("fehler"), {{s("name"), db::FieldType::Character, 50},
                                                         {s("adresse"), db::FieldType::Character, 100},
                                                         {s("fehler"), db::FieldType::Character, 60},
                                                         {kAdrNid, db::FieldType::Integer, 0}});
    for (const auto& z : f) {
        c.append();
        c.setValue(s("name"), db::fromVariant(z.name));
        c.setValue(s("adresse"), db::fromVariant(z.adresse));
        c.setValue(s("fehler"), db::fromVariant(z.fehler));
        c.setValue(kAdrNid, db::fromVariant(z.adrid));
    }
    frame::fehlermeldungen(session(), {}, this);
}

QString Email2Form::textDerSeite() const { return text->toHtml(); }

// Fills the inputs from the stored template and so discards whatever was typed; cancelling an edit
// is built on this. With aktuell_ at -1 an empty template is used, which clears the inputs.
void Email2Form::anzeigen() {
    const bool da = aktuell_ >= 0 && aktuell_ < vorlagen_.size();
    const om::Vorlage v = da ? vorlagen_.at(aktuell_) : om::Vorlage{};
    betreff->setText(v.betreff);
    text->setHtml(om::anzeigeHtml(v.text));
    anhang->setPlainText(v.anhang);
    zustand();
}

// Derives the state of the controls from edit mode, index and number of templates. It has to run
// after each change to one of these, either directly or through anzeigen().
void Email2Form::zustand() {
    const bool edit = bearbeitet();
    const int anzahl = int(vorlagen_.size());
    betreff->setReadOnly(!edit);
    text->setReadOnly(!edit);
    anhang->setReadOnly(!edit);
    feldKnopf->setEnabled(edit);
    for (QPushButton* b : formatKnoepfe)
        b->setEnabled(edit);
    vorlageLaden->setEnabled(edit);
    // Two buttons change their role with the mode: "Neu" becomes save and "Bearbeiten" becomes
    // restore. Their click handlers test the same mode, so caption and effect have to be changed
    // together.
    neu->setText(edit ? s("Speichern") : s("Neu"));
    neu->setToolTip(edit ? s("Datensatz speichern") : s("Datensatz hinzufügen"));
    bearbeiten->setText(edit ? s("Wiederherstellen") : s("Bearbeiten"));
    bearbeiten->setToolTip(edit ? s("Datensatz wiederherstellen") : s("Datensatz bearbeiten"));
    bearbeiten->setEnabled(edit || aktuell_ >= 0);
    loeschen->setEnabled(!edit && aktuell_ >= 0);
    erster->setEnabled(!edit && aktuell_ > 0);
    voriger->setEnabled(!edit && aktuell_ > 0);
    // With three templates, next and last are enabled at index 0 and 1 and disabled at 2. Without
    // templates aktuell_ is -1 and the first test already disables them.
    naechster->setEnabled(!edit && aktuell_ >= 0 && aktuell_ < anzahl - 1);
    letzter->setEnabled(!edit && aktuell_ >= 0 && aktuell_ < anzahl - 1);
    schliessen->setEnabled(!edit);
    for (QPushButton* b : {versenden, anOutlook, anTobit, perCdo, perSmtp, perExchange})
        b->setEnabled(!edit);
}

// Outside edit mode this starts a new template, in edit mode it saves. modus_ is 1 for a new
// template and 2 for a change to the current one. Starting a new one leaves aktuell_ alone, so a
// cancel returns to the template shown before.
void Email2Form::neuClick() {
    if (!bearbeitet()) {
        modus_ = 1;
        betreff->clear();
        text->clear();
        anhang->clear();
        zustand();
        betreff->setFocus();
        return;
    }
    // A change starts from the stored template, so that values without an input here, such as id
    // and sender, survive the save. A new one starts from defaults.
    om::Vorlage v = modus_ == 2 ? vorlagen_.at(aktuell_) : om::Vorlage{};
    v.betreff = betreff->text();
    v.text = textDerSeite();
    v.anhang = anhang->toPlainText();
    try {
        v.id = om::vorlageSpeichern(session(), v);
    } catch (const db::DbError& e) {
        frame::detailmsgbox(s("Die Vorlage wurde nicht gespeichert."), e.message(), frame::IconStop, s("Speichern"));
        // After a failed save the form stays in edit mode with the inputs untouched, so the user
        // can try again without losing text. The list in memory is changed only after the database
        // has accepted the template.
        return;
    }
    if (modus_ == 2) {
        vorlagen_[aktuell_] = v;
    } else {
        vorlagen_.append(v);
        aktuell_ = int(vorlagen_.size()) - 1;
    }
    // The mode must be reset before anzeigen(), because that ends in zustand(), which would
    // otherwise keep the inputs writable and the send buttons disabled.
    modus_ = 0;
    anzeigen();
}

// In edit mode this is the cancel: the mode ends and the stored template is shown again. Outside
// it, editing begins on the current template, provided there is one.
void Email2Form::bearbeitenClick() {
    if (bearbeitet()) {
        modus_ = 0;
        anzeigen();
        return;
    }
    if (aktuell_ < 0)
        return;
    modus_ = 2;
    zustand();
}

void Email2Form::loeschenClick() {
    if (aktuell_ < 0) {
        frame::basemsgbox(s("Kein Datensatz zum Löschen vorhanden"), frame::IconStop, s(" "));
        return;
    }
    if (frame::basemsgbox(s("Soll dieser Datensatz gelöscht werden?"), frame::ButtonsYesNo | frame::IconQuestion, s("Löschen")) !=
        frame::ResultYes)
        return;
    try {
        om::vorlageLoeschen(session(), vorlagen_.at(aktuell_).id);
    } catch (const db::DbError& e) {
        frame::detailmsgbox(s("Die Vorlage wurde nicht gelöscht."), e.message(), frame::IconStop, s("Löschen"));
        return;
    }
    vorlagen_.removeAt(aktuell_);
    // Keeps the index valid after the removal. Of three templates, deleting index 2 leaves two and
    // gives min(2, 1) = 1; deleting index 0 stays at 0 and shows the former second one. Deleting
    // the last remaining template gives min(0, -1) = -1, the state without templates.
    aktuell_ = std::min(aktuell_, int(vorlagen_.size()) - 1);
    anzeigen();
}

void Email2Form::bewegen(int wohin) {
    const int letzterIndex = int(vorlagen_.size()) - 1;
    if (bearbeitet() || letzterIndex < 0)
        return;
    // 0 goes to the first template, 1 one back, 2 one forward and any other value to the last.
    // Steps stop at the ends: with four templates, forward from index 3 gives min(3, 4) = 3.
    aktuell_ = wohin == 0 ? 0 : wohin == 1 ? std::max(0, aktuell_ - 1) : wohin == 2 ? std::min(letzterIndex, aktuell_ + 1) : letzterIndex;
    anzeigen();
}

void Email2Form::feldEinfuegen() {
    if (!bearbeitet() || !felder->currentItem())
        return;
    // The placeholder is the display name of the field in braces, so a field shown as Name is
    // inserted as {Name}. It goes in at the cursor and replaces a selection.
    text->textCursor().insertText(u'{' + felder->currentItem()->text() + u'}');
}

// Loads a file into the editor only; it becomes part of a template when the user saves. Outside
// edit mode it does nothing and returns false, since the loaded text would replace the view of a
// stored template. The file is read as UTF-8.
bool Email2Form::vorlageLadenAus(const QString& datei) {
    if (!bearbeitet())
        return false;
    QFile f(datei);
    if (!f.open(QIODevice::ReadOnly)) {
        frame::basemsgbox(s("Die Datei %1 kann nicht gelesen werden.").arg(QDir::toNativeSeparators(datei)), frame::IconStop, s("Vorlage"));
        return false;
    }
    const QString inhalt = QString::fromUtf8(f.readAll());
    text->setHtml(om::anzeigeHtml(inhalt));
    return true;
}

// Collects what a run needs. Subject and attachments come from the inputs, text and sender from
// the stored template, so the text is sent as it was saved and not as the editor renders it.
// Without a current template both are empty.
om::Serienvorlage Email2Form::serienvorlage() const {
    om::Serienvorlage v;
    v.betreff = betreff->text();
    const bool da = aktuell_ >= 0 && aktuell_ < vorlagen_.size();
    v.text = da ? vorlagen_.at(aktuell_).text : QString();
    v.absender = da ? vorlagen_.at(aktuell_).absender : QString();
    v.anhaenge = zeilenVon(anhang->toPlainText());
    v.felder = felder_;
    return v;
}

bool Email2Form::pruefen() {
    const om::Serienvorlage v = serienvorlage();
    return om::sendenPruefen(v.betreff, v.text, v.anhaenge);
}

// Ends a run with a single message. fehlerHaltAn has to match the BeiFehler mode of the run: true
// for Anhalten, false for Weiter. With three messages handed over and one error, false reports
// success with the error text appended, while true reports a failure. The log is offered only
// after a success.
void Email2Form::abschliessen(const om::Laufergebnis& r, const QString& erfolg, const QString& titel, bool fehlerHaltAn) {
    const bool fehler = !r.abbruch.isEmpty() || (fehlerHaltAn && !r.fehler.isEmpty());
    // All three empty means that no recipient had a usable address, which is reported as a notice
    // and not as an error.
    if (r.uebergeben.isEmpty() && r.fehler.isEmpty() && r.abbruch.isEmpty()) {
        frame::basemsgbox(faxModus() ? s("Keine Empfänger mit Fax-Nummer") : om::kKeineEmpfaenger, frame::IconExclamation, titel);
        return;
    }
    // Even a run that continues past errors counts as failed if nothing at all was handed over.
    if (fehler || r.uebergeben.isEmpty()) {
        QString t = kFehler;
        if (!r.abbruch.isEmpty())
            t += s("\r") + r.abbruch;
        if (!r.fehler.isEmpty())
            t += s("\r\r") + om::fehlerText(r);
        frame::basemsgbox(t, frame::IconStop);
        return;
    }
    QString t = erfolg;
    if (!r.fehler.isEmpty())
        t += s("\r\r") + om::fehlerText(r);
    if (!r.hinweise.isEmpty())
        t += s("\r\r") + r.hinweise.join(u'\r');
    frame::basemsgbox(t, frame::IconInformation, titel);
    om::protokollAnbieten(session(), r.uebergeben, faxModus() ? om::kFrageFaxe : om::kFrageEmails,
                          frame::appContext().user.nuserlogin);
}

// The general send button: faxes take the route in tobitClick(), mails go by SMTP. One failing
// recipient does not stop the others. An empty result means that the check refused the template
// and nothing was sent.
om::Laufergebnis Email2Form::versendenClick() {
    if (faxModus())
        return tobitClick();
    if (!pruefen())
        return {};
    const om::Laufergebnis r = om::perSmtpSenden(serienvorlage(), aufruf_.daten, om::BeiFehler::Weiter);
    abschliessen(r, kUebergeben, s("Emails"), false);
    return r;
}

om::Laufergebnis Email2Form::outlookClick() {
    if (faxModus() || !pruefen())
        return {};
    // The SMTP settings come from a replaceable function that may not be set, hence the test
    // before the call. Their sender is used only if the template has none or just blanks.
    const om::SmtpEinstellungen e = om::mailDienste().smtp ? om::mailDienste().smtp() : om::SmtpEinstellungen{};
    const QString absender = serienvorlage().absender.trimmed().isEmpty() ? e.absender : serienvorlage().absender;
    // Each message is handed to the mail program separately, and the run stops at the first
    // failure.
    const om::Laufergebnis r = om::einzelnSenden(
        serienvorlage(), aufruf_.daten, [&](const om::MailNachricht& n) { return om::imMailprogramm(n, {absender, QString()}); },
        om::BeiFehler::Anhalten);
    abschliessen(r, s("Emails wurden an Outlook übergeben"), s("Emails"), true);
    return r;
}

om::Laufergebnis Email2Form::tobitClick() {
    if (!pruefen())
        return {};
    if (faxModus()) {
        // A fax run takes a plain template instead of a Serienvorlage, with the attachments as
        // unsplit text. Its working folder lies below the temporary directory of the system.
        const om::Vorlage v{0, betreff->text(), serienvorlage().text, anhang->toPlainText(), QString()};
        const om::Laufergebnis r = om::faxSenden(v, aufruf_.daten, QDir::temp().filePath(s("mivo-fax")));
        abschliessen(r, s("Faxe wurden an Tobit übergeben"), s("Faxe"), false);
        return r;
    }
    // The question is asked once before the run, and the answer applies to all its mails: yes
    // hands them over on hold.
    const bool halten = frame::basemsgbox(s("Möchten Sie die E-Mails vor dem Versand in Tobit kontrollieren ?\r(Emails bleiben im Wartezustand!)"),
                                          frame::ButtonsYesNo | frame::IconQuestion, s("Kontrolle")) == frame::ResultYes;
    const QString absender = serienvorlage().absender;
    const om::Laufergebnis r = om::einzelnSenden(
        serienvorlage(), aufruf_.daten, [&](const om::MailNachricht& n) { return om::inDenPostausgang(n, {absender, QString()}, halten); },
        om::BeiFehler::Weiter);
    abschliessen(r, s("Emails wurden an Tobit übergeben"), s("Emails"), false);
    return r;
}

// Uses the same SMTP route as versendenClick(), but stops at the first error and then reports the
// whole run as failed.
om::Laufergebnis Email2Form::cdoClick() {
    if (faxModus() || !pruefen())
        return {};
    const om::Laufergebnis r = om::perSmtpSenden(serienvorlage(), aufruf_.daten, om::BeiFehler::Anhalten);
    abschliessen(r, kUebergeben, s("Emails"), true);
    return r;
}

om::Laufergebnis Email2Form::exchangeClick() { return cdoClick(); }

om::Laufergebnis Email2Form::smtpClick() {
    if (faxModus() || !pruefen())
        return {};
    QVariantMap antwort;
    // The settings dialog comes before the run. If it cannot be run or returns labort as true,
    // nothing is sent and no message follows.
    if (!nav::runSubsystem(s("smtpsettings"), {}, antwort) || antwort.value(s("labort")).toBool())
        return {};
    const om::Laufergebnis r = om::perSmtpSenden(serienvorlage(), aufruf_.daten, om::BeiFehler::Anhalten);
    if (!r.fehler.isEmpty() || !r.abbruch.isEmpty())
        frame::setStatusText(s("Senden abgebrochen wg. Fehler"));
    abschliessen(r, s("Senden erfolgreich"), s("Senden"), true);
    return r;
}

// Returns whether the form was opened, not whether anything was sent. A form that refused to open
// is deleted here, as it was never shown and no close would remove it.
bool email2Oeffnen(const ui::FormSetup& setup, Email2Aufruf aufruf, bool modal) {
    auto* f = new Email2Form(setup, std::move(aufruf));
    if (!f->geoeffnet()) {
        delete f;
        return false;
    }
    // From here on the form deletes itself when it closes. After exec() it may already be gone, so
    // f must not be used below.
    f->setAttribute(Qt::WA_DeleteOnClose);
    if (modal)
        f->exec();
    else
        f->show();
    return true;
}

}  // namespace mivo::office::forms
