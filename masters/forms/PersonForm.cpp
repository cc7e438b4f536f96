/*
 * Edits one person on seven tab pages over the session's cursor buffers, which beforeSave passes
 * to personSpeichern together with the state collected in stand. The constructor opens the
 * records, fills the first page and those pages whose size is not yet known; seiteFuellen builds
 * the others when they are first shown. Most fields are bound to the person cursor and need no
 * code to read them back, while the trees of folders and federal states edit rows of their own
 * cursors. The password, the vacation grid and the work-step ticks have no such binding and are
 * collected separately before the save.
 */
#include "masters/forms/PersonForm.h"

#include "frame/core/AppContext.h"
#include "frame/core/AppEvents.h"
#include "frame/core/LocalSettings.h"
#include "frame/dialogs/MessageService.h"
#include "frame/forms/Dateiwahl.h"
#include "frame/forms/UserauswahlDialog.h"
#include "frame/nav/EntryForms.h"
#include "frame/procs/Environment.h"
#include "frame/rights/Rights.h"
#include "masters/persons/PersonRegeln.h"
#include "masters/persons/Rechteuebernahme.h"
#include "masters/persons/Urlaubskonto.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "platform/os/Workstation.h"
#include "schema/Fields.h"
#include "ui/base/BaseButton.h"
#include "ui/base/BaseCheckBox.h"
#include "ui/base/BaseComboText.h"
#include "ui/base/BaseLabel.h"
#include "ui/base/BaseOptGrp.h"
#include "ui/base/BaseTextBox.h"
#include "ui/base/Binder.h"
#include "ui/base/entryparts/LookupRegistry.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace mivo::masters::forms {

namespace F = mivo::fields;
namespace P = F::person;
namespace KZ = F::katzuordnung;
namespace K = F::kategorien;
using namespace mivo::masters::persons;

namespace {

QString n(const char* name) { return QString::fromUtf8(name); }
const QString kAlias = QString::fromUtf8(kPerson);

// Puts a label into column spalte and the bound text box into the column after it. The field name
// doubles as the object name. A limit of 0 sets no maximum length, as the numeric fields use it:
// per_nkalk passes 0, per_cnummer passes 20. Only the box is returned, so a caller that needs the
// label has to fetch it from the grid by its position.
ui::BaseTextBox* textfeld(ui::StandardForm& form, QWidget* seite, QGridLayout& g, int zeile, int spalte, const QString& caption,
                          const char* feld, int limit) {
    g.addWidget(new ui::BaseLabel(caption, seite), zeile, spalte);
    auto* box = new ui::BaseTextBox(seite);
    box->setObjectName(n(feld));
    form.binder().bind(*box, kAlias, n(feld));
    if (limit > 0)
        box->setMaxLength(limit);
    g.addWidget(box, zeile, spalte + 1);
    return box;
}

// Builds a bound check box but, unlike textfeld and auswahl, leaves placing it in a layout to the
// caller.
ui::BaseCheckBox* haken(ui::StandardForm& form, QWidget* seite, const QString& caption, const char* feld,
                        const QString& tip = {}) {
    auto* box = new ui::BaseCheckBox(caption, seite);
    box->setObjectName(n(feld));
    form.binder().bind(*box, kAlias, n(feld));
    if (!tip.isEmpty())
        box->setToolTip(tip);
    return box;
}

ui::BaseComboText* auswahl(ui::StandardForm& form, QWidget* seite, QGridLayout& g, int zeile, int spalte,
                           const QString& caption, const char* feld, int typ, const char* anzeige) {
    g.addWidget(new ui::BaseLabel(caption, seite), zeile, spalte);
    auto* box = new ui::BaseComboText(seite);
    box->setObjectName(n(feld));
    box->settings.ntype = typ;
    box->settings.canzeigefeld = n(anzeige);
    // A type without a row in the lookup registry leaves the box visible but unbound and disabled,
    // so the stored value cannot be changed through it.
    if (ui::lookupTypeRow(typ))
        form.binder().bind(*box, kAlias, n(feld));
    else
        box->setEnabled(false);
    // Room for a number and a name beside the two buttons.
    box->textBox()->setMinimumWidth(box->fontMetrics().averageCharWidth() * 20);
    g.addWidget(box, zeile, spalte + 1);
    return box;
}

bool tabelleDa(db::Database& db, const char* table) { return db.tableExists(n(table)); }

// The key under which lagerseite saves the chosen article group and artikelgruppenFuellen reads it
// back. With another spelling, choices already saved would no longer be found.
const QString kArtikelgruppeSetting = QStringLiteral("Artikelgruppe für Lagerbewegungen");

// A page after the first, filled when first shown. Until then it asks for the size the filled
// page asked for in an earlier form with the same visible parts, so that the window opens as
// large as with every page filled and keeps its layout when the page is filled.
class Seite : public QWidget {
public:
    // As long as vorab holds a value, it stands in for the size of the layout. seiteFuellen resets
    // it once the page has its controls, and from then on the real size counts.
    QSize sizeHint() const override { return vorab ? vorab->first : QWidget::sizeHint(); }
    QSize minimumSizeHint() const override { return vorab ? vorab->second : QWidget::minimumSizeHint(); }
    std::optional<std::pair<QSize, QSize>> vorab;  // size hint and minimum size hint
};

// The sizes of the filled pages by page and what decides their visible parts (see masseSchluessel).
QHash<QString, std::pair<QSize, QSize>>& seitenmasse() {
    // A function static lives as long as the program, so a page measured in one form serves the
    // forms opened after it in the same run.
    static QHash<QString, std::pair<QSize, QSize>> masse;
    return masse;
}

}  // namespace

// The steps build on each other. personOeffnen must have succeeded before any page binds to the
// cursors, and the folders must be read before masseSchluessel asks whether there are any. init
// runs only after the first page stands. geoeffnet_ is set at the very end, so each early return
// leaves it untouched.
PersonForm::PersonForm(const ui::FormSetup& setup, qint64 nid, qint64 nkat, QWidget* parent) : StandardForm2(setup, parent) {
    setObjectName(QStringLiteral("person"));
    stand.nid = nid;
    stand.ordner = nkat;
    stand.akt_ckey = frame::appContext().nav.akt_ckey;
    const Oeffnen r = personOeffnen(session(), stand);
    // A record of this kind is handed to the form "maschinen2" with the same ids, and this form
    // stays without pages.
    if (r == Oeffnen::Maschine) {
        nav::openEntryForm({QStringLiteral("maschinen2"), {nid, nkat}, false, false});
        return;
    }
    if (r != Oeffnen::Ok)
        return;
    setMainCursor(kAlias);
    // rechteUebernehmenClick asks for the user through this member, so another chooser can be put
    // in its place; when it is empty, the click does nothing.
    personenwahl = [this](const frame::UserauswahlRequest& q) { return frame::userauswahl(session().database(), q, this); };

    auto* kopf = new QHBoxLayout;
    uebernehmen = new ui::BaseButton(QStringLiteral("Berechtigungen übernehmen"), this);
    uebernehmen->setObjectName(QStringLiteral("uebernehmen"));
    uebernehmen->setEnabled(darfRechteAendern());
    connect(uebernehmen, &QPushButton::clicked, this, &PersonForm::rechteUebernehmenClick);
    kopf->addStretch();
    kopf->addWidget(uebernehmen);
    contentLayout()->addLayout(kopf);

    seiten = new QTabWidget(this);
    seiten->setObjectName(QStringLiteral("seiten"));
    // Added empty: the first page is shown and laid out with the window, not before.
    for (const char* titel : {"Personendaten", "Kategorien/Gruppen", "Tätigkeiten", "Urlaub", "Überstundenberechnung",
                              "Lagerbewegungen", "Bundesland/PLZ"})
        seiten->addTab(new Seite, QString::fromUtf8(titel));
    // The first page cannot wait: bilderZeigen and schichtZeigen below write into its widgets, and
    // beforeSave uses the password box without checking that it exists.
    seiteFuellen(0);
    // The folders are read at opening: a ticked user group with a plant selects that plant.
    gruppenOrdner_ = ordnerLesen(8);
    // Must follow the read for 8. That read can change the selected plant, and this one leaves out
    // folders by the selected plant.
    fertigungOrdner_ = ordnerLesen(40);
    ordnerAendern_ = frame::berechtigung(stand.akt_ckey, 11);
    // In the first form of a run nothing has been measured, so all pages are filled here. In a
    // later form a page with a known key only takes over the stored size and stays empty until it
    // is shown.
    for (int i = 1; i < seiten->count(); ++i) {
        if (const auto m = seitenmasse().constFind(masseSchluessel(i)); m != seitenmasse().cend())
            static_cast<Seite*>(seiten->widget(i))->vorab = *m;
        else
            seiteFuellen(i);  // measured once shown, for the forms after this one
    }
    // Connected after the pages were added, because adding the first tab already changes the
    // current index and would run seiteGezeigt too early.
    connect(seiten, &QTabWidget::currentChanged, this, &PersonForm::seiteGezeigt);
    contentLayout()->addWidget(seiten);

    titleLabel()->hide();
    bilderZeigen();
    schichtZeigen();
    if (!init())
        return;
    titelSetzen();
    geoeffnet_ = true;
}

