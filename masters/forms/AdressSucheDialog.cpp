/*
 * Runs an address search from six text boxes and a check box and shows the hits as a tree, where
 * one hit can hang below another. sucheStarten collects the input through kriterien, queries the
 * session's database and fills the tree. The current or double-clicked row leaves its id in
 * nindex_, and oeffnen decides from that id and the rights how the entry form opens. The same
 * rights function, rechte_, guards both the search and the opening. The tree stays hidden until a
 * search has succeeded, and emptying the boxes hides it again.
 */
#include "masters/forms/AdressSucheDialog.h"

#include "frame/core/AppContext.h"
#include "frame/core/AppEvents.h"
#include "frame/core/LocalSettings.h"
#include "frame/dialogs/MessageService.h"
#include "frame/errors/UserError.h"
#include "frame/rights/Rights.h"
#include "platform/db/DataSession.h"
#include "frame/nav/EntryForms.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace mivo::masters {

namespace {

const QString kAdr = QStringLiteral("ADR");
const QString kSettingName = QStringLiteral("Ansprechpartner");
const QString kSettingPfad = QStringLiteral("Adressen");

void keineBerechtigung() {
    frame::basemsgbox(kKeineBerechtigung, frame::IconExclamation, QStringLiteral("Keine Berechtigung"));
}

// Cuts white space at the end only; leading blanks stay. An all-blank text becomes empty, and the
// loop tests for empty first because back() must not be called on an empty string.
QString ohneEnde(const QString& s) {
    QString t = s;
    while (!t.isEmpty() && t.back().isSpace())
        t.chop(1);
    return t;
}

}  // namespace

// The default rights function passes each question on to frame::berechtigung when it is asked;
// setRechte can put another in its place.
AdressSucheDialog::AdressSucheDialog(const ui::FormSetup& setup, QWidget* parent)
    : StandardForm(setup, parent), rechte_([](const QString& key, int right) { return frame::berechtigung(key, right); }) {
    setObjectName(QStringLiteral("adrsuch"));
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnBottomHint);
    setWindowTitle(QStringLiteral("Adressen suchen"));

    auto* layout = new QVBoxLayout(this);
    auto* titel = new QLabel(QStringLiteral("Adressen suchen"), this);
    titel->setObjectName(QStringLiteral("titel"));
    QFont f = titel->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.3);
    titel->setFont(f);
    layout->addWidget(titel);

    auto* felder = new QGridLayout;
    auto feld = [this](const char* name) {
        auto* box = new QLineEdit(this);
        box->setObjectName(QString::fromLatin1(name));
        return box;
    };
    nr = feld("nr");
    suchbegriff = feld("suchbegriff");
    name = feld("name");
    strasse = feld("strasse");
    plz = feld("plz");
    ort = feld("ort");
    plz->setMaximumWidth(80);
    int zeile = 0;
    // Puts the label in column 0 and the box in column 1; a second box shares column 1 and takes
    // the spare width. zeile is captured by reference and counted up, so after the five calls it
    // is 5 and the check box lands in the row below the last label.
    auto reihe = [&](const QString& text, QWidget* w, QWidget* w2 = nullptr) {
        felder->addWidget(new QLabel(text, this), zeile, 0);
        if (w2) {
            auto* paar = new QHBoxLayout;
            paar->addWidget(w);
            paar->addWidget(w2, 1);
            felder->addLayout(paar, zeile, 1);
        } else {
            felder->addWidget(w, zeile, 1);
        }
        ++zeile;
    };
    reihe(QStringLiteral("Nr.:"), nr);
    reihe(QStringLiteral("Suchbegriff"), suchbegriff);
    reihe(QStringLiteral("Name"), name);
    reihe(QStringLiteral("Straße"), strasse);
    reihe(QStringLiteral("PLZ/Ort"), plz, ort);
    ohneAnsprechpartner = new QCheckBox(QStringLiteral("Ansprechpartner nicht berücksichtigen"), this);
    ohneAnsprechpartner->setObjectName(QStringLiteral("ohneansprechpartner"));
    felder->addWidget(ohneAnsprechpartner, zeile, 1);
    layout->addLayout(felder);

    auto* knoepfe = new QHBoxLayout;
    suchen = new QPushButton(QStringLiteral("Suche starten"), this);
    suchen->setObjectName(QStringLiteral("suchen"));
    // Return in a text box presses this button. An auto-default button would take over that role
    // while it has the focus, so the other two have it turned off.
    suchen->setDefault(true);
    suchen->setAutoDefault(true);
    leeren = new QPushButton(QStringLiteral("Felder leeren"), this);
    leeren->setObjectName(QStringLiteral("leeren"));
    leeren->setAutoDefault(false);
    schliessen = new QPushButton(QStringLiteral("Schließen"), this);
    schliessen->setObjectName(QStringLiteral("schliessen"));
    schliessen->setAutoDefault(false);
    knoepfe->addWidget(suchen);
    knoepfe->addWidget(leeren);
    knoepfe->addStretch(1);
    knoepfe->addWidget(schliessen);
    layout->addLayout(knoepfe);

    baum = new QTreeWidget(this);
    baum->setObjectName(QStringLiteral("baum"));
    baum->setHeaderLabels({QStringLiteral("Suchbegriff"), QStringLiteral("Straße"), QStringLiteral("PLZ"), QStringLiteral("Ort"),
                           QStringLiteral("Telefon"), QStringLiteral("Fax"), QStringLiteral("E-Mail")});
    baum->setRootIsDecorated(true);
    baum->hide();
    layout->addWidget(baum, 1);

    // Only a stored "1" ticks the box; a missing setting counts as "0". The handler below listens
    // to clicked, which setChecked does not emit, so loading the setting does not write it back.
    ohneAnsprechpartner->setChecked(frame::getsetting(kSettingName, QStringLiteral("0"), kSettingPfad).toString() == u"1");
    connect(ohneAnsprechpartner, &QCheckBox::clicked, this, [](bool an) {
        frame::savesetting(kSettingName, an ? QStringLiteral("1") : QStringLiteral("0"), kSettingPfad);
    });
    connect(suchen, &QPushButton::clicked, this, &AdressSucheDialog::sucheStarten);
    connect(leeren, &QPushButton::clicked, this, &AdressSucheDialog::felderLeeren);
    connect(schliessen, &QPushButton::clicked, this, &QWidget::close);
    // The signal brings null when the tree loses its current row, for example when it is cleared;
    // nindex_ then keeps its last value.
    connect(baum, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        if (item)
            nindex_ = item->data(0, Qt::UserRole).toLongLong();
    });
    // Takes the id from the row itself, so the opening does not depend on the row having become
    // the current one first.
    connect(baum, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) {
        if (item)
            nindex_ = item->data(0, Qt::UserRole).toLongLong();
        oeffnen();
    });

    resize(820, 560);
    // Needs the final size, so it follows resize. With a free area of 1920 x 1040 starting at 0, 0
    // the centres are (959, 519) and (409, 279), which puts the top left corner at (550, 240).
    if (const QScreen* s = QGuiApplication::primaryScreen())
        move(s->availableGeometry().center() - rect().center());
}

