/*
 * Builds the description page of the article form and keeps its inputs in step with the buffered
 * article row. Edits go through the binder into the session's cursors, and aktualisieren() brings
 * values, enabled states and the picture back to the screen after a change. Leaving certain boxes
 * triggers checks through one event filter, since they depend on the whole row and not on a single
 * keystroke. A language tab does not swap widgets: it binds the two name boxes to another table,
 * so code working on them must ask the boxes for their cursor and field. Number state and folder
 * key are shared with the form through the state object.
 */
#include "articles/forms/ArtikelBeschreibung.h"

#include "articles/ArtikelArt.h"
#include "articles/ArtikelBeschreibungRegeln.h"
#include "articles/ArtikelSpeichern.h"
#include "articles/ArtikelStamm.h"
#include "articles/forms/ArtikelBeschreibungSeiten.h"
#include "articles/forms/Gewichtsdialog.h"
#include "frame/core/AppContext.h"
#include "frame/core/GlobalSettings.h"
#include "frame/core/LocalSettings.h"
#include "frame/data/RecordAccess.h"
#include "frame/dialogs/MessageService.h"
#include "frame/dialogs/NichtVerfuegbar.h"
#include "frame/forms/Dateiwahl.h"
#include "frame/procs/Environment.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"
#include "ui/base/BaseButton.h"
#include "ui/base/BaseCheckBox.h"
#include "ui/base/BaseCombo.h"
#include "ui/base/BaseComboArtikel.h"
#include "ui/base/BaseEdit.h"
#include "ui/base/BaseLabel.h"
#include "ui/base/BaseOptGrp.h"
#include "ui/base/BaseTextBox.h"
#include "ui/base/StandardForm2.h"
#include "frame/nav/EntryForms.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPixmap>
#include <QSqlQuery>
#include <QTabBar>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