void PersonForm::titelSetzen() { setWindowTitle(personTitel(session())); }

void PersonForm::personendaten(QWidget* seite) {
    auto* g = new QGridLayout(seite);
    nummer = textfeld(*this, seite, *g, 0, 0, QStringLiteral("Personal-Nr."), P::per_cnummer, 20);
    // textEdited is sent for typing only, not when code sets the text, so loading the record does
    // not mark the number as entered by hand.
    connect(nummer, &QLineEdit::textEdited, this, [this] { stand.nummerVonHand = true; });
    login = textfeld(*this, seite, *g, 1, 0, QStringLiteral("LoginName"), P::per_cname, 50);
    connect(login, &QLineEdit::editingFinished, this, &PersonForm::loginVerlassen);
    kuerzel = textfeld(*this, seite, *g, 2, 0, QStringLiteral("Kürzel"), P::per_ckz, 10);
    passwortLabel = new ui::BaseLabel(QStringLiteral("Passwort"), seite);
    g->addWidget(passwortLabel, 3, 0);
    // This box is not bound to a field. What is typed reaches stand.neuesPasswort only through
    // passwortVerlassen, after it has been repeated.
    passwort = new QLineEdit(seite);
    passwort->setObjectName(QStringLiteral("passwort"));
    passwort->setEchoMode(QLineEdit::Password);
    passwort->setMaxLength(kMaxPasswortLaenge);
    // The flag lets passwortVerlassen ask for the repetition only after something was typed, not
    // when the user merely tabs through the box.
    connect(passwort, &QLineEdit::textEdited, this, [this](const QString& t) {
        passwortGeaendert_ = true;
        if (t.size() >= kMaxPasswortLaenge)
            frame::basemsgbox(QStringLiteral("Maximal Passwortlänge von 10 Zeichen erreicht"), 0, QStringLiteral("Tessavorn"));
    });
    connect(passwort, &QLineEdit::editingFinished, this, &PersonForm::passwortVerlassen);
    g->addWidget(passwort, 3, 1);
    // The label and the box are hidden together from users who may not change rights. The widget
    // still exists, which beforeSave relies on.
    passwortLabel->setVisible(darfRechteAendern());
    passwort->setVisible(darfRechteAendern());
    nachname = textfeld(*this, seite, *g, 4, 0, QStringLiteral("Nachname"), P::per_cnachname, 50);
    vorname = textfeld(*this, seite, *g, 5, 0, QStringLiteral("Vorname"), P::per_cvorname, 50);
    karte = textfeld(*this, seite, *g, 6, 0, QStringLiteral("aktuelle Karten-ID"), P::per_ccardid, 100);
    connect(karte, &QLineEdit::editingFinished, this, [this] { karteVerlassen(karte); });
    karte2 = textfeld(*this, seite, *g, 7, 0, QStringLiteral("alte Karten-ID"), P::per_ccard2, 10);
    connect(karte2, &QLineEdit::editingFinished, this, [this] { karteVerlassen(karte2); });
    g->addWidget(haken(*this, seite, QStringLiteral("Ausgeschieden"), P::per_lerledigt), 8, 1);
    // Shown only by a form configuration script.
    auto* anmeldung = new ui::BaseCheckBox(QStringLiteral("Windows-Authentifizierung für diesen Arbeitsplatz"), seite);
    anmeldung->setObjectName(QStringLiteral("windowsanmeldung"));
    const QString arbeitsplatz = os::workstationIdentification().trimmed();
    // An empty workstation name never counts as a match; otherwise every person with an empty
    // per_csys would appear ticked.
    anmeldung->setChecked(!arbeitsplatz.isEmpty() &&
                          session().cursor(kAlias)->value(n(P::per_csys)).toString().trimmed() == arbeitsplatz);
    // clicked is sent for user actions and not for setChecked, so showing the current state writes
    // nothing. Ticking stores this workstation's name, unticking empties the field.
    connect(anmeldung, &QCheckBox::clicked, this, [this](bool an) {
        session().cursor(kAlias)->setValue(n(P::per_csys), an ? os::workstationIdentification() : QString());
    });
    anmeldung->hide();
    g->addWidget(anmeldung, 9, 1);
    for (QLineEdit* e : {nachname, vorname})
        connect(e, &QLineEdit::editingFinished, this, &PersonForm::titelSetzen);

    // Picture, signature and the buttons beside them.
    auto* bilder = new QVBoxLayout;
    bild = new QLabel(seite);
    bild->setObjectName(QStringLiteral("bild"));
    unterschrift = new QLabel(seite);
    unterschrift->setObjectName(QStringLiteral("unterschrift"));
    for (QLabel* l : {bild, unterschrift}) {
        // The fixed size also sets the size of the pictures, because bilderZeigen scales to the
        // label. A label not yet laid out would otherwise give a meaningless measure.
        l->setFixedSize(120, l == bild ? 120 : 50);
        l->setFrameShape(QFrame::StyledPanel);
        l->setAlignment(Qt::AlignCenter);
    }
    auto knopf = [&](const QString& text, auto&& fn) {
        auto* b = new ui::BaseButton(text, seite);
        connect(b, &QPushButton::clicked, this, fn);
        return b;
    };
    bilder->addWidget(bild);
    bilder->addWidget(knopf(QStringLiteral("Bild"), [this] { bildWaehlen(false, {}); }));
    bilder->addWidget(unterschrift);
    bilder->addWidget(knopf(QStringLiteral("Unterschrift"), [this] { bildWaehlen(true, {}); }));
    bilder->addWidget(knopf(QStringLiteral("Details"), [this] { detailsClick(); }));
    bilder->addWidget(knopf(QStringLiteral("Überträge"), [this] {
        nav::openEntryForm({QStringLiteral("zeitübertrag"), {session().cursor(kAlias)->id()}, true, false});
    }));
    bilder->addStretch();
    g->addLayout(bilder, 0, 4, 9, 1);

    // Working time and assignments.
    auto* az = new QGroupBox(QStringLiteral("Arbeitszeit"), seite);
    auto* a = new QGridLayout(az);
    auswahl(*this, az, *a, 0, 0, QStringLiteral("Arbeitszeitmodell"), P::per_nazeid, 22, F::arbeitszeit::aze_cbez);
    auto* verlauf = new ui::BaseButton(QStringLiteral("..."), az);
    verlauf->setToolTip(QStringLiteral("Bisherige Arbeitszeitmodelle"));
    connect(verlauf, &QPushButton::clicked, this, [this] {
        nav::openEntryForm({QStringLiteral("azverlauf"), {session().cursor(kAlias)->id()}, true, false});
    });
    a->addWidget(verlauf, 0, 2);
    a->addWidget(haken(*this, az, QStringLiteral("AZ-Modell automatisch ermitteln"), P::per_lauto), 1, 1);
    schichtarbeit = new ui::BaseCheckBox(QStringLiteral("Schichtarbeit"), az);
    schichtarbeit->setObjectName(QStringLiteral("schichtarbeit"));
    // The check box passes -1 for on and 0 for off, while the option group below passes its own
    // value. That is how schichtGewaehlt tells the start of shift work from the choice of a
    // certain shift.
    connect(schichtarbeit, &QCheckBox::clicked, this, [this](bool an) { schichtGewaehlt(an ? -1 : 0); });
    a->addWidget(schichtarbeit, 2, 1);
    schicht = new ui::BaseOptGrp(QStringLiteral("Aktuelle Schicht"), az);
    schicht->setObjectName(QStringLiteral("schicht"));
    for (const char* t : {"1. Schicht", "2. Schicht", "3. Schicht"})
        schicht->addOption(QString::fromUtf8(t));
    connect(schicht, &ui::BaseOptGrp::userChanged, this, [this] { schichtGewaehlt(schicht->value()); });
    a->addWidget(schicht, 3, 1);
    woche = new QLineEdit(az);
    woche->setObjectName(QStringLiteral("woche"));
    woche->setReadOnly(true);
    woche->setEnabled(false);
    woche->setMaximumWidth(70);
    a->addWidget(woche, 3, 2);
    a->addWidget(new ui::BaseLabel(QStringLiteral("Arbeitszeitmodell im Schichtbetrieb"), az), 4, 0, 1, 2);
    const char* const modelle[3] = {P::per_nazeid1, P::per_nazeid2, P::per_nazeid3};
    // For i = 0 this puts per_nazeid1 into row 5 under "1. Schicht", and for i = 2 per_nazeid3
    // into row 7 under "3. Schicht". The next field therefore starts at row 8.
    for (int i = 0; i < 3; ++i)
        auswahl(*this, az, *a, 5 + i, 0, QStringLiteral("%1. Schicht").arg(i + 1), modelle[i], 22, F::arbeitszeit::aze_cbez);
    auswahl(*this, az, *a, 8, 0, QStringLiteral("Kostenstelle"), P::per_nkosid, 25, F::kostst::kos_cbez);
    auswahl(*this, az, *a, 9, 0, QStringLiteral("Unternehmensber."), P::per_nwerid, 90, F::werk::wer_cbez);
    auswahl(*this, az, *a, 10, 0, QStringLiteral("Arbeitsplatz"), P::per_naplid, 23, F::arbeitsplatz::apl_cbez);
    g->addWidget(az, 0, 2, 10, 2);
    g->setRowStretch(10, 1);
}

