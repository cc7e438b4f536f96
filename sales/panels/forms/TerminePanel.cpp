/*
 * Builds the page with the document's dates and its task list, and carries edits between the date
 * boxes and the document's auftrag buffer. The boxes are bound through the form's binder and
 * watched by an event filter: gaining focus stores the date as it stands in the buffer, losing it
 * runs verlassen, which compares, checks and passes on the change. The list shows the cursor
 * kTerminliste, filled once in the constructor and rebuilt by refreshappointments on activation,
 * on the series switch and after a deletion.
 */
#include "sales/panels/forms/TerminePanel.h"

#include "frame/dialogs/MessageService.h"
#include "frame/dialogs/NichtVerfuegbar.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "sales/documents/editor/Kopfdaten.h"
#include "sales/documents/editor/SalesDocument.h"
#include "sales/panels/Termine.h"
#include "ui/base/BaseGrid.h"
#include "ui/base/BaseTextBox.h"
#include "ui/base/Binder.h"
#include "ui/base/StandardForm2.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <exception>

namespace mivo::sales::panels::forms {

namespace {
QString n(const char* text) { return QString::fromUtf8(text); }
}  // namespace

TerminePanel::TerminePanel(sales::forms::BelegSeitenKontext& kontext, QWidget* parent)
    : BelegSeite(parent), kontext_(kontext) {
    setObjectName(QStringLiteral("termine"));
    QVBoxLayout* seite = flach();
    seite->setContentsMargins(8, 8, 8, 8);
    auto* aussen = new QHBoxLayout;
    seite->addLayout(aussen);

    // The dates, in their three frames.
    auto* links = new QVBoxLayout;
    aussen->addLayout(links);
    std::array<QGridLayout*, 3> gitter{};
    for (std::size_t g = 0; g < gitter.size(); ++g) {
        auto* rahmen = new QGroupBox(n(termingruppen()[g]), this);
        gitter[g] = new QGridLayout(rahmen);
        gitter[g]->setColumnMinimumWidth(0, 150);
        links->addWidget(rahmen);
    }
    links->addStretch(1);
    const QString auftrag = n(SalesDocument::kAuftrag);
    ui::Binder& binder = kontext_.form.binder();
    // Entry i of zeilen_ belongs to entry i of termine(). The other methods find a box's field,
    // group and rules by this index alone, so both must keep the same order and length.
    for (std::size_t i = 0; i < zeilen_.size(); ++i) {
        const Termin& t = termine()[i];
        QGridLayout* g = gitter[std::size_t(t.gruppe)];
        // An empty QGridLayout already reports one row, so the first date of a frame lands in row
        // 1, the next in row 2, and row 0 stays empty.
        const int r = g->rowCount();
        g->addWidget(new QLabel(n(t.caption), this), r, 0);
        Zeile& z = zeilen_[i];
        z.datum = new ui::BaseTextBox(this);
        z.datum->setObjectName(n(t.feld));
        z.datum->setMinimumWidth(110);
        z.datum->setMaximumWidth(130);
        g->addWidget(z.datum, r, 1);
        z.woche = new QLabel(this);
        z.woche->setObjectName(n(t.feld) + QStringLiteral("_kw"));
        z.woche->setMinimumWidth(60);
        z.woche->setFocusPolicy(Qt::NoFocus);
        g->addWidget(z.woche, r, 2);
        binder.bind(*z.datum, auftrag, n(t.feld));
        z.datum->installEventFilter(this);
    }
    // "Gültig bis" stands outside the tab order.
    zeilen_[1].datum->setFocusPolicy(Qt::ClickFocus);

    // The document's tasks and appointments.
    auto* rechts = new QVBoxLayout;
    aussen->addLayout(rechts, 1);
    serien_ = new QCheckBox(QStringLiteral("Nächsten Termin für Serientermine berechnen"), this);
    serien_->setObjectName(QStringLiteral("chkSerien"));
    serien_->setToolTip(QStringLiteral("Kann sehr viel Zeit in Anspruch nehmen"));
    serien_->setFocusPolicy(Qt::NoFocus);
    serien_->setChecked(serienBerechnen());
    rechts->addWidget(serien_);
    liste_ = new ui::BaseGrid(this, true);
    liste_->setObjectName(QStringLiteral("grdTermine"));
    liste_->setFocusPolicy(Qt::NoFocus);
    liste_->setSelectionBehavior(QAbstractItemView::SelectRows);
    liste_->setSelectionMode(QAbstractItemView::SingleSelection);
    liste_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    liste_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    liste_->verticalHeader()->hide();
    liste_->setMinimumWidth(320);
    rechts->addWidget(liste_, 1);
    auto* knoepfe = new QHBoxLayout;
    rechts->addLayout(knoepfe);
    hinzufuegen_ = new QPushButton(QStringLiteral("Hinzufügen"), this);
    hinzufuegen_->setObjectName(QStringLiteral("cmdHinzufuegen"));
    loeschen_ = new QPushButton(QStringLiteral("Löschen"), this);
    loeschen_->setObjectName(QStringLiteral("cmdLoeschen"));
    knoepfe->addWidget(hinzufuegen_);
    knoepfe->addWidget(loeschen_);
    knoepfe->addStretch(1);

    // The list before the first rebuild, so that the grid has its source once.
    terminliste(kontext_.doc, false, QDate::currentDate());
    // The first build passes false for the series, so opening the form does not calculate their
    // next dates even when the switch is on. aktivieren rebuilds the list with the switch's real
    // state.
    liste_->setRecordSource(kontext_.doc.session(), n(kTerminliste),
                            {{QStringLiteral("datum"), QStringLiteral("datum"), QStringLiteral("Datum")},
                             {QStringLiteral("betreff"), QStringLiteral("betreff"), QStringLiteral("Betreff")}});

    // clicked comes from the user and not from setChecked, so presetting the box above neither
    // stores the setting nor rebuilds the list.
    connect(serien_, &QCheckBox::clicked, this, [this](bool an) {
        setSerienBerechnen(an);
        refreshappointments();
    });
    connect(liste_, &QAbstractItemView::doubleClicked, this, [this] { aufgabeOeffnen(aktuelleAufgabe()); });
    connect(hinzufuegen_, &QPushButton::clicked, this, [this] { aufgabeHinzufuegen(kontext_.doc); });
    connect(loeschen_, &QPushButton::clicked, this, [this] {
        if (aufgabeLoeschen(kontext_.doc, aktuelleAufgabe()))
            refreshappointments();
    });

    // One of the two flags is enough to make the page read-only.
    ui::reinitReadOnly(this, kontext_.form.lreadonly() || kontext_.doc.lreadonly);
    auffrischen();
}

void TerminePanel::aktivieren(bool) {
    auffrischen();
    refreshappointments();
}

// Leaves the task list alone, because rebuilding it can be slow with the series switched on.
void TerminePanel::auffrischen() {
    for (std::size_t i = 0; i < zeilen_.size(); ++i) {
        zeilen_[i].datum->refreshFromCursor();
        wocheZeigen(int(i));
    }
}

// The week comes from the buffer, not from the text in the box, so a typed date counts only once
// it has been confirmed.
void TerminePanel::wocheZeigen(int zeile) {
    const Zeile& z = zeilen_[std::size_t(zeile)];
    z.woche->setText(kalenderwoche(kontext_.doc.auftrag().value(n(termine()[std::size_t(zeile)].feld)).toDate()));
}

qint64 TerminePanel::aktuelleAufgabe() const {
    db::Cursor* c = kontext_.doc.session().cursor(n(kTerminliste));
    if (!c || c->eof() || c->bof())
        return 0;
    return c->value(QStringLiteral("nid")).toInt();
}

void TerminePanel::refreshappointments() {
    db::Cursor* vorher = kontext_.doc.session().cursor(n(kTerminliste));
    // -1 stands for no cursor yet or a cursor past its end; the rebuilt list then starts at its
    // first row.
    const int zeile = vorher && !vorher->eof() ? vorher->position() : -1;
    try {
        const Terminliste l = terminliste(kontext_.doc, serien_->isChecked(), QDate::currentDate());
        if (l.serienNichtVerfuegbar && !serienHinweis_) {
            serienHinweis_ = true;
            frame::nichtVerfuegbar("serientermine", QStringLiteral("Serientermine nicht verfügbar"), frame::IconInformation,
                                   QStringLiteral("mivo"));
        }
        db::Cursor& c = kontext_.doc.cursor(kTerminliste);
        // The position is kept, not the task. From position 4, a rebuilt list of 5 rows goes to 4
        // again, while one of 4 rows falls back to the first.
        if (zeile > 0 && zeile < c.rowCount())
            c.go(zeile);
        else
            c.first();
    } catch (const std::exception& e) {
        frame::basemsgbox(QStringLiteral("Die Termine konnten nicht gelesen werden: ") + QString::fromUtf8(e.what()),
                          frame::IconStop, QStringLiteral("mivo"));
    }
    liste_->refresh();
    // Widths the user has set are left as they are.
    if (!liste_->lUserWidth())
        liste_->AutoFit();
}

int TerminePanel::zeileVon(QObject* box) const {
    for (std::size_t i = 0; i < zeilen_.size(); ++i)
        if (zeilen_[i].datum == box)
            return int(i);
    return -1;
}

bool TerminePanel::verlassen(int zeile) {
    const Zeile& z = zeilen_[std::size_t(zeile)];
    const Termin& t = termine()[std::size_t(zeile)];
    // Confirming comes first, since the new date is read from the buffer below. A box that does
    // not confirm keeps the focus and nothing else happens.
    if (!z.datum->confirm())
        return false;
    SalesDocument& doc = kontext_.doc;
    const QDate alt = beimBetreten_.value(z.datum);
    const QDate neu = doc.auftrag().value(n(t.feld)).toDate();
    // The check runs only for a changed date. Going from 3 March to 10 March asks, tabbing through
    // an unchanged box does not.
    if (t.uebernahme == Uebernahme::Liefertermin && neu != alt && !sales::lieferterminPruefen(doc, neu)) {
        // Refused: the date stays as it was and the focus in the box.
        doc.auftrag().setValue(n(t.feld), db::Value(alt));
        z.datum->refreshFromCursor();
        return false;
    }
    // Called for an unchanged date too; the last argument tells the two cases apart.
    terminVerlassen(doc, t, alt, neu != alt);
    // The accepted date becomes the new basis, so leaving again without a further edit does not
    // count as a change.
    beimBetreten_.insert(z.datum, neu);
    // A date flagged nurWoche needs just its own week label redrawn. After the others the whole
    // page is read again, so that further dates changed in the buffer show as well.
    if (t.nurWoche)
        wocheZeigen(zeile);
    else
        auffrischen();
    return true;
}

bool TerminePanel::eventFilter(QObject* watched, QEvent* event) {
    const int zeile = zeileVon(watched);
    // A closing form hides first and loses the focus while its parts are already gone.
    if (zeile < 0 || window()->isHidden())
        return BelegSeite::eventFilter(watched, event);
    auto* box = zeilen_[std::size_t(zeile)].datum;
    switch (event->type()) {
    // The tooltip is worked out each time the mouse enters, so it follows the document's current
    // state.
    case QEvent::Enter:
        if (termine()[std::size_t(zeile)].uebernahme == Uebernahme::Liefertermin)
            box->setToolTip(lieferterminTooltip(kontext_.doc));
        break;
    case QEvent::FocusIn:
        beimBetreten_.insert(box, kontext_.doc.auftrag().value(n(termine()[std::size_t(zeile)].feld)).toDate());
        break;
    // Qt also sends this when another window becomes active, so the checks run then as well and
    // not just on the Tab key.
    case QEvent::FocusOut: {
        if (box->isReadOnly())
            break;
        bool behalten = false;
        try {
            // If verlassen throws, behalten stays false: the message appears and the focus moves
            // on.
            behalten = !verlassen(zeile);
        } catch (const std::exception& e) {
            frame::basemsgbox(QString::fromUtf8(e.what()), frame::IconStop, QStringLiteral("mivo"));
        }
        if (behalten) {
            // The focus change is still under way here, so taking it back has to wait for the
            // event loop. With the box as context, the call is dropped if the box is destroyed
            // first.
            QTimer::singleShot(0, box, [box] { box->setFocus(Qt::OtherFocusReason); });
            return true;
        }
        break;
    }
    default:
        break;
    }
    return BelegSeite::eventFilter(watched, event);
}

}  // namespace mivo::sales::panels::forms