namespace mivo::articles {

namespace A = mivo::fields::artikel;
namespace Z = mivo::fields::artzusatz;
namespace ars = mivo::fields::artikellng;
namespace spr = mivo::fields::sprachen;
namespace stu = mivo::fields::stueckliste;

namespace {

QString n(const char* name) { return QString::fromUtf8(name); }
const QString kArtikel = QStringLiteral("artikel");
const QString kZusatz = QStringLiteral("artzusatz");
constexpr int kRechtNichtMehrVerwenden = 29;

ui::BaseLabel* beschriftung(const QString& text, QWidget* parent) { return new ui::BaseLabel(text, parent); }

}  // namespace

// The order matters at both ends: the language tabs need the open session, and the closing
// aktualisieren() touches nearly all widgets, so these must exist by then.
ArtikelBeschreibung::ArtikelBeschreibung(ui::StandardForm2& form, ArtikelFormStand& stand, QWidget* parent)
    : QWidget(parent), form_(form), stand_(stand), rechte_(ui::loggedInUserRights()) {
    setObjectName(QStringLiteral("beschreibung"));
    ui::Binder& b = form_.binder();
    // The drawing check box and the tour status belong to the extension record and are created
    // only when that table is open in the session.
    const bool mitZusatz = form_.session().isOpen(kZusatz);
    // The field name doubles as object name, so a widget can be found by the column it edits.
    const auto box = [&](const char* field, const QString& alias = kArtikel) {
        auto* t = new ui::BaseTextBox(this);
        t->setObjectName(n(field));
        b.bind(*t, alias, n(field));
        return t;
    };
    const auto haken = [&](const QString& text, const char* field, const QString& alias = kArtikel) {
        auto* c = new ui::BaseCheckBox(text, this);
        c->setObjectName(n(field));
        b.bind(*c, alias, n(field));
        return c;
    };

    sprachen = new QTabBar(this);
    sprachen->setObjectName(QStringLiteral("sprachen"));
    sprachenAufbauen();

    auto* g = new QGridLayout;
    // Running grid row; it is advanced with the last widget of a row, so a new widget goes before
    // that increment.
    int z = 0;
    g->addWidget(beschriftung(QStringLiteral("Artikel-Nr."), this), z, 0);
    nummer = box(A::art_nnr);
    nummer->setMaxLength(20);
    g->addWidget(nummer, z, 1);
    g->addWidget(beschriftung(QStringLiteral("Rev."), this), z, 2);
    revision = box(A::art_crev);
    revision->setMaxLength(2);
    revision->setMaximumWidth(40);
    g->addWidget(revision, z++, 3);
    g->addWidget(beschriftung(QStringLiteral("Alte Artikel-Nr."), this), z, 0);
    altnummer = box(A::art_cnralt);
    // Click focus keeps the old number out of the Tab order.
    altnummer->setFocusPolicy(Qt::ClickFocus);
    g->addWidget(altnummer, z++, 1);
    g->addWidget(beschriftung(QStringLiteral("EAN"), this), z, 0);
    ean = box(A::art_cean);
    ean->setMaxLength(20);
    g->addWidget(ean, z++, 1);
    g->addWidget(beschriftung(QStringLiteral("Kurzbezeichnung"), this), z, 0);
    kurzbez = box(A::art_ckbez);
    g->addWidget(kurzbez, z++, 1, 1, 3);
    g->addWidget(beschriftung(QStringLiteral("Langbezeichnung"), this), z, 0, Qt::AlignTop);
    langbez = new ui::BaseEdit(this);
    langbez->setObjectName(n(A::art_cname));
    b.bind(*langbez, kArtikel, n(A::art_cname));
    langbez->setMinimumHeight(70);
    g->addWidget(langbez, z, 1, 1, 3);
    auto* textKnoepfe = new QVBoxLayout;
    textBearbeiten = new ui::BaseButton(QStringLiteral("Text bearbeiten"), this);
    textBearbeiten->setToolTip(QStringLiteral("Text bearbeiten"));
    uebersetzenKnopf = new ui::BaseButton(QStringLiteral("Übersetzen"), this);
    // The grid's last column is narrow; the captions must stay whole.
    for (ui::BaseButton* k : {textBearbeiten, uebersetzenKnopf}) {
        k->setMinimumWidth(k->sizeHint().width());
        textKnoepfe->addWidget(k);
    }
    textKnoepfe->addStretch();
    g->addLayout(textKnoepfe, z++, 4);

    nichtMehrVerwenden = haken(QStringLiteral("nicht mehr verwenden"), A::art_lerledigt);
    g->addWidget(nichtMehrVerwenden, z++, 0, 1, 2);
    g->addWidget(beschriftung(QStringLiteral("Ersetzt durch"), this), z, 0);
    ersatz = new ui::BaseComboArtikel(this);
    ersatz->setObjectName(n(A::art_nersatz));
    ersatz->setMinimumWidth(420);
    b.bind(*ersatz, kArtikel, n(A::art_nersatz));
    g->addWidget(ersatz, z++, 1, 1, 4);
    g->addWidget(beschriftung(QStringLiteral("Ersatz für"), this), z, 0);
    ersatzFuer = new ui::BaseLabel({}, this);
    ersatzFuer->setObjectName(QStringLiteral("ersatzFuer"));
    g->addWidget(ersatzFuer, z++, 1, 1, 3);

    const QString gewichtTipp = QStringLiteral("Soll das Gewicht automatisch berechnet werden, dann geben Sie hier das "
                                               "Gewicht pro qm bzw. pro lfdm an");
    auto* l1 = beschriftung(QStringLiteral("Handelsgewicht (kg) "), this);
    l1->setToolTip(gewichtTipp);
    g->addWidget(l1, z, 0);
    gewicht = box(A::art_ngew);
    g->addWidget(gewicht, z, 1);
    gewichtsart = new ui::BaseCombo(this);
    // The list shows the texts, while the value stored in the field is the number beside it, 1 to
    // 4. Texts and numbers must keep the same order.
    gewichtsart->setObjectName(n(A::art_ngewart));
    gewichtsart->setRowSource({QStringLiteral("Gewicht per Stück"), QStringLiteral("Gewicht per lfdm"),
                               QStringLiteral("Gewicht per qm"), QStringLiteral("spez. Gewicht")},
                              {1, 2, 3, 4});
    b.bind(*gewichtsart, kArtikel, n(A::art_ngewart));
    g->addWidget(gewichtsart, z, 2, 1, 2);
    gewichtRechnen = new ui::BaseButton(QStringLiteral("="), this);
    gewichtRechnen->setToolTip(QStringLiteral("Hilfsfunktion zum Berechnen des Gewichtes "));
    g->addWidget(gewichtRechnen, z++, 4);
    auto* l2 = beschriftung(QStringLiteral("DIN-Gewicht (kg) "), this);
    l2->setToolTip(gewichtTipp);
    g->addWidget(l2, z, 0);
    dinGewicht = box(A::art_ngew2);
    g->addWidget(dinGewicht, z, 1);
    gewichtManuell = haken(QStringLiteral("Gewicht manuell"), A::art_lgewman);
    g->addWidget(gewichtManuell, z++, 2, 1, 2);
    stuecklisteUnterpos = haken(QStringLiteral("Stückliste als Unterpos. eintragen"), A::art_lstk);
    stuecklisteUnterpos->setFocusPolicy(Qt::ClickFocus);
    g->addWidget(stuecklisteUnterpos, z++, 0, 1, 3);
    if (mitZusatz) {
        keineZeichnung = haken(QStringLiteral("Keine Zeichnung notwendig"), Z::arz_lnopic, kZusatz);
        keineZeichnung->setFocusPolicy(Qt::ClickFocus);
        g->addWidget(keineZeichnung, z++, 0, 1, 3);
    }
    g->setColumnStretch(1, 2);
    g->setColumnStretch(2, 1);

    // The picture with its buttons, and the tour-planning status below it.
    auto* rechts = new QVBoxLayout;
    bild = new QLabel(this);
    bild->setObjectName(QStringLiteral("bild"));
    bild->setFixedSize(180, 140);
    bild->setAlignment(Qt::AlignCenter);
    bild->setFrameShape(QFrame::StyledPanel);
    rechts->addWidget(bild);
    auto* bildKnoepfe = new QHBoxLayout;
    bildWaehlen = new ui::BaseButton(QStringLiteral("..."), this);
    bildEntfernen = new ui::BaseButton(QStringLiteral("X"), this);
    bildEntfernen->setToolTip(QStringLiteral("Bild entfernen"));
    bildOeffnen = new ui::BaseButton(QStringLiteral("O"), this);
    bildOeffnen->setAlwaysEnabled(true);
    for (auto* k : {bildWaehlen, bildEntfernen, bildOeffnen})
        bildKnoepfe->addWidget(k);
    rechts->addLayout(bildKnoepfe);
    if (mitZusatz) {
        // The options are added in the order of their stored values, so a new one must not be put
        // in between.
        tourStatus = new ui::BaseOptGrp(QString(), this);
        tourStatus->setObjectName(n(Z::arz_nemissionstatus));
        for (const char* t : {"Tourenplanungs-Hauptartikel", "Nebenartikel", "Freier Artikel"})
            tourStatus->addOption(QString::fromUtf8(t));
        b.bind(*tourStatus, kZusatz, n(Z::arz_nemissionstatus));
        rechts->addWidget(tourStatus);
    }
    rechts->addStretch();

    auto* oben = new QHBoxLayout;
    oben->addLayout(g, 1);
    oben->addLayout(rechts);
    seiten = new ArtikelBeschreibungSeiten(form_, stand_, this);
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(4, 4, 4, 4);
    v->addWidget(sprachen);
    v->addLayout(oben);
    v->addWidget(seiten, 1);

    // Typing a number makes it the user's: the save keeps it instead of drawing one.
    connect(nummer, &QLineEdit::textEdited, this, [this] {
        // textEdited is sent for typing only. A refresh that fills the box from the record
        // therefore does not set the flag.
        stand_.nummerGetippt = true;
        // A new article has id 0 and becomes -1, while an existing id is left alone.
        // ersatzFuerLesen() treats both 0 and -1 as not yet stored.
        if (stand_.nid == 0)
            stand_.nid = -1;
    });
    // The replacement combo consists of two inner edits, for number and name, and focus events
    // arrive there and not at the combo, so both are watched.
    for (QWidget* w : {static_cast<QWidget*>(nummer), static_cast<QWidget*>(revision), static_cast<QWidget*>(ean),
                       static_cast<QWidget*>(kurzbez), static_cast<QWidget*>(ersatz->txt_nnr()),
                       static_cast<QWidget*>(ersatz->nameBox())})
        w->installEventFilter(this);
    bild->installEventFilter(this);
    // tabBarClicked is used because spracheWaehlen() sets the current tab itself; with
    // currentChanged it would call itself again, and building the tabs would trigger it too.
    connect(sprachen, &QTabBar::tabBarClicked, this, &ArtikelBeschreibung::spracheWaehlen);
    connect(nichtMehrVerwenden, &QCheckBox::clicked, this, &ArtikelBeschreibung::aktualisieren);
    connect(gewichtManuell, &QCheckBox::clicked, this, &ArtikelBeschreibung::aktualisieren);
    connect(gewichtRechnen, &QPushButton::clicked, this, &ArtikelBeschreibung::gewichtBerechnen);
    connect(bildEntfernen, &QPushButton::clicked, this, &ArtikelBeschreibung::bildLoeschen);
    connect(bildOeffnen, &QPushButton::clicked, this, &ArtikelBeschreibung::bildOeffnenKlick);
    connect(bildWaehlen, &QPushButton::clicked, this, [this] {
        const QString programm = frame::appContext().paths.cdefpath;
        const QString ordner = frame::getsetting(QStringLiteral("artikel_picture_path"), programm).toString();
        const QString datei = frame::dateiOeffnen(this, QStringLiteral("Bild auswählen"), ordner,
                                                  QStringLiteral("Bilder (*.png *.jpg *.jpeg *.bmp *.gif)"));
        frame::savesetting(QStringLiteral("artikel_picture_path"), datei.isEmpty() ? QString() : QFileInfo(datei).absolutePath());
        if (!datei.isEmpty())
            bildSetzen(datei);
    });
    connect(textBearbeiten, &QPushButton::clicked, this, [this] {
        // The text form is told what to edit as table and field name joined by a dot. It changes
        // the row behind the boxes, hence the refresh afterwards.
        nav::openEntryForm({QStringLiteral("text"), {QLatin1String(A::kTable) + u'.' + QLatin1String(A::art_cname)}, true, false});
        aktualisieren();
    });
    connect(uebersetzenKnopf, &QPushButton::clicked, this, &ArtikelBeschreibung::uebersetzen);

    ersatzFuerLesen();
    aktualisieren();
}

// Gives 0 when the table is not open or has no current row; callers treat that as no article.
qint64 ArtikelBeschreibung::artikelId() const {
    const db::Cursor* c = form_.session().cursor(kArtikel);
    return c && !c->eof() ? c->value(n(A::art_nid)).toInt() : 0;
}

QString ArtikelBeschreibung::ordnerSchluessel() const { return stand_.ckey; }

// Replaces the check for the logged-in user set by the constructor. The refresh applies it at
// once, because the visibility of the "nicht mehr verwenden" box depends on it.
void ArtikelBeschreibung::setRechte(ui::RightsCheck rechte) {
    rechte_ = std::move(rechte);
    aktualisieren();
}

// The filter sees the loss of focus before the box itself does, so the leave methods call
// confirm() to get the typed text into the record before they check it.
bool ArtikelBeschreibung::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusOut) {
        if (watched == nummer)
            nummerVerlassen();
        else if (watched == revision)
            revisionVerlassen();
        else if (watched == ean)
            eanVerlassen();
        else if (watched == kurzbez)
            kurzbezVerlassen();
        else if (watched == ersatz->txt_nnr() || watched == ersatz->nameBox()) {
            // Within the box (its buttons and their picker included) the visit goes on.
            // The box takes a typed entry on its own leave first, so the replacement waits for it.
            QTimer::singleShot(0, this, [this] {
                // No focus widget at all also counts as leaving. A repeated call does no harm,
                // since ersatzVerlassen() acts once per change.
                QWidget* neu = QApplication::focusWidget();
                if (!neu || !ersatz->isAncestorOf(neu))
                    ersatzVerlassen();
            });
        }
    } else if (event->type() == QEvent::MouseButtonRelease && watched == bild && bild->pixmap().isNull() == false) {
        // A stored picture fills the form on a click and goes back on the next.
        const bool gross = bild->property("gross").toBool();
        // The size state lives as a property on the label. Enlarged, the picture takes 90 percent
        // of the form, so 1000 × 800 gives 900 × 720; the small size must match the one in the
        // constructor.
        bild->setProperty("gross", !gross);
        if (gross)
            bild->setFixedSize(180, 140);
        else
            bild->setFixedSize(form_.size() * 0.9);
        // The size is set first, because the picture is scaled to the label's current size.
        bildZeigen();
    }
    // The event is passed on in every case, so the boxes still do their own work on leaving.
    return QWidget::eventFilter(watched, event);
}