// Paints the shift controls from the person cursor. They are not bound, so every change of
// per_nschicht has to be followed by a call of this method. A shift of 0 unticks the box and
// disables the group, and a read-only form keeps the group disabled even when a shift is set.
void PersonForm::schichtZeigen() {
    const db::Cursor& p = *session().cursor(kAlias);
    const int s = int(p.value(n(P::per_nschicht)).toInt());
    schichtarbeit->setChecked(s > 0);
    schicht->setValue(s);
    schicht->setEnabled(s > 0 && !lreadonly());
    // The week is padded to two digits, so 7 appears as "KW 07".
    woche->setText(QStringLiteral("KW %1").arg(p.value(n(P::per_nkw)).toInt(), 2, 10, QLatin1Char('0')));
}

// Only a shift chosen directly goes through schichtWaehlen; the other two cases write per_nschicht
// alone and leave per_nkw as it is. The repaint at the end brings the box, the group and the week
// back in line with the cursor, whichever control was used.
void PersonForm::schichtGewaehlt(int s) {
    db::Cursor& p = *session().cursor(kAlias);
    if (s < 0) {
        // "Schichtarbeit" ticked: shift 1, the week of the last change stays.
        p.setValue(n(P::per_nschicht), 1);
    } else if (s == 0) {
        p.setValue(n(P::per_nschicht), 0);
    } else {
        schichtWaehlen(session(), s);
    }
    schichtZeigen();
}

void PersonForm::loginVerlassen() {
    const QString name = login->text().trimmed();
    // An empty name is not looked up. The person's own id goes along with the name, since the
    // record being edited may already be stored under it.
    if (!name.isEmpty() && loginVergeben(session().database(), name, session().cursor(kAlias)->id())) {
        frame::basemsgbox(QStringLiteral("Login-Name ist bereits vorhanden"), frame::IconExclamation, QString());
        login->setFocus();
    }
}

void PersonForm::karteVerlassen(ui::BaseTextBox* box) {
    // Serves both card boxes, which is why the box comes in as a parameter. A duplicate only
    // brings a message here; neither the text nor the focus is changed.
    if (karteVergeben(session().database(), box->text(), session().cursor(kAlias)->id(), true))
        frame::basemsgbox(QStringLiteral("Karten-ID ist bereits vorhanden"), frame::IconExclamation, QString());
}

// Takes a typed password over only after it has been entered a second time. The two texts are
// compared without blanks at either end, so "abc " matches "abc". After a mismatch
// passwortGeaendert_ stays set, and leaving the box again asks once more; after a match it is
// cleared, so the question does not return until something new is typed.
void PersonForm::passwortVerlassen() {
    if (!passwortGeaendert_)
        return;
    const QString typed = passwort->text();
    const QString wieder = frame::input(QStringLiteral("Passwort"), QStringLiteral("Bitte Passwort wiederholen"), QString(), true,
                                        kMaxPasswortLaenge)
                               .toString();
    if (wieder.trimmed() != typed.trimmed()) {
        // The typed text stays in the box, so it can be repeated again.
        frame::basemsgbox(QStringLiteral("Die Wiederholung stimmt nicht mit dem Passwort überein."), frame::IconExclamation,
                          QStringLiteral("Passwort"));
        passwort->setFocus();
        return;
    }
    passwortGeaendert_ = false;
    stand.neuesPasswort = typed;
}