AdressSuchKriterien AdressSucheDialog::kriterien() const {
    return {nr->text(), suchbegriff->text(), name->text(), strasse->text(), plz->text(), ort->text(),
            ohneAnsprechpartner->isChecked()};
}

// Without the search right it returns before anything changes, so earlier hits stay visible. The
// hits are fetched completely before the tree is cleared; if the query throws, the old rows remain
// in the tree, but hidden.
void AdressSucheDialog::sucheStarten() {
    if (!rechte_(kAdr, kRechtAdressenSuchen)) {
        keineBerechtigung();
        return;
    }
    frame::setStatusText(QStringLiteral("Suche läuft"));
    baum->hide();
    std::vector<AdressTreffer> treffer;
    try {
        treffer = adressSuche(session().database(), kriterien());
    } catch (...) {
        // This path leaves before the reset at the end of the method, so the running text has to
        // be removed here too.
        frame::setStatusText({});
        frame::reportError(QStringLiteral("Die Adresssuche ist fehlgeschlagen."), std::current_exception(),
                           QStringLiteral("ADRSUCH"));
        return;
    }
    baum->clear();
    const std::vector<int> eltern = trefferEltern(treffer);
    std::vector<QTreeWidgetItem*> knoten(treffer.size(), nullptr);
    for (size_t i = 0; i < treffer.size(); ++i) {
        const AdressTreffer& t = treffer[i];
        const QStringList spalten{ohneEnde(t.cmatch), ohneEnde(t.cstrasse), ohneEnde(t.cplz), ohneEnde(t.cort),
                                  ohneEnde(t.ctel1), ohneEnde(t.cfax),  ohneEnde(t.cmail)};
        // A negative entry in eltern makes a top row, any other is the index of the parent hit.
        // Parents must come before their children, because the parent's node is looked up while
        // the nodes are being made: {-1, 0, 0} gives one top row with two children.
        knoten[i] = eltern[i] >= 0 ? new QTreeWidgetItem(knoten[size_t(eltern[i])], spalten) : new QTreeWidgetItem(baum, spalten);
        knoten[i]->setData(0, Qt::UserRole, t.nid);
    }
    // Expanded before the columns are fitted, since rows in closed branches do not count towards
    // the width.
    baum->expandAll();
    for (int c = 0; c < baum->columnCount(); ++c)
        baum->resizeColumnToContents(c);
    baum->show();
    frame::setStatusText({});
}

// The check box and nindex_ keep their values; the rows of the hidden tree go only with the next
// successful search.
void AdressSucheDialog::felderLeeren() {
    for (QLineEdit* box : {nr, suchbegriff, name, strasse, plz, ort})
        box->clear();
    baum->hide();
}

// Nichts ends without a message and KeinRecht shows one. Every other result opens the form for
// nindex_, and only Lesen sets the last argument to true.
void AdressSucheDialog::oeffnen() {
    const TrefferOeffnen wie = trefferOeffnen(nindex_, rechte_);
    if (wie == TrefferOeffnen::KeinRecht)
        keineBerechtigung();
    else if (wie != TrefferOeffnen::Nichts)
        nav::openEntryForm({QStringLiteral("adresse"), {nindex_}, false, wie == TrefferOeffnen::Lesen});
}

}  // namespace mivo::masters