// True means the box may be left. False means the entry was not accepted: either confirm() refused
// it, or the number is taken and the focus goes back.
bool ArtikelBeschreibung::nummerVerlassen() {
    if (!nummer->confirm())
        return false;
    const db::Cursor* c = form_.session().cursor(kArtikel);
    if (!c || c->eof())
        return true;
    const QString nr = c->value(n(A::art_nnr)).toString().trimmed();
    // An empty number is no conflict.
    if (nr.isEmpty())
        return true;
    // Number and revision are checked as a pair, so the same number with another revision is free.
    // The article's own id goes along to keep it from being reported as its own duplicate.
    if (nummerVergebenAn(form_.session().database(), nr, c->value(n(A::art_crev)).toString().trimmed(), c->id()) == 0)
        return true;
    // With checkartnr() true a duplicate is merely announced and kept. Otherwise the user is held
    // in the number box.
    if (checkartnr(form_.session(), true)) {
        frame::basemsgbox(QStringLiteral("Nr./Revision ist bereits vorhanden"), frame::IconExclamation, nr);
        return true;
    }
    frame::basemsgbox(QStringLiteral("Artikel bereits vorhanden"), frame::IconExclamation);
    nummer->setFocus();
    return false;
}

// A filled revision changes the pair, so the number check runs again; on a refused duplicate the
// focus lands in the number box, not here. Without a revision there is nothing new to check.
bool ArtikelBeschreibung::revisionVerlassen() {
    if (!revision->confirm())
        return false;
    const db::Cursor* c = form_.session().cursor(kArtikel);
    if (!c || c->eof() || c->value(n(A::art_crev)).toString().trimmed().isEmpty())
        return true;
    return nummerVerlassen();
}