void PersonForm::bilderZeigen() {
    const db::Cursor& p = *session().cursor(kAlias);
    // An empty path, a missing file and an unreadable file all end in a null pixmap and so show
    // the substitute text. The stored path goes through pfade_ first, because bildWaehlen saves it
    // in the form getuncpath returns and not as a local path.
    auto zeigen = [this](QLabel* l, const QString& pfad, const QString& ersatz) {
        const QPixmap bildDatei = pfad.trimmed().isEmpty() ? QPixmap() : QPixmap(pfade_.toLocal(pfad.trimmed()));
        if (bildDatei.isNull())
            l->setText(ersatz);
        else
            l->setPixmap(bildDatei.scaled(l->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    };
    zeigen(bild, p.value(n(P::per_mpic)).toString(), QStringLiteral("Kein Bild"));
    zeigen(unterschrift, p.value(n(P::per_cunterschrift)).toString(), QString());
}

// Copies the chosen picture into the folder "personal" and stores the path of the copy in the
// cursor. A non-empty vorgabe takes the place of the file dialog. The file name carries the
// person's id: for id 42 a jpg becomes p42.jpg as the picture and punter42.jpg as the signature,
// so the two do not collide.
void PersonForm::bildWaehlen(bool unterschriftBild, const QString& vorgabe) {
    const QString datei = !vorgabe.isEmpty() ? vorgabe
                                             : frame::dateiOeffnen(this, QStringLiteral("Bild"), QString(),
                                                                   QStringLiteral("Bilder (*.png *.jpg *.jpeg *.bmp *.gif)"));
    if (datei.isEmpty())
        return;
    // Decodes the whole image before anything is copied. The name filter of the dialog proves
    // nothing about the content, and a file given as vorgabe has not passed the filter at all.
    if (QImageReader(datei).read().isNull()) {
        frame::basemsgbox(QStringLiteral("Die Bilddatei kann nicht gelesen werden."), frame::IconExclamation, QString());
        return;
    }
    // Without a configured path the folder is looked for, and created if need be, below the
    // current working directory.
    QString basis = frame::appContext().paths.cdefpath;
    if (basis.isEmpty())
        basis = QDir::currentPath();
    const QDir ordner(QDir(basis).filePath(QStringLiteral("personal")));
    const qint64 id = session().cursor(kAlias)->id();
    const QString ziel = ordner.filePath((unterschriftBild ? QStringLiteral("punter") : QStringLiteral("p")) + QString::number(id) +
                                         QLatin1Char('.') + QFileInfo(datei).suffix());
    QFile::remove(ziel);
    if (!QDir().mkpath(ordner.path()) || !QFile::copy(datei, ziel)) {
        frame::basemsgbox(QStringLiteral("Das Bild konnte nicht in den Ordner „personal“ kopiert werden."), frame::IconExclamation,
                          QString());
        return;
    }
    const QString pfad = frame::getuncpath(ziel, pfade_);
    db::Cursor& p = *session().cursor(kAlias);
    if (unterschriftBild)
        p.setValue(n(P::per_cunterschrift), pfad);
    else
        p.setValue(n(P::per_mpic), db::Value::memo(pfad));
    bilderZeigen();
}

void PersonForm::detailsClick() {
    // Read before the call, because mitarbeiterAdresse can give the person a new address.
    // Comparing the two ids is how the method tells an address that was just created from one that
    // can be opened.
    const qint64 vorher = session().cursor(kAlias)->value(n(P::per_nadrid)).toInt();
    const qint64 adr = mitarbeiterAdresse(session());
    if (adr != vorher) {
        // The new address lives in this form's buffers until OK; its own form edits it then.
        frame::setStatusTextOnce(QStringLiteral("Die Mitarbeiteradresse wird mit der Person gespeichert; "
                                                "„Details“ öffnet sie nach dem Speichern."));
        return;
    }
    nav::openEntryForm({QStringLiteral("adresse"), {adr, 0, 0, true}, true, false});
}

void PersonForm::rechteUebernehmenClick() {
    // The right is checked here as well as in the enabled state of the button, so a direct call
    // without the right changes nothing either.
    if (!darfRechteAendern() || !personenwahl)
        return;
    const std::optional<frame::UserauswahlAnswer> a = personenwahl({});
    // An answer that names neither a user nor a group is treated like a cancel.
    if (!a || a->labort || (a->nuser == 0 && a->nuserg == 0))
        return;
    rechteUebernehmen(session(), a->nuser, a->nuserg);
    // The rights were taken over into the session behind the controls, so the bound boxes must be
    // read again to show them.
    binder().refresh();
}

void PersonForm::kategorien(QWidget* seite) {
    auto* l = new QHBoxLayout(seite);
    gruppen = new QTreeWidget(seite);
    gruppen->setObjectName(QStringLiteral("gruppen"));
    gruppen->setRootIsDecorated(false);
    gruppen->setHeaderLabel(QStringLiteral("Kategorien"));
    fertigung = new QTreeWidget(seite);
    fertigung->setObjectName(QStringLiteral("fertigung"));
    fertigung->setRootIsDecorated(false);
    fertigung->setHeaderLabel(QStringLiteral("Fertigungsgruppen"));
    l->addWidget(gruppen);
    l->addWidget(fertigung);
    // Both trees are filled from the lists read at opening and not by a new query, since those
    // lists also decided the selected plant and the cached page size.
    ordnerBaum(gruppen, 8, gruppenOrdner_);
    ordnerBaum(fertigung, 40, fertigungOrdner_);
    for (QTreeWidget* b : {gruppen, fertigung})
        b->setEnabled(ordnerAendern_);
}

// Lists the folders of one type that the logged-in user may see, each with a mark whether the
// person is filed in it. The mark comes from the buffered assignment rows and not from the table.
// For type 8 the method also has a side effect: a marked folder with a plant becomes the selected
// plant, and if there are several, the last one in text order decides.
std::vector<PersonForm::Ordner> PersonForm::ordnerLesen(int art) {
    db::Database& db = session().database();
    const db::Cursor& z = *session().cursor(n(kZuordnung));
    // A reference on purpose: assigning to werk below changes the selected plant of the whole
    // application, not a local copy.
    qint64& werk = frame::appContext().nav.akt_nwerid;
    QSqlQuery q = db.exec(db::sqlText(u"SELECT {}, {}, {}, {} FROM {} WHERE {} = ? AND row_deleted = %1 ORDER BY {}", K::kat_nid,
                                      K::kat_ctext, K::kat_nwerid, K::kat_ckey, K::kTable, K::kat_ntyp, K::kat_ctext)
                              .arg(db.falseLiteral()),
                          {art});
    std::vector<Ordner> ordner;
    while (q.next()) {
        const qint64 id = q.value(0).toLongLong();
        // With plant 3 selected, a production group of plant 5 is skipped, while one of plant 3 or
        // without a plant (0) stays. If no plant is selected, none is skipped for its plant.
        const qint64 ordnerWerk = q.value(2).toLongLong();
        // Production groups of another plant than the one selected are left out.
        if (art == 40 && werk != 0 && ordnerWerk != 0 && ordnerWerk != werk)
            continue;
        // Folders the logged-in user may not see are not offered.
        if (!frame::berechtigung(q.value(3).toString(), 8))
            continue;
        bool drin = false;
        // A row counts only if the folder id and the type both match and the row is still visible
        // in the buffer. The loop ends at the first hit.
        for (int r = 0; r < z.rowCount() && !drin; ++r)
            drin = z.isVisible(r) && z.value(r, z.fieldIndex(n(KZ::akt_nkatid))).toInt() == id &&
                   z.value(r, z.fieldIndex(n(KZ::akt_nstatus))).toInt() == art;
        // A ticked user group with a plant selects that plant.
        if (art == 8 && drin && ordnerWerk != 0)
            werk = ordnerWerk;
        ordner.push_back({id, q.value(1).toString().trimmed(), drin});
    }
    return ordner;
}

void PersonForm::ordnerBaum(QTreeWidget* baum, int art, const std::vector<Ordner>& ordner) {
    for (const Ordner& o : ordner) {
        auto* item = new QTreeWidgetItem(baum, {o.text});
        item->setData(0, Qt::UserRole, o.id);
        item->setCheckState(0, o.drin ? Qt::Checked : Qt::Unchecked);
    }
    // An empty tree is hidden, which changes the size of the page. masseSchluessel therefore
    // records for this page whether each of the two lists is empty.
    baum->setVisible(baum->topLevelItemCount() > 0);
    // Connected after the items have been ticked; otherwise every initial tick would run through
    // ordnerGetickt as if the user had set it.
    connect(baum, &QTreeWidget::itemChanged, this, [this, art](QTreeWidgetItem* item) { ordnerGetickt(item, art); });
}

// Turns a tick into a change of the buffered assignment rows. Unticking marks every visible row
// for this folder and type as deleted, so duplicates disappear as well. Ticking appends a row only
// if no visible one exists, so a repeated signal does not file the person twice.
void PersonForm::ordnerGetickt(QTreeWidgetItem* item, int art) {
    db::Cursor& z = *session().cursor(n(kZuordnung));
    const qint64 ordner = item->data(0, Qt::UserRole).toLongLong();
    const bool an = item->checkState(0) == Qt::Checked;
    bool da = false;
    for (int r = 0; r < z.rowCount(); ++r) {
        if (!z.isVisible(r) || z.value(r, z.fieldIndex(n(KZ::akt_nkatid))).toInt() != ordner ||
            z.value(r, z.fieldIndex(n(KZ::akt_nstatus))).toInt() != art)
            continue;
        da = true;
        if (!an) {
            z.go(r);
            z.markDeleted();
        }
    }
    if (an && !da) {
        z.appendWithDefaults(true);
        z.setValue(n(KZ::akt_nzuord), session().cursor(kAlias)->id());
        z.setValue(n(KZ::akt_nkatid), ordner);
        z.setValue(n(KZ::akt_nstatus), art);
    }
}

void PersonForm::taetigkeiten(QWidget* seite) {
    auto* g = new QGridLayout(seite);
    // Decides only whether the filter, the wage fields and the title of the rights box are
    // visible. Whether the flags can be changed depends on darfRechteAendern instead. As the right
    // alters the size of the page, masseSchluessel asks for it too.
    const bool rechte25 = frame::berechtigung(stand.akt_ckey, 25);

    auto* rechte = new QGroupBox(QStringLiteral("Berechtigungen"), seite);
    rechte->setObjectName(QStringLiteral("berechtigungen"));
    auto* r = new QGridLayout(rechte);
    struct Flag {
        const char* caption;
        const char* feld;
        const char* tip;
    };
    // The position in this table is the index in flags and also sets the place in the two-column
    // grid: entry 7 lands in row 7 / 2 = 3, column 7 % 2 = 1. The ten entries fill rows 0 to 4,
    // which is why the filter starts in row 5. Another entry would change the loop bound, the size
    // of flags and the rows below.
    static const Flag kFlags[10] = {
        {"erweiterte Berechtigungen", P::per_ladmin, "darf neue Kategorien anlegen und Rechnungen entsperren"},
        {"Abteilungsleiter", P::per_labtlt, "darf den Urlaub seiner Mitarbeiter bearbeiten"},
        {"Projektleiter", P::per_lpjtlt, ""},
        {"darf Rabattanfragen genehmigen", P::per_lrabatt,
         "Wenn dieser Haken gesetzt ist, kann der Benutzer Rabattanfragen vom Vertrieb genehmigen oder ablehnen"},
        {"darf keine VK-Preise sehen", P::per_lpreis, "Wenn dieser Haken gesetzt ist, kann der Benutzer keine VK-Preise mehr sehen"},
        {"gehört nicht zur Gruppe 'Jeder'", P::per_lnotjeder, "diesem Mitarbeiter müssen alle Rechte zugewiesen werden"},
        {"darf keine EK-Preise sehen", P::per_lekpreis, "Wenn dieser Haken gesetzt ist, kann der Benutzer keine EK-Preise mehr sehen"},
        {"Personalabteilung", P::per_lperabt, "darf Fehlzeiten eingeben"},
        {"darf keine VK-Preise ändern", P::per_lpreisx, ""},
        {"darf keine EK-Preise ändern", P::per_lekpreisx, ""}};
    for (int i = 0; i < 10; ++i) {
        flags[std::size_t(i)] = haken(*this, rechte, QString::fromUtf8(kFlags[i].caption), kFlags[i].feld, QString::fromUtf8(kFlags[i].tip));
        flags[std::size_t(i)]->setEnabled(darfRechteAendern());
        r->addWidget(flags[std::size_t(i)], i / 2, i % 2);
    }
    auto* filterLabel = new ui::BaseLabel(QStringLiteral("Filter für Einträge"), rechte);
    r->addWidget(filterLabel, 5, 0);
    filter = new ui::BaseTextBox(rechte);
    filter->setObjectName(n(P::per_cfilter));
    filter->setMaxLength(50);
    filter->setToolTip(QStringLiteral("Einträge in der Hauptansicht werden immer nach diesem Begriff gefiltert"));
    binder().bind(*filter, kAlias, n(P::per_cfilter));
    r->addWidget(filter, 5, 1);
    filterLabel->setVisible(rechte25);
    filter->setVisible(rechte25);
    if (!rechte25)
        rechte->setTitle(QString());
    druckrechte = new ui::BaseButton(QStringLiteral("Druckberechtigungen"), rechte);
    druckrechte->setToolTip(QStringLiteral("Alle Berechtigungen"));
    // The same condition appears in masseSchluessel, since the page needs less room without this
    // button.
    druckrechte->setVisible(frame::appContext().user.nuserlogin == 1);
    connect(druckrechte, &QPushButton::clicked, this, [this] {
        nav::openEntryForm({QStringLiteral("reports_rechte"), {session().cursor(kAlias)->id()}, true, false});
    });
    r->addWidget(druckrechte, 6, 1);
    g->addWidget(rechte, 0, 0, 1, 2);

    auto* vorgaben = new QGroupBox(QStringLiteral("Standard-Vorgaben"), seite);
    auto* v = new QGridLayout(vorgaben);
    auto* art = new ui::BaseOptGrp(QString(), vorgaben);
    art->setObjectName(n(P::per_nart));
    for (const char* t : {"Angestellter", "Werker", "Angestellter/Werker", "Sonstige", "Maschine"})
        art->addOption(QString::fromUtf8(t));
    binder().bind(*art, kAlias, n(P::per_nart));
    v->addWidget(art, 0, 0, 1, 3);
    auto* lohn = textfeld(*this, vorgaben, *v, 1, 0, QStringLiteral("Stundenlohn (intern)"), P::per_nstlohn, 0);
    auto* lohnVerlauf = new ui::BaseButton(QStringLiteral("..."), vorgaben);
    lohnVerlauf->setToolTip(QStringLiteral("bisherige Löhne"));
    connect(lohnVerlauf, &QPushButton::clicked, this, [this] {
        nav::openEntryForm({QStringLiteral("perlohn"), {session().cursor(kAlias)->id()}, true, false});
    });
    v->addWidget(lohnVerlauf, 1, 2);
    auto* kalk = textfeld(*this, vorgaben, *v, 2, 0, QStringLiteral("Kalkul. Lohn"), P::per_nkalk, 0);
    for (QWidget* w : {static_cast<QWidget*>(lohn), static_cast<QWidget*>(kalk), static_cast<QWidget*>(lohnVerlauf)})
        w->setVisible(rechte25);
    // textfeld returns only the box, so the labels of the two wage rows are fetched by their grid
    // position and hidden with their boxes. If a row is moved, the numbers here must move with it.
    for (int zeile : {1, 2})
        v->itemAtPosition(zeile, 0)->widget()->setVisible(rechte25);
    auto* proz = textfeld(*this, vorgaben, *v, 3, 0, QStringLiteral("Effektivität"), P::per_nproz, 0);
    proz->setToolTip(QStringLiteral("In der Kapazitätsplanung wird dieser Mitarbeiter nur mit dieser Effektivität berücksichtigt "
                                    "(gilt nur für Werte >0%)"));
    v->addWidget(new ui::BaseLabel(QStringLiteral("%"), vorgaben), 3, 2);
    v->itemAtPosition(3, 0)->widget()->setVisible(rechte25);
    auswahl(*this, vorgaben, *v, 4, 0, QStringLiteral("Kapazitätsgruppe:"), P::per_nkgrid, 39, F::kapagrp::kgr_cbez);
    auswahl(*this, vorgaben, *v, 5, 0, QStringLiteral("Kostenart:"), P::per_ngrpid, 99, F::stugrp::grp_cbez);
    auswahl(*this, vorgaben, *v, 6, 0, QStringLiteral("Arbeitsschritt:"), P::per_narbid, 4, F::arbeitsschritte::arb_cbez);
    v->addWidget(haken(*this, vorgaben, QStringLiteral("Arbeitsschritt abfragen"), P::per_larbs,
                       QStringLiteral("Unabhängig davon, ob in den Stammdaten ein Standardarbeitsschritt hinterlegt wurde, wird "
                                      "in der Zeiterfassung ein Arbeitsschritt abgefragt")),
                 7, 1);
    auswahl(*this, vorgaben, *v, 8, 0, QStringLiteral("Zutrittsmodell"), P::per_nzumid, 222, F::zutrittsmodel::zum_cbez);
    g->addWidget(vorgaben, 1, 0);

    auto* sonst = new QGroupBox(QStringLiteral("sonstiges"), seite);
    auto* s = new QVBoxLayout(sonst);
    s->addWidget(haken(*this, sonst, QStringLiteral("In Zeiterfassung anzeigen"), P::per_lterminal,
                       QStringLiteral("Am Terminal wird dieser Mitarbeiter angezeigt")));
    s->addWidget(haken(*this, sonst, QStringLiteral("QS Werker"), P::per_lqswerker,
                       QStringLiteral("Bei der Zeiterfassung wird QS Werker nach Benedigung des Arbeitsschrittes abgefragt "
                                      "(nicht bei jedem Terminal verfügbar)")));
    s->addWidget(haken(*this, sonst, QStringLiteral("In Planung anzeigen"), P::per_lplanung));
    s->addWidget(haken(*this, sonst, QStringLiteral("Erfasst Arbeitszeiten selber"), P::per_lzeitselber));
    s->addWidget(haken(*this, sonst, QStringLiteral("keine Ausnahmereglung"), P::per_lausnahme,
                       QStringLiteral("Ausnahmeregelungen für die Arbeitszeit gelten für diesen Mitarbeiter nicht")));
    nichtRunden = haken(*this, sonst, QStringLiteral("Arbeitszeiten nicht runden"), P::per_lnrunden);
    s->addWidget(nichtRunden);
    keineZeit = haken(*this, sonst, QStringLiteral("keine Zeiterfassung"), P::per_lzeit,
                      QStringLiteral("In der Anwesenheitsliste wird dieser Mitarbeiter mit einem anderen Symbol angezeigt"));
    s->addWidget(keineZeit);
    // Rounding has no meaning without time recording, so the box is disabled while "keine
    // Zeiterfassung" is ticked. Unticking must not enable it in a read-only form, hence the second
    // condition.
    connect(keineZeit, &QCheckBox::toggled, this, [this](bool an) { nichtRunden->setEnabled(!an && !lreadonly()); });
    // toggled reports changes only, so the state at opening has to be set by hand. The read-only
    // state is left out here because seiteFuellen applies it to the whole page afterwards.
    nichtRunden->setEnabled(!keineZeit->isChecked());
    s->addWidget(haken(*this, sonst, QStringLiteral("Aushilfe"), P::per_laushilfe,
                       QStringLiteral("bei Aushilfen werden die Feiertage nicht bezahlt")));
    s->addWidget(haken(*this, sonst, QStringLiteral("Auszubildender"), P::per_lazubi));
    s->addWidget(haken(*this, sonst, QStringLiteral("Elektroabteilung"), P::per_lelektro));
    s->addStretch();
    g->addWidget(sonst, 1, 1);

    arbeitsschritte = new QTreeWidget(seite);
    arbeitsschritte->setObjectName(QStringLiteral("arbeitsschritte"));
    arbeitsschritte->setRootIsDecorated(false);
    arbeitsschritte->setHeaderLabel(QStringLiteral("Weitere Arbeitsschritte"));
    g->addWidget(arbeitsschritte, 0, 2, 2, 1);
}

// Fills the list of further work steps when the page is shown. Once there are entries a further
// call returns at once, so ticks that are not yet saved survive a change of page. If one of the
// two tables is missing the list stays empty, and beforeSave then leaves stand.arbeitsschritte
// alone.
void PersonForm::arbeitsschritteBauen() {
    if (arbeitsschritte->topLevelItemCount() > 0)
        return;
    namespace AS = F::arbeitsschritte;
    namespace PA = F::persarbeits;
    db::Database& db = session().database();
    if (!tabelleDa(db, AS::kTable) || !tabelleDa(db, PA::kTable))
        return;
    const qint64 id = session().cursor(kAlias)->id();
    // The work steps the person already has come straight from the table. The ticks on this page
    // are not rows of a cursor; beforeSave collects them as a list.
    QSet<qint64> eigene;
    QSqlQuery e = db.exec(db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND row_deleted = %1", PA::pea_narbid, PA::kTable, PA::pea_nperid)
                              .arg(db.falseLiteral()),
                          {id});
    while (e.next())
        eigene.insert(e.value(0).toLongLong());
    // With a plant selected: only the work steps filed in work-step folders of the plants of
    // the person's user groups, when there are any.
    QSet<qint64> imWerk;
    if (frame::appContext().nav.akt_nwerid != 0) {
        QSet<qint64> werke;
        const db::Cursor& z = *session().cursor(n(kZuordnung));
        for (int r = 0; r < z.rowCount(); ++r) {
            if (!z.isVisible(r) || z.value(r, z.fieldIndex(n(KZ::akt_nstatus))).toInt() != 8)
                continue;
            // A user group without a plant contributes 0, and that value then matches the
            // work-step folders that have no plant either.
            werke.insert(db.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", K::kat_nwerid, K::kTable, K::kat_nid),
                                   {z.value(r, z.fieldIndex(n(KZ::akt_nkatid))).toInt()})
                             .toLongLong());
        }
        QSqlQuery f = db.exec(db::sqlText(u"SELECT z.{}, k.{} FROM {} z JOIN {} k ON k.{} = z.{} WHERE k.{} = 4 AND z.{} = 4 "
                                          "AND z.row_deleted = %1 AND k.row_deleted = %1",
                                          KZ::akt_nzuord, K::kat_nwerid, KZ::kTable, K::kTable, K::kat_nid, KZ::akt_nkatid,
                                          K::kat_ntyp, KZ::akt_nstatus)
                                  .arg(db.falseLiteral()));
        // The comparison with the plants is made here, because the query returns the filed work
        // steps of all plants.
        while (f.next())
            if (werke.contains(f.value(1).toLongLong()))
                imWerk.insert(f.value(0).toLongLong());
    }
    QSqlQuery q = db.exec(db::sqlText(u"SELECT {}, {} FROM {} WHERE row_deleted = %1 ORDER BY {}", AS::arb_nid, AS::arb_cbez,
                                      AS::kTable, AS::arb_nid)
                              .arg(db.falseLiteral()));
    while (q.next()) {
        // An empty set means no filter, either because no plant is selected or because nothing is
        // filed under those plants; then all work steps are listed. With 5 and 9 in the set, work
        // step 7 is left out.
        if (!imWerk.isEmpty() && !imWerk.contains(q.value(0).toLongLong()))
            continue;
        auto* item = new QTreeWidgetItem(arbeitsschritte, {q.value(1).toString().trimmed()});
        item->setData(0, Qt::UserRole, q.value(0).toLongLong());
        item->setCheckState(0, eigene.contains(q.value(0).toLongLong()) ? Qt::Checked : Qt::Unchecked);
    }
}

void PersonForm::urlaubsseite(QWidget* seite) {
    auto* l = new QVBoxLayout(seite);
    // The order of the columns is shared knowledge: urlaubLesen takes year, Resturlaub and
    // Anspruch from columns 0 to 2, and urlaubBauen writes all seven in this order. The grid
    // starts without rows and is filled when the page is shown.
    urlaub = new QTableWidget(0, 7, seite);
    urlaub->setObjectName(QStringLiteral("urlaub"));
    urlaub->setHorizontalHeaderLabels({QStringLiteral("Jahr"), QStringLiteral("Resturlaub"), QStringLiteral("Anspruch"),
                                       QStringLiteral("Gesamt"), QStringLiteral("Genommen"), QStringLiteral("Ausbezahlt"),
                                       QStringLiteral("Rest")});
    l->addWidget(urlaub);
    auto* unten = new QGridLayout;
    textfeld(*this, seite, *unten, 0, 0, QStringLiteral("Vorgabe Urlaubsanspruch (Tage)"), P::per_njurlaub, 0);
    auto* neu = new ui::BaseButton(QStringLiteral("Neu"), seite);
    connect(neu, &QPushButton::clicked, this, &PersonForm::urlaubNeuClick);
    auto* weg = new ui::BaseButton(QStringLiteral("Löschen"), seite);
    connect(weg, &QPushButton::clicked, this, &PersonForm::urlaubLoeschenClick);
    unten->addWidget(neu, 0, 2);
    unten->addWidget(weg, 0, 3);
    l->addLayout(unten);
}

// Carries the edits in the grid back into stand.urlaub and from there into the session. It runs
// before the grid is rebuilt, before a year is added or deleted, and before the save.
void PersonForm::urlaubLesen() {
    // Until the page has been shown once there are no edits to collect, and the table widget may
    // not even have been built.
    if (!urlaubGezeigt_ || !stand.urlaub)
        return;
    std::vector<Urlaubszeile>& grid = *stand.urlaub;
    // Row r of the grid belongs to entry r of stand.urlaub. Both counts limit the loop, so neither
    // side is read past its end.
    for (int r = 0; r < urlaub->rowCount() && r < int(grid.size()); ++r) {
        // Reads with the same default locale that urlaubBauen writes with, so with German settings
        // "12,5" gives 12.5. A missing cell and a text that is not a number both give 0.
        auto zahl = [&](int spalte) { return urlaub->item(r, spalte) ? QLocale().toDouble(urlaub->item(r, spalte)->text()) : 0.0; };
        grid[std::size_t(r)].jahr = urlaub->item(r, 0) ? urlaub->item(r, 0)->text().toInt() : grid[std::size_t(r)].jahr;
        grid[std::size_t(r)].resturlaub = zahl(1);
        grid[std::size_t(r)].anspruch = zahl(2);
    }
    urlaubZurueckschreiben(session(), grid);
}

void PersonForm::urlaubBauen() {
    // The rows are read anew and the grid is overwritten below, so edits that are still only in
    // the cells must be taken over first.
    urlaubLesen();
    const db::Cursor& p = *session().cursor(kAlias);
    stand.urlaub = urlaubskonto(session(), p.id(), p.value(n(P::per_njurlaub)).toDouble());
    urlaubGezeigt_ = true;
    urlaub->setRowCount(int(stand.urlaub->size()));
    const QLocale de;
    for (int r = 0; r < int(stand.urlaub->size()); ++r) {
        const Urlaubszeile& z = (*stand.urlaub)[std::size_t(r)];
        const double werte[7] = {double(z.jahr), z.resturlaub, z.anspruch, z.gesamt(), z.genommen, z.ausbezahlt, z.rest()};
        for (int c = 0; c < 7; ++c) {
            // The year bypasses the locale, which with German settings would turn 2024 into
            // "2.024,0". The other values get one decimal place.
            auto* item = new QTableWidgetItem(c == 0 ? QString::number(z.jahr) : de.toString(werte[c], 'f', 1));
            // Columns from 3 on show derived or booked values. They are grey and locked, since
            // urlaubLesen reads only the first three columns back.
            if (c >= 3) {
                item->setFlags(item->flags() & ~Qt::ItemIsEditable);
                item->setBackground(QColor(0xE0, 0xE0, 0xE0));
            }
            urlaub->setItem(r, c, item);
        }
    }
    urlaub->resizeColumnsToContents();
}

void PersonForm::urlaubNeuClick() {
    // The edits go into the session before the new row is created, so that the rebuild at the end
    // starts from them and not from the older values.
    urlaubLesen();
    urlaubNeu(session(), session().cursor(kAlias)->id(), QDate::currentDate());
    urlaubBauen();
}

void PersonForm::urlaubLoeschenClick() {
    const int r = urlaub->currentRow();
    // currentRow is -1 when nothing is selected. The row number of the grid serves directly as
    // index into stand.urlaub, which holds only as long as this table is not sorted.
    if (r < 0 || !stand.urlaub || r >= int(stand.urlaub->size()))
        return;
    urlaubLesen();
    urlaubLoeschen(session(), (*stand.urlaub)[std::size_t(r)].ztuId);
    urlaubBauen();
}

void PersonForm::ueberstunden(QWidget* seite) {
    auto* g = new QGridLayout(seite);
    trennen = haken(*this, seite, QStringLiteral("Überstunden am Wochenende und Feiertagen getrennt aufführen"), P::per_ltrenn);
    g->addWidget(trennen, 0, 0, 1, 4);
    // Both option groups offer the same three periods and differ only in title and bound field.
    auto zeitraum = [&](const QString& titel, const char* feld) {
        auto* grp = new ui::BaseOptGrp(titel, seite);
        grp->setObjectName(n(feld));
        for (const char* t : {"monatlich", "wöchentlich", "täglich"})
            grp->addOption(QString::fromUtf8(t));
        binder().bind(*grp, kAlias, n(feld));
        return grp;
    };
    g->addWidget(zeitraum(QStringLiteral("Überstundenberechnung"), P::per_nueart), 1, 0, 1, 2);
    g->addWidget(zeitraum(QStringLiteral("Überstundenzuschläge"), P::per_nueart2), 1, 2, 1, 2);
    g->addWidget(new ui::BaseLabel(QStringLiteral("Sollstunden"), seite), 2, 0);
    textfeld(*this, seite, *g, 3, 0, QStringLiteral("Std. pro Woche"), P::per_nminstd2, 0)
        ->setToolTip(QStringLiteral("Sollstunden pro Woche (bei 0 werden diese aus dem Arbeitszeitmodell berechnet)"));
    textfeld(*this, seite, *g, 4, 0, QStringLiteral("Std. pro Monat"), P::per_nminstd, 0)
        ->setToolTip(QStringLiteral("Sollstunden pro Monat (bei 0 werden diese aus dem Arbeitszeitmodell berechnet)"));
    g->addWidget(new ui::BaseLabel(QStringLiteral("(Bitte nur eintragen, wenn die Sollstunden nicht aufgrund des "
                                                  "Arbeitszeitmodells berechnet werden sollen)"),
                                   seite),
                 5, 0, 1, 4);
    g->addWidget(new ui::BaseLabel(QStringLiteral("Überstunden (im Vertrag enthalten)"), seite), 6, 0);
    for (auto [zeile, caption, feld] : {std::tuple{7, "Std. pro Monat", P::per_nstueber}, std::tuple{8, "Std. pro Tag", P::per_nstueber2}})
        textfeld(*this, seite, *g, zeile, 0, QString::fromUtf8(caption), feld, 0)
            ->setToolTip(QStringLiteral("Anzahl der Überstunden, die mit dem Gehalt bereits abgedeckt sind"));
    auto* werktags = new ui::BaseLabel(QStringLiteral("Werktags"), seite);
    g->addWidget(werktags, 9, 0);
    textfeld(*this, seite, *g, 10, 0, QStringLiteral("Überstundenzuschlag %"), P::per_nuezusch, 0);
    g->addWidget(haken(*this, seite, QStringLiteral("Überstunden sammeln"), P::per_lsammel), 11, 1);
    g->addWidget(haken(*this, seite, QStringLiteral("Zuschläge sammeln"), P::per_lsammel2), 12, 1);
    // Saturday and Sunday get the same three controls, each with its own fields; the caller places
    // the returned box in the grid.
    auto block = [&](const QString& titel, const char* zuschlag, const char* sammeln, const char* zuschlaegeSammeln) {
        auto* box = new QGroupBox(titel, seite);
        auto* b = new QGridLayout(box);
        textfeld(*this, box, *b, 0, 0, QStringLiteral("Überstundenzuschlag %"), zuschlag, 0);
        const QString tip = QStringLiteral("Wochenend und Feiertagsstunden werden nicht ausbezahlt");
        b->addWidget(haken(*this, box, QStringLiteral("Überstunden sammeln"), sammeln, tip), 1, 1);
        b->addWidget(haken(*this, box, QStringLiteral("Zuschläge sammeln"), zuschlaegeSammeln, tip), 2, 1);
        return box;
    };
    // The field numbers do not follow the order of the days: Saturday uses per_lsammel5 and 6,
    // Sunday per_lsammel3 and 4, and the plain working days above per_lsammel and per_lsammel2.
    samstag = block(QStringLiteral("am Samstag"), P::per_nuezusch2, P::per_lsammel5, P::per_lsammel6);
    sonntag = block(QStringLiteral("am Sonntag und an Feiertagen"), P::per_nuezusch3, P::per_lsammel3, P::per_lsammel4);
    g->addWidget(samstag, 9, 2, 4, 1);
    g->addWidget(sonntag, 9, 3, 4, 1);
    // Without the separate listing the values in the left column are the only ones shown, so the
    // heading "Werktags" disappears along with the two weekend boxes.
    auto zeigen = [this, werktags] {
        const bool an = trennen->isChecked();
        werktags->setVisible(an);
        samstag->setVisible(an);
        sonntag->setVisible(an);
    };
    connect(trennen, &QCheckBox::toggled, this, zeigen);
    // Called once by hand, because toggled would not report the state the box already has at
    // opening.
    zeigen();
    g->setRowStretch(13, 1);
}

void PersonForm::lagerseite(QWidget* seite) {
    auto* l = new QVBoxLayout(seite);
    auto* kopf = new QHBoxLayout;
    kopf->addWidget(new ui::BaseLabel(QStringLiteral("Artikelgruppe:"), seite));
    artikelgruppe = new QComboBox(seite);
    artikelgruppe->setObjectName(QStringLiteral("artikelgruppe"));
    artikelgruppe->setMinimumWidth(220);
    // activated is sent only when the user chooses an entry. Selecting the remembered group in
    // artikelgruppenFuellen therefore neither saves the setting again nor starts lagerBauen a
    // second time.
    connect(artikelgruppe, &QComboBox::activated, this, [this] {
        frame::savesetting(kArtikelgruppeSetting, QString::number(artikelgruppe->currentData().toLongLong()));
        lagerBauen();
    });
    kopf->addWidget(artikelgruppe);
    kopf->addStretch();
    l->addLayout(kopf);
    lager = new QTableWidget(0, 15, seite);
    lager->setObjectName(QStringLiteral("lager"));
    lager->setHorizontalHeaderLabels({QStringLiteral("Artikel"), QStringLiteral("Lagerort"), QStringLiteral("Text"),
                                      QStringLiteral("Buchungsdatum"), QStringLiteral("Datum"), QStringLiteral("Länge"),
                                      QStringLiteral("Breite"), QStringLiteral("Menge"), QStringLiteral("Reservierung"),
                                      QStringLiteral("Bis"), QStringLiteral("Auftrag"), QStringLiteral("Vorgang"),
                                      QStringLiteral("Altbestand"), QStringLiteral("Neubestand"), QStringLiteral("Mitarbeiter")});
    // The grid only displays the movements; nothing in it is read back or saved.
    lager->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lager->setSortingEnabled(true);
    l->addWidget(lager);
}

void PersonForm::artikelgruppenFuellen() {
    namespace AG = F::artgrp;
    // The groups are loaded once per form, so coming back to the page keeps the choice made
    // before.
    if (artikelgruppe->count() > 0)
        return;
    db::Database& db = session().database();
    // The empty first entry carries the value 0, which lagerBauen passes to the query as "no
    // restriction".
    artikelgruppe->addItem(QString(), 0);
    if (tabelleDa(db, AG::kTable)) {
        QSqlQuery q = db.exec(db::sqlText(u"SELECT {}, {} FROM {} WHERE row_deleted = %1 ORDER BY {}", AG::agr_nid, AG::agr_cbez,
                                          AG::kTable, AG::agr_cbez)
                                  .arg(db.falseLiteral()));
        while (q.next())
            artikelgruppe->addItem(q.value(1).toString().trimmed(), q.value(0).toLongLong());
    }
    // A remembered group 12 that stands at index 3 is selected there. If it no longer exists,
    // findData gives -1, the user is told, and the maximum with 0 selects the empty first entry.
    // The saved setting is not touched until the user picks a group.
    const qint64 gemerkt = frame::getsetting(kArtikelgruppeSetting, QStringLiteral("0")).toString().trimmed().toLongLong();
    const int i = artikelgruppe->findData(gemerkt);
    if (gemerkt != 0 && i < 0)
        frame::basemsgbox(QStringLiteral("Die gemerkte Artikelgruppe gibt es nicht mehr; es werden die Bewegungen aller "
                                         "Artikelgruppen gezeigt."),
                          frame::IconExclamation, QString());
    artikelgruppe->setCurrentIndex(std::max(0, i));
}

void PersonForm::lagerBauen() {
    artikelgruppenFuellen();
    namespace L = F::lagerbewegungen;
    namespace A = F::artikel;
    namespace LP = F::lagerplatz;
    namespace AD = F::auftragdetail;
    namespace AU = F::auftrag;
    db::Database& db = session().database();
    const qint64 gruppe = artikelgruppe->currentData().toLongLong();
    // With sorting on, setting a cell in the sort column can move the row, and the remaining cells
    // would land in another one. Sorting is therefore off during the fill and switched on again
    // when the last row stands.
    lager->setSortingEnabled(false);
    lager->setRowCount(0);
    // The query below joins all six tables, so a database that lacks one of them gets an empty
    // grid and not a failing query.
    for (const char* t : {L::kTable, A::kTable, LP::kTable, AD::kTable, AU::kTable, P::kTable})
        if (!tabelleDa(db, t))
            return;
    // The placeholders are filled strictly by position, so a change in the text needs the same
    // change in the list of names. Movements without an article are dropped by the inner join,
    // while those without a storage place or an order stay. The group is passed twice: with 0 the
    // first test lets every article through, otherwise the second one compares. The highest
    // lag_nid comes first.
    QSqlQuery q = db.exec(
        db::sqlText(u"SELECT a.{}, lp.{}, l.{}, l.{}, l.{}, l.{}, l.{}, l.{}, l.{}, l.{}, au.{}, l.{}, l.{}, l.{}, p.{} "
                    "FROM {} l JOIN {} a ON a.{} = l.{} LEFT JOIN {} lp ON lp.{} = l.{} LEFT JOIN {} ad ON ad.{} = l.{} "
                    "LEFT JOIN {} au ON au.{} = ad.{} LEFT JOIN {} p ON p.{} = l.{} WHERE l.{} = ? AND l.row_deleted = %1 "
                    "AND (? = 0 OR a.{} = ?) ORDER BY l.{} DESC",
                    A::art_ckbez, LP::lpl_cbez, L::lag_nlnr, L::lag_derst, L::lag_dldate, L::lag_nhoch, L::lag_nbreit,
                    L::lag_nmenge, L::lag_nresmenge, L::lag_dresdatum, AU::auf_cfaufnr, L::lag_cvorgang, L::lag_nbestandalt,
                    L::lag_nbestandneu, P::per_cname, L::kTable, A::kTable, A::art_nid, L::lag_nartid, LP::kTable, LP::lpl_nid,
                    L::lag_nplatz, AD::kTable, AD::adt_nid, L::lag_nadtid, AU::kTable, AU::auf_nid, AD::adt_naufid, P::kTable,
                    P::per_nid, L::lag_nuser, L::lag_nuser, A::art_nagrid, L::lag_nid)
            .arg(db.falseLiteral()),
        {session().cursor(kAlias)->id(), gruppe, gruppe});
    while (q.next()) {
        const int r = lager->rowCount();
        lager->insertRow(r);
        // Result column c goes into grid column c, so the select list and the header labels in
        // lagerseite must keep the same order and number.
        for (int c = 0; c < 15; ++c) {
            QString t = q.value(c).toString().trimmed();
            // The left join gives null when no storage place was found. A place whose name is
            // merely empty stays empty.
            if (c == 1 && q.value(c).isNull())
                t = QStringLiteral("Unbekannt");
            // Keeps the first ten characters, the length of an ISO date, and so drops the time of
            // day.
            if (c == 3)
                t = t.left(10);
            lager->setItem(r, c, new QTableWidgetItem(t));
        }
    }
    lager->setSortingEnabled(true);
    lager->resizeColumnsToContents();
}

void PersonForm::bundeslandseite(QWidget* seite) {
    auto* g = new QGridLayout(seite);
    bundeslaender = new QTreeWidget(seite);
    bundeslaender->setObjectName(QStringLiteral("bundeslaender"));
    bundeslaender->setRootIsDecorated(false);
    bundeslaender->setHeaderLabel(QStringLiteral("Bundesland"));
    g->addWidget(bundeslaender, 0, 0, 1, 4);
    g->addWidget(new ui::BaseLabel(QStringLiteral("Postleitzahl"), seite), 1, 0);
    // textfeld puts the label into the given column and the box into the next one. Starting at
    // column 1 leaves column 0 to the heading "Postleitzahl".
    textfeld(*this, seite, *g, 1, 1, QStringLiteral("Von"), P::per_cplzvon, 15);
    textfeld(*this, seite, *g, 2, 1, QStringLiteral("bis"), P::per_cplzbis, 15);
}

void PersonForm::bundeslaenderBauen() {
    namespace BL = F::bundesland;
    namespace BP = F::bundesland_person;
    db::Database& db = session().database();
    // Once the list has entries nothing more is done; a second pass would double them and connect
    // the handler below again.
    if (bundeslaender->topLevelItemCount() > 0 || !tabelleDa(db, BL::kTable) || !tabelleDa(db, BP::kTable))
        return;
    const qint64 id = session().cursor(kAlias)->id();
    // The ticks are rows of the form's buffer, saved with OK like everything else.
    db::Cursor& bp = session().openTable(n(BP::kTable), n(BP::kTable), db::OpenSpec::byKey(n(BP::bup_nperid), id));
    QSqlQuery q = db.exec(
        db::sqlText(u"SELECT {}, {} FROM {} WHERE row_deleted = %1 ORDER BY {}", BL::bun_nid, BL::bun_cland, BL::kTable, BL::bun_nid)
            .arg(db.falseLiteral()));
    while (q.next()) {
        const qint64 land = q.value(0).toLongLong();
        // The tick is taken from the rows in the buffer, which hold the states assigned to this
        // person only.
        const bool an = bp.locate([&](const db::Cursor& c) { return c.value(n(BP::bup_nbunid)).toInt() == land; });
        auto* item = new QTreeWidgetItem(bundeslaender, {q.value(1).toString().trimmed()});
        item->setData(0, Qt::UserRole, land);
        item->setCheckState(0, an ? Qt::Checked : Qt::Unchecked);
    }
    // Connected after the list has been filled, so the initial ticks do not write rows. The
    // handler looks its cursor up by name at each change and keeps no reference to the one used
    // above.
    connect(bundeslaender, &QTreeWidget::itemChanged, this, [this, id](QTreeWidgetItem* item) {
        db::Cursor& c = *session().cursor(n(BP::kTable));
        const qint64 land = item->data(0, Qt::UserRole).toLongLong();
        // markDeleted below acts on the row that locate has found, so nothing may move the cursor
        // in between. The result also prevents a second row when the state is already assigned.
        const bool da = c.locate([&](const db::Cursor& r) { return r.value(n(BP::bup_nbunid)).toInt() == land; });
        if (item->checkState(0) == Qt::Checked && !da) {
            c.appendWithDefaults(true);
            c.setValue(n(BP::bup_nperid), id);
            c.setValue(n(BP::bup_nbunid), land);
        } else if (item->checkState(0) != Qt::Checked && da) {
            c.markDeleted();
        }
    });
}

// Builds the key under which the size of a page is kept: page number, one mark per condition, and
// font. Page 1 with user groups but without production groups gives "1|10|" followed by the font
// key. A page that gains another part with changing visibility needs a mark here, or a form would
// take over the size of a page that looks different.
QString PersonForm::masseSchluessel(int seite) {
    // What decides which parts of a page are shown; the parts' sizes follow from the font.
    QString merkmale;
    const auto ja = [&merkmale](bool b) { merkmale += b ? QLatin1Char('1') : QLatin1Char('0'); };
    switch (seite) {
    case 1:
        ja(!gruppenOrdner_.empty());
        ja(!fertigungOrdner_.empty());
        break;
    case 2:
        ja(frame::berechtigung(stand.akt_ckey, 25));
        ja(frame::appContext().user.nuserlogin == 1);
        break;
    // Read from the cursor and not from the check box, because the key is needed before the page
    // and its controls exist.
    case 4: ja(session().cursor(kAlias)->value(n(P::per_ltrenn)).toBool()); break;
    default: break;
    }
    return QStringLiteral("%1|%2|%3").arg(seite).arg(merkmale, font().key());
}

void PersonForm::seiteFuellen(int index) {
    // Also catches -1, which a tab widget reports when it has no current page.
    if (index < 0 || index >= int(gefuellt_.size()) || gefuellt_[std::size_t(index)])
        return;
    gefuellt_[std::size_t(index)] = true;
    // The cast holds because the constructor adds nothing but Seite objects as tabs.
    auto* seite = static_cast<Seite*>(seiten->widget(index));
    switch (index) {
    case 0: personendaten(seite); break;
    case 1: kategorien(seite); break;
    case 2: taetigkeiten(seite); break;
    case 3: urlaubsseite(seite); break;
    case 4: ueberstunden(seite); break;
    case 5: lagerseite(seite); break;
    default: bundeslandseite(seite); break;
    }
    // From here on the page reports its own size, and updateGeometry makes the surrounding layout
    // ask for it again.
    if (seite->vorab) {
        seite->vorab.reset();
        seite->updateGeometry();
    }
    // Controls built after the form's init follow its read-only state.
    if (lreadonly())
        ui::reinitReadOnly(seite, true);
    // A part added to a shown page would wait for the event loop.
    if (seite->isVisible())
        for (QWidget* w : seite->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (!w->testAttribute(Qt::WA_WState_ExplicitShowHide))
                w->show();
}

void PersonForm::showEvent(QShowEvent* event) {
    StandardForm2::showEvent(event);
    // What the window was fitted to just now; the next forms stand in for these pages with it.
    for (int i = 1; i < seiten->count(); ++i)
        if (const QString schluessel = masseSchluessel(i); gefuellt_[std::size_t(i)] && !seitenmasse().contains(schluessel))
            seitenmasse().insert(schluessel, {seiten->widget(i)->sizeHint(), seiten->widget(i)->minimumSizeHint()});
}

void PersonForm::seiteGezeigt(int seite) {
    // Has to come first: the methods below write into lists and tables that exist only once the
    // page has been filled. Pages that were filled in the constructor get their data here as well.
    // Vacation and stock movements are read anew each time the page is shown, while the two tick
    // lists are left alone once they have entries.
    seiteFuellen(seite);
    switch (seite) {
    case 2: arbeitsschritteBauen(); break;
    case 3: urlaubBauen(); break;
    case 5: lagerBauen(); break;
    case 6: bundeslaenderBauen(); break;
    default: break;
    }
}

bool PersonForm::beforeSave() {
    // While the password box still has the focus, as when saving by keyboard, editingFinished may
    // not have been sent, and the typed password would be missing from stand.
    if (passwort->hasFocus())
        passwortVerlassen();
    urlaubLesen();
    // The list does not exist until its page has been built and has no entries until the page was
    // shown. In both cases stand.arbeitsschritte is left alone, so an unopened page does not look
    // as if every work step had been unticked.
    if (arbeitsschritte && arbeitsschritte->topLevelItemCount() > 0) {
        std::vector<std::pair<qint64, bool>> ticks;
        for (int i = 0; i < arbeitsschritte->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* item = arbeitsschritte->topLevelItem(i);
            // Unticked work steps go along with false, so the receiver sees the state of each
            // listed step and not just the chosen ones.
            ticks.emplace_back(item->data(0, Qt::UserRole).toLongLong(), item->checkState(0) == Qt::Checked);
        }
        stand.arbeitsschritte = ticks;
    }
    // Must be read before the save, because personSpeichern receives stand and a new person has
    // its id only afterwards.
    const bool neu = stand.nid == 0;
    if (!personSpeichern(session(), stand))
        return false;
    // The rows are committed here: the navigator learns of the save from the form itself.
    gespeichertMelden(neu, stand.nid);
    return true;
}

}  // namespace mivo::masters::forms