// A wrong EAN is reported but neither cleared nor held, so it can still be saved.
void ArtikelBeschreibung::eanVerlassen() {
    ean->confirm();
    if (!eanGueltig(ean->text()))
        frame::basemsgbox(QStringLiteral("Fehlerhafte EAN"));
}

void ArtikelBeschreibung::kurzbezVerlassen() {
    if (!kurzbez->confirm())
        return;
    // The cast picks the record cursor; plain cursor() on a widget is Qt's mouse cursor. The box
    // is asked for cursor and field because a language tab may have bound it to the translation
    // table.
    db::Cursor* c = static_cast<ui::BoundControl*>(kurzbez)->cursor();
    if (!c || c->eof())
        return;
    const QString kurz = c->value(kurzbez->fieldName()).toString().trimmed();
    // The short name is copied just as a first proposal: an existing long text is never
    // overwritten, and any value of the setting "bezeichnung" other than "0" turns the copy off.
    if (kurz.isEmpty() || !c->value(langbez->fieldName()).toString().trimmed().isEmpty() ||
        frame::getglobsetting(QStringLiteral("bezeichnung"), QStringLiteral("0")) != QLatin1String("0"))
        return;
    c->setValue(langbez->fieldName(), db::Value::memo(kurz));
    // The value was set behind the box's back, so that one box is refreshed without disturbing the
    // rest of the page.
    langbez->refreshFromCursor();
}

void ArtikelBeschreibung::ersatzVerlassen() {
    const bool geaendert = ersatz->changed;
    // The flag is cleared before anything else, so the question comes once per change, even when
    // it is answered with no.
    ersatz->changed = false;
    const qint64 neu = ersatz->selectedID();
    if (!geaendert || neu == 0)
        return;
    if (frame::basemsgbox(QStringLiteral("Möchten Sie diesen Artikel in allen Stücklisten ersetzen?"),
                          frame::ButtonsYesNo | frame::IconQuestion, QStringLiteral("mivo")) != frame::ResultYes)
        return;
    const bool revidierte =
        frame::getglobsetting(QStringLiteral("revidierteBaugruppenNichtAnpassen"), QStringLiteral("0")) == QLatin1String("1");
    // Swaps this article for the chosen one in the parts lists. The setting above decides whether
    // revised assemblies are left out, and the result is turned into a message where a cycle has
    // to be reported.
    const ErsatzErgebnis e = ersatzInStuecklisten(form_.session(), artikelId(), neu, revidierte);
    if (const QString meldung = zyklusMeldung(e); !meldung.isEmpty())
        frame::basemsgbox(meldung, frame::IconExclamation);
}

// Decides which weight inputs are open. The rule itself is in gewichtFreigabe(); here its inputs
// are gathered: whether the article has a parts list, the user's restriction and the manual flag.
// A read-only form closes them regardless.
void ArtikelBeschreibung::gewichtRegel() {
    const db::Cursor* c = form_.session().cursor(kArtikel);
    if (!c || c->eof())
        return;
    db::Database& db = form_.session().database();
    // The literal for false differs between databases, so it is filled in through %1 and not
    // written into the statement.
    const bool hatStueckliste =
        db.scalar(db::sqlText(u"SELECT COUNT(*) FROM {} WHERE {} = ? AND \"row_deleted\" = %1", stu::kTable,
                              stu::stu_nartid)
                      .arg(db.falseLiteral()),
                  {artikelId()})
            .toInt() > 0;
    const GewichtFreigabe f = gewichtFreigabe(hatStueckliste, frame::appContext().user.ldarfnichtekaendern,
                                              c->value(n(A::art_lgewman)).toBool());
    const bool offen = !form_.lreadonly();
    gewicht->setEnabled(f.gewichte && offen);
    dinGewicht->setEnabled(f.gewichte && offen);
    gewichtManuell->setEnabled(f.manuell && offen);
    // The weight type does not follow the rule above but the article's own art_lform flag.
    gewichtsart->setEnabled(!c->value(n(A::art_lform)).toBool() && offen);
}

void ArtikelBeschreibung::gewichtBerechnen() {
    // The weight dialog is registered from elsewhere and may be absent.
    const Gewichtsdialog& dialog = gewichtsdialog();
    if (!dialog) {
        frame::nichtVerfuegbar("gewichtsdialog", QStringLiteral("Gewichtsberechnung nicht verfügbar"), frame::IconExclamation);
        return;
    }
    db::Cursor* art = form_.session().cursor(kArtikel);
    db::Cursor* zus = form_.session().cursor(kZusatz);
    if (!art || art->eof())
        return;
    // The extension row is optional. Without it, specific weight and form keep their defaults in
    // the dialog and are not written back.
    const bool mitZusatz = zus && !zus->eof();
    // The dialog receives a copy of the stored values and works on that, so a cancelled
    // calculation leaves the record as it was.
    GewichtsWerte w;
    w.hoch = art->value(n(A::art_nhoch)).toDecimal();
    w.breit = art->value(n(A::art_nbreit)).toDecimal();
    w.tief = art->value(n(A::art_ntief)).toDecimal();
    w.du = art->value(n(A::art_ndu)).toDecimal();
    w.dick = art->value(n(A::art_ndick)).toDecimal();
    w.werkstoff = art->value(n(A::art_cwerks)).toString().trimmed();
    if (mitZusatz) {
        w.spezGewicht = zus->value(n(Z::arz_ngew)).toDecimal();
        w.form = int(zus->value(n(Z::arz_nform)).toInt());
    }
    const std::optional<GewichtsAntwort> a = dialog(artikelId(), w);
    // No answer and a negative weight both end the calculation without a change; a weight of 0 is
    // accepted.
    if (!a || a->gewicht.sign() < 0)
        return;
    // The weight is taken over in any case, the dimensions used for it only after the question.
    // Answering no leaves dimensions in the record that differ from those behind the weight. The
    // DIN weight is not touched.
    art->setValue(n(A::art_ngew), a->gewicht);
    if (frame::basemsgbox(QStringLiteral("Abmessungen übernehmen?"), frame::ButtonsYesNo | frame::IconQuestion) ==
        frame::ResultYes) {
        art->setValue(n(A::art_nhoch), a->werte.hoch);
        art->setValue(n(A::art_nbreit), a->werte.breit);
        art->setValue(n(A::art_ntief), a->werte.tief);
        art->setValue(n(A::art_ndu), a->werte.du);
        art->setValue(n(A::art_ndick), a->werte.dick);
        art->setValue(n(A::art_cwerks), a->werte.werkstoff);
        if (mitZusatz) {
            zus->setValue(n(Z::arz_ngew), a->werte.spezGewicht);
            zus->setValue(n(Z::arz_nform), a->werte.form);
        }
    }
    aktualisieren();
}

void ArtikelBeschreibung::bildSetzen(const QString& datei) {
    db::Cursor* c = form_.session().cursor(kArtikel);
    if (!c || c->eof() || form_.lreadonly())
        return;
    // The path is stored in its network form, so other workstations can resolve it too;
    // bildZeigen() and bildOeffnenKlick() turn it back into a local path.
    c->setValue(n(A::art_mbild), db::Value::memo(frame::getuncpath(datei, pfade)));
    aktualisieren();
}

namespace {
const QString kKeinBild = QStringLiteral("Zu diesem Artikel ist kein Bild hinterlegt.");
}  // namespace

void ArtikelBeschreibung::bildOeffnenKlick() {
    const db::Cursor* c = form_.session().cursor(kArtikel);
    // The memo can hold several lines, of which the first is the picture's path: "a.png", a line
    // break and "b.png" gives "a.png".
    const QString datei = c && !c->eof() ? c->value(n(A::art_mbild)).toString().section(QLatin1Char('\n'), 0, 0).trimmed()
                                         : QString();
    if (datei.isEmpty()) {
        frame::basemsgbox(kKeinBild, frame::IconInformation, QStringLiteral("Bild"));
        return;
    }
    const QString lokal = pfade.toLocal(datei);
    // Checked beforehand so that a missing file gets its own message and is not reported as one
    // that could not be opened.
    if (!QFileInfo::exists(lokal)) {
        frame::basemsgbox(QStringLiteral("Die Bilddatei %1 wurde nicht gefunden.").arg(QDir::toNativeSeparators(lokal)),
                          frame::IconExclamation, QStringLiteral("Bild"));
        return;
    }
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(lokal)))
        frame::basemsgbox(QStringLiteral("Die Bilddatei %1 konnte nicht geöffnet werden.").arg(QDir::toNativeSeparators(lokal)),
                          frame::IconExclamation, QStringLiteral("Bild"));
}

// Removes the reference from the record; the picture file itself stays where it is.
void ArtikelBeschreibung::bildLoeschen() {
    db::Cursor* c = form_.session().cursor(kArtikel);
    if (!c || c->eof() || form_.lreadonly())
        return;
    if (c->value(n(A::art_mbild)).toString().trimmed().isEmpty()) {
        frame::basemsgbox(kKeinBild, frame::IconInformation, QStringLiteral("Bild"));
        return;
    }
    c->setValue(n(A::art_mbild), db::Value::memo(QString()));
    aktualisieren();
}

// An article without a path hides the frame, whereas a path whose file cannot be loaded leaves an
// empty frame visible. The empty pixmap also keeps the click in eventFilter() from enlarging it.
void ArtikelBeschreibung::bildZeigen() {
    const db::Cursor* c = form_.session().cursor(kArtikel);
    const QString datei = c && !c->eof() ? c->value(n(A::art_mbild)).toString().section(QLatin1Char('\n'), 0, 0).trimmed()
                                         : QString();
    const QPixmap p = datei.isEmpty() ? QPixmap() : QPixmap(pfade.toLocal(datei));
    bild->setVisible(!datei.isEmpty());
    if (p.isNull())
        bild->setPixmap(QPixmap());
    else
        bild->setPixmap(p.scaled(bild->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

void ArtikelBeschreibung::uebersetzen() {
    // The translation form needs an id, so nothing happens without a current article row.
    const qint64 id = artikelId();
    if (id <= 0)
        return;
    // The translation form works on the selected articles; from here that is this one.
    db::Cursor& erg = form_.session().createCursor(QStringLiteral("curerg"),
                                                   {db::FieldMeta{QStringLiteral("interne_id"), db::FieldType::Integer}});
    erg.append();
    erg.setValue(QStringLiteral("interne_id"), id);
    nav::openEntryForm({QStringLiteral("translate"), {id}, true, false});
}

// Each tab carries its language id as tab data, which spracheWaehlen() reads back. Sorting by id
// puts the lowest one first, and that tab stands for the names in the article row itself.
void ArtikelBeschreibung::sprachenAufbauen() {
    db::Database& db = form_.session().database();
    QSqlQuery q = db.exec(db::sqlText(u"SELECT {}, {} FROM {} WHERE \"row_deleted\" = %1 ORDER BY {}", spr::spr_nid,
                                      spr::spr_clang, spr::kTable, spr::spr_nid)
                              .arg(db.falseLiteral()));
    while (q.next()) {
        const int tab = sprachen->addTab(q.value(1).toString().trimmed());
        sprachen->setTabData(tab, q.value(0).toLongLong());
    }
    if (sprachen->count() == 0) {
        sprachen->addTab(QStringLiteral("Sprache 1"));
        sprachen->addTab(QStringLiteral("Sprache 2"));
    }
}

// Switches the language by binding both name boxes to other fields. The first tab, a tab without
// language id and an article without id use the article row; the others use the translation row of
// this article and language.
void ArtikelBeschreibung::spracheWaehlen(int tab) {
    ui::Binder& b = form_.binder();
    const qint64 sprache = sprachen->tabData(tab).toLongLong();
    const qint64 id = artikelId();
    if (tab <= 0 || sprache <= 0 || id <= 0) {
        b.bind(*kurzbez, kArtikel, n(A::art_ckbez));
        b.bind(*langbez, kArtikel, n(A::art_cname));
    } else {
        const QString alias = n(ars::kTable);
        // Loads the article's translation rows; the right language among them is then located in
        // the cursor.
        db::Cursor& c = frame::use_table(form_.session(), alias, alias, n(ars::ars_nartid), id);
        const bool da = c.locate([&](const db::Cursor& r) {
            return r.value(n(ars::ars_nartid)).toInt() == id && r.value(n(ars::ars_nsprid)).toInt() == sprache;
        });
        // A missing translation gets a row as soon as its tab is clicked, because the boxes need
        // one to bind to. Both keys are set at once, so the next click finds it again.
        if (!da) {
            frame::neuer_datensatz(form_.session(), alias, n(ars::ars_nid));
            c.setValue(n(ars::ars_nartid), id);
            c.setValue(n(ars::ars_nsprid), sprache);
        }
        b.bind(*kurzbez, alias, n(ars::ars_ckbez));
        b.bind(*langbez, alias, n(ars::ars_mbez));
    }
    sprachen->setCurrentIndex(tab);
    // Binding alone is not relied on to change the display; the refresh fills the boxes from their
    // new fields.
    aktualisieren();
}

void ArtikelBeschreibung::ersatzFuerLesen() {
    const qint64 id = artikelId();
    // An article that is not stored yet cannot have been named as a replacement by another one.
    if (id <= 0 || stand_.nid <= 0)
        return;
    db::Database& db = form_.session().database();
    // Looks for articles that name this one as their replacement, leaving out the article itself.
    // If there are several, the one with the lowest id is shown.
    ersatzFuer->setText(db.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND {} <> ? AND \"row_deleted\" = %1 "
                                              u"ORDER BY {} LIMIT 1",
                                              A::art_ckbez, A::kTable, A::art_nersatz, A::art_nid, A::art_nid)
                                      .arg(db.falseLiteral()),
                                  {id, id})
                            .toString()
                            .trimmed());
}

// Has to follow any change made directly in the cursor. The binder goes first, so the rules below
// adjust the enabled states after it and not the other way round.
void ArtikelBeschreibung::aktualisieren() {
    form_.binder().refresh();
    const db::Cursor* c = form_.session().cursor(kArtikel);
    if (!c || c->eof())
        return;
    // The right is checked against the article's folder. Without a rights check the box stays
    // hidden.
    nichtMehrVerwenden->setVisible(rechte_ && rechte_(ordnerSchluessel(), kRechtNichtMehrVerwenden));
    // A replacement makes sense just for a discontinued article, so the combo opens with the
    // "nicht mehr verwenden" flag; that is why clicking the flag calls this method.
    ersatz->setEnabled(c->value(n(A::art_lerledigt)).toBool() && !form_.lreadonly());
    const int art = int(c->value(n(A::art_nfert)).toInt());
    // Translation is offered for article kinds 0, 1 and 2.
    uebersetzenKnopf->setVisible(art == 0 || art == 1 || art == 2);
    bildWaehlen->setEnabled(!form_.lreadonly());
    bildEntfernen->setEnabled(!form_.lreadonly());
    gewichtRegel();
    bildZeigen();
}

}  // namespace mivo::articles
